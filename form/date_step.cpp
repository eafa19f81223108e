#include "form/date_step.h"

#include <cstdio>

namespace nuvelo {

namespace {

// Printf's "%.<digits>d": at least `digits` digits, leading zeros added.
std::string Digits(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%.*d", digits, value);
  return text;
}

}  // namespace

SpinnerRange DateSpinnerRange(DateSpinner spinner, int daysInMonth) {
  switch (spinner) {
    case DateSpinner::Year:
      return {kFirstYear - 1, kLastYear + 1};
    case DateSpinner::Month:
      return {0, 13};
    case DateSpinner::Day:
      break;
  }
  return {0, daysInMonth + 1};
}

DateStep LimitDayToMonth(const CalendarDate& date) {
  const int days = DaysInMonth(date.Year, date.Month);
  CalendarDate limited = date;
  if (limited.Day > days) limited.Day = days;
  return {limited, days};
}

DateStep StepDate(const CalendarDate& moved, DateSpinner spinner, StepDirection direction) {
  const bool up = direction == StepDirection::Up;
  CalendarDate date = moved;
  switch (spinner) {
    case DateSpinner::Year:
      if (up && date.Year > kLastYear) date.Year = kFirstYear;
      if (!up && date.Year < kFirstYear) date.Year = kLastYear;
      return LimitDayToMonth(date);
    case DateSpinner::Month:
      if (up && date.Month == 13) date.Month = 1;
      if (!up && date.Month == 0) date.Month = 12;
      return LimitDayToMonth(date);
    case DateSpinner::Day:
      break;
  }
  // A day click wraps within the month the fields show.
  const int days = DaysInMonth(date.Year, date.Month);
  if (up && date.Day > days) date.Day = 1;
  if (!up && date.Day == 0) date.Day = days;
  return {date, days};
}

DateTexts DateFieldTexts(const CalendarDate& date) {
  return {Digits(date.Year, 4), Digits(date.Month, 2), Digits(date.Day, 2)};
}

}  // namespace nuvelo
