// Chebyshev series: exact for polynomials below their order, close for smooth functions, with their
// derivatives; and fitted to the sun's and the moon's apparent longitudes, within 0.001″ of ERFA's
// direct values at random instants of 2000-2100.
#include "core/chebyshev.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "calendar/apparent_longitudes.h"

namespace nuvelo {
namespace {

template <std::size_t N>
ChebyshevSeries<N> Fitted(const std::function<double(double)>& f, double start, double span) {
  std::array<double, N> values{};
  const std::array<double, N> nodes = ChebyshevNodes<N>(start, span);
  for (std::size_t j = 0; j < N; ++j) values[j] = f(nodes[j]);
  return FitChebyshev<N>(values, start, span);
}

TEST(ChebyshevSeries, ValuesAndDerivativesOfKnownFunctions) {
  struct Case {
    const char* name;
    std::function<double(double)> f;
    std::function<double(double)> derivative;
    double start, span;
    double tolerance;  // of the value; the derivative's is ten times this per unit of the span
  };
  // clang-format off
  const Case kCases[] = {
      // A cubic is one of the series' own terms: exact to rounding.
      {"cubic", [](double t) { return 2.0 - 3.0 * t + 0.5 * t * t * t; },
                [](double t) { return -3.0 + 1.5 * t * t; }, -2.0, 5.0, 1e-12},
      {"constant", [](double) { return 7.25; }, [](double) { return 0.0; }, 100.0, 4.0, 1e-13},
      // Two turns of a sine in 12 terms: truncated near 1e-6.
      {"sine", [](double t) { return std::sin(t); }, [](double t) { return std::cos(t); }, 1.0, 4.0 * M_PI, 2e-5},
      // An interval far from zero, as Julian dates are.
      {"far", [](double t) { return std::cos((t - 2451545.0) / 3.0); },
              [](double t) { return -std::sin((t - 2451545.0) / 3.0) / 3.0; }, 2451545.0, 4.0, 1e-11},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ChebyshevSeries<12> series = Fitted<12>(c.f, c.start, c.span);
    for (int i = 0; i <= 20; ++i) {
      const double t = c.start + c.span * i / 20.0;
      EXPECT_NEAR(series.Value(t), c.f(t), c.tolerance) << "t " << t;
      EXPECT_NEAR(series.Derivative(t), c.derivative(t), 10.0 * c.tolerance * std::max(1.0, 1.0 / c.span) + 1e-12)
          << "t " << t;
    }
  }
}

TEST(UnwrapDegrees, LongitudesAcrossZeroBecomeOneCurve) {
  std::array<double, 5> degrees = {350.0, 355.0, 0.5, 6.0, 11.0};
  UnwrapDegrees(degrees);
  const std::array<double, 5> expected = {350.0, 355.0, 360.5, 366.0, 371.0};
  EXPECT_EQ(degrees, expected);
  std::array<double, 3> falling = {5.0, 359.0, 353.0};
  UnwrapDegrees(falling);
  EXPECT_EQ(falling, (std::array<double, 3>{5.0, -1.0, -7.0}));
}

// The worst difference (arcseconds) between a longitude and its series of N terms on `span`-day
// intervals, at 5 random instants of each of 12 random intervals of 2000-2100.
template <std::size_t N>
double WorstLongitudeFit(double (*longitude)(double), double span, std::mt19937& random) {
  std::uniform_real_distribution<double> century(2451544.5, 2488434.5);
  std::uniform_real_distribution<double> within(0.0, 1.0);
  double worst = 0.0;
  for (int interval = 0; interval < 12; ++interval) {
    const double start = century(random);
    std::array<double, N> values{};
    const std::array<double, N> nodes = ChebyshevNodes<N>(start, span);
    for (std::size_t j = 0; j < N; ++j) values[j] = longitude(nodes[j]);
    UnwrapDegrees(values);
    const ChebyshevSeries<N> series = FitChebyshev<N>(values, start, span);
    for (int i = 0; i < 5; ++i) {
      const double t = start + span * within(random);
      worst = std::max(worst, std::abs(std::remainder(series.Value(t) - longitude(t), 360.0) * 3600.0));
    }
  }
  return worst;
}

// The moon's longitude on 4-day intervals of 14 terms, the sun's on 16-day intervals of 16 terms (the
// short nutation terms, down to 5 days, need the shorter interval) stay within 0.001″ of the direct
// values: a printed second of a phase or a term cannot move. (Their own noise is about 0.00002″.)
TEST(ChebyshevSeries, ApparentLongitudesWithinAMilliarcsecondOfErfa) {
  std::mt19937 random(26);
  EXPECT_LT(WorstLongitudeFit<14>(&ApparentMoonLongitude, 4.0, random), 0.001);
  EXPECT_LT(WorstLongitudeFit<16>(&ApparentSunLongitude, 16.0, random), 0.001);
  // Too few terms for the sun's interval: the check sees the nutation the series misses.
  EXPECT_GT(WorstLongitudeFit<8>(&ApparentSunLongitude, 32.0, random), 0.001);
}

}  // namespace
}  // namespace nuvelo
