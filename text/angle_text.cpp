#include "text/angle_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/errors.h"
#include "text/number_text.h"
#include "text/trim.h"

namespace nuvelo {

namespace {

// Full-width digits, points, signs and blanks and their ASCII readings, for every number a place
// field takes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kDigitReadings{{
    {"０", "0"},
    {"１", "1"},
    {"２", "2"},
    {"３", "3"},
    {"４", "4"},
    {"５", "5"},
    {"６", "6"},
    {"７", "7"},
    {"８", "8"},
    {"９", "9"},
    {"．", "."},
    {"　", " "},
    {"－", "-"},
    {"−", "-"},
    {"＋", "+"},
    {"\t", " "},
}};

// The marks of degrees, minutes and seconds, each turned into one ASCII letter (d, m, s) so that the
// scan of an angle deals with single bytes only.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kMarkReadings{{
    {"°", "d"},
    {"度", "d"},
    {"º", "d"},
    {"′", "m"},
    {"’", "m"},
    {"分", "m"},
    {"'", "m"},
    {"″", "s"},
    {"”", "s"},
    {"秒", "s"},
    {"\"", "s"},
}};

// The elevation's unit.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kMetreReadings{{{"ｍ", "m"}}};

template <std::size_t N, std::size_t M>
std::string Normalized(std::string_view text, const std::array<std::pair<std::string_view, std::string_view>, N>& first,
                       const std::array<std::pair<std::string_view, std::string_view>, M>& second) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    const auto replace = [&](const auto& readings) {
      for (const auto& [from, to] : readings) {
        if (text.substr(i).starts_with(from)) {
          out += to;
          i += from.size();
          replaced = true;
          return;
        }
      }
    };
    replace(first);
    if (!replaced) replace(second);
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace

std::optional<double> ParseAngleText(std::string_view text) {
  const std::string s = Normalized(text, kDigitReadings, kMarkReadings);
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < s.size() && s[i] == ' ') ++i;
  };
  skipBlanks();
  double sign = 1.0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') sign = -1.0;
    ++i;
    skipBlanks();
  }
  // Up to three numbers, each with an optional mark; a number without a mark takes the next unit.
  std::array<double, 3> parts{0.0, 0.0, 0.0};
  int nextUnit = 0;
  int count = 0;
  bool fractionSeen = false;
  while (true) {
    skipBlanks();
    if (i >= s.size()) break;
    const std::size_t start = i;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) != 0 || s[i] == '.')) ++i;
    const std::string number = s.substr(start, i - start);
    if (number.empty() || number == "." || number.find('.') != number.rfind('.')) return std::nullopt;
    // Only the last part may have a fraction.
    if (fractionSeen) return std::nullopt;
    if (number.find('.') != std::string::npos) fractionSeen = true;
    skipBlanks();
    int unit = nextUnit;
    if (i < s.size() && (s[i] == 'd' || s[i] == 'm' || s[i] == 's')) {
      unit = s[i] == 'd' ? 0 : s[i] == 'm' ? 1 : 2;
      ++i;
    }
    if (unit < nextUnit || unit > 2) return std::nullopt;
    parts[static_cast<std::size_t>(unit)] = std::strtod(number.c_str(), nullptr);
    nextUnit = unit + 1;
    ++count;
  }
  if (count == 0) return std::nullopt;
  if (parts[1] >= 60.0 || parts[2] >= 60.0) return std::nullopt;
  const double value = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  if (!std::isfinite(value)) return std::nullopt;
  return sign * value;
}

std::optional<double> ParseElevationText(std::string_view text) {
  const std::string normalized = Normalized(text, kDigitReadings, kMetreReadings);
  std::string_view s = Trim(normalized);
  if (s.ends_with('m')) s = Trim(s.substr(0, s.size() - 1));
  if (s.empty()) return std::nullopt;
  try {
    return ParseNumber(s, "");
  } catch (const InputError&) {
    return std::nullopt;
  }
}

std::string DecimalDegreesText(double degrees) {
  char text[40];
  std::snprintf(text, sizeof text, "%.7f", degrees);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  if (out == "-0") out = "0";
  return out;
}

}  // namespace nuvelo
