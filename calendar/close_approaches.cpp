#include "calendar/close_approaches.h"
#include "core/roots.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace nuvelo {

namespace {

// The moon gains about 13° a day on a planet: sampled every six hours its longitude difference changes
// sign once at each conjunction. Two planets are sampled daily (their relative motion is under 2° a day).
constexpr double kMoonSampleDays = 0.25;
constexpr double kPlanetSampleDays = 1.0;
constexpr double kSettledDays = 1e-5;
// The false-position passes at most; the brackets of an hour or a day close in within a few.
constexpr int kRootPasses = 60;

struct Place {
  double Longitude;
  double Latitude;
  double Direction[3];
};

Place MoonAt(double tt, const FrameOfDate& frame) {
  const SkyDirection moon = ApparentMoonDirection(tt, frame);
  return {moon.Longitude, moon.Latitude, {moon.Direction[0], moon.Direction[1], moon.Direction[2]}};
}

Place PlanetAt(Planet planet, double tt, const FrameOfDate& frame) {
  const PlanetPlace place = ApparentPlanetPlace(planet, tt, frame);
  return {place.Longitude, place.Latitude, {place.Direction[0], place.Direction[1], place.Direction[2]}};
}

// A body's apparent ecliptic longitude sampled `step` days apart, for finding where a conjunction lies;
// the instant itself is then closed in on the full places.
class SampledLongitudes {
 public:
  template <typename LongitudeAt>
  SampledLongitudes(double from, double to, double step, LongitudeAt longitudeAt) : start_(from - 2.0), step_(step) {
    for (double t = start_; t < to + 2.0 + step; t += step) longitudes_.push_back(longitudeAt(t));
  }
  // The longitude at `t`, interpolated along a straight line between the two samples around it.
  double At(double t) const {
    const double x = (t - start_) / step_;
    const std::size_t i = std::min(static_cast<std::size_t>(std::max(0.0, std::floor(x))), longitudes_.size() - 2);
    const double a = longitudes_[i];
    return a + WrappedDegrees(longitudes_[i + 1] - a) * (x - static_cast<double>(i));
  }

 private:
  double start_;
  double step_;
  std::vector<double> longitudes_;
};

// The conjunctions over [from, to) of two bodies: `rough(t)` gives the second's longitude less the
// first's from the daily samples, `placesOf(t, frame, a, b)` the two full places. The sign changes of
// `rough` sampled `step` days apart are closed in on the full places.
template <typename Rough, typename PlacesOf>
void ConjunctionsOf(double from, double to, double step, Rough rough, PlacesOf placesOf, bool withMoon, Planet first,
                    Planet second, std::vector<CloseApproach>& out) {
  const auto difference = [&](double t) {
    const FrameOfDate frame = FrameOfDateAt(t, NutationSeries::Short2000B);
    Place a, b;
    placesOf(t, frame, a, b);
    return WrappedDegrees(b.Longitude - a.Longitude);
  };
  double previousT = from - step;
  double previous = rough(previousT);
  for (double t = from; t < to + step; t += step) {
    const double current = rough(t);
    if ((previous < 0.0) != (current < 0.0) && std::abs(previous) < 90.0 && std::abs(current) < 90.0) {
      // The full places may put the crossing a little outside the rough bracket: widen it by a step.
      double a = previousT, b = t, fa = difference(a), fb = difference(b);
      if ((fa < 0.0) == (fb < 0.0)) {
        a -= step;
        b += step;
        fa = difference(a);
        fb = difference(b);
      }
      if ((fa < 0.0) != (fb < 0.0)) {
        const double instant = FalsePosition(difference, a, fa, b, fb, kSettledDays, kRootPasses).Estimate;
        if (instant >= from && instant < to) {
          const FrameOfDate frame = FrameOfDateAt(instant, NutationSeries::Short2000B);
          Place x, y;
          placesOf(instant, frame, x, y);
          const double separation = AngleBetweenDegrees(x.Direction, y.Direction);
          if (separation < kCloseApproachDegrees) {
            out.push_back({instant, withMoon, first, second, separation, y.Latitude > x.Latitude});
          }
        }
      }
    }
    previousT = t;
    previous = current;
  }
}

}  // namespace

std::vector<CloseApproach> CloseApproachesBetween(double from, double to) {
  std::vector<CloseApproach> approaches;
  std::vector<SampledLongitudes> daily;
  for (const Planet planet : kBrightPlanets) {
    daily.emplace_back(from, to, kPlanetSampleDays, [planet](double t) {
      return ApparentPlanetPlace(planet, t, FrameOfDateAt(t, NutationSeries::Short2000B)).Longitude;
    });
  }
  const SampledLongitudes moon(from, to, kMoonSampleDays, [](double t) {
    return ApparentMoonDirection(t, FrameOfDateAt(t, NutationSeries::Short2000B)).Longitude;
  });
  for (std::size_t p = 0; p < daily.size(); ++p) {
    const Planet planet = kBrightPlanets[p];
    const SampledLongitudes& track = daily[p];
    ConjunctionsOf(
        from, to, kMoonSampleDays, [&](double t) { return WrappedDegrees(track.At(t) - moon.At(t)); },
        [planet](double t, const FrameOfDate& frame, Place& a, Place& b) {
          a = MoonAt(t, frame);
          b = PlanetAt(planet, t, frame);
        },
        true, planet, planet, approaches);
  }
  for (std::size_t p = 0; p < daily.size(); ++p) {
    for (std::size_t q = p + 1; q < daily.size(); ++q) {
      const Planet first = kBrightPlanets[p], second = kBrightPlanets[q];
      ConjunctionsOf(
          from, to, kPlanetSampleDays, [&](double t) { return WrappedDegrees(daily[q].At(t) - daily[p].At(t)); },
          [first, second](double t, const FrameOfDate& frame, Place& a, Place& b) {
            a = PlanetAt(first, t, frame);
            b = PlanetAt(second, t, frame);
          },
          false, first, second, approaches);
    }
  }
  std::stable_sort(approaches.begin(), approaches.end(),
                   [](const CloseApproach& a, const CloseApproach& b) { return a.Instant < b.Instant; });
  return approaches;
}

}  // namespace nuvelo
