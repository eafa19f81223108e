#include <gtest/gtest.h>

#include "core/civil_days.h"
#include "core/time_base.h"

namespace nuvelo {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

TEST(ComputeDayCount, FirstOfJanuary2000IsSevenEighthsBeforeTheEpochPlusDeltaT) {
  EXPECT_DOUBLE_EQ(ComputeDayCount(20000101), -0.875 + 64 * kSecond);
}

TEST(ComputeDayCount, DeltaTFollowsTheCalendarYear) {
  // 15 January 2001 belongs to the March-based year 2000 but takes the ΔT of 2001.
  EXPECT_NEAR(ComputeDayCount(20010115) - ComputeDayCount(20000115), 366 + 0.64 * kSecond, 1e-9);
  // A century holds 36525 days; ΔT grows from 64 s to 128 s.
  EXPECT_NEAR(ComputeDayCount(21000101) - ComputeDayCount(20000101), 36525 + 64 * kSecond, 1e-9);
}

// Walking every date of 2000 to 2100 with the month lengths, each day count is one more than the
// previous one (plus the yearly step of ΔT on 1 January): the day count and the February rule agree.
TEST(ComputeDayCount, ConsecutiveDatesAreOneDayApartThroughTheWholeRange) {
  double previous = ComputeDayCount(20000101) - 1;
  for (int year = 2000; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        const double count = ComputeDayCount(MakeDateCode(year, month, day));
        const double step = (month == 1 && day == 1 && year > 2000) ? 1 + 0.64 * kSecond : 1;
        ASSERT_NEAR(count - previous, step, 1e-9) << year << "-" << month << "-" << day;
        previous = count;
      }
    }
  }
}

TEST(DaysInMonth, FebruaryFollowsTheGregorianRule) {
  struct Case {
    int year;
    int month;
    int days;
  };
  // clang-format off
  const Case kCases[] = {
      {2000, 2, 29}, {2004, 2, 29}, {2096, 2, 29}, {2001, 2, 28}, {2100, 2, 28},
      {2024, 1, 31}, {2024, 4, 30}, {2024, 9, 30}, {2024, 12, 31},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
  }
}

// The Julian day number of a Gregorian date and its inverse by the integer formulas of Fliegel and
// Van Flandern (1968): a count reached without months, leap rules or <chrono>.
long JulianDayNumber(long y, long m, long d) {
  return (1461 * (y + 4800 + (m - 14) / 12)) / 4 + (367 * (m - 2 - 12 * ((m - 14) / 12))) / 12 -
         (3 * ((y + 4900 + (m - 14) / 12) / 100)) / 4 + d - 32075;
}

CalendarDate DateOfJulianDayNumber(long jdn) {
  long l = jdn + 68569;
  const long n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const long j = 80 * l / 2447;
  const long day = l - 2447 * j / 80;
  l = j / 11;
  return {static_cast<int>(100 * (n - 49) + i + l), static_cast<int>(j + 2 - 12 * l), static_cast<int>(day)};
}

// Every date of 1900 to 2200 (109,938 days) against the independent count: the day count from
// 1970-01-01 (Julian day number 2440588), the date back from it, the weekday (the day number plus one,
// modulo 7, is 0 on a Sunday), the month lengths and the step to the next date.
TEST(CivilDays, EveryDateOf1900To2200AgreesWithTheJulianDayNumber) {
  constexpr long kCivilOrigin = 2440588;
  const long first = JulianDayNumber(1900, 1, 1);
  const long last = JulianDayNumber(2200, 12, 31);
  ASSERT_EQ(last - first + 1, 109938);
  for (long jdn = first; jdn <= last; ++jdn) {
    const CalendarDate date = DateOfJulianDayNumber(jdn);
    const CalendarDate next = DateOfJulianDayNumber(jdn + 1);
    SCOPED_TRACE(testing::Message() << date.Year << "-" << date.Month << "-" << date.Day);
    ASSERT_EQ(DaysFromCivil(date), jdn - kCivilOrigin);
    const CalendarDate back = CivilFromDays(jdn - kCivilOrigin);
    ASSERT_TRUE(SameDate(back, date)) << back.Year << "-" << back.Month << "-" << back.Day;
    ASSERT_TRUE(SameDate(AddDays(date, 1), next));
    ASSERT_EQ(DayOfWeek(date.Year, date.Month, date.Day), static_cast<int>((jdn + 1) % 7) + 1);
    if (next.Day == 1) ASSERT_EQ(DaysInMonth(date.Year, date.Month), date.Day);
  }
}

TEST(CivilDays, KnownDatesAndDaysBeyondTheMonth) {
  struct Case {
    CalendarDate date;
    long days;    // from 1970-01-01
    int weekday;  // Sunday = 1
  };
  // clang-format off
  const Case kCases[] = {
      {{1970, 1, 1}, 0, 5},       {{1969, 12, 31}, -1, 4},    {{2000, 1, 1}, 10957, 7},
      {{2000, 2, 29}, 11016, 3},  {{2008, 10, 15}, 14167, 4}, {{2100, 3, 1}, 47541, 2},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
    EXPECT_EQ(DaysFromCivil(c.date), c.days);
    EXPECT_EQ(DayOfWeek(c.date.Year, c.date.Month, c.date.Day), c.weekday);
  }
  // A day out of its month counts on, as the day count of the date code does (32 January is 1 February).
  EXPECT_EQ(DaysFromCivil({2024, 1, 32}), DaysFromCivil({2024, 2, 1}));
  EXPECT_EQ(DaysFromCivil({2100, 2, 29}), DaysFromCivil({2100, 3, 1}));
  EXPECT_EQ(DaysFromCivil({2024, 3, 0}), DaysFromCivil({2024, 2, 29}));
}

}  // namespace
}  // namespace nuvelo
