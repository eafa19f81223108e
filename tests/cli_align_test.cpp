#include <gtest/gtest.h>
#include <libical/ical.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_support.h"

namespace nuvelo {
namespace {

using testing_support::CliOutcome;
using testing_support::Lines;
using testing_support::RunCli;

// The lines of a text, the heading (the sight line) first.
// A place near each of 富士山's sides: the sun sets behind the summit seen from the east and rises behind
// it seen from the west, on two stretches of days symmetric about the solstice.
TEST(CliAlign, SunOverFujiSetsSeenFromTheEastAndRisesSeenFromTheWest) {
  struct Case {
    const char* name;
    std::vector<std::string_view> place;
    const char* side;
    std::set<int> months;  // the months of the passages over the top (not grazing)
  };
  // clang-format off
  const Case kCases[] = {
      // The built-in 東京, 98 km east-north-east: sunset behind the summit in February and November.
      {"東京", {}, "日没側", {2, 11}},
      // 田貫湖, 15 km west of the summit, the eye 660 m up: sunrise in April and August.
      {"田貫湖", {"--lon", "138.5595", "--lat", "35.3395", "--elev", "660"}, "日出側", {4, 8}},
      // 山中湖, 13 km east-north-east, 1000 m up: the summit stands 11° high; sunset in February and October.
      {"山中湖", {"--lon", "138.8608", "--lat", "35.4106", "--elev", "1000"}, "日没側", {2, 10}},
      // The same from the village office chosen by name, the eye raised as typed.
      {"山中湖村", {"--place", "山中湖村", "--elev", "1000"}, "日没側", {2, 10}},
  };
  // clang-format on
  const std::regex kLine(
      R"((\d{4})/(\d{2})/(\d{2}) (\d{2}):(\d{2}):(\d{2}) (日出側|日没側) 方位 (\d+\.\d\d)° 高度 (-?\d+\.\d\d)° ずれ ([+-]\d+\.\d\d)°( かすめる)?)");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string_view> arguments = {"--align", "--target", "富士山",     "--body", "sun",
                                               "--year",  "2027",     "--encoding", "utf-8"};
    arguments.insert(arguments.end(), c.place.begin(), c.place.end());
    const CliOutcome outcome = RunCli(arguments);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("から富士山：距離 "), std::string::npos) << lines[0];
    if (c.place.empty() || c.place[0] == "--place") EXPECT_TRUE(lines[0].starts_with(c.name)) << lines[0];
    std::set<int> months;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(lines[i], m, kLine)) << lines[i];
      EXPECT_EQ(m[7], c.side) << lines[i];
      const double offset = std::stod(m[10]);
      // A passage over the top has its offset within the sun's semi-diameter (0.27° at most), and a
      // grazing one beyond it but within 1°.
      if (m[11].matched) {
        EXPECT_GT(std::fabs(offset), 0.26) << lines[i];
        EXPECT_LE(std::fabs(offset), 1.0) << lines[i];
      } else {
        EXPECT_LT(std::fabs(offset), 0.28) << lines[i];
        months.insert(std::stoi(m[2]));
      }
    }
    EXPECT_EQ(months, c.months);
  }
}

// A target typed in degrees, minutes and seconds at the built-in summit's figures is the same target.
TEST(CliAlign, TypedTargetInDegreesMinutesSecondsIsTheBuiltInOne) {
  const CliOutcome builtIn =
      RunCli({"--align", "--target", "富士山", "--body", "moon", "--month", "202701", "--encoding", "utf-8"});
  const CliOutcome typed =
      RunCli({"--align", "--target-lon", "138°43′39″", "--target-lat", "35 21 38", "--target-height", "3776",
              "--target", "剣ヶ峰", "--body", "moon", "--month", "202701", "--encoding", "utf-8"});
  ASSERT_EQ(builtIn.exitCode, 0) << builtIn.err;
  ASSERT_EQ(typed.exitCode, 0) << typed.err;
  std::vector<std::string> a = Lines(builtIn.out), b = Lines(typed.out);
  ASSERT_GE(a.size(), 2u);
  EXPECT_NE(b.front().find("剣ヶ峰："), std::string::npos) << b.front();
  a.erase(a.begin());
  b.erase(b.begin());
  EXPECT_EQ(a, b);
}

// The JSON array holds the text's passages, each with the target's sight line; the moon's age and
// light are numbers for the moon and null for the sun; no value is missing or not a number.
TEST(CliAlign, JsonHoldsTheSamePassagesAsTheText) {
  for (const std::string_view body : {"sun", "moon"}) {
    SCOPED_TRACE(body);
    const std::vector<std::string_view> common = {"--align", "--target", "富士山",   "--body",
                                                  body,      "--years",  "2027-2028"};
    std::vector<std::string_view> textArguments = common, jsonArguments = common;
    textArguments.insert(textArguments.end(), {"--encoding", "utf-8"});
    jsonArguments.insert(jsonArguments.end(), {"--format", "json"});
    const CliOutcome text = RunCli(textArguments);
    const CliOutcome json = RunCli(jsonArguments);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json list = nlohmann::json::parse(json.out);
    std::vector<std::string> lines = Lines(text.out);
    lines.erase(lines.begin());
    ASSERT_EQ(list.size(), lines.size());
    ASSERT_FALSE(list.empty());
    for (std::size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& p = list[i];
      SCOPED_TRACE(lines[i]);
      std::string date = p["date"];
      std::replace(date.begin(), date.end(), '-', '/');
      EXPECT_EQ(lines[i].substr(0, 19), date + " " + p["time"].get<std::string>());
      EXPECT_EQ(p["body"], body);
      const bool rising = lines[i].find(body == "sun" ? "日出側" : "月出側") != std::string::npos;
      EXPECT_EQ(p["side"], rising ? "rise" : "set");
      EXPECT_EQ(p["grazing"], lines[i].ends_with("かすめる"));
      for (const char* key : {"azimuth", "altitude", "offset"}) EXPECT_TRUE(p[key].is_number()) << key;
      // The offset is the centre's altitude less the target's, each to a thousandth of a degree.
      EXPECT_NEAR(p["offset"].get<double>(), p["altitude"].get<double>() - p["target"]["altitude"].get<double>(),
                  0.0015);
      EXPECT_NEAR(p["azimuth"].get<double>(), p["target"]["azimuth"].get<double>(), 0.002);
      EXPECT_NEAR(p["target"]["distance_km"].get<double>(), 97.7, 0.05);
      if (body == "sun") {
        EXPECT_TRUE(p["moon_age"].is_null());
        EXPECT_TRUE(p["illumination"].is_null());
      } else {
        EXPECT_GE(p["moon_age"].get<double>(), 0.0);
        EXPECT_LT(p["moon_age"].get<double>(), 30.0);
        EXPECT_GE(p["illumination"].get<double>(), 0.0);
        EXPECT_LE(p["illumination"].get<double>(), 100.0);
      }
    }
  }
}

// libical reads one event per passage, at its JST second given in UTC, each with its own UID.
TEST(CliAlign, CalendarHasAnEventAtEachPassage) {
  const CliOutcome text =
      RunCli({"--align", "--target", "富士山", "--body", "sun", "--year", "2027", "--encoding", "utf-8"});
  const CliOutcome ics =
      RunCli({"--align", "--target", "富士山", "--body", "sun", "--year", "2027", "--format", "ics"});
  ASSERT_EQ(ics.exitCode, 0) << ics.err;
  std::vector<std::string> lines = Lines(text.out);
  lines.erase(lines.begin());
  icalcomponent* calendar = icalparser_parse_string(ics.out.c_str());
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  std::set<std::string> uids;
  std::size_t i = 0;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++i) {
    ASSERT_LT(i, lines.size());
    SCOPED_TRACE(lines[i]);
    uids.insert(icalcomponent_get_uid(event));
    const icaltimetype start = icalcomponent_get_dtstart(event);
    EXPECT_TRUE(icaltime_is_utc(start));
    // 17:06:49 JST is 08:06:49 UTC on the same date.
    char jst[32];
    std::snprintf(jst, sizeof jst, "%04d/%02d/%02d %02d:%02d:%02d", start.year, start.month, start.day, start.hour + 9,
                  start.minute, start.second);
    EXPECT_EQ(lines[i].substr(0, 19), jst);
    const std::string summary = icalcomponent_get_summary(event);
    EXPECT_EQ(summary,
              lines[i].ends_with("かすめる") ? "太陽が富士山をかすめる（日没側）" : "太陽が富士山に重なる（日没側）");
    EXPECT_NE(std::string(icalcomponent_get_description(event)).find(lines[i]), std::string::npos);
  }
  EXPECT_EQ(i, lines.size());
  EXPECT_EQ(uids.size(), lines.size());
  icalcomponent_free(calendar);
}

// What --align cannot use is refused with exit code 2 and a line saying why, never a run with NaN.
TEST(CliAlign, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string_view> arguments;  // after --align
    const char* message;                      // a part of the error line
  };
  // clang-format off
  const Case kCases[] = {
      {{"--target", "富士", "--body", "sun", "--year", "2027"}, "「富士」という目標はありません。近い名前：富士山。"},
      {{"--target", "槍ケ岳", "--body", "sun", "--year", "2027"}, "近い名前：槍ヶ岳。"},
      {{"--target", "富士山", "--body", "sun", "--year", "2027", "--lon", "141.3469", "--lat", "43.0642"},
       "目標「富士山」は地球の丸みに隠れて"},
      {{"--target", "塔", "--target-lon", "139.5", "--target-lat", "35.5", "--lon", "139.5", "--lat", "35.5",
        "--body", "moon", "--year", "2027"}, "目標「塔」が観測地と同じ位置にある"},
      {{"--target-lon", "139.5", "--target-lat", "35.5x", "--body", "sun", "--year", "2027"},
       "--target-lat の「35.5x」を数値として読めません"},
      {{"--target-lon", "139.5", "--target-lat", "35.5", "--target-height", "高い", "--body", "sun",
        "--year", "2027"}, "--target-height の「高い」を数値として読めません"},
      {{"--target", "富士山", "--year", "2027"}, "--body sun か --body moon"},
      {{"--target", "富士山", "--body", "star", "--year", "2027"}, "--body には sun か moon"},
      {{"--target", "富士山", "--body", "sun"}, "期間を指定してください"},
      {{"--target", "富士山", "--body", "sun", "--day", "20270101"}, "--align の一覧には --day"},
      {{"--body", "sun", "--year", "2027"}, "目標の名前か"},
      {{"--target-lon", "139.5", "--body", "sun", "--year", "2027"}, "--target-lon と --target-lat は両方"},
      {{"--target", "富士山", "--target-height", "3776", "--body", "sun", "--year", "2027"},
       "--target-height は --target-lon、--target-lat で"},
      {{"--target", "富士山", "--body", "sun", "--year", "2027", "--format", "csv"}, "json と ics だけ"},
      {{"--target", "富士山", "--body", "sun", "--year", "2027", "--format", "json", "--encoding", "sjis"},
       "--encoding は指定できません"},
      {{"--target", "富士山", "--body", "sun", "--year", "2027", "--hour", "6"}, "--align の一覧には --hour"},
      {{"--target", "富士山", "--body", "sun", "--year", "2027", "--name", "家"}, "--align の一覧には --name"},
      {{"--target", "富士山", "--body", "sun", "--year", "2027", "--almanac"}, "一緒に指定できません"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    std::vector<std::string_view> arguments = {"--align"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(c.message);
    const CliOutcome outcome = RunCli(arguments);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
  // The planner's options belong to --align.
  for (const std::string_view option : {"--target", "--body"}) {
    const CliOutcome outcome = RunCli({option, "sun", "--year", "2027"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find(std::string(option) + " は --align のときだけ"), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace nuvelo
