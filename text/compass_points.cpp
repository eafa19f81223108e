#include "text/compass_points.h"

#include <array>
#include <cmath>

namespace nuvelo {

namespace {

// Clockwise from north, one point every 22.5 degrees.
constexpr std::array<std::string_view, 16> kCompassPoints = {
    "北", "北北東", "北東", "東北東", "東", "東南東", "南東", "南南東",
    "南", "南南西", "南西", "西南西", "西", "西北西", "北西", "北北西",
};

}  // namespace

std::string_view CompassPointName(double azimuth) {
  if (!std::isfinite(azimuth) || azimuth == -1.0) return {};
  // Half a point added, so that each point's sector starts at its lower edge; then whole turns off.
  double turns = std::fmod(azimuth + 11.25, 360.0);
  if (turns < 0.0) turns += 360.0;
  const int point = static_cast<int>(turns / 22.5);
  return kCompassPoints[static_cast<std::size_t>(point) % kCompassPoints.size()];
}

}  // namespace nuvelo
