#include "almanac/month_calendar.h"

#include <cstdio>
#include <string>
#include <utility>

#include "almanac/eclipse_list.h"
#include "almanac/inputs.h"
#include "almanac/sky_events.h"
#include "calendar/moon_age.h"
#include "calendar/sexagenary.h"
#include "core/calc_state.h"
#include "core/day_result.h"
#include "core/errors.h"
#include "core/time_base.h"
#include "sun/sun_events.h"

namespace nuvelo {

namespace {

void CheckMonth(int month) {
  if (month < 1 || month > 12) {
    throw InputError("月 " + std::to_string(month) + " は範囲外です（1〜12 月）。");
  }
}

}  // namespace

MonthCalendar BuildMonthCalendar(int year, int month, const PlaceTexts& place, double moonAgeHour) {
  // The month and the year first: they are refused before the place is read.
  CheckMonth(month);
  return BuildMonthCalendar(year, month, place, moonAgeHour, ComputeCalendarYear(year, EclipsePlaceOf(place)));
}

MonthCalendar BuildMonthCalendar(int year, int month, const PlaceTexts& place, double moonAgeHour,
                                 const CalendarYear& calendarYear) {
  CheckMonth(month);
  if (calendarYear.Year != year) {
    throw InputError("月間カレンダーの年 " + std::to_string(year) + " と暦の年 " + std::to_string(calendarYear.Year) +
                     " が一致しません。");
  }
  if (!IsCalendarOf(calendarYear, EclipsePlaceOf(place))) {
    throw InputError("月間カレンダーの観測地と暦の日食・月食の観測地が一致しません。");
  }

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
    CalendarDateNotes notes = CalendarDateNotesOf(calendarYear, {year, month, day});
    cell.Events = std::move(notes.Events);
    cell.Holiday = notes.Holiday;
    cell.Lunar = notes.Lunar;
    cell.Rokuyo = notes.Rokuyo;
    cell.DayStemBranch = notes.DayStemBranch;
    cell.Rekichu = std::move(notes.Rekichu);
  }
  // The sky's events of the month: the planets' phenomena, close approaches, meteor showers.
  std::vector<std::vector<AlmanacEvent>> sky(static_cast<std::size_t>(days));
  for (AlmanacEvent& event : SkyEventsOfDates({year, month, 1}, {year, month, days})) {
    sky[static_cast<std::size_t>(event.Date.Day - 1)].push_back(event);
  }
  for (MonthCalendarDay& cell : calendar.Days) {
    cell.Events = WithSkyEvents(std::move(cell.Events), sky[static_cast<std::size_t>(cell.Day - 1)]);
  }
  return calendar;
}

MonthCalendar MonthCalendarPages::Page(int year, int month, const PlaceTexts& place, double moonAgeHour) {
  CheckMonth(month);
  const EclipsePlace eclipsePlace = EclipsePlaceOf(place);
  if (!year_ || year_->Year != year || !IsCalendarOf(*year_, eclipsePlace)) {
    year_ = ComputeCalendarYear(year, eclipsePlace);
  }
  return BuildMonthCalendar(year, month, place, moonAgeHour, *year_);
}

}  // namespace nuvelo
