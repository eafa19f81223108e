#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "almanac/period_runs.h"
#include "almanac/run_description.h"
#include "core/calc_state.h"
#include "core/day_result.h"
#include "form/displayed_day.h"
#include "output/day_record.h"
#include "window/window_services.h"

class QWidget;

namespace nuvelo {

class ChildWindows;
class DateFields;
class FixedColumnGrid;
class GridModel;
class PlaceController;
class ResultFields;

// The runs of the main window: a day, a month or a year at the place and date of the fields, each
// computed date a row of the grid, and the day the result fields show (a day run's date, or the last
// month end of a month or year run) as the displayed day, which the child windows follow. The rows of a
// run reach the grid in one insertion when it ends, and a run that fails keeps the rows and the fields
// of the dates computed before.
class RunController {
 public:
  // `run`, `services` and the parts must outlive this.
  RunController(ResultFields& results, FixedColumnGrid& gridView, DateFields& dates, PlaceController& places,
                ChildWindows& children, RunState& run, const WindowServices& services, QWidget* window);

  // Reads the place and date fields into the calculation state (the typed place taken first). Throws
  // InputError.
  void ReadInputs();
  // Start-up: the heading of the fields' date and place.
  void ShowStartDay();
  // "実行": the day of the fields.
  void RunDay();
  // "表示(&D)": a day, a month or a year, under the hourglass.
  void RunMenu(RunKind kind);
  // The menu run of `kind`, keeping the computed dates for a file (and their records in the run's
  // record text); a date where the sun or the moon never reaches an event's altitude is met as
  // `unreached` says.
  std::vector<DayResult> RunKeepingDays(RunKind kind, UnreachedEvent unreached = UnreachedEvent::Fail);
  // The run's place, hour and decimals mode as the files name them.
  RunDescription Description() const;

  // A filled grid row's day shown again: its date becomes the chosen date, the fields and the heading
  // show it as its run did, and the altitude chart shows it at its run's place. A row without a kept
  // day does nothing.
  void ShowGridRow(int row);
  // Empties the grid, after asking when it holds more than a month of rows.
  void ClearGrid();

  // The last displayed day, or null before the first.
  const DisplayedDay* Displayed() const { return displayed_ ? &*displayed_ : nullptr; }
  // The day of the date and place fields with the fields' place and options, its results computed
  // when `computed`. Throws InputError, and CalculationError when computed.
  DisplayedDay FieldsDay(bool computed);

  const DayResult& Result() const { return result_; }
  const GridModel& Grid() const { return *grid_; }
  int GridRow() const { return gridRow_; }

 private:
  void RunInWindow(RunKind kind);
  void OutputDayToWindow(const DayResult& result, RunState& run);
  // Where the rows of the run about to start come from, as their tooltip says: the place name, the
  // place fields as typed, the moon-age hour and the decimals mode.
  QString RunOrigin() const;
  // Shows the run's rows in the grid, scrolled to the first of them.
  void FlushGridRows(const QString& origin);
  // Shows the fields of the day to show with its heading, and makes it the displayed day.
  void ShowResultFields();

  ResultFields& results_;
  FixedColumnGrid& gridView_;
  DateFields& dates_;
  PlaceController& places_;
  ChildWindows& children_;
  RunState& run_;
  const WindowServices& services_;
  QWidget* window_;

  CalcState state_;
  DayResult result_;
  GridModel* grid_;  // shown by the grid view
  int gridRow_ = 1;
  std::vector<DayResult> pendingDays_;  // the days of the running run, the grid's rows when it ends
  // The dates of a run that writes a file, with their records; a run for the window shows its rows only.
  std::optional<std::vector<DayResult>> keptDays_;
  // The day of the running run whose fields are to be shown (a day run's date, each month's last day):
  // the fields are set once, when the run ends or fails.
  std::optional<DayResult> shownDay_;
  std::optional<DisplayedDay> displayed_;
};

}  // namespace nuvelo
