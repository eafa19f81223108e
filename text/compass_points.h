#pragma once

#include <string_view>

namespace nuvelo {

// The name of the 16-point compass direction nearest to `azimuth` (degrees from north through east):
// "北", "北北東", "北東", "東北東", "東", … "北北西". Each point covers 22.5 degrees centred on it, from its
// lower edge included to its upper edge excluded (11.25 is 北北東, 348.75 is 北); any angle is first
// reduced to one turn, so 360 and -22.5 name 北 and 北北西. An empty name for a value that is not a
// number or for -1, the mark of an event that did not occur.
std::string_view CompassPointName(double azimuth);

}  // namespace nuvelo
