#include "calendar/meteor_showers.h"

#include <algorithm>
#include <cmath>

#include "calendar/apparent_longitudes.h"
#include "calendar/planets.h"
#include "calendar/precise_events.h"
#include "core/constants.h"
#include "core/roots.h"

namespace nuvelo {

namespace {

// The maxima, radiants and rates of the International Meteor Organization's working list of visual meteor
// showers (IMO Meteor Shower Calendar, 2024 edition: J. Rendtel); longitudes on the equinox of J2000.0.
// clang-format off
constexpr MeteorShower kShowers[] = {
    {"しぶんぎ座流星群",   "QUA", 283.15, 230.0, +49.0, 110},
    {"4月こと座流星群",    "LYR",  32.32, 271.0, +34.0,  18},
    {"みずがめ座η流星群",  "ETA",  45.5,  338.0,  -1.0,  50},
    {"ペルセウス座流星群", "PER", 140.0,   48.0, +58.0, 100},
    {"オリオン座流星群",   "ORI", 208.0,   95.0, +16.0,  20},
    {"しし座流星群",       "LEO", 235.27, 152.0, +22.0,  15},
    {"ふたご座流星群",     "GEM", 262.2,  112.0, +33.0, 150},
};
// clang-format on

// The mean obliquity of the ecliptic at J2000.0 (IAU 2006), radians.
constexpr double kObliquityJ2000 = 84381.406 / 3600.0 * kRadiansPerDegree;

}  // namespace

std::span<const MeteorShower> MeteorShowers() { return kShowers; }

double SunLongitudeJ2000(double tt) {
  double sun[3];
  ApparentSunPosition(tt, sun);
  const double y = sun[1] * std::cos(kObliquityJ2000) + sun[2] * std::sin(kObliquityJ2000);
  const double degrees = std::atan2(y, sun[0]) * 180.0 / 3.14159265358979323846;
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

std::vector<MeteorShowerPeak> MeteorShowerPeaksBetween(double from, double to) {
  std::vector<MeteorShowerPeak> peaks;
  const double meanAtStart = kMeanSunLongitudeJ2000 + 360.0 / kTropicalYear * (from - kJ2000);
  for (const MeteorShower& shower : kShowers) {
    const auto offset = [&](double t) { return WrappedDegrees(SunLongitudeJ2000(t) - shower.PeakSolarLongitude); };
    double guess = from + std::fmod(std::fmod(shower.PeakSolarLongitude - meanAtStart, 360.0) + 360.0, 360.0) /
                              (360.0 / kTropicalYear);
    // The true instant lies within about three days of the mean one; the year before is tried too.
    for (guess -= kTropicalYear; guess < to + 5.0; guess += kTropicalYear) {
      if (guess < from - 5.0) continue;
      const double a = guess - 5.0, b = guess + 5.0;
      const double instant =
          FalsePosition(offset, a, offset(a), b, offset(b), kSkySettledDays, kSkyRootPasses).Estimate;
      if (instant < from || instant >= to) continue;
      const std::vector<PhaseInstant> newMoons = PhasesBetween(instant - kSynodicMonth - 1.0, instant + 1e-9,
                                                               std::span<const MoonPhase>(&kPrincipalPhases[0], 1));
      const double moonAge = newMoons.empty() ? -1.0 : instant - newMoons.back().Instant;
      double sun[3], moon[3];
      ApparentSunPosition(instant, sun);
      ApparentMoonPosition(instant, moon);
      double toSun[3];
      for (int k = 0; k < 3; ++k) toSun[k] = sun[k] - moon[k];
      double fromEarth[3] = {-moon[0], -moon[1], -moon[2]};
      const double phaseAngle = AngleBetweenDegrees(toSun, fromEarth) * kRadiansPerDegree;
      peaks.push_back({&shower, instant, moonAge, 50.0 * (1.0 + std::cos(phaseAngle))});
    }
  }
  std::sort(peaks.begin(), peaks.end(),
            [](const MeteorShowerPeak& a, const MeteorShowerPeak& b) { return a.Instant < b.Instant; });
  return peaks;
}

}  // namespace nuvelo
