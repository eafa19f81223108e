#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "almanac/inputs.h"
#include "form/municipality_place.h"
#include "municipality_support.h"

namespace nuvelo {
namespace {

using testing_support::BuiltInTable;

const Municipality& Row(const std::string& code) {
  for (const Municipality& row : BuiltInTable().Rows()) {
    if (row.Code == code) return row;
  }
  throw std::logic_error("no row " + code);
}

// A chosen municipality fills the place fields with the table's own numbers, which a run reads back to
// the same doubles, at sea level.
TEST(MunicipalityPlaceTexts, TheTablesNumbersAtSeaLevel) {
  struct Case {
    const char* code;
    PlaceTexts texts;
  };
  // clang-format off
  const Case kCases[] = {
      {"011002", {"141.3543886", "43.06208877", "0"}},  // 札幌市
      {"202029", {"137.9719444", "36.23805556", "0"}},  // 松本市
      {"472018", {"127.679218", "26.212295", "0"}},     // 那覇市
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    const PlaceTexts texts = MunicipalityPlaceTexts(Row(c.code));
    EXPECT_EQ(texts.Longitude, c.texts.Longitude);
    EXPECT_EQ(texts.Latitude, c.texts.Latitude);
    EXPECT_EQ(texts.Elevation, c.texts.Elevation);
    EXPECT_EQ(std::stod(texts.Longitude), Row(c.code).Longitude);
    EXPECT_EQ(std::stod(texts.Latitude), Row(c.code).Latitude);
  }
}

// A municipality's office is read as a typed place: its world geodetic numbers go through the Tokyo
// datum conversion (longitude 1.000083049 λ + 0.000046047 φ − 0.010041, latitude 1.00010696 φ
// − 0.000017467 λ − 0.0046024), pinned here as computed apart from the program; within 1e-9° (the
// round-off of the sums).
TEST(MunicipalityPlaceTexts, OfficesGoThroughTheTokyoDatumAsTypedPlaces) {
  struct Case {
    const char* code;
    double longitude;
    double latitude;
  };
  // clang-format off
  const Case kCases[] = {
      {"011002", 141.35806982062041, 43.059623253909166},  // 札幌市
      {"472018", 127.68098762892355, 26.208266094172398},  // 那覇市
      {"131016", 139.75682009414993, 35.69066323203059},   // 千代田区
      {"012149", 141.67688356044184, 45.413418133114845},  // 稚内市
      {"473821", 123.00602329972835, 24.463921739740034},  // 与那国町
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    CalcState state;
    DayResult result;
    std::string dateCodeText;
    ReadInputs(MunicipalityPlaceTexts(Row(c.code)), {"2026", "06", "21"}, state, result, dateCodeText);
    EXPECT_NEAR(state.Observer.Longitude, c.longitude, 1e-9);
    EXPECT_NEAR(state.Observer.Latitude, c.latitude, 1e-9);
    EXPECT_EQ(state.Observer.Elevation, 0.0);
  }
}

// The place fields as typed, in decimals or in degrees, minutes and seconds, give the nearest office
// and the note the tooltip shows; fields that hold no point on the earth give none.
TEST(NearestToPlace, TheNearestOfficeOfTheTypedFieldsOrNone) {
  struct Case {
    PlaceTexts typed;
    const char* note;  // nullptr: none
  };
  // clang-format off
  const Case kCases[] = {
      {{"137.9719444", "36.23805556", "0"}, "松本市（長野県）、松本市役所から 0.0 km"},
      {{"138.727363", "35.360625", "3776"}, "山中湖村（山梨県）、山中湖村役場から 13.3 km"},
      {{"138 43 38.5068", "35°21′38.25″", ""}, "山中湖村（山梨県）、山中湖村役場から 13.3 km"},
      {{"139.767125", "35.681236", "0"}, "中央区（東京都）、中央区役所から 1.2 km"},
      {{"141.3409671", "43.0553865", "0"}, "中央区（札幌市・北海道）、札幌市中央区役所から 0.0 km"},
      {{"141.", "", "0"}, nullptr},
      {{"east", "35", "0"}, nullptr},
      {{"139", "95", "0"}, nullptr},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed.Longitude + " " + c.typed.Latitude);
    const std::optional<NearestMunicipality> nearest = NearestToPlace(BuiltInTable(), c.typed);
    if (c.note == nullptr) {
      EXPECT_FALSE(nearest.has_value());
      continue;
    }
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(NearestOfficeNote(*nearest), c.note);
  }
}

}  // namespace
}  // namespace nuvelo
