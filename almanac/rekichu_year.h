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

// The 暦注 of `year`'s dates from its computed calendar: the printed dates of the 節 and solstices
// among its almanac lines and its lunisolar months are reused; only the previous year's 夏至, 大雪
// and 冬至 are searched for (YearRekichu).
RekichuYear ComputeRekichuYear(const CalendarYear& year);

// The same where no calendar of the year is at hand: the year's named degrees (SolarTermLines) and
// lunisolar months (LunarMonthsAround) are computed for it. Throws InputError for a year outside
// 2000 to 2100.
RekichuYear ComputeRekichuYear(int year);

// The 暦注 of `date`. Throws InputError for a date of another year.
const DayRekichu& RekichuOn(const RekichuYear& year, const CalendarDate& date);

// The 暦注 of the dates of `month` (1 to 12), the 1st first. Throws InputError for a month outside 1 to 12.
std::span<const DayRekichu> RekichuOfMonth(const RekichuYear& year, int month);

}  // namespace nuvelo
