#pragma once

#include "core/calc_state.h"

namespace nuvelo {

// The moon's geocentric ecliptic longitude, ecliptic latitude and equatorial horizontal parallax, in
// degrees, at T Julian years from J2000.0. The longitude is left as the series sum (it may lie a few
// degrees outside 0..360); callers reduce it.
MoonPlace MoonPositionAt(double T);

// MoonPositionAt for ElapsedYears of `state`, taken from the state's memo when that instant was
// computed before. Writes MoonLongitude, MoonLatitude and MoonParallax.
void MoonPosition(CalcState& state);

}  // namespace nuvelo
