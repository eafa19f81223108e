#include "core/time_base.h"

#include <chrono>
#include <cmath>

#include "core/calc_state.h"
#include "core/constants.h"

namespace nuvelo {

namespace {

// Floor division, so that the leap-day count of January and February 2000 (y = -1) is -1.
long FloorDiv(long a, long b) {
  long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

bool IsLeapYear(int year) { return std::chrono::year{year}.is_leap(); }

int DaysInMonth(int year, int month) {
  if (month == 2 && IsLeapYear(year)) return 29;
  return MonthLengths[month - 1];
}

int DayOfWeek(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // c_encoding counts from Sunday = 0.
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding()) + 1;
}

CalendarDate DecodeDateCode(double dateCode) {
  const int year = static_cast<int>(std::trunc(dateCode / 10000.0));
  const int month = static_cast<int>(std::trunc((dateCode - year * 10000.0) / 100.0));
  const int day = static_cast<int>(std::trunc(dateCode - year * 10000.0 - month * 100.0));
  return {year, month, day};
}

double ComputeDayCount(double dateCode) {
  const CalendarDate date = DecodeDateCode(dateCode);
  long year = date.Year;
  long month = date.Month;
  const long day = date.Day;
  const long calendarYear = year;

  // January and February count as months 13 and 14 of the previous year.
  if (month < 3) {
    month += 12;
    year -= 1;
  }
  const long y = year - 2000;
  const long leapDays = FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
  const long k = FloorDiv(3 * (month + 1), 5);

  // -33.875 puts 0:00 JST of the date against 2000 January 1, 12:00 (the 12 hours to noon and the
  // 9 hours of the time zone); ΔT follows the calendar year, not the March-based one.
  const double wholeDays = static_cast<double>(365 * y + 30 * month + k + leapDays + day);
  const double deltaT = (64.0 + 0.64 * static_cast<double>(calendarYear - 2000)) / kSecondsPerDay;
  return (wholeDays - 33.875) + deltaT;
}

double MakeDateCode(int year, int month, int day) {
  return static_cast<double>(year) * 10000.0 + static_cast<double>(month) * 100.0 + day;
}

bool IsComputedYear(int year) { return year >= kFirstYear && year <= kLastYear; }

std::string ComputedYearsText() { return std::to_string(kFirstYear) + "〜" + std::to_string(kLastYear) + " 年"; }

void SetTrialInstant(CalcState& state, double dayFraction) {
  state.DayFraction = dayFraction;
  state.ElapsedYears = (state.DayCount + dayFraction) / kDaysPerJulianYear;
}

}  // namespace nuvelo
