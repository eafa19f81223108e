#include "calendar/holidays.h"

#include <algorithm>

#include "core/civil_days.h"

namespace nuvelo {

namespace {

constexpr int kSunday = 1;
constexpr int kMonday = 2;

// The `nth` Monday of `month` in `year`.
CalendarDate NthMonday(int year, int month, int nth) {
  const int firstWeekday = DayOfWeek(year, month, 1);
  const int firstMonday = 1 + (kMonday - firstWeekday + 7) % 7;
  return {year, month, firstMonday + 7 * (nth - 1)};
}

// The days the law names (国民の祝日), before the days off they give rise to.
std::vector<Holiday> NamedHolidays(int year, const CalendarDate& vernal, const CalendarDate& autumnal) {
  std::vector<Holiday> days;
  const auto add = [&](const CalendarDate& date, std::string_view name) { days.push_back({date, name}); };
  add({year, 1, 1}, "元日");
  add(NthMonday(year, 1, 2), "成人の日");
  add({year, 2, 11}, "建国記念の日");
  if (year >= 2020) add({year, 2, 23}, "天皇誕生日");
  add(vernal, "春分の日");
  add({year, 4, 29}, year >= 2007 ? "昭和の日" : "みどりの日");
  if (year == 2019) add({2019, 5, 1}, "天皇の即位の日");
  add({year, 5, 3}, "憲法記念日");
  if (year >= 2007) add({year, 5, 4}, "みどりの日");
  add({year, 5, 5}, "こどもの日");
  if (year == 2020) {
    add({2020, 7, 23}, "海の日");
    add({2020, 7, 24}, "スポーツの日");
    add({2020, 8, 10}, "山の日");
  } else if (year == 2021) {
    add({2021, 7, 22}, "海の日");
    add({2021, 7, 23}, "スポーツの日");
    add({2021, 8, 8}, "山の日");
  } else {
    add(year <= 2002 ? CalendarDate{year, 7, 20} : NthMonday(year, 7, 3), "海の日");
    if (year >= 2016) add({year, 8, 11}, "山の日");
    add(NthMonday(year, 10, 2), year <= 2019 ? "体育の日" : "スポーツの日");
  }
  add(year <= 2002 ? CalendarDate{year, 9, 15} : NthMonday(year, 9, 3), "敬老の日");
  add(autumnal, "秋分の日");
  if (year == 2019) add({2019, 10, 22}, "即位礼正殿の儀の行われる日");
  add({year, 11, 3}, "文化の日");
  add({year, 11, 23}, "勤労感謝の日");
  if (year <= 2018) add({year, 12, 23}, "天皇誕生日");
  return days;
}

}  // namespace

std::vector<Holiday> NationalHolidays(int year, const CalendarDate& vernalEquinox,
                                      const CalendarDate& autumnalEquinox) {
  std::vector<Holiday> holidays = NamedHolidays(year, vernalEquinox, autumnalEquinox);
  std::vector<long> namedDays;
  for (const Holiday& h : holidays) namedDays.push_back(DaysFromCivil(h.Date));
  const auto isNamed = [&](long day) { return std::find(namedDays.begin(), namedDays.end(), day) != namedDays.end(); };

  // 振替休日.
  std::vector<long> substitutes;
  for (const long day : namedDays) {
    const CalendarDate date = CivilFromDays(day);
    if (DayOfWeek(date.Year, date.Month, date.Day) != kSunday) continue;
    long next = day + 1;
    if (year >= 2007) {
      while (isNamed(next)) ++next;
    } else if (isNamed(next)) {
      continue;
    }
    substitutes.push_back(next);
    holidays.push_back({CivilFromDays(next), "振替休日"});
  }
  // 国民の休日.
  for (const long day : namedDays) {
    const long between = day + 1;
    if (!isNamed(between + 1) || isNamed(between)) continue;
    const CalendarDate date = CivilFromDays(between);
    if (std::find(substitutes.begin(), substitutes.end(), between) != substitutes.end()) continue;
    if (year < 2007 && DayOfWeek(date.Year, date.Month, date.Day) == kSunday) continue;
    holidays.push_back({date, "国民の休日"});
  }
  std::erase_if(holidays, [&](const Holiday& h) { return h.Date.Year != year; });
  std::sort(holidays.begin(), holidays.end(),
            [](const Holiday& a, const Holiday& b) { return DaysFromCivil(a.Date) < DaysFromCivil(b.Date); });
  return holidays;
}

std::string_view HolidayNameOn(std::span<const Holiday> holidays, const CalendarDate& date) {
  for (const Holiday& h : holidays) {
    if (SameDate(h.Date, date)) return h.Name;
  }
  return {};
}

}  // namespace nuvelo
