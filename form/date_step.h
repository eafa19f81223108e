#pragma once

#include <optional>
#include <string_view>

#include "almanac/inputs.h"
#include "core/constants.h"
#include "core/time_base.h"

namespace nuvelo {

// The three date spinners beside the year, month and day fields, and the way a click moves one.
enum class DateSpinner { Year, Month, Day };
enum class StepDirection { Up, Down };

// A date the fields show, with the length of its month.
struct DateStep {
  CalendarDate Date;
  int DaysInMonth;
};

// The positions a spinner takes: one beyond what its field shows at both ends (years 1999 and 2101,
// months 0 and 13, days 0 and `daysInMonth` + 1). The outer values last only from a click to its wrap.
struct SpinnerRange {
  int Min;
  int Max;
};
SpinnerRange DateSpinnerRange(DateSpinner spinner, int daysInMonth);

// The day limit: the length of `date`'s month (February following the Gregorian rule for its year),
// and the date with a day beyond that length cut to it.
DateStep LimitDayToMonth(const CalendarDate& date);

// What a click on `spinner` leaves in the date fields. `moved` holds the positions of the three
// spinners after the click moved the clicked one within its range (DateSpinnerRange): a position
// beyond what the fields show wraps, in the direction of the click, to the other end: a year past
// 2100 to 2000 and below 2000 to 2100, month 13 to 1 and 0 to 12, a day past the month's length to 1
// and day 0 to the last day. Nothing carries: a month wrap leaves the year, a day wrap the month.
// After a year or month click a day beyond the new month's length is cut to it.
DateStep StepDate(const CalendarDate& moved, DateSpinner spinner, StepDirection direction);

// A date chosen outside the spinners (the calendar popup, 今日, a calendar day, a grid row) as the
// fields show it, with the length of its month. Throws InputError with a Japanese message naming the
// date when its year lies outside 2000 to 2100 or the date does not exist.
DateStep ChosenDate(const CalendarDate& date);

// A date typed as "2040/05/01", "2040-05-01", "2040/5/1" or "20400501" (full-width digits and blanks
// read like ASCII ones), as ChosenDate takes it. Throws InputError naming the text when it is not such
// a date.
DateStep ChosenDate(std::string_view text);

// A month of the month calendar.
struct CalendarMonth {
  int Year;
  int Month;
  bool operator==(const CalendarMonth&) const = default;
};

// The month `months` months after `month` (before it when negative), as "前月" and "翌月" of the
// month calendar step, or nothing when that month lies outside 2000 to 2100.
std::optional<CalendarMonth> StepMonth(const CalendarMonth& month, int months);

// The texts of the date fields: the year in four digits, month and day in two ("2024", "05", "09").
DateTexts DateFieldTexts(const CalendarDate& date);

}  // namespace nuvelo
