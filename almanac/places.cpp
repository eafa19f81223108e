#include "almanac/places.h"

#include "text/shift_jis.h"
#include "text/trim.h"

#include <algorithm>
#include <cstdio>

namespace nuvelo {

StationTableRows StationTable() {
  // clang-format off
  return {{
    {"東　京　", 139, 44, 35, 39},  // 0
    {"根　室　", 145, 35, 43, 19},  // 1
    {"札　幌　", 141, 21, 43, 4},  // 2
    {"小笠原　", 142, 11, 27, 5},  // 3
    {"盛　岡　", 141, 9, 39, 42},  // 4
    {"仙　台　", 140, 52, 38, 16},  // 5
    {"青　森　", 140, 44, 40, 49},  // 6
    {"水　戸　", 140, 29, 36, 22},  // 7
    {"福　島　", 140, 28, 37, 45},  // 8
    {"山　形　", 140, 21, 38, 15},  // 9
    {"千　葉　", 140, 7, 35, 36},  // 10
    {"秋　田　", 140, 7, 39, 43},  // 11
    {"宇都宮　", 139, 53, 36, 34},  // 12
    {"さいたま", 139, 39, 35, 51},  // 13
    {"横　浜　", 139, 39, 35, 27},  // 14
    {"前　橋　", 139, 4, 36, 23},  // 15
    {"新　潟　", 139, 2, 37, 55},  // 16
    {"甲　府　", 138, 34, 35, 40},  // 17
    {"静　岡　", 138, 23, 34, 58},  // 18
    {"長　野　", 138, 11, 36, 39},  // 19
    {"富　山　", 137, 13, 36, 41},  // 20
    {"名古屋　", 136, 55, 35, 10},  // 21
    {"岐　阜　", 136, 46, 35, 25},  // 22
    {"金　沢　", 136, 39, 36, 34},  // 23
    {"　津　　", 136, 31, 34, 44},  // 24
    {"福　井　", 136, 13, 36, 4},  // 25
    {"大　津　", 135, 52, 35, 0},  // 26
    {"奈　良　", 135, 50, 34, 40},  // 27
    {"京　都　", 135, 45, 35, 1},  // 28
    {"大　阪　", 135, 29, 34, 41},  // 29
    {"神　戸　", 135, 11, 34, 41},  // 30
    {"和歌山　", 135, 10, 34, 14},  // 31
    {"鳥　取　", 134, 14, 35, 30},  // 32
    {"岡　山　", 133, 56, 34, 40},  // 33
    {"松　江　", 133, 3, 35, 28},  // 34
    {"広　島　", 132, 27, 34, 23},  // 35
    {"山　口　", 131, 28, 34, 11},  // 36
    {"徳　島　", 134, 33, 34, 4},  // 37
    {"高　松　", 134, 3, 34, 21},  // 38
    {"高　知　", 133, 32, 33, 33},  // 39
    {"松　山　", 132, 46, 33, 50},  // 40
    {"大　分　", 131, 37, 33, 14},  // 41
    {"宮　崎　", 131, 25, 31, 54},  // 42
    {"熊　本　", 130, 43, 32, 48},  // 43
    {"鹿児島　", 130, 33, 31, 36},  // 44
    {"福　岡　", 130, 24, 33, 35},  // 45
    {"佐　賀　", 130, 18, 33, 15},  // 46
    {"長　崎　", 129, 52, 32, 45},  // 47
    {"那　覇　", 127, 40, 26, 13},  // 48
    {"富士山頂", 138, 43, 35, 21},  // 49
    {"予　備  ", 135, 0, 35, 0},  // 50
  }};
  // clang-format on
}

namespace {

// The width of `name` in code page 932 bytes, counted from its UTF-8 form: one byte for ASCII and the
// half-width katakana (U+FF61 to U+FF9F), two for every other character.
std::size_t TableWidth(std::string_view name) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    const bool halfWidthKana =
        byte == 0xEF && i + 2 < name.size() &&
        ((static_cast<unsigned char>(name[i + 1]) == 0xBD && static_cast<unsigned char>(name[i + 2]) >= 0xA1) ||
         static_cast<unsigned char>(name[i + 1]) == 0xBE);
    width += byte < 0x80 || halfWidthKana ? 1 : 2;
  }
  return width;
}

}  // namespace

std::string PlainPlaceName(std::string_view stationName) {
  constexpr std::string_view kIdeographicSpace = "　";
  const std::string_view name = Trim(stationName);
  if (name.empty()) return {};
  // Only a name of a table row's width is filled with ideographic spaces; a longer one is a name as
  // someone typed it and keeps its inner blanks.
  if (TableWidth(stationName) > 8) return std::string(name);
  std::string plain;
  for (std::size_t i = 0; i < name.size();) {
    if (name.substr(i).starts_with(kIdeographicSpace)) {
      i += kIdeographicSpace.size();
    } else {
      plain += name[i++];
    }
  }
  return plain;
}

namespace {

// The characters of a UTF-8 name without its blanks (ASCII and ideographic), each as its own bytes.
std::vector<std::string_view> CharactersWithoutBlanks(std::string_view name) {
  constexpr std::string_view kIdeographicSpace = "　";
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < name.size();) {
    std::size_t length = 1;
    while (i + length < name.size() && (static_cast<unsigned char>(name[i + length]) & 0xC0) == 0x80) ++length;
    const std::string_view character = name.substr(i, length);
    if (character != " " && character != kIdeographicSpace) characters.push_back(character);
    i += length;
  }
  return characters;
}

using Characters = std::vector<std::string_view>;

bool Holds(const Characters& whole, const Characters& part) {
  return !part.empty() && std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

// True when `a` becomes `b` by adding, leaving out or changing one character. A change counts only
// between names of two characters or more: any one character is a change away from 「津」.
bool OneCharacterApart(const Characters& a, const Characters& b) {
  const Characters& longer = a.size() >= b.size() ? a : b;
  const Characters& shorter = a.size() >= b.size() ? b : a;
  const bool sameLength = longer.size() == shorter.size();
  if (longer.size() - shorter.size() > 1 || (sameLength && shorter.size() < 2)) return false;
  std::size_t head = 0;
  while (head < shorter.size() && shorter[head] == longer[head]) ++head;
  if (head == shorter.size()) return true;
  // Past the first difference the rest matches: level with it (a change) or a character behind (added).
  const auto rest = static_cast<std::ptrdiff_t>(sameLength ? head + 1 : head);
  return std::equal(shorter.begin() + rest, shorter.end(), longer.begin() + static_cast<std::ptrdiff_t>(head) + 1);
}

}  // namespace

std::optional<int> StationRowNamed(const StationTableRows& table, std::string_view name) {
  const Characters wanted = CharactersWithoutBlanks(name);
  if (wanted.empty()) return std::nullopt;
  for (int row = 0; row < kStationCount; ++row) {
    if (CharactersWithoutBlanks(table[static_cast<std::size_t>(row)].Name) == wanted) return row;
  }
  return std::nullopt;
}

bool PlaceNamesClose(std::string_view a, std::string_view b) {
  const Characters one = CharactersWithoutBlanks(a);
  const Characters other = CharactersWithoutBlanks(b);
  if (one.empty() || other.empty()) return false;
  return Holds(one, other) || Holds(other, one) || OneCharacterApart(one, other);
}

std::vector<int> StationRowsNear(const StationTableRows& table, std::string_view name) {
  std::vector<int> rows;
  for (int row = 0; row < kStationCount; ++row) {
    if (PlaceNamesClose(table[static_cast<std::size_t>(row)].Name, name)) rows.push_back(row);
  }
  return rows;
}

std::string GeneralDecimalText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

PlaceTexts StationPlaceTexts(const StationTableRows& table, int row, const CommandLinePlace& commandLine) {
  if (row == 0) return {"139.741464", " 35.657694", "0"};
  if (row == 49) return {"138.727365", " 35.360628", "3776"};
  if (row == kSpareStation && commandLine.Longitude > 0.0) {
    return {GeneralDecimalText(commandLine.Longitude), GeneralDecimalText(commandLine.Latitude),
            GeneralDecimalText(commandLine.Elevation)};
  }
  const StationRow& station = table.at(static_cast<std::size_t>(row));
  const double longitude = station.LongitudeDegrees + station.LongitudeMinutes / 60.0;
  const double latitude = station.LatitudeDegrees + station.LatitudeMinutes / 60.0;
  return {GeneralDecimalText(longitude).substr(0, 8), GeneralDecimalText(latitude).substr(0, 8), "0"};
}

std::string NameStem(std::string_view stationName) {
  const std::string bytes = ToShiftJis(stationName);
  const std::string_view ideographicSpace = "\x81\x40";
  std::string stem = bytes.substr(0, 2);
  for (std::size_t i = 2; i + 1 < bytes.size() && i < 8; i += 2) {
    const std::string_view pair = std::string_view(bytes).substr(i, 2);
    if (pair != ideographicSpace) stem.append(pair);
  }
  return FromShiftJis(stem);
}

}  // namespace nuvelo
