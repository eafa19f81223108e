#pragma once

#include "core/calc_state.h"

namespace nuvelo {

// The sun's apparent ecliptic longitude (degrees, not reduced after the periodic terms, so up to
// about two degrees above 360) and its distance (astronomical units) at ElapsedYears of `state`.
// Writes SunLongitude and SunDistance; cannot fail for a finite T.
void SunPosition(CalcState& state);

}  // namespace nuvelo
