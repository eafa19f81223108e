#pragma once

#include <string>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/day_details.h"
#include "core/day_result.h"
#include "core/time_base.h"

namespace nuvelo {

// Texts of the day's details for the files and the detail window.

// "05:12:09": hours after 0:00 JST to the nearest second (carried into the minute and the hour), the hour
// in two digits; empty for -1, the mark of an event that did not occur.
std::string DetailClockText(double hours);

// "2024-06-21T23:40:05": an instant given in hours after 0:00 JST of `date`, to the nearest second; 24
// and more fall on the following dates.
std::string DetailInstantText(const CalendarDate& date, double hours);

// "14:35:07": a length of time in hours, to the nearest second; empty for a negative length.
std::string DetailDurationText(double hours);

// "+1:02" or "-0:45": a change in seconds as minutes and seconds, to the nearest second, with its sign.
std::string DetailChangeText(double seconds);

// One line of the detail window: what it is and its value ("なし" for an event that does not occur).
struct DetailLine {
  std::string Label;
  std::string Value;
};

// The lines of the detail window for the date `day` and its details, in Japanese: the designed sun and
// moon events with their azimuths and the 16-point compass names, the three twilights, the golden and
// blue hours, the day length and its change, the dark hours with their total, and the moon's lit
// fraction at `moonAgeHour` and at transit, waxing or waning, then the moon's phase and the solar term
// or seasonal day of the date at the calendar's precise minute, from `events` (the almanac's lines of
// the date, AlmanacPeriodEvents of the day), as the month calendar gives them ("望 20:57", "夏至 17:24";
// "なし" for none). Times to the minute as the result fields give them ("4:41"); an instant on the next
// date is marked "翌".
std::vector<DetailLine> DayDetailsLines(const DayResult& day, const DayDetails& details, double moonAgeHour,
                                        const std::vector<AlmanacEvent>& events);

}  // namespace nuvelo
