#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/time_base.h"

namespace nuvelo {

// A national holiday (国民の祝日) or a day off the holiday law makes (振替休日, 国民の休日).
struct Holiday {
  CalendarDate Date;
  std::string_view Name;
};

// Given: `year` (2000 to 2100); the dates of its vernal and autumnal equinoxes.
// Returned: its holidays in date order, under the Act on National Holidays as in force in that year,
//   with 春分の日 and 秋分の日 on the given dates; years after the last amendment follow it.
// Notes: it covers: the happy-Monday days (成人の日 from 2000, 海の日 and 敬老の日 from 2003), みどりの日
//   moving to 5/4 and 昭和の日 on 4/29 from 2007, 山の日 from 2016, 体育の日 renamed スポーツの日 from
//   2020, 天皇誕生日 on 12/23 until 2018, none in 2019 and 2/23 from 2020, the days of 2019 (天皇の即位の
//   日 5/1, 即位礼正殿の儀の行われる日 10/22, counted as 国民の祝日), the Olympic moves of 2020 and 2021,
//   振替休日 (until 2006 the Monday after a holiday on a Sunday unless it is a holiday itself; from 2007
//   the first day after it that is not a holiday) and 国民の休日 (a day that is not a holiday between two
//   holidays; until 2006 not on a Sunday nor on a 振替休日). The days of 2019 between holidays (4/30,
//   5/2) are named 国民の休日.
std::vector<Holiday> NationalHolidays(int year, const CalendarDate& vernalEquinox, const CalendarDate& autumnalEquinox);

// Given: `holidays` as NationalHolidays gives them; a `date`.
// Returned: the name of the holiday on that date, or the empty text.
std::string_view HolidayNameOn(std::span<const Holiday> holidays, const CalendarDate& date);

}  // namespace nuvelo
