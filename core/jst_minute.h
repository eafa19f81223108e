#pragma once

#include "core/time_base.h"

namespace nuvelo {

// The date and minute an almanac event is printed with in Japan Standard Time.
struct JstMinute {
  CalendarDate Date;  // the date of the rounded minute
  int Minute;         // minutes after 0:00 of Date, 0 to 1439
};

// The JST minute of an instant given as a Julian date in TT: UT1 = TT − DeltaTSeconds, JST = UT1 +
// 9 h (UTC and UT1 differ by under a second, below the printed minute), rounded to the nearest minute
// with a half minute rounded up; the date is the date of that rounded minute, so 23:59:30 is printed
// as 0:00 of the next date. Every list, calendar, sheet and calendar file prints its event times
// through this one function.
JstMinute JstMinuteOf(double terrestrialJulianDate);

// The Julian date in TT of 0:00 JST of `date` (the ΔT of that instant taken into account).
double TerrestrialJulianDateAtJstMidnight(const CalendarDate& date);

}  // namespace nuvelo
