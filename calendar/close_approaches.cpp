#include "calendar/close_approaches.h"
#include "core/roots.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

namespace nuvelo {

namespace {

// The moon gains about 13° a day on a planet: sampled every six hours its longitude difference changes
// sign once at each conjunction. Two planets are sampled daily (their relative motion is under 2° a day).
constexpr double kMoonSampleDays = 0.25;
constexpr double kPlanetSampleDays = 1.0;

struct Place {
  double Longitude;
  double Latitude;
  double Direction[3];
};

Place MoonAt(double tt, const FrameOfDate& frame) {
  const SkyDirection moon = ApparentMoonDirection(tt, frame);
  return {moon.Longitude, moon.Latitude, {moon.Direction[0], moon.Direction[1], moon.Direction[2]}};
}

Place PlanetAt(Planet planet, double tt, const FrameOfDate& frame, const EarthState& earth) {
  const PlanetPlace place = ApparentPlanetPlace(planet, tt, frame, earth);
  return {place.Longitude, place.Latitude, {place.Direction[0], place.Direction[1], place.Direction[2]}};
}

// A body's apparent ecliptic longitude sampled `step` days apart, for finding where a conjunction lies;
// the instant itself is then closed in on the full places. The samples may be rough, within Error()
// degrees of the exact ones, which are then taken only around the instants ExactAt is asked for.
class SampledLongitudes {
 public:
  // Exact samples, each from `exactAt`.
  SampledLongitudes(double from, double to, double step, const std::function<double(double)>& exactAt)
      : SampledLongitudes(from, to, step, exactAt, exactAt, 0.0) {}
  // Rough samples from `roughAt`, within `error` degrees of those of `exactAt`; with no error, exact ones.
  SampledLongitudes(double from, double to, double step, const std::function<double(double)>& roughAt,
                    std::function<double(double)> exactAt, double error)
      : start_(from - 2.0), step_(step), error_(error), exactAt_(std::move(exactAt)) {
    for (double t = start_; t < to + 2.0 + step; t += step) {
      instants_.push_back(t);
      rough_.push_back(roughAt(t));
    }
    exact_ = rough_;
    known_.assign(rough_.size(), error == 0.0);
  }
  double Error() const { return error_; }
  // The longitude at `t`, interpolated along a straight line between the two samples around it.
  double At(double t) const { return Interpolated(rough_, t); }
  // The same from the exact samples.
  double ExactAt(double t) {
    const std::size_t i = IndexOf(t);
    for (const std::size_t k : {i, i + 1}) {
      if (!known_[k]) {
        exact_[k] = exactAt_(instants_[k]);
        known_[k] = true;
      }
    }
    return Interpolated(exact_, t);
  }

 private:
  std::size_t IndexOf(double t) const {
    const double x = (t - start_) / step_;
    return std::min(static_cast<std::size_t>(std::max(0.0, std::floor(x))), rough_.size() - 2);
  }
  double Interpolated(const std::vector<double>& longitudes, double t) const {
    const double x = (t - start_) / step_;
    const std::size_t i = IndexOf(t);
    const double a = longitudes[i];
    return a + WrappedDegrees(longitudes[i + 1] - a) * (x - static_cast<double>(i));
  }

  double start_;
  double step_;
  double error_;
  std::function<double(double)> exactAt_;
  std::vector<double> instants_;
  std::vector<double> rough_;
  std::vector<double> exact_;
  std::vector<bool> known_;
};

// The conjunctions over [from, to) of two bodies: `rough(t, exact)` gives the second's longitude less the
// first's from the samples, within `margin` degrees of the value from the exact samples (or that value,
// with `exact`); `placesOf(t, frame, a, b)` the two full places. The sign changes of the exactly sampled
// difference `step` days apart are closed in on the full places; the rough one decides alone where it lies
// clearly on one side of 0° and of ±90°, which is all the exact one is asked.
template <typename Rough, typename PlacesOf>
void ConjunctionsOf(double from, double to, double step, Rough rough, double margin, PlacesOf placesOf, bool withMoon,
                    Planet first, Planet second, std::vector<CloseApproach>& out) {
  const auto difference = [&](double t) {
    const FrameOfDate frame = FrameOfDateAt(t, NutationSeries::Short2000B);
    Place a, b;
    placesOf(t, frame, a, b);
    return WrappedDegrees(b.Longitude - a.Longitude);
  };
  const auto clear = [margin](double x) { return std::abs(x) > margin && std::abs(std::abs(x) - 90.0) > margin; };
  double previousT = from - step;
  double previous = rough(previousT, false);
  for (double t = from; t < to + step; t += step) {
    double current = rough(t, false);
    if (margin > 0.0 && !(clear(previous) && clear(current))) {
      previous = rough(previousT, true);
      current = rough(t, true);
    }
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
        const double instant = FalsePosition(difference, a, fa, b, fb, kSkySettledDays, kSkyRootPasses).Estimate;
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
  SkyPlacesOfSpan sky(from, to);
  return CloseApproachesBetween(sky);
}

std::vector<CloseApproach> CloseApproachesBetween(SkyPlacesOfSpan& sky) {
  const double from = sky.From(), to = sky.To();
  std::vector<CloseApproach> approaches;
  std::vector<SampledLongitudes> daily;
  for (const Planet planet : kBrightPlanets) {
    const auto exact = [&sky, planet](double t) { return sky.Place(planet, t).Longitude; };
    if (IsInnerPlanet(planet)) {
      daily.emplace_back(from, to, kPlanetSampleDays, exact);
    } else {
      // VSOP87 only around the days the rough longitudes leave in doubt.
      daily.emplace_back(
          from, to, kPlanetSampleDays,
          [&sky, planet](double t) { return RoughPlanetLongitude(planet, t, sky.Frame(t), sky.Earth(t)); }, exact,
          kRoughPlanetDegrees);
    }
  }
  const SampledLongitudes moon(from, to, kMoonSampleDays,
                               [&sky](double t) { return ApparentMoonDirection(t, sky.Frame(t)).Longitude; });
  for (std::size_t p = 0; p < daily.size(); ++p) {
    const Planet planet = kBrightPlanets[p];
    SampledLongitudes& track = daily[p];
    ConjunctionsOf(
        from, to, kMoonSampleDays,
        [&](double t, bool exact) { return WrappedDegrees((exact ? track.ExactAt(t) : track.At(t)) - moon.At(t)); },
        track.Error(),
        [planet](double t, const FrameOfDate& frame, Place& a, Place& b) {
          a = MoonAt(t, frame);
          b = PlanetAt(planet, t, frame, EarthStateAt(t));
        },
        true, planet, planet, approaches);
  }
  for (std::size_t p = 0; p < daily.size(); ++p) {
    for (std::size_t q = p + 1; q < daily.size(); ++q) {
      const Planet first = kBrightPlanets[p], second = kBrightPlanets[q];
      ConjunctionsOf(
          from, to, kPlanetSampleDays,
          [&](double t, bool exact) {
            return exact ? WrappedDegrees(daily[q].ExactAt(t) - daily[p].ExactAt(t))
                         : WrappedDegrees(daily[q].At(t) - daily[p].At(t));
          },
          daily[p].Error() + daily[q].Error(),
          [first, second](double t, const FrameOfDate& frame, Place& a, Place& b) {
            const EarthState earth = EarthStateAt(t);
            a = PlanetAt(first, t, frame, earth);
            b = PlanetAt(second, t, frame, earth);
          },
          false, first, second, approaches);
    }
  }
  std::stable_sort(approaches.begin(), approaches.end(),
                   [](const CloseApproach& a, const CloseApproach& b) { return a.Instant < b.Instant; });
  return approaches;
}

}  // namespace nuvelo
