#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nuvelo {

// A point on the ground: world geodetic (WGS 84) degrees north and east, and its height in metres above
// sea level (for an observer: the eye's).
struct GroundPoint {
  double Latitude = 0.0;
  double Longitude = 0.0;
  double Height = 0.0;
};

// What a photographer aims at: a summit, a tower's top.
struct Target {
  std::string Name;
  GroundPoint Point;
};

// The built-in targets, each with published survey figures.
std::span<const Target> BuiltInTargets();

// The built-in target named `name`, blanks (ASCII and ideographic) not counted; nothing for another name.
std::optional<Target> BuiltInTargetNamed(std::string_view name);

// The names of the built-in targets close to `name` (PlaceNamesClose: "富士" gives 富士山), in the
// list's order.
std::vector<std::string> BuiltInTargetsNear(std::string_view name);

}  // namespace nuvelo
