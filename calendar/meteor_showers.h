#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace nuvelo {

// A yearly meteor shower: the sun's longitude at its maximum and its radiant.
struct MeteorShower {
  std::string_view Name;         // "ペルセウス座流星群"
  std::string_view Key;          // the IMO's three-letter code, "PER"
  double PeakSolarLongitude;     // degrees, the sun's longitude on the ecliptic and equinox of J2000.0
  double RadiantRightAscension;  // degrees, J2000.0
  double RadiantDeclination;     // degrees, J2000.0
  int ZenithalHourlyRate;        // at the maximum, with the radiant in the zenith
};

// The major showers in the order of their maxima through the year.
std::span<const MeteorShower> MeteorShowers();

// One year's maximum of a shower.
struct MeteorShowerPeak {
  const MeteorShower* Shower;
  double Instant;           // Julian date, TT: the sun at the shower's PeakSolarLongitude
  double MoonAge;           // days since the last new moon at Instant
  double MoonIllumination;  // percent of the moon's disk lit at Instant
};

// The maxima with from <= instant < to (Julian dates, TT), in time order.
// Given: the sun's apparent direction (ApparentSunPosition) on the mean ecliptic and equinox of J2000.0,
// the frame in which the showers' longitudes are published.
// Returned: each maximum closed in to under a second (the published longitude itself holds it to a few
// hours); the moon's age from the precise new moons (PhasesBetween), its lit fraction (1 + cos i) / 2 from
// the phase angle i of the apparent places.
std::vector<MeteorShowerPeak> MeteorShowerPeaksBetween(double from, double to);

// The sun's apparent longitude on the mean ecliptic and equinox of J2000.0, degrees in [0, 360).
double SunLongitudeJ2000(double terrestrialJulianDate);

}  // namespace nuvelo
