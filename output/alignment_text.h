#pragma once

#include <string>

#include "planner/alignments.h"

namespace nuvelo {

// One passage as a line: "2024/02/01 16:56:24 日没側 方位 247.63° 高度 1.63° ずれ -0.25°", the time
// rounded to the second, the side named for the body (日出側, 日没側, 月出側, 月没側), the azimuth and
// altitude of the centre and the offset with its sign to hundredths of a degree (+0.00 when it rounds to 0); a grazing
// passage ends in " かすめる".
std::string AlignmentLine(const Alignment& alignment);

// The side's name for the body: "日出側", "日没側", "月出側" or "月没側".
std::string AlignmentSideName(SkyBody body, SkySide side);

// "距離 94.8 km　方位 247.63°（西南西）　見かけの高度 1.88°" for a sight line.
std::string SightLineText(const SightLine& line);

// "北北西へ 358 m" (where to stand), or "動いても重なりません" where the path runs level.
std::string StandShiftText(const StandShift& shift);

}  // namespace nuvelo
