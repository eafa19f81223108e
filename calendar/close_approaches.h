#pragma once

#include <vector>

#include "calendar/planets.h"
#include "calendar/sky_places.h"

namespace nuvelo {

// Two bodies near each other in the sky seen from the earth's centre: the moon and a bright planet, or
// two bright planets (kBrightPlanets).
struct CloseApproach {
  double Instant;  // Julian date, TT: the two at the same apparent ecliptic longitude of date
  bool WithMoon;   // the moon and Second; otherwise First and Second
  Planet First;    // the planet nearer the sun in the order of kPlanets (unused with the moon)
  Planet Second;
  double Separation;  // degrees: the angle between the two apparent directions at Instant
  bool SecondNorth;   // Second lies north of the moon (or of First) in ecliptic latitude
};

// The geocentric separation under which a conjunction is listed, degrees.
inline constexpr double kCloseApproachDegrees = 5.0;

// Every conjunction in ecliptic longitude of the moon with a bright planet and of two bright planets with
// from <= instant < to (Julian dates, TT) whose separation then is under kCloseApproachDegrees, in time order.
// Given: the apparent places (ApparentMoonDirection, ApparentPlanetPlace) sampled every six hours for the
// moon and every day for the planets.
// Returned: each conjunction closed in to under a second.
std::vector<CloseApproach> CloseApproachesBetween(double from, double to);
// The same over the span of `sky`, whose places the search takes and keeps.
std::vector<CloseApproach> CloseApproachesBetween(SkyPlacesOfSpan& sky);

}  // namespace nuvelo
