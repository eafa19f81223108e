#include "almanac/almanac_events.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "calendar/moon_phases.h"
#include "calendar/solar_terms.h"
#include "core/calc_state.h"
#include "core/errors.h"
#include "core/day_result.h"

namespace nuvelo {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// Days from 1970-01-01 to a Gregorian date, and back (valid far beyond 2000-2100).
long DaysFromCivil(int year, int month, int day) {
  const long y = year - (month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate CivilFromDays(long days) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

double DayCountOf(const CalendarDate& date) { return ComputeDayCount(MakeDateCode(date.Year, date.Month, date.Day)); }

// Where a time `hour` of `date` is listed: the minute rounded to the nearest, 24:00 carried into the
// next date.
AlmanacEvent Listed(CalendarDate date, double hour, AlmanacEventKind kind, std::string_view name) {
  int minute = static_cast<int>(std::nearbyint(hour * 60.0));
  if (minute >= kMinutesPerDay) {
    date = AddDays(date, 1);
    minute -= kMinutesPerDay;
  }
  return {date, minute, kind, name};
}

// The JST date and hour of an instant (days from J2000.0 on the almanac's scale). The date count runs
// on 0:00 JST of each date, whose ΔT steps at each new year, so the first guess from a fixed origin
// may be a date off.
AlmanacEvent ListedInstant(double instant, AlmanacEventKind kind, std::string_view name) {
  const CalendarDate origin{2000, 1, 1};
  CalendarDate date = AddDays(origin, static_cast<int>(std::floor(instant - DayCountOf(origin))));
  double hour = (instant - DayCountOf(date)) * 24.0;
  for (int pass = 0; pass < 2 && (hour < 0.0 || hour >= 24.0); ++pass) {
    date = AddDays(date, hour < 0.0 ? -1 : 1);
    hour = (instant - DayCountOf(date)) * 24.0;
  }
  return Listed(date, hour, kind, name);
}

bool InYear(const AlmanacEvent& event, int year) { return event.Date.Year == year; }

void AddMoonPhases(int year, CalcState& state, std::vector<AlmanacEvent>& events) {
  const double start = DayCountOf({year, 1, 1});
  const double end = DayCountOf({year + 1, 1, 1});
  state.DayCount = start;
  // A true phase lies within about 15 hours of its mean instant; a day's margin covers it.
  for (int lunation = LunationAt(start) - 1; lunation <= LunationAt(end) + 1; ++lunation) {
    for (const MoonPhase phase :
         {MoonPhase::NewMoon, MoonPhase::FirstQuarter, MoonPhase::FullMoon, MoonPhase::LastQuarter}) {
      const double mean = MeanPhaseInstant(lunation, phase);
      if (mean < start - 1.0 || mean > end + 1.0) continue;
      const AlmanacEvent event =
          ListedInstant(MoonPhaseInstant(state, lunation, phase), AlmanacEventKind::MoonPhase, MoonPhaseName(phase));
      if (InYear(event, year)) events.push_back(event);
    }
  }
}

// The named days DetectSolarTerm finds on each date of the year (and on the last date of the year
// before, whose time might round into the year), and the days counted from 立春, 春分 and 秋分.
void AddSolarTermsAndSeasonalDays(int year, CalcState& state, std::vector<AlmanacEvent>& events) {
  DayResult scratch;
  std::optional<CalendarDate> risshun, shunbun, shubun;
  for (CalendarDate date = {year - 1, 12, 31}; date.Year <= year; date = AddDays(date, 1)) {
    state.DateCode = MakeDateCode(date.Year, date.Month, date.Day);
    state.DayCount = ComputeDayCount(state.DateCode);
    DetectSolarTerm(state, scratch);
    if (scratch.TermDegree <= 0.0f) continue;
    const int degree = static_cast<int>(scratch.TermDegree);
    const AlmanacEvent event = Listed(date, scratch.TermHour, AlmanacEventKind::SolarTerm, SolarTermName(degree));
    if (InYear(event, year)) events.push_back(event);
    if (date.Year != year) continue;
    if (degree == 315) risshun = date;
    if (degree == 360) shunbun = date;
    if (degree == 180) shubun = date;
  }
  if (!risshun || !shunbun || !shubun) {
    throw CalculationError(std::to_string(year) + " 年の立春・春分・秋分が見つかりません。");
  }
  const auto add = [&](const CalendarDate& from, int days, std::string_view name) {
    events.push_back({AddDays(from, days), -1, AlmanacEventKind::SeasonalDay, name});
  };
  add(*risshun, -1, "節分");
  add(*shunbun, -3, "彼岸入り");
  add(*shunbun, 3, "彼岸明け");
  add(*risshun, 87, "八十八夜");
  add(*risshun, 209, "二百十日");
  add(*risshun, 219, "二百二十日");
  add(*shubun, -3, "彼岸入り");
  add(*shubun, 3, "彼岸明け");
}

void CheckYear(int year) {
  if (year < 2000 || year > 2100) {
    throw InputError("年 " + std::to_string(year) + " は範囲外です（2000〜2100 年）。");
  }
}

}  // namespace

CalendarDate AddDays(const CalendarDate& date, int days) {
  return CivilFromDays(DaysFromCivil(date.Year, date.Month, date.Day) + days);
}

std::vector<AlmanacEvent> AlmanacYearEvents(int year) {
  CheckYear(year);
  std::vector<AlmanacEvent> events;
  events.reserve(96);
  CalcState state;
  AddMoonPhases(year, state, events);
  AddSolarTermsAndSeasonalDays(year, state, events);

  const auto key = [](const AlmanacEvent& e) {
    return std::tuple(e.Date.Year, e.Date.Month, e.Date.Day, e.Minute, e.Kind == AlmanacEventKind::MoonPhase ? 0 : 1);
  };
  std::stable_sort(events.begin(), events.end(),
                   [&](const AlmanacEvent& a, const AlmanacEvent& b) { return key(a) < key(b); });
  return events;
}

std::vector<AlmanacEvent> AlmanacPeriodEvents(RunKind kind, const CalendarDate& date) {
  if (kind == RunKind::Month) return AlmanacMonthEvents(date.Year, date.Month);
  std::vector<AlmanacEvent> events = AlmanacYearEvents(date.Year);
  if (kind == RunKind::Day) {
    std::erase_if(events, [&](const AlmanacEvent& e) { return e.Date.Month != date.Month || e.Date.Day != date.Day; });
  }
  return events;
}

std::vector<AlmanacEvent> AlmanacMonthEvents(int year, int month) {
  CheckYear(year);
  if (month < 1 || month > 12) {
    throw InputError("月 " + std::to_string(month) + " は範囲外です（1〜12 月）。");
  }
  std::vector<AlmanacEvent> events = AlmanacYearEvents(year);
  std::erase_if(events, [&](const AlmanacEvent& e) { return e.Date.Month != month; });
  return events;
}

}  // namespace nuvelo
