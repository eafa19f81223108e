#include "almanac/month_calendar.h"

#include <cstdio>
#include <string>

#include "almanac/inputs.h"
#include "calendar/moon_age.h"
#include "calendar/sexagenary.h"
#include "core/calc_state.h"
#include "core/errors.h"
#include "core/day_result.h"
#include "core/time_base.h"
#include "sun/sun_events.h"

namespace nuvelo {

MonthCalendar BuildMonthCalendar(int year, int month, const PlaceTexts& place, double moonAgeHour) {
  // The events first: they refuse a year or month out of range before the place is read.
  if (month < 1 || month > 12) {
    throw InputError("月 " + std::to_string(month) + " は範囲外です（1〜12 月）。");
  }
  const AlmanacYear almanac = ComputeAlmanacYear(year);
  std::vector<AlmanacEvent> events = almanac.Events;
  std::erase_if(events, [&](const AlmanacEvent& e) { return e.Date.Month != month; });
  const std::vector<LunarMonth> lunarMonths = LunarMonthsAround(year);

  CalcState state;
  DayResult result;
  std::string dateCodeText;
  char yearText[8], monthText[4];
  std::snprintf(yearText, sizeof yearText, "%04d", year);
  std::snprintf(monthText, sizeof monthText, "%02d", month);
  ReadInputs(place, {yearText, monthText, "01"}, state, result, dateCodeText);

  MonthCalendar calendar;
  calendar.Year = year;
  calendar.Month = month;
  calendar.MoonAgeHour = moonAgeHour;
  calendar.YearStemBranch = StemBranchName(YearStemBranchIndex(year));
  const int days = DaysInMonth(year, month);
  calendar.Days.reserve(static_cast<std::size_t>(days));
  auto next = events.begin();
  for (int day = 1; day <= days; ++day) {
    MonthCalendarDay& cell = calendar.Days.emplace_back();
    cell.Day = day;
    cell.Weekday = DayOfWeek(year, month, day);
    state.DateCode = MakeDateCode(year, month, day);
    state.DayCount = ComputeDayCount(state.DateCode);
    try {
      // Only the two events the calendar shows: a place where twilight lasts all night still has them.
      SolveSunEvent(state, result, SunEventKind::Rise);
      SolveSunEvent(state, result, SunEventKind::Set);
    } catch (const CalculationError& error) {
      throw CalculationError(DescribeDateAndPlace(state) + "：" + error.what());
    }
    cell.SunRise = result.SunRise;
    cell.SunSet = result.SunSet;
    ComputeMoonAge(state, result, moonAgeHour);
    cell.MoonAge = result.MoonAge;
    cell.Moon = MoonIlluminationAt(state, moonAgeHour);
    for (; next != events.end() && next->Date.Day == day; ++next) cell.Events.push_back(*next);
    const CalendarDate date{year, month, day};
    cell.Holiday = HolidayNameOn(almanac.Holidays, date);
    cell.Lunar = LunarDateOf(lunarMonths, date);
    cell.Rokuyo = RokuyoName(cell.Lunar);
    cell.DayStemBranch = StemBranchName(DayStemBranchIndex(date));
  }
  return calendar;
}

}  // namespace nuvelo
