#pragma once

#include "core/day_result.h"

namespace nuvelo {

// Given: `dateCode`, year * 10000 + month * 100 + day.
// Returned: in `result`, Year, Month, Day, WeekdayLabel, and DateLabel: " %4d/%.2d/%.2d " followed by
//   the weekday label: " 2008/10/15 （水）".
void FormatDateLabel(double dateCode, DayResult& result);

}  // namespace nuvelo
