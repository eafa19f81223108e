#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "almanac/almanac_events.h"
#include "calendar/eclipses.h"
#include "calendar/lunisolar.h"
#include "calendar/rekichu.h"
#include "core/time_base.h"

namespace nuvelo {

// What the calendar prints of one year, computed once for all its months and dates: the almanac's
// events and holidays, the months of the lunisolar calendar that cover the year, and the 暦注 of its dates.
struct CalendarYear {
  int Year = 0;
  AlmanacYear Almanac;                  // ComputeAlmanacYear
  std::vector<LunarMonth> LunarMonths;  // LunarMonthsAround
  std::vector<DayRekichu> Rekichu;      // ComputeRekichuYear of this year: 1 January first, one per date
  // The place whose view of the eclipses Almanac holds; none for the eclipses as the whole earth has them.
  std::optional<EclipsePlace> Place;
};

// Given: `year` (2000 to 2100).
// Returned: its calendar, with the eclipses as the whole earth has them.
// Notes: throws InputError for a year outside 2000 to 2100.
CalendarYear ComputeCalendarYear(int year);

// Given: `year` (2000 to 2100); a `place`.
// Returned: its calendar at the place: its eclipses as the place sees them (ComputeAlmanacYear with a
//   place).
CalendarYear ComputeCalendarYear(int year, const EclipsePlace& place);

// Given: a calendar `year`; a `place`.
// Returned: whether the calendar holds the eclipses as the place sees them.
bool IsCalendarOf(const CalendarYear& year, const EclipsePlace& place);

// What the calendar prints of one date besides the sun and the moon.
struct CalendarDateNotes {
  std::string_view Holiday;          // the national holiday's name, empty if none
  LunarDate Lunar;                   // the lunisolar date
  std::string_view Rokuyo;           // 六曜 of Lunar
  std::string_view DayStemBranch;    // 日干支, 甲子 to 癸亥
  std::vector<AlmanacEvent> Events;  // the almanac's lines of the date, in the almanac's order
  DayRekichu Rekichu;                // 十二直, 二十八宿, 九星 and 選日 of the date
};

// Given: a calendar `year`; a `date` of that year.
// Returned: the date's notes.
// Notes: throws InputError for a date of another year.
CalendarDateNotes CalendarDateNotesOf(const CalendarYear& year, const CalendarDate& date);

// Given: a lunisolar `date`.
// Returned: it as calendars print it: "旧3/15", a leap month's "閏2/1", and the first of a month as the
//   month alone: "旧3月", "閏2月"; empty for a date with Month 0.
std::string LunarDateText(const LunarDate& date);

}  // namespace nuvelo
