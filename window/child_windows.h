#pragma once

#include <QString>
#include <memory>

#include "window/window_services.h"

class QWidget;

namespace nuvelo {

class AltitudeChartWindow;
class DayDetailsWindow;
class DayHost;
class MonthCalendarWindow;
class PlannerWindow;

// The main window's child windows beside it: the month calendar, the altitude chart, the day's details
// (whose compass rose shows the planner's target) and the planner, each a window of its own that gets what it needs of
// the main window through `host`.
class ChildWindows {
 public:
  // `dialogFolder`: the folder the chart's save dialog shares with the main window's dialogs. `host`
  // must outlive this.
  ChildWindows(DayHost& host, const WindowServices& services, std::shared_ptr<QString> dialogFolder, QWidget* owner);
  ~ChildWindows();

  MonthCalendarWindow& MonthCalendar() const { return *monthCalendar_; }
  AltitudeChartWindow& AltitudeChart() const { return *altitudeChart_; }
  DayDetailsWindow& DayDetails() const { return *dayDetails_; }
  PlannerWindow& Planner() const { return *planner_; }

  // The shown ones move to the host's last displayed day. Throws what computing it for one throws; the
  // ones after it then stay.
  void Follow();
  // A grid row shown again: the chart of the host's last displayed day, shown and raised, and the
  // others following it.
  void ShowDisplayedChart();

 private:
  std::unique_ptr<MonthCalendarWindow> monthCalendar_;
  std::unique_ptr<AltitudeChartWindow> altitudeChart_;
  std::unique_ptr<DayDetailsWindow> dayDetails_;
  std::unique_ptr<PlannerWindow> planner_;
};

}  // namespace nuvelo
