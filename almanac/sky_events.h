#pragma once

#include <vector>

#include "almanac/almanac_events.h"

namespace nuvelo {

// The sky's lines of the almanac whose printed date (JstMinuteOf) lies from `first` to `last` (JST dates,
// both included), in time order, each at the JST minute of its exact instant:
// - the planets' phenomena (PlanetPhenomenaBetween), kind Planet, named by the phenomenon
//   (PlanetPhenomenonName) with the planet in Body and a greatest elongation's angle;
// - the close approaches of the moon and a bright planet and of two bright planets (CloseApproachesBetween),
//   kind Approach, named "接近" with the bodies, the separation and which lies north;
// - the major meteor showers' maxima (MeteorShowerPeaksBetween), kind Meteor, named by the shower with the
//   moon's age and lit percentage.
// A span of days costs a few planet searches; a year about half a second.
std::vector<AlmanacEvent> SkyEventsOfDates(const CalendarDate& first, const CalendarDate& last);

}  // namespace nuvelo
