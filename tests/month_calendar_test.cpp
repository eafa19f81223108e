#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "almanac/day_pipeline.h"
#include "almanac/eclipse_list.h"
#include "almanac/inputs.h"
#include "almanac/month_calendar.h"
#include "almanac/period_runs.h"
#include "almanac/rekichu_year.h"
#include "core/errors.h"

namespace nuvelo {
namespace {

PlaceTexts Tokyo() { return StationPlaceTexts(StationTable(), 0, CommandLinePlace{}); }

// The calendar shows for each date what the day pipeline gives for it at the same place and hour, and
// the almanac's lines of the date and its 暦注 as the year's 暦注 have them.
TEST(BuildMonthCalendar, AgreesWithTheDayPipelineAndTheAlmanac) {
  struct Case {
    int year, month;
    PlaceTexts place;
    double hour;
  };
  // clang-format off
  const Case kCases[] = {
      {2024, 5, Tokyo(), 12},
      {2024, 2, {"141.3469", "43.0642", "30"}, 0},
      {2100, 12, StationPlaceTexts(StationTable(), 49, CommandLinePlace{}), 18},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " " << c.place.Longitude << " " << c.hour << "h");
    const MonthCalendar calendar = BuildMonthCalendar(c.year, c.month, c.place, c.hour);
    EXPECT_EQ(calendar.Year, c.year);
    EXPECT_EQ(calendar.Month, c.month);
    ASSERT_EQ(static_cast<int>(calendar.Days.size()), DaysInMonth(c.year, c.month));

    CalcState state;
    DayResult result;
    std::string dateCodeText;
    ReadInputs(c.place, {std::to_string(c.year), "01", "01"}, state, result, dateCodeText);
    std::size_t events = 0;
    const RekichuYear rekichu = ComputeRekichuYear(c.year);
    for (const MonthCalendarDay& day : calendar.Days) {
      SCOPED_TRACE(day.Day);
      EXPECT_EQ(day.Rekichu, RekichuOn(rekichu, {c.year, c.month, day.Day}));
      ComputeDay(state, result, DateCodeTextOf(c.year, c.month, day.Day), c.hour);
      EXPECT_EQ(day.Weekday, DayOfWeek(c.year, c.month, day.Day));
      EXPECT_EQ(day.SunRise, result.SunRise);
      EXPECT_EQ(day.SunSet, result.SunSet);
      EXPECT_EQ(day.MoonAge, result.MoonAge);
      for (const AlmanacEvent& event : day.Events) {
        EXPECT_EQ(event.Date.Day, day.Day);
        ++events;
      }
    }
    EXPECT_EQ(events, AlmanacPeriodEventsWithSky(RunKind::Month, {c.year, c.month, 1}).size());
  }
}

// Tokyo, May 2024 at 12 h: new moon on the 8th (12:22), full moon on the 23rd (22:53); the moon waxes
// from the 9th to the 23rd at noon and is least lit on the 8th.
TEST(BuildMonthCalendar, MoonThroughTheMonth) {
  const MonthCalendar calendar = BuildMonthCalendar(2024, 5, Tokyo(), 12);
  ASSERT_EQ(calendar.Days.size(), 31u);
  EXPECT_EQ(calendar.Days[0].Weekday, 4);  // 2024-05-01 is a Wednesday
  for (const MonthCalendarDay& day : calendar.Days) {
    SCOPED_TRACE(day.Day);
    EXPECT_EQ(day.Moon.Waxing, day.Day >= 9 && day.Day <= 23);
    EXPECT_GE(day.Moon.LitFraction, calendar.Days[7].Moon.LitFraction);
  }
  EXPECT_LT(calendar.Days[7].Moon.LitFraction, 0.002);
  EXPECT_GT(calendar.Days[22].Moon.LitFraction, 0.99);

  ASSERT_EQ(calendar.Days[7].Events.size(), 1u);
  EXPECT_EQ(calendar.Days[7].Events[0].Name, "朔");
  EXPECT_EQ(calendar.Days[7].Events[0].Minute, 12 * 60 + 22);
  // The days without a time first: 八十八夜, and the second 丑 day of spring's 土用 (4/16 to 5/4).
  ASSERT_EQ(calendar.Days[0].Events.size(), 3u);
  EXPECT_EQ(calendar.Days[0].Events[0].Name, "八十八夜");
  EXPECT_EQ(calendar.Days[0].Events[1].Name, "土用二の丑");
  EXPECT_EQ(calendar.Days[0].Events[2].Name, "下弦");
}

// Tokyo, May 2024: the Golden Week holidays with 5/6 as 振替休日 (5/5 is a Sunday); 旧3月 from 4/9 and
// 旧4月 from the 朔 of 5/8, so 5/1 is 旧3月23日 (先勝) and 5/8 旧4月1日 (仏滅); 5/1 is 乙丑, 121 days
// after the 甲子 of 1 January, 5/31 乙未 (151 days); the year is 甲辰.
TEST(BuildMonthCalendar, HolidaysLunarDatesAndStemBranches) {
  const MonthCalendar calendar = BuildMonthCalendar(2024, 5, Tokyo(), 12);
  ASSERT_EQ(calendar.Days.size(), 31u);
  EXPECT_EQ(calendar.YearStemBranch, "甲辰");
  struct Case {
    int day;
    std::string_view holiday;
    LunarDate lunar;
    std::string_view rokuyo, stemBranch;
  };
  // clang-format off
  const Case kCases[] = {
      {1, "", {3, 23, false}, "先勝", "乙丑"},        {2, "", {3, 24, false}, "友引", "丙寅"},
      {3, "憲法記念日", {3, 25, false}, "先負", "丁卯"}, {4, "みどりの日", {3, 26, false}, "仏滅", "戊辰"},
      {5, "こどもの日", {3, 27, false}, "大安", "己巳"}, {6, "振替休日", {3, 28, false}, "赤口", "庚午"},
      {7, "", {3, 29, false}, "先勝", "辛未"},        {8, "", {4, 1, false}, "仏滅", "壬申"},
      {31, "", {4, 24, false}, "先負", "乙未"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.day);
    const MonthCalendarDay& day = calendar.Days[static_cast<std::size_t>(c.day - 1)];
    EXPECT_EQ(day.Holiday, c.holiday);
    EXPECT_EQ(std::tuple(day.Lunar.Month, day.Lunar.Day, day.Lunar.Leap),
              std::tuple(c.lunar.Month, c.lunar.Day, c.lunar.Leap));
    EXPECT_EQ(day.Rokuyo, c.rokuyo);
    EXPECT_EQ(day.DayStemBranch, c.stemBranch);
  }
  // The holiday is also the first of the date's lines.
  ASSERT_FALSE(calendar.Days[2].Events.empty());
  EXPECT_EQ(calendar.Days[2].Events[0].Kind, AlmanacEventKind::Holiday);
  EXPECT_EQ(calendar.Days[2].Events[0].Name, "憲法記念日");
}

// Built from a year's calendar computed once, a month is the one built on its own; a calendar of
// another year, or one without the place's view of the eclipses, is refused.
TEST(BuildMonthCalendar, FromTheYearsCalendar) {
  const CalendarYear year = ComputeCalendarYear(2023, EclipsePlaceOf(Tokyo()));
  for (const int month : {1, 3, 12}) {
    SCOPED_TRACE(month);
    const MonthCalendar alone = BuildMonthCalendar(2023, month, Tokyo(), 12);
    const MonthCalendar shared = BuildMonthCalendar(2023, month, Tokyo(), 12, year);
    ASSERT_EQ(alone.Days.size(), shared.Days.size());
    EXPECT_EQ(alone.YearStemBranch, shared.YearStemBranch);
    for (std::size_t d = 0; d < alone.Days.size(); ++d) {
      const MonthCalendarDay& a = alone.Days[d];
      const MonthCalendarDay& b = shared.Days[d];
      EXPECT_EQ(
          std::tuple(a.Holiday, a.Lunar.Month, a.Lunar.Day, a.Lunar.Leap, a.Rokuyo, a.DayStemBranch, a.Events.size()),
          std::tuple(b.Holiday, b.Lunar.Month, b.Lunar.Day, b.Lunar.Leap, b.Rokuyo, b.DayStemBranch, b.Events.size()));
      EXPECT_EQ(a.SunRise, b.SunRise);
      EXPECT_EQ(a.MoonAge, b.MoonAge);
    }
  }
  EXPECT_THROW(BuildMonthCalendar(2024, 3, Tokyo(), 12, year), InputError);
  EXPECT_THROW(CalendarDateNotesOf(year, {2024, 1, 1}), InputError);
  EXPECT_THROW(BuildMonthCalendar(2023, 3, Tokyo(), 12, ComputeCalendarYear(2023)), InputError);
  EXPECT_THROW(BuildMonthCalendar(2023, 3, {"141.35", "43.06666", "0"}, 12, year), InputError);
}

// Pages turned through a year and on to another place and year are the months built on their own: the
// year kept for the next page is dropped with a change of place (2030-06: annular at 札幌, partial at
// 東京) or of year.
TEST(MonthCalendarPages, TurnedPagesAreTheMonthsBuiltAlone) {
  const PlaceTexts sapporo = StationPlaceTexts(StationTable(), 2, CommandLinePlace{});
  const struct {
    int year, month;
    PlaceTexts place;
  } pages[] = {{2030, 6, Tokyo()}, {2030, 6, sapporo}, {2030, 7, sapporo}, {2031, 1, sapporo}, {2031, 1, Tokyo()}};
  MonthCalendarPages turned;
  for (const auto& page : pages) {
    SCOPED_TRACE(std::to_string(page.year) + "-" + std::to_string(page.month) + " " + page.place.Latitude);
    const MonthCalendar got = turned.Page(page.year, page.month, page.place, 12);
    const MonthCalendar alone = BuildMonthCalendar(page.year, page.month, page.place, 12);
    ASSERT_EQ(got.Days.size(), alone.Days.size());
    for (std::size_t d = 0; d < got.Days.size(); ++d) {
      const MonthCalendarDay& a = got.Days[d];
      const MonthCalendarDay& b = alone.Days[d];
      ASSERT_EQ(a.Events.size(), b.Events.size()) << "day " << d + 1;
      for (std::size_t e = 0; e < a.Events.size(); ++e) {
        EXPECT_EQ(std::tuple(a.Events[e].Name, a.Events[e].Type, a.Events[e].Minute),
                  std::tuple(b.Events[e].Name, b.Events[e].Type, b.Events[e].Minute));
      }
      EXPECT_EQ(std::tuple(a.Holiday, a.Lunar.Month, a.Lunar.Day, a.Rokuyo, a.SunRise, a.MoonAge),
                std::tuple(b.Holiday, b.Lunar.Month, b.Lunar.Day, b.Rokuyo, b.SunRise, b.MoonAge));
    }
  }
  EXPECT_THROW(turned.Page(2031, 13, Tokyo(), 12), InputError);
  EXPECT_THROW(turned.Page(2101, 1, Tokyo(), 12), InputError);
}

// A place's calendar names an eclipse by what the place sees, at the minute of its greatest eclipse
// there, and leaves out one it does not see; the almanac's list keeps the eclipse's own type at the
// earth's greatest eclipse. 2030-06-01: annular at 札幌, partial at 東京 and 那覇, greatest on the
// earth at 15:28; 2030-11-25: total, not seen from Japan; 2019-07-17: partial lunar eclipse of which
// 東京 sees only the penumbral phase before moonset; 2030-06-16: the same partial lunar eclipse
// everywhere it is seen.
TEST(BuildMonthCalendar, NamesTheEclipsesByWhatThePlaceSees) {
  struct Case {
    const char* what;
    int year, month;
    PlaceTexts place;
    int day;             // 0: the month shows no eclipse
    const char* name;    // what the place sees
    const char* type;    // the eclipse's own type where that differs
    int minute;          // of the greatest eclipse at the place, JST
    const char* global;  // the almanac's line of the same eclipse ("" for none in the month)
  };
  // clang-format off
  const Case kCases[] = {
      {"札幌 2030-06", 2030, 6, StationPlaceTexts(StationTable(), 2, CommandLinePlace{}), 1, "金環日食", "", 16 * 60 + 57, "金環日食"},
      {"東京 2030-06", 2030, 6, Tokyo(), 1, "部分日食", "金環日食", 17 * 60 + 8, "金環日食"},
      {"那覇 2030-06", 2030, 6, StationPlaceTexts(StationTable(), 48, CommandLinePlace{}), 1, "部分日食", "金環日食", 17 * 60 + 18, "金環日食"},
      {"東京 2030-06-16", 2030, 6, Tokyo(), 16, "部分月食", "", 3 * 60 + 33, "部分月食"},
      {"東京 2030-11", 2030, 11, Tokyo(), 0, "", "", 0, "皆既日食"},
      {"東京 2019-07", 2019, 7, Tokyo(), 0, "", "", 0, "部分月食"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<AlmanacEvent> seen;
    for (const MonthCalendarDay& day : BuildMonthCalendar(c.year, c.month, c.place, 12).Days) {
      for (const AlmanacEvent& event : day.Events) {
        if (event.Kind == AlmanacEventKind::Eclipse && (c.day == 0 || event.Date.Day == c.day)) seen.push_back(event);
      }
    }
    const std::vector<AlmanacEvent> almanac = AlmanacMonthEvents(c.year, c.month);
    EXPECT_TRUE(std::any_of(almanac.begin(), almanac.end(), [&](const AlmanacEvent& e) {
      return e.Kind == AlmanacEventKind::Eclipse && e.Name == c.global && e.Type.empty();
    }));
    if (c.day == 0) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Name, c.name);
    EXPECT_EQ(seen[0].Type, c.type);
    EXPECT_EQ(seen[0].Minute, c.minute);
    EXPECT_EQ(AlmanacEventLabel(seen[0]), std::string(c.name) + (*c.type ? "（" + std::string(c.type) + "）" : ""));
  }
}

// The lunisolar date as the calendar prints it: the first of a month as the month alone.
TEST(LunarDateText, DayMonthAndLeap) {
  struct Case {
    LunarDate date;
    const char* text;
  };
  // clang-format off
  const Case kCases[] = {
      {{3, 15, false}, "旧3/15"}, {{3, 1, false}, "旧3月"}, {{12, 30, false}, "旧12/30"},
      {{2, 1, true}, "閏2月"},    {{2, 10, true}, "閏2/10"}, {{0, 0, false}, ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LunarDateText(c.date), c.text);
  }
}

TEST(BuildMonthCalendar, RefusesWhatCannotBeComputed) {
  EXPECT_THROW(BuildMonthCalendar(2024, 13, Tokyo(), 12), InputError);
  EXPECT_THROW(BuildMonthCalendar(2101, 1, Tokyo(), 12), InputError);
  EXPECT_THROW(BuildMonthCalendar(2024, 5, {"東経", "35", "0"}, 12), InputError);
  try {
    BuildMonthCalendar(2024, 6, {"139.74", "80", "0"}, 12);
    ADD_FAILURE() << "no error for a place where the sun does not set";
  } catch (const CalculationError& error) {
    EXPECT_NE(std::string(error.what()).find("2024/06/01"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace nuvelo
