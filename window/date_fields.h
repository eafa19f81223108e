#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "almanac/inputs.h"
#include "form/date_step.h"
#include "window/up_down.h"

class QWidget;

namespace Ui {
class InputPanel;
}

namespace nuvelo {

class DatePopup;
class SpinnerKeys;

// The date fields (year, month, day), their spinners and the date button with its calendar popup. A
// spinner's click, a chosen date and the start-up's date all go into the fields and the spinners the
// same way, the day spinner limited to the month; each date shown is also joined into the run's date
// code text. The wheel and the Up and Down keys over a field or its spinner click the spinner.
class DateFields {
 public:
  // `dateCodeText`: the run's YYYYMMDD text, which each date shown here replaces; it must outlive this.
  DateFields(Ui::InputPanel& controls, std::string& dateCodeText, QWidget* window);

  // The start-up's date (today): the texts, the spinners and the day limit, as the design puts them in.
  void ShowStartDate(const CalendarDate& date);
  // A click of `spinner`, which has already moved its position: the step wraps it and keeps the day
  // within the month.
  void Step(DateSpinner spinner, UpDown::Direction direction);
  // Limits the day spinner to `month` of the year spinner's year, cutting a day beyond it, and returns
  // the month's length.
  int LimitDayToMonth(int month);
  // A date chosen outside the spinners, or typed into the calendar popup. Throws InputError for a year
  // outside 2000 to 2100 or a text that is no date; the fields then stay.
  void Choose(const CalendarDate& date);
  void Choose(std::string_view text);
  // Opens the calendar popup below the date button on the spinners' date.
  void ShowPopup();

  // The fields' texts (their first lines), as a run reads them.
  DateTexts Texts() const;
  // Joins the fields' texts into the run's date code text.
  void JoinDateCodeText();
  int DaysInMonth() const { return daysInMonth_; }
  DatePopup& Popup() const { return *popup_; }

 private:
  // The date the spinners hold: what the fields show, with a clicked spinner already moved.
  CalendarDate SpinnerDate() const;
  void Show(const DateStep& step);

  Ui::InputPanel& controls_;
  std::string& dateCodeText_;
  int daysInMonth_ = 31;
  DatePopup* popup_;
  SpinnerKeys* keys_;
};

}  // namespace nuvelo
