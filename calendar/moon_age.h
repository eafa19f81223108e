#pragma once

#include <string_view>

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

// The moon's longitude minus the sun's at the trial instant of `state`, from MoonPosition and
// SunPosition with both longitudes reduced to one turn (and left so in `state`): between -360 and 360.
double MoonMinusSunLongitude(CalcState& state);

// The moon's age in days at `hour` (JST) of the date in `state`: walks back to the instant when the
// moon's longitude equals the sun's and adds up the steps. Sets MoonAge, or -1 when the walk does not
// settle within 10 passes.
void ComputeMoonAge(CalcState& state, DayResult& result, double hour);

// The tide name for an elongation of the moon east of the sun (degrees).
std::string_view TideNameOf(double tideAngle);

// The traditional tide name at `hour` of the date in `state`, from the moon's elongation east of the
// sun. Recomputes DayCount from DateCode (to the same value within a day's computation). Sets TideName.
void ComputeTideName(CalcState& state, DayResult& result, double hour);

}  // namespace nuvelo
