#pragma once

#include "core/time_base.h"

namespace nuvelo {

// Japan Standard Time of an instant of the calendar's precise engine, given as a Julian date in TT.
// The one conversion: UT1 = TT − ΔT (DeltaTSeconds at the instant), JST = UT1 + 9 h; UTC and UT1
// differ by under a second, which the printed minute does not show and the printed second takes as
// it comes. Every list, calendar, sheet and file prints its instants through it.

// How the year ΔT is looked up at is counted from a Julian date. The two counts differ by a few
// thousandths of a year, so ΔT by a few milliseconds, which moves a printed minute or second where the
// instant lies that close to its rounding; each output keeps the count it was made with.
enum class DeltaTYear {
  Gregorian,  // Gregorian years from 2000 January 1, 0:00: the almanac's minutes, the JST midnights
  Julian,     // Julian years from J2000.0: the eclipses' local circumstances and their printed seconds
};

// Given: an instant as a Julian date; how the `year` of ΔT is counted from it.
// Returned: ΔT there, seconds.
// Notes: a Julian date in UT1 serves as well: ΔT changes by milliseconds a day.
double DeltaTSecondsAt(double julianDate, DeltaTYear year = DeltaTYear::Gregorian);

// Given: an instant as a Julian date in TT; how the `year` of ΔT is counted from it.
// Returned: its JST as days (with their fraction) after 1970-01-01 0:00 JST, the origin of
//   DaysFromCivil.
double JstDaysOf(double terrestrialJulianDate, DeltaTYear year = DeltaTYear::Gregorian);

// The date and minute an almanac event is printed with in Japan Standard Time.
struct JstMinute {
  CalendarDate Date;  // the date of the rounded minute
  int Minute;         // minutes after 0:00 of Date, 0 to 1439
};

// Given: an instant as a Julian date in TT.
// Returned: its JST minute, rounded to the nearest minute with a half minute rounded up, and the date of
//   that rounded minute, so 23:59:30 is printed as 0:00 of the next date.
JstMinute JstMinuteOf(double terrestrialJulianDate);

// Given: an instant as a Julian date in TT.
// Returned: how far it lies from the nearest half minute of JST, where JstMinuteOf's rounding turns,
//   seconds from 0 to 30: an instant moved by less keeps its printed minute and date.
double SecondsFromMinuteRounding(double terrestrialJulianDate);

// The date and second an eclipse's instant is printed with in Japan Standard Time.
struct JstSecond {
  CalendarDate Date;  // the date of the rounded second
  long Second;        // seconds after 0:00 of Date, 0 to 86399
};

// Given: an instant as a Julian date in TT.
// Returned: its JST second (with ΔT of the Julian year), rounded to the nearest second (a half second
//   away from zero), and the date of that second; 23:59:59.5 is 0:00:00 of the next date.
JstSecond JstSecondOf(double terrestrialJulianDate);

// Given: a `date`.
// Returned: the Julian date in TT of its 0:00 JST (the ΔT of that instant taken into account).
double TerrestrialJulianDateAtJstMidnight(const CalendarDate& date);

}  // namespace nuvelo
