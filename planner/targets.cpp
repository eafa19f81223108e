#include "planner/targets.h"

#include <array>

namespace nuvelo {

namespace {

constexpr double Dms(double degrees, double minutes, double seconds) {
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

// clang-format off
const std::array<Target, 6> kBuiltInTargets = {{
    // 剣ヶ峰, the highest point of 富士山: 3776 m, 35°21′38″ N 138°43′39″ E
    // (国土地理院「日本の主な山岳標高」).
    {"富士山", {Dms(35, 21, 38), Dms(138, 43, 39), 3776.0}},
    // The top of the tower, 634 m above the ground (its operator's published height), the ground near
    // sea level taken as 0; 35°42′36.5″ N 139°48′39″ E.
    {"東京スカイツリー", {Dms(35, 42, 36.5), Dms(139, 48, 39), 634.0}},
    // 女体山, the higher of the two peaks: 877 m, 36°13′31″ N 140°06′24″ E (国土地理院「日本の主な山岳標高」).
    {"筑波山", {Dms(36, 13, 31), Dms(140, 6, 24), 877.0}},
    // 3193 m, 35°40′27″ N 138°14′20″ E (国土地理院「日本の主な山岳標高」).
    {"北岳", {Dms(35, 40, 27), Dms(138, 14, 20), 3193.0}},
    // 3180 m, 36°20′31″ N 137°38′52″ E (国土地理院「日本の主な山岳標高」).
    {"槍ヶ岳", {Dms(36, 20, 31), Dms(137, 38, 52), 3180.0}},
    // 2568 m, 36°24′23″ N 138°31′23″ E (国土地理院「日本の主な山岳標高」).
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

}  // namespace nuvelo
