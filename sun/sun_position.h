#pragma once

#include "core/calc_state.h"

namespace nuvelo {

// The sun's apparent ecliptic longitude (degrees, not reduced after the periodic terms, so up to
// about two degrees above 360) and its distance (astronomical units) at T Julian years from J2000.0.
SunPlace SunPositionAt(double T);

// SunPositionAt for ElapsedYears of `state`, taken from the state's memo when that instant was
// computed before. Writes SunLongitude and SunDistance; cannot fail for a finite T.
void SunPosition(CalcState& state);

}  // namespace nuvelo
