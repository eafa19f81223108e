#include "calendar/rekichu.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "calendar/precise_events.h"
#include "calendar/sexagenary.h"
#include "core/civil_days.h"
#include "core/errors.h"
#include "core/jst_minute.h"

namespace nuvelo {

namespace {

constexpr std::array<std::string_view, 12> kChokuNames = {"建", "除", "満", "平", "定", "執",
                                                          "破", "危", "成", "納", "開", "閉"};

// In the order of the sky from 角, each with the weekday it always falls on: 角 Thursday, 亢 Friday, …
constexpr std::array<std::string_view, 28> kShukuNames = {
    "角", "亢", "氐", "房", "心", "尾", "箕",  // 東方
    "斗", "牛", "女", "虚", "危", "室", "壁",  // 北方
    "奎", "婁", "胃", "昴", "畢", "觜", "参",  // 西方
    "井", "鬼", "柳", "星", "張", "翼", "軫",  // 南方
};

constexpr std::array<std::string_view, 9> kKyuseiNames = {"一白水星", "二黒土星", "三碧木星", "四緑木星", "五黄土星",
                                                          "六白金星", "七赤金星", "八白土星", "九紫火星"};

// The 28 宿 follow each other without a break. Anchored on 2024-01-05, a 鬼 day: the 鬼宿日 of 2024 as
// published (1/5, 2/2, 3/1, 3/29, … all Fridays); checked against 2008-12-27, a 柳 day in the daily
// almanac issued for that date (with 辛丑, 除, 五黄), 5,487 days earlier (195 cycles and 27 days: 鬼 22
// less 27 is 柳 23); both lie on the weekdays of their 宿 (鬼 Friday, 柳 Saturday).
constexpr CalendarDate kShukuAnchorDate{2024, 1, 5};
constexpr int kShukuAtAnchor = 22;  // 鬼

// The year of 上元甲子, whose 年家九星 is 一白 and whose 寅月 is 八白.
constexpr int kKyuseiEpochYear = 1864;

constexpr int kBranchTora = 2;  // 寅, the 節月 from 立春
constexpr int kSummerSolstice = 90;
constexpr int kTaisetsu = 255;  // 大雪, beginning the 子月
constexpr int kWinterSolstice = 270;

int Modulo(long value, int divisor) { return static_cast<int>(((value % divisor) + divisor) % divisor); }

// The star `days` days after a day of star `star`, stepping by `step`.
int StarAfter(int star, int step, long days) { return 1 + Modulo(star - 1 + step * days, 9); }

// A 節 lies on an odd multiple of 15 degrees (立春 315, 啓蟄 345, 清明 15, …); its 節月's branch counts
// from 寅 at 立春.
bool IsSection(int degree) { return degree % 30 == 15; }
int SectionBranch(int degree) { return (Modulo(degree - 315, 360) / 30 + kBranchTora) % 12; }

// ---- The 選日 as data ----

// The position of a one-character name in `names`, or -1.
template <std::size_t N>
constexpr int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// A set of 干支 as a 60-bit mask, bit i for 干支 i.
using StemBranchMask = std::uint64_t;

// The 干支 a text names: a stem followed by a branch names that 干支 ("戊寅"); a branch alone names
// the five 干支 with that branch ("丑"). A text naming anything else does not compile.
constexpr StemBranchMask StemBranches(std::string_view text) {
  constexpr std::size_t kCharBytes = 3;  // one CJK character in UTF-8
  StemBranchMask mask = 0;
  for (std::size_t at = 0; at < text.size(); at += kCharBytes) {
    const int stem = IndexOf(kStemNames, text.substr(at, kCharBytes));
    if (stem >= 0) at += kCharBytes;
    const int branch = IndexOf(kBranchNames, text.substr(at, kCharBytes));
    if (branch < 0 || (stem >= 0 && stem % 2 != branch % 2)) throw "not a stem and branch";
    for (int index = 0; index < 60; ++index) {
      if (index % 12 == branch && (stem < 0 || index % 10 == stem)) mask |= StemBranchMask{1} << index;
    }
  }
  return mask;
}

// The 干支 from `first` to `last`, both included, in the order of the cycle.
constexpr StemBranchMask StemBranchSpan(std::string_view first, std::string_view last) {
  StemBranchMask from = StemBranches(first), to = StemBranches(last), mask = 0;
  int index = 0;
  while (!(from >> index & 1)) ++index;
  for (;; index = (index + 1) % 60) {
    mask |= StemBranchMask{1} << index;
    if (to >> index & 1) return mask;
  }
}

// A rule by 節月: the 干支 it falls on in each 節月, 正月 (寅月, from 立春) first to 12月 (丑月, from 小寒).
using BySection = std::array<StemBranchMask, 12>;

constexpr BySection Sections(std::initializer_list<std::string_view> months) {
  if (months.size() != 12) throw "one text for each of the twelve 節月";
  BySection days{};
  std::size_t month = 0;
  for (const std::string_view text : months) days[month++] = StemBranches(text);
  return days;
}

// The same 干支 in every 節月.
constexpr BySection Always(StemBranchMask mask) {
  BySection days{};
  for (StemBranchMask& month : days) month = mask;
  return days;
}

// By season: spring is 正月 to 3月 (from 立春 to the day before 立夏), summer 4月 to 6月, autumn 7月 to
// 9月, winter 10月 to 12月.
constexpr BySection Seasons(std::string_view spring, std::string_view summer, std::string_view autumn,
                            std::string_view winter) {
  BySection days{};
  const std::string_view seasons[] = {spring, summer, autumn, winter};
  for (std::size_t month = 0; month < 12; ++month) days[month] = StemBranches(seasons[month / 3]);
  return days;
}

// A rule by 旧暦 month: the days (bit d for day d) it falls on in months 1 to 12; a leap month follows
// the month it repeats.
using ByLunarMonth = std::array<std::uint32_t, 12>;

// The first day in each month, and every eighth day after it.
constexpr ByLunarMonth EveryEighthDayFrom(std::initializer_list<int> firstDays) {
  if (firstDays.size() != 12) throw "one day for each of the twelve months";
  ByLunarMonth days{};
  std::size_t month = 0;
  for (const int first : firstDays) {
    for (int day = first; day <= 30; day += 8) days[month] |= std::uint32_t{1} << day;
    ++month;
  }
  return days;
}

struct SennichiRule {
  SennichiKind Kind;
  std::string_view Name;
  std::string_view Short;
  BySection Days{};          // the 干支 it falls on, by 節月
  ByLunarMonth LunarDays{};  // the days it falls on, by 旧暦 month
};

// clang-format off
constexpr SennichiRule kSennichiRules[] = {
    // 一粒万倍日: by 節月, on two branches: 正月 丑午, 2月 寅酉, 3月 子卯, 4月 卯辰, 5月 巳午, 6月 午酉,
    // 7月 子未, 8月 卯申, 9月 午酉, 10月 酉戌, 11月 亥子, 12月 子卯.
    {SennichiKind::IchiryuManbaibi, "一粒万倍日", "万倍",
     Sections({"丑午", "寅酉", "子卯", "卯辰", "巳午", "午酉", "子未", "卯申", "午酉", "酉戌", "亥子", "子卯"})},
    // 天赦日: one 干支 a season: spring 戊寅, summer 甲午, autumn 戊申, winter 甲子.
    {SennichiKind::Tenshanichi, "天赦日", "天赦", Seasons("戊寅", "甲午", "戊申", "甲子")},
    // 不成就日: by 旧暦 month, every eighth day from the 3rd (1月, 7月), 2nd (2月, 8月), 1st (3月, 9月),
    // 4th (4月, 10月), 5th (5月, 11月) and 6th (6月, 12月).
    {SennichiKind::Fujojubi, "不成就日", "不成", {}, EveryEighthDayFrom({3, 2, 1, 4, 5, 6, 3, 2, 1, 4, 5, 6})},
    // 三隣亡: by 節月, on the 亥 day in 正月, 4月, 7月, 10月; 寅 in 2月, 5月, 8月, 11月; 午 in 3月, 6月, 9月, 12月.
    {SennichiKind::Sanrinbo, "三隣亡", "三隣",
     Sections({"亥", "寅", "午", "亥", "寅", "午", "亥", "寅", "午", "亥", "寅", "午"})},
    // 八専: the twelve days from 壬子 to 癸亥, but for its four 間日.
    {SennichiKind::Hassen, "八専", "八専",
     Always(StemBranchSpan("壬子", "癸亥") & ~StemBranches("癸丑丙辰戊午壬戌"))},
    // 八専の間日: 癸丑, 丙辰, 戊午, 壬戌, where stem and branch are not of one element.
    {SennichiKind::HassenMabi, "八専間日", "間日", Always(StemBranches("癸丑丙辰戊午壬戌"))},
    // 十方暮: the ten days from 甲申 to 癸巳.
    {SennichiKind::Jippogure, "十方暮", "十方", Always(StemBranchSpan("甲申", "癸巳"))},
    // 天一天上: the sixteen days from 癸巳 to 戊申.
    {SennichiKind::TenichiTenjo, "天一天上", "天一", Always(StemBranchSpan("癸巳", "戊申"))},
    // 大明日: 25 干支, the list most calendars print (some leave out 己巳, 庚午, 丁未 and 戊午).
    {SennichiKind::Daimyonichi, "大明日", "大明",
     Always(StemBranches("己巳庚午辛未壬申癸酉丁丑己卯壬午甲申丁亥壬辰乙未壬寅甲辰乙巳丙午丁未己酉庚戌辛亥"
                         "丙辰戊午己未庚申辛酉"))},
    // 母倉日: by 節月: 正月, 2月 亥子; 3月, 6月, 9月, 12月 (the months of 土用) 巳午; 4月, 5月 寅卯;
    // 7月, 8月 丑辰未戌; 10月, 11月 申酉.
    {SennichiKind::Bosonichi, "母倉日", "母倉",
     Sections({"亥子", "亥子", "巳午", "寅卯", "寅卯", "巳午", "丑辰未戌", "丑辰未戌", "巳午", "申酉", "申酉", "巳午"})},
    // The days of one 干支 (甲子, 庚申, 己巳) and of one branch (寅, 巳).
    {SennichiKind::Kinoene, "甲子の日", "甲子", Always(StemBranches("甲子"))},
    {SennichiKind::Kanoesaru, "庚申の日", "庚申", Always(StemBranches("庚申"))},
    {SennichiKind::Tsuchinotomi, "己巳の日", "己巳", Always(StemBranches("己巳"))},
    {SennichiKind::ToraNoHi, "寅の日", "寅", Always(StemBranches("寅"))},
    {SennichiKind::MiNoHi, "巳の日", "巳", Always(StemBranches("巳"))},
};
// clang-format on

constexpr bool RulesFollowTheKinds() {
  if (std::size(kSennichiRules) != static_cast<std::size_t>(SennichiKind::MiNoHi) + 1) return false;
  for (std::size_t i = 0; i < std::size(kSennichiRules); ++i) {
    if (static_cast<std::size_t>(kSennichiRules[i].Kind) != i) return false;
  }
  return true;
}
static_assert(RulesFollowTheKinds(), "kSennichiRules lists every SennichiKind once, in order");

const SennichiRule& RuleOf(SennichiKind kind) { return kSennichiRules[static_cast<std::size_t>(kind)]; }

// The 節入り dates a year's 暦注 count from.
struct SectionStart {
  long Day;         // DaysFromCivil
  int Branch;       // the 節月 it begins
  int SectionYear;  // the year from 立春 the 節月 belongs to
};

std::string YearText(int year) { return std::to_string(year) + " 年"; }

}  // namespace

std::string_view ChokuName(int choku) { return kChokuNames[static_cast<std::size_t>(Modulo(choku, 12))]; }
std::string_view ShukuName(int shuku) { return kShukuNames[static_cast<std::size_t>(Modulo(shuku, 28))]; }
std::string_view KyuseiName(int star) { return kKyuseiNames[static_cast<std::size_t>(Modulo(star - 1, 9))]; }
std::string_view KyuseiShortName(int star) { return KyuseiName(star).substr(0, 6); }
std::string_view SennichiName(SennichiKind kind) { return RuleOf(kind).Name; }
std::string_view SennichiShortName(SennichiKind kind) { return RuleOf(kind).Short; }

int ChokuOf(int monthBranch, int dayBranch) { return Modulo(dayBranch - monthBranch, 12); }

int ShukuOf(const CalendarDate& date) {
  return Modulo(kShukuAtAnchor + DaysFromCivil(date) - DaysFromCivil(kShukuAnchorDate), 28);
}

int YearKyuseiOf(int sectionYear) { return StarAfter(1, -1, sectionYear - kKyuseiEpochYear); }

int MonthKyuseiOf(int sectionYear, int monthBranch) {
  const long months = 12L * (sectionYear - kKyuseiEpochYear) + Modulo(monthBranch - kBranchTora, 12);
  return StarAfter(8, -1, months);
}

std::vector<KyuseiTurn> KyuseiTurnsFrom(std::span<const TermDate> solstices) {
  std::vector<KyuseiTurn> turns;
  for (const TermDate& solstice : solstices) {
    const bool winter = solstice.Degree == kWinterSolstice;
    const long day = DaysFromCivil(solstice.Date);
    const int cycle = DayStemBranchIndex(solstice.Date);
    const KyuseiTurn turn{cycle < 30 ? day - cycle : day + 60 - cycle, winter ? 1 : 9, winter ? 1 : -1};
    if (!turns.empty()) {
      const KyuseiTurn& last = turns.back();
      const long gap = turn.Day - last.Day;
      if (gap == 240) {
        const long leapTurn = turn.Day - 30;
        turns.push_back({leapTurn, StarAfter(last.Star, last.Step, leapTurn - 1 - last.Day), turn.Step});
      } else if (gap != 180) {
        throw CalculationError("日家九星：" + std::to_string(solstice.Date.Year) + " 年の" +
                               (winter ? "冬至" : "夏至") + "の甲子の日が前の切り替えから " + std::to_string(gap) +
                               " 日にあります。");
      }
    }
    turns.push_back(turn);
  }
  return turns;
}

int DayKyuseiOf(std::span<const KyuseiTurn> turns, long day) {
  const auto after =
      std::upper_bound(turns.begin(), turns.end(), day, [](long d, const KyuseiTurn& turn) { return d < turn.Day; });
  if (after == turns.begin()) {
    const CalendarDate date = CivilFromDays(day);
    throw CalculationError("日家九星：" + std::to_string(date.Year) + "/" + std::to_string(date.Month) + "/" +
                           std::to_string(date.Day) + " より前の切り替えがありません。");
  }
  const KyuseiTurn& turn = *(after - 1);
  return StarAfter(turn.Star, turn.Step, day - turn.Day);
}

std::vector<SennichiKind> SennichiOf(int stemBranch, int monthBranch, const LunarDate& lunar) {
  const std::size_t month = static_cast<std::size_t>(Modulo(monthBranch - kBranchTora, 12));
  const StemBranchMask day = StemBranchMask{1} << Modulo(stemBranch, 60);
  std::vector<SennichiKind> kinds;
  for (const SennichiRule& rule : kSennichiRules) {
    bool falls = (rule.Days[month] & day) != 0;
    if (lunar.Month >= 1 && lunar.Month <= 12) {
      falls = falls || (rule.LunarDays[static_cast<std::size_t>(lunar.Month - 1)] >> lunar.Day & 1) != 0;
    }
    if (falls) kinds.push_back(rule.Kind);
  }
  return kinds;
}

std::vector<DayRekichu> YearRekichu(int year, std::span<const TermDate> terms, std::span<const LunarMonth> months) {
  if (year < 2000 || year > 2100) throw InputError("年 " + std::to_string(year) + " は範囲外です（2000〜2100 年）。");

  // The 節 and solstices of `year`, after those of the year before that its first days need: the 子月
  // from 大雪 holds 1 January, and the 九星 of January counts from 夏至 and 冬至 of the year before.
  std::vector<TermDate> used;
  constexpr int kPreviousYearDegrees[] = {kSummerSolstice, kTaisetsu, kWinterSolstice};
  const double from = TerrestrialJulianDateAtJstMidnight({year - 1, 1, 1}) - 1.0;
  const double to = TerrestrialJulianDateAtJstMidnight({year, 1, 1}) + 1.0;
  for (const SunCrossing& crossing : SunCrossingsBetween(from, to, kPreviousYearDegrees)) {
    const CalendarDate date = JstMinuteOf(crossing.Instant).Date;
    if (date.Year == year - 1) used.push_back({date, crossing.Degree});
  }
  for (const TermDate& term : terms) {
    if (term.Date.Year == year &&
        (IsSection(term.Degree) || term.Degree == kSummerSolstice || term.Degree == kWinterSolstice))
      used.push_back(term);
  }
  std::sort(used.begin(), used.end(),
            [](const TermDate& a, const TermDate& b) { return DaysFromCivil(a.Date) < DaysFromCivil(b.Date); });

  std::vector<SectionStart> sections;
  std::vector<TermDate> solstices;
  for (const TermDate& term : used) {
    if (IsSection(term.Degree)) {
      // 小寒, in January, begins the 丑月 that closes the year from the 立春 before.
      const int branch = SectionBranch(term.Degree);
      sections.push_back({DaysFromCivil(term.Date), branch, term.Date.Year - (branch == kBranchUshi ? 1 : 0)});
    } else {
      solstices.push_back(term);
    }
  }
  if (sections.size() != 13) throw CalculationError(YearText(year) + "前後の節入りが求まりません。");
  if (solstices.size() != 4) throw CalculationError(YearText(year) + "前後の夏至・冬至が求まりません。");
  const std::vector<KyuseiTurn> turns = KyuseiTurnsFrom(solstices);

  const long first = DaysFromCivil({year, 1, 1});
  const long last = DaysFromCivil({year, 12, 31});
  std::vector<DayRekichu> days;
  days.reserve(static_cast<std::size_t>(last - first + 1));
  std::size_t section = 0;
  for (long day = first; day <= last; ++day) {
    while (section + 1 < sections.size() && sections[section + 1].Day <= day) ++section;
    const SectionStart& month = sections[section];
    const CalendarDate date = CivilFromDays(day);
    const int stemBranch = DayStemBranchIndex(date);
    DayRekichu notes;
    notes.Choku = ChokuOf(month.Branch, stemBranch % 12);
    notes.Shuku = ShukuOf(date);
    notes.Kyusei = DayKyuseiOf(turns, day);
    notes.MonthBranch = month.Branch;
    notes.YearKyusei = YearKyuseiOf(month.SectionYear);
    notes.MonthKyusei = MonthKyuseiOf(month.SectionYear, month.Branch);
    notes.Sennichi = SennichiOf(stemBranch, month.Branch, LunarDateOf(months, date));
    days.push_back(std::move(notes));
  }
  return days;
}

}  // namespace nuvelo
