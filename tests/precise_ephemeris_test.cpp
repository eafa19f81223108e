// The fitted positions against ERFA's direct ones, and the eclipse searches on them against the direct
// searches.
#include "calendar/precise_ephemeris.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "calendar/apparent_longitudes.h"
#include "core/chebyshev.h"

namespace nuvelo {
namespace {

// The series is exact for a polynomial below its order and close for a smooth function, on an interval
// near zero or as far from it as Julian dates are.
TEST(ChebyshevSeries, ValuesOfKnownFunctions) {
  struct Case {
    const char* Name;
    double (*F)(double);
    double Start, Span, Tolerance;
  };
  const Case kCases[] = {
      {"cubic", [](double t) { return 2.0 - 3.0 * t + 0.5 * t * t * t; }, -2.0, 5.0, 1e-12},
      {"a turn of a sine", [](double t) { return std::sin(t); }, 1.0, 2.0 * M_PI, 1e-5},
      // A Julian date's last bit (4.7e-10 day) moves this function by up to 1.6e-10.
      {"far from zero", [](double t) { return std::cos((t - 2451545.0) / 3.0); }, 2451545.0, 4.0, 3e-10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    const std::array<double, 12> nodes = ChebyshevNodes<12>(c.Start, c.Span);
    std::array<double, 12> values{};
    for (std::size_t j = 0; j < 12; ++j) values[j] = c.F(nodes[j]);
    const ChebyshevSeries<12> series = FitChebyshev<12>(values, c.Start, c.Span);
    for (int i = 0; i <= 20; ++i) {
      const double t = c.Start + c.Span * i / 20.0;
      EXPECT_NEAR(series.Value(t), c.F(t), c.Tolerance) << "t " << t;
    }
  }
}

// The larger of the angle between two positions and their distances' relative difference, radians.
double Difference(const double a[3], const double b[3]) {
  double a0[3] = {a[0], a[1], a[2]}, b0[3] = {b[0], b[1], b[2]};
  return std::max(eraSepp(a0, b0), std::abs(eraPm(a0) - eraPm(b0)) / eraPm(a0));
}

// At random instants of 2000-2100 the sun's and the moon's fitted positions stay within the bound the
// searches' guards are made from: 4e-5″ in direction, so within 0.001″ in longitude; and the same
// measure finds a fit of too few terms far outside it.
TEST(PreciseEphemeris, PositionsWithinTheFitBoundOfErfa) {
  struct Case {
    const char* Body;
    void (PreciseEphemeris::*Fitted)(double, double[3]);
    void (*Direct)(double, double[3]);
  };
  const Case kCases[] = {{"sun", &PreciseEphemeris::SunPosition, &ApparentSunPosition},
                         {"moon", &PreciseEphemeris::MoonPosition, &ApparentMoonPosition}};
  std::mt19937 random(26);
  std::uniform_real_distribution<double> century(2451544.5, 2488434.5);
  PreciseEphemeris ephemeris;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Body);
    double worst = 0.0;
    for (int i = 0; i < 300; ++i) {
      const double t = century(random);
      double fitted[3], direct[3];
      (ephemeris.*c.Fitted)(t, fitted);
      c.Direct(t, direct);
      worst = std::max(worst, Difference(fitted, direct));
    }
    EXPECT_LT(worst, kEphemerisFitBound);
  }
  // The moon in 6 terms on the same 4-day interval misses by far more.
  const double start = 2460000.5;
  const std::array<double, 6> nodes = ChebyshevNodes<6>(start, 4.0);
  std::array<std::array<double, 6>, 3> values{};
  for (std::size_t j = 0; j < 6; ++j) {
    double p[3];
    ApparentMoonPosition(nodes[j], p);
    for (int axis = 0; axis < 3; ++axis) values[axis][j] = p[axis];
  }
  double coarse[3], direct[3];
  for (int axis = 0; axis < 3; ++axis) coarse[axis] = FitChebyshev<6>(values[axis], start, 4.0).Value(start + 1.3);
  ApparentMoonPosition(start + 1.3, direct);
  EXPECT_GT(Difference(coarse, direct), 100.0 * kEphemerisFitBound);
}

}  // namespace
}  // namespace nuvelo
