#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/tonight_sky.h"

namespace nuvelo {

// The columns of the planets' table: the heading and the width in terminal columns (a Japanese
// character takes two) of the text table.
struct PlanetColumn {
  std::string_view Heading;
  std::size_t Width;
};
std::span<const PlanetColumn> PlanetColumns();

// One planet's cells, a text per column of PlanetColumns: the name; rise, transit and set to the minute
// (JST) with their azimuths and the transit's altitude; magnitude, elongation with its side and the
// constellation at 21:00 JST; the observing hours. "－" where the event does not fall in the date or the
// planet is not observable that night; an hour past midnight of the night with "翌".
std::vector<std::string> PlanetCells(const PlanetOfDay& planet);

// The seven planets of one date at a place (ComputePlanetsOfDay) as a text table, one planet a line,
// under a heading line, each cell padded to its column's width:
//
//   惑星    出      方位  南中    高度  入      方位  等級  離角      星座          見頃
//   水星     5:41  104.2 11:18   49.1 16:55  255.3  -0.3 東 18.2°  みずがめ座    18:12〜19:02
std::string PlanetsText(const std::vector<PlanetOfDay>& planets);

// The sky's other sights beside the planets' table, a line each, times to the minute (JST) with "翌"
// on the date after `date`: the date's phenomena and close approaches (AlmanacEventLabel), the night's
// occultations and its showers with their radiant's hours:
//   "20:02 木星 衝"
//   "月が土星を隠す 21:03〜21:58（月の高度 35°）"
//   "ペルセウス座流星群 極大 8/13 17:20　月齢 10.9　輝面 87%　放射点の出 20:51、入り 翌14:02"
// A radiant that stays up all night says "放射点は一晩中地平線上", one that does not rise "放射点は昇らない".
std::vector<std::string> NightSightsLines(const TonightSky& sky, const CalendarDate& date);

// The night of `date` at a place as nuvelo-cli --planets prints it: the planets' table (PlanetsText) and
// under it the night's sights (NightSightsLines), a line each.
std::string TonightSkyText(const TonightSky& sky, const CalendarDate& date);

}  // namespace nuvelo
