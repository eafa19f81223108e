#pragma once

#include "core/time_base.h"

namespace nuvelo {

// The civil (proleptic Gregorian) day count, on the calendar types of <chrono>.

// Given: a Gregorian `date`.
// Returned: the days from 1970-01-01 to it (negative before it).
// Notes: valid far beyond 2000-2100; a day beyond the end of its month counts on into the next
//   (2024-02-30 is 2024-03-01).
long DaysFromCivil(const CalendarDate& date);

// Given: `days`, a count from 1970-01-01.
// Returned: the Gregorian date that many days after it.
CalendarDate CivilFromDays(long days);

// Given: a `date` and a number of `days` (negative: back).
// Returned: the date moved by that many calendar days.
CalendarDate AddDays(const CalendarDate& date, int days);

// Given: two dates.
// Returned: whether they are the same date.
bool SameDate(const CalendarDate& a, const CalendarDate& b);

}  // namespace nuvelo
