#include <gtest/gtest.h>

#include "core/errors.h"
#include "moon/moon_events.h"
#include "moon/moon_position.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::kMinute;
using testing_support::SetDate;
using testing_support::StateAt;
using testing_support::TokyoAt;

TEST(MoonPosition, MatchesAPublishedLunarPosition) {
  // 1992 April 12, 0h TT: longitude 133.162655°, latitude -3.229126°, parallax 0.991990° (a full
  // lunar theory); the short series holds to about 0.01°.
  CalcState state;
  state.ElapsedYears = (2448724.5 - 2451545.0) / 365.25;
  const MoonPlace place = MoonPosition(state);
  EXPECT_NEAR(place.Longitude, 133.162655, 0.01);
  EXPECT_NEAR(place.Latitude, -3.229126, 0.005);
  EXPECT_NEAR(place.Parallax, 0.991990, 0.001);
  // The state's fields hold the same place.
  EXPECT_EQ(state.MoonLongitude, place.Longitude);
  EXPECT_EQ(state.MoonLatitude, place.Latitude);
  EXPECT_EQ(state.MoonParallax, place.Parallax);
}

TEST(MoonPosition, StaysWithinThePhysicalRangeThroughTheCentury) {
  // A misplaced amplitude in a table shows as a latitude beyond the orbit's tilt or a parallax beyond
  // the moon's nearest and farthest distances.
  CalcState state;
  for (double T = -0.0024; T <= 101.0; T += 0.137) {
    state.ElapsedYears = T;
    MoonPosition(state);
    ASSERT_LT(std::abs(state.MoonLatitude), 5.35) << T;
    ASSERT_GT(state.MoonParallax, 0.89) << T;
    ASSERT_LT(state.MoonParallax, 1.03) << T;
    ASSERT_GT(state.MoonLongitude, -10.0) << T;
    ASSERT_LT(state.MoonLongitude, 370.0) << T;
  }
}

// Tokyo 2024-05-23: moonrise 18:42; six hours later is past 24 h, so the transit search starts at
// 1 h and settles on the previous date's transit. The date's own transit, 23:36, is found by
// searching once more a lunar day later.
TEST(ComputeMoonEvents, FindsTheDatesOwnTransitWhenTheSeededSearchSettlesOnTheDayBefore) {
  CalcState state = TokyoAt(2024, 5, 23);
  DayResult result;
  ComputeMoonEvents(state, result);
  EXPECT_NEAR(result.MoonRise, 18 + 42 * kMinute, 0.5 * kMinute);
  EXPECT_NEAR(result.MoonTransit, 23 + 36 * kMinute, 0.5 * kMinute);
  EXPECT_NEAR(result.MoonTransitAltitude, 30, 1);
}

// The outcome's event hour is the hour of an event inside the date and 99 for a search that ended
// outside it, as the state's EventHour; the transit search seeds from the moonrise's.
TEST(SolveMoonEvent, ReturnsTheEventHourItLeavesInTheState) {
  struct Case {
    int day;
    MoonEventKind kind;
    double startHour;
    double eventHour;  // within half a minute; 99 for a search that ends outside the date
  };
  // clang-format off
  const Case kCases[] = {
      {23, MoonEventKind::Rise, 12.0, 18 + 42 * kMinute},  // moonrise 18:42
      {23, MoonEventKind::Transit, 1.0, 99.0},             // settles on the 22nd's transit
      {24, MoonEventKind::Transit, 1.0, 99.0},             // the 24th has none
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.day * 100 + static_cast<int>(c.kind));
    CalcState state = TokyoAt(2024, 5, c.day);
    state.EventHour = -5.0;
    DayResult result;
    const MoonSearchOutcome outcome = SolveMoonEvent(state, result, c.kind, c.startHour);
    EXPECT_NEAR(outcome.EventHour, c.eventHour, 0.5 * kMinute);
    EXPECT_EQ(outcome.EventHour, state.EventHour);
    if (c.eventHour < 25.0) EXPECT_EQ(outcome.EventHour, 24.0 * outcome.FinalDayFraction);
  }
}

TEST(ComputeMoonEvents, NoneMarksTheDateWithoutEventAndBothFieldsOfIt) {
  // Tokyo 2024-05-24: the transit falls on neither side of the date's midnight.
  CalcState state = TokyoAt(2024, 5, 24);
  DayResult result;
  ComputeMoonEvents(state, result);
  EXPECT_EQ(result.MoonTransit, -1.0f);
  EXPECT_EQ(result.MoonTransitAltitude, -1.0f);
  EXPECT_GT(result.MoonRise, 19.0f);
  EXPECT_GT(result.MoonSet, 4.0f);
}

// The moon transits about 50 minutes later every day, so one date a month (12 or 13 a year) has
// none; more would mean searches settling on a neighbouring date's transit.
TEST(ComputeMoonEvents, TransitIsMissingOnlyOnceAMonth) {
  struct Case {
    const char* place;
    double longitude, latitude;
    int year;
  };
  // clang-format off
  const Case kCases[] = {
      {"東京", 139.741464, 35.657694, 2024}, {"根室", 145.583333, 43.316666, 2024},
      {"根室", 145.583333, 43.316666, 2050}, {"那覇", 127.666666, 26.216666, 2100},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.place << " " << c.year);
    CalcState state = StateAt(c.longitude, c.latitude, 0, c.year, 1, 1);
    DayResult result;
    int missing = 0;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(c.year, month); ++day) {
        SetDate(state, c.year, month, day);
        ComputeMoonEvents(state, result);
        if (result.MoonTransit < 0) ++missing;
      }
    }
    EXPECT_GE(missing, 12);
    EXPECT_LE(missing, 13);
  }
}

// On a few summer dates in the north the transit search, seeded from a moonrise just before midnight,
// heads for the moon's lower passage of the meridian inside the date (about 19:45, when the moon is
// some 19° below the horizon). The date's transit is the upper passage, half a lunar day earlier.
// Expected: the record's " 7:20:46" / " 73.8" and " 7:21:16" / " 73.5" (decimals on).
TEST(ComputeMoonEvents, TransitIsTheUpperPassageNotTheLowerOne) {
  struct Case {
    const char* place;
    double longitude, latitude;
    int year, month, day;
    double hours, altitude;
  };
  // clang-format off
  const Case kCases[] = {
      {"札幌", 141.35, 43.06666, 2100, 8, 1, 7 + 20 / 60.0 + 46 / 3600.0, 73.8},
      {"根室", 145.5833, 43.31666, 2004, 8, 11, 7 + 21 / 60.0 + 16 / 3600.0, 73.5},
      {"根室", 145.5833, 43.31666, 2005, 7, 31, 7 + 15 / 60.0 + 45 / 3600.0, 72.7},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.place << " " << c.year << "-" << c.month << "-" << c.day);
    CalcState state = StateAt(c.longitude, c.latitude, 0, c.year, c.month, c.day);
    DayResult result;
    ComputeMoonEvents(state, result);
    EXPECT_NEAR(result.MoonTransit, c.hours, 0.5 / 3600.0);  // the record shows whole seconds
    EXPECT_NEAR(result.MoonTransitAltitude, c.altitude, 0.05);
    // Moonrise and moonset are not touched by the transit's searches.
    EXPECT_GT(result.MoonRise, 23.9f);
    EXPECT_GT(result.MoonSet, 15.3f);
  }
}

TEST(ComputeMoonEvents, CircumpolarMoonFarNorthIsACalculationError) {
  // At 80° north in January 2025 the moon stands 28° north of the equator and never sets.
  CalcState state = StateAt(139.74, 80.0, 0, 2025, 1, 12);
  DayResult result;
  EXPECT_THROW(ComputeMoonEvents(state, result), CalculationError);
}

}  // namespace
}  // namespace nuvelo
