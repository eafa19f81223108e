#pragma once

#include "core/calc_state.h"

namespace nuvelo {

// Given: T, Julian years from J2000.0.
// Returned: the sun's apparent ecliptic longitude (degrees, not reduced after the periodic terms, so up
//   to about two degrees above 360) and its distance (astronomical units).
SunPlace SunPositionAt(double T);

// Given: `state` with its trial instant (ElapsedYears).
// Returned: SunPositionAt for that instant, taken from the state's memo when that instant was computed
//   before; the same in SunLongitude and SunDistance of `state`.
// Notes: cannot fail for a finite T.
SunPlace SunPosition(CalcState& state);

}  // namespace nuvelo
