#pragma once

#include <string_view>

#include "core/calc_state.h"

namespace nuvelo {

// The four principal phases of the moon: the moon's elongation east of the sun (its ecliptic longitude
// minus the sun's) is 0, 90, 180 or 270 degrees.
enum class MoonPhase { NewMoon = 0, FirstQuarter = 1, FullMoon = 2, LastQuarter = 3 };

// Given: a `phase`.
// Returned: "朔", "上弦", "望" or "下弦".
std::string_view MoonPhaseName(MoonPhase phase);

// Instants below are days from J2000.0 on the almanac's time scale, the scale of DayCount: the
// instant `hour` of a date is DayCount + hour / 24.

// Given: `state`; an `instant`.
// Returned: the moon's elongation east of the sun there, degrees in [0, 360): the moon's longitude minus
//   the sun's from MoonPosition and SunPosition, as the moon age uses it. In `state`, the trial instant
//   and both positions (DayCount unchanged).
double MoonElongationAt(CalcState& state, double instant);

// Given: an `instant`.
// Returned: the lunation whose mean new moon is the last one at or before it; lunation 0 has its mean
//   new moon on 2000 January 6.
int LunationAt(double instant);

// Given: a `lunation` and a `phase`.
// Returned: the phase's mean instant in that lunation, where the true one lies within about 15 hours.
double MeanPhaseInstant(int lunation, MoonPhase phase);

// Given: `state`; a `lunation` and a `phase`.
// Returned: the phase's instant in that lunation. It depends only on the lunation and the phase, so
//   every listing that includes the phase gives it the same instant.
// Notes: a secant search (SecantSearch) on the elongation from the mean instant, started with the
//   elongation's mean daily gain, ended once a step is below 0.00001 day (under a second). Throws
//   CalculationError if the search does not settle within 20 passes.
double MoonPhaseInstant(CalcState& state, int lunation, MoonPhase phase);

// How much of the moon's disk the sun lights, seen from the earth's centre.
struct MoonIllumination {
  double Elongation;   // the moon's longitude minus the sun's, degrees in [0, 360)
  double LitFraction;  // (1 - cos ψ) / 2 with cos ψ = cos β · cos(elongation), β the moon's latitude
  bool Waxing;         // elongation below 180 degrees: from new moon to full moon
};

// Given: `state` with the date; `hour`, JST.
// Returned: the moon's illumination then.
MoonIllumination MoonIlluminationAt(CalcState& state, double hour);

}  // namespace nuvelo
