#include "almanac/almanac_events.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "almanac/eclipse_list.h"
#include "almanac/sky_events.h"
#include "calendar/eclipses.h"
#include "calendar/precise_ephemeris.h"
#include "calendar/precise_events.h"
#include "calendar/sexagenary.h"
#include "core/errors.h"
#include "core/jst_minute.h"
#include "core/time_base.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

constexpr int kRisshun = 315, kRikka = 45, kRisshu = 135, kRitto = 225;
constexpr int kShunbun = 0, kShubun = 180;
// 土用の入り before 立春, 立夏, 立秋 and 立冬.
constexpr int kFuyuDoyo = 297, kHaruDoyo = 27, kNatsuDoyo = 117, kAkiDoyo = 207;

// clang-format off
constexpr AlmanacEventKindInfo kKinds[] = {
  // kind                          JSON        UID        rank  month calendar
  {AlmanacEventKind::MoonPhase,   "phase",    "phase",   1,    CalendarMark::Phase},
  {AlmanacEventKind::SolarTerm,   "term",     "term",    2,    CalendarMark::Term},
  {AlmanacEventKind::SeasonalDay, "seasonal", "day",     2,    CalendarMark::Term},
  {AlmanacEventKind::Holiday,     "holiday",  "holiday", 0,    CalendarMark::Holiday},
  {AlmanacEventKind::Eclipse,     "eclipse",  "eclipse", 3,    CalendarMark::Eclipse},
  {AlmanacEventKind::Planet,      "planet",   "planet",  4,    CalendarMark::Sky},
  {AlmanacEventKind::Approach,    "approach", "approach", 5,   CalendarMark::Sky},
  {AlmanacEventKind::Meteor,      "meteor",   "meteor",  6,    CalendarMark::Sky},
};
// clang-format on
static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        if (kKinds[i].Kind != static_cast<AlmanacEventKind>(i)) return false;
      }
      return true;
    }(),
    "AlmanacEventKinds holds every kind once, in the order of AlmanacEventKind");

// How a seasonal day (雑節) is counted from the printed dates of the solar terms.
enum class SeasonalDayRule {
  DaysAfter,     // Days after the term of Degree (before it, for a negative number)
  NearestBoDay,  // the 戊 day nearest the term of Degree; of two five days away, the earlier
  OxDaysOfDoyo,  // each 丑 day from the term of Degree (土用の入り) to the day before the term of UntilDegree:
                 // "土用の丑の日" where there is one, "土用一の丑" and "土用二の丑" where there are two
};

struct SeasonalDay {
  std::string_view Name;  // unused for the 丑 days, which are named by their count
  SeasonalDayRule Rule;
  int Degree;  // the term counted from, by the degree of the sun's apparent longitude
  int Days = 0;
  int UntilDegree = -1;
};

// The seasonal days, in the almanac's order of the days without a time of one date. A new 雑節 is a row.
// clang-format off
constexpr SeasonalDay kSeasonalDays[] = {
  {"節分",       SeasonalDayRule::DaysAfter,    kRisshun, -1},
  {"彼岸入り",   SeasonalDayRule::DaysAfter,    kShunbun, -3},
  {"彼岸明け",   SeasonalDayRule::DaysAfter,    kShunbun, 3},
  {"彼岸入り",   SeasonalDayRule::DaysAfter,    kShubun,  -3},
  {"彼岸明け",   SeasonalDayRule::DaysAfter,    kShubun,  3},
  {"社日",       SeasonalDayRule::NearestBoDay, kShunbun},
  {"社日",       SeasonalDayRule::NearestBoDay, kShubun},
  {"八十八夜",   SeasonalDayRule::DaysAfter,    kRisshun, 87},
  {"二百十日",   SeasonalDayRule::DaysAfter,    kRisshun, 209},
  {"二百二十日", SeasonalDayRule::DaysAfter,    kRisshun, 219},
  {{},           SeasonalDayRule::OxDaysOfDoyo, kFuyuDoyo,  0, kRisshun},
  {{},           SeasonalDayRule::OxDaysOfDoyo, kHaruDoyo,  0, kRikka},
  {{},           SeasonalDayRule::OxDaysOfDoyo, kNatsuDoyo, 0, kRisshu},
  {{},           SeasonalDayRule::OxDaysOfDoyo, kAkiDoyo,   0, kRitto},
};
// clang-format on

void CheckAlmanacYear(int year) {
  if (!IsComputedYear(year)) {
    throw InputError("年 " + std::to_string(year) + " は範囲外です（" + ComputedYearsText() + "）。");
  }
}

// The 戊 day nearest `equinox`; of two five days away, the earlier.
CalendarDate ShaNichi(const CalendarDate& equinox) {
  for (int distance = 0; distance <= 5; ++distance) {
    for (const int offset : {-distance, distance}) {
      const CalendarDate date = AddDays(equinox, offset);
      if (DayStemBranchIndex(date) % 10 == kStemBoshin) return date;
    }
  }
  throw CalculationError("社日が求まりません。");  // ten consecutive days always hold a 戊 day
}

// The almanac's order: by date, by minute (a day without a time first), then by the kinds' rank.
void SortEvents(std::vector<AlmanacEvent>& events) {
  const auto key = [](const AlmanacEvent& e) {
    return std::tuple(DaysFromCivil(e.Date), e.Minute, KindOf(e.Kind).Rank);
  };
  std::stable_sort(events.begin(), events.end(),
                   [&](const AlmanacEvent& a, const AlmanacEvent& b) { return key(a) < key(b); });
}

// A day's margin either side of the year: an instant of the day before may round into the year, the
// greatest eclipse at a place may fall on another date than the greatest eclipse on the earth, and 土用
// of January needs nothing from the year before.
double YearFrom(int year) { return TerrestrialJulianDateAtJstMidnight({year, 1, 1}) - 1.0; }
double YearTo(int year) { return TerrestrialJulianDateAtJstMidnight({year + 1, 1, 1}) + 1.0; }

// The eclipse lines of `year`: the whole earth's (`place` null) or those `place` sees.
void AddEclipses(int year, const EclipsePlace* place, std::vector<AlmanacEvent>& events) {
  const double from = YearFrom(year), to = YearTo(year);
  if (place != nullptr) {
    for (const EclipseAtPlace& eclipse : EclipsesBetween(from, to, *place)) {
      if (!eclipse.Seen() || eclipse.GreatestHere() < 0.0) continue;
      const JstMinute shown = JstMinuteOf(eclipse.GreatestHere());
      if (shown.Date.Year != year) continue;
      const std::string_view seen = eclipse.SeenTypeName();
      events.push_back({shown.Date, shown.Minute, AlmanacEventKind::Eclipse, seen, -1,
                        seen == eclipse.TypeName() ? std::string_view() : eclipse.TypeName()});
    }
    return;
  }
  // Only the new and full moons near a node are looked at, and of each eclipse only its type and the
  // minute of its greatest, which the fitted positions mostly settle without the direct search.
  PreciseEphemeris ephemeris;
  for (const SolarEclipseMinute& eclipse : SolarEclipseMinutesBetween(ephemeris, from, to)) {
    if (eclipse.Greatest.Date.Year == year) {
      events.push_back({eclipse.Greatest.Date, eclipse.Greatest.Minute, AlmanacEventKind::Eclipse,
                        SolarEclipseTypeName(eclipse.Type)});
    }
  }
  for (const LunarEclipseMinute& eclipse : LunarEclipseMinutesBetween(ephemeris, from, to)) {
    if (eclipse.Greatest.Date.Year == year) {
      events.push_back({eclipse.Greatest.Date, eclipse.Greatest.Minute, AlmanacEventKind::Eclipse,
                        LunarEclipseTypeName(eclipse.Type)});
    }
  }
}

void AddPhases(int year, std::vector<AlmanacEvent>& events) {
  for (const PhaseInstant& phase : PhasesBetween(YearFrom(year), YearTo(year))) {
    const JstMinute shown = JstMinuteOf(phase.Instant);
    if (shown.Date.Year == year)
      events.push_back({shown.Date, shown.Minute, AlmanacEventKind::MoonPhase, MoonPhaseName(phase.Phase)});
  }
}

// The seasonal days of `year` from the printed dates of its terms, `termDates` by degree.
void AddSeasonalDays(int year, const std::map<int, CalendarDate>& termDates, std::vector<AlmanacEvent>& events) {
  const auto termDate = [&](int degree) {
    const auto found = termDates.find(degree);
    if (found == termDates.end()) {
      throw CalculationError(std::to_string(year) + " 年の太陽黄経 " + std::to_string(degree) +
                             "° の日が求まりません。");
    }
    return found->second;
  };
  for (const SeasonalDay& day : kSeasonalDays) {
    termDate(day.Degree);
    if (day.UntilDegree >= 0) termDate(day.UntilDegree);
  }
  const auto add = [&](const CalendarDate& date, std::string_view name) {
    events.push_back({date, -1, AlmanacEventKind::SeasonalDay, name});
  };
  for (const SeasonalDay& day : kSeasonalDays) {
    const CalendarDate from = termDate(day.Degree);
    switch (day.Rule) {
      case SeasonalDayRule::DaysAfter: add(AddDays(from, day.Days), day.Name); break;
      case SeasonalDayRule::NearestBoDay: add(ShaNichi(from), day.Name); break;
      case SeasonalDayRule::OxDaysOfDoyo: {
        std::vector<CalendarDate> ushi;
        for (CalendarDate date = from; DaysFromCivil(date) < DaysFromCivil(termDate(day.UntilDegree));
             date = AddDays(date, 1)) {
          if (DayStemBranchIndex(date) % 12 == kBranchUshi) ushi.push_back(date);
        }
        if (ushi.size() == 1) add(ushi[0], "土用の丑の日");
        if (ushi.size() == 2) {
          add(ushi[0], "土用一の丑");
          add(ushi[1], "土用二の丑");
        }
        break;
      }
    }
  }
}

AlmanacYear AlmanacYearOf(int year, const EclipsePlace* place) {
  AlmanacYear almanac;
  almanac.Year = year;
  std::vector<AlmanacEvent>& events = almanac.Events;
  events.reserve(128);
  AddPhases(year, events);
  std::map<int, CalendarDate> termDates;
  for (const AlmanacEvent& term : SolarTermLines(year)) {
    events.push_back(term);
    termDates.emplace(term.Degree, term.Date);
  }
  AddSeasonalDays(year, termDates, events);
  almanac.Holidays = NationalHolidays(year, termDates[kShunbun], termDates[kShubun]);
  for (const Holiday& holiday : almanac.Holidays) {
    events.push_back({holiday.Date, -1, AlmanacEventKind::Holiday, holiday.Name});
  }
  AddEclipses(year, place, events);
  SortEvents(events);
  return almanac;
}

}  // namespace

constinit const std::span<const AlmanacEventKindInfo> AlmanacEventKinds = kKinds;

const AlmanacEventKindInfo& KindOf(AlmanacEventKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::string AlmanacEventLabel(const AlmanacEvent& event) {
  std::string label(event.Name);
  switch (event.Kind) {
    case AlmanacEventKind::Planet:
      label = std::string(event.Body) + " " + label;
      if (event.Angle >= 0.0) label += " " + FormatFixed(event.Angle, 0, 1) + "°";
      break;
    case AlmanacEventKind::Approach:
      label = std::string(event.Body) + "と" + std::string(event.SecondBody) + "が" + label + " " +
              std::string(event.SecondBody) + "が" + (event.SecondNorth ? "北" : "南") + " " +
              FormatFixed(event.Angle, 0, 1) + "°";
      break;
    case AlmanacEventKind::Meteor:
      label +=
          " 極大 月齢 " + FormatFixed(event.MoonAge, 0, 1) + " 輝面 " + FormatFixed(event.MoonIllumination, 0, 0) + "%";
      break;
    default:
      if (!event.Type.empty()) label += "（" + std::string(event.Type) + "）";
  }
  return label;
}

std::string AlmanacEventShortLabel(const AlmanacEvent& event) {
  switch (event.Kind) {
    case AlmanacEventKind::Planet: return std::string(event.Body) + std::string(event.Name);
    case AlmanacEventKind::Approach:
      return std::string(event.Body) + "・" + std::string(event.SecondBody) + std::string(event.Name);
    default: return std::string(event.Name);
  }
}

std::vector<AlmanacEvent> SolarTermLines(int year) {
  CheckAlmanacYear(year);
  std::vector<int> degrees(std::begin(kSolarTermDegrees), std::end(kSolarTermDegrees));
  degrees.insert(degrees.end(), std::begin(kSeasonalDegrees), std::end(kSeasonalDegrees));
  std::vector<AlmanacEvent> terms;
  for (const SunCrossing& crossing : SunCrossingsBetween(YearFrom(year), YearTo(year), degrees)) {
    const JstMinute shown = JstMinuteOf(crossing.Instant);
    if (shown.Date.Year != year) continue;
    terms.push_back(
        {shown.Date, shown.Minute, AlmanacEventKind::SolarTerm, AlmanacDegreeName(crossing.Degree), crossing.Degree});
  }
  return terms;
}

std::optional<AlmanacEvent> PreciseTermOn(const std::vector<AlmanacEvent>& events, const CalendarDate& date) {
  for (const AlmanacEvent& event : events) {
    if (event.Kind == AlmanacEventKind::SolarTerm && event.Date.Year == date.Year && event.Date.Month == date.Month &&
        event.Date.Day == date.Day)
      return event;
  }
  return std::nullopt;
}

std::optional<AlmanacEvent> PreciseTermNear(const std::vector<AlmanacEvent>& events, int degree,
                                            const CalendarDate& date) {
  const long day = DaysFromCivil(date);
  for (const AlmanacEvent& event : events) {
    if (event.Kind == AlmanacEventKind::SolarTerm && event.Degree == degree &&
        std::labs(DaysFromCivil(event.Date) - day) <= 1)
      return event;
  }
  return std::nullopt;
}

std::optional<AlmanacEvent> PreciseTermOf(const std::vector<AlmanacEvent>& events, const DayResult& day) {
  const CalendarDate date{day.Year, day.Month, day.Day};
  // The record counts the vernal equinox as 360 degrees.
  if (!day.TermName.empty()) return PreciseTermNear(events, static_cast<int>(day.TermDegree) % 360, date);
  return PreciseTermOn(events, date);
}

AlmanacYear ComputeAlmanacYear(int year) {
  CheckAlmanacYear(year);
  return AlmanacYearOf(year, nullptr);
}

AlmanacYear ComputeAlmanacYear(int year, const EclipsePlace& place) {
  CheckAlmanacYear(year);
  return AlmanacYearOf(year, &place);
}

std::vector<AlmanacEvent> AlmanacYearEvents(int year) { return ComputeAlmanacYear(year).Events; }

std::vector<AlmanacEvent> AlmanacPeriodEvents(RunKind kind, const CalendarDate& date) {
  if (kind == RunKind::Month) return AlmanacMonthEvents(date.Year, date.Month);
  std::vector<AlmanacEvent> events = AlmanacYearEvents(date.Year);
  if (kind == RunKind::Day) {
    std::erase_if(events, [&](const AlmanacEvent& e) { return e.Date.Month != date.Month || e.Date.Day != date.Day; });
  }
  return events;
}

std::vector<AlmanacEvent> WithSkyEvents(std::vector<AlmanacEvent> events, const std::vector<AlmanacEvent>& sky) {
  events.insert(events.end(), sky.begin(), sky.end());
  SortEvents(events);
  return events;
}

std::vector<AlmanacEvent> AlmanacPeriodEventsWithSky(RunKind kind, const CalendarDate& date) {
  CalendarDate first = date, last = date;
  if (kind == RunKind::Month) {
    first = {date.Year, date.Month, 1};
    last = {date.Year, date.Month, DaysInMonth(date.Year, date.Month)};
  } else if (kind == RunKind::Year) {
    first = {date.Year, 1, 1};
    last = {date.Year, 12, 31};
  }
  return WithSkyEvents(AlmanacPeriodEvents(kind, date), SkyEventsOfDates(first, last));
}

std::vector<AlmanacEvent> AlmanacMonthEvents(int year, int month) {
  CheckAlmanacYear(year);
  if (month < 1 || month > 12) {
    throw InputError("月 " + std::to_string(month) + " は範囲外です（1〜12 月）。");
  }
  std::vector<AlmanacEvent> events = AlmanacYearEvents(year);
  std::erase_if(events, [&](const AlmanacEvent& e) { return e.Date.Month != month; });
  return events;
}

}  // namespace nuvelo
