#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/period_runs.h"
#include "calendar/eclipses.h"
#include "calendar/holidays.h"
#include "core/civil_days.h"
#include "core/day_result.h"
#include "core/time_base.h"

namespace nuvelo {

enum class AlmanacEventKind {
  MoonPhase,    // 朔, 上弦, 望, 下弦, with their time
  SolarTerm,    // a named degree of the sun's longitude, with its time: the 24 terms, 土用の入り, 入梅,
                // 半夏生
  SeasonalDay,  // a day counted from a solar term, without a time: 節分, 彼岸入り, 彼岸明け, 社日,
                // 八十八夜, 二百十日, 二百二十日, 土用の丑の日 (one row each in almanac_events.cpp)
  Holiday,      // a national holiday or a day off the holiday law makes, without a time
  Eclipse,      // a solar or lunar eclipse (皆既月食, 金環日食, …) at the minute of its greatest eclipse
  Planet,       // a planet's phenomenon (内合, 外合, 合, 衝, 最大離角, 留, 最大光度) at its minute
  Approach,     // the moon and a bright planet, or two bright planets, at one ecliptic longitude under 5° apart
  Meteor,       // a meteor shower's maximum, at its minute
};

// How the month calendar shows an event of a kind.
enum class CalendarMark {
  Phase,    // in bold, in the phases' colour, with its minute
  Term,     // in the terms' colour, with its minute where it has one
  Holiday,  // in the holidays' red, above the moon's age
  Eclipse,  // in the eclipses' colour, without its minute, which would not fit (the almanac's list gives it)
  Sky,      // in the planets' colour, in its short form (AlmanacEventShortLabel), without its minute, after
            // the others and only where it fits whole
};

// What the files and the month calendar know of a kind of event. A new kind is a row of
// AlmanacEventKinds, and the rule that finds its dates.
struct AlmanacEventKindInfo {
  AlmanacEventKind Kind;
  std::string_view JsonName;  // "kind" of the almanac's JSON
  std::string_view UidKey;    // the kind's part of a calendar file's UIDs
  int Rank;                   // the almanac's order of kinds at one minute of a date (and among days without a time)
  CalendarMark Mark;
};

// Every kind, in the order of AlmanacEventKind.
extern const std::span<const AlmanacEventKindInfo> AlmanacEventKinds;

// Given: an event's `kind`.
// Returned: its row of AlmanacEventKinds.
const AlmanacEventKindInfo& KindOf(AlmanacEventKind kind);

// One line of the almanac.
struct AlmanacEvent {
  CalendarDate Date;  // JST
  int Minute;         // minutes after 0:00 of Date (JstMinuteOf); -1 for a day without a time
  AlmanacEventKind Kind;
  std::string_view Name;
  int Degree = -1;  // SolarTerm: the degree of the sun's apparent longitude (kSolarTermDegrees, kSeasonalDegrees)
  // Eclipse seen from a place: the eclipse's own type where the place sees less of it ("金環日食" where
  // Name is "部分日食"); empty otherwise.
  std::string_view Type = {};
  // Planet: the planet (PlanetName); Approach: the two bodies, "月" or the planet nearer the sun first,
  // and whether the second lies north of the first in ecliptic latitude; empty otherwise.
  std::string_view Body = {};
  std::string_view SecondBody = {};
  bool SecondNorth = false;
  // Planet: a greatest elongation's angle from the sun; Approach: the separation; degrees, -1 otherwise.
  double Angle = -1.0;
  // Meteor: the moon's age (days) and its lit percentage at the maximum; -1 otherwise.
  double MoonAge = -1.0;
  double MoonIllumination = -1.0;
};

// Given: an almanac `event`.
// Returned: its name, followed by an eclipse's own type where the place sees less of it:
//   "部分日食（金環日食）"; a planet's phenomenon with its planet and angle ("水星 東方最大離角 18.2°"), a
//   close approach with its bodies and separation ("月と火星が接近 火星が北 2.3°"), a meteor shower with
//   the moon that night ("ペルセウス座流星群 極大 月齢 12.3 輝面 85%").
std::string AlmanacEventLabel(const AlmanacEvent& event);

// The text of a line in a month calendar's cell: the name, and for the sky's events a short form without
// the values ("水星東方最大離角", "月・火星接近", "ペルセウス座流星群").
std::string AlmanacEventShortLabel(const AlmanacEvent& event);

// The almanac's events and holidays of one year, as the list and the month calendar use them.
struct AlmanacYear {
  int Year = 0;
  std::vector<AlmanacEvent> Events;  // as AlmanacYearEvents lists them
  std::vector<Holiday> Holidays;     // NationalHolidays of the year, 春分の日 and 秋分の日 on the listed dates
};

// Given: `year` (2000 to 2100).
// Returned: the events listed on its dates, in order, from the calendar's precise engine
//   (calendar/precise_events.h):
//   - the moon's phases and the sun's named degrees (AlmanacDegreeName) whose printed date
//     (JstMinuteOf) falls in the year, with their minute;
//   - the seasonal days counted from the printed dates of the terms, in the order of their table: 節分
//     the day before 立春; 彼岸入り and 彼岸明け three days before and after 春分 and 秋分; 社日, the 戊
//     day nearest 春分 and 秋分 (the earlier one when two are five days away); 八十八夜, 二百十日 and
//     二百二十日 87, 209 and 219 days after 立春; 土用の丑の日, each 丑 day from 土用の入り to the day
//     before the 立春, 立夏, 立秋 or 立冬 that ends it ("土用の丑の日" when the period has one, "土用一の丑"
//     and "土用二の丑" when it has two);
//   - the national holidays (NationalHolidays);
//   - the solar and lunar eclipses (penumbral ones included) whose greatest eclipse, seen from the whole
//     earth, has its printed date in the year, named by their type (SolarEclipseTypeName,
//     LunarEclipseTypeName).
// Notes: the order is by date; on a date the holiday first, then the days without a time in the order
//   above, then by minute; within one minute the moon's phase before the sun's named day, both before
//   an eclipse, and that before the sky's events where they are added (the kinds' Rank). Throws InputError for a year
//   outside 2000 to 2100.
std::vector<AlmanacEvent> AlmanacYearEvents(int year);

// Given: `year` (2000 to 2100).
// Returned: its events (AlmanacYearEvents) and holidays.
// Notes: throws as AlmanacYearEvents.
AlmanacYear ComputeAlmanacYear(int year);

// Given: `year` (2000 to 2100); a `place`.
// Returned: the same as the place sees the eclipses: only those it sees (EclipseAtPlace::Seen), each at
//   the JST minute of its greatest eclipse there (a solar eclipse's local greatest, a lunar eclipse's
//   greatest) with that minute's date in the year, named by what the place sees (SeenTypeName) with the
//   eclipse's own type in Type where that differs. The other lines are those of
//   ComputeAlmanacYear(year).
AlmanacYear ComputeAlmanacYear(int year, const EclipsePlace& place);

// Given: `year` (2000 to 2100).
// Returned: the lines of the sun's named degrees (the 24 solar terms, 土用の入り, 入梅, 半夏生) whose
//   printed date falls in the year, as AlmanacYearEvents lists them, without the rest of the almanac:
//   the precise minute of a named day where only that is needed.
// Notes: throws InputError for a year outside 2000 to 2100.
std::vector<AlmanacEvent> SolarTermLines(int year);

// Given: almanac `events`; a `date`.
// Returned: the line of the sun's named degree they put on the date, or nothing.
// Notes: two named degrees lie at least three days apart, so a date has at most one.
std::optional<AlmanacEvent> PreciseTermOn(const std::vector<AlmanacEvent>& events, const CalendarDate& date);

// Given: almanac `events`; a named `degree` (0 to 359); a `date`.
// Returned: the line of that degree within a day of the date, or nothing: the minute a named day of
//   the record (DetectSolarTerm) has in the calendar, which on a rare date lies on the next or the
//   previous date.
std::optional<AlmanacEvent> PreciseTermNear(const std::vector<AlmanacEvent>& events, int degree,
                                            const CalendarDate& date);

// Given: almanac `events`; a `day` of the record.
// Returned: the line of its named day (its TermDegree, PreciseTermNear), or where the record has none,
//   of the named day the events put on the date (PreciseTermOn).
std::optional<AlmanacEvent> PreciseTermOf(const std::vector<AlmanacEvent>& events, const DayResult& day);

// Given: `year` (2000 to 2100) and `month` (1 to 12).
// Returned: the year's events on the dates of that month, the same lines in the same order.
// Notes: throws InputError for a year outside 2000 to 2100 or a month outside 1 to 12.
std::vector<AlmanacEvent> AlmanacMonthEvents(int year, int month);

// Given: a run's `kind`; a `date`.
// Returned: the events of the period the run covers around the date: the date itself, its month or its
//   year, as AlmanacYearEvents lists them.
std::vector<AlmanacEvent> AlmanacPeriodEvents(RunKind kind, const CalendarDate& date);

// The same with the sky's events of the same dates (SkyEventsOfDates: the planets' phenomena, close
// approaches, meteor showers) among them, in the almanac's order: the almanac's list, and where the
// calendar file or the day's details are asked for them.
std::vector<AlmanacEvent> AlmanacPeriodEventsWithSky(RunKind kind, const CalendarDate& date);

// `events` with `sky` merged in, in the almanac's order.
std::vector<AlmanacEvent> WithSkyEvents(std::vector<AlmanacEvent> events, const std::vector<AlmanacEvent>& sky);

}  // namespace nuvelo
