#pragma once

#include <optional>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/calendar_year.h"
#include "almanac/places.h"
#include "calendar/lunisolar.h"
#include "calendar/moon_phases.h"
#include "calendar/rekichu.h"

namespace nuvelo {

// One date of a month calendar at a place.
struct MonthCalendarDay {
  int Day = 0;
  int Weekday = 0;          // Sunday = 1 to Saturday = 7
  float MoonAge = -1.0f;    // days at the moon-age hour; -1 when the walk back does not settle
  MoonIllumination Moon{};  // at the moon-age hour
  float SunRise = -1.0f;    // hours JST
  float SunSet = -1.0f;
  std::vector<AlmanacEvent> Events;  // the almanac's lines and sky's events of the date, in order
  std::string_view Holiday;          // the national holiday's name (NationalHolidays), empty if none
  LunarDate Lunar;                   // the date of the lunisolar calendar (LunarMonthsAround)
  std::string_view Rokuyo;           // 六曜 of Lunar
  std::string_view DayStemBranch;    // 日干支, 甲子 to 癸亥
  DayRekichu Rekichu;                // 十二直, 二十八宿, 九星 and 選日
};

// A month of dates at one place, for a calendar page.
struct MonthCalendar {
  int Year = 0;
  int Month = 0;
  double MoonAgeHour = 12.0;
  std::vector<MonthCalendarDay> Days;  // day 1 to the last day of the month
  std::string_view YearStemBranch;     // 年干支 of the Gregorian year
};

// Given: `year` and `month`; the place fields' texts (world geodetic longitude and latitude,
//   elevation); `moonAgeHour`.
// Returned: the month calendar at that place, with the moon's age and lit fraction at `moonAgeHour` of
//   each date.
// Notes: the sun and the moon are computed with a calculation state of its own, as a month run computes
//   them; the events are the month's lines of the almanac with the eclipses as the place sees them
//   (ComputeAlmanacYear with the place: an eclipse it does not see is left out); the holidays, the
//   lunisolar dates, 六曜, 干支 and the 暦注 come from the calendar's precise engine (ComputeAlmanacYear,
//   LunarMonthsAround). Throws InputError for a year outside 2000 to 2100, a month outside 1 to 12 or a
//   place text that cannot be used (as ReadInputs), and CalculationError naming the date and the place
//   where the sun does not rise or set that day.
MonthCalendar BuildMonthCalendar(int year, int month, const PlaceTexts& place, double moonAgeHour);

// Given: as above, and `calendarYear`, the year's calendar computed once (ComputeCalendarYear of `year`
//   at the place EclipsePlaceOf(place)), for a caller that builds several months of one year.
// Returned: as above.
// Notes: throws as above, and InputError when `calendarYear` is of another year or holds another
//   place's eclipses.
MonthCalendar BuildMonthCalendar(int year, int month, const PlaceTexts& place, double moonAgeHour,
                                 const CalendarYear& calendarYear);

// The pages a reader turns: the year's calendar at the place is computed for the first month of a year
// and kept, so that the next month of the same year and place costs only its dates.
// Given / Returned / Notes: as BuildMonthCalendar; a page that fails leaves a whole year kept or none.
class MonthCalendarPages {
 public:
  MonthCalendar Page(int year, int month, const PlaceTexts& place, double moonAgeHour);

 private:
  std::optional<CalendarYear> year_;
};

}  // namespace nuvelo
