#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "form/displayed_day.h"
#include "output/day_details_text.h"
#include "planner/targets.h"

class QLabel;
class QTableWidget;

namespace nuvelo {

class CompassRoseView;
class DayHost;
class TonightPlanetsView;

// The day's details in a window beside the main one: for the last displayed day at its place, the
// designed sun and moon events with the compass names of their azimuths, the three twilights, the golden
// and blue hours, the day length, the dark hours, the moon's lit fraction and the 暦注, one line each.
// It opens on the main window's day (through `host`, the main window's side of the child windows) and
// follows its runs. Below the heading it says where the place lies: the nearest municipality's office
// and its distance. Beside the lines, the day's compass rose: the directions of the sun's and the moon's
// rising, setting and transit, and of the planner's target. Below them, "今夜の惑星" (TonightPlanetsView).
class DayDetailsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DayDetailsWindow(QWidget* parent = nullptr, DayHost* host = nullptr);
  ~DayDetailsWindow() override;

  // "表示(&D)" → "その日の詳細": the details of the host's day to open on (DayToOpen, computed), shown and
  // brought to the front. Throws what reading or computing that day throws.
  void Open();
  // When shown and the host has displayed a day, the details of that day.
  void Follow();
  // Shows the details of `day` under its title.
  void ShowDay(const DisplayedDay& day);

  // Shows the lines under `title` (the place and the date).
  void SetDay(const QString& title, std::vector<DetailLine> lines);
  const QString& Title() const { return title_; }
  const std::vector<DetailLine>& Lines() const { return lines_; }
  // The target whose direction the compass rose shows; the shown day's rose is drawn again.
  void SetCompassTarget(const Target& target);
  const CompassRoseView& Rose() const { return *rose_; }

 private:
  DayHost* host_;
  QString title_;
  std::vector<DetailLine> lines_;
  QLabel* heading_;
  QLabel* nearestOffice_;
  QTableWidget* table_;
  CompassRoseView* rose_;
  TonightPlanetsView* planets_;
  Target target_;
  std::optional<DisplayedDay> day_;
};

}  // namespace nuvelo
