#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "output/day_details_text.h"

class QLabel;
class QTableWidget;

namespace nuvelo {

// The day's details in a window beside the main one: for the last displayed day at its place, the
// designed sun and moon events with the compass names of their azimuths, the three twilights, the golden
// and blue hours, the day length, the dark hours and the moon's lit fraction, one line each.
class DayDetailsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DayDetailsWindow(QWidget* parent = nullptr);
  ~DayDetailsWindow() override;

  // Shows the lines under `title` (the place and the date).
  void SetDay(const QString& title, std::vector<DetailLine> lines);
  const QString& Title() const { return title_; }
  const std::vector<DetailLine>& Lines() const { return lines_; }

 private:
  QString title_;
  std::vector<DetailLine> lines_;
  QLabel* heading_;
  QTableWidget* table_;
};

}  // namespace nuvelo
