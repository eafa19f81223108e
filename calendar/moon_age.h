#pragma once

#include <string_view>

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

// Given: `state` with its trial instant.
// Returned: the moon's longitude minus the sun's there, between -360 and 360, from MoonPosition and
//   SunPosition with both longitudes reduced to one turn (and left so in `state`).
double MoonMinusSunLongitude(CalcState& state);

// Given: `state` with the date; `hour`, JST.
// Returned: in `result`, MoonAge: the moon's age in days then, or -1 when the walk does not settle
//   within 10 passes.
// Notes: walks back to the instant when the moon's longitude equals the sun's and adds up the steps.
void ComputeMoonAge(CalcState& state, DayResult& result, double hour);

// Given: `tideAngle`, the moon's elongation east of the sun, degrees.
// Returned: the tide name for it.
std::string_view TideNameOf(double tideAngle);

// Given: `state` with the date; `hour`, JST.
// Returned: in `result`, TideName: the traditional tide name then, from the moon's elongation east of
//   the sun.
// Notes: recomputes DayCount from DateCode (to the same value within a day's computation).
void ComputeTideName(CalcState& state, DayResult& result, double hour);

}  // namespace nuvelo
