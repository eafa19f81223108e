#pragma once

#include <string>

#include "planner/alignments.h"

namespace nuvelo {

// The JST date and the second of the day of a passage, its time rounded to the second: half a second
// before midnight is 0:00:00 of the next date.
struct AlignmentSecond {
  CalendarDate Date;
  long Second = 0;  // 0 to 86399
};
AlignmentSecond AlignmentSecondOf(const Alignment& alignment);

// One passage as a line: "2024/02/01 16:56:24 日没側 方位 247.63° 高度 1.63° ずれ -0.25°", the time
// rounded to the second, the side named for the body (日出側, 日没側, 月出側, 月没側), the azimuth and
// altitude of the centre and the offset with its sign to hundredths of a degree (+0.00 when it rounds to 0); a grazing
// passage ends in " かすめる".
std::string AlignmentLine(const Alignment& alignment);

// The passages of `plan` as a JSON array (UTF-8, ended by a line end), one object per passage:
// {"date": "YYYY-MM-DD", "time": "HH:MM:SS" (JST, as AlignmentSecondOf), "body": "sun"|"moon",
// "side": "rise"|"set", "azimuth", "altitude" (the centre's, degrees to 0.001), "target": {"azimuth",
// "altitude" (degrees to 0.001), "distance_km" (to the metre)}, "offset" (degrees to 0.001), "grazing"
// (true for かすめる), "moon_age" (days to 0.01) and "illumination" (percent to 0.1), both null for the
// sun}.
std::string AlignmentJsonText(const AlignmentPlan& plan);

// The side's name for the body: "日出側", "日没側", "月出側" or "月没側".
std::string AlignmentSideName(SkyBody body, SkySide side);

// "距離 94.8 km　方位 247.63°（西南西）　見かけの高度 1.88°" for a sight line.
std::string SightLineText(const SightLine& line);

// "北北西へ 358 m" (where to stand), or "動いても重なりません" where the path runs level.
std::string StandShiftText(const StandShift& shift);

}  // namespace nuvelo
