#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "almanac/almanac_events.h"
#include "calendar/holidays.h"

namespace nuvelo {
namespace {

struct Day {
  int month, day;
  std::string_view name;
};

std::vector<std::tuple<int, int, std::string>> AsTuples(const std::vector<Holiday>& holidays) {
  std::vector<std::tuple<int, int, std::string>> out;
  for (const Holiday& h : holidays) out.emplace_back(h.Date.Month, h.Date.Day, std::string(h.Name));
  return out;
}

std::vector<std::tuple<int, int, std::string>> AsTuples(const std::vector<Day>& days) {
  std::vector<std::tuple<int, int, std::string>> out;
  for (const Day& d : days) out.emplace_back(d.month, d.day, std::string(d.name));
  return out;
}

// Every holiday of five years, written out from the holiday law and its amendments as in force in
// each year, with 春分の日 and 秋分の日 as announced in the official gazette. The holidays come from the
// year's almanac, so its own 春分 and 秋分 dates are checked too.
TEST(NationalHolidays, WholeYearsAsTheLawGivesThem) {
  struct Case {
    int year;
    std::vector<Day> days;
  };
  // clang-format off
  const Case kCases[] = {
      {2007,
       {{1, 1, "元日"}, {1, 8, "成人の日"}, {2, 11, "建国記念の日"}, {2, 12, "振替休日"}, {3, 21, "春分の日"},
        {4, 29, "昭和の日"}, {4, 30, "振替休日"}, {5, 3, "憲法記念日"}, {5, 4, "みどりの日"}, {5, 5, "こどもの日"},
        {7, 16, "海の日"}, {9, 17, "敬老の日"}, {9, 23, "秋分の日"}, {9, 24, "振替休日"}, {10, 8, "体育の日"},
        {11, 3, "文化の日"}, {11, 23, "勤労感謝の日"}, {12, 23, "天皇誕生日"}, {12, 24, "振替休日"}}},
      {2019,
       {{1, 1, "元日"}, {1, 14, "成人の日"}, {2, 11, "建国記念の日"}, {3, 21, "春分の日"}, {4, 29, "昭和の日"},
        {4, 30, "国民の休日"}, {5, 1, "天皇の即位の日"}, {5, 2, "国民の休日"}, {5, 3, "憲法記念日"},
        {5, 4, "みどりの日"}, {5, 5, "こどもの日"}, {5, 6, "振替休日"}, {7, 15, "海の日"}, {8, 11, "山の日"},
        {8, 12, "振替休日"}, {9, 16, "敬老の日"}, {9, 23, "秋分の日"}, {10, 14, "体育の日"},
        {10, 22, "即位礼正殿の儀の行われる日"}, {11, 3, "文化の日"}, {11, 4, "振替休日"}, {11, 23, "勤労感謝の日"}}},
      {2020,
       {{1, 1, "元日"}, {1, 13, "成人の日"}, {2, 11, "建国記念の日"}, {2, 23, "天皇誕生日"}, {2, 24, "振替休日"},
        {3, 20, "春分の日"}, {4, 29, "昭和の日"}, {5, 3, "憲法記念日"}, {5, 4, "みどりの日"}, {5, 5, "こどもの日"},
        {5, 6, "振替休日"}, {7, 23, "海の日"}, {7, 24, "スポーツの日"}, {8, 10, "山の日"}, {9, 21, "敬老の日"},
        {9, 22, "秋分の日"}, {11, 3, "文化の日"}, {11, 23, "勤労感謝の日"}}},
      {2021,
       {{1, 1, "元日"}, {1, 11, "成人の日"}, {2, 11, "建国記念の日"}, {2, 23, "天皇誕生日"}, {3, 20, "春分の日"},
        {4, 29, "昭和の日"}, {5, 3, "憲法記念日"}, {5, 4, "みどりの日"}, {5, 5, "こどもの日"}, {7, 22, "海の日"},
        {7, 23, "スポーツの日"}, {8, 8, "山の日"}, {8, 9, "振替休日"}, {9, 20, "敬老の日"}, {9, 23, "秋分の日"},
        {11, 3, "文化の日"}, {11, 23, "勤労感謝の日"}}},
      {2026,
       {{1, 1, "元日"}, {1, 12, "成人の日"}, {2, 11, "建国記念の日"}, {2, 23, "天皇誕生日"}, {3, 20, "春分の日"},
        {4, 29, "昭和の日"}, {5, 3, "憲法記念日"}, {5, 4, "みどりの日"}, {5, 5, "こどもの日"}, {5, 6, "振替休日"},
        {7, 20, "海の日"}, {8, 11, "山の日"}, {9, 21, "敬老の日"}, {9, 22, "国民の休日"}, {9, 23, "秋分の日"},
        {10, 12, "スポーツの日"}, {11, 3, "文化の日"}, {11, 23, "勤労感謝の日"}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(AsTuples(ComputeAlmanacYear(c.year).Holidays), AsTuples(c.days));
  }
}

// 振替休日 and 国民の休日 by the rules of before and after 2007, on given equinox dates.
TEST(NationalHolidays, SubstituteAndBetweenDayRules) {
  struct Case {
    const char* rule;
    int year;
    CalendarDate autumnalEquinox;
    int month, day;
    std::string_view expected;  // empty: no holiday on that date
  };
  // clang-format off
  const Case kCases[] = {
      // Until 2006: the Monday after a holiday on a Sunday, only if it is not a holiday itself.
      {"2006 元日 on a Sunday", 2006, {2006, 9, 23}, 1, 2, "振替休日"},
      {"2002 こどもの日 on a Sunday", 2002, {2002, 9, 23}, 5, 6, "振替休日"},
      // Until 2006 a day between two holidays is off unless it is a Sunday.
      {"2002 5/4 on a Saturday", 2002, {2002, 9, 23}, 5, 4, "国民の休日"},
      {"2003 5/4 on a Sunday", 2003, {2003, 9, 23}, 5, 4, ""},
      {"2003 no 振替 after a 国民の休日 candidate", 2003, {2003, 9, 23}, 5, 6, ""},
      // From 2007: the first day after the Sunday holiday that is not a holiday.
      {"2008 みどりの日 on a Sunday", 2008, {2008, 9, 23}, 5, 6, "振替休日"},
      {"2009 憲法記念日 on a Sunday", 2009, {2009, 9, 23}, 5, 6, "振替休日"},
      {"2008 no 振替 on the holiday after", 2008, {2008, 9, 23}, 5, 5, "こどもの日"},
      // From 2007: a day between 敬老の日 and 秋分の日.
      {"2009 silver week", 2009, {2009, 9, 23}, 9, 22, "国民の休日"},
      {"2015 silver week", 2015, {2015, 9, 23}, 9, 22, "国民の休日"},
      {"2032 between 9/20 and 9/22", 2032, {2032, 9, 22}, 9, 21, "国民の休日"},
      {"2010: 9/20 敬老, 9/23 秋分, two days between", 2010, {2010, 9, 23}, 9, 21, ""},
      // 秋分の日 on a Sunday, the Monday after.
      {"2012 秋分の日 on a Saturday", 2012, {2012, 9, 22}, 9, 24, ""},
      {"2018 秋分の日 on a Sunday", 2018, {2018, 9, 23}, 9, 24, "振替休日"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rule);
    const std::vector<Holiday> holidays = NationalHolidays(c.year, {c.year, 3, 20}, c.autumnalEquinox);
    EXPECT_EQ(HolidayNameOn(holidays, {c.year, c.month, c.day}), c.expected);
  }
}

// 春分の日 and 秋分の日 from the precise engine on dates the official gazette announced. That the two
// holidays fall on the dates of the almanac list's 春分 and 秋分 in every year is checked with the rest of
// each year's list (AlmanacYearEvents.EveryYearHasItsNamedDaysAndThePhasesInTurn), which computes it.
TEST(NationalHolidays, EquinoxDaysFromThePreciseEngine) {
  struct Case {
    int year, month, day;
  };
  const Case kCases[] = {{2000, 3, 20}, {2000, 9, 23}, {2012, 9, 22}, {2016, 3, 20}, {2019, 3, 21},
                         {2024, 3, 20}, {2024, 9, 22}, {2025, 9, 23}, {2027, 3, 21}, {2027, 9, 23}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const std::string_view name = c.month == 3 ? "春分の日" : "秋分の日";
    EXPECT_EQ(HolidayNameOn(ComputeAlmanacYear(c.year).Holidays, {c.year, c.month, c.day}), name);
  }
}

}  // namespace
}  // namespace nuvelo
