#include <gtest/gtest.h>

#include <map>
#include <set>

#include "calendar/moon_age.h"
#include "calendar/solar_terms.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::SetDate;
using testing_support::TokyoAt;

TEST(ComputeMoonAge, CountsFromTheLastNewMoon) {
  struct Case {
    int year, month, day;
    double hour;
    double age;        // days since the new moon (new moons: 2024-05-08 12:22 JST, 2024-06-06 21:38 JST)
    double tolerance;  // the series and the mean elongation rate give about 0.1 day
  };
  // clang-format off
  const Case kCases[] = {
      {2024, 5, 9, 0, 0.49, 0.1},
      {2024, 5, 9, 18, 1.24, 0.1},
      {2024, 6, 6, 12, 28.98, 0.2},  // the moon a little behind the sun: nearly a whole lunation
      {2024, 6, 7, 12, 0.6, 0.1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << "h");
    CalcState state = TokyoAt(c.year, c.month, c.day);
    DayResult result;
    ComputeMoonAge(state, result, c.hour);
    EXPECT_NEAR(result.MoonAge, c.age, c.tolerance);
  }
}

// 2001-04-08 is a full moon; walking back, the iteration comes near the new moon of late March, when
// the moon stands just below 360° and the sun a few degrees above 0. The age stays counted from that
// new moon, not from one a lunation earlier.
TEST(ComputeMoonAge, FullMoonAfterTheVernalEquinoxCountsFromTheMarchNewMoon) {
  CalcState state = TokyoAt(2001, 4, 8);
  DayResult result;
  ComputeMoonAge(state, result, 12);
  EXPECT_NEAR(result.MoonAge, 14.5, 0.5);
}

TEST(ComputeMoonAge, NeverExceedsOneLunation) {
  CalcState state = TokyoAt(2001, 1, 1);
  DayResult result;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= DaysInMonth(2001, month); ++day) {
      SetDate(state, 2001, month, day);
      for (double hour : {0.0, 18.0}) {
        ComputeMoonAge(state, result, hour);
        ASSERT_GE(result.MoonAge, 0.0f) << month << "-" << day;
        ASSERT_LT(result.MoonAge, 29.9f) << month << "-" << day;
      }
    }
  }
}

TEST(TideNameOf, BandsIncludeTheirLowerBoundAndExcludeTheirUpperBound) {
  struct Case {
    double angle;
    const char* name;
  };
  // clang-format off
  const Case kCases[] = {
      {0, "大潮"},     {24, "大潮"},   {35.999, "大潮"}, {36, "中潮"},      {71.999, "中潮"}, {72, "小潮"},
      {90, "小潮"},    {108, "長潮"},  {114, "長潮"},    {120, "若潮"},     {126, "若潮"},    {132, "中潮"},
      {167.9, "中潮"}, {168, "大潮"},  {180, "大潮"},    {215.999, "大潮"}, {216, "中潮"},    {252, "小潮"},
      {288, "長潮"},   {300, "若潮"},  {312, "中潮"},    {347.99, "中潮"},  {348, "大潮"},    {359.999, "大潮"},
      {360, "大潮"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(TideNameOf(c.angle), c.name);
  }
}

TEST(ComputeTideName, FollowsThePhaseOfTheMoon) {
  // 2024-05-08 new moon and 2024-05-23 full moon: spring tide; 2024-05-15 first quarter: neap tide.
  struct Case {
    int day;
    const char* name;
  };
  const Case kCases[] = {{8, "大潮"}, {23, "大潮"}, {15, "小潮"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.day);
    CalcState state = TokyoAt(2024, 5, c.day);
    DayResult result;
    ComputeTideName(state, result, 12);
    EXPECT_EQ(result.TideName, c.name);
  }
}

TEST(SolarTermName, NamesTheTableDegreesOnly) {
  struct Case {
    int degree;
    const char* name;
  };
  // clang-format off
  const Case kCases[] = {
      {0, "春分"},   {360, "春分"}, {15, "清明"}, {27, "土用"}, {80, "入梅"}, {90, "夏至"}, {100, "半夏"},
      {117, "土用"}, {207, "土用"}, {297, "土用"}, {315, "立春"}, {345, "啓蟄"}, {1, ""},     {44, ""},
      {359, ""},     {361, ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.degree);
    EXPECT_EQ(SolarTermName(c.degree), c.name);
  }
}

TEST(DetectSolarTerm, VernalEquinoxIsReportedAsThreeSixty) {
  // The equinox of 2024: 20 March, 12:06 JST.
  CalcState state = TokyoAt(2024, 3, 20);
  DayResult result;
  DetectSolarTerm(state, result);
  EXPECT_EQ(result.TermName, "春分");
  EXPECT_EQ(result.TermDegree, 360.0f);
  EXPECT_NEAR(result.TermHour, 12.1, 0.1);
  EXPECT_EQ(result.TermTimeText.substr(0, 6), "12:06:");
}

TEST(DetectSolarTerm, DateWithoutNamedDayClearsWhatThePreviousDateLeft) {
  CalcState state = TokyoAt(2024, 3, 20);
  DayResult result;
  DetectSolarTerm(state, result);
  SetDate(state, 2024, 3, 21);
  DetectSolarTerm(state, result);
  EXPECT_EQ(result.TermName, "");
  EXPECT_EQ(result.TermDegree, -1.0f);
  EXPECT_EQ(result.TermHour, -1.0f);
  EXPECT_EQ(result.TermTimeText, "");
}

// Every named degree is crossed once a year, on one date: 30 named days a year, none lost on the
// dates of December and January that hold two crossings, none reported twice across midnight.
TEST(DetectSolarTerm, EveryYearHasThirtyNamedDaysEachOnce) {
  for (int year : {2000, 2024, 2100}) {
    SCOPED_TRACE(year);
    CalcState state = TokyoAt(year, 1, 1);
    DayResult result;
    std::map<int, int> daysPerDegree;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        SetDate(state, year, month, day);
        DetectSolarTerm(state, result);
        if (result.TermDegree > 0) {
          ++daysPerDegree[static_cast<int>(result.TermDegree)];
          EXPECT_GE(result.TermHour, 0.0f);
          EXPECT_LE(result.TermHour, 24.0f);
          EXPECT_EQ(result.TermName, SolarTermName(static_cast<int>(result.TermDegree)));
        }
      }
    }
    EXPECT_EQ(daysPerDegree.size(), 30u);
    for (const auto& [degree, days] : daysPerDegree) EXPECT_EQ(days, 1) << degree;
    EXPECT_EQ(daysPerDegree.count(0), 0u);  // the equinox is always 360
  }
}

}  // namespace
}  // namespace nuvelo
