#include "almanac/rekichu_year.h"

#include <string>

#include "almanac/almanac_events.h"
#include "calendar/lunisolar.h"
#include "core/civil_days.h"
#include "core/errors.h"

namespace nuvelo {

namespace {

RekichuYear FromLines(int year, const std::vector<AlmanacEvent>& events, std::span<const LunarMonth> months) {
  std::vector<TermDate> terms;
  for (const AlmanacEvent& event : events) {
    if (event.Kind == AlmanacEventKind::SolarTerm) terms.push_back({event.Date, event.Degree});
  }
  return {year, YearRekichu(year, terms, months)};
}

}  // namespace

RekichuYear ComputeRekichuYear(const CalendarYear& year) {
  return FromLines(year.Year, year.Almanac.Events, year.LunarMonths);
}

RekichuYear ComputeRekichuYear(int year) { return FromLines(year, SolarTermLines(year), LunarMonthsAround(year)); }

const DayRekichu& RekichuOn(const RekichuYear& year, const CalendarDate& date) {
  if (date.Year != year.Year) {
    throw InputError("日付 " + std::to_string(date.Year) + "/" + std::to_string(date.Month) + "/" +
                     std::to_string(date.Day) + " は " + std::to_string(year.Year) + " 年の暦注にありません。");
  }
  return year.Days.at(static_cast<std::size_t>(DaysFromCivil(date) - DaysFromCivil({year.Year, 1, 1})));
}

std::span<const DayRekichu> RekichuOfMonth(const RekichuYear& year, int month) {
  if (month < 1 || month > 12) throw InputError("月 " + std::to_string(month) + " は範囲外です（1〜12 月）。");
  const std::size_t first =
      static_cast<std::size_t>(DaysFromCivil({year.Year, month, 1}) - DaysFromCivil({year.Year, 1, 1}));
  return std::span<const DayRekichu>(year.Days).subspan(first, static_cast<std::size_t>(DaysInMonth(year.Year, month)));
}

std::vector<DatedRekichu> PeriodRekichu(RunKind kind, const CalendarDate& date) {
  const RekichuYear year = ComputeRekichuYear(date.Year);
  const int firstMonth = kind == RunKind::Year ? 1 : date.Month;
  const int lastMonth = kind == RunKind::Year ? 12 : date.Month;
  std::vector<DatedRekichu> dates;
  for (int month = firstMonth; month <= lastMonth; ++month) {
    const std::span<const DayRekichu> days = RekichuOfMonth(year, month);
    for (std::size_t i = 0; i < days.size(); ++i) {
      const int day = static_cast<int>(i) + 1;
      if (kind == RunKind::Day && day != date.Day) continue;
      dates.push_back({{date.Year, month, day}, days[i]});
    }
  }
  return dates;
}

}  // namespace nuvelo
