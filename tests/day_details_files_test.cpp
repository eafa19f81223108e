// The day's details in nuvelo-cli's JSON, CSV (--extra) and iCalendar (--ics-twilight) files, read back
// with a JSON library, the test's CSV reader and libical, against ComputeDayDetails of each date
// computed on its own (not through a run).
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/day_details.h"
#include "almanac/day_pipeline.h"
#include "cli/cli_run.h"
#include "core/civil_days.h"
#include "csv_reader.h"
#include "output/csv_file.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using Json = nlohmann::json;
using testing_support::ReadCsv;
using testing_support::Row;

std::string RunCliOut(std::vector<std::string_view> arguments, int expectedCode = 0) {
  std::ostringstream out, err;
  const int code = CliMain(arguments, out, err);
  EXPECT_EQ(code, expectedCode) << err.str();
  return out.str();
}

struct Place {
  const char* name;
  std::vector<std::string_view> arguments;  // how nuvelo-cli is given the place
  double longitude, latitude, elevation;    // world geodetic, as typed or as the station's texts give it
};

const Place kTokyo{"東京", {"--station", "0"}, 139.741464, 35.657694, 0};
// A typed place at 55° N at midsummer: the sun stays above -12°, so there is no nautical or astronomical
// twilight and no dark hour.
const Place kNorth{"55°N", {"--lon", "141.6755", "--lat", "55", "--elev", "10"}, 141.6755, 55, 10};

struct Expected {
  CalendarDate date;
  DayResult day;
  DayDetails details;
};

// Each date of the period computed on its own: ComputeDay, then ComputeDayDetails on its state.
std::vector<Expected> ExpectedDays(const Place& place, const CalendarDate& first, int count, double hour) {
  std::vector<Expected> days;
  for (int i = 0; i < count; ++i) {
    const CalendarDate date = AddDays(first, i);
    CalcState state =
        testing_support::StateAt(place.longitude, place.latitude, place.elevation, date.Year, date.Month, date.Day);
    char code[16];
    std::snprintf(code, sizeof code, "%04d%02d%02d", date.Year, date.Month, date.Day);
    Expected e{date, {}, {}};
    ComputeDay(state, e.day, code, hour);
    e.details = ComputeDayDetails(state, e.day, hour);
    days.push_back(e);
  }
  return days;
}

// "05:12:09" as hours; NaN for anything else.
double ClockHours(const std::string& text) {
  int h, m, s;
  char end;
  if (text.size() != 8 || std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &end) != 3) return NAN;
  return h + m / 60.0 + s / 3600.0;
}

// "2024-06-22T02:10:00" as hours after 0:00 JST of `date`.
double InstantHours(const std::string& text, const CalendarDate& date) {
  int y, mo, d, h, mi, s;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return NAN;
  const long days = DaysFromCivil({y, mo, d}) - DaysFromCivil(date);
  return days * 24.0 + h + mi / 60.0 + s / 3600.0;
}

// Half a second of rounding to the second, and the float of a text's parse.
constexpr double kHalfSecond = 0.5001 / 3600.0;

void ExpectClock(const Json& value, double expected, const char* what) {
  SCOPED_TRACE(what);
  if (expected < 0.0) {
    EXPECT_TRUE(value.is_null()) << value;
    return;
  }
  ASSERT_TRUE(value.is_string()) << value;
  EXPECT_NEAR(ClockHours(value.get<std::string>()), expected, kHalfSecond);
}

void ExpectClockText(const std::string& value, double expected, const char* what) {
  SCOPED_TRACE(what);
  if (expected < 0.0) {
    EXPECT_EQ(value, "");
    return;
  }
  EXPECT_NEAR(ClockHours(value), expected, kHalfSecond);
}

TEST(DayDetailsFiles, JsonHoldsEveryDetailOfEachDate) {
  struct Case {
    const Place* place;
    const char* period;  // --month or --day
    const char* value;
    CalendarDate first;
    int count;
    bool someDarkHours;  // at least one date of the period has dark hours
    bool astronomical;   // the sun reaches -18° on every date
  };
  // clang-format off
  const Case kCases[] = {
      {&kTokyo, "--month", "202401", {2024, 1, 1}, 31, true, true},
      {&kNorth, "--day", "20240621", {2024, 6, 21}, 1, false, false},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.place->name);
    std::vector<std::string_view> arguments = c.place->arguments;
    arguments.insert(arguments.end(), {c.period, c.value, "--format", "json"});
    const Json dates = Json::parse(RunCliOut(arguments));
    const std::vector<Expected> expected = ExpectedDays(*c.place, c.first, c.count, 12);
    ASSERT_EQ(dates.size(), expected.size());
    bool anyDark = false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Json& o = dates[i];
      const Expected& e = expected[i];
      const DayDetails& d = e.details;
      SCOPED_TRACE(o["date"].get<std::string>());
      ExpectClock(o["twilight"]["civil"]["begin"], d.Civil.Begin, "civil begin");
      ExpectClock(o["twilight"]["civil"]["end"], d.Civil.End, "civil end");
      ExpectClock(o["twilight"]["nautical"]["begin"], d.Nautical.Begin, "nautical begin");
      ExpectClock(o["twilight"]["nautical"]["end"], d.Nautical.End, "nautical end");
      ExpectClock(o["twilight"]["astronomical"]["begin"], d.Astronomical.Begin, "astronomical begin");
      ExpectClock(o["twilight"]["astronomical"]["end"], d.Astronomical.End, "astronomical end");
      EXPECT_EQ(o["twilight"]["astronomical"]["begin"].is_null(), !c.astronomical);
      ExpectClock(o["golden_hour"]["morning"]["begin"], d.GoldenMorning.Begin, "golden morning begin");
      ExpectClock(o["golden_hour"]["morning"]["end"], d.GoldenMorning.End, "golden morning end");
      ExpectClock(o["golden_hour"]["evening"]["begin"], d.GoldenEvening.Begin, "golden evening begin");
      ExpectClock(o["golden_hour"]["evening"]["end"], d.GoldenEvening.End, "golden evening end");
      ExpectClock(o["blue_hour"]["morning"]["begin"], d.BlueMorning.Begin, "blue morning begin");
      ExpectClock(o["blue_hour"]["morning"]["end"], d.BlueMorning.End, "blue morning end");
      ExpectClock(o["blue_hour"]["evening"]["begin"], d.BlueEvening.Begin, "blue evening begin");
      ExpectClock(o["blue_hour"]["evening"]["end"], d.BlueEvening.End, "blue evening end");
      ExpectClock(o["day_length"], d.DayLengthHours, "day length");
      ASSERT_EQ(o["day_length_change_seconds"].is_null(), !d.DayLengthChangeSeconds.has_value());
      if (d.DayLengthChangeSeconds) {
        EXPECT_NEAR(o["day_length_change_seconds"].get<double>(), *d.DayLengthChangeSeconds, 0.5);
      }

      ASSERT_TRUE(o["dark_hours"].is_array());
      ASSERT_EQ(o["dark_hours"].size(), d.DarkHours.size());
      for (std::size_t k = 0; k < d.DarkHours.size(); ++k) {
        EXPECT_NEAR(InstantHours(o["dark_hours"][k]["begin"], e.date), d.DarkHours[k].Begin, kHalfSecond);
        EXPECT_NEAR(InstantHours(o["dark_hours"][k]["end"], e.date), d.DarkHours[k].End, kHalfSecond);
        anyDark = true;
      }
      EXPECT_NEAR(ClockHours(o["dark_hours_total"]), d.DarkHoursTotal, kHalfSecond);

      // The designed moon values stay; the lit fraction joins them, to a tenth of a percent.
      const Json& moon = o["moon"];
      EXPECT_TRUE(moon.contains("age"));
      EXPECT_NEAR(moon["illumination"].get<double>(), d.MoonIlluminationAtAgeHour, 0.05);
      EXPECT_GE(moon["illumination"].get<double>(), 0.0);
      EXPECT_LE(moon["illumination"].get<double>(), 100.0);
      EXPECT_EQ(moon["waxing"].get<bool>(), d.MoonWaxing);
      if (d.MoonIlluminationAtTransit < 0.0) {
        EXPECT_TRUE(moon["illumination_at_transit"].is_null());
      } else {
        EXPECT_NEAR(moon["illumination_at_transit"].get<double>(), d.MoonIlluminationAtTransit, 0.05);
      }
    }
    EXPECT_EQ(anyDark, c.someDarkHours);
  }
}

// The day length is the difference of the sunset and the sunrise beside it, to the second, and its
// change the difference of two consecutive day lengths, on every date of a year at places from 那覇 to
// 根室 and the summit of 富士山 (札幌 over two years: 2031-12-05 once differed by 6 s).
TEST(DayDetailsFiles, DayLengthIsSunsetMinusSunriseOfTheSameDate) {
  struct Case {
    std::vector<std::string_view> arguments;
  };
  // clang-format off
  const Case kCases[] = {
      {{"--station", "2", "--year", "2031"}},
      {{"--station", "2", "--year", "2032"}},
      {{"--station", "0", "--year", "2031"}},
      {{"--station", "48", "--year", "2050"}},
      {{"--lon", "145.5833", "--lat", "43.31666", "--year", "2031"}},
      {{"--lon", "138.727365", "--lat", "35.360628", "--elev", "3776", "--year", "2031"}},
  };
  // clang-format on
  const auto seconds = [](const Json& clock) {
    int h, m, s;
    EXPECT_EQ(std::sscanf(clock.get<std::string>().c_str(), "%d:%d:%d", &h, &m, &s), 3) << clock;
    return h * 3600 + m * 60 + s;
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::vector<std::string_view> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--format", "json"});
    const Json dates = Json::parse(RunCliOut(arguments));
    ASSERT_GE(dates.size(), 365u);
    for (std::size_t i = 0; i < dates.size(); ++i) {
      const Json& o = dates[i];
      SCOPED_TRACE(o["date"].get<std::string>());
      ASSERT_FALSE(o["sun"]["rise"].is_null());
      ASSERT_FALSE(o["sun"]["set"].is_null());
      ASSERT_FALSE(o["day_length"].is_null());
      const int length = seconds(o["day_length"]);
      EXPECT_EQ(length, seconds(o["sun"]["set"]) - seconds(o["sun"]["rise"]));
      if (i > 0) EXPECT_EQ(o["day_length_change_seconds"].get<int>(), length - seconds(dates[i - 1]["day_length"]));
    }
  }
}

TEST(DayDetailsFiles, CsvExtraColumnsFollowThePlace) {
  const std::string plain = RunCliOut({"--month", "202403", "--format", "csv"});
  const std::string extra = RunCliOut({"--month", "202403", "--format", "csv", "--extra"});
  const std::vector<Row> plainRows = ReadCsv(plain);
  const std::vector<Row> rows = ReadCsv(extra);
  ASSERT_EQ(rows.size(), 32u);
  ASSERT_EQ(plainRows.size(), rows.size());
  const std::size_t designed = plainRows[0].size();
  const std::vector<Row> names = ReadCsv(CsvDetailsHeader + "\r\n");
  ASSERT_EQ(rows[0].size(), designed + names[0].size());
  // The columns without --extra are the same, cell for cell.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(Row(rows[r].begin(), rows[r].begin() + static_cast<long>(designed)), plainRows[r]);
  }
  const auto column = [&](const char* name) {
    for (std::size_t i = designed; i < rows[0].size(); ++i) {
      if (rows[0][i] == name) return i;
    }
    ADD_FAILURE() << "no column " << name;
    return std::size_t{0};
  };

  const std::vector<Expected> expected = ExpectedDays(kTokyo, {2024, 3, 1}, 31, 12);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Row& row = rows[i + 1];
    const DayDetails& d = expected[i].details;
    SCOPED_TRACE(row[0]);
    ExpectClockText(row[column("市民薄明始")], d.Civil.Begin, "市民薄明始");
    ExpectClockText(row[column("市民薄明終")], d.Civil.End, "市民薄明終");
    ExpectClockText(row[column("航海薄明始")], d.Nautical.Begin, "航海薄明始");
    ExpectClockText(row[column("天文薄明終")], d.Astronomical.End, "天文薄明終");
    ExpectClockText(row[column("朝ゴールデンアワー終")], d.GoldenMorning.End, "朝ゴールデンアワー終");
    ExpectClockText(row[column("夕ゴールデンアワー始")], d.GoldenEvening.Begin, "夕ゴールデンアワー始");
    ExpectClockText(row[column("朝ブルーアワー始")], d.BlueMorning.Begin, "朝ブルーアワー始");
    ExpectClockText(row[column("夕ブルーアワー終")], d.BlueEvening.End, "夕ブルーアワー終");
    ExpectClockText(row[column("昼の長さ")], d.DayLengthHours, "昼の長さ");
    ASSERT_TRUE(d.DayLengthChangeSeconds);
    EXPECT_NEAR(std::stod(row[column("昼の長さ前日差(秒)")]), *d.DayLengthChangeSeconds, 0.5);
    // In March the days lengthen by two minutes or so a day.
    EXPECT_GT(std::stod(row[column("昼の長さ前日差(秒)")]), 60.0);
    // The dark hours: ISO 8601 intervals separated by blanks.
    std::istringstream intervals(row[column("暗夜")]);
    std::size_t count = 0;
    for (std::string interval; intervals >> interval; ++count) {
      ASSERT_LT(count, d.DarkHours.size());
      const std::size_t slash = interval.find('/');
      ASSERT_NE(slash, std::string::npos) << interval;
      EXPECT_NEAR(InstantHours(interval.substr(0, slash), expected[i].date), d.DarkHours[count].Begin, kHalfSecond);
      EXPECT_NEAR(InstantHours(interval.substr(slash + 1), expected[i].date), d.DarkHours[count].End, kHalfSecond);
    }
    EXPECT_EQ(count, d.DarkHours.size());
    EXPECT_NEAR(ClockHours(row[column("暗夜合計")]), d.DarkHoursTotal, kHalfSecond);
    EXPECT_NEAR(std::stod(row[column("月輝面比(%)")]), d.MoonIlluminationAtAgeHour, 0.05);
    EXPECT_EQ(row[column("月の満ち欠け")], d.MoonWaxing ? "満ち" : "欠け");
  }
}

// JST minutes of a UTC iCalendar time after 0:00 JST of `date`.
double JstMinutesAfter(const icaltimetype& utc, const CalendarDate& date) {
  const long days = DaysFromCivil({utc.year, utc.month, utc.day}) - DaysFromCivil(date);
  return days * 1440.0 + utc.hour * 60.0 + utc.minute + 9 * 60.0;
}

TEST(DayDetailsFiles, CalendarTwilightEventsAreTheDaysSpans) {
  const std::string text = RunCliOut({"--station", "0", "--month", "202401", "--format", "ics", "--ics-twilight"});
  const std::vector<Expected> expected = ExpectedDays(kTokyo, {2024, 1, 1}, 31, 12);
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);

  std::size_t golden = 0, blue = 0, dark = 0, expectedDark = 0;
  for (const Expected& e : expected) expectedDark += e.details.DarkHours.size();
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const std::string summary = icalcomponent_get_summary(event);
    const std::string uid = icalcomponent_get_uid(event);
    const icaltimetype start = icalcomponent_get_dtstart(event);
    const int minutes = icaldurationtype_as_int(icalcomponent_get_duration(event)) / 60;
    const int day = std::stoi(uid.substr(6, 2));
    if (uid.substr(0, 6) != "202401") continue;
    const Expected& e = expected[static_cast<std::size_t>(day - 1)];
    SCOPED_TRACE(uid);
    // Each end is rounded to its minute.
    const auto expectSpan = [&](double begin, double end) {
      EXPECT_NEAR(JstMinutesAfter(start, e.date), begin * 60.0, 0.5 + 1e-6);
      EXPECT_NEAR(minutes, (end - begin) * 60.0, 1.0 + 1e-6);
    };
    if (summary.starts_with("ゴールデンアワー（朝）")) {
      expectSpan(e.details.GoldenMorning.Begin, e.details.GoldenMorning.End), ++golden;
    } else if (summary.starts_with("ゴールデンアワー（夕）")) {
      expectSpan(e.details.GoldenEvening.Begin, e.details.GoldenEvening.End), ++golden;
    } else if (summary.starts_with("ブルーアワー（朝）")) {
      expectSpan(e.details.BlueMorning.Begin, e.details.BlueMorning.End), ++blue;
    } else if (summary.starts_with("ブルーアワー（夕）")) {
      expectSpan(e.details.BlueEvening.Begin, e.details.BlueEvening.End), ++blue;
    } else if (summary.starts_with("暗夜")) {
      const std::size_t stretch = std::stoul(uid.substr(uid.find("-dark-") + 6)) - 1;
      ASSERT_LT(stretch, e.details.DarkHours.size());
      expectSpan(e.details.DarkHours[stretch].Begin, e.details.DarkHours[stretch].End);
      ++dark;
    } else {
      continue;  // the almanac's events
    }
    EXPECT_NE(summary.find("東京"), std::string::npos);
  }
  icalcomponent_free(calendar);
  // Tokyo in January: both golden and both blue hours on every date.
  EXPECT_EQ(golden, 62u);
  EXPECT_EQ(blue, 62u);
  EXPECT_EQ(dark, expectedDark);
  EXPECT_GT(dark, 20u);
}

// The new options belong to their own format, and the files of the other formats stay as they were.
TEST(DayDetailsFiles, OptionsBelongToTheirFormat) {
  struct Case {
    std::vector<std::string_view> arguments;
    int code;
  };
  // clang-format off
  const Case kCases[] = {
      {{"--day", "20240101", "--extra"}, 2},
      {{"--day", "20240101", "--format", "json", "--extra"}, 2},
      {{"--day", "20240101", "--format", "csv", "--ics-twilight"}, 2},
      {{"--day", "20240101", "--ics-twilight"}, 2},
      {{"--day", "20240101", "--format", "csv", "--extra"}, 0},
      {{"--day", "20240101", "--format", "ics", "--ics-twilight"}, 0},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    RunCliOut(c.arguments, c.code);
  }
  const std::string calendar = RunCliOut({"--month", "202401", "--format", "ics"});
  EXPECT_EQ(calendar.find("ゴールデンアワー"), std::string::npos);
  EXPECT_EQ(calendar.find("暗夜"), std::string::npos);
}

}  // namespace
}  // namespace nuvelo
