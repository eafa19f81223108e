#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/inputs.h"
#include "almanac/period_runs.h"
#include "almanac/places.h"
#include "calendar/solar_terms.h"
#include "csv_reader.h"
#include "output/csv_file.h"
#include "output/day_record.h"
#include "record_run.h"
#include "text/value_format.h"

namespace nuvelo {
namespace {

using testing_support::ReadCsv;
using testing_support::Row;

std::string Trim(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct RunOutcome {
  std::string RecordText;
  std::vector<DayResult> Days;
};

RunOutcome MonthRun(const PlaceTexts& place, int year, int month, double hour, bool decimals) {
  CalcState state;
  DayResult result;
  RunState run;
  run.MoonAgeHour = hour;
  run.DecimalsMode = decimals;
  ReadInputs(place, {std::to_string(year), month < 10 ? "0" + std::to_string(month) : std::to_string(month), "01"},
             state, result, run.DateCodeText);
  std::vector<DayResult> days;
  RunPeriod(RunKind::Month, {year, month, 1}, state, result, run, [&](const DayResult& day, RunState& r) {
    OutputDay(day, r);
    days.push_back(day);
  });
  return {run.RecordText, days};
}

// Every cell of every row, read back with a CSV reader, against the day's results: the times and angles
// in the record's style without padding, an empty cell where there is no event, then the place.
TEST(CsvText, EveryCellMatchesTheDaysResults) {
  struct Case {
    const char* name;
    PlaceTexts place;
    int year, month;
    double hour;
    bool decimals;
  };
  // clang-format off
  const Case kCases[] = {
      {"東　京　", {"139.741464", " 35.657694", "0"}, 2008, 10, 12, true},
      {"富士山頂", {"138.727365", " 35.360628", "3776"}, 2024, 5, 0, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const RunOutcome outcome = MonthRun(c.place, c.year, c.month, c.hour, c.decimals);
    const std::vector<Row> rows = ReadCsv(CsvText(outcome.Days, {c.name, c.place, c.hour, c.decimals}, false));
    ASSERT_EQ(rows.size(), outcome.Days.size() + 1);
    ASSERT_EQ(rows[0].size(), 27u);
    EXPECT_EQ(rows[0][0], "年月日");
    EXPECT_EQ(rows[0][3], "日出方位");
    EXPECT_EQ(rows[0][22], "地名");

    // With decimals every time is a time of day to the second ("6:50:24"), which spreadsheets read as
    // one; "6:50.4" would be read as 0:06:50.
    const auto time = [&](double hours) {
      return hours < 0 ? "" : Trim(c.decimals ? FormatHourMinuteSecond(hours) : FormatHourMinute(hours));
    };
    const auto angle = [&](double hours, double degrees) {
      return hours < 0 ? "" : Trim(c.decimals ? FormatFixed(degrees, 5, 1) : FormatFixed(degrees, 4, 0));
    };
    const auto transit = [](double hours) { return hours < 0 ? "" : Trim(FormatHourMinuteSecond(hours)); };
    // The named day and its minute as the almanac's list gives them (the record's names: 土用, 半夏).
    const std::vector<AlmanacEvent> almanac = AlmanacMonthEvents(c.year, c.month);
    const auto term = [&](int day) {
      for (const AlmanacEvent& event : almanac) {
        if (event.Kind != AlmanacEventKind::SolarTerm || event.Date.Day != day) continue;
        char minute[16];
        std::snprintf(minute, sizeof minute, "%d:%02d", event.Minute / 60, event.Minute % 60);
        return std::pair<std::string, std::string>(SolarTermName(event.Degree), minute);
      }
      return std::pair<std::string, std::string>();
    };
    int noEvents = 0, terms = 0;
    for (std::size_t d = 0; d < outcome.Days.size(); ++d) {
      const DayResult& r = outcome.Days[d];
      const Row& row = rows[d + 1];
      SCOPED_TRACE(row[0]);
      char date[16];
      std::snprintf(date, sizeof date, "%4d/%.2d/%.2d", r.Year, r.Month, r.Day);
      const auto [termName, termMinute] = term(r.Day);
      terms += !termName.empty();
      const Row expected = {
          date,
          r.WeekdayLabel,
          time(r.SunRise),
          angle(0, r.SunRiseAzimuth),
          time(r.SunSet),
          angle(0, r.SunSetAzimuth),
          time(r.Dawn),
          angle(0, r.DawnAzimuth),
          time(r.Dusk),
          angle(0, r.DuskAzimuth),
          transit(r.SunTransit),
          angle(0, r.SunTransitAltitude),
          time(r.MoonRise),
          angle(r.MoonRise, r.MoonRiseAzimuth),
          time(r.MoonSet),
          angle(r.MoonSet, r.MoonSetAzimuth),
          transit(r.MoonTransit),
          angle(r.MoonTransit, r.MoonTransitAltitude),
          Trim(FormatFixed(r.MoonAge, 4, 1)),
          r.TideName,
          termName,
          termMinute,
          PlainPlaceName(c.name),
          Trim(c.place.Longitude),
          Trim(c.place.Latitude),
          c.place.Elevation,
          GeneralDecimalText(c.hour),
      };
      EXPECT_EQ(row, expected);
      for (const std::size_t column : {2u, 4u, 6u, 8u, 10u, 12u, 14u, 16u}) {
        if (!row[column].empty()) {
          EXPECT_EQ(row[column].find('.'), std::string::npos) << row[column];
        }
      }
      noEvents += (r.MoonRise < 0) + (r.MoonSet < 0) + (r.MoonTransit < 0);
    }
    EXPECT_GT(noEvents, 0);  // the month shows the empty cell of a missing moon event
    EXPECT_GT(terms, 0);
  }
}

// The named day of a date and its time are the calendar's precise ones, the minute the almanac's list
// and the month calendar give (夏至 2026: 17:24, where the grid and the export file show 17:26:32), on the
// date the precise engine puts it (雨水 2030: 02-19 0:00, where the grid has 02-18 23:59:03).
TEST(CsvText, NamedDayAtThePreciseMinute) {
  struct Case {
    CalendarDate date;
    const char* name;
    const char* time;
    const char* record;  // the record's time, which the grid keeps
  };
  // clang-format off
  const Case kCases[] = {
      {{2026, 6, 21}, "夏至", "17:24", "17:26:32"},
      {{2030, 2, 18}, "", "", "23:59:03"},
      {{2030, 2, 19}, "雨水", "0:00", ""},
      {{2030, 2, 20}, "", "", ""},
  };
  // clang-format on
  const PlaceTexts tokyo{"139.741464", "35.657694", "0"};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
    const std::vector<DayResult> days = testing_support::DaysOf(RunKind::Day, c.date, tokyo, 12, false);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(Trim(days[0].TermTimeText), c.record);
    const std::vector<Row> rows = ReadCsv(CsvText(days, {"東　京　", tokyo}, false));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][20], c.name);
    EXPECT_EQ(rows[1][21], c.time);
  }
}

TEST(CsvText, ByteOrderMarkAndLineEnds) {
  const RunOutcome outcome = MonthRun({"139.741464", "35.657694", "0"}, 2000, 2, 12, false);
  const std::string plain = CsvText(outcome.Days, {"東　京　", {"139.741464", "35.657694", "0"}}, false);
  const std::string marked = CsvText(outcome.Days, {"東　京　", {"139.741464", "35.657694", "0"}}, true);
  EXPECT_EQ(marked, "\xEF\xBB\xBF" + plain);
  EXPECT_TRUE(plain.starts_with("年月日,"));
  EXPECT_TRUE(plain.ends_with("\r\n"));
  EXPECT_EQ(ReadCsv(plain).size(), 30u);  // header and the 29 days of February 2000
  // No bare CR or LF: every LF follows a CR.
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == '\n') {
      EXPECT_EQ(plain[i - 1], '\r') << i;
    }
    if (plain[i] == '\r') {
      EXPECT_EQ(plain[i + 1], '\n') << i;
    }
  }
}

// The header row is what spreadsheets and scripts find the columns by: fixed, byte for byte, with and
// without the day's details.
TEST(CsvText, HeaderRowIsFixed) {
  constexpr std::string_view kHeader =
      "年月日,曜日,日出,日出方位,日没,日没方位,夜明,夜明方位,日暮,日暮方位,日南中,日南中高度,月出,月出方位,月没,"
      "月没方位,月南中,月南中高度,月齢,潮汐,24節気,24節気時刻,地名,東経(度),北緯(度),標高(m),月齢算定時刻(時)";
  constexpr std::string_view kDetails =
      "市民薄明始,市民薄明終,航海薄明始,航海薄明終,天文薄明始,天文薄明終,"
      "朝ゴールデンアワー始,朝ゴールデンアワー終,夕ゴールデンアワー始,夕ゴールデンアワー終,"
      "朝ブルーアワー始,朝ブルーアワー終,夕ブルーアワー始,夕ブルーアワー終,"
      "昼の長さ,昼の長さ前日差(秒),暗夜,暗夜合計,月輝面比(%),月輝面比南中時(%),月の満ち欠け";
  const RunOutcome outcome = MonthRun({"139.741464", "35.657694", "0"}, 2000, 2, 12, false);
  const RunDescription run{"東　京　", {"139.741464", "35.657694", "0"}};
  const std::string plain = CsvText(outcome.Days, run, false);
  EXPECT_EQ(plain.substr(0, plain.find("\r\n")), kHeader);
  const std::string detailed = CsvText(outcome.Days, run, false, std::vector<DayDetails>(outcome.Days.size()));
  EXPECT_EQ(detailed.substr(0, detailed.find("\r\n")), std::string(kHeader) + "," + std::string(kDetails));
}

TEST(CsvField, QuotesOnlyWhereNeeded) {
  struct Case {
    const char* value;
    const char* field;
  };
  // clang-format off
  const Case kCases[] = {
      {"東京", "東京"}, {"", ""}, {" 6:05", " 6:05"}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""}, {"lf\n", "\"lf\n\""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CsvField(c.value), c.field);
    EXPECT_EQ(ReadCsv(CsvField(c.value) + "\r\n"), std::vector<Row>{{c.value}});
  }
}

}  // namespace
}  // namespace nuvelo
