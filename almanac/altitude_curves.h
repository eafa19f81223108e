#pragma once

#include <vector>

#include "core/calc_state.h"

namespace nuvelo {

// The sun's and the moon's altitude through one date, for the day's altitude chart.
//
// Altitudes are seen from the place (topocentric: the parallax taken off), in degrees: the geometric
// altitude of the body's centre below the horizon, and above it the same altitude with the refraction
// term the program adds to a transit's altitude. The event lines are the altitudes of the centre at
// which the solvers put their events, so the curves cross them at the listed times: the sun's upper
// limb on the horizon (its semi-diameter, the horizontal refraction and the dip below it), the moon's
// centre at its rising and setting (the refraction and the dip), and dawn and dusk (7°21′40″ and the dip).
struct AltitudeCurves {
  std::vector<double> Hours;  // 0 to 24 in equal steps, both ends included
  std::vector<double> Sun;
  std::vector<double> Moon;
  double SunRiseSetAltitude = 0.0;
  double MoonRiseSetAltitude = 0.0;
  double TwilightAltitude = 0.0;
  // The day's details' sun altitudes, the dip below each: the civil (-6°), nautical (-12°) and
  // astronomical (-18°) twilights, and the edges of the golden hour (-4° to +6°; blue hour -6° to -4°).
  double CivilAltitude = 0.0;
  double NauticalAltitude = 0.0;
  double AstronomicalAltitude = 0.0;
  double GoldenHighAltitude = 0.0;
  double GoldenLowAltitude = 0.0;
};

// A stretch of the date, hours after 0:00 JST.
struct HourSpan {
  double Begin = 0.0;
  double End = 0.0;
};

// Given: a date's `curves`; the levels `low` and `high`, degrees; `moonDown`, whether the moon must be
//   down too.
// Returned: the stretches of the date while the sun's curve lies at or above `low` and below `high`
//   (and, with `moonDown`, the moon's curve below MoonRiseSetAltitude), in time order.
// Notes: their ends are where the curves cross the levels on the straight line between two samples, so
//   within a minute or two of the solvers' instants for five-minute samples; a stretch that runs to 0 h
//   or 24 h ends there.
std::vector<HourSpan> HoursWhere(const AltitudeCurves& curves, double low, double high, bool moonDown = false);

// Given: `state` with the date and place (Observer, DateCode and DayCount set); `stepMinutes`.
// Returned: the curves, sampled every `stepMinutes` from 0 h to 24 h JST with the program's own sun and
//   moon series, and the event lines. `state` is not changed.
// Notes: throws CalculationError where a position cannot be computed (a body towards a celestial pole).
AltitudeCurves ComputeAltitudeCurves(const CalcState& state, int stepMinutes = 5);

}  // namespace nuvelo
