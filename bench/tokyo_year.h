#pragma once

// What the year benchmarks share: the calculation state at 東京 (the window's first place, on the Tokyo
// datum as a run reads it) and the walk through a year's dates as the run's date codes.
#include <cstdio>

#include "core/calc_state.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"

namespace nuvelo {

inline CalcState TokyoState() {
  CalcState state;
  const TokyoDatumPlace place = ToTokyoDatum(139.741464, 35.657694);
  state.Observer = {place.Longitude, place.Latitude, 0.0};
  return state;
}

// Calls `f(month, day, dateCodeText)` for each date of `year` in order, the text as "YYYYMMDD".
template <typename F>
void ForEachDateOfYear(int year, F f) {
  char dateCodeText[32];
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
      std::snprintf(dateCodeText, sizeof dateCodeText, "%04d%02d%02d", year, month, day);
      f(month, day, static_cast<const char*>(dateCodeText));
    }
  }
}

}  // namespace nuvelo
