#include "calendar/planet_phenomena.h"
#include "core/roots.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace nuvelo {

namespace {

// clang-format off
constexpr std::string_view kPhenomenonNames[] = {
    "内合", "外合", "合", "衝", "東方最大離角", "西方最大離角", "留", "最大光度",
};
// clang-format on

// The planets are sampled this many days apart: Mercury and Venus daily (Mercury's 留 and 内合 lie about
// ten days apart), Mars every two days, the others every four (their phenomena lie months apart).
double SampleDays(Planet planet) { return IsInnerPlanet(planet) ? 1.0 : planet == Planet::Mars ? 2.0 : 4.0; }
// 留 is closed in to 0.0001 day only.
constexpr double kStationarySettledDays = 1e-4;
// The step of the central differences that give the rates, days.
constexpr double kRateStep = 0.01;

// The values a phenomenon is found from, at one instant.
struct Sample {
  double Instant;
  double FromSun;     // the planet's longitude less the sun's, degrees in [-180, 180)
  double Elongation;  // the angle between them, degrees
  double Longitude;   // the planet's, degrees
  double Magnitude;
  double PhaseAngle;
  bool Inside;  // nearer than the sun
  // False where FromSun and Longitude are rough (RoughPlanetLongitude), within kRoughPlanetDegrees, and
  // the other values unset.
  bool Exact = true;
};

Sample RoughSampleAt(SkyPlacesOfSpan& sky, Planet planet, double tt) {
  const double longitude = RoughPlanetLongitude(planet, tt, sky.Frame(tt), sky.Earth(tt));
  return {tt, WrappedDegrees(longitude - sky.Sun(tt).Longitude), 0.0, longitude, 0.0, 0.0, false, false};
}

Sample SampleAt(SkyPlacesOfSpan& sky, Planet planet, double tt) {
  SkyDirection sun;
  PlanetPlace place;
  if (sky.Keeps(tt)) {
    sun = sky.Sun(tt);
    place = sky.Place(planet, tt);
  } else {
    const FrameOfDate frame = FrameOfDateAt(tt, NutationSeries::Short2000B);
    const EarthState earth = EarthStateAt(tt);
    sun = ApparentSunDirection(tt, frame, earth);
    place = ApparentPlanetPlace(planet, tt, frame, earth);
  }
  return {tt,
          WrappedDegrees(place.Longitude - sun.Longitude),
          AngleBetweenDegrees(place.Direction, sun.Direction),
          place.Longitude,
          place.Magnitude,
          place.PhaseAngle,
          place.Distance < sun.Distance};
}

// The rate of `value` (a member of Sample) per day at `tt`, by a central difference; longitudes are
// differenced across 360°.
template <typename Value>
double RateAt(SkyPlacesOfSpan& sky, Planet planet, double tt, Value value) {
  return WrappedDegrees(value(SampleAt(sky, planet, tt + kRateStep)) - value(SampleAt(sky, planet, tt - kRateStep))) /
         (2.0 * kRateStep);
}

// The instant between `a` and `b` where the rate of `value` turns through zero, or nothing where the rates
// at the ends do not have opposite signs.
template <typename Value>
std::optional<double> TurningInstant(SkyPlacesOfSpan& sky, Planet planet, double a, double b, Value value,
                                     double settled) {
  const auto rate = [&](double t) { return RateAt(sky, planet, t, value); };
  const double ra = rate(a), rb = rate(b);
  if ((ra < 0.0) == (rb < 0.0)) return std::nullopt;
  return FalsePosition(rate, a, ra, b, rb, settled, kSkyRootPasses).Estimate;
}

void PhenomenaOf(SkyPlacesOfSpan& sky, Planet planet, std::vector<PlanetPhenomenon>& out) {
  const double from = sky.From(), to = sky.To();
  std::vector<Sample> samples;
  const double step = SampleDays(planet);
  // Mars to Neptune are sampled on their rough longitudes (all their phenomena are found from the
  // longitudes), and exactly only where a sign below lies within the rough values' error of zero or
  // of ±90°, or a bracket is closed in from the samples' values.
  const double error = IsInnerPlanet(planet) ? 0.0 : kRoughPlanetDegrees;
  for (double t = from - 2.0 * step; t < to + 2.0 * step; t += step) {
    samples.push_back(error > 0.0 ? RoughSampleAt(sky, planet, t) : SampleAt(sky, planet, t));
  }
  const auto settle = [&](std::size_t k) {
    if (!samples[k].Exact) samples[k] = SampleAt(sky, planet, samples[k].Instant);
  };
  const auto clear = [error](double x) { return std::abs(x) > error && std::abs(std::abs(x) - 90.0) > error; };
  const auto clearFromSun = [&](const Sample& s) {
    return clear(s.FromSun) && clear(WrappedDegrees(s.FromSun - 180.0));
  };
  const auto keep = [&](double instant, PlanetPhenomenonKind kind, double angle = -1.0) {
    if (instant >= from && instant < to) out.push_back({instant, planet, kind, angle});
  };
  const auto fromSun = [&](double t) { return SampleAt(sky, planet, t).FromSun; };
  const auto fromOpposite = [&](double t) { return WrappedDegrees(SampleAt(sky, planet, t).FromSun - 180.0); };
  const auto elongation = [](const Sample& s) { return s.Elongation; };
  const auto longitude = [](const Sample& s) { return s.Longitude; };
  const auto magnitude = [](const Sample& s) { return s.Magnitude; };

  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (!clearFromSun(samples[i - 1]) || !clearFromSun(samples[i])) {
      settle(i - 1);
      settle(i);
    }
    if (i + 1 < samples.size() &&
        (std::abs(WrappedDegrees(samples[i].Longitude - samples[i - 1].Longitude)) <= 2.0 * error ||
         std::abs(WrappedDegrees(samples[i + 1].Longitude - samples[i].Longitude)) <= 2.0 * error)) {
      settle(i - 1);
      settle(i);
      settle(i + 1);
    }
    const Sample& a = samples[i - 1];
    const Sample& b = samples[i];
    // Conjunction: the longitude difference passes zero (not the jump at 180°).
    if ((a.FromSun < 0.0) != (b.FromSun < 0.0) && std::abs(a.FromSun) < 90.0 && std::abs(b.FromSun) < 90.0) {
      settle(i - 1);
      settle(i);
      const double t =
          FalsePosition(fromSun, a.Instant, a.FromSun, b.Instant, b.FromSun, kSkySettledDays, kSkyRootPasses).Estimate;
      PlanetPhenomenonKind kind = PlanetPhenomenonKind::Conjunction;
      if (IsInnerPlanet(planet)) {
        kind = SampleAt(sky, planet, t).Inside ? PlanetPhenomenonKind::InferiorConjunction
                                               : PlanetPhenomenonKind::SuperiorConjunction;
      }
      keep(t, kind);
    }
    const double oa = WrappedDegrees(a.FromSun - 180.0), ob = WrappedDegrees(b.FromSun - 180.0);
    if (!IsInnerPlanet(planet) && (oa < 0.0) != (ob < 0.0) && std::abs(oa) < 90.0 && std::abs(ob) < 90.0) {
      settle(i - 1);
      settle(i);
      keep(FalsePosition(fromOpposite, a.Instant, WrappedDegrees(a.FromSun - 180.0), b.Instant,
                         WrappedDegrees(b.FromSun - 180.0), kSkySettledDays, kSkyRootPasses)
               .Estimate,
           PlanetPhenomenonKind::Opposition);
    }
    if (i + 1 >= samples.size()) continue;
    const Sample& c = samples[i + 1];
    if (IsInnerPlanet(planet) && b.Elongation > a.Elongation && b.Elongation >= c.Elongation) {
      if (const auto t = TurningInstant(sky, planet, a.Instant, c.Instant, elongation, kSkySettledDays)) {
        const Sample at = SampleAt(sky, planet, *t);
        keep(*t,
             at.FromSun > 0.0 ? PlanetPhenomenonKind::GreatestEastElongation
                              : PlanetPhenomenonKind::GreatestWestElongation,
             at.Elongation);
      }
    }
    const double stepBefore = WrappedDegrees(b.Longitude - a.Longitude);
    const double stepAfter = WrappedDegrees(c.Longitude - b.Longitude);
    if ((stepBefore < 0.0) != (stepAfter < 0.0)) {
      if (const auto t = TurningInstant(sky, planet, a.Instant, c.Instant, longitude, kStationarySettledDays)) {
        keep(*t, PlanetPhenomenonKind::Stationary);
      }
    }
    if (planet == Planet::Venus && b.PhaseAngle > 90.0 && b.Magnitude < a.Magnitude && b.Magnitude <= c.Magnitude) {
      if (const auto t = TurningInstant(sky, planet, a.Instant, c.Instant, magnitude, kSkySettledDays)) {
        keep(*t, PlanetPhenomenonKind::GreatestBrilliancy);
      }
    }
  }
}

}  // namespace

std::string_view PlanetPhenomenonName(PlanetPhenomenonKind kind) { return kPhenomenonNames[static_cast<int>(kind)]; }

std::vector<PlanetPhenomenon> PlanetPhenomenaBetween(double from, double to) {
  SkyPlacesOfSpan sky(from, to);
  return PlanetPhenomenaBetween(sky);
}

std::vector<PlanetPhenomenon> PlanetPhenomenaBetween(SkyPlacesOfSpan& sky) {
  std::vector<PlanetPhenomenon> phenomena;
  for (const Planet planet : kPlanets) PhenomenaOf(sky, planet, phenomena);
  std::stable_sort(phenomena.begin(), phenomena.end(),
                   [](const PlanetPhenomenon& a, const PlanetPhenomenon& b) { return a.Instant < b.Instant; });
  return phenomena;
}

}  // namespace nuvelo
