#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanac/inputs.h"
#include "almanac/period_runs.h"
#include "almanac/places.h"
#include "csv_reader.h"
#include "output/csv_file.h"
#include "output/day_record.h"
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
    int noEvents = 0;
    for (std::size_t d = 0; d < outcome.Days.size(); ++d) {
      const DayResult& r = outcome.Days[d];
      const Row& row = rows[d + 1];
      SCOPED_TRACE(row[0]);
      char date[16];
      std::snprintf(date, sizeof date, "%4d/%.2d/%.2d", r.Year, r.Month, r.Day);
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
          r.TermName,
          Trim(r.TermTimeText),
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
