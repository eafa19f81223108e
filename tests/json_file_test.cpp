#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "almanac/almanac_events.h"
#include "calendar/lunisolar.h"
#include "calendar/sexagenary.h"
#include "output/json_file.h"
#include "record_run.h"
#include "text/value_format.h"

namespace nuvelo {
namespace {

using Json = nlohmann::json;

// "06:05:18" for 6 h 5 min 18 s as the record's seconds give it, or null for no event.
Json ExpectedTime(float hours) {
  if (hours < 0.0f) return nullptr;
  std::string text = FormatHourMinuteSecond(hours);
  if (text.front() == ' ') text.front() = '0';
  return text;
}

// An angle read back from the JSON number gives the stored float again.
void ExpectAngle(const Json& value, float time, float degrees, const char* what) {
  SCOPED_TRACE(what);
  if (time < 0.0f) {
    EXPECT_TRUE(value.is_null());
    return;
  }
  ASSERT_TRUE(value.is_number());
  EXPECT_EQ(static_cast<float>(value.get<double>()), degrees);
}

// The JSON of two month runs, read back with a JSON library: one object per date, and every value the
// DayResult of that date holds, null where an event does not fall in the date.
TEST(JsonText, EveryValueMatchesTheDaysResults) {
  struct Case {
    RunDescription run;
    CalendarDate month;
    Json name;
    double longitude, latitude, elevation;
    Json municipality;
  };
  // clang-format off
  const Case kCases[] = {
      {{"東　京　", {"139.741464", "35.657694", "0"}, 12, false, RunMunicipality{"131032", "東京都", "港区", 0.86549}},
       {2008, 10, 1}, "東京", 139.741464, 35.657694, 0,
       {{"code", "131032"}, {"prefecture", "東京都"}, {"name", "港区"}, {"distance_km", 0.865}}},
      {{"", {"141.3469", "43.0642", "30"}, 0, false}, {2024, 6, 1}, nullptr, 141.3469, 43.0642, 30, nullptr},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.run.Place.Longitude);
    const std::vector<DayResult> days =
        testing_support::DaysOf(RunKind::Month, c.month, c.run.Place, c.run.MoonAgeHour, false);
    const Json dates = Json::parse(JsonText(days, c.run));
    ASSERT_TRUE(dates.is_array());
    ASSERT_EQ(dates.size(), days.size());
    const std::vector<AlmanacEvent> almanac = AlmanacMonthEvents(c.month.Year, c.month.Month);
    int noMoonEvent = 0, terms = 0;
    for (std::size_t d = 0; d < days.size(); ++d) {
      const DayResult& r = days[d];
      const Json& date = dates[d];
      char iso[16];
      std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", r.Year, r.Month, r.Day);
      SCOPED_TRACE(iso);
      EXPECT_EQ(date["date"], iso);
      EXPECT_EQ("（" + date["weekday"].get<std::string>() + "）", r.WeekdayLabel);
      EXPECT_EQ(date["place"]["name"], c.name);
      EXPECT_EQ(date["place"]["longitude"].get<double>(), c.longitude);
      EXPECT_EQ(date["place"]["latitude"].get<double>(), c.latitude);
      EXPECT_EQ(date["place"]["elevation"].get<double>(), c.elevation);
      EXPECT_EQ(date["place"]["municipality"], c.municipality);
      EXPECT_EQ(date["moon_age_hour"].get<double>(), c.run.MoonAgeHour);

      const Json& sun = date["sun"];
      EXPECT_EQ(sun["rise"], ExpectedTime(r.SunRise));
      EXPECT_EQ(sun["set"], ExpectedTime(r.SunSet));
      EXPECT_EQ(sun["dawn"], ExpectedTime(r.Dawn));
      EXPECT_EQ(sun["dusk"], ExpectedTime(r.Dusk));
      EXPECT_EQ(sun["transit"], ExpectedTime(r.SunTransit));
      ExpectAngle(sun["rise_azimuth"], 0, r.SunRiseAzimuth, "sun.rise_azimuth");
      ExpectAngle(sun["set_azimuth"], 0, r.SunSetAzimuth, "sun.set_azimuth");
      ExpectAngle(sun["dawn_azimuth"], 0, r.DawnAzimuth, "sun.dawn_azimuth");
      ExpectAngle(sun["dusk_azimuth"], 0, r.DuskAzimuth, "sun.dusk_azimuth");
      ExpectAngle(sun["transit_altitude"], 0, r.SunTransitAltitude, "sun.transit_altitude");

      const Json& moon = date["moon"];
      EXPECT_EQ(moon["rise"], ExpectedTime(r.MoonRise));
      EXPECT_EQ(moon["set"], ExpectedTime(r.MoonSet));
      EXPECT_EQ(moon["transit"], ExpectedTime(r.MoonTransit));
      ExpectAngle(moon["rise_azimuth"], r.MoonRise, r.MoonRiseAzimuth, "moon.rise_azimuth");
      ExpectAngle(moon["set_azimuth"], r.MoonSet, r.MoonSetAzimuth, "moon.set_azimuth");
      ExpectAngle(moon["transit_altitude"], r.MoonTransit, r.MoonTransitAltitude, "moon.transit_altitude");
      ExpectAngle(moon["age"], r.MoonAge, r.MoonAge, "moon.age");
      EXPECT_EQ(moon["tide"], r.TideName);

      if (r.TermName.empty()) {
        EXPECT_TRUE(date["term"].is_null());
      } else {
        ++terms;
        EXPECT_EQ(date["term"]["name"], r.TermName);
        EXPECT_EQ(date["term"]["record_time"], ExpectedTime(r.TermHour));
        // The time is the almanac's minute of the same day, on the same date in these months.
        const auto line = std::find_if(almanac.begin(), almanac.end(), [&](const AlmanacEvent& e) {
          return e.Kind == AlmanacEventKind::SolarTerm && e.Date.Day == r.Day;
        });
        ASSERT_NE(line, almanac.end());
        char minute[16];
        std::snprintf(minute, sizeof minute, "%02d:%02d", line->Minute / 60, line->Minute % 60);
        EXPECT_EQ(date["term"]["time"], minute);
      }
      noMoonEvent += (r.MoonRise < 0) + (r.MoonSet < 0) + (r.MoonTransit < 0);
    }
    EXPECT_GT(noMoonEvent, 0);  // each month has a null moon event
    EXPECT_GT(terms, 0);
  }
}

// Each date's "calendar" from the precise engine, for a month with holidays and a 振替休日 and a month
// with a leap month of the lunisolar calendar: the holiday or null, 六曜, the lunisolar date, 日干支 and
// the almanac's lines of the date, as the calendar's functions give them; a few dates written out.
TEST(JsonText, CalendarOfEachDate) {
  struct Anchor {
    int day;
    Json holiday;
    int lunarMonth, lunarDay;
    bool leap;
    const char* rokuyo;
    const char* stemBranch;
    Json firstEvent;  // {"time", "name"} or null for a date without lines
  };
  struct Case {
    CalendarDate month;
    std::vector<Anchor> anchors;
  };
  // clang-format off
  const Case kCases[] = {
      {{2024, 5, 1},
       {{3, "憲法記念日", 3, 25, false, "先負", "丁卯", {{"time", nullptr}, {"name", "憲法記念日"}}},
        {6, "振替休日", 3, 28, false, "赤口", "庚午", {{"time", nullptr}, {"name", "振替休日"}}},
        {7, nullptr, 3, 29, false, "先勝", "辛未", nullptr},
        {8, nullptr, 4, 1, false, "仏滅", "壬申", {{"time", "12:22"}, {"name", "朔"}}}}},
      {{2023, 3, 1},
       {{21, "春分の日", 2, 30, false, "先勝", "戊寅", {{"time", nullptr}, {"name", "春分の日"}}},
        {22, nullptr, 2, 1, true, "友引", "己卯", {{"time", "02:23"}, {"name", "朔"}}},
        {31, nullptr, 2, 10, true, "大安", "戊子", nullptr}}},
  };
  // clang-format on
  const RunDescription run{"東　京　", {"139.741464", "35.657694", "0"}, 12, false};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.month.Year * 100 + c.month.Month);
    const std::vector<DayResult> days = testing_support::DaysOf(RunKind::Month, c.month, run.Place, 12, false);
    const Json dates = Json::parse(JsonText(days, run));
    ASSERT_EQ(dates.size(), days.size());
    const AlmanacYear almanac = ComputeAlmanacYear(c.month.Year);
    const std::vector<LunarMonth> lunarMonths = LunarMonthsAround(c.month.Year);
    const std::vector<AlmanacEvent> events = AlmanacMonthEvents(c.month.Year, c.month.Month);
    for (std::size_t d = 0; d < days.size(); ++d) {
      const CalendarDate date{c.month.Year, c.month.Month, static_cast<int>(d) + 1};
      SCOPED_TRACE(date.Day);
      const Json& calendar = dates[d]["calendar"];
      const std::string_view holiday = HolidayNameOn(almanac.Holidays, date);
      EXPECT_EQ(calendar["holiday"], holiday.empty() ? Json(nullptr) : Json(std::string(holiday)));
      const LunarDate lunar = LunarDateOf(lunarMonths, date);
      EXPECT_EQ(calendar["lunar"], Json({{"month", lunar.Month}, {"day", lunar.Day}, {"leap", lunar.Leap}}));
      EXPECT_EQ(calendar["rokuyo"], std::string(RokuyoName(lunar)));
      EXPECT_EQ(calendar["day_stem_branch"], std::string(StemBranchName(DayStemBranchIndex(date))));
      Json expected = Json::array();
      for (const AlmanacEvent& e : events) {
        if (e.Date.Day != date.Day) continue;
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d", e.Minute / 60, e.Minute % 60);
        expected.push_back({{"time", e.Minute < 0 ? Json(nullptr) : Json(time)}, {"name", std::string(e.Name)}});
      }
      EXPECT_EQ(calendar["events"], expected);
    }
    for (const Anchor& a : c.anchors) {
      SCOPED_TRACE(a.day);
      const Json& calendar = dates[static_cast<std::size_t>(a.day - 1)]["calendar"];
      EXPECT_EQ(calendar["holiday"], a.holiday);
      EXPECT_EQ(calendar["lunar"], Json({{"month", a.lunarMonth}, {"day", a.lunarDay}, {"leap", a.leap}}));
      EXPECT_EQ(calendar["rokuyo"], a.rokuyo);
      EXPECT_EQ(calendar["day_stem_branch"], a.stemBranch);
      if (a.firstEvent.is_null()) {
        EXPECT_TRUE(calendar["events"].empty());
      } else {
        ASSERT_FALSE(calendar["events"].empty());
        EXPECT_EQ(calendar["events"][0], a.firstEvent);
      }
    }
  }
}

// One time for a named day: "time" is the calendar's precise minute, the one of "calendar.events" and
// the almanac's list (夏至 2026: 17:24, as the national almanac gives it), "record_time" the record's
// time that the grid and the export file show (17:26:32). Where the two fall either side of midnight
// (雨水 2030), the term is on the precise date with "record_time" null, and the record's date keeps its
// time with "time" null.
TEST(JsonText, NamedDayTakesThePreciseMinuteAndKeepsTheRecordsTime) {
  struct Case {
    CalendarDate date;
    Json term;
  };
  // clang-format off
  const Case kCases[] = {
      {{2026, 6, 21}, {{"name", "夏至"}, {"time", "17:24"}, {"record_time", "17:26:32"}}},
      {{2030, 2, 18}, {{"name", "雨水"}, {"time", nullptr}, {"record_time", "23:59:03"}}},
      {{2030, 2, 19}, {{"name", "雨水"}, {"time", "00:00"}, {"record_time", nullptr}}},
      {{2030, 2, 20}, nullptr},
      // The record counts the vernal equinox as 360 degrees, the calendar as 0.
      {{2024, 3, 20}, {{"name", "春分"}, {"time", "12:06"}, {"record_time", "12:06:21"}}},
  };
  // clang-format on
  const RunDescription run{"東　京　", {"139.741464", "35.657694", "0"}, 12, false};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
    const std::vector<DayResult> days = testing_support::DaysOf(RunKind::Day, c.date, run.Place, 12, false);
    const Json dates = Json::parse(JsonText(days, run));
    ASSERT_EQ(dates.size(), 1u);
    const Json& term = dates[0]["term"];
    EXPECT_EQ(term, c.term);
    if (!term.is_null() && !term["time"].is_null()) {
      const Json& events = dates[0]["calendar"]["events"];
      EXPECT_NE(std::find(events.begin(), events.end(), Json({{"time", term["time"]}, {"name", term["name"]}})),
                events.end())
          << events.dump();
    }
  }
}

// A date's "calendar.events" name an eclipse by what the run's place sees, with the eclipse's own type
// after it where that differs, at the minute of its greatest eclipse there; an eclipse the place does
// not see is not among them.
TEST(JsonText, CalendarNamesTheEclipsesThePlaceSees) {
  struct Case {
    RunDescription run;
    CalendarDate date;
    Json eclipse;  // the date's eclipse line, or null for none
  };
  // clang-format off
  const Case kCases[] = {
      {{"東　京　", {"139.741464", "35.657694", "0"}, 12, false}, {2030, 6, 1}, {{"time", "17:08"}, {"name", "部分日食（金環日食）"}}},
      {{"", {"141.35", "43.06666", "0"}, 12, false}, {2030, 6, 1}, {{"time", "16:57"}, {"name", "金環日食"}}},
      {{"東　京　", {"139.741464", "35.657694", "0"}, 12, false}, {2030, 11, 25}, nullptr},
      {{"東　京　", {"139.741464", "35.657694", "0"}, 12, false}, {2019, 7, 17}, nullptr},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.run.Place.Latitude << " " << c.date.Year << "-" << c.date.Month);
    const std::vector<DayResult> days = testing_support::DaysOf(RunKind::Day, c.date, c.run.Place, 12, false);
    const Json events = Json::parse(JsonText(days, c.run))[0]["calendar"]["events"];
    Json eclipse = nullptr;
    for (const Json& e : events) {
      const std::string name = e["name"];
      if (name.find("日食") != std::string::npos || name.find("月食") != std::string::npos) eclipse = e;
    }
    EXPECT_EQ(eclipse, c.eclipse) << events.dump();
  }
}

// The almanac's list as JSON: a time for the phases and terms, null for a day without one, and the kind
// of each line.
TEST(AlmanacJsonText, EventsWithTheirKinds) {
  const std::vector<AlmanacEvent> events = AlmanacMonthEvents(2024, 2);
  const Json list = Json::parse(AlmanacJsonText(events));
  ASSERT_EQ(list.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const AlmanacEvent& e = events[i];
    SCOPED_TRACE(std::string(e.Name));
    char date[16];
    std::snprintf(date, sizeof date, "2024-02-%02d", e.Date.Day);
    EXPECT_EQ(list[i]["date"], date);
    EXPECT_EQ(list[i]["name"], std::string(e.Name));
    if (e.Minute < 0) {
      EXPECT_TRUE(list[i]["time"].is_null());
    } else {
      char time[8];
      std::snprintf(time, sizeof time, "%02d:%02d", e.Minute / 60, e.Minute % 60);
      EXPECT_EQ(list[i]["time"], time);
    }
    const char* const kinds[] = {"phase", "term", "seasonal", "holiday"};
    EXPECT_EQ(list[i]["kind"], kinds[static_cast<int>(e.Kind)]);
  }
  // 節分 has no time; 立春 and the phases have one; 建国記念の日 is a holiday.
  EXPECT_NE(std::find_if(list.begin(), list.end(),
                         [](const Json& e) { return e["name"] == "建国記念の日" && e["kind"] == "holiday"; }),
            list.end());
  EXPECT_NE(
      std::find_if(list.begin(), list.end(), [](const Json& e) { return e["name"] == "節分" && e["time"].is_null(); }),
      list.end());
}

}  // namespace
}  // namespace nuvelo
