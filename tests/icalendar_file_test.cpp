#include <gtest/gtest.h>

#include <libical/ical.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/inputs.h"
#include "almanac/period_runs.h"
#include "output/icalendar_file.h"

namespace nuvelo {
namespace {

// The sunrise and sunset of every date of a month run at a place.
std::vector<SunDay> SunDaysOf(const PlaceTexts& place, int year, int month) {
  CalcState state;
  DayResult result;
  RunState run;
  ReadInputs(place, {std::to_string(year), (month < 10 ? "0" : "") + std::to_string(month), "01"}, state, result,
             run.DateCodeText);
  std::vector<SunDay> days;
  RunPeriod(RunKind::Month, {year, month, 1}, state, result, run, [&](const DayResult& r, RunState&) {
    days.push_back({{r.Year, r.Month, r.Day}, r.SunRise, r.SunRiseAzimuth, r.SunSet, r.SunSetAzimuth});
  });
  return days;
}

struct ParsedEvent {
  std::string Summary;
  icaltimetype Start;
  std::string Uid;
};

// The events of a calendar as libical reads them; fails the test when libical finds an error.
std::vector<ParsedEvent> ParseWithLibical(const std::string& text) {
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  EXPECT_NE(calendar, nullptr);
  std::vector<ParsedEvent> events;
  if (calendar == nullptr) return events;
  EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    events.push_back(
        {icalcomponent_get_summary(event), icalcomponent_get_dtstart(event), icalcomponent_get_uid(event)});
  }
  icalcomponent_free(calendar);
  return events;
}

CalendarFileContent February2024Tokyo(bool withSun) {
  const PlaceTexts tokyo{"139.741464", " 35.657694", "0"};
  CalendarFileContent content;
  content.Events = AlmanacMonthEvents(2024, 2);
  if (withSun) content.SunDays = SunDaysOf(tokyo, 2024, 2);
  content.Run = {"東　京　", tokyo, 12, false};
  content.Stamp = "20261217T030000Z";
  return content;
}

// libical reads every event with its time: timed ones in UTC nine hours before their JST minute,
// days without a time as dates; the sun's events at the minute the result fields show.
TEST(ICalendarText, LibicalReadsEveryEventAtItsTime) {
  const CalendarFileContent content = February2024Tokyo(true);
  const std::vector<ParsedEvent> events = ParseWithLibical(ICalendarText(content));
  ASSERT_EQ(events.size(), content.Events.size() + 2 * 29);

  std::map<std::string, ParsedEvent> bySummary;
  for (const ParsedEvent& e : events) bySummary.emplace(e.Summary, e);
  // 朔 2024-02-10 08:00 JST (the national calendar's 08:00) is 2024-02-09 23:00 UTC.
  const icaltimetype newMoon = bySummary.at("朔").Start;
  EXPECT_TRUE(icaltime_is_utc(newMoon));
  EXPECT_EQ(newMoon.year, 2024);
  EXPECT_EQ(newMoon.month, 2);
  EXPECT_EQ(newMoon.day, 9);
  EXPECT_NEAR(newMoon.hour * 60 + newMoon.minute, 23 * 60, 3);
  // 節分 is a day without a time: 2024-02-03 as a date.
  const icaltimetype setsubun = bySummary.at("節分").Start;
  EXPECT_TRUE(setsubun.is_date);
  EXPECT_EQ(setsubun.day, 3);

  // Every listed event at its own minute.
  std::size_t i = 0;
  for (const AlmanacEvent& expected : content.Events) {
    SCOPED_TRACE(std::string(expected.Name));
    const ParsedEvent& e = events[i++];
    EXPECT_EQ(e.Summary, expected.Name);
    if (expected.Minute < 0) {
      EXPECT_TRUE(e.Start.is_date);
      EXPECT_EQ(e.Start.day, expected.Date.Day);
    } else {
      icaltimetype jst = e.Start;
      icaltime_adjust(&jst, 0, 9, 0, 0);
      EXPECT_EQ(jst.day, expected.Date.Day);
      EXPECT_EQ(jst.hour * 60 + jst.minute, expected.Minute);
    }
  }
  // 2024-02-01 sunrise in Tokyo, 6:42 JST in the result field, is 2024-01-31 21:42 UTC.
  const ParsedEvent& sunrise = events[content.Events.size()];
  EXPECT_EQ(sunrise.Summary, "日出 東京");
  EXPECT_EQ(sunrise.Start.day, 31);
  EXPECT_EQ(sunrise.Start.hour * 60 + sunrise.Start.minute, 21 * 60 + 42);
}

// The same run gives the same UIDs, and no two events share one.
TEST(ICalendarText, UidsAreStableAndUnique) {
  const std::string first = ICalendarText(February2024Tokyo(true));
  CalendarFileContent later = February2024Tokyo(true);
  later.Stamp = "20270101T000000Z";
  const std::vector<ParsedEvent> a = ParseWithLibical(first);
  const std::vector<ParsedEvent> b = ParseWithLibical(ICalendarText(later));
  ASSERT_EQ(a.size(), b.size());
  std::set<std::string> uids;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Uid, b[i].Uid);
    uids.insert(a[i].Uid);
  }
  EXPECT_EQ(uids.size(), a.size());
}

// Lines end with CR LF and are folded at 75 octets, never inside a UTF-8 character.
TEST(ICalendarText, FoldsLongLinesAtCharacterBoundaries) {
  const std::string text = ICalendarText(February2024Tokyo(true));
  int folded = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    if (line.starts_with(" ")) ++folded;
    // A physical line starts on a character: never on a UTF-8 continuation byte (after the fold's blank).
    const std::size_t first = line.starts_with(" ") ? 1 : 0;
    if (line.size() > first) {
      EXPECT_NE(static_cast<unsigned char>(line[first]) & 0xC0, 0x80) << line;
    }
    start = end + 2;
  }
  EXPECT_GT(folded, 0);  // the sun's descriptions need folding

  struct Case {
    std::string line;
    std::size_t physicalLines;
  };
  // clang-format off
  const Case kCases[] = {
      {std::string(75, 'a'), 1}, {std::string(76, 'a'), 2}, {std::string(74, 'a') + "月", 2},
      {std::string(72, 'a') + "月", 1}, {std::string(200, 'b'), 3},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line.size());
    const std::string out = FoldContentLine(c.line);
    std::size_t lines = 0;
    std::string unfolded;
    for (std::size_t start = 0; start < out.size();) {
      const std::size_t end = out.find("\r\n", start);
      const std::string physical = out.substr(start, end - start);
      EXPECT_LE(physical.size(), 75u);
      unfolded += lines == 0 ? physical : physical.substr(1);
      ++lines;
      start = end + 2;
    }
    EXPECT_EQ(lines, c.physicalLines);
    EXPECT_EQ(unfolded, c.line);
  }
}

}  // namespace
}  // namespace nuvelo
