#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "almanac/almanac_events.h"
#include "calendar/precise_events.h"
#include "core/errors.h"

namespace nuvelo {
namespace {

const AlmanacEvent* FindEvent(const std::vector<AlmanacEvent>& events, std::string_view name, int month) {
  for (const AlmanacEvent& event : events) {
    if (event.Name == name && event.Date.Month == month) return &event;
  }
  return nullptr;
}

// Named days on the dates calendars print for them: the days counted from the terms (節分, 彼岸,
// 八十八夜, 二百十日, 二百二十日), the sun's seasonal degrees (入梅, 半夏生, 土用の入り), 社日 (the 戊 day
// nearest the equinox; 2024's spring one is a tie of 3/15 and 3/25, the earlier taken) and the 丑 days
// of 土用 (2023 one, 2024 and 2025 two).
TEST(AlmanacYearEvents, SeasonalDaysOnKnownDates) {
  struct Case {
    int year, month, day;
    const char* name;
    AlmanacEventKind kind;
  };
  constexpr AlmanacEventKind kDay = AlmanacEventKind::SeasonalDay;
  constexpr AlmanacEventKind kTerm = AlmanacEventKind::SolarTerm;
  // clang-format off
  const Case kCases[] = {
      {2024, 2, 3, "節分", kDay},         {2024, 3, 17, "彼岸入り", kDay},    {2024, 3, 23, "彼岸明け", kDay},
      {2024, 5, 1, "八十八夜", kDay},     {2024, 8, 31, "二百十日", kDay},    {2024, 9, 10, "二百二十日", kDay},
      {2024, 9, 19, "彼岸入り", kDay},    {2024, 9, 25, "彼岸明け", kDay},    {2025, 2, 2, "節分", kDay},
      {2025, 3, 17, "彼岸入り", kDay},    {2025, 5, 1, "八十八夜", kDay},     {2025, 9, 20, "彼岸入り", kDay},
      {2021, 2, 2, "節分", kDay},         {2020, 5, 1, "八十八夜", kDay},     {2020, 8, 31, "二百十日", kDay},
      {2000, 2, 3, "節分", kDay},         {2024, 3, 15, "社日", kDay},        {2024, 9, 21, "社日", kDay},
      {2023, 7, 30, "土用の丑の日", kDay}, {2024, 7, 24, "土用一の丑", kDay},  {2024, 8, 5, "土用二の丑", kDay},
      {2025, 7, 19, "土用一の丑", kDay},  {2025, 7, 31, "土用二の丑", kDay},  {2024, 6, 10, "入梅", kTerm},
      {2024, 7, 1, "半夏生", kTerm},      {2024, 7, 19, "土用の入り", kTerm}, {2024, 1, 18, "土用の入り", kTerm},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << " " << c.name);
    const std::vector<AlmanacEvent> events = AlmanacYearEvents(c.year);
    const AlmanacEvent* event = FindEvent(events, c.name, c.month);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::tuple(event->Date.Year, event->Date.Month, event->Date.Day), std::tuple(c.year, c.month, c.day));
    EXPECT_EQ(event->Kind, c.kind);
    EXPECT_EQ(event->Minute >= 0, c.kind == kTerm);
  }
}

// Every year of 2000-2100: each named day once (土用の入り four times, 彼岸入り, 彼岸明け and 社日
// twice), one or two 丑 days in each 土用, the phases in their turn with nothing lost or doubled across
// the new year, the holidays (春分の日 and 秋分の日 on the dates the list gives 春分 and 秋分: the holiday
// and the list cannot disagree), every line in the year, in the listing order, and (every 25th year) the
// twelve months giving the same lines.
TEST(AlmanacYearEvents, EveryYearHasItsNamedDaysAndThePhasesInTurn) {
  const std::vector<std::string_view> kPhaseNames = {"朔", "上弦", "望", "下弦"};
  std::map<std::string_view, int> expectedCounts = {
      {"土用の入り", 4}, {"入梅", 1}, {"半夏生", 1},   {"節分", 1},     {"彼岸入り", 2},
      {"彼岸明け", 2},   {"社日", 2}, {"八十八夜", 1}, {"二百十日", 1}, {"二百二十日", 1},
  };
  for (const int degree : kSolarTermDegrees) expectedCounts[AlmanacDegreeName(degree)] = 1;
  ASSERT_EQ(expectedCounts.size(), 24u + 10u);

  int previousPhase = -1;
  for (int year = 2000; year <= 2100; ++year) {
    SCOPED_TRACE(year);
    const AlmanacYear almanac = ComputeAlmanacYear(year);
    const std::vector<AlmanacEvent>& events = almanac.Events;
    std::map<std::string_view, int> counts;
    int phases = 0, holidays = 0, ushi = 0, first = 0, second = 0, solarEclipses = 0, lunarEclipses = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
      const AlmanacEvent& e = events[i];
      ASSERT_EQ(e.Date.Year, year);
      const bool timed = e.Kind == AlmanacEventKind::MoonPhase || e.Kind == AlmanacEventKind::SolarTerm ||
                         e.Kind == AlmanacEventKind::Eclipse;
      ASSERT_GE(e.Minute, timed ? 0 : -1);
      ASSERT_LT(e.Minute, timed ? 1440 : 0);
      if (i > 0) {
        const AlmanacEvent& p = events[i - 1];
        const auto key = [](const AlmanacEvent& x) {
          const int rank = x.Kind == AlmanacEventKind::Holiday     ? 0
                           : x.Kind == AlmanacEventKind::MoonPhase ? 1
                           : x.Kind == AlmanacEventKind::Eclipse   ? 3
                                                                   : 2;
          return std::tuple(x.Date.Month, x.Date.Day, x.Minute, rank);
        };
        ASSERT_LE(key(p), key(e)) << p.Name << " before " << e.Name;
      }
      if (e.Kind == AlmanacEventKind::MoonPhase) {
        const int index =
            static_cast<int>(std::find(kPhaseNames.begin(), kPhaseNames.end(), e.Name) - kPhaseNames.begin());
        ASSERT_LT(index, 4) << e.Name;
        if (previousPhase >= 0) {
          ASSERT_EQ(index, (previousPhase + 1) % 4) << e.Date.Month << "-" << e.Date.Day;
        }
        previousPhase = index;
        ++phases;
      } else if (e.Kind == AlmanacEventKind::Holiday) {
        ++holidays;
      } else if (e.Kind == AlmanacEventKind::Eclipse) {
        // A solar eclipse falls within hours of a 朔, a lunar one of a 望.
        const bool solar = e.Name.ends_with("日食");
        ASSERT_TRUE(solar || e.Name.ends_with("月食")) << e.Name;
        (solar ? solarEclipses : lunarEclipses) += 1;
        const bool nearPhase = std::any_of(events.begin(), events.end(), [&](const AlmanacEvent& x) {
          return x.Kind == AlmanacEventKind::MoonPhase && x.Name == (solar ? "朔" : "望") &&
                 std::abs(DaysFromCivil(x.Date) * 1440 + x.Minute - DaysFromCivil(e.Date) * 1440 - e.Minute) < 6 * 60;
        });
        EXPECT_TRUE(nearPhase) << e.Date.Month << "-" << e.Date.Day << " " << e.Name;
      } else if (e.Name == "土用の丑の日" || e.Name == "土用一の丑" || e.Name == "土用二の丑") {
        ++ushi;
        first += e.Name == "土用一の丑";
        second += e.Name == "土用二の丑";
      } else {
        ++counts[e.Name];
        if (e.Name == "春分" || e.Name == "秋分") {
          EXPECT_EQ(HolidayNameOn(almanac.Holidays, e.Date), e.Name == "春分" ? "春分の日" : "秋分の日");
        }
      }
    }
    EXPECT_EQ(counts, expectedCounts);
    EXPECT_GE(phases, 48);
    EXPECT_LE(phases, 51);
    EXPECT_GE(holidays, 15);
    EXPECT_LE(holidays, 23);
    EXPECT_EQ(first, second);
    EXPECT_EQ(ushi - first, 4);  // one first 丑 day in each 土用
    // Every year has two to five solar eclipses and two to five lunar ones (penumbral included), four to
    // seven in all.
    EXPECT_GE(solarEclipses, 2);
    EXPECT_LE(solarEclipses, 5);
    EXPECT_GE(lunarEclipses, 2);
    EXPECT_LE(lunarEclipses, 5);
    EXPECT_GE(solarEclipses + lunarEclipses, 4);
    EXPECT_LE(solarEclipses + lunarEclipses, 7);

    if (year % 25 != 0) continue;  // the month listing is a filter of the year's: a few years show it
    std::vector<AlmanacEvent> months;
    for (int month = 1; month <= 12; ++month) {
      for (const AlmanacEvent& e : AlmanacMonthEvents(year, month)) {
        ASSERT_EQ(e.Date.Month, month);
        months.push_back(e);
      }
    }
    ASSERT_EQ(months.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(std::tuple(months[i].Date.Day, months[i].Minute, months[i].Name),
                std::tuple(events[i].Date.Day, events[i].Minute, events[i].Name));
    }
  }
}

// Times near midnight, printed through JstMinuteOf: 夏至 2023 at 23:57:58 JST (the grid's series puts it
// at 23:59:49) stays on 06/21 as 23:58; 土用の入り 2030 on 07/19 23:58; 土用の入り of January 2061 at
// 00:00:17 is on 01/17 (instants: tests/fixtures/precise_events_2000-2100_tt.txt with the calendar's
// ΔT); the last quarter of 2064-12-01, at 23:59:29 (PyEphem 23:59:34), stays on 12/01 as 23:59.
TEST(AlmanacMonthEvents, TimesNearMidnightTakeTheDateOfTheRoundedMinute) {
  struct Case {
    int year, month;
    std::string_view name;
    int day, minute;
  };
  const Case kCases[] = {{2023, 6, "夏至", 21, 23 * 60 + 58},
                         {2030, 7, "土用の入り", 19, 23 * 60 + 58},
                         {2064, 12, "下弦", 1, 23 * 60 + 59},
                         {2061, 1, "土用の入り", 17, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<AlmanacEvent> events = AlmanacMonthEvents(c.year, c.month);
    const AlmanacEvent* event = FindEvent(events, c.name, c.month);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::tuple(event->Date.Day, event->Minute), std::tuple(c.day, c.minute));
  }
}

TEST(AlmanacMonthEvents, RefusesAYearOrMonthOutOfRange) {
  EXPECT_THROW(AlmanacYearEvents(1999), InputError);
  EXPECT_THROW(AlmanacYearEvents(2101), InputError);
  EXPECT_THROW(AlmanacMonthEvents(2024, 0), InputError);
  EXPECT_THROW(AlmanacMonthEvents(2024, 13), InputError);
  EXPECT_NO_THROW(AlmanacMonthEvents(2100, 12));
  EXPECT_NO_THROW(AlmanacMonthEvents(2000, 1));
}

TEST(AddDays, CountsAcrossMonthsYearsAndLeapDays) {
  struct Case {
    CalendarDate from;
    int days;
    CalendarDate to;
  };
  // clang-format off
  const Case kCases[] = {
      {{2024, 2, 4}, 87, {2024, 5, 1}},   {{2025, 2, 3}, 87, {2025, 5, 1}},  {{2024, 2, 28}, 1, {2024, 2, 29}},
      {{2100, 2, 28}, 1, {2100, 3, 1}},   {{2000, 2, 28}, 1, {2000, 2, 29}}, {{2024, 1, 1}, -1, {2023, 12, 31}},
      {{2024, 2, 4}, 209, {2024, 8, 31}}, {{2024, 3, 20}, -3, {2024, 3, 17}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.from.Year << "-" << c.from.Month << "-" << c.from.Day << " + " << c.days);
    const CalendarDate to = AddDays(c.from, c.days);
    EXPECT_EQ(std::tuple(to.Year, to.Month, to.Day), std::tuple(c.to.Year, c.to.Month, c.to.Day));
  }
}

// A run's period: the date's own lines, the month's, the year's.
TEST(AlmanacPeriodEvents, ListsTheLinesOfTheRunsPeriod) {
  const std::vector<AlmanacEvent> year = AlmanacYearEvents(2024);
  EXPECT_EQ(AlmanacPeriodEvents(RunKind::Year, {2024, 7, 1}).size(), year.size());
  EXPECT_EQ(AlmanacPeriodEvents(RunKind::Month, {2024, 3, 9}).size(), AlmanacMonthEvents(2024, 3).size());
  // 2024-03-20: 春分の日 then 春分; 2024-03-17: 彼岸入り and 上弦; 2024-03-18: nothing.
  struct Case {
    int day;
    std::vector<std::string_view> names;
  };
  const Case kCases[] = {{20, {"春分の日", "春分"}}, {17, {"彼岸入り", "上弦"}}, {18, {}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.day);
    std::vector<std::string_view> names;
    for (const AlmanacEvent& e : AlmanacPeriodEvents(RunKind::Day, {2024, 3, c.day})) names.push_back(e.Name);
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace
}  // namespace nuvelo
