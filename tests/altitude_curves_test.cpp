#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "almanac/altitude_curves.h"
#include "almanac/day_details.h"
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
  // clang-format off
  const Case kCases[] = {
      {"東京", 139.741464, 35.657694, 0, 2024, 6, 21},   {"東京", 139.741464, 35.657694, 0, 2024, 12, 21},
      {"札幌", 141.35, 43.06666, 0, 2100, 8, 1},         {"富士山頂", 138.727365, 35.360628, 3776, 2024, 5, 9},
      {"那覇", 127.6666, 26.21666, 0, 2000, 3, 20},       {"根室", 145.5833, 43.31666, 0, 2050, 1, 15},
  };
  // clang-format on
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

    EXPECT_NEAR(Crossing(curves, curves.Sun, curves.SunRiseSetAltitude, true, result.SunRise), result.SunRise,
                kTwoMinutes);
    EXPECT_NEAR(Crossing(curves, curves.Sun, curves.SunRiseSetAltitude, false, result.SunSet), result.SunSet,
                kTwoMinutes);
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

// The chart's bands begin and end where the day's details put the twilights, the golden and blue hours
// and the evening's dark hours: within 2 minutes (five-minute samples joined by straight lines; above the
// horizon the curve carries the refraction, a few arcminutes at +6°).
TEST(AltitudeCurves, BandsMeetTheDaysDetails) {
  struct Case {
    const char* place;
    double longitude, latitude, elevation;
    int year, month, day;
  };
  // clang-format off
  const Case kCases[] = {
      {"東京", 139.741464, 35.657694, 0, 2024, 1, 12},
      {"札幌", 141.35, 43.06666, 0, 2024, 12, 1},
      {"富士山頂", 138.727365, 35.360628, 3776, 2024, 3, 10},
  };
  // clang-format on
  constexpr double kTwoMinutes = 2.0 / 60.0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.place);
    CalcState state = StateAt(c.longitude, c.latitude, c.elevation, c.year, c.month, c.day);
    char code[32];
    std::snprintf(code, sizeof code, "%04d%02d%02d", c.year, c.month, c.day);
    DayResult result;
    ComputeDay(state, result, code, 12);
    const AltitudeCurves curves = ComputeAltitudeCurves(state);
    const DayDetails details = ComputeDayDetails(state, result, 12);

    const std::vector<HourSpan> civil = HoursWhere(curves, curves.CivilAltitude, curves.SunRiseSetAltitude);
    ASSERT_EQ(civil.size(), 2u);
    EXPECT_NEAR(civil[0].Begin, details.Civil.Begin, kTwoMinutes);
    EXPECT_NEAR(civil[1].End, details.Civil.End, kTwoMinutes);
    const std::vector<HourSpan> night = HoursWhere(curves, -1000.0, curves.AstronomicalAltitude);
    ASSERT_EQ(night.size(), 2u);
    EXPECT_EQ(night[0].Begin, 0.0);
    EXPECT_NEAR(night[0].End, details.Astronomical.Begin, kTwoMinutes);
    EXPECT_NEAR(night[1].Begin, details.Astronomical.End, kTwoMinutes);
    EXPECT_EQ(night[1].End, 24.0);
    const std::vector<HourSpan> golden = HoursWhere(curves, curves.GoldenLowAltitude, curves.GoldenHighAltitude);
    ASSERT_EQ(golden.size(), 2u);
    EXPECT_NEAR(golden[0].Begin, details.GoldenMorning.Begin, kTwoMinutes);
    EXPECT_NEAR(golden[0].End, details.GoldenMorning.End, kTwoMinutes);
    EXPECT_NEAR(golden[1].Begin, details.GoldenEvening.Begin, kTwoMinutes);
    EXPECT_NEAR(golden[1].End, details.GoldenEvening.End, kTwoMinutes);
    const std::vector<HourSpan> blue = HoursWhere(curves, curves.CivilAltitude, curves.GoldenLowAltitude);
    ASSERT_EQ(blue.size(), 2u);
    EXPECT_NEAR(blue[0].Begin, details.BlueMorning.Begin, kTwoMinutes);
    EXPECT_NEAR(blue[1].End, details.BlueEvening.End, kTwoMinutes);
    // The dark hours of the date's evening, as far as they lie within the date.
    const std::vector<HourSpan> dark = HoursWhere(curves, -1000.0, curves.AstronomicalAltitude, true);
    std::vector<DarkInterval> evening;
    for (const DarkInterval& d : details.DarkHours) {
      if (d.Begin < 24.0) evening.push_back({d.Begin, std::min(d.End, 24.0)});
    }
    std::vector<HourSpan> darkEvening;
    for (const HourSpan& h : dark) {
      if (h.Begin > 12.0) darkEvening.push_back(h);
    }
    ASSERT_EQ(darkEvening.size(), evening.size());
    for (std::size_t i = 0; i < evening.size(); ++i) {
      EXPECT_NEAR(darkEvening[i].Begin, evening[i].Begin, kTwoMinutes);
      EXPECT_NEAR(darkEvening[i].End, evening[i].End, kTwoMinutes);
    }
  }
}

}  // namespace
}  // namespace nuvelo
