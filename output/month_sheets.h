#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/month_calendar.h"
#include "almanac/run_description.h"
#include "core/day_result.h"
#include "output/record_columns.h"

namespace nuvelo {

// One date's row on a sheet: its weekday (Sunday = 1 to Saturday = 7), the national holiday of the date
// from the calendar's precise engine (empty if none; the sheet prints the date red as on a Sunday) and
// its values without padding, empty where the record shows a star marker (no event).
struct SheetRow {
  int Weekday = 0;
  std::string Holiday;
  ColumnTexts Values;
};

// One printed page of a run: a month's rows under a title that says where and how they were computed,
// with the month calendar of the moon's phases beside them.
struct MonthSheet {
  int Year = 0;
  int Month = 0;
  // The place without its filling blanks: "東京".
  std::string PlaceName;
  // "東京　2024年5月".
  std::string Title;
  // The place as typed and how the run was made: "東経 139.741464°　北緯 35.657694°（世界測地系）　標高 0 m
  // 月齢算定時刻 12 時　小数点以下表示 なし" (one line; the blanks between the parts are ideographic).
  // A negative longitude shows as 西経, a negative latitude as 南緯, each without its minus sign.
  std::string PlaceLine;
  // Whether the values show tenths (times to tenths of a minute, angles to tenths of a degree).
  bool Decimals = false;
  // The month's dates in the run, each with its 22 values in the Plain style of the record's columns
  // (RecordColumns names them).
  std::vector<SheetRow> Rows;
  // The month's calendar at the run's place and moon-age hour.
  MonthCalendar Calendar;
};

// The run's dates (`days`, in calendar order) grouped by month, one sheet per month in the order the dates
// come: a month run gives one sheet of its days, a year run twelve. A day run gives one sheet holding the
// date's single row, with the calendar of the date's month, so that every run can be printed the same
// way. The calendar of a year at the run's place (ComputeCalendarYear: the almanac's events with the
// eclipses the place sees, holidays and lunisolar months) is computed once for all its sheets and rows.
// Throws what BuildMonthCalendar throws for the run's place and moon-age hour.
std::vector<MonthSheet> MonthSheetsOf(const std::vector<DayResult>& days, const RunDescription& run);

}  // namespace nuvelo
