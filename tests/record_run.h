#pragma once

#include <functional>
#include <string>
#include <vector>

#include "almanac/inputs.h"
#include "almanac/period_runs.h"
#include "almanac/places.h"
#include "output/day_record.h"

namespace nuvelo::testing_support {

// Runs `kind` around `date` at `place` as the window and nuvelo-cli run it, handing each computed date
// to `output` after the record step; returns the run's records.
inline std::string RunAt(RunKind kind, const CalendarDate& date, const PlaceTexts& place, double hour, bool decimals,
                         const std::function<void(const DayResult&)>& output = {}) {
  CalcState state;
  DayResult result;
  RunState run;
  run.MoonAgeHour = hour;
  run.DecimalsMode = decimals;
  ReadInputs(place, {std::to_string(date.Year), "01", "01"}, state, result, run.DateCodeText);
  RunPeriod(kind, date, state, result, run, [&](const DayResult& day, RunState& runState) {
    OutputDay(day, runState);
    if (output) output(day);
  });
  return run.RecordText;
}

// The records of the run.
inline std::string RecordTextOf(RunKind kind, const CalendarDate& date, const PlaceTexts& place, double hour,
                                bool decimals) {
  return RunAt(kind, date, place, hour, decimals);
}

// The computed dates of the same run, as the files of a run are made from them.
inline std::vector<DayResult> DaysOf(RunKind kind, const CalendarDate& date, const PlaceTexts& place, double hour,
                                     bool decimals) {
  std::vector<DayResult> days;
  RunAt(kind, date, place, hour, decimals, [&](const DayResult& day) { days.push_back(day); });
  return days;
}

}  // namespace nuvelo::testing_support
