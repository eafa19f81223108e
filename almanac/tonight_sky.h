#pragma once

#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/planet_sky.h"

namespace nuvelo {

// A meteor shower's maximum on a night with the hours its radiant is up at the place.
struct ShowerOfNight {
  MeteorShowerPeak Peak;
  RadiantNight Radiant;
};

// What the sky holds at one place on the night of one date, for the day's details.
struct TonightSky {
  std::vector<PlanetOfDay> Planets;  // the seven planets (ComputePlanetsOfDay)
  // The almanac's sky lines printed on the date (SkyEventsOfDates) but the showers' maxima, which
  // Showers gives with their night: the phenomena and the close approaches.
  std::vector<AlmanacEvent> Events;
  // The moon hiding a bright planet, beginning from 12:00 JST of the date to 12:00 of the next.
  std::vector<LunarOccultation> Occultations;
  // The showers whose maximum falls from 12:00 JST of the date to 12:00 of the next: the night
  // RadiantNightOf takes for them.
  std::vector<ShowerOfNight> Showers;
};

// Given: `observer` (degrees east and north, metres) and `date`.
// Returned: the planets and the sky's lines of the date, and the night's occultations and showers at the
//   place.
// Notes: throws what ComputePlanetsOfDay throws.
TonightSky ComputeTonightSky(const Observer& observer, const CalendarDate& date);

}  // namespace nuvelo
