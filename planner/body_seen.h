#pragma once

#include "core/calc_state.h"
#include "core/time_base.h"
#include "planner/targets.h"

namespace nuvelo {

enum class SkyBody { Sun, Moon };

// The sun or the moon as the observer sees it at one instant, from the program's own series.
struct BodySeen {
  double Azimuth = 0.0;       // of the centre, degrees from north through east, [0, 360)
  double Altitude = 0.0;      // of the centre, degrees: topocentric, with the refraction for its altitude
  double HourAngle = 0.0;     // degrees in (-180, 180]: negative east of the meridian (rising)
  double SemiDiameter = 0.0;  // degrees
};

// The calculation state for `observer` on `date`: the place converted to the Tokyo datum as every figure
// of the program takes it, the eye height as the elevation, DateCode and DayCount set.
CalcState StateForDate(const GroundPoint& observer, CalendarDate date);

// The body at `hour` (JST, hours after 0:00) of the date in `state` (StateForDate). The altitude is the
// geometric one less the parallax (the moon's horizontal parallax, the sun's at its distance) and, above
// kLowestRefractedAltitude, the program's refraction for that altitude (AltitudeRefractionDeg), as the
// solvers add it to a transit. The moon's semi-diameter is 0.272481 of its horizontal parallax, the sun's
// that of the sun's solver at its distance. Leaves the trial instant and the body's place in `state`.
// Throws CalculationError where the body's right ascension cannot be had (towards a celestial pole).
BodySeen BodySeenAt(CalcState& state, SkyBody body, double hour);

// "太陽" or "月".
const char* SkyBodyName(SkyBody body);

}  // namespace nuvelo
