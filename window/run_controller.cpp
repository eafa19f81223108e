#include "window/run_controller.h"

#include <QApplication>
#include <memory>
#include <utility>

#include "almanac/day_pipeline.h"
#include "almanac/inputs.h"
#include "window/child_windows.h"
#include "window/date_fields.h"
#include "window/error_box.h"
#include "window/fixed_column_grid.h"
#include "window/grid_model.h"
#include "window/place_controller.h"
#include "window/result_fields.h"
#include "window/vector_state.h"

namespace nuvelo {

namespace {

// A grid holding more rows than the longest month is emptied only after the user says so.
constexpr int kRowsClearedWithoutAsking = 31;

// Shows the hourglass for a menu run and puts the default cursor back when the run ends, also when
// it ends with an error.
class HourglassCursor {
 public:
  HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~HourglassCursor() { QApplication::restoreOverrideCursor(); }
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace

RunController::RunController(ResultFields& results, FixedColumnGrid& gridView, DateFields& dates,
                             PlaceController& places, ChildWindows& children, RunState& run,
                             const WindowServices& services, QWidget* window)
    : results_(results),
      gridView_(gridView),
      dates_(dates),
      places_(places),
      children_(children),
      run_(run),
      services_(services),
      window_(window),
      grid_(new GridModel(window)) {
  gridView_.setModel(grid_);
}

void RunController::ReadInputs() {
  places_.TakeTypedPlace();
  nuvelo::ReadInputs(places_.Fields(), dates_.Texts(), state_, result_, run_.DateCodeText);
}

void RunController::ShowStartDay() {
  dates_.JoinDateCodeText();
  ReadInputs();
  results_.ShowHeading(places_.StationName(), result_);
}

void RunController::RunDay() {
  run_.SingleDayMode = true;
  ReadInputs();
  RunInWindow(RunKind::Day);
}

void RunController::RunMenu(RunKind kind) {
  run_.SingleDayMode = kind == RunKind::Day;
  const HourglassCursor hourglass;
  ReadInputs();
  RunInWindow(kind);
}

std::vector<DayResult> RunController::RunKeepingDays(RunKind kind, UnreachedEvent unreached) {
  keptDays_.emplace();
  run_.Unreached = unreached;
  try {
    RunMenu(kind);
  } catch (...) {
    keptDays_.reset();
    run_.Unreached = UnreachedEvent::Fail;
    throw;
  }
  run_.Unreached = UnreachedEvent::Fail;
  std::vector<DayResult> days = std::move(*keptDays_);
  keptDays_.reset();
  return days;
}

RunDescription RunController::Description() const {
  return {places_.StationName(), places_.Typed(), run_.MoonAgeHour, run_.DecimalsMode};
}

void RunController::ShowGridRow(int row) {
  const DayResult* day = grid_->RowDay(row);
  const GridModel::RunSource* source = grid_->RowSource(row);
  if (day == nullptr || source == nullptr) return;
  dates_.Choose(CalendarDate{day->Year, day->Month, day->Day});
  results_.ShowDay(source->StationName, *day, source->Decimals);
  results_.ShowSolarTerm(*day);
  // The chart's place and date from the row's run; the day itself is the row's, not computed again.
  displayed_ = DayOfGridRow(*day, source->StationName, source->Typed, source->MoonAgeHour);
  displayed_->NearestOffice = places_.NearestOffice(source->Typed);
  children_.ShowDisplayedChart();
}

void RunController::ClearGrid() {
  const int rows = grid_->FilledRowCount();
  if (rows == 0) return;
  if (rows > kRowsClearedWithoutAsking) {
    const QString question = QStringLiteral("一覧の %1 行をすべて消去しますか？").arg(rows);
    if (!services_.Confirm || !services_.Confirm(window_, kBoxCaption, question)) return;
  }
  grid_->Clear();
  gridRow_ = 1;
}

DisplayedDay RunController::FieldsDay(bool computed) {
  ReadInputs();
  DisplayedDay day{state_,
                   result_,
                   places_.StationName(),
                   places_.Typed(),
                   run_.MoonAgeHour,
                   places_.FileStem(),
                   places_.NearestOffice(places_.Typed())};
  if (computed) ComputeDay(day.Place, day.Day, run_.DateCodeText, run_.MoonAgeHour);
  return day;
}

void RunController::RunInWindow(RunKind kind) {
  ReadInputs();
  places_.RememberUsedPlace();
  const QString origin = RunOrigin();
  const DayOutput output = [this](const DayResult& result, RunState& run) { OutputDayToWindow(result, run); };
  shownDay_.reset();
  pendingDays_.reserve(kind == RunKind::Year ? 366 : 31);
  // Painting leaves the vector registers in a state that slows the computation down; clear it first.
  ClearUpperVectorHalves();
  try {
    RunPeriod(kind, {result_.Year, result_.Month, result_.Day}, state_, result_, run_, output);
  } catch (...) {
    // The dates computed before the failure keep their grid rows, and the fields show the last of
    // them that a completed run would have shown.
    ShowResultFields();
    FlushGridRows(origin);
    throw;
  }
  ShowResultFields();
  FlushGridRows(origin);

  if (kind == RunKind::Day) results_.ShowSolarTerm(result_);
  children_.Follow();
}

void RunController::OutputDayToWindow(const DayResult& result, RunState& run) {
  if (keptDays_) {
    OutputDay(result, run);
    keptDays_->push_back(result);
  }
  if (ShowsResultFields(run)) shownDay_ = result;
  // The run handles no window messages while it works, so its rows reach the grid in one insertion
  // when it ends; the grid makes a row's texts when it shows the row.
  pendingDays_.push_back(result);
  ++gridRow_;
}

QString RunController::RunOrigin() const {
  return QString::fromStdString(GridRowOrigin(QString::fromStdString(places_.StationName()).trimmed().toStdString(),
                                              places_.Typed(), run_.MoonAgeHour, run_.DecimalsMode));
}

void RunController::FlushGridRows(const QString& origin) {
  if (pendingDays_.empty()) return;
  const int firstNewRow = grid_->FilledRowCount();
  auto source = std::make_shared<GridModel::RunSource>(
      GridModel::RunSource{places_.StationName(), places_.Typed(), run_.MoonAgeHour, run_.DecimalsMode});
  grid_->AppendRows(std::move(pendingDays_), origin, std::move(source));
  pendingDays_.clear();
  gridView_.scrollTo(grid_->index(firstNewRow, 0), QAbstractItemView::PositionAtTop);
}

void RunController::ShowResultFields() {
  if (!shownDay_) return;
  // The heading names the day the fields show, also when a later date of the run fails.
  results_.ShowDay(places_.StationName(), *shownDay_, run_.DecimalsMode);
  displayed_ = DayOfRun(state_, *shownDay_, places_.StationName(), places_.Typed(), run_.MoonAgeHour);
  displayed_->NearestOffice = places_.NearestOffice(places_.Typed());
}

}  // namespace nuvelo
