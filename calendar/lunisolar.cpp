#include "calendar/lunisolar.h"

#include <algorithm>
#include <array>
#include <string>

#include "calendar/precise_events.h"
#include "core/civil_days.h"
#include "core/errors.h"
#include "core/jst_minute.h"

namespace nuvelo {

namespace {

constexpr int kWinterSolstice = 270;
constexpr std::array<int, 12> kPrincipalTermDegrees = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};

long JstDay(double instant) { return DaysFromCivil(JstMinuteOf(instant).Date); }

// The index of the month (by its first day in `starts`) holding `day`.
std::size_t MonthHolding(const std::vector<long>& starts, long day) {
  const auto after = std::upper_bound(starts.begin(), starts.end(), day);
  if (after == starts.begin() || after == starts.end()) {
    throw CalculationError("旧暦：" + std::to_string(day) + " 日目を含む月が求まりません。");
  }
  return static_cast<std::size_t>(after - starts.begin()) - 1;
}

}  // namespace

std::vector<LunarMonth> LunarMonthsAround(int year) {
  // From a little before 冬至 of year − 1 to a little after 冬至 of year + 1.
  const double from = TerrestrialJulianDateAtJstMidnight({year - 1, 11, 1});
  const double to = TerrestrialJulianDateAtJstMidnight({year + 2, 2, 1});

  std::vector<long> starts;
  constexpr MoonPhase kNewMoon[] = {MoonPhase::NewMoon};
  for (const PhaseInstant& phase : PhasesBetween(from, to, kNewMoon)) starts.push_back(JstDay(phase.Instant));
  std::vector<long> principalTerms, solstices;
  for (const SunCrossing& crossing : SunCrossingsBetween(from, to, kPrincipalTermDegrees)) {
    const long day = JstDay(crossing.Instant);
    principalTerms.push_back(day);
    if (crossing.Degree == kWinterSolstice) solstices.push_back(day);
  }
  if (solstices.size() != 3) throw CalculationError("旧暦：" + std::to_string(year) + " 年前後の冬至が求まりません。");

  const auto holdsPrincipalTerm = [&](std::size_t month) {
    return std::any_of(principalTerms.begin(), principalTerms.end(),
                       [&](long day) { return day >= starts[month] && day < starts[month + 1]; });
  };
  std::vector<LunarMonth> months;
  for (std::size_t span = 0; span < 2; ++span) {
    const std::size_t first = MonthHolding(starts, solstices[span]);
    const std::size_t next = MonthHolding(starts, solstices[span + 1]);
    bool leapPending = next - first == 13;
    int number = 11;
    for (std::size_t month = first; month < next; ++month) {
      bool leap = false;
      if (month != first) {
        if (leapPending && !holdsPrincipalTerm(month)) {
          leap = true;
          leapPending = false;
        } else {
          number = number % 12 + 1;
        }
      }
      months.push_back({CivilFromDays(starts[month]), number, leap});
    }
  }
  return months;
}

LunarDate LunarDateOf(std::span<const LunarMonth> months, const CalendarDate& date) {
  const long day = DaysFromCivil(date);
  for (std::size_t i = months.size(); i-- > 0;) {
    const long first = DaysFromCivil(months[i].First);
    if (day < first) continue;
    // The last month runs until the next one would start, at most 30 days.
    if (i + 1 == months.size() && day - first >= 30) return {};
    return {months[i].Number, static_cast<int>(day - first) + 1, months[i].Leap};
  }
  return {};
}

std::string_view RokuyoName(const LunarDate& date) {
  static constexpr std::array<std::string_view, 6> kNames = {"大安", "赤口", "先勝", "友引", "先負", "仏滅"};
  return kNames[static_cast<std::size_t>((date.Month + date.Day) % 6)];
}

}  // namespace nuvelo
