#include <gtest/gtest.h>
#include <libical/ical.h>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_support.h"

// The 暦注 as nuvelo-cli writes them: in the JSON of a run, in a calendar file with --ics-rekichu and in
// the almanac's list with --rekichu, each read back as a script or a calendar program would.
//
// The expected 暦注 are worked out by hand. 2024-05-30 is a 甲午 day (2024-01-01 is 甲子) and a Thursday
// in the 巳 month (立夏 05-05 to 芒種 06-05): 十二直 除 (午 one after 巳), 二十八宿 角 (on Thursdays),
// 日家九星 七赤 (陽遁 from 一白 on the 甲子 day 2024-01-01, 150 days before), 選日 天赦日 (甲午 in
// summer) and 天一天上 (癸巳 to 戊申), and no 一粒万倍日 (卯 and 辰 in the 巳 month). 2008-12-27 is 除, 柳, 五黄土星 as
// the published calendars give it. The year from 立春 2024 is a 辰 year of 三碧: its 寅 month 五黄, so the 巳 month
// 二黒.

namespace nuvelo {
namespace {

using testing_support::CliOutcome;
using testing_support::Lines;
using testing_support::RunCli;

// Each date of a JSON run holds its 暦注 under calendar.rekichu, by name.
TEST(CliRekichu, JsonDatesHoldTheirRekichu) {
  struct Case {
    const char* day;
    const char* choku;
    const char* shuku;
    const char* kyusei;
    std::optional<std::vector<std::string>> sennichi;  // where worked out in full
  };
  const Case kCases[] = {
      {"20240530", "除", "角", "七赤金星", std::vector<std::string>{"天赦日", "天一天上"}},
      {"20081227", "除", "柳", "五黄土星", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.day);
    const CliOutcome outcome = RunCli({"--day", c.day, "--format", "json"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const nlohmann::json dates = nlohmann::json::parse(outcome.out);
    ASSERT_EQ(dates.size(), 1u);
    const nlohmann::json& rekichu = dates[0]["calendar"]["rekichu"];
    EXPECT_EQ(rekichu["choku"], c.choku);
    EXPECT_EQ(rekichu["shuku"], c.shuku);
    EXPECT_EQ(rekichu["kyusei"], c.kyusei);
    ASSERT_TRUE(rekichu["sennichi"].is_array());
    if (c.sennichi) {
      EXPECT_EQ(rekichu["sennichi"].get<std::vector<std::string>>(), *c.sennichi);
    }
  }
  // A month: the 二十八宿 runs on without a break, 角 on each Thursday.
  const nlohmann::json month = nlohmann::json::parse(RunCli({"--month", "202405", "--format", "json"}).out);
  ASSERT_EQ(month.size(), 31u);
  constexpr std::string_view kShuku[] = {"角", "亢", "氐", "房", "心", "尾", "箕", "斗", "牛", "女",
                                         "虚", "危", "室", "壁", "奎", "婁", "胃", "昴", "畢", "觜",
                                         "参", "井", "鬼", "柳", "星", "張", "翼", "軫"};
  for (std::size_t i = 0; i < month.size(); ++i) {
    SCOPED_TRACE(month[i]["date"].get<std::string>());
    // 2024-05-30 (index 29) is 角.
    EXPECT_EQ(month[i]["calendar"]["rekichu"]["shuku"], kShuku[(i + 27) % 28]);
  }
}

// The events libical reads from a calendar file, by UID: their summary, description, categories and
// whether they are all-day events.
struct ReadEvent {
  std::string summary;
  std::string description;
  std::string categories;
  bool allDay = false;
  std::string start;  // DTSTART as YYYYMMDD
};

std::map<std::string, ReadEvent> ReadCalendar(const std::string& text) {
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  EXPECT_NE(calendar, nullptr);
  std::map<std::string, ReadEvent> events;
  if (calendar == nullptr) return events;
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    ReadEvent read;
    read.summary = icalcomponent_get_summary(event);
    if (const char* description = icalcomponent_get_description(event)) read.description = description;
    if (icalproperty* categories = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY)) {
      read.categories = icalproperty_get_categories(categories);
    }
    const icaltimetype start = icalcomponent_get_dtstart(event);
    read.allDay = start.is_date;
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", start.year, start.month, start.day);
    read.start = date;
    if (read.allDay) {
      // An all-day event of one date ends on the next.
      const icaltimetype end = icalcomponent_get_dtend(event);
      EXPECT_EQ(icaltime_compare(end, icaltime_add(start, icaldurationtype_from_int(24 * 60 * 60))), 0) << read.summary;
    }
    events[icalcomponent_get_uid(event)] = read;
  }
  icalcomponent_free(calendar);
  return events;
}

// With --ics-rekichu the calendar holds one all-day event a date of the period for its 暦注, the 選日
// first in its summary; without it none, and the file's other events stay as they were.
TEST(CliRekichu, CalendarFileHoldsEachDatesRekichuWhenAsked) {
  const CliOutcome plain = RunCli({"--month", "202405", "--format", "ics"});
  const CliOutcome asked = RunCli({"--month", "202405", "--format", "ics", "--ics-rekichu"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_EQ(asked.exitCode, 0) << asked.err;
  const std::map<std::string, ReadEvent> without = ReadCalendar(plain.out);
  std::map<std::string, ReadEvent> with = ReadCalendar(asked.out);

  std::map<std::string, ReadEvent> rekichu;
  std::erase_if(with, [&](const auto& entry) {
    if (entry.second.categories != "暦注") return false;
    rekichu.insert(entry);
    return true;
  });
  EXPECT_EQ(with.size(), without.size());
  for (const auto& [uid, event] : without) {
    SCOPED_TRACE(uid);
    ASSERT_TRUE(with.contains(uid));
    EXPECT_EQ(with.at(uid).summary, event.summary);
  }
  for (const auto& [uid, event] : without) EXPECT_NE(event.categories, "暦注") << uid;

  // One a date, 05-01 to 05-31, each an all-day event on its date.
  ASSERT_EQ(rekichu.size(), 31u);
  for (int day = 1; day <= 31; ++day) {
    char date[16];
    std::snprintf(date, sizeof date, "202405%02d", day);
    SCOPED_TRACE(date);
    const auto found = rekichu.find(std::string(date) + "-rekichu@nuvelo");
    ASSERT_NE(found, rekichu.end());
    EXPECT_TRUE(found->second.allDay);
    EXPECT_EQ(found->second.start, date);
  }
  const ReadEvent& may30 = rekichu.at("20240530-rekichu@nuvelo");
  EXPECT_EQ(may30.summary, "天赦日・天一天上　除 角 七赤");
  EXPECT_EQ(Lines(may30.description),
            (std::vector<std::string>{"十二直　除", "二十八宿　角", "日家九星　七赤金星", "月家九星　二黒土星",
                                      "年家九星　三碧木星", "選日　天赦日、天一天上"}))
      << may30.description;

  // A day run: the one date's 暦注 only.
  const std::map<std::string, ReadEvent> day =
      ReadCalendar(RunCli({"--day", "20081227", "--format", "ics", "--ics-rekichu"}).out);
  std::vector<std::string> rekichuUids;
  for (const auto& [uid, event] : day) {
    if (event.categories == "暦注") rekichuUids.push_back(uid);
  }
  EXPECT_EQ(rekichuUids, std::vector<std::string>{"20081227-rekichu@nuvelo"});
  EXPECT_TRUE(day.at("20081227-rekichu@nuvelo").summary.ends_with("除 柳 五黄"))
      << day.at("20081227-rekichu@nuvelo").summary;
}

// --almanac lists the 暦注 only with --rekichu: one line a date, first on its date, the other lines
// unchanged; the same in JSON, where the 暦注 are objects of the kind "rekichu".
TEST(CliRekichu, AlmanacListsTheRekichuOnlyWithTheOption) {
  const std::vector<std::string> plain = Lines(RunCli({"--almanac", "--month", "202405", "--encoding", "utf-8"}).out);
  const CliOutcome asked = RunCli({"--almanac", "--month", "202405", "--rekichu", "--encoding", "utf-8"});
  ASSERT_EQ(asked.exitCode, 0) << asked.err;
  const std::vector<std::string> lines = Lines(asked.out);
  for (const std::string& line : plain) EXPECT_EQ(line.find("暦注"), std::string::npos) << line;

  std::vector<std::string> events;
  std::vector<std::string> rekichuDates;
  std::string lastDate;
  for (const std::string& line : lines) {
    const std::string date = line.substr(0, 10);
    if (line.substr(11).starts_with("暦注 ")) {
      rekichuDates.push_back(date);
      lastDate = date;
    } else {
      events.push_back(line);
      // Every event line follows its date's 暦注.
      EXPECT_EQ(date, lastDate) << line;
    }
  }
  EXPECT_EQ(events, plain);
  std::vector<std::string> mayDates;
  for (int day = 1; day <= 31; ++day)
    mayDates.push_back("2024/05/" + std::string(day < 10 ? "0" : "") + std::to_string(day));
  EXPECT_EQ(rekichuDates, mayDates);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "2024/05/30 暦注 十二直 除、二十八宿 角、日家九星 七赤金星、選日 天赦日・天一天上"),
            lines.end());

  const nlohmann::json plainJson =
      nlohmann::json::parse(RunCli({"--almanac", "--month", "202405", "--format", "json"}).out);
  nlohmann::json json =
      nlohmann::json::parse(RunCli({"--almanac", "--month", "202405", "--format", "json", "--rekichu"}).out);
  for (const nlohmann::json& item : plainJson) EXPECT_NE(item["kind"], "rekichu");
  nlohmann::json withoutRekichu = nlohmann::json::array();
  std::optional<nlohmann::json> may30;
  for (const nlohmann::json& item : json) {
    if (item["kind"] != "rekichu") {
      withoutRekichu.push_back(item);
      continue;
    }
    EXPECT_TRUE(item["time"].is_null());
    if (item["date"] == "2024-05-30") may30 = item;
  }
  EXPECT_EQ(withoutRekichu, plainJson);
  ASSERT_TRUE(may30.has_value());
  EXPECT_EQ((*may30)["rekichu"], nlohmann::json::parse(R"({"choku": "除", "shuku": "角", "kyusei": "七赤金星",
                                                          "sennichi": ["天赦日", "天一天上"]})"));
  EXPECT_EQ((*may30)["name"], "暦注 十二直 除、二十八宿 角、日家九星 七赤金星、選日 天赦日・天一天上");
}

}  // namespace
}  // namespace nuvelo
