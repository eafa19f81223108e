#pragma once

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/day_details.h"
#include "almanac/planet_sky.h"
#include "almanac/rekichu_year.h"
#include "almanac/run_description.h"
#include "core/day_result.h"

namespace nuvelo {

// The run's dates as JSON for scripts: UTF-8, one array of objects, one per date in calendar order:
//
//   {"date": "2024-05-01", "weekday": "水",
//    "place": {"name": "東京" or null, "longitude": 139.741464, "latitude": 35.657694, "elevation": 0,
//              "municipality": {"code": "131032", "prefecture": "東京都", "name": "港区",
//                               "distance_km": 0.865} or null},
//    "moon_age_hour": 12,
//    "sun": {"rise", "rise_azimuth", "set", "set_azimuth", "dawn", "dawn_azimuth", "dusk", "dusk_azimuth",
//            "transit", "transit_altitude"},
//    "moon": {"rise", "rise_azimuth", "set", "set_azimuth", "transit", "transit_altitude", "age", "tide"},
//    "term": {"name": "夏至", "time": "17:24", "record_time": "17:26:32"} or null,
//    "calendar": {"holiday": "こどもの日" or null, "rokuyo": "大安", "lunar": {"month": 3, "day": 27,
//                 "leap": false}, "day_stem_branch": "己巳",
//                 "events": [{"time": null, "name": "こどもの日"}, {"time": "09:10", "name": "立夏"}],
//                 "rekichu": {"choku": "除", "shuku": "柳", "kyusei": "五黄土星",
//                             "sennichi": ["一粒万倍日", "天一天上"]}}}
//
// The keys come from the record's columns. Times are "HH:MM:SS" in JST, to the second whatever the
// decimals mode (the seconds as the record gives them); azimuths, altitudes and the moon's age are
// numbers in degrees and days, the stored values to the digits that tell them apart; an event that does
// not fall in the date, and a moon age that did not settle, are null. The place is the world geodetic
// one as typed; a place without a name has null. "municipality" is the run's (RunDescription), the one
// chosen by name or the one whose office lies nearest, the distance to its office to the metre; null
// where the run has none. "term" is the solar term or seasonal day (the record's
// names: 土用, 入梅, 半夏) that begins on the date: "time" is the calendar's precise minute, the one
// "calendar" and the almanac's list give, "record_time" the record's time (the designed series, to the
// second, as the grid and the export file show it). The two lie minutes apart; on a rare date they fall
// either side of midnight (雨水 2030: 02-18 23:59 in the record, 02-19 00:00 precise), and then the
// record's date has the term with "time" null and the precise date has it with "record_time" null; a
// date with neither is null. "calendar" comes from the calendar's precise engine (ComputeCalendarYear at
// the run's place, computed once for each year of the run): the date's national holiday, 六曜,
// lunisolar date, 日干支 and the almanac's lines of the date (moon phases, solar terms, seasonal days,
// the holiday and the eclipses the place sees, named by what it sees with the eclipse's own type after
// it where that differs: "部分日食（金環日食）") in the almanac's order, times to the minute, and the
// date's 暦注: "choku" its 十二直, "shuku" its 二十八宿, "kyusei" its 日家九星 (the day's star, not the
// month's or the year's), each by its name, and "sennichi" its 選日 by their full names in their order
// ([] on a date without one).
//
// With `details` (one per date of `days`, in the same order) each object also holds the day's details:
//
//   "twilight": {"civil": {"begin", "end"}, "nautical": {...}, "astronomical": {...}},
//   "golden_hour": {"morning": {"begin", "end"}, "evening": {...}}, "blue_hour": {...the same...},
//   "day_length": "HH:MM:SS", "day_length_change_seconds": whole seconds,
//   "dark_hours": [{"begin": "YYYY-MM-DDTHH:MM:SS", "end": ...}], "dark_hours_total": "HH:MM:SS",
//
// and "moon" gains "illumination" (percent lit at the moon-age hour, to 0.1), "illumination_at_transit"
// (the same at the date's moon transit) and "waxing" (true from new moon to full moon). Times are
// "HH:MM:SS" JST to the nearest second, null where the event does not fall in the date; the dark hours'
// instants carry their date, as the night runs into the next one.
//
// With `withPlanets` each object also holds "planets": PlanetsJson of the date at the run's place.
std::string JsonText(const std::vector<DayResult>& days, const RunDescription& run,
                     const std::vector<DayDetails>& details = {}, bool withPlanets = false);

// The seven planets of one date at a place (ComputePlanetsOfDay) as JSON, Mercury to Neptune:
//
//   [{"name": "水星", "rise": "05:41:07", "rise_azimuth": 104.2, "set": "16:55:12", "set_azimuth": 255.3,
//     "transit": "11:18:09", "transit_altitude": 49.1, "magnitude": -0.3, "elongation": 18.2,
//     "elongation_side": "東", "constellation": "みずがめ座",
//     "observable": {"begin": "18:12:00", "end": "19:02:00"} or null}, ...]
//
// Times "HH:MM:SS" JST, null where the event does not fall in the date; the observing hours run from the
// evening, past 24 ("25:10:00") after midnight. Magnitude, elongation and constellation at 21:00 JST.
nlohmann::ordered_json PlanetsJson(const std::vector<PlanetOfDay>& planets);
std::string PlanetsJsonText(const std::vector<PlanetOfDay>& planets);

// The almanac's events as JSON: one array of {"date": "YYYY-MM-DD", "time": "HH:MM" (JST) or null for a
// day without a time, "kind" (AlmanacEventKinds' JSON name: "phase", "term", "seasonal", "holiday",
// "eclipse", "planet", "approach", "meteor"), "name"}, in the almanac's order. The sky's lines add their
// values and "label" (AlmanacEventLabel): a planet's phenomenon "planet" and "angle" (a greatest
// elongation's, degrees, else null); a close approach "bodies" (two names), "separation" (degrees) and
// "north" (the name of the one north); a meteor shower "moon_age" (days) and "moon_illumination" (%). With `rekichu`
// each of its dates also has, first on the date, {"date", "time": null, "kind": "rekichu", "name": the list's line
// (RekichuListText), "rekichu": {"choku", "shuku", "kyusei", "sennichi"} as in JsonText}.
std::string AlmanacJsonText(const std::vector<AlmanacEvent>& events, std::span<const DatedRekichu> rekichu = {});

}  // namespace nuvelo
