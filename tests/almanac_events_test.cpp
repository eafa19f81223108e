#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "almanac/almanac_events.h"
#include "calendar/solar_terms.h"
#include "core/errors.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::TokyoAt;

// The date on which DetectSolarTerm finds the named day `term` near `near` (within 3 days).
CalendarDate TermDate(std::string_view term, const CalendarDate& near) {
  for (int offset = -3; offset <= 3; ++offset) {
    const CalendarDate date = AddDays(near, offset);
    CalcState state = TokyoAt(date.Year, date.Month, date.Day);
    DayResult result;
    DetectSolarTerm(state, result);
    if (result.TermName == term) return date;
  }
  ADD_FAILURE() << term << " not found near " << near.Year << "-" << near.Month << "-" << near.Day;
  return {};
}

const AlmanacEvent* FindEvent(const std::vector<AlmanacEvent>& events, std::string_view name, int month) {
  for (const AlmanacEvent& event : events) {
    if (event.Name == name && event.Date.Month == month) return &event;
  }
  return nullptr;
}

// Known dates of the seasonal days, each also counted from the date on which the program's own
// solar-term search finds the term it follows.
TEST(AlmanacYearEvents, SeasonalDaysOnKnownDates) {
  struct Case {
    int year, month, day;
    const char* name;
    const char* term;  // the day is `offset` days from this term's date
    int offset;
  };
  const Case kCases[] = {
      {2024, 2, 3, "節分", "立春", -1},        {2024, 3, 17, "彼岸入り", "春分", -3},
      {2024, 3, 23, "彼岸明け", "春分", 3},    {2024, 5, 1, "八十八夜", "立春", 87},
      {2024, 8, 31, "二百十日", "立春", 209},  {2024, 9, 10, "二百二十日", "立春", 219},
      {2024, 9, 19, "彼岸入り", "秋分", -3},   {2024, 9, 25, "彼岸明け", "秋分", 3},
      {2025, 2, 2, "節分", "立春", -1},        {2025, 3, 17, "彼岸入り", "春分", -3},
      {2025, 5, 1, "八十八夜", "立春", 87},    {2025, 9, 20, "彼岸入り", "秋分", -3},
      {2021, 2, 2, "節分", "立春", -1},        {2020, 5, 1, "八十八夜", "立春", 87},
      {2020, 8, 31, "二百十日", "立春", 209},  {2000, 2, 3, "節分", "立春", -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << " " << c.name);
    const std::vector<AlmanacEvent> events = AlmanacYearEvents(c.year);
    const AlmanacEvent* event = FindEvent(events, c.name, c.month);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::tuple(event->Date.Year, event->Date.Month, event->Date.Day), std::tuple(c.year, c.month, c.day));
    EXPECT_EQ(event->Minute, -1);
    EXPECT_EQ(event->Kind, AlmanacEventKind::SeasonalDay);
    const CalendarDate term = TermDate(c.term, AddDays({c.year, c.month, c.day}, -c.offset));
    const CalendarDate counted = AddDays(term, c.offset);
    EXPECT_EQ(std::tuple(counted.Year, counted.Month, counted.Day), std::tuple(c.year, c.month, c.day));
  }
}

// Every year of 2000-2100: each named day once (土用 four times, 彼岸入り and 彼岸明け twice), the
// phases in their turn with nothing lost or doubled across the new year, every line in the year,
// in the listing order, and the twelve months giving the same lines.
TEST(AlmanacYearEvents, EveryYearHasItsNamedDaysAndThePhasesInTurn) {
  const std::vector<std::string_view> kPhaseNames = {"朔", "上弦", "望", "下弦"};
  std::map<std::string_view, int> expectedCounts = {
      {"土用", 4},     {"入梅", 1},     {"半夏", 1},       {"節分", 1},     {"彼岸入り", 2},
      {"彼岸明け", 2}, {"八十八夜", 1}, {"二百十日", 1},   {"二百二十日", 1},
  };
  for (int degree = 15; degree <= 360; degree += 15) expectedCounts[SolarTermName(degree)] = 1;
  ASSERT_EQ(expectedCounts.size(), 24u + 9u);

  int previousPhase = -1;
  for (int year = 2000; year <= 2100; ++year) {
    SCOPED_TRACE(year);
    const std::vector<AlmanacEvent> events = AlmanacYearEvents(year);
    std::map<std::string_view, int> counts;
    int phases = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
      const AlmanacEvent& e = events[i];
      ASSERT_EQ(e.Date.Year, year);
      ASSERT_GE(e.Minute, e.Kind == AlmanacEventKind::SeasonalDay ? -1 : 0);
      ASSERT_LT(e.Minute, e.Kind == AlmanacEventKind::SeasonalDay ? 0 : 1440);
      if (i > 0) {
        const AlmanacEvent& p = events[i - 1];
        const auto key = [](const AlmanacEvent& x) {
          return std::tuple(x.Date.Month, x.Date.Day, x.Minute, x.Kind == AlmanacEventKind::MoonPhase ? 0 : 1);
        };
        ASSERT_LE(key(p), key(e)) << p.Name << " before " << e.Name;
      }
      if (e.Kind == AlmanacEventKind::MoonPhase) {
        const int index = static_cast<int>(std::find(kPhaseNames.begin(), kPhaseNames.end(), e.Name) - kPhaseNames.begin());
        ASSERT_LT(index, 4) << e.Name;
        if (previousPhase >= 0) {
          ASSERT_EQ(index, (previousPhase + 1) % 4) << e.Date.Month << "-" << e.Date.Day;
        }
        previousPhase = index;
        ++phases;
      } else {
        ++counts[e.Name];
      }
    }
    EXPECT_EQ(counts, expectedCounts);
    EXPECT_GE(phases, 48);
    EXPECT_LE(phases, 51);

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

// A time that rounds to 24:00 is listed at 00:00 of the next date: the last quarter of 2064-12-01
// 23:59:52 (tests/fixtures/phases_2000-2100_jst.txt; the program finds it a few seconds from there),
// and 夏至 of 2023, which the solar-term search finds on 2023-06-21 at 23:59:49.
TEST(AlmanacMonthEvents, TimeRoundingTo2400GoesToTheNextDate) {
  CalcState state = TokyoAt(2023, 6, 21);
  DayResult result;
  DetectSolarTerm(state, result);
  ASSERT_EQ(result.TermName, "夏至");
  ASSERT_GT(result.TermHour, 23.99f);

  struct Case {
    int year, month;
    std::string_view name;
    int day;
  };
  const Case kCases[] = {{2064, 12, "下弦", 2}, {2023, 6, "夏至", 22}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<AlmanacEvent> events = AlmanacMonthEvents(c.year, c.month);
    const AlmanacEvent* event = FindEvent(events, c.name, c.month);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Date.Day, c.day);
    EXPECT_EQ(event->Minute, 0);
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
  const Case kCases[] = {
      {{2024, 2, 4}, 87, {2024, 5, 1}},   {{2025, 2, 3}, 87, {2025, 5, 1}},  {{2024, 2, 28}, 1, {2024, 2, 29}},
      {{2100, 2, 28}, 1, {2100, 3, 1}},   {{2000, 2, 28}, 1, {2000, 2, 29}}, {{2024, 1, 1}, -1, {2023, 12, 31}},
      {{2024, 2, 4}, 209, {2024, 8, 31}}, {{2024, 3, 20}, -3, {2024, 3, 17}},
  };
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
  // 2024-03-20: 春分 only; 2024-03-17: 彼岸入り and 上弦; 2024-03-18: nothing.
  struct Case {
    int day;
    std::vector<std::string_view> names;
  };
  const Case kCases[] = {{20, {"春分"}}, {17, {"彼岸入り", "上弦"}}, {18, {}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.day);
    std::vector<std::string_view> names;
    for (const AlmanacEvent& e : AlmanacPeriodEvents(RunKind::Day, {2024, 3, c.day})) names.push_back(e.Name);
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace
}  // namespace nuvelo
