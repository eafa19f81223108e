#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/month_calendar.h"
#include "almanac/run_description.h"
#include "output/day_record.h"

namespace nuvelo {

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
  // The record's column names, "年 月 日" to "時刻".
  std::array<std::string, kGridColumnCount> ColumnNames;
  // The month's records in the run, each as its 22 values without padding, empty where the record shows
  // a star marker (no event).
  std::vector<std::array<std::string, kGridColumnCount>> Rows;
  // The month's calendar at the run's place and moon-age hour.
  MonthCalendar Calendar;
};

// The run's records (`recordText`, each ended by a single CR) grouped by month, one sheet per month in
// the order the records come: a month run gives one sheet of its days, a year run twelve. A day run gives
// one sheet holding the date's single row, with the calendar of the date's month, so that every run can be
// printed the same way. The month of a record is read from its first value ("2024/05/01").
// Throws InputError for a record whose first value is not a date, and what BuildMonthCalendar throws for
// the run's place and moon-age hour.
std::vector<MonthSheet> MonthSheetsOf(std::string_view recordText, const RunDescription& run);

}  // namespace nuvelo
