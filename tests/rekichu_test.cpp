#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/calendar_year.h"
#include "almanac/rekichu_year.h"
#include "calendar/lunisolar.h"
#include "calendar/rekichu.h"
#include "calendar/sexagenary.h"
#include "core/civil_days.h"
#include "core/errors.h"
#include "output/rekichu_text.h"

namespace nuvelo {
namespace {

std::string DateText(const CalendarDate& date) {
  return std::to_string(date.Year) + "-" + std::to_string(date.Month) + "-" + std::to_string(date.Day);
}

bool Has(const DayRekichu& day, SennichiKind kind) {
  return std::find(day.Sennichi.begin(), day.Sennichi.end(), kind) != day.Sennichi.end();
}

// Dates of several years as daily almanacs and calendar pages published them, each with the 直, the 宿
// and, where given, the 日家九星 and 選日 printed for it. 2008-12-27 lies in the 閏 of the 日家九星
// (陽遁 from the 甲午 day 2008-12-20), 2024-02-03 on the last day of a 丑月.
TEST(YearRekichu, DatesAsPublished) {
  struct Case {
    CalendarDate date;
    std::string_view choku, shuku, kyusei;  // kyusei empty where the page gives none
    std::vector<SennichiKind> sennichi;     // those of our 選日 the page lists
  };
  // clang-format off
  const Case kCases[] = {
      {{2008, 12, 27}, "除", "柳", "五黄土星", {}},
      {{2010, 3, 17},  "閉", "参", "", {}},
      {{2024, 2, 3},   "成", "柳", "七赤金星", {SennichiKind::TenichiTenjo}},
      {{2028, 2, 24},  "除", "井", "", {SennichiKind::Daimyonichi}},
      {{2044, 9, 28},  "危", "箕", "", {SennichiKind::Bosonichi}},
      {{2044, 11, 24}, "満", "斗", "", {SennichiKind::Daimyonichi}},
      {{2046, 1, 24},  "破", "壁", "", {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(DateText(c.date));
    const RekichuYear year = ComputeRekichuYear(c.date.Year);
    const DayRekichu& day = RekichuOn(year, c.date);
    EXPECT_EQ(ChokuName(day.Choku), c.choku);
    EXPECT_EQ(ShukuName(day.Shuku), c.shuku);
    if (!c.kyusei.empty()) EXPECT_EQ(KyuseiName(day.Kyusei), c.kyusei);
    for (const SennichiKind kind : c.sennichi) EXPECT_TRUE(Has(day, kind)) << SennichiName(kind);
  }
}

// Every 天赦日 of two years, worked out by hand: the days of 戊寅 from 立春, 甲午 from 立夏, 戊申 from
// 立秋 and 甲子 from 立冬 to the next 立 (2024-01-01 is 甲子, so the 干支 of a date counts from it). In
// 2025 立秋 falls on 8/7, a 戊申 day, which makes it the first 天赦日 of autumn.
TEST(YearRekichu, TenshanichiOfTwoYears) {
  struct Case {
    int year;
    std::vector<std::pair<int, int>> days;
  };
  const Case kCases[] = {
      {2024, {{1, 1}, {3, 15}, {5, 30}, {7, 29}, {8, 12}, {10, 11}, {12, 26}}},
      {2025, {{3, 10}, {5, 25}, {7, 24}, {8, 7}, {10, 6}, {12, 21}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.year);
    const RekichuYear year = ComputeRekichuYear(c.year);
    std::vector<std::pair<int, int>> found;
    for (std::size_t i = 0; i < year.Days.size(); ++i) {
      const CalendarDate date = AddDays({c.year, 1, 1}, static_cast<int>(i));
      if (Has(year.Days[i], SennichiKind::Tenshanichi)) found.emplace_back(date.Month, date.Day);
    }
    EXPECT_EQ(found, c.days);
  }
}

// Each 選日 over one month, the dates worked out by hand from its rule (2024-01-01 is 甲子; 小寒
// 2024-01-06 begins the 丑月, 立春 2024-02-04 the 寅月; 旧暦 12月 runs from 2024-01-11 and 1月 from
// 2024-02-10; 2023 has 閏2月 from 3/22 and 3月 from 4/20), and 大明日 of July 2023 as published.
TEST(YearRekichu, EachSennichiOverAMonth) {
  struct Case {
    SennichiKind kind;
    int year, month;
    std::vector<int> days;
  };
  // clang-format off
  const Case kCases[] = {
      // 子月 to 1/5: 亥 and 子 days; 丑月: 子 and 卯 days.
      {SennichiKind::IchiryuManbaibi, 2024, 1, {1, 13, 16, 25, 28}},
      // 旧12月 6, 14, 22, 30 (the 22nd and 30th fall on 2/1 and 2/9), 旧1月 3, 11, 19.
      {SennichiKind::Fujojubi,        2024, 2, {1, 9, 12, 20, 28}},
      // 閏2月 counts as 2月 (18th and 26th on 4/8 and 4/16), then 3月 1st and 9th.
      {SennichiKind::Fujojubi,        2023, 4, {8, 16, 20, 28}},
      // 子月: the 寅 day 1/3; 丑月: 午 days.
      {SennichiKind::Sanrinbo,        2024, 1, {3, 7, 19, 31}},
      // 壬子 2/18 to 癸亥 2/29, and among them 癸丑, 丙辰, 戊午, 壬戌.
      {SennichiKind::Hassen,          2024, 2, {18, 20, 21, 23, 25, 26, 27, 29}},
      {SennichiKind::HassenMabi,      2024, 2, {19, 22, 24, 28}},
      // 甲申 1/21 to 癸巳 1/30; 天一天上 from 癸巳 1/30 to 戊申 2/14.
      {SennichiKind::Jippogure,       2024, 1, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
      {SennichiKind::TenichiTenjo,    2024, 1, {30, 31}},
      {SennichiKind::TenichiTenjo,    2024, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {SennichiKind::Daimyonichi,     2023, 7, {1, 2, 10, 11, 12, 13, 14, 18, 20, 23, 25, 28}},
      // 子月 (申, 酉): none before 1/6; 丑月: 巳 and 午 days.
      {SennichiKind::Bosonichi,       2024, 1, {6, 7, 18, 19, 30, 31}},
      // 立春 2/4 begins 亥 and 子 days (2/5, 2/6, 2/17, 2/18, 2/29); 丑月 before it: 巳 and 午 (none).
      {SennichiKind::Bosonichi,       2024, 2, {5, 6, 17, 18, 29}},
      {SennichiKind::Kinoene,         2024, 1, {1}},
      {SennichiKind::Kanoesaru,       2024, 2, {26}},
      {SennichiKind::Tsuchinotomi,    2024, 1, {6}},
      {SennichiKind::ToraNoHi,        2024, 1, {3, 15, 27}},
      {SennichiKind::MiNoHi,          2024, 1, {6, 18, 30}},
  };
  // clang-format on
  std::map<int, RekichuYear> years;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(SennichiName(c.kind)) + " " + std::to_string(c.year) + "/" + std::to_string(c.month));
    if (!years.contains(c.year)) years.emplace(c.year, ComputeRekichuYear(c.year));
    const std::span<const DayRekichu> month = RekichuOfMonth(years.at(c.year), c.month);
    std::vector<int> found;
    for (std::size_t i = 0; i < month.size(); ++i) {
      if (Has(month[i], c.kind)) found.push_back(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(found, c.days);
  }
}

// 十二直 around 節入り, by hand: 建 on the day whose branch is the 節月's, then one further a day, a 節入り
// day repeating the day before (小寒 2024-01-06, 立春 2/4, 啓蟄 3/5; 2024-01-01 is 甲子).
TEST(YearRekichu, ChokuAroundSectionStarts) {
  struct Case {
    CalendarDate date;
    std::string_view choku;
  };
  // clang-format off
  const Case kCases[] = {
      {{2024, 1, 5}, "定"},  // 戊辰 in the 子月: 子 建, 丑 除, 寅 満, 卯 平, 辰 定
      {{2024, 1, 6}, "定"},  // 小寒, 己巳: repeats
      {{2024, 1, 7}, "執"},  // 庚午 in the 丑月: 丑 建 … 午 執
      {{2024, 2, 3}, "成"},  // 丁酉 in the 丑月
      {{2024, 2, 4}, "成"},  // 立春, 戊戌: repeats
      {{2024, 2, 8}, "建"},  // 壬寅, the first 寅 day of the 寅月
      {{2024, 3, 4}, "除"},  // 丁卯 in the 寅月
      {{2024, 3, 5}, "除"},  // 啓蟄, 戊辰: repeats
      {{2024, 3, 6}, "満"},  // 己巳 in the 卯月
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(DateText(c.date));
    EXPECT_EQ(ChokuName(RekichuOn(ComputeRekichuYear(c.date.Year), c.date).Choku), c.choku);
  }
}

// The 鬼宿日 of 2024 as published (all Fridays, 鬼's weekday): the 28-day cycle's anchor date 2024-01-05
// and twelve more.
TEST(ShukuOf, KishukuDaysOf2024) {
  const std::set<std::pair<int, int>> kPublished = {{1, 5},  {2, 2},  {3, 1},  {3, 29},  {4, 26}, {5, 24}, {6, 21},
                                                    {7, 19}, {8, 16}, {9, 13}, {10, 11}, {11, 8}, {12, 6}};
  std::set<std::pair<int, int>> found;
  for (CalendarDate date{2024, 1, 1}; date.Year == 2024; date = AddDays(date, 1)) {
    if (ShukuName(ShukuOf(date)) == "鬼") found.emplace(date.Month, date.Day);
  }
  EXPECT_EQ(found, kPublished);
}

// 日家九星 around its turns, by hand. 2024: the 甲子 days nearest 冬至 2023-12-22 (甲寅, ten days before
// 甲子), 夏至 2024-06-21 (丙辰) and 冬至 2024-12-21 (己未) are 1/1, 6/29 and 12/26, 180 days apart, each
// repeating the star of the day before. 2008: 夏至 6/21 (壬辰) takes the 甲子 5/24 before it and 冬至 12/21
// (乙未) the 甲子 2009-01-19 after it, 240 days on: 陰遁 runs on to 七赤 on 12/19, and 陽遁 starts from
// the 甲午 day 12/20 with 七赤 again, reaching 一白 on 2009-01-19. 冬至 2042-12-22 falls on a 甲午 day,
// 30 days from two 甲子 days: the later, 2043-01-21, is taken, 240 days after the 甲子 2042-05-26 nearest
// 夏至, so 12/22 itself is the 閏's turn (七赤 again); the earlier would have begun 陽遁 on 2042-11-22
// and given 12/22 四緑.
TEST(YearRekichu, KyuseiAroundItsTurns) {
  struct Case {
    CalendarDate date;
    std::string_view star;
  };
  // clang-format off
  const Case kCases[] = {
      {{2023, 12, 31}, "一白"}, {{2024, 1, 1}, "一白"},   {{2024, 1, 2}, "二黒"},
      {{2024, 6, 28}, "九紫"},  {{2024, 6, 29}, "九紫"},  {{2024, 6, 30}, "八白"},
      {{2024, 12, 25}, "一白"}, {{2024, 12, 26}, "一白"}, {{2024, 12, 27}, "二黒"},
      {{2008, 12, 19}, "七赤"}, {{2008, 12, 20}, "七赤"}, {{2008, 12, 21}, "八白"},
      {{2009, 1, 18}, "九紫"},  {{2009, 1, 19}, "一白"},  {{2009, 1, 20}, "二黒"},
      {{2042, 12, 21}, "七赤"}, {{2042, 12, 22}, "七赤"}, {{2042, 12, 23}, "八白"},
      {{2043, 1, 21}, "一白"},
  };
  // clang-format on
  std::map<int, RekichuYear> years;
  for (const auto& c : kCases) {
    SCOPED_TRACE(DateText(c.date));
    if (!years.contains(c.date.Year)) years.emplace(c.date.Year, ComputeRekichuYear(c.date.Year));
    EXPECT_EQ(KyuseiShortName(RekichuOn(years.at(c.date.Year), c.date).Kyusei), c.star);
  }
}

// 年家九星 as calendars print it for the years from 立春 (2000 九紫, 2023 四緑, 2024 三碧, 2025 二黒,
// 2026 一白), and 月家九星 by hand: 寅月 五黄 in a 辰 year (2000, 2024), 二黒 in a 巳 year (2025), 八白 in a 午
// year (2026), one star down each 節月 after it (2024's 子月, from 大雪, is 四緑).
TEST(KyuseiOf, YearAndMonthStars) {
  struct Case {
    int year;
    int monthBranch;
    std::string_view yearStar, monthStar;
  };
  // clang-format off
  const Case kCases[] = {
      {2000, 2, "九紫", "五黄"}, {2023, 2, "四緑", "八白"}, {2024, 2, "三碧", "五黄"}, {2024, 3, "三碧", "四緑"},
      {2024, 0, "三碧", "四緑"}, {2024, 1, "三碧", "三碧"}, {2025, 2, "二黒", "二黒"}, {2026, 2, "一白", "八白"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.year) + " branch " + std::to_string(c.monthBranch));
    EXPECT_EQ(KyuseiShortName(YearKyuseiOf(c.year)), c.yearStar);
    EXPECT_EQ(KyuseiShortName(MonthKyuseiOf(c.year, c.monthBranch)), c.monthStar);
  }
}

// A date takes the year and month stars of the year from 立春 and the 節月 it lies in: 2024-02-03 is in
// the 丑月 of 2023 (四緑, 六白), 立春 2/4 begins 2024 (三碧) and its 寅月 (五黄).
TEST(YearRekichu, HeadingStarsChangeAtRisshun) {
  const RekichuYear year = ComputeRekichuYear(2024);
  const DayRekichu& before = RekichuOn(year, {2024, 2, 3});
  const DayRekichu& risshun = RekichuOn(year, {2024, 2, 4});
  EXPECT_EQ(before.MonthBranch, 1);
  EXPECT_EQ(KyuseiShortName(before.YearKyusei), "四緑");
  EXPECT_EQ(KyuseiShortName(before.MonthKyusei), "六白");
  EXPECT_EQ(risshun.MonthBranch, 2);
  EXPECT_EQ(KyuseiShortName(risshun.YearKyusei), "三碧");
  EXPECT_EQ(KyuseiShortName(risshun.MonthKyusei), "五黄");
}

// The year's own calendar gives the same 暦注 as the year computed alone: its almanac lines carry the
// 節 and solstices that are reused.
TEST(ComputeRekichuYear, FromTheCalendarYearAsAlone) {
  EXPECT_EQ(ComputeRekichuYear(ComputeCalendarYear(2033)).Days, ComputeRekichuYear(2033).Days);
}

TEST(YearRekichu, RefusesWhatItCannotCount) {
  std::vector<TermDate> terms;
  for (const AlmanacEvent& line : SolarTermLines(2024)) {
    if (line.Degree != 345) terms.push_back({line.Date, line.Degree});  // without 啓蟄
  }
  const std::vector<LunarMonth> months = LunarMonthsAround(2024);
  EXPECT_THROW(YearRekichu(2024, terms, months), CalculationError);
  EXPECT_THROW(YearRekichu(1999, terms, months), InputError);
  // Two 夏至 in a row: their 甲子 days lie a year apart.
  const TermDate solstices[] = {{{2024, 6, 21}, 90}, {{2025, 6, 21}, 90}};
  EXPECT_THROW(KyuseiTurnsFrom(solstices), CalculationError);
  const RekichuYear year = ComputeRekichuYear(2024);
  EXPECT_THROW(RekichuOn(year, {2025, 1, 1}), InputError);
  EXPECT_THROW(RekichuOfMonth(year, 13), InputError);
  EXPECT_THROW(DayKyuseiOf(KyuseiTurnsFrom(std::span(solstices).first(1)), DaysFromCivil({2024, 6, 1})),
               CalculationError);
}

// Every date of 2000 to 2100, with the printed dates of the sun's named degrees they are counted from.
class RekichuRange : public ::testing::Test {
 protected:
  struct Day {
    CalendarDate Date;
    long Number;  // DaysFromCivil
    DayRekichu Notes;
  };
  static void SetUpTestSuite() {
    for (int year = 2000; year <= 2100; ++year) {
      std::vector<TermDate> terms;
      for (const AlmanacEvent& line : SolarTermLines(year)) terms.push_back({line.Date, line.Degree});
      const std::vector<DayRekichu> notes = YearRekichu(year, terms, LunarMonthsAround(year));
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const CalendarDate date = AddDays({year, 1, 1}, static_cast<int>(i));
        days_.push_back({date, DaysFromCivil(date), notes[i]});
      }
      terms_.insert(terms_.end(), terms.begin(), terms.end());
    }
  }
  static std::vector<Day> days_;
  static std::vector<TermDate> terms_;
};
std::vector<RekichuRange::Day> RekichuRange::days_;
std::vector<TermDate> RekichuRange::terms_;

// 十二直 advances one a day and repeats exactly on the 節入り dates (an odd multiple of 15 degrees).
TEST_F(RekichuRange, ChokuRepeatsExactlyAtEachSectionStart) {
  std::set<long> sectionDays;
  for (const TermDate& term : terms_) {
    if (term.Degree % 30 == 15) sectionDays.insert(DaysFromCivil(term.Date));
  }
  for (std::size_t i = 1; i < days_.size(); ++i) {
    const int step = (days_[i].Notes.Choku - days_[i - 1].Notes.Choku + 12) % 12;
    ASSERT_EQ(step, sectionDays.contains(days_[i].Number) ? 0 : 1) << DateText(days_[i].Date);
  }
}

// 二十八宿 steps through its cycle without a break, each 宿 on its weekday (角 Thursday, 亢 Friday, …).
TEST_F(RekichuRange, ShukuStrictlyCyclicOnItsWeekdays) {
  for (std::size_t i = 0; i < days_.size(); ++i) {
    const Day& day = days_[i];
    if (i > 0) ASSERT_EQ(day.Notes.Shuku, (days_[i - 1].Notes.Shuku + 1) % 28) << DateText(day.Date);
    ASSERT_EQ(DayOfWeek(day.Date.Year, day.Date.Month, day.Date.Day), (day.Notes.Shuku + 4) % 7 + 1)
        << DateText(day.Date);
  }
}

// 日家九星 moves one star a day and turns only by repeating a star: on the 甲子 day nearest a solstice
// (一白 at 冬至, 九紫 at 夏至) or, in a 閏, on a 甲午 day on the solstice or a few days before it, the
// solstice having just passed the middle of the 60-day cycle, which it moves along by at most 4½ days a
// half-year (七赤 at 冬至, 三碧 at 夏至); from a turn at 冬至 it ascends, from one at 夏至 it descends. The
// 甲子 day nearest each solstice (the later of two 30 days away) is 一白 at 冬至 and 九紫 at 夏至.
// (The days before 2000's first solstice turn near 冬至 1999, which the range does not hold.)
TEST_F(RekichuRange, KyuseiTurnsOnlyNearTheSolstices) {
  std::vector<TermDate> solstices;
  for (const TermDate& term : terms_) {
    if (term.Degree == 90 || term.Degree == 270) solstices.push_back(term);
  }
  const auto nearest = [&](long day) {
    return *std::min_element(solstices.begin(), solstices.end(), [&](const TermDate& a, const TermDate& b) {
      return std::labs(DaysFromCivil(a.Date) - day) < std::labs(DaysFromCivil(b.Date) - day);
    });
  };
  int step = 0;  // unknown before the first turn
  int leapTurns = 0;
  std::set<long> turns;
  const long from = DaysFromCivil(solstices.front().Date) - 30;
  for (std::size_t i = 1; i < days_.size(); ++i) {
    const Day& day = days_[i];
    if (day.Number < from) continue;
    SCOPED_TRACE(DateText(day.Date));
    const int change = (day.Notes.Kyusei - days_[i - 1].Notes.Kyusei + 9) % 9;
    if (change != 0) {
      ASSERT_TRUE(change == 1 || change == 8);
      if (step != 0) ASSERT_EQ(change == 1 ? 1 : -1, step);
      continue;
    }
    const TermDate solstice = nearest(day.Number);
    const long distance = std::labs(DaysFromCivil(solstice.Date) - day.Number);
    const bool winter = solstice.Degree == 270;
    const std::string_view stemBranch = StemBranchName(DayStemBranchIndex(day.Date));
    if (stemBranch == "甲子") {
      ASSERT_LE(distance, 30);
      ASSERT_EQ(KyuseiShortName(day.Notes.Kyusei), winter ? "一白" : "九紫");
    } else {
      ASSERT_EQ(stemBranch, "甲午");
      ASSERT_GE(DaysFromCivil(solstice.Date), day.Number);
      ASSERT_LE(distance, 4);
      ASSERT_EQ(KyuseiShortName(day.Notes.Kyusei), winter ? "七赤" : "三碧");
      ++leapTurns;
    }
    step = winter ? 1 : -1;
    turns.insert(day.Number);
  }
  for (const TermDate& solstice : solstices) {
    const long day = DaysFromCivil(solstice.Date);
    if (day - 30 <= days_.front().Number || day + 30 >= days_.back().Number) continue;
    const long cycle = DayStemBranchIndex(solstice.Date);
    const long kinoene = cycle < 30 ? day - cycle : day + 60 - cycle;
    const Day& kinoeneDay = days_[static_cast<std::size_t>(kinoene - days_.front().Number)];
    EXPECT_EQ(KyuseiShortName(kinoeneDay.Notes.Kyusei), solstice.Degree == 270 ? "一白" : "九紫")
        << DateText(solstice.Date);
    // Its turn is there, or a 甲午 30 days before it in a 閏.
    EXPECT_TRUE(turns.contains(kinoene) || turns.contains(kinoene - 30)) << DateText(solstice.Date);
  }
  // A 閏 every 11 or 12 years: 2008 and 2020 … 2100.
  EXPECT_GE(leapTurns, 8);
  EXPECT_LE(leapTurns, 10);
}

// 天赦日: 5 to 7 a year, each on the 干支 of its season (戊寅 from 立春, 甲午 from 立夏, 戊申 from 立秋,
// 甲子 from 立冬), and every day of that 干支 in that season is one.
TEST_F(RekichuRange, TenshanichiOnItsStemBranchInItsSeason) {
  std::map<long, std::string_view> seasonFrom;  // the printed date of each 立 and the 干支 of its season
  for (const TermDate& term : terms_) {
    if (term.Degree == 315) seasonFrom[DaysFromCivil(term.Date)] = "戊寅";
    if (term.Degree == 45) seasonFrom[DaysFromCivil(term.Date)] = "甲午";
    if (term.Degree == 135) seasonFrom[DaysFromCivil(term.Date)] = "戊申";
    if (term.Degree == 225) seasonFrom[DaysFromCivil(term.Date)] = "甲子";
  }
  std::map<int, int> perYear;
  for (const Day& day : days_) {
    const auto season = seasonFrom.upper_bound(day.Number);
    const std::string_view expected = season == seasonFrom.begin() ? "甲子" : std::prev(season)->second;
    const bool tensha = StemBranchName(DayStemBranchIndex(day.Date)) == expected;
    ASSERT_EQ(Has(day.Notes, SennichiKind::Tenshanichi), tensha) << DateText(day.Date);
    if (tensha) ++perYear[day.Date.Year];
  }
  for (int year = 2000; year <= 2100; ++year) {
    EXPECT_GE(perYear[year], 5) << year;
    EXPECT_LE(perYear[year], 7) << year;
  }
}

// The texts of the detail window, the tooltip and the cell: each note by its name, the 選日 by their full
// names in their order, and a mark for what a date does not have.
TEST(RekichuText, NamesEachNoteAndListsTheSennichi) {
  DayRekichu day;
  day.Choku = 8;   // 成
  day.Shuku = 22;  // 鬼
  day.Kyusei = 9;  // 九紫火星
  day.MonthBranch = 6;
  day.MonthKyusei = 7;  // 七赤金星
  day.YearKyusei = 3;   // 三碧木星
  day.Sennichi = {SennichiKind::IchiryuManbaibi, SennichiKind::Tenshanichi, SennichiKind::HassenMabi};
  struct Case {
    const char* what;
    DayRekichu rekichu;
    const char* text;
    const char* shortText;
  };
  const Case kCases[] = {
      {"every note", day,
       "十二直　成\n二十八宿　鬼\n日家九星　九紫火星\n月家九星　七赤金星\n年家九星　三碧木星\n選日　一粒万倍日、天赦日"
       "、八専間日",
       "成 鬼 九紫"},
      {"nothing known", DayRekichu{}, "十二直　－\n二十八宿　－\n日家九星　－\n月家九星　－\n年家九星　－\n選日　なし",
       "－ － －"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RekichuText(c.rekichu), c.text);
    EXPECT_EQ(RekichuShortText(c.rekichu), c.shortText);
  }
  EXPECT_EQ(SennichiText(day.Sennichi, "・"), "一粒万倍日・天赦日・八専間日");
  EXPECT_TRUE(IsRekichuMark(SennichiKind::Fujojubi));
  EXPECT_FALSE(IsRekichuMark(SennichiKind::HassenMabi));
}

}  // namespace
}  // namespace nuvelo
