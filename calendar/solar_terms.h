#pragma once

#include <string_view>

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

// Given: `state` with the date; `hour`, JST.
// Returned: the sun's longitude then, degrees, reduced by NormalizeDegrees (and left so in `state`).
double SunLongitudeAt(CalcState& state, double hour);

// Given: a whole `degree` of the sun's longitude.
// Returned: the name of the solar term or seasonal day there ("春分" for 0 and for 360), or the empty
//   text for a degree without a name.
std::string_view SolarTermName(int degree);

// Given: `state` with the date.
// Returned: in `result`, TermName, TermDegree, TermHour and TermTimeText of the named solar term or
//   seasonal day that begins on the date (-1 and empty texts when the date has none).
// Notes: from the sun's longitude sampled every six hours.
void DetectSolarTerm(CalcState& state, DayResult& result);

}  // namespace nuvelo
