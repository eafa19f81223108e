#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "calendar/lunisolar.h"
#include "calendar/precise_events.h"
#include "calendar/sexagenary.h"
#include "core/civil_days.h"
#include "core/jst_minute.h"

namespace nuvelo {
namespace {

// Well-known lunisolar dates: 旧正月 of several years and the first days of leap months, as printed
// calendars give them; 2033-2034 with the 閏11月 convention.
TEST(LunarDateOf, KnownNewYearsAndLeapMonths) {
  struct Case {
    CalendarDate date;
    LunarDate lunar;
  };
  // clang-format off
  const Case kCases[] = {
      {{2000, 2, 5}, {1, 1, false}},   {{2020, 1, 25}, {1, 1, false}},  {{2021, 2, 12}, {1, 1, false}},
      {{2022, 2, 1}, {1, 1, false}},   {{2023, 1, 22}, {1, 1, false}},  {{2024, 2, 10}, {1, 1, false}},
      {{2025, 1, 29}, {1, 1, false}},  {{2026, 2, 17}, {1, 1, false}},  {{2034, 2, 19}, {1, 1, false}},
      {{2014, 10, 24}, {9, 1, true}},  {{2017, 6, 24}, {5, 1, true}},   {{2020, 5, 23}, {4, 1, true}},
      {{2023, 3, 22}, {2, 1, true}},   {{2023, 4, 20}, {3, 1, false}},  {{2025, 7, 25}, {6, 1, true}},
      {{2033, 8, 25}, {8, 1, false}},  {{2033, 9, 23}, {9, 1, false}},  {{2033, 11, 22}, {11, 1, false}},
      {{2033, 12, 22}, {11, 1, true}}, {{2034, 1, 20}, {12, 1, false}}, {{2024, 1, 1}, {11, 20, false}},
      {{2000, 1, 1}, {11, 25, false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
    const LunarDate lunar = LunarDateOf(LunarMonthsAround(c.date.Year), c.date);
    EXPECT_EQ(std::tuple(lunar.Month, lunar.Day, lunar.Leap), std::tuple(c.lunar.Month, c.lunar.Day, c.lunar.Leap));
  }
}

// In every year 2000-2100, each month that holds exactly one 中気 is numbered by it (雨水 1月 … 大寒
// 12月), a leap month holds none, and a month lasts 29 or 30 days; the months that break the first
// rule are those of the 2033 conflict, resolved by 閏11月, and one month of 2053 after a month holding
// two 中気.
TEST(LunarMonthsAround, MonthsAreNumberedByTheirPrincipalTerms) {
  std::vector<std::string> exceptions;
  int leapMonths = 0;
  for (int year = 2000; year <= 2100; ++year) {
    const std::vector<LunarMonth> months = LunarMonthsAround(year);
    const double from = TerrestrialJulianDateAtJstMidnight(months.front().First);
    const double to = TerrestrialJulianDateAtJstMidnight(AddDays(months.back().First, 31));
    std::vector<SunCrossing> terms;
    for (const SunCrossing& c : SunCrossingsBetween(from, to, kSolarTermDegrees)) {
      if (c.Degree % 30 == 0) terms.push_back(c);
    }
    for (std::size_t i = 0; i + 1 < months.size(); ++i) {
      const LunarMonth& m = months[i];
      if (m.First.Year != year) continue;
      const long first = DaysFromCivil(m.First), next = DaysFromCivil(months[i + 1].First);
      SCOPED_TRACE(testing::Message() << m.First.Year << "-" << m.First.Month << "-" << m.First.Day);
      EXPECT_TRUE(next - first == 29 || next - first == 30);
      std::vector<int> held;
      for (const SunCrossing& t : terms) {
        const long day = DaysFromCivil(JstMinuteOf(t.Instant).Date);
        if (day >= first && day < next) held.push_back(t.Degree);
      }
      if (m.Leap) {
        ++leapMonths;
        EXPECT_TRUE(held.empty());
        continue;
      }
      if (held.size() == 1 && (held[0] / 30 + 1) % 12 + 1 != m.Number) {
        exceptions.push_back(std::to_string(m.First.Year) + "-" + std::to_string(m.First.Month) + "-" +
                             std::to_string(m.First.Day) + " " + std::to_string(m.Number) + "月");
      }
    }
  }
  // 2033-09-23 holds 秋分 but is 9月; 2033-10-23 holds 霜降 but is 10月. 2053-01-20 holds only 雨水 but is
  // 12月: 大寒 falls at 23:58 on 2053-01-19, inside 11月 with 冬至, and no month number is skipped.
  EXPECT_EQ(exceptions, (std::vector<std::string>{"2033-9-23 9月", "2033-10-23 10月", "2053-1-20 12月"}));
  // 37 leap months in 101 years: about 7 in every 19.
  EXPECT_GE(leapMonths, 36);
  EXPECT_LE(leapMonths, 38);
}

TEST(RokuyoName, FromTheLunarMonthAndDay) {
  struct Case {
    LunarDate lunar;
    std::string_view expected;
  };
  const Case kCases[] = {{{1, 1, false}, "先勝"}, {{11, 20, false}, "赤口"}, {{2, 1, true}, "友引"},
                         {{6, 1, false}, "赤口"}, {{12, 30, false}, "大安"}, {{5, 4, false}, "友引"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.lunar.Month << "/" << c.lunar.Day);
    EXPECT_EQ(RokuyoName(c.lunar), c.expected);
  }
}

// 日干支 from days known to be 甲子 (2024-01-01, 1949-10-01) and counted on by the unbroken 60-day
// cycle; 年干支 from 1984 (甲子).
TEST(StemBranch, DaysAndYears) {
  struct DayCase {
    CalendarDate date;
    std::string_view expected;
  };
  const DayCase kDays[] = {{{2024, 1, 1}, "甲子"},   {{1949, 10, 1}, "甲子"}, {{2024, 1, 2}, "乙丑"},
                           {{2023, 12, 31}, "癸亥"}, {{2024, 3, 1}, "甲子"},  {{2000, 1, 1}, "戊午"},
                           {{2024, 2, 29}, "癸亥"}};
  for (const auto& c : kDays) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
    EXPECT_EQ(StemBranchName(DayStemBranchIndex(c.date)), c.expected);
  }
  struct YearCase {
    int year;
    std::string_view expected;
  };
  const YearCase kYears[] = {{1984, "甲子"}, {2000, "庚辰"}, {2024, "甲辰"},
                             {2025, "乙巳"}, {2044, "甲子"}, {2100, "庚申"}};
  for (const auto& c : kYears) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(StemBranchName(YearStemBranchIndex(c.year)), c.expected);
  }
}

}  // namespace
}  // namespace nuvelo
