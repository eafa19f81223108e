#include "almanac/date_label.h"

#include "core/time_base.h"
#include "text/value_format.h"

namespace nuvelo {

void FormatDateLabel(double dateCode, DayResult& result) {
  const CalendarDate date = DecodeDateCode(dateCode);
  const int dayOfWeek = DayOfWeek(date.Year, date.Month, date.Day);
  result.Year = date.Year;
  result.Month = date.Month;
  result.Day = date.Day;
  result.WeekdayLabel.assign(WeekdayLabelOf(dayOfWeek));
  AssignDateLabelText(date.Year, date.Month, date.Day, dayOfWeek, result.DateLabel);
}

}  // namespace nuvelo
