#pragma once

#include <QDate>
#include <QFrame>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace nuvelo {

// The calendar popup of the date button: a month calendar of 2000 to 2100 with month and year
// navigation, a field for a typed date ("2040/05/01" or "2040-05-01") and "今日". A click on a day,
// Enter in the field or "今日" reports the choice and closes the popup; the main window checks it and
// writes it into the date fields.
class DatePopup : public QFrame {
  Q_OBJECT

 public:
  explicit DatePopup(QWidget* parent = nullptr);

  // Opens below `anchor` with `date` selected.
  void ShowBelow(QWidget* anchor, const QDate& date);

 signals:
  void DateClicked(QDate date);
  void DateTyped(QString text);
  void TodayClicked();

 private:
  QCalendarWidget* calendar_;
  QLineEdit* entry_;
  QPushButton* today_;
};

}  // namespace nuvelo
