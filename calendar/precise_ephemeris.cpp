#include "calendar/precise_ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "calendar/apparent_longitudes.h"

namespace nuvelo {

namespace {

// The intervals' length, days: short enough that the scattered instants of eclipse searches fit few
// intervals, long enough that the moon's series of 12 terms reaches its noise.
constexpr double kIntervalDays = 4.0;

template <std::size_t N>
std::array<ChebyshevSeries<N>, 3> FittedAxes(void (*position)(double, double[3]), double start) {
  const std::array<double, N> nodes = ChebyshevNodes<N>(start, kIntervalDays);
  std::array<std::array<double, N>, 3> values{};
  for (std::size_t j = 0; j < N; ++j) {
    double p[3];
    position(nodes[j], p);
    for (int axis = 0; axis < 3; ++axis) values[axis][j] = p[axis];
  }
  std::array<ChebyshevSeries<N>, 3> axes;
  for (int axis = 0; axis < 3; ++axis) axes[axis] = FitChebyshev<N>(values[axis], start, kIntervalDays);
  return axes;
}

}  // namespace

const PreciseEphemeris::Interval& PreciseEphemeris::IntervalAt(double tt) {
  const auto index = static_cast<std::int64_t>(std::floor((tt - ERFA_DJ00) / kIntervalDays));
  if (last_ != nullptr && index == lastIndex_) return *last_;
  auto found = intervals_.find(index);
  if (found == intervals_.end()) {
    const double start = ERFA_DJ00 + kIntervalDays * static_cast<double>(index);
    found = intervals_
                .emplace(index, Interval{FittedAxes<kSunTerms>(&ApparentSunPosition, start),
                                         FittedAxes<kMoonTerms>(&ApparentMoonPosition, start)})
                .first;
  }
  lastIndex_ = index;
  last_ = &found->second;
  return *last_;
}

void PreciseEphemeris::SunPosition(double tt, double position[3]) {
  const Interval& interval = IntervalAt(tt);
  for (int axis = 0; axis < 3; ++axis) position[axis] = interval.Sun[axis].Value(tt);
}

void PreciseEphemeris::MoonPosition(double tt, double position[3]) {
  const Interval& interval = IntervalAt(tt);
  for (int axis = 0; axis < 3; ++axis) position[axis] = interval.Moon[axis].Value(tt);
}

}  // namespace nuvelo
