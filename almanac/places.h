#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvelo {

// One built-in observing place: its 8-byte name (Shift-JIS bytes, kept here as UTF-8; names are
// filled with ideographic spaces) and its coordinates in whole degrees and minutes.
struct StationRow {
  std::string Name;
  int LongitudeDegrees;
  int LongitudeMinutes;
  int LatitudeDegrees;
  int LatitudeMinutes;
};

inline constexpr int kStationCount = 51;
// The row a command-line place fills with its coordinates.
inline constexpr int kSpareStation = 50;

using StationTableRows = std::array<StationRow, kStationCount>;

// Returned: the 51 built-in places: the prefectural capitals, 根室, 小笠原, 富士山頂 and the spare row 50.
StationTableRows StationTable();

// The place given on the command line: station index, name, and world geodetic longitude, latitude
// and elevation, which take effect for the spare row when the longitude is greater than 0.
struct CommandLinePlace {
  int StationIndex = 0;
  std::string PlaceName;
  double Longitude = 0.0;
  double Latitude = 0.0;
  double Elevation = 0.0;
};

// The texts of the three place fields (longitude and latitude in world geodetic degrees, elevation in
// metres), as typed or as a place selection fills them.
struct PlaceTexts {
  std::string Longitude;
  std::string Latitude;
  std::string Elevation;
};

// Given: the place `table`, a `row` of it; the place given on the command line.
// Returned: what selecting the row puts in the place fields: fixed precise texts for 東京 (row 0) and
//   富士山頂 (row 49); the command-line values for the spare row when the command-line longitude is
//   greater than 0; otherwise degrees + minutes / 60 as the first 8 characters of its general decimal
//   text (cut, not rounded), elevation "0".
PlaceTexts StationPlaceTexts(const StationTableRows& table, int row, const CommandLinePlace& commandLine);

// Given: a place name as the table or the selector holds it.
// Returned: the name without the ideographic spaces and blanks that fill it to 8 bytes: "東　京　" gives
//   "東京", "　津　　" gives "津", "予　備  " gives "予備".
// Notes: blanks at either end go; blanks between the words stay ("New York City"), and a name wider
//   than a table row's 8 bytes is a typed name whose ideographic spaces stay too ("東京　本郷").
std::string PlainPlaceName(std::string_view stationName);

// The proposed file name stem of a place: bytes 1-2 of the 8-byte StationName always, bytes 3-4,
// 5-6 and 7-8 each only when they are not an ideographic space ("東　京　" gives "東京").
std::string NameStem(std::string_view stationName);

// Given: the place `table`; a `name`.
// Returned: the row of the built-in place of that name, blanks (ASCII and ideographic) not counted in
//   either: "那覇", "那　覇" and " 那 覇 " give 48, "東京" 0, "予備" 50; nothing for a name of no row.
std::optional<int> StationRowNamed(const StationTableRows& table, std::string_view name);

// Given: the place `table`; a `name`.
// Returned: the rows of the built-in places whose names are close to it, blanks not counted, in table
//   order: a name that holds it or that it holds ("東京都" gives 東京, "福" 福島, 福井 and 福岡), and
//   one a character away (one added, left out or changed: "那波" gives 那覇).
std::vector<int> StationRowsNear(const StationTableRows& table, std::string_view name);

// Whether two names are close as StationRowsNear finds them: blanks not counted, one holds the other,
// or they are a character apart.
bool PlaceNamesClose(std::string_view a, std::string_view b);

// Given: a `value`.
// Returned: its general decimal text: up to 15 significant digits, no trailing zeros ("135",
//   "145.583333333333").
std::string GeneralDecimalText(double value);

}  // namespace nuvelo
