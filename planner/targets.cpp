#include "planner/targets.h"

#include <array>

#include "almanac/places.h"

namespace nuvelo {

namespace {

constexpr double Dms(double degrees, double minutes, double seconds) {
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

// clang-format off
const std::array<Target, 6> kBuiltInTargets = {{
    // 剣ヶ峰, the highest point of 富士山: 3776 m (国土地理院「日本の主な山岳標高」); 35°21′38″ N
    // 138°43′39″ E, within a second of arc of the 国土地理院 second-order triangulation point 「富士山」
    // beside it (35°21′38.261″ N, 138°43′38.515″ E, 3775.6 m, as its plate gives them; the highest rock,
    // 3776.1 m, lies 12 m north of the point).
    {"富士山", {Dms(35, 21, 38), Dms(138, 43, 39), 3776.0}},
    // The top of the tower, 634 m above the ground (its operator's published height), the ground near
    // sea level taken as 0; 35°42′36.5″ N 139°48′39″ E (the tower's published position).
    {"東京スカイツリー", {Dms(35, 42, 36.5), Dms(139, 48, 39), 634.0}},
    // 女体山, the higher of the two peaks: 877 m since 1999 (国土地理院「日本の主な山岳標高」; the
    // first-order triangulation point beside it is 875.7 m), 36°13′31″ N 140°06′24″ E.
    {"筑波山", {Dms(36, 13, 31), Dms(140, 6, 24), 877.0}},
    // 3193 m since 2004, the rock 28 m south-south-west of the third-order point 「白根岳」
    // (国土地理院「日本の主な山岳標高」); 35°40′27″ N 138°14′20″ E.
    {"北岳", {Dms(35, 40, 27), Dms(138, 14, 20), 3193.0}},
    // 3180 m, an elevation point (国土地理院「日本の主な山岳標高」); 36°20′31″ N 137°38′51″ E, the
    // summit's position as encyclopedias quote it (the older Tokyo-datum figure, 36°20′19.6″ N
    // 137°39′02.9″ E, converts to the same point).
    {"槍ヶ岳", {Dms(36, 20, 31), Dms(137, 38, 51), 3180.0}},
    // 釜山, the highest point of 浅間山: 2568 m (国土地理院「日本の主な山岳標高」); 36°24′23″ N 138°31′23″ E.
    {"浅間山", {Dms(36, 24, 23), Dms(138, 31, 23), 2568.0}},
}};
// clang-format on

// `text` without ASCII blanks and ideographic spaces.
std::string WithoutBlanks(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\u3000";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
    } else if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
      i += kIdeographicSpace.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

std::span<const Target> BuiltInTargets() { return kBuiltInTargets; }

std::optional<Target> BuiltInTargetNamed(std::string_view name) {
  const std::string wanted = WithoutBlanks(name);
  for (const Target& target : kBuiltInTargets) {
    if (target.Name == wanted) return target;
  }
  return std::nullopt;
}

std::vector<std::string> BuiltInTargetsNear(std::string_view name) {
  std::vector<std::string> names;
  for (const Target& target : kBuiltInTargets) {
    if (PlaceNamesClose(target.Name, name)) names.push_back(target.Name);
  }
  return names;
}

}  // namespace nuvelo
