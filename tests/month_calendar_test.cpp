#include <gtest/gtest.h>

#include <string>

#include "almanac/day_pipeline.h"
#include "almanac/inputs.h"
#include "almanac/month_calendar.h"
#include "almanac/period_runs.h"
#include "core/errors.h"

namespace nuvelo {
namespace {

PlaceTexts Tokyo() { return StationPlaceTexts(StationTable(), 0, CommandLinePlace{}); }

// The calendar shows for each date what the day pipeline gives for it at the same place and hour, and
// the almanac's lines of the date.
TEST(BuildMonthCalendar, AgreesWithTheDayPipelineAndTheAlmanac) {
  struct Case {
    int year, month;
    PlaceTexts place;
    double hour;
  };
  const Case kCases[] = {
      {2024, 5, Tokyo(), 12},
      {2024, 2, {"141.3469", "43.0642", "30"}, 0},
      {2100, 12, StationPlaceTexts(StationTable(), 49, CommandLinePlace{}), 18},
  };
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
    for (const MonthCalendarDay& day : calendar.Days) {
      SCOPED_TRACE(day.Day);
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
    EXPECT_EQ(events, AlmanacMonthEvents(c.year, c.month).size());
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
  ASSERT_EQ(calendar.Days[0].Events.size(), 2u);  // 八十八夜 first: a day without a time
  EXPECT_EQ(calendar.Days[0].Events[0].Name, "八十八夜");
  EXPECT_EQ(calendar.Days[0].Events[1].Name, "下弦");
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
