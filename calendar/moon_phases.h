#pragma once

#include <string_view>

#include "core/calc_state.h"

namespace nuvelo {

// The four principal phases of the moon: the moon's elongation east of the sun (its ecliptic longitude
// minus the sun's) is 0, 90, 180 or 270 degrees.
enum class MoonPhase { NewMoon = 0, FirstQuarter = 1, FullMoon = 2, LastQuarter = 3 };

// "朔", "上弦", "望" or "下弦".
std::string_view MoonPhaseName(MoonPhase phase);

// Instants below are days from J2000.0 on the almanac's time scale, the scale of DayCount: the
// instant `hour` of a date is DayCount + hour / 24.

// The moon's elongation east of the sun, degrees in [0, 360), at `instant`: the moon's longitude minus
// the sun's from MoonPosition and SunPosition, as the moon age uses it. Leaves the trial instant and
// both positions in `state` (DayCount unchanged).
double MoonElongationAt(CalcState& state, double instant);

// The lunation whose mean new moon is the last one at or before `instant`; lunation 0 has its mean new
// moon on 2000 January 6.
int LunationAt(double instant);

// The mean instant of `phase` in `lunation`, where the true one lies within about 15 hours.
double MeanPhaseInstant(int lunation, MoonPhase phase);

// The instant of `phase` in `lunation`: a secant search (SecantSearch) on the elongation from the mean
// instant, started with the elongation's mean daily gain, ended once a step is below 0.00001 day (under
// a second). The result depends only on the lunation and the phase, so every listing that includes the
// phase gives it the same instant.
// Throws CalculationError if the search does not settle within 20 passes.
double MoonPhaseInstant(CalcState& state, int lunation, MoonPhase phase);

// How much of the moon's disk the sun lights, seen from the earth's centre.
struct MoonIllumination {
  double Elongation;   // the moon's longitude minus the sun's, degrees in [0, 360)
  double LitFraction;  // (1 - cos ψ) / 2 with cos ψ = cos β · cos(elongation), β the moon's latitude
  bool Waxing;         // elongation below 180 degrees: from new moon to full moon
};

// The illumination at `hour` (JST) of the date in `state`.
MoonIllumination MoonIlluminationAt(CalcState& state, double hour);

}  // namespace nuvelo
