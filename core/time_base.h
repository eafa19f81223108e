#pragma once

#include <array>
#include <string>

#include "core/calc_state.h"

namespace nuvelo {

// Days of the months 1 to 12 of a common year (index 0 is January).
inline constexpr std::array<int, 12> MonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Given: `year`, Gregorian.
// Returned: whether it is a leap year: divisible by 4, except by 100, except by 400.
bool IsLeapYear(int year);

// Given: `year` and `month` (1 to 12).
// Returned: the days of the month: MonthLengths with February following the Gregorian rule.
int DaysInMonth(int year, int month);

// Given: a Gregorian date.
// Returned: its weekday, Sunday = 1 to Saturday = 7.
int DayOfWeek(int year, int month, int day);

// A calendar date as year, month and day.
struct CalendarDate {
  int Year;
  int Month;
  int Day;
};

// Given: a date code, year * 10000 + month * 100 + day.
// Returned: its year, month and day, each part cut toward zero.
// Notes: the one place a date code is taken apart.
CalendarDate DecodeDateCode(double dateCode);

// Given: `dateCode`, year * 10000 + month * 100 + day.
// Returned: the days from J2000.0 (2000 January 1, 12:00 TT) to 0:00 JST of the date, on the TT scale.
// Notes: ΔT = 64 s + 0.64 s per calendar year since 2000 is added. A month or day out of range is
//   counted by the same formula (32 January counts as 1 February).
double ComputeDayCount(double dateCode);

// Given: `state` with its DayCount; `dayFraction`, the trial instant as hours after 0:00 JST over 24.
// Returned: in `state`, DayFraction and ElapsedYears = (DayCount + DayFraction) / 365.25.
void SetTrialInstant(CalcState& state, double dayFraction);

// Given: a year, month and day.
// Returned: the date code year * 10000 + month * 100 + day.
double MakeDateCode(int year, int month, int day);

// Given: `year`.
// Returned: whether it is one of the years the program computes, kFirstYear to kLastYear.
bool IsComputedYear(int year);

// Returned: "2000〜2100 年": the years the program computes, as a message about a year out of range
//   names them.
std::string ComputedYearsText();

}  // namespace nuvelo
