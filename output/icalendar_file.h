#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/day_details.h"
#include "almanac/eclipse_list.h"
#include "almanac/rekichu_year.h"
#include "almanac/run_description.h"
#include "core/time_base.h"
#include "planner/alignments.h"

namespace nuvelo {

// A date's sunrise and sunset at the run's place, hours after 0:00 JST (-1: none), with their azimuths.
struct SunDay {
  CalendarDate Date;
  float SunRise = -1.0f;
  float SunRiseAzimuth = 0.0f;
  float SunSet = -1.0f;
  float SunSetAzimuth = 0.0f;
};

// A date's details at the run's place, for the golden and blue hours and the dark hours.
struct TwilightDay {
  CalendarDate Date;
  DayDetails Details;
};

// What goes into a calendar file: the almanac's events, each date's sunrise and sunset (empty when
// not asked for), the run's place (it names the sun's events), and the instant the file is made, in
// UTC as "YYYYMMDDTHHMMSSZ" (DTSTAMP).
struct CalendarFileContent {
  std::vector<AlmanacEvent> Events;
  std::vector<SunDay> SunDays;
  std::vector<TwilightDay> TwilightDays;  // empty when not asked for
  // The eclipses of the period seen from the run's place; those the place sees become events (empty
  // when not asked for, and then the file holds no eclipse).
  std::vector<EclipseAtPlace> Eclipses;
  std::vector<DatedRekichu> Rekichu;  // the 暦注 of the period's dates; empty when not asked for
  RunDescription Run;
  std::string Stamp;
  // Whether the place names the calendar ("nuvelo 暦　東京"); otherwise it is "nuvelo 暦".
  bool NamedAfterPlace = false;
};

// An iCalendar (RFC 5545) file: one VEVENT per moon phase, solar term and seasonal day of Events (a
// one-minute event at its JST minute given in UTC, or an all-day event for a day without a time; Events
// holds no eclipse: an eclipse is an event of Eclipses, once, over its span at the place), and for each
// SunDay a one-minute event at sunrise and at sunset, and for each TwilightDay an event over each of
// the morning's and the evening's golden hour and blue hour that begins and ends on the date and over
// each stretch of its dark hours (the night's astronomical darkness without the moon, which may run into
// the next date), from its minute to its minute, and for each eclipse the place sees (Seen) one event
// from its first contact to its last there (a lunar eclipse: its umbral phase, or its penumbral phase
// when it is penumbral) named after what the place sees (SeenTypeName: "金環日食（東京）", "部分日食（東京）")
// with the eclipse's own type where it differs ("部分日食（金環日食）"), each contact's JST minute, the
// magnitude and, in a central phase, the diameter ratio in the description, and for each date of Rekichu
// an all-day event of its 暦注: the 選日 by their full names and the short form of 十二直, 二十八宿 and
// 日家九星 as its summary ("天赦日・天一天上　除 角 七赤", "除 柳 五黄" without a 選日), their lines with
// the 月家九星 and 年家九星 as its description, in the category "暦注". Every event has a UID made from what it is
// and when (and, for the sun's events, where), so the same run gives the same UIDs and a calendar program updates an
// event instead of adding it twice. UTF-8, lines ended by CR LF and folded at 75 octets without splitting a character.
std::string ICalendarText(const CalendarFileContent& content);

// What the planning calendar of nuvelo-cli --align holds: the passages of a search, the observer (its
// name, possibly empty, and position) and the target, and the instant the file is made (DTSTAMP).
struct AlignmentCalendarContent {
  AlignmentPlan Plan;
  std::string PlaceName;
  GroundPoint Observer;
  Target Aimed;
  std::string Stamp;
};

// A calendar file with one one-minute event per passage, from its JST second given in UTC, named
// "太陽が富士山に重なる（日没側）" or, for a grazing passage, "…をかすめる（…）"; its description holds the
// passage's line (AlignmentLine), the moon's age and lit part, the sight line (SightLineText), where to
// stand for the centre to pass over the top (WhereToStand) and the observer's position. UIDs are made
// from the passage's second, the body, the target and the observer, so the same search gives the same
// UIDs. UTF-8, lines ended by CR LF and folded as ICalendarText's.
std::string AlignmentCalendarText(const AlignmentCalendarContent& content);

// One content line folded at 75 octets: CR LF and a blank before each continuation, never inside a
// UTF-8 character; the result ends with CR LF.
std::string FoldContentLine(std::string_view line);

}  // namespace nuvelo
