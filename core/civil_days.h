#pragma once

#include "core/time_base.h"

namespace nuvelo {

// The civil (proleptic Gregorian) day count, on the calendar types of <chrono>.

// Days from 1970-01-01 to the Gregorian `date` (negative before it); valid far beyond 2000-2100. A
// day beyond the end of its month counts on into the next (2024-02-30 is 2024-03-01).
long DaysFromCivil(const CalendarDate& date);

// The Gregorian date `days` days after 1970-01-01.
CalendarDate CivilFromDays(long days);

// `date` moved by `days` calendar days (negative: back).
CalendarDate AddDays(const CalendarDate& date, int days);

// Whether two dates are the same date.
bool SameDate(const CalendarDate& a, const CalendarDate& b);

}  // namespace nuvelo
