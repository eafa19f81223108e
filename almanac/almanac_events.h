#pragma once

#include <string_view>
#include <vector>

#include "almanac/period_runs.h"
#include "core/time_base.h"

namespace nuvelo {

enum class AlmanacEventKind {
  MoonPhase,    // 朔, 上弦, 望, 下弦, with their time
  SolarTerm,    // a named degree of the sun's longitude, with its time: the 24 terms, 土用, 入梅, 半夏
  SeasonalDay,  // a day counted from a solar term, without a time: 節分, 彼岸入り, 彼岸明け, 八十八夜,
                // 二百十日, 二百二十日
};

// One line of the almanac.
struct AlmanacEvent {
  CalendarDate Date;  // JST
  int Minute;         // minutes after 0:00 of Date, rounded to the nearest; -1 for a day without a time
  AlmanacEventKind Kind;
  std::string_view Name;
};

// The events listed on the dates of `year` (2000 to 2100), in time order.
//
// The moon's phases are solved for every lunation that reaches into the year (MoonPhaseInstant). The
// solar terms and the seasonal days with a time are the ones DetectSolarTerm finds date by date, with
// the hour it finds; the days without a time are counted from those dates: 節分 the day before 立春,
// 彼岸入り and 彼岸明け three days before and after 春分 and 秋分, 八十八夜, 二百十日 and 二百二十日 87, 209
// and 219 days after 立春.
//
// A time is rounded to the nearest minute (halves to even, as the program's minute texts); a time
// that rounds to 24:00 is listed at 00:00 of the next date, and in the year of that date.
// Order: by date; on a date, the days without a time first, then by minute; within one minute the
// moon's phase before the sun's named day. The order thus depends only on what the lines show.
// Throws InputError for a year outside 2000 to 2100.
std::vector<AlmanacEvent> AlmanacYearEvents(int year);

// The events of `month` (1 to 12) of `year`: the year's events on the dates of that month, the same
// lines in the same order. Throws InputError for a year outside 2000 to 2100 or a month outside 1 to 12.
std::vector<AlmanacEvent> AlmanacMonthEvents(int year, int month);

// The events of the period a run of `kind` covers around `date`: the date itself, its month or its
// year, as AlmanacYearEvents lists them.
std::vector<AlmanacEvent> AlmanacPeriodEvents(RunKind kind, const CalendarDate& date);

// `date` moved by `days` calendar days (negative: back).
CalendarDate AddDays(const CalendarDate& date, int days);

}  // namespace nuvelo
