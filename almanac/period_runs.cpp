#include "almanac/period_runs.h"

#include <cstdio>

#include "almanac/day_pipeline.h"
#include "core/time_base.h"

namespace nuvelo {

namespace {

void ComputeAndOutput(int year, int month, int day, bool lastDayOfMonth, CalcState& state, DayResult& result,
                      RunState& run, const DayOutput& output) {
  run.DateCodeText = DateCodeTextOf(year, month, day);
  run.LastDayOfMonth = lastDayOfMonth;
  ComputeDay(state, result, run.DateCodeText, run.MoonAgeHour, run.Unreached);
  output(result, run);
}

void RunMonthDays(int year, int month, CalcState& state, DayResult& result, RunState& run, const DayOutput& output) {
  const int count = DaysInMonth(year, month);
  for (int day = 1; day <= count; ++day) {
    ComputeAndOutput(year, month, day, day == count, state, result, run, output);
  }
}

}  // namespace

std::string DateCodeTextOf(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%d%02d%02d", year, month, day);
  return text;
}

void RunDay(int year, int month, int day, CalcState& state, DayResult& result, RunState& run, const DayOutput& output) {
  run.SingleDayMode = true;
  run.RecordText.clear();
  ComputeAndOutput(year, month, day, true, state, result, run, output);
}

void RunMonth(int year, int month, CalcState& state, DayResult& result, RunState& run, const DayOutput& output) {
  run.SingleDayMode = false;
  run.RecordText.clear();
  RunMonthDays(year, month, state, result, run, output);
}

void RunYear(int year, CalcState& state, DayResult& result, RunState& run, const DayOutput& output) {
  run.SingleDayMode = false;
  run.RecordText.clear();
  for (int month = 1; month <= 12; ++month) RunMonthDays(year, month, state, result, run, output);
}

void RunPeriod(RunKind kind, const CalendarDate& date, CalcState& state, DayResult& result, RunState& run,
               const DayOutput& output) {
  switch (kind) {
    case RunKind::Day: RunDay(date.Year, date.Month, date.Day, state, result, run, output); return;
    case RunKind::Month: RunMonth(date.Year, date.Month, state, result, run, output); return;
    case RunKind::Year: RunYear(date.Year, state, result, run, output); return;
  }
}

}  // namespace nuvelo
