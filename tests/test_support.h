#pragma once

#include "core/calc_state.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"

namespace nuvelo::testing_support {

// A minute, in hours.
inline constexpr double kMinute = 1.0 / 60.0;

// A calculation state for the entered (world geodetic) place, set to the date.
inline CalcState StateAt(double longitudeWgs, double latitudeWgs, double elevation, int year, int month, int day) {
  CalcState state;
  const TokyoDatumPlace place = ToTokyoDatum(longitudeWgs, latitudeWgs);
  state.Observer = {place.Longitude, place.Latitude, elevation};
  state.DateCode = MakeDateCode(year, month, day);
  state.DayCount = ComputeDayCount(state.DateCode);
  return state;
}

// Station 0, Tokyo, as its place texts give it.
inline CalcState TokyoAt(int year, int month, int day) { return StateAt(139.741464, 35.657694, 0, year, month, day); }

inline void SetDate(CalcState& state, int year, int month, int day) {
  state.DateCode = MakeDateCode(year, month, day);
  state.DayCount = ComputeDayCount(state.DateCode);
}

}  // namespace nuvelo::testing_support
