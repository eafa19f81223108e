#pragma once

#include <span>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/calendar_year.h"
#include "almanac/period_runs.h"
#include "calendar/rekichu.h"
#include "core/civil_days.h"
#include "core/time_base.h"

namespace nuvelo {

// The 暦注 of every date of one year, as the month calendar, the sheets and the files take them.
struct RekichuYear {
  int Year = 0;
  std::vector<DayRekichu> Days;  // 1 January first, one per date
};

// Given: a computed calendar `year`.
// Returned: the 暦注 of its dates.
// Notes: the printed dates of the 節 and solstices among its almanac lines and its lunisolar months are
//   reused; only the previous year's 夏至, 大雪 and 冬至 are searched for (YearRekichu).
RekichuYear ComputeRekichuYear(const CalendarYear& year);

// Given: `year` (2000 to 2100), where no calendar of it is at hand.
// Returned: the 暦注 of its dates.
// Notes: the year's named degrees (SolarTermLines) and lunisolar months (LunarMonthsAround) are
//   computed for it. Throws InputError for a year outside 2000 to 2100.
RekichuYear ComputeRekichuYear(int year);

// Given: the 暦注 of a `year`; a `date` of it.
// Returned: the date's 暦注.
// Notes: throws InputError for a date of another year.
const DayRekichu& RekichuOn(const RekichuYear& year, const CalendarDate& date);

// Given: the 暦注 of a `year`; a `month` (1 to 12).
// Returned: the 暦注 of the month's dates, the 1st first.
// Notes: throws InputError for a month outside 1 to 12.
std::span<const DayRekichu> RekichuOfMonth(const RekichuYear& year, int month);

// The 暦注 of one date, with the date.
struct DatedRekichu {
  CalendarDate Date;
  DayRekichu Rekichu;
};

// The 暦注 of each date of the period a run of `kind` covers around `date` (the date itself, its month
// or its year), in date order. They do not depend on the place. Throws InputError for a year outside
// 2000 to 2100.
std::vector<DatedRekichu> PeriodRekichu(RunKind kind, const CalendarDate& date);

// The almanac's lines with the 暦注 of the dates among them, as the almanac's list gives them: on each
// date its 暦注 first (a daily note, not an event), then its events in their order. Calls `onRekichu`
// for each of `rekichu` and `onEvent` for each of `events`, both in date order.
template <typename OnEvent, typename OnRekichu>
void ForEachAlmanacLine(const std::vector<AlmanacEvent>& events, std::span<const DatedRekichu> rekichu, OnEvent onEvent,
                        OnRekichu onRekichu) {
  std::size_t next = 0;
  for (const AlmanacEvent& event : events) {
    while (next < rekichu.size() && DaysFromCivil(rekichu[next].Date) <= DaysFromCivil(event.Date)) {
      onRekichu(rekichu[next++]);
    }
    onEvent(event);
  }
  while (next < rekichu.size()) onRekichu(rekichu[next++]);
}

}  // namespace nuvelo
