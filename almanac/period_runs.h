#pragma once

#include <functional>
#include <string>

#include "core/calc_state.h"
#include "core/day_result.h"
#include "core/time_base.h"

namespace nuvelo {

// The state of the runs, owned beside CalcState and DayResult.
struct RunState {
  bool SingleDayMode = false;   // true during a day run
  bool LastDayOfMonth = false;  // true while the last day of a month (or a day run's date) is computed
  std::string DateCodeText;     // YYYYMMDD of the date being computed; after a run, the last one
  std::string RecordText;       // the text records of the current run, each ended by a CR
  bool DecimalsMode = false;    // times to tenths of a minute and angles to tenths of a degree
  double MoonAgeHour = 12.0;    // 0, 6, 12 or 18
  // An event the sun or the moon never reaches on a date: an error that ends the run (the designed
  // runs and the export file), or -1 (NoEvent) for the files that show a missing event as empty or null.
  UnreachedEvent Unreached = UnreachedEvent::Fail;
};

// Called after each computed date, with the date's result and the run state; the output step of
// the caller (record, grid row, result fields) goes here.
using DayOutput = std::function<void(const DayResult&, RunState&)>;

// Given: a year, month and day.
// Returned: "2024" + "05" + "09": the year in plain decimal, month and day with two digits each.
std::string DateCodeTextOf(int year, int month, int day);

// Given: the date, month or year to run; `state` with the place; `run`; the `output` step.
// Returned: for every date the run covers, in calendar order, `result` from ComputeDay handed to
//   `output`; in `run`, RecordText emptied first, DateCodeText and LastDayOfMonth of each date.
// Notes: a day run covers the date; a month run day 1 to the last day of `month` of `year`; a year run
//   1 January to 31 December of `year`. An error of ComputeDay ends the run at that date, before its
//   output; the dates before it keep their records.
void RunDay(int year, int month, int day, CalcState& state, DayResult& result, RunState& run, const DayOutput& output);
void RunMonth(int year, int month, CalcState& state, DayResult& result, RunState& run, const DayOutput& output);
void RunYear(int year, CalcState& state, DayResult& result, RunState& run, const DayOutput& output);

// What a run covers: one day, its month, or its year.
enum class RunKind { Day, Month, Year };

// Given: a run's `kind` and a `date`; the rest as RunDay.
// Returned: as RunDay for the date, RunMonth for its month, RunYear for its year.
// Notes: the window, nuvelo-cli and the tests all run a period through here.
void RunPeriod(RunKind kind, const CalendarDate& date, CalcState& state, DayResult& result, RunState& run,
               const DayOutput& output);

}  // namespace nuvelo
