#pragma once

#include <string>
#include <vector>

#include "almanac/planet_sky.h"

namespace nuvelo {

// The seven planets of one date at a place (ComputePlanetsOfDay) as a text table, one planet a line,
// under a heading line:
//
//   惑星    出      方位  南中    高度  入      方位  等級  離角      星座          見頃
//   水星     5:41  104.2 11:18   49.1 16:55  255.3  -0.3 東 18.2°  みずがめ座    18:12〜19:02
//
// Times to the minute (JST); "－" where the event does not fall in the date or the planet is not
// observable that night; an hour past midnight of the night with "翌". Magnitude, elongation and
// constellation at 21:00 JST.
std::string PlanetsText(const std::vector<PlanetOfDay>& planets);

}  // namespace nuvelo
