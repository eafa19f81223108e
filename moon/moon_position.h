#pragma once

#include "core/calc_state.h"

namespace nuvelo {

// Given: T, Julian years from J2000.0.
// Returned: the moon's geocentric ecliptic longitude, ecliptic latitude and equatorial horizontal
//   parallax, degrees.
// Notes: the longitude is left as the series sum (it may lie a few degrees outside 0..360); callers
//   reduce it.
MoonPlace MoonPositionAt(double T);

// Given: `state` with its trial instant (ElapsedYears).
// Returned: MoonPositionAt for that instant, taken from the state's memo when that instant was computed
//   before; the same in MoonLongitude, MoonLatitude and MoonParallax of `state`.
MoonPlace MoonPosition(CalcState& state);

}  // namespace nuvelo
