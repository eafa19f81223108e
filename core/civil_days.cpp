#include "core/civil_days.h"

#include <chrono>

namespace nuvelo {

namespace {

std::chrono::year_month_day ToChrono(const CalendarDate& date) {
  return {std::chrono::year{date.Year}, std::chrono::month{static_cast<unsigned>(date.Month)},
          std::chrono::day{static_cast<unsigned>(date.Day)}};
}

std::chrono::sys_days ToSysDays(const CalendarDate& date) { return std::chrono::sys_days{ToChrono(date)}; }

}  // namespace

long DaysFromCivil(const CalendarDate& date) { return ToSysDays(date).time_since_epoch().count(); }

CalendarDate CivilFromDays(long days) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

CalendarDate AddDays(const CalendarDate& date, int days) { return CivilFromDays(DaysFromCivil(date) + days); }

bool SameDate(const CalendarDate& a, const CalendarDate& b) { return ToChrono(a) == ToChrono(b); }

}  // namespace nuvelo
