#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/time_base.h"

namespace nuvelo {

// A date of the lunisolar calendar (旧暦) as Japanese calendars print it.
struct LunarDate {
  int Month = 0;      // 1 to 12
  int Day = 0;        // 1 to 30
  bool Leap = false;  // 閏月
};

// One month of the lunisolar calendar.
struct LunarMonth {
  CalendarDate First;  // the JST date of its 朔
  int Number;          // 1 to 12
  bool Leap;
};

// Given: `year` (1999 to 2101 are computed).
// Returned: the months of the lunisolar calendar from the one holding 冬至 of year − 1 to the one before
//   the month holding 冬至 of year + 1, so that every date of `year` falls in one of them.
// Notes: the months of the lunisolar calendar by the 天保暦 rules with the true sun (定気), from the precise
//   engine: a month runs from the JST date of one 朔 to the day before the next; the month holding the
//   date of 冬至 is 11月; between two such months, when there are 13 months, the first month holding
//   no 中気 (a multiple of 30 degrees of the sun's longitude) is the leap month of the one before it,
//   and the months are numbered in turn from 11月, so no number is skipped. This numbers each month by
//   the 中気 it holds (雨水 1月, 春分 2月, … 冬至 11月, 大寒 12月) except where a month holds two: in 2033,
//   where the 中気 cannot all be kept, it gives the month of 2033-12-22 as 閏11月, the choice most calendar
//   makers adopted (2033-08-25 starts 8月, which does not hold 秋分; 9月 and 10月 hold 秋分 and 霜降); in
//   2053 the 11月 of 2052-12-21 holds 冬至 and 大寒 (2053-01-19 23:58), and 2053-01-20 starts 12月
//   holding only 雨水.
std::vector<LunarMonth> LunarMonthsAround(int year);

// Given: `months` as LunarMonthsAround gives them; a `date`.
// Returned: its lunisolar date, or a date with Month 0 when `date` lies outside the months.
LunarDate LunarDateOf(std::span<const LunarMonth> months, const CalendarDate& date);

// Given: a lunisolar `date`.
// Returned: its 六曜, from (month + day) mod 6: 大安, 赤口, 先勝, 友引, 先負, 仏滅.
// Notes: a leap month counts as the month it repeats.
std::string_view RokuyoName(const LunarDate& date);

}  // namespace nuvelo
