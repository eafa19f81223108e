#pragma once

#include <string>
#include <vector>

#include "almanac/inputs.h"
#include "almanac/period_runs.h"
#include "almanac/places.h"
#include "output/day_record.h"

namespace nuvelo::testing_support {

// The records of a run of `kind` around `date` at `place`, as the window and nuvelo-cli make them.
inline std::string RecordTextOf(RunKind kind, const CalendarDate& date, const PlaceTexts& place, double hour,
                                bool decimals) {
  CalcState state;
  DayResult result;
  RunState run;
  run.MoonAgeHour = hour;
  run.DecimalsMode = decimals;
  ReadInputs(place, {std::to_string(date.Year), "01", "01"}, state, result, run.DateCodeText);
  RunPeriod(kind, date, state, result, run, OutputDay);
  return run.RecordText;
}

// The computed dates of the same run, as the files of a run are made from them.
inline std::vector<DayResult> DaysOf(RunKind kind, const CalendarDate& date, const PlaceTexts& place, double hour,
                                     bool decimals) {
  CalcState state;
  DayResult result;
  RunState run;
  run.MoonAgeHour = hour;
  run.DecimalsMode = decimals;
  ReadInputs(place, {std::to_string(date.Year), "01", "01"}, state, result, run.DateCodeText);
  std::vector<DayResult> days;
  RunPeriod(kind, date, state, result, run, [&](const DayResult& day, RunState&) { days.push_back(day); });
  return days;
}

}  // namespace nuvelo::testing_support
