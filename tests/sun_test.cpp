#include <gtest/gtest.h>

#include "almanac/day_pipeline.h"
#include "core/errors.h"
#include "sun/sun_events.h"
#include "sun/sun_position.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::kMinute;
using testing_support::StateAt;
using testing_support::TokyoAt;

TEST(SunPosition, MatchesTheSunAtTheEpoch) {
  // 2000 January 1, 12:00 TT: apparent longitude 280.37°, distance 0.98333 AU (within the series'
  // accuracy of about 0.01°).
  CalcState state;
  state.ElapsedYears = 0;
  const SunPlace place = SunPosition(state);
  EXPECT_NEAR(place.Longitude, 280.37, 0.01);
  EXPECT_NEAR(place.Distance, 0.98333, 0.0001);
  // The state's fields hold the same place.
  EXPECT_EQ(state.SunLongitude, place.Longitude);
  EXPECT_EQ(state.SunDistance, place.Distance);
}

TEST(SunPosition, LongitudeIsLeftAboveThreeSixtyNearTheEquinox) {
  // Shortly before the vernal equinox of 2024 the reduced mean longitude lies just below 360 and the
  // periodic terms carry the sum past it; callers reduce it.
  CalcState state = TokyoAt(2024, 3, 20);
  state.ElapsedYears = (state.DayCount + 0.45) / 365.25;
  SunPosition(state);
  EXPECT_GT(state.SunLongitude, 359.9);
  EXPECT_LT(state.SunLongitude, 362.0);
}

// Tokyo, as any almanac gives it: sunrise, sunset and transit to about a minute (the series and the
// fixed refraction allow up to two), the transit altitude to a tenth of a degree.
TEST(ComputeSunEvents, TokyoAtTheSolsticesMatchesTheAlmanac) {
  struct Case {
    int month, day;
    double rise, set, transit, altitude;
  };
  // clang-format off
  const Case kCases[] = {
      {6, 21, 4 + 25 * kMinute, 19 + 0 * kMinute, 11 + 43 * kMinute, 77.8},
      {12, 21, 6 + 47 * kMinute, 16 + 32 * kMinute, 11 + 39 * kMinute, 31.0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "2024-" << c.month << "-" << c.day);
    CalcState state = TokyoAt(2024, c.month, c.day);
    DayResult result;
    ComputeSunEvents(state, result);
    EXPECT_NEAR(result.SunRise, c.rise, 2 * kMinute);
    EXPECT_NEAR(result.SunSet, c.set, 2 * kMinute);
    EXPECT_NEAR(result.SunTransit, c.transit, 1 * kMinute);
    EXPECT_NEAR(result.SunTransitAltitude, c.altitude, 0.15);
    // Dawn and dusk (7°21′40″ below the horizon) come 30 to 45 minutes outside sunrise and sunset.
    EXPECT_GT(result.SunRise - result.Dawn, 30 * kMinute);
    EXPECT_LT(result.SunRise - result.Dawn, 45 * kMinute);
    EXPECT_GT(result.Dusk - result.SunSet, 30 * kMinute);
    EXPECT_LT(result.Dusk - result.SunSet, 45 * kMinute);
    // Rising in the east half, setting in the west half, symmetric about the meridian.
    EXPECT_NEAR(result.SunRiseAzimuth + result.SunSetAzimuth, 360, 1.0);
  }
}

TEST(ComputeSunEvents, ElevationLowersTheHorizonButNotTheTransit) {
  CalcState sea = StateAt(138.727365, 35.360628, 0, 2024, 5, 1);
  CalcState summit = StateAt(138.727365, 35.360628, 3776, 2024, 5, 1);
  DayResult atSea, atSummit;
  ComputeSunEvents(sea, atSea);
  ComputeSunEvents(summit, atSummit);
  EXPECT_LT(atSummit.SunRise, atSea.SunRise - 5 * kMinute);
  EXPECT_LT(atSummit.Dawn, atSea.Dawn - 5 * kMinute);
  EXPECT_GT(atSummit.SunSet, atSea.SunSet + 5 * kMinute);
  EXPECT_GT(atSummit.Dusk, atSea.Dusk + 5 * kMinute);
  EXPECT_EQ(atSummit.SunTransit, atSea.SunTransit);
  EXPECT_EQ(atSummit.SunTransitAltitude, atSea.SunTransitAltitude);
}

// Far north of Tokyo at midsummer the sun does not reach the altitudes: at 60° no dawn at 7°21′40″, at 66° no
// sunrise at all. The day stops with an error that names the event and the date; no NaN is stored.
TEST(ComputeDay, HighLatitudeAtMidsummerStopsWithACalculationError) {
  struct Case {
    double latitude;
    const char* event;
    bool riseFound;
  };
  const Case kCases[] = {{60, "夜明", true}, {66, "日出", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.latitude);
    CalcState state = StateAt(139.74, c.latitude, 0, 2024, 6, 21);
    DayResult result;
    result.SunRise = -7.0f;
    try {
      ComputeDay(state, result, "20240621", 12);
      FAIL() << "no error";
    } catch (const CalculationError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.event), std::string::npos) << message;
      EXPECT_NE(message.find("2024/06/21"), std::string::npos) << message;
    }
    if (c.riseFound) {
      // Sunrise, sunset and transit were found before dawn failed.
      EXPECT_GT(result.SunRise, 0.0f);
      EXPECT_GT(result.SunSet, 20.0f);
      EXPECT_GT(result.SunTransitAltitude, 50.0f);
    } else {
      EXPECT_EQ(result.SunRise, -7.0f);
    }
  }
}

TEST(ComputeSunEvents, NegativeElevationIsACalculationError) {
  CalcState state = StateAt(139.741464, 35.657694, -1, 2024, 6, 21);
  DayResult result;
  EXPECT_THROW(ComputeSunEvents(state, result), CalculationError);
}

}  // namespace
}  // namespace nuvelo
