#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "almanac/places.h"
#include "core/errors.h"
#include "text/shift_jis.h"

namespace nuvelo {
namespace {

TEST(StationPlaceTexts, FixedRowsTableRowsAndTheSpareRow) {
  const StationTableRows table = StationTable();
  struct Case {
    int row;
    CommandLinePlace commandLine;
    const char* longitude;
    const char* latitude;
    const char* elevation;
  };
  const CommandLinePlace none;
  const CommandLinePlace typed{50, "ABCD", 139.74146, 35.65769, 20};
  // clang-format off
  const Case kCases[] = {
      {0, none, "139.741464", " 35.657694", "0"},
      {49, none, "138.727365", " 35.360628", "3776"},
      {1, none, "145.5833", "43.31666", "0"},  // cut to 8 characters, not rounded
      {13, none, "139.65", "35.85", "0"},
      {50, none, "135", "35", "0"},
      {50, typed, "139.74146", "35.65769", "20"},
      {13, typed, "139.65", "35.85", "0"},  // command-line coordinates belong to the spare row only
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.row);
    const PlaceTexts texts = StationPlaceTexts(table, c.row, c.commandLine);
    EXPECT_EQ(texts.Longitude, c.longitude);
    EXPECT_EQ(texts.Latitude, c.latitude);
    EXPECT_EQ(texts.Elevation, c.elevation);
  }
}

TEST(StationTable, EveryNameIsEightShiftJisBytesAndComesBackUnchanged) {
  const StationTableRows table = StationTable();
  EXPECT_EQ(table[0].Name, "東　京　");
  EXPECT_EQ(table[24].Name, "　津　　");
  EXPECT_EQ(table[50].Name, "予　備  ");
  for (const StationRow& row : table) {
    SCOPED_TRACE(row.Name);
    const std::string bytes = ToShiftJis(row.Name);
    EXPECT_EQ(bytes.size(), 8u);
    EXPECT_EQ(FromShiftJis(bytes), row.Name);
  }
  EXPECT_EQ(ToShiftJis("東　京　"), "\x93\x8c\x81\x40\x8b\x9e\x81\x40");
}

TEST(ShiftJis, RefusesTextsItCannotHold) {
  EXPECT_THROW(ToShiftJis("月🌕"), InputError);
  EXPECT_THROW(FromShiftJis("\x81"), InputError);  // a lead byte without its second byte
}

TEST(FitStationName, FillsOrCutsToEightBytes) {
  struct Case {
    const char* name;
    const char* fitted;
  };
  // clang-format off
  const Case kCases[] = {
      {"ABCD", "ABCD　　"},
      {"鎌倉", "鎌倉　　"},
      {"鎌", "鎌　　　"},  // a 2-byte name gets three ideographic spaces
      {"ABC", "ABC　　 "},  // an odd length: the half ideographic space at the end becomes a blank
      {"八王子市役所前", "八王子市"},
      {"A八王子市", "A八王子 "},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string fitted = FitStationName(c.name);
    EXPECT_EQ(fitted, c.fitted);
    EXPECT_EQ(ShiftJisLength(fitted), 8u);
  }
}

// The names as files and sheets show them, without the spaces that fill them to 8 bytes.
TEST(PlainPlaceName, DropsTheFillingSpacesAndKeepsATypedNamesBlanks) {
  struct Case {
    const char* name;
    const char* plain;
  };
  // clang-format off
  const Case kCases[] = {
      {"東　京　", "東京"}, {"　津　　", "津"}, {"予　備  ", "予備"}, {"さいたま", "さいたま"}, {"ABC　　 ", "ABC"},
      // Typed names keep the blanks and quotes between their words.
      {"New York City", "New York City"}, {" Fort \"Ross\" ", "Fort \"Ross\""}, {"A B", "A B"},
      {"東京　本郷", "東京　本郷"}, {"   ", ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlainPlaceName(c.name), c.plain);
  }
}

// A built-in place found by its name, blanks (ASCII and ideographic) not counted; a name of no row
// finds nothing, and the names close to it are those that hold it or that it holds, and those a
// character away.
TEST(StationRowNamed, FindsAPlaceByItsNameAndListsTheCloseOnes) {
  struct Case {
    const char* name;
    std::optional<int> row;
    std::vector<int> near;
  };
  // clang-format off
  const Case kCases[] = {
      {"那覇", 48, {48}},
      {"東京", 0, {0}},
      {"東　京", 0, {0}},
      {" 東 京　", 0, {0}},
      {"津", 24, {24, 26}},          // 大津 holds it
      {"予備", 50, {50}},
      {"富士山頂", 49, {49}},
      {"那波", std::nullopt, {48}},  // one character changed
      {"東京都", std::nullopt, {0, 28}},  // holds 東京; 京都 with one character added
      {"福", std::nullopt, {8, 25, 45}},
      {"さいた", std::nullopt, {13}},  // one character left out
      {"x", std::nullopt, {}},       // one character is no name a character away from 「津」
      {"大阪府庁", std::nullopt, {29}},  // holds 大阪
      {"Paris", std::nullopt, {}},
      {"", std::nullopt, {}},
      {"　", std::nullopt, {}},
  };
  // clang-format on
  const StationTableRows table = StationTable();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StationRowNamed(table, c.name), c.row);
    EXPECT_EQ(StationRowsNear(table, c.name), c.near);
  }
}

}  // namespace
}  // namespace nuvelo
