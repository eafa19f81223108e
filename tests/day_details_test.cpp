#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/day_details.h"
#include "almanac/day_pipeline.h"
#include "core/errors.h"
#include "sun/sun_events.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::kMinute;
using testing_support::SetDate;
using testing_support::StateAt;

constexpr double kDesignedTwilightAltitude = -7.361111;

std::string DateCodeText(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

struct PlaceDate {
  const char* place;
  double longitude, latitude, elevation;
  int year, month, day;
};

// Built-in places through the year, the summit's dip, both ends of the century.
// clang-format off
const PlaceDate kJapanPlaceDates[] = {
    {"東京", 139.741464, 35.657694, 0, 2024, 3, 20},     {"東京", 139.741464, 35.657694, 0, 2024, 6, 21},
    {"東京", 139.741464, 35.657694, 0, 2024, 12, 21},    {"札幌", 141.35, 43.06666, 0, 2000, 6, 21},
    {"札幌", 141.35, 43.06666, 0, 2100, 12, 31},         {"富士山頂", 138.727365, 35.360628, 3776, 2024, 5, 9},
    {"那覇", 127.6666, 26.21666, 0, 2061, 9, 23},        {"根室", 145.5833, 43.31666, 0, 2050, 1, 15},
    {"小笠原", 142.1833, 27.08333, 0, 2030, 7, 4},
};
// clang-format on

// The search of dawn and dusk, generalised to any altitude, finds the designed dawn and dusk at
// -7°21′40″, and the designed sunrise and sunset in its sunrise form: within 15 s, as it carries the
// same search on after the designed step of 0.001 day; the step the designed times leave out shrinks
// with each pass and is below 10 s at these places (a dip or altitude taken differently would move
// them by minutes: the summit's dip is 2.2°).
TEST(SunAltitudeCrossing, FindsTheDesignedDawnDuskSunriseAndSunset) {
  constexpr double kFifteenSeconds = 15.0 / 3600.0;
  for (const auto& c : kJapanPlaceDates) {
    SCOPED_TRACE(testing::Message() << c.place << " " << c.year << "-" << c.month << "-" << c.day);
    CalcState state = StateAt(c.longitude, c.latitude, c.elevation, c.year, c.month, c.day);
    DayResult day;
    ComputeDay(state, day, DateCodeText(c.year, c.month, c.day), 12);
    EXPECT_NEAR(SunAltitudeHour(state, kDesignedTwilightAltitude, SunPassage::Morning), day.Dawn, kFifteenSeconds);
    EXPECT_NEAR(SunAltitudeHour(state, kDesignedTwilightAltitude, SunPassage::Evening), day.Dusk, kFifteenSeconds);
    EXPECT_NEAR(SunRiseSetHour(state, SunPassage::Morning), day.SunRise, kFifteenSeconds);
    EXPECT_NEAR(SunRiseSetHour(state, SunPassage::Evening), day.SunSet, kFifteenSeconds);
  }
}

// One row of twilight_reference.txt (tests/fixtures/make_twilight_reference.py, PyEphem): the sun's
// centre rising and setting through -18, -12, -6, -4 and +6 degrees, sunrise and sunset, and the day
// length's change from the previous date in seconds ("none" where either date has no sunrise).
struct ReferenceRow {
  std::string place;
  double longitude, latitude, elevation;
  int year, month, day;
  double morning[5], evening[5];
  double rise, set;
  std::optional<double> change;
};

std::vector<ReferenceRow> ReadReference() {
  std::ifstream file(std::string(NUVELO_FIXTURE_DIR) + "/twilight_reference.txt");
  std::vector<ReferenceRow> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ReferenceRow row;
    std::string date;
    fields >> row.place >> row.longitude >> row.latitude >> row.elevation >> date;
    std::sscanf(date.c_str(), "%d-%d-%d", &row.year, &row.month, &row.day);
    for (int i = 0; i < 5; ++i) fields >> row.morning[i] >> row.evening[i];
    std::string change;
    fields >> row.rise >> row.set >> change;
    if (change != "none") row.change = std::stod(change);
    if (fields) rows.push_back(row);
  }
  return rows;
}

// An instant against the reference: within 1 minute (the sun's series agrees with the reference
// ephemeris to about 0.01°, a minute of arc being up to 10 s of the sun's rising in Japan and about
// 35 s where it crosses an altitude slowly near the arctic circle; the search settles to a second), and
// -1 exactly where the reference has none.
void ExpectSameInstant(double actual, double expected, const char* what, double& worst) {
  SCOPED_TRACE(what);
  if (expected < 0.0) {
    EXPECT_EQ(actual, -1.0);
    return;
  }
  ASSERT_GE(actual, 0.0);
  EXPECT_NEAR(actual, expected, kMinute);
  worst = std::max(worst, std::fabs(actual - expected));
}

TEST(ComputeDayDetails, SunInstantsMatchTheReferenceEphemeris) {
  const std::vector<ReferenceRow> rows = ReadReference();
  ASSERT_EQ(rows.size(), 15u);
  double worst = 0.0;
  double worstChange = 0.0;
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.place << " " << r.year << "-" << r.month << "-" << r.day);
    CalcState state = StateAt(r.longitude, r.latitude, r.elevation, r.year, r.month, r.day);
    // Only the moon's transit is taken from the designed day; the arctic rows have no designed day
    // (the sun does not rise in December).
    const DayDetails d = ComputeDayDetails(state, DayResult{}, 12);
    ExpectSameInstant(d.Astronomical.Begin, r.morning[0], "天文薄明始", worst);
    ExpectSameInstant(d.Astronomical.End, r.evening[0], "天文薄明終", worst);
    ExpectSameInstant(d.Nautical.Begin, r.morning[1], "航海薄明始", worst);
    ExpectSameInstant(d.Nautical.End, r.evening[1], "航海薄明終", worst);
    ExpectSameInstant(d.Civil.Begin, r.morning[2], "市民薄明始", worst);
    ExpectSameInstant(d.Civil.End, r.evening[2], "市民薄明終", worst);
    ExpectSameInstant(d.BlueMorning.Begin, r.morning[2], "朝のブルーアワー始", worst);
    ExpectSameInstant(d.BlueMorning.End, r.morning[3], "朝のブルーアワー終", worst);
    ExpectSameInstant(d.BlueEvening.Begin, r.evening[3], "夕のブルーアワー始", worst);
    ExpectSameInstant(d.BlueEvening.End, r.evening[2], "夕のブルーアワー終", worst);
    ExpectSameInstant(d.GoldenMorning.Begin, r.morning[3], "朝のゴールデンアワー始", worst);
    ExpectSameInstant(d.GoldenMorning.End, r.morning[4], "朝のゴールデンアワー終", worst);
    ExpectSameInstant(d.GoldenEvening.Begin, r.evening[4], "夕のゴールデンアワー始", worst);
    ExpectSameInstant(d.GoldenEvening.End, r.evening[3], "夕のゴールデンアワー終", worst);
    const double length = r.rise >= 0.0 && r.set >= 0.0 ? r.set - r.rise : -1.0;
    ExpectSameInstant(d.DayLengthHours, length, "昼の長さ", worst);
    // The change of the day length within 1 s at these dates: the designed sunrise and sunset it is
    // taken from are seconds off, by nearly the same on two consecutive dates, which cancels; what is
    // left is mostly the whole seconds they are shown to.
    ASSERT_EQ(d.DayLengthChangeSeconds.has_value(), r.change.has_value());
    if (r.change) {
      EXPECT_NEAR(*d.DayLengthChangeSeconds, *r.change, 1.0);
      worstChange = std::max(worstChange, std::fabs(*d.DayLengthChangeSeconds - *r.change));
    }
  }
  std::printf("worst difference from the reference: %.1f s, of the day length's change: %.2f s\n", worst * 3600.0,
              worstChange);
}

// The twilights follow one another in the sun's order of altitudes, and the designed dawn and dusk
// (-7°21′40″) fall between the nautical (-12°) and the civil (-6°) ones; golden hour spans sunrise.
TEST(ComputeDayDetails, TwilightsAreOrderedAroundTheDesignedDawnAndDusk) {
  for (const auto& c : kJapanPlaceDates) {
    SCOPED_TRACE(testing::Message() << c.place << " " << c.year << "-" << c.month << "-" << c.day);
    CalcState state = StateAt(c.longitude, c.latitude, c.elevation, c.year, c.month, c.day);
    DayResult day;
    ComputeDay(state, day, DateCodeText(c.year, c.month, c.day), 12);
    const DayDetails d = ComputeDayDetails(state, day, 12);
    ASSERT_GE(d.Astronomical.Begin, 0.0);
    EXPECT_LT(d.Astronomical.Begin, d.Nautical.Begin);
    EXPECT_LT(d.Nautical.Begin, day.Dawn);
    EXPECT_LT(day.Dawn, d.Civil.Begin);
    EXPECT_LT(d.Civil.Begin, d.GoldenMorning.Begin);
    EXPECT_LT(d.GoldenMorning.Begin, day.SunRise);
    EXPECT_LT(day.SunRise, d.GoldenMorning.End);

    EXPECT_LT(d.GoldenEvening.Begin, day.SunSet);
    EXPECT_LT(day.SunSet, d.GoldenEvening.End);
    EXPECT_LT(d.GoldenEvening.End, d.Civil.End);
    EXPECT_LT(d.Civil.End, day.Dusk);
    EXPECT_LT(day.Dusk, d.Nautical.End);
    EXPECT_LT(d.Nautical.End, d.Astronomical.End);
    EXPECT_LE(d.Astronomical.End, 24.0);
  }
}

// Where the sun does not reach an altitude, the instant is -1, never an error nor NaN: no astronomical
// night at 52° N at the June solstice; civil twilight all night at 71.64° N in April; the sun below
// the horizon all day at 71.64° N in December, with civil twilight only around noon.
TEST(ComputeDayDetails, UnreachedAltitudesGiveNoneWithoutError) {
  struct Case {
    double longitude, latitude;
    int year, month, day;
    bool astronomical, civil, sunrise;
  };
  // clang-format off
  const Case kCases[] = {
      {142.5, 52.0, 2024, 6, 21, false, true, true},
      {128.87, 71.64, 2024, 4, 25, false, false, true},
      {128.87, 71.64, 2024, 12, 21, true, true, false},
      {128.87, 71.64, 2024, 6, 21, false, false, false},  // the midnight sun
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.latitude << " " << c.year << "-" << c.month << "-" << c.day);
    CalcState state = StateAt(c.longitude, c.latitude, 0, c.year, c.month, c.day);
    const DayDetails d = ComputeDayDetails(state, DayResult{}, 12);
    for (double v : {d.Civil.Begin, d.Civil.End, d.Nautical.Begin, d.Nautical.End, d.Astronomical.Begin,
                     d.Astronomical.End, d.GoldenMorning.Begin, d.GoldenMorning.End, d.GoldenEvening.Begin,
                     d.GoldenEvening.End, d.BlueMorning.Begin, d.BlueMorning.End, d.BlueEvening.Begin,
                     d.BlueEvening.End, d.DayLengthHours, d.DarkHoursTotal, d.MoonIlluminationAtAgeHour}) {
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_TRUE(v == -1.0 || (v >= 0.0 && v <= 100.0)) << v;
    }
    EXPECT_EQ(d.Astronomical.Begin >= 0.0, c.astronomical);
    EXPECT_EQ(d.Astronomical.End >= 0.0, c.astronomical);
    EXPECT_EQ(d.Civil.Begin >= 0.0, c.civil);
    EXPECT_EQ(d.Civil.End >= 0.0, c.civil);
    EXPECT_EQ(d.DayLengthHours >= 0.0, c.sunrise);
    EXPECT_EQ(d.DayLengthChangeSeconds.has_value(), c.sunrise);
    if (!c.astronomical && c.month != 12) {
      EXPECT_TRUE(d.DarkHours.empty());
      EXPECT_EQ(d.DarkHoursTotal, 0.0);
    }
  }
}

TEST(ComputeDayDetails, NegativeElevationIsAnError) {
  CalcState state = StateAt(139.741464, 35.657694, -1, 2024, 6, 21);
  EXPECT_THROW(ComputeDayDetails(state, DayResult{}, 12), CalculationError);
}

// Dark hours at Tokyo: at new moon the moon is down all through the astronomical night, so the night
// is one dark stretch from the evening's -18° to the next morning's; at full moon the moon is up all
// night and nothing is dark; near the first quarter the moon sets in the night and the darkness runs
// from the designed moonset to the next morning; near the last quarter it runs from the evening's -18°
// to the designed moonrise. Moon edges within 2 s of the designed moonrise and moonset: both put the
// moon's centre at the same altitude, the crossings are refined to a second, and the interpolated
// track departs from the series by a tenth of a second (over the year 2024 at Tokyo the largest
// difference was 0.1 s). The night's ends are the solver's instants for -18°.
TEST(ComputeDayDetails, DarkHoursAtTheMoonsPhases) {
  enum class Expect { WholeNight, None, FromMoonset, UntilMoonrise };
  struct Case {
    const char* phase;
    int month, day;
    Expect expect;
  };
  // clang-format off
  const Case kCases[] = {
      {"朔 2024-01-11", 1, 11, Expect::WholeNight},
      {"望 2024-01-26", 1, 25, Expect::None},
      {"上弦 2024-01-18", 1, 18, Expect::FromMoonset},
      {"下弦 2024-02-03", 2, 2, Expect::UntilMoonrise},
  };
  // clang-format on
  constexpr double kTwoSeconds = 2.0 / 3600.0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.phase);
    CalcState state = StateAt(139.741464, 35.657694, 0, 2024, c.month, c.day);
    DayResult day;
    ComputeDay(state, day, DateCodeText(2024, c.month, c.day), 12);
    const DayDetails d = ComputeDayDetails(state, day, 12);

    CalcState next = state;
    const int nextMonth = c.day == DaysInMonth(2024, c.month) ? c.month + 1 : c.month;
    const int nextDay = c.day == DaysInMonth(2024, c.month) ? 1 : c.day + 1;
    SetDate(next, 2024, nextMonth, nextDay);
    DayResult nextResult;
    ComputeDay(next, nextResult, DateCodeText(2024, nextMonth, nextDay), 12);
    const double nightEnd = 24.0 + SunAltitudeHour(next, -18.0, SunPassage::Morning);
    const double nightBegin = d.Astronomical.End;

    double total = 0.0;
    for (const auto& interval : d.DarkHours) {
      EXPECT_LT(interval.Begin, interval.End);
      total += interval.End - interval.Begin;
    }
    EXPECT_NEAR(d.DarkHoursTotal, total, 1e-12);
    switch (c.expect) {
      case Expect::WholeNight:
        ASSERT_EQ(d.DarkHours.size(), 1u);
        EXPECT_EQ(d.DarkHours[0].Begin, nightBegin);
        EXPECT_NEAR(d.DarkHours[0].End, nightEnd, 1e-9);
        EXPECT_GT(d.DarkHoursTotal, 9.0);
        break;
      case Expect::None:
        EXPECT_TRUE(d.DarkHours.empty());
        EXPECT_EQ(d.DarkHoursTotal, 0.0);
        break;
      case Expect::FromMoonset: {
        ASSERT_EQ(d.DarkHours.size(), 1u);
        const double moonset = day.MoonSet > nightBegin ? day.MoonSet : 24.0 + nextResult.MoonSet;
        EXPECT_NEAR(d.DarkHours[0].Begin, moonset, kTwoSeconds);
        EXPECT_NEAR(d.DarkHours[0].End, nightEnd, 1e-9);
        break;
      }
      case Expect::UntilMoonrise: {
        ASSERT_EQ(d.DarkHours.size(), 1u);
        const double moonrise = day.MoonRise > nightBegin ? day.MoonRise : 24.0 + nextResult.MoonRise;
        EXPECT_EQ(d.DarkHours[0].Begin, nightBegin);
        EXPECT_NEAR(d.DarkHours[0].End, moonrise, kTwoSeconds);
        break;
      }
    }
  }
}

// The lit fraction at the moon-age hour and at the transit: about half at the quarters, and growing
// from the hour to the transit while the moon waxes, shrinking while it wanes. Within 2 % of one half:
// the quarters fall within 2.3 hours of the hours taken, and the lit fraction changes there by
// sin(elongation) / 2 times the elongation's gain (10 to 15 degrees a day), 0.37 to 0.55 % an hour.
TEST(ComputeDayDetails, MoonIlluminationAtTheAgeHourAndTransit) {
  struct Case {
    const char* phase;
    int month, day;
    double hour;
    bool waxing;
  };
  // clang-format off
  const Case kCases[] = {
      {"上弦 2024-01-18 12:53", 1, 18, 12, true},
      {"下弦 2024-02-03 08:18", 2, 3, 6, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.phase);
    CalcState state = StateAt(139.741464, 35.657694, 0, 2024, c.month, c.day);
    DayResult day;
    ComputeDay(state, day, DateCodeText(2024, c.month, c.day), c.hour);
    const DayDetails d = ComputeDayDetails(state, day, c.hour);
    EXPECT_NEAR(d.MoonIlluminationAtAgeHour, 50.0, 2.0);
    EXPECT_EQ(d.MoonWaxing, c.waxing);
    ASSERT_GE(day.MoonTransit, 0.0f);
    const double change = (d.MoonIlluminationAtTransit - d.MoonIlluminationAtAgeHour) / (day.MoonTransit - c.hour);
    EXPECT_EQ(change > 0.0, c.waxing);
    EXPECT_GT(std::fabs(change), 0.37);
    EXPECT_LT(std::fabs(change), 0.55);
  }
  // At full moon nearly all of the disk is lit; a date without a moon transit has -1.
  CalcState state = StateAt(139.741464, 35.657694, 0, 2024, 1, 26);
  DayResult day;
  ComputeDay(state, day, "20240126", 0);
  EXPECT_GT(ComputeDayDetails(state, day, 0).MoonIlluminationAtAgeHour, 99.0);
  day.MoonTransit = -1.0f;
  EXPECT_EQ(ComputeDayDetails(state, day, 0).MoonIlluminationAtTransit, -1.0);
}

}  // namespace
}  // namespace nuvelo
