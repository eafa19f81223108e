#pragma once

#include "core/calc_state.h"

namespace nuvelo {

// The moon's geocentric ecliptic longitude, ecliptic latitude and equatorial horizontal parallax, in
// degrees, at ElapsedYears of `state`. The longitude is left as the series sum (it may lie a few
// degrees outside 0..360); callers reduce it. Writes MoonLongitude, MoonLatitude and MoonParallax.
void MoonPosition(CalcState& state);

}  // namespace nuvelo
