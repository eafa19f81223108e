#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "calendar/constellations.h"
#include "calendar/meteor_showers.h"
#include "calendar/planets.h"
#include "core/calc_state.h"
#include "core/time_base.h"

namespace nuvelo {

// The planets' values of the day are taken at this hour (JST), the evening's sky.
inline constexpr double kPlanetValuesHour = 21.0;
// A planet is observable while its centre stands above this altitude (degrees, geometric) and the sun's
// centre below kObservingSunAltitude.
inline constexpr double kObservingPlanetAltitude = 10.0;
inline constexpr double kObservingSunAltitude = -12.0;

// One planet on one date at one place. Hours are after 0:00 JST of the date; -1 (null in the files)
// wherever the event does not fall within the date, never NaN.
struct PlanetOfDay {
  Planet Body = Planet::Mercury;
  // The planet's centre crossing the horizon at which moonrise and moonset are put: the horizontal
  // refraction and the dip of the place's elevation below the geometric horizon. The date's first
  // rising and setting; azimuths in degrees from north through east.
  double Rise = -1.0;
  double RiseAzimuth = -1.0;
  double Set = -1.0;
  double SetAzimuth = -1.0;
  // The upper transit (the planet on the meridian) and its altitude with the refraction term
  // (AltitudeRefractionDeg above kLowestRefractedAltitude, geometric below); empty without a transit.
  double Transit = -1.0;
  std::optional<double> TransitAltitude;
  // At kPlanetValuesHour: the visual magnitude, the angle from the sun (degrees) and its side, the
  // constellation.
  double Magnitude = 0.0;
  double Elongation = 0.0;
  bool East = false;
  nuvelo::Constellation Constellation;
  // The longest stretch of this date's night (12 h to 36 h) with the planet above kObservingPlanetAltitude
  // and the sun below kObservingSunAltitude, hours (past 24 on the next date); -1 for both when none.
  double ObservableBegin = -1.0;
  double ObservableEnd = -1.0;
};

// The seven planets (kPlanets) on `date` at `observer` (degrees east and north, metres).
// Given: the apparent places of the planets and the sun at 0, 9, 18, 27 and 36 h JST, interpolated by the
// polynomial through them (a planet's place departs from it by well under an arc second over the day and
// a half); the apparent sidereal time; the calendar's ΔT.
// Returned: each event closed in to under a second from samples half an hour apart (the night's every ten
// minutes). Throws CalculationError for a negative elevation.
std::vector<PlanetOfDay> ComputePlanetsOfDay(const Observer& observer, const CalendarDate& date);

// One bright planet's altitude through a date, for the day's altitude chart.
struct PlanetAltitudes {
  Planet Body = Planet::Mercury;
  std::vector<double> Altitudes;  // degrees, at the hours asked for
};

// Given: `observer` (degrees east and north, metres), `date`, `hours` after 0:00 JST of the date (0 to 36).
// Returned: for each of kBrightPlanets, the altitude of its centre at each hour as the chart draws the sun
//   and the moon: geometric below the horizon, with the refraction term (AltitudeRefractionDeg) from 0°
//   up, so that a curve reaches the planet's transit altitude at its transit.
// Notes: the places as ComputePlanetsOfDay takes them; geocentric, since a planet's parallax stays under
//   half a minute of arc.
std::vector<PlanetAltitudes> BrightPlanetAltitudes(const Observer& observer, const CalendarDate& date,
                                                   const std::vector<double>& hours);

// The hours a shower's radiant is above the horizon (geometric) on the night of `peak`: the night from
// 12:00 JST of the date of the peak (the previous date's, for a peak before noon) to 12:00 of the next.
struct RadiantNight {
  CalendarDate Date;      // the date the night begins on
  double Rise = -1.0;     // hours after 0:00 JST of Date (past 24 on the next date); -1 without a rising
  double Set = -1.0;      // the same for its setting
  bool AlwaysUp = false;  // above the horizon the whole night (neither rising nor setting in it)
};
RadiantNight RadiantNightOf(const MeteorShowerPeak& peak, const Observer& observer);

// The moon hiding a bright planet seen from the place: the planet's centre behind the moon's limb.
struct LunarOccultation {
  Planet Body;
  double Begin;  // Julian dates, TT: the centre disappearing and reappearing
  double End;
  double MoonAltitude;  // degrees, geometric, of the moon's centre at the middle of the occultation
};

// The occultations of bright planets with from <= Begin < to (Julian dates, TT) during which the moon
// stands above the horizon at the place for some part, from the topocentric place of the moon (its
// parallax from the place's position on the WGS 84 ellipsoid) and its semi-diameter (radius 1737.4 km),
// each instant closed in to a second.
std::vector<LunarOccultation> LunarOccultationsBetween(const Observer& observer, double from, double to);

}  // namespace nuvelo
