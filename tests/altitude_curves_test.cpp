#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "almanac/altitude_curves.h"
#include "almanac/day_pipeline.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::StateAt;

// The hour nearest to `near` at which `values` crosses `level` in the given direction, from a straight
// line between the two samples around it; NaN when there is no such crossing.
double Crossing(const AltitudeCurves& curves, const std::vector<double>& values, double level, bool rising,
                double near) {
  double best = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    const double a = values[i] - level;
    const double b = values[i + 1] - level;
    if (rising ? !(a < 0.0 && b >= 0.0) : !(a >= 0.0 && b < 0.0)) continue;
    const double hour = curves.Hours[i] + (curves.Hours[i + 1] - curves.Hours[i]) * a / (a - b);
    if (std::isnan(best) || std::fabs(hour - near) < std::fabs(best - near)) best = hour;
  }
  return best;
}

// The curves cross the event lines where the solvers put the events: within 2 minutes (the solvers'
// own tolerance is 0.001 day for the sun's rise and set; five-minute samples joined by straight lines).
TEST(AltitudeCurves, CrossTheEventLinesAtTheListedTimes) {
  struct Case {
    const char* place;
    double longitude, latitude, elevation;
    int year, month, day;
  };
  const Case kCases[] = {
      {"東京", 139.741464, 35.657694, 0, 2024, 6, 21},   {"東京", 139.741464, 35.657694, 0, 2024, 12, 21},
      {"札幌", 141.35, 43.06666, 0, 2100, 8, 1},         {"富士山頂", 138.727365, 35.360628, 3776, 2024, 5, 9},
      {"那覇", 127.6666, 26.21666, 0, 2000, 3, 20},       {"根室", 145.5833, 43.31666, 0, 2050, 1, 15},
  };
  constexpr double kTwoMinutes = 2.0 / 60.0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.place << " " << c.year << "-" << c.month << "-" << c.day);
    CalcState state = StateAt(c.longitude, c.latitude, c.elevation, c.year, c.month, c.day);
    char code[32];
    std::snprintf(code, sizeof code, "%04d%02d%02d", c.year, c.month, c.day);
    DayResult result;
    ComputeDay(state, result, code, 12);
    const AltitudeCurves curves = ComputeAltitudeCurves(state);
    ASSERT_EQ(curves.Hours.size(), 289u);
    EXPECT_EQ(curves.Hours.back(), 24.0);

    EXPECT_NEAR(Crossing(curves, curves.Sun, curves.SunRiseSetAltitude, true, result.SunRise), result.SunRise, kTwoMinutes);
    EXPECT_NEAR(Crossing(curves, curves.Sun, curves.SunRiseSetAltitude, false, result.SunSet), result.SunSet, kTwoMinutes);
    EXPECT_NEAR(Crossing(curves, curves.Sun, curves.TwilightAltitude, true, result.Dawn), result.Dawn, kTwoMinutes);
    EXPECT_NEAR(Crossing(curves, curves.Sun, curves.TwilightAltitude, false, result.Dusk), result.Dusk, kTwoMinutes);
    if (result.MoonRise >= 0) {
      EXPECT_NEAR(Crossing(curves, curves.Moon, curves.MoonRiseSetAltitude, true, result.MoonRise), result.MoonRise,
                  kTwoMinutes);
    }
    if (result.MoonSet >= 0) {
      EXPECT_NEAR(Crossing(curves, curves.Moon, curves.MoonRiseSetAltitude, false, result.MoonSet), result.MoonSet,
                  kTwoMinutes);
    }
    // The highest sample lies within one step of the transit, a tenth of a degree below its altitude at
    // most (the sun's parallax and a sample up to 2.5 minutes from the meridian).
    std::size_t top = 0;
    for (std::size_t i = 1; i < curves.Sun.size(); ++i) {
      if (curves.Sun[i] > curves.Sun[top]) top = i;
    }
    EXPECT_NEAR(curves.Hours[top], result.SunTransit, 5.0 / 60.0);
    EXPECT_NEAR(curves.Sun[top], result.SunTransitAltitude, 0.1);
  }
}

}  // namespace
}  // namespace nuvelo
