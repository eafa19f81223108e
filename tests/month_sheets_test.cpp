#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "output/day_record.h"
#include "output/month_sheets.h"
#include "record_run.h"
#include "text/trim.h"
#include "text/value_format.h"

namespace nuvelo {
namespace {

using testing_support::DaysOf;

PlaceTexts Tokyo() { return StationPlaceTexts(StationTable(), 0, CommandLinePlace{}); }

// The rows of the sheets, one after the other.
std::vector<std::vector<std::string>> RowsOf(const std::vector<MonthSheet>& sheets) {
  std::vector<std::vector<std::string>> rows;
  for (const MonthSheet& sheet : sheets) {
    for (const SheetRow& row : sheet.Rows) rows.emplace_back(row.Values.begin(), row.Values.end());
  }
  return rows;
}

// What the export file shows of the same dates: each record's values without the blanks around them,
// empty where the record shows a star marker. The sheets print what the file holds.
std::vector<std::vector<std::string>> ValuesOf(const std::vector<DayResult>& days, bool decimals) {
  std::string records;
  for (const DayResult& day : days) AppendRecord(day, decimals, records);
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < records.size()) {
    const std::size_t end = records.find('\r', start);
    const std::string record = records.substr(start, end - start);
    start = end + 1;
    std::vector<std::string>& values = rows.emplace_back();
    for (std::size_t from = 0;;) {
      const std::size_t comma = record.find(',', from);
      std::string value = record.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      value.erase(0, value.find_first_not_of(' '));
      value.erase(value.find_last_not_of(' ') + 1);
      if (!value.empty() && value.find_first_not_of("*:.") == std::string::npos) value.clear();
      values.push_back(value);
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
  }
  return rows;
}

// A year run gives a sheet for each month in order, each with the month's dates and its calendar; every
// sheet carries the same title line and column names.
TEST(MonthSheetsOf, YearRunGivesTwelveMonths) {
  const PlaceTexts place{"141.3469", " 43.0642", "30"};
  const std::vector<DayResult> days = DaysOf(RunKind::Year, {2024, 7, 9}, place, 6, true);
  const std::vector<MonthSheet> sheets = MonthSheetsOf(days, {"札　幌　", place, 6, true});

  ASSERT_EQ(sheets.size(), 12u);
  EXPECT_EQ(RowsOf(sheets), ValuesOf(days, true));
  for (int month = 1; month <= 12; ++month) {
    const MonthSheet& sheet = sheets[static_cast<std::size_t>(month - 1)];
    SCOPED_TRACE(month);
    EXPECT_EQ(sheet.Year, 2024);
    EXPECT_EQ(sheet.Month, month);
    EXPECT_EQ(sheet.PlaceName, "札幌");
    EXPECT_EQ(sheet.Title, "札幌　2024年" + std::to_string(month) + "月");
    EXPECT_EQ(sheet.PlaceLine,
              "東経 141.3469°　北緯 43.0642°（世界測地系）　標高 30 m　月齢算定時刻 6 時　小数点以下表示 あり");
    EXPECT_TRUE(sheet.Decimals);
    ASSERT_EQ(static_cast<int>(sheet.Rows.size()), DaysInMonth(2024, month));
    char first[16];
    std::snprintf(first, sizeof first, "2024/%02d/01", month);
    EXPECT_EQ(sheet.Rows.front().Values.front(), first);
    for (std::size_t d = 0; d < sheet.Rows.size(); ++d) {
      EXPECT_EQ(sheet.Rows[d].Weekday, DayOfWeek(2024, month, static_cast<int>(d) + 1));
    }
    EXPECT_EQ(sheet.Calendar.Year, 2024);
    EXPECT_EQ(sheet.Calendar.Month, month);
    EXPECT_EQ(sheet.Calendar.MoonAgeHour, 6.0);
    EXPECT_EQ(sheet.Calendar.Days.size(), sheet.Rows.size());
  }
  // February of a leap year, and the moon age of each date in the calendar agrees with its row.
  EXPECT_EQ(sheets[1].Rows.size(), 29u);
  for (const MonthSheet& sheet : sheets) {
    for (std::size_t d = 0; d < sheet.Rows.size(); ++d) {
      EXPECT_EQ(sheet.Rows[d].Values[18], Trim(FormatFixed(sheet.Calendar.Days[d].MoonAge, 4, 1)))
          << sheet.Rows[d].Values[0];
    }
  }
}

// A month run gives its month; a day run the date's single row under its month's calendar. The place
// line shows the place texts without the blanks around them, a western longitude and a southern latitude
// without their minus sign.
TEST(MonthSheetsOf, MonthAndDayRuns) {
  struct Case {
    const char* name;
    RunKind kind;
    CalendarDate date;
    PlaceTexts place;
    double hour;
    bool decimals;
    std::size_t rows;
    const char* title;
    const char* placeLine;
  };
  // clang-format off
  const Case kCases[] = {
      {"東　京　", RunKind::Month, {2000, 2, 14}, Tokyo(), 12, false, 29, "東京　2000年2月",
       "東経 139.741464°　北緯 35.657694°（世界測地系）　標高 0 m　月齢算定時刻 12 時　小数点以下表示 なし"},
      {"富士山頂", RunKind::Day, {2024, 5, 9}, StationPlaceTexts(StationTable(), 49, CommandLinePlace{}), 0, false, 1,
       "富士山頂　2024年5月",
       "東経 138.727365°　北緯 35.360628°（世界測地系）　標高 3776 m　月齢算定時刻 0 時　小数点以下表示 なし"},
      {"予　備  ", RunKind::Day, {2026, 6, 21}, {" -70.6693", "-33.4489", "570"}, 18, true, 1, "予備　2026年6月",
       "西経 70.6693°　南緯 33.4489°（世界測地系）　標高 570 m　月齢算定時刻 18 時　小数点以下表示 あり"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    const std::vector<DayResult> days = DaysOf(c.kind, c.date, c.place, c.hour, c.decimals);
    const std::vector<MonthSheet> sheets = MonthSheetsOf(days, {c.name, c.place, c.hour, c.decimals});
    ASSERT_EQ(sheets.size(), 1u);
    const MonthSheet& sheet = sheets.front();
    EXPECT_EQ(sheet.Title, c.title);
    EXPECT_EQ(sheet.PlaceLine, c.placeLine);
    EXPECT_EQ(sheet.Decimals, c.decimals);
    EXPECT_EQ(sheet.Rows.size(), c.rows);
    EXPECT_EQ(RowsOf(sheets), ValuesOf(days, c.decimals));
    EXPECT_EQ(static_cast<int>(sheet.Calendar.Days.size()), DaysInMonth(c.date.Year, c.date.Month));
    EXPECT_EQ(sheet.Calendar.MoonAgeHour, c.hour);
  }
}

// Empty cells stay empty: a month with a date on which the moon does not rise.
TEST(MonthSheetsOf, MissingEventsStayEmpty) {
  const std::vector<DayResult> days = DaysOf(RunKind::Month, {2024, 5, 1}, Tokyo(), 12, false);
  const std::vector<MonthSheet> sheets = MonthSheetsOf(days, {"東　京　", Tokyo(), 12, false});
  ASSERT_EQ(sheets.size(), 1u);
  int empty = 0;
  for (const SheetRow& row : sheets.front().Rows) {
    if (row.Values[12].empty()) {
      EXPECT_TRUE(row.Values[13].empty()) << row.Values[0];
      ++empty;
    }
  }
  EXPECT_EQ(empty, 1);  // no moonrise on one date of the month
}

// Each row carries its date's national holiday: the days of Golden Week 2024 with the 振替休日 of 5/6, a
// year run across 2019's one-off days, and a day run's single row.
TEST(MonthSheetsOf, RowsCarryTheirHolidays) {
  struct Case {
    RunKind kind;
    CalendarDate date;
    std::vector<std::pair<CalendarDate, std::string>> holidays;  // of the dates in the run, in order
  };
  // clang-format off
  const Case kCases[] = {
      {RunKind::Month, {2024, 5, 1},
       {{{2024, 5, 3}, "憲法記念日"}, {{2024, 5, 4}, "みどりの日"}, {{2024, 5, 5}, "こどもの日"}, {{2024, 5, 6}, "振替休日"}}},
      {RunKind::Day, {2021, 7, 23}, {{{2021, 7, 23}, "スポーツの日"}}},
      {RunKind::Day, {2021, 10, 11}, {}},
      {RunKind::Year, {2019, 1, 1},
       {{{2019, 1, 1}, "元日"},         {{2019, 1, 14}, "成人の日"},     {{2019, 2, 11}, "建国記念の日"},
        {{2019, 3, 21}, "春分の日"},    {{2019, 4, 29}, "昭和の日"},     {{2019, 4, 30}, "国民の休日"},
        {{2019, 5, 1}, "天皇の即位の日"}, {{2019, 5, 2}, "国民の休日"},   {{2019, 5, 3}, "憲法記念日"},
        {{2019, 5, 4}, "みどりの日"},   {{2019, 5, 5}, "こどもの日"},   {{2019, 5, 6}, "振替休日"},
        {{2019, 7, 15}, "海の日"},      {{2019, 8, 11}, "山の日"},      {{2019, 8, 12}, "振替休日"},
        {{2019, 9, 16}, "敬老の日"},    {{2019, 9, 23}, "秋分の日"},    {{2019, 10, 14}, "体育の日"},
        {{2019, 10, 22}, "即位礼正殿の儀の行われる日"}, {{2019, 11, 3}, "文化の日"}, {{2019, 11, 4}, "振替休日"},
        {{2019, 11, 23}, "勤労感謝の日"}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.date.Year) + "/" + std::to_string(c.date.Month) + "/" + std::to_string(c.date.Day));
    const std::vector<DayResult> days = DaysOf(c.kind, c.date, Tokyo(), 12, false);
    const std::vector<MonthSheet> sheets = MonthSheetsOf(days, {"東　京　", Tokyo(), 12, false});
    std::vector<std::pair<CalendarDate, std::string>> holidays;
    for (const MonthSheet& sheet : sheets) {
      for (std::size_t r = 0; r < sheet.Rows.size(); ++r) {
        const SheetRow& row = sheet.Rows[r];
        if (row.Holiday.empty()) continue;
        // "2024/05/06": the row's own date.
        const CalendarDate date{std::stoi(row.Values[0].substr(0, 4)), std::stoi(row.Values[0].substr(5, 2)),
                                std::stoi(row.Values[0].substr(8, 2))};
        holidays.emplace_back(date, row.Holiday);
        // The calendar beside the rows names the same holiday.
        EXPECT_EQ(sheet.Calendar.Days[static_cast<std::size_t>(date.Day - 1)].Holiday, row.Holiday);
      }
    }
    ASSERT_EQ(holidays.size(), c.holidays.size());
    for (std::size_t i = 0; i < holidays.size(); ++i) {
      EXPECT_EQ(std::tuple(holidays[i].first.Year, holidays[i].first.Month, holidays[i].first.Day, holidays[i].second),
                std::tuple(c.holidays[i].first.Year, c.holidays[i].first.Month, c.holidays[i].first.Day,
                           c.holidays[i].second));
    }
  }
}

// A sheet's calendar is the run's place's: the 2030-06-01 eclipse is 金環日食 on 札幌's sheet and
// 部分日食 on 東京's.
TEST(MonthSheetsOf, CalendarShowsTheEclipseAsThePlaceSeesIt) {
  struct Case {
    int station;
    const char* name;
  };
  const Case kCases[] = {{2, "金環日食"}, {0, "部分日食"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const PlaceTexts place = StationPlaceTexts(StationTable(), c.station, CommandLinePlace{});
    const std::vector<MonthSheet> sheets =
        MonthSheetsOf(DaysOf(RunKind::Day, {2030, 6, 1}, place, 12, false), {"", place, 12, false});
    ASSERT_EQ(sheets.size(), 1u);
    std::vector<std::string> eclipses;
    for (const AlmanacEvent& event : sheets[0].Calendar.Days[0].Events) {
      if (event.Kind == AlmanacEventKind::Eclipse) eclipses.emplace_back(event.Name);
    }
    EXPECT_EQ(eclipses, std::vector<std::string>{c.name});
  }
}

TEST(MonthSheetsOf, NoDatesGiveNoSheets) { EXPECT_TRUE(MonthSheetsOf({}, {"東　京　", Tokyo(), 12, false}).empty()); }

}  // namespace
}  // namespace nuvelo
