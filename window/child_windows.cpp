#include "window/child_windows.h"

#include "window/altitude_chart_window.h"
#include "window/day_details_window.h"
#include "window/month_calendar.h"
#include "window/planner_window.h"
#include "window/settings_store.h"

namespace nuvelo {

ChildWindows::ChildWindows(DayHost& host, const WindowServices& services, std::shared_ptr<QString> dialogFolder,
                           QWidget* owner)
    : monthCalendar_(std::make_unique<MonthCalendarWindow>(services, owner, &host)),
      altitudeChart_(std::make_unique<AltitudeChartWindow>(services, owner, &host)),
      dayDetails_(std::make_unique<DayDetailsWindow>(owner, &host)),
      planner_(std::make_unique<PlannerWindow>(services, owner, &host, UserSettingsFolder())) {
  altitudeChart_->SetDialogFolder(std::move(dialogFolder));
  dayDetails_->SetCompassTarget(planner_->ChosenTarget());
  planner_->OnTargetChanged([this](const Target& target) { dayDetails_->SetCompassTarget(target); });
}

ChildWindows::~ChildWindows() = default;

void ChildWindows::Follow() {
  monthCalendar_->Follow();
  altitudeChart_->Follow();
  dayDetails_->Follow();
}

void ChildWindows::ShowDisplayedChart() {
  altitudeChart_->ShowDisplayedDay();
  Follow();
}

}  // namespace nuvelo
