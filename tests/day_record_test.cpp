#include <gtest/gtest.h>

#include "output/day_record.h"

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
  const GridRowTexts expectedOff = {"2008/10/09", "（木）", "  5:42", "    97", " 17:14", "   263", "  5:10",
                                    "    92",     " 17:46", "   267", "  11:28", "    48", " **:**", "   ***",
                                    " **:**",     "   ***", "  19:15", "    36", "   9.8", "  長潮", " 寒露",
                                    " 6:56:04"};
  const GridRowTexts expectedOn = {"2008/10/09", "（木）",   " 5:42.1",  "   97.1",  "17:13.6", "  262.6",
                                   " 5:10.0",    "   92.4",  "17:45.8",  "  267.3",  " 11:28:17", "   48.0",
                                   "**:**.*",    "  ***.*",  "**:**.*",  "  ***.*",  " 19:15.1", "   35.8",
                                   "   9.8",     "  長潮",   " 寒露",    " 6:56:04"};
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
  const ResultFieldTexts off = ResultFieldsOf(r, false);
  const ResultFieldTexts on = ResultFieldsOf(r, true);
  EXPECT_EQ(off.Memo7, " 5:42");
  EXPECT_EQ(on.Memo7, " 5:42.1");
  EXPECT_EQ(off.Memo8, "  97");
  EXPECT_EQ(on.Memo8, "  97.1");
  EXPECT_EQ(off.Memo15, "11:28");
  EXPECT_EQ(on.Memo15, "11:28:17");
  EXPECT_EQ(off.Memo17, "**:**");
  EXPECT_EQ(off.Memo18, " ***");
  EXPECT_EQ(on.Memo17, "**:**.*");
  EXPECT_EQ(on.Memo18, "***.*");
  EXPECT_EQ(off.Memo21, "19:15");
  EXPECT_EQ(on.Memo21, "19:15:06");
  EXPECT_EQ(on.Memo22, "  35.8");
  EXPECT_EQ(off.Memo23, " 9.8");
  EXPECT_EQ(off.Memo28, "長潮");
  r.MoonAge = -1.0f;
  EXPECT_EQ(ResultFieldsOf(r, false).Memo23, "-1.0");
}

TEST(GridHeaders, ColumnNamesAndWidths) {
  EXPECT_EQ(GridHeaders[0], "  年 月 日");
  EXPECT_EQ(GridHeaders[1], " 曜日");
  EXPECT_EQ(GridHeaders[10], "　日南中");
  EXPECT_EQ(GridHeaders[20], "　24節気");
  for (int column = 2; column < kGridColumnCount; ++column) {
    EXPECT_TRUE(GridHeaders[column].starts_with("　")) << column;
  }
  EXPECT_EQ(GridColumnWidths[0], 66);
  EXPECT_EQ(GridColumnWidths[1], 36);
  EXPECT_EQ(GridColumnWidths[10], 60);
  EXPECT_EQ(GridColumnWidths[16], 60);
  EXPECT_EQ(GridColumnWidths[21], 60);
  EXPECT_EQ(GridColumnWidths[20], 52);
}

}  // namespace
}  // namespace nuvelo
