#pragma once

#include "core/time_base.h"

namespace nuvelo {

// Days from 1970-01-01 to the Gregorian `date` (negative before it); valid far beyond 2000-2100.
long DaysFromCivil(const CalendarDate& date);

// The Gregorian date `days` days after 1970-01-01.
CalendarDate CivilFromDays(long days);

// `date` moved by `days` calendar days (negative: back).
CalendarDate AddDays(const CalendarDate& date, int days);

// Whether two dates are the same date.
bool SameDate(const CalendarDate& a, const CalendarDate& b);

}  // namespace nuvelo
