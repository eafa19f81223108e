#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/day_pipeline.h"
#include "almanac/period_runs.h"
#include "output/day_record.h"
#include "test_support.h"

namespace nuvelo {
namespace {

// 2008-10-09 at Tokyo as computed: no moonset; a date the tests can shape field by field.
DayResult SampleDay() {
  DayResult r;
  r.Year = 2008;
  r.Month = 10;
  r.Day = 9;
  r.WeekdayLabel = "（木）";
  r.SunRise = 5.702f;
  r.SunRiseAzimuth = 97.1f;
  r.SunSet = 17.227f;
  r.SunSetAzimuth = 262.6f;
  r.Dawn = 5.1667f;
  r.DawnAzimuth = 92.4f;
  r.Dusk = 17.763f;
  r.DuskAzimuth = 267.3f;
  r.SunTransit = 11.4714f;
  r.SunTransitAltitude = 48.0f;
  r.MoonRise = 14.1f;
  r.MoonRiseAzimuth = 114.5f;
  r.MoonSet = -1.0f;
  r.MoonSetAzimuth = -1.0f;
  r.MoonTransit = 19.2517f;
  r.MoonTransitAltitude = 35.8f;
  r.MoonAge = 9.8f;
  r.TideName = "長潮";
  r.TermName = "";
  r.TermTimeText = "";
  return r;
}

TEST(AppendRecord, BothStylesWithAMissingMoonset) {
  const DayResult r = SampleDay();
  std::string off, on;
  AppendRecord(r, false, off);
  AppendRecord(r, true, on);
  EXPECT_EQ(off,
            "2008/10/09,（木）, 5:42,  97,17:14, 263, 5:10,  92,17:46, 267,11:28:17,  48,14:06, 115,**:**, ***,"
            "19:15:06,  36, 9.8,長潮,,\r");
  EXPECT_EQ(on,
            "2008/10/09,（木）, 5:42.1, 97.1,17:13.6,262.6, 5:10.0, 92.4,17:45.8,267.3,11:28:17, 48.0,14:06.0,114.5,"
            "**:**.*,***.*,19:15:06, 35.8, 9.8,長潮,,\r");
}

TEST(AppendRecord, NamedDayEndsTheRecordWithItsNameAndTime) {
  DayResult r = SampleDay();
  r.TermName = "寒露";
  r.TermTimeText = " 6:56:04";
  std::string record;
  AppendRecord(r, false, record);
  EXPECT_TRUE(record.ends_with(",長潮,寒露, 6:56:04\r")) << record;
}

TEST(AppendRecord, MissingTransitAndFailedMoonAge) {
  DayResult r = SampleDay();
  r.MoonTransit = -1.0f;
  r.MoonTransitAltitude = -1.0f;
  r.MoonAge = -1.0f;
  std::string off, on;
  AppendRecord(r, false, off);
  AppendRecord(r, true, on);
  EXPECT_NE(off.find(",**:**:**, ***,-1.0,長潮,"), std::string::npos) << off;
  EXPECT_NE(on.find(",**:**:**,***.*,-1.0,長潮,"), std::string::npos) << on;
}

TEST(GridRowOf, CellsOfBothStyles) {
  DayResult r = SampleDay();
  r.MoonRise = -1.0f;
  r.MoonRiseAzimuth = -1.0f;
  r.TermName = "寒露";
  r.TermTimeText = " 6:56:04";
  const GridRowTexts off = GridRowOf(r, false);
  const GridRowTexts on = GridRowOf(r, true);
  const GridRowTexts expectedOff = {"2008/10/09", "（木）", "  5:42", "    97",  " 17:14",  "   263",
                                    "  5:10",     "    92", " 17:46", "   267",  "  11:28", "    48",
                                    " **:**",     "   ***", " **:**", "   ***",  "  19:15", "    36",
                                    "   9.8",     "  長潮", " 寒露",  " 6:56:04"};
  const GridRowTexts expectedOn = {"2008/10/09", "（木）",  " 5:42.1", "   97.1", "17:13.6",   "  262.6",
                                   " 5:10.0",    "   92.4", "17:45.8", "  267.3", " 11:28:17", "   48.0",
                                   "**:**.*",    "  ***.*", "**:**.*", "  ***.*", " 19:15.1",  "   35.8",
                                   "   9.8",     "  長潮",  " 寒露",   " 6:56:04"};
  for (int column = 0; column < kGridColumnCount; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(off[column], expectedOff[column]);
    EXPECT_EQ(on[column], expectedOn[column]);
  }
}

TEST(ResultFieldsOf, TimesAnglesAndMarkersOfBothStyles) {
  DayResult r = SampleDay();
  r.MoonRise = -1.0f;
  r.MoonRiseAzimuth = -1.0f;
  const ColumnTexts off = ResultFieldsOf(r, false);
  const ColumnTexts on = ResultFieldsOf(r, true);
  const auto at = [](const ColumnTexts& texts, Column column) { return texts[static_cast<std::size_t>(column)]; };
  EXPECT_EQ(at(off, Column::SunRise), " 5:42");
  EXPECT_EQ(at(on, Column::SunRise), " 5:42.1");
  EXPECT_EQ(at(off, Column::SunRiseAzimuth), "  97");
  EXPECT_EQ(at(on, Column::SunRiseAzimuth), "  97.1");
  EXPECT_EQ(at(off, Column::SunTransit), "11:28");
  EXPECT_EQ(at(on, Column::SunTransit), "11:28:17");
  EXPECT_EQ(at(off, Column::MoonRise), "**:**");
  EXPECT_EQ(at(off, Column::MoonRiseAzimuth), " ***");
  EXPECT_EQ(at(on, Column::MoonRise), "**:**.*");
  EXPECT_EQ(at(on, Column::MoonRiseAzimuth), "***.*");
  EXPECT_EQ(at(off, Column::MoonTransit), "19:15");
  EXPECT_EQ(at(on, Column::MoonTransit), "19:15:06");
  EXPECT_EQ(at(on, Column::MoonTransitAltitude), "  35.8");
  EXPECT_EQ(at(off, Column::MoonAge), " 9.8");
  EXPECT_EQ(at(off, Column::TideName), "長潮");
  r.MoonAge = -1.0f;
  EXPECT_EQ(at(ResultFieldsOf(r, false), Column::MoonAge), "-1.0");
  // The date, the weekday and the named day have no field.
  EXPECT_EQ(at(off, Column::Date), "");
  EXPECT_EQ(at(on, Column::TermName), "");
}

// A cell's size in characters as the grid lays it out: every character, and the characters that are
// not blanks (a blank is narrower than a digit, a star or a colon).
struct CellSize {
  int characters = 0;
  int marks = 0;
};

CellSize SizeOf(std::string_view text) {
  CellSize size;
  for (const char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
    ++size.characters;
    if (byte != ' ') ++size.marks;
  }
  return size;
}

// The rows the grid's columns are sized for hold every cell of real runs: a year at places from the
// south to the north and on the summit of 富士山, with missing moon events and named days, in both styles.
TEST(WidestGridRows, HoldEveryCellOfRealYearRuns) {
  struct Place {
    const char* name;
    double longitude, latitude, elevation;
    int year;
  };
  // clang-format off
  const Place kPlaces[] = {
      {"東京", 139.741464, 35.657694, 0, 2024},
      {"那覇", 127.6667, 26.2167, 0, 2000},
      {"札幌", 141.35, 43.0667, 0, 2100},
      {"富士山頂", 138.727365, 35.360628, 3776, 2008},
  };
  // clang-format on
  // The largest cell of each column in each style, and a cell that has it.
  struct Largest {
    CellSize size;
    std::string widest, fullest;
  };
  std::array<std::array<Largest, kGridColumnCount>, 2> largest{};
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    CalcState state = testing_support::StateAt(place.longitude, place.latitude, place.elevation, place.year, 1, 1);
    DayResult result;
    RunState run;
    int days = 0;
    RunYear(place.year, state, result, run, [&](const DayResult& day, RunState&) {
      ++days;
      for (const int style : {0, 1}) {
        const GridRowTexts cells = GridRowOf(day, style == 1);
        for (int column = 0; column < kGridColumnCount; ++column) {
          Largest& seen = largest[style][column];
          const CellSize size = SizeOf(cells[column]);
          const std::string where = std::string(place.name) + " " + run.DateCodeText + " \"" + cells[column] + "\"";
          if (size.characters > seen.size.characters) {
            seen.size.characters = size.characters;
            seen.widest = where;
          }
          if (size.marks > seen.size.marks) {
            seen.size.marks = size.marks;
            seen.fullest = where;
          }
        }
      }
    });
    EXPECT_EQ(days, place.year % 4 == 0 && place.year != 2100 ? 366 : 365);
  }
  const std::array<GridRowTexts, 2> widest = WidestGridRows();
  for (const int style : {0, 1}) {
    for (int column = 0; column < kGridColumnCount; ++column) {
      SCOPED_TRACE(testing::Message() << (style == 1 ? "with" : "without") << " decimals, column " << column << ": \""
                                      << widest[style][column] << "\"");
      const CellSize room = SizeOf(widest[style][column]);
      const Largest& seen = largest[style][column];
      EXPECT_GE(room.characters, seen.size.characters) << seen.widest;
      EXPECT_GE(room.marks, seen.size.marks) << seen.fullest;
    }
  }
}

TEST(SolarTermFieldText, NamedDayWithItsTimeOrNothing) {
  struct Case {
    int month, day;
    const char* expected;
  };
  // The vernal equinox begins at the longitude 0, which the term search reports as 360 (in 2024 at
  // 12:06 JST); a date that begins no named day leaves the field empty.
  const Case kCases[] = {{3, 20, "春分 (時刻：12:06:21)"}, {3, 21, ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.day);
    CalcState state = testing_support::TokyoAt(2024, c.month, c.day);
    DayResult result;
    ComputeDay(state, result, DateCodeTextOf(2024, c.month, c.day), 12.0);
    EXPECT_EQ(SolarTermFieldText(result), c.expected);
  }
}

// The field's tooltip gives the calendar's precise minute of the named day and why it differs from the
// field's time, with the precise date where that is another one (雨水 2030: the record's 02-18 23:59:03,
// the calendar's 02-19 0:00).
TEST(SolarTermFieldToolTip, GivesThePreciseMinuteAndWhyItDiffers) {
  struct Case {
    CalendarDate date;
    const char* field;
    const char* precise;  // the tooltip's precise line, "" for none
  };
  // clang-format off
  const Case kCases[] = {
      {{2026, 6, 21}, "夏至 (時刻：17:26:32)", "精密な計算では 夏至 17:24。"},
      {{2030, 2, 18}, "雨水 (時刻：23:59:03)", "精密な計算では 雨水 2月19日 0:00。"},
      {{2030, 2, 19}, "", "精密な計算では 雨水 0:00。"},
      {{2024, 7, 19}, "土用 (時刻：13:18:52)", "精密な計算では 土用の入り 13:17。"},
      {{2030, 2, 20}, "", ""},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
    CalcState state = testing_support::TokyoAt(c.date.Year, c.date.Month, c.date.Day);
    DayResult result;
    ComputeDay(state, result, DateCodeTextOf(c.date.Year, c.date.Month, c.date.Day), 12.0);
    EXPECT_EQ(SolarTermFieldText(result), c.field);
    const std::string tip = SolarTermFieldToolTip(result, PreciseTermOf(SolarTermLines(c.date.Year), result));
    EXPECT_EQ(tip.find("精密な計算では") != std::string::npos, *c.precise != '\0') << tip;
    EXPECT_NE(tip.find(c.precise), std::string::npos) << tip;
    EXPECT_TRUE(tip.ends_with(kRecordTermTimeNote)) << tip;
  }
}

}  // namespace
}  // namespace nuvelo
