#pragma once

#include <span>
#include <vector>

#include "almanac/calendar_year.h"
#include "calendar/rekichu.h"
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

}  // namespace nuvelo
