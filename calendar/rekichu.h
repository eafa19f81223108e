#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "calendar/lunisolar.h"
#include "core/time_base.h"

namespace nuvelo {

// The 暦注 of a date that printed calendars carry beside 六曜: 十二直, 二十八宿, 九星 and the 選日. They
// are traditional notes, counted by fixed rules from the 節気 (the 節月 begin on the printed dates of
// 立春, 啓蟄, 清明, …), the 日干支 and the 旧暦; the program states them as facts of the calendar.
//
// Branches are numbered 0 子 … 11 亥 and 干支 as in sexagenary.h (0 甲子 … 59 癸亥). A 節月 is named by
// its branch: 寅 (2) for the month from 立春, 卯 for the month from 啓蟄, … 子 (0) from 大雪, 丑 (1) from
// 小寒; the 節入り date itself belongs to the month it begins.

// Given: a 十二直, 0 建, 1 除, 2 満, 3 平, 4 定, 5 執, 6 破, 7 危, 8 成, 9 納, 10 開, 11 閉.
// Returned: its one-character name.
std::string_view ChokuName(int choku);

// Given: a 二十八宿, 0 角 … 7 斗, 8 牛, 9 女 … 27 軫.
// Returned: its one-character name.
std::string_view ShukuName(int shuku);

// Given: a 九星, 1 to 9.
// Returned: its name, 一白水星 … 九紫火星, or its short form 一白 … 九紫.
std::string_view KyuseiName(int star);
std::string_view KyuseiShortName(int star);

// The 選日, in the order a date lists them.
enum class SennichiKind {
  IchiryuManbaibi,  // 一粒万倍日
  Tenshanichi,      // 天赦日
  Fujojubi,         // 不成就日
  Sanrinbo,         // 三隣亡
  Hassen,           // 八専 (its days other than the 間日)
  HassenMabi,       // 八専の間日
  Jippogure,        // 十方暮
  TenichiTenjo,     // 天一天上
  Daimyonichi,      // 大明日
  Bosonichi,        // 母倉日
  Kinoene,          // 甲子の日
  Kanoesaru,        // 庚申の日
  Tsuchinotomi,     // 己巳の日
  ToraNoHi,         // 寅の日
  MiNoHi,           // 巳の日
};

// Given: a 選日.
// Returned: its full name ("一粒万倍日", "八専間日", "甲子の日") or its short form for a calendar cell
//   ("万倍", "間日", "甲子").
std::string_view SennichiName(SennichiKind kind);
std::string_view SennichiShortName(SennichiKind kind);

// Given: the branch of a 節月, `monthBranch`, and of a day in it, `dayBranch`.
// Returned: the day's 十二直: 建 where the two are equal, then one further each day.
// Notes: a 節入り day advances both branches, so it repeats the 直 of the day before it.
int ChokuOf(int monthBranch, int dayBranch);

// Given: a `date`.
// Returned: its 二十八宿.
// Notes: the 28 宿 follow each other without a break, each always on the same weekday (角 on Thursdays).
int ShukuOf(const CalendarDate& date);

// Given: `sectionYear`, the year whose 立春 begins the year counted from 立春.
// Returned: that year's 年家九星, descending one star a year: 1864 (上元甲子) 一白, 2024 三碧.
int YearKyuseiOf(int sectionYear);

// Given: `sectionYear`, a year from 立春; the branch of a 節月 in it, `monthBranch`.
// Returned: the 節月's 月家九星, descending one star a 節月 without a break: 寅月 of a 子, 卯, 午 or 酉
//   year is 八白, of a 辰, 戌, 丑 or 未 year 五黄, of a 寅, 巳, 申 or 亥 year 二黒.
int MonthKyuseiOf(int sectionYear, int monthBranch);

// A named degree of the sun's longitude on its printed date (JstMinuteOf of its instant).
struct TermDate {
  CalendarDate Date;
  int Degree;  // 0 to 359, as kSolarTermDegrees
};

// A day from which the 日家九星 runs in one direction, until the next turn.
struct KyuseiTurn {
  long Day;  // DaysFromCivil of the date
  int Star;  // 1 to 9, the star of that day
  int Step;  // +1 陽遁 (ascending), −1 陰遁 (descending)
};

// Given: the printed dates of successive `solstices`, in date order, each Degree 90 for 夏至 or 270 for
//   冬至.
// Returned: the turns of the 日家九星 they give:
//   - at the 甲子 day nearest each 冬至 陽遁 begins with 一白, at the 甲子 day nearest each 夏至 陰遁 with
//     九紫; a solstice on a 甲午 day, 30 days from two 甲子 days, takes the later one;
//   - those 甲子 days lie 180 days apart, or 240 where the solstices have moved past the middle of a
//     60-day cycle (about every 11½ years); then the extra 60 days are 閏: the first 30 continue the
//     running 遁 and at the 甲午 day 30 days before the next 甲子 the direction turns, that day repeating
//     the star of the day before (三碧 before 陰遁, 七赤 before 陽遁).
// Notes: an ordinary turn repeats the star of the day before it too (九紫 before 陰遁, 一白 before 陽遁).
//   Throws CalculationError when two solstices' 甲子 days lie neither 180 nor 240 days apart.
std::vector<KyuseiTurn> KyuseiTurnsFrom(std::span<const TermDate> solstices);

// Given: `turns` as KyuseiTurnsFrom gives them; a `day` (DaysFromCivil).
// Returned: the day's 日家九星.
// Notes: throws CalculationError for a day before the first turn.
int DayKyuseiOf(std::span<const KyuseiTurn> turns, long day);

// Given: a day's 干支 `stemBranch` (0 to 59), the branch of its 節月 `monthBranch`, its lunisolar date
//   `lunar` (a Month 0 date has no 不成就日).
// Returned: its 選日, in the order of SennichiKind.
std::vector<SennichiKind> SennichiOf(int stemBranch, int monthBranch, const LunarDate& lunar);

// The 暦注 of one date.
struct DayRekichu {
  int Choku = -1;        // 十二直, ChokuName
  int Shuku = -1;        // 二十八宿, ShukuName
  int Kyusei = -1;       // 日家九星, KyuseiName
  int MonthBranch = -1;  // the 節月 the date lies in, by its branch
  int YearKyusei = -1;   // 年家九星 of the year from 立春 the date lies in
  int MonthKyusei = -1;  // 月家九星 of the 節月 the date lies in
  std::vector<SennichiKind> Sennichi;

  bool operator==(const DayRekichu&) const = default;
};

// Given: `year` (2000 to 2100); `terms`, the printed dates of the sun's named degrees in `year` (the 12
//   節, 315 立春, 345, 15, … 285 小寒, and the solstices 90, 270 are used, other degrees are passed
//   over); `months`, the lunisolar months around the year (LunarMonthsAround(year)).
// Returned: the 暦注 of every date of `year`, 1 January first.
// Notes: only the previous year's 夏至, 大雪 and 冬至 are searched for here, with the precise engine.
//   Throws CalculationError where a 節 or a solstice is missing from `terms`, InputError for a year
//   outside 2000 to 2100.
std::vector<DayRekichu> YearRekichu(int year, std::span<const TermDate> terms, std::span<const LunarMonth> months);

}  // namespace nuvelo
