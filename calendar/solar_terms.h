#pragma once

#include <string_view>

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

// The sun's longitude in degrees, reduced by NormalizeDegrees, at `hour` (JST) of the date in `state`.
double SunLongitudeAt(CalcState& state, double hour);

// The name of the solar term or seasonal day at a whole degree of the sun's longitude ("春分" for 0
// and for 360), or the empty text for a degree without a name.
std::string_view SolarTermName(int degree);

// Whether a named solar term or seasonal day begins on the date in `state`, from the sun's longitude
// sampled every six hours, and at what time. Sets TermName, TermDegree, TermHour and TermTimeText
// (-1 and empty texts when the date has none).
void DetectSolarTerm(CalcState& state, DayResult& result);

}  // namespace nuvelo
