#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "form/saved_places.h"
#include "text/angle_text.h"

namespace nuvelo {
namespace {

TEST(ParseAngleText, ReadsDecimalDegreesAndDegreesMinutesSeconds) {
  struct Case {
    const char* text;
    double expected;  // degrees; NAN for a text that is refused
  };
  const double kTokyoLatitude = 35.0 + 39.0 / 60.0 + 27.0 / 3600.0;
  // clang-format off
  const Case kCases[] = {
      {"35.6575", 35.6575},
      {" 139.741464 ", 139.741464},
      {"-135.5", -135.5},
      {"+12", 12.0},
      {"35°39′27″", kTokyoLatitude},
      {"35°39'27\"", kTokyoLatitude},
      {"35 39 27", kTokyoLatitude},
      {"35度39分27秒", kTokyoLatitude},
      {"３５度３９分２７秒", kTokyoLatitude},
      {"35°39.45′", 35.0 + 39.45 / 60.0},
      {"35 39", 35.0 + 39.0 / 60.0},
      {"-35 30", -35.5},
      {"35度27秒", 35.0 + 27.0 / 3600.0},
      {"0", 0.0},
      {"", NAN},
      {"abc", NAN},
      {"35 60 0", NAN},           // minutes below 60
      {"35 39 60", NAN},          // seconds below 60
      {"35.5 30", NAN},           // a fraction only in the last part
      {"35 39 27 1", NAN},        // no fourth part
      {"39′35°", NAN},            // degrees come first
      {"35..5", NAN},
      {"1e3", NAN},
      {"35°N", NAN},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> read = ParseAngleText(c.text);
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(read.has_value());
    } else {
      ASSERT_TRUE(read.has_value());
      // Exact up to the last bit of the sum of the parts.
      EXPECT_NEAR(*read, c.expected, 1e-12);
    }
  }
}

TEST(DecimalDegreesText, KeepsSevenDecimalsWithoutTrailingZeros) {
  struct Case {
    double degrees;
    const char* expected;
  };
  const Case kCases[] = {{35.6575, "35.6575"}, {139.0, "139"}, {-0.5, "-0.5"}, {35.657777777777, "35.6577778"},
                         {-0.00000001, "0"},   {180.0, "180"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(DecimalDegreesText(c.degrees), c.expected);
  }
}

TEST(CheckPlaceEntry, NamesEveryProblemOfEveryFieldAtOnce) {
  const PlaceEntryCheck bad = CheckPlaceEntry({"", "east", "95", "-3"});
  ASSERT_EQ(bad.Problems.size(), 4u);
  EXPECT_NE(bad.Problems[0].find("名前が空です"), std::string::npos) << bad.Problems[0];
  EXPECT_NE(bad.Problems[1].find("東経（度）の「east」"), std::string::npos) << bad.Problems[1];
  EXPECT_NE(bad.Problems[2].find("北緯（度）の「95」は -90 から 90"), std::string::npos) << bad.Problems[2];
  EXPECT_NE(bad.Problems[3].find("標高（ｍ）の「-3」は負の値"), std::string::npos) << bad.Problems[3];

  struct Case {
    PlaceEntry entry;
    const char* problem;  // a part of the only message
  };
  // clang-format off
  const Case kCases[] = {
      {{"あいうえおかきくけこさしすせそたち", "139", "35", "0"}, "17 文字です"},
      {{"月🌙", "139", "35", "0"}, "名前の「月🌙」"},
      {{"港", "181", "35", "0"}, "東経（度）の「181」は -180 から 180"},
      {{"港", "139", "35 61", "0"}, "北緯（度）の「35 61」は角度として読めません"},
      {{"港", "139", "35", "abc"}, "標高（ｍ）の「abc」は数値ではありません"},
      {{"港\x01", "139", "35", "0"}, "使えない文字"},
      {{"港\x1F丘", "139", "35", "0"}, "使えない文字"},
      {{"\x7F港", "139", "35", "0"}, "使えない文字"},
      {{"東京", "139", "35", "0"}, "組み込みの観測地"},
      {{"東　京", "139", "35", "0"}, "組み込みの観測地"},
      {{"予 備", "139", "35", "0"}, "組み込みの観測地"},
      {{"富士山頂", "139", "35", "0"}, "組み込みの観測地"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.problem);
    const PlaceEntryCheck check = CheckPlaceEntry(c.entry);
    ASSERT_EQ(check.Problems.size(), 1u);
    EXPECT_NE(check.Problems[0].find(c.problem), std::string::npos) << check.Problems[0];
  }
}

TEST(CheckPlaceEntry, GivesTheFieldsInDecimalDegrees) {
  struct Case {
    PlaceEntry entry;
    SavedPlace expected;
  };
  // clang-format off
  const Case kCases[] = {
      {{" 自宅 ", "139°44′29.27″", "35度39分27秒", "40"}, {"自宅", {"139.7414639", "35.6575", "40"}}},
      {{"港", "141.3469", "43 3 51.12", "5 m"}, {"港", {"141.3469", "43.0642", "5"}}},
      {{"岬", "-0.5", "-35 30", ""}, {"岬", {"-0.5", "-35.5", "0"}}},
      {{"丘", "１３９", "３５", "１２．５ｍ"}, {"丘", {"139", "35", "12.5"}}},
      {{"東京タワー", "139.7454", "35.6586", "３３３"}, {"東京タワー", {"139.7454", "35.6586", "333"}}},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.entry.Name);
    const PlaceEntryCheck check = CheckPlaceEntry(c.entry);
    ASSERT_TRUE(check.Problems.empty()) << check.Problems[0];
    EXPECT_EQ(check.Place.Name, c.expected.Name);
    EXPECT_EQ(check.Place.Place.Longitude, c.expected.Place.Longitude);
    EXPECT_EQ(check.Place.Place.Latitude, c.expected.Place.Latitude);
    EXPECT_EQ(check.Place.Place.Elevation, c.expected.Place.Elevation);
  }
}

TEST(SamePlace, ComparesTheNumbersOfTheFields) {
  struct Case {
    PlaceTexts a;
    PlaceTexts b;
    bool same;
  };
  // clang-format off
  const Case kCases[] = {
      {{"139.741464", " 35.657694", "0"}, {"139.741464", "35.657694", "0"}, true},
      {{"135", "35", "0"}, {"135.0", "35.00", "0.0"}, true},
      {{"145.5833", "43.31666", "0"}, {"145.5834", "43.31666", "0"}, false},
      {{"139", "35", "0"}, {"139", "35", "5"}, false},
      {{"abc", "35", "0"}, {"abc", "35", "0"}, true},
      {{"abc", "35", "0"}, {"abd", "35", "0"}, false},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.a.Longitude + " " + c.b.Longitude + " " + c.b.Elevation);
    EXPECT_EQ(SamePlace(c.a, c.b), c.same);
  }
}

TEST(SavedPlacesFile, ReadsBackWhatItWrites) {
  const std::vector<SavedPlace> places = {{"自宅", {"139.7414639", "35.6575", "40"}},
                                          {"石垣 港", {"124.1557", "24.3406", "5"}}};
  const std::string text = FormatSavedPlaces(places);
  EXPECT_TRUE(text.starts_with("# nuvelo 登録地"));
  EXPECT_NE(text.find("自宅\t139.7414639\t35.6575\t40\n"), std::string::npos);
  const SavedPlacesRead read = ParseSavedPlaces(text);
  EXPECT_TRUE(read.Problems.empty());
  ASSERT_EQ(read.Places.size(), 2u);
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.Places[i].Name, places[i].Name);
    EXPECT_EQ(read.Places[i].Place.Longitude, places[i].Place.Longitude);
    EXPECT_EQ(read.Places[i].Place.Latitude, places[i].Place.Latitude);
    EXPECT_EQ(read.Places[i].Place.Elevation, places[i].Place.Elevation);
  }
  EXPECT_TRUE(ParseSavedPlaces("").Places.empty());
  EXPECT_TRUE(ParseSavedPlaces("").Problems.empty());
}

TEST(SavedPlacesFile, ReportsEachDamagedLineAndKeepsTheOthers) {
  struct Case {
    const char* text;
    std::size_t places;
    const char* problem;  // a part of the first problem, or "" for none
  };
  // clang-format off
  const Case kCases[] = {
      {"\xEF\xBB\xBF自宅\t139\t35\t0\r\n\n# comment\n", 1, ""},
      {"自宅\t139\t35\t0\n壊れた行\n港\t141\t43\t5\n", 2, "2 行目：名前・東経・北緯・標高の 4 項目"},
      {"自宅\t139\t35\t0\n自宅\t140\t36\t0\n", 1, "2 行目：名前「自宅」は前の行にもあります"},
      {"自宅\t999\t35\t0\n", 0, "1 行目：東経（度）の「999」"},
      {"自宅\t139\t35\t0\n港\t141\t43", 1, "2 行目：名前・東経・北緯・標高"},  // cut off mid-line
      {"\x81\x40\x93\x8C\t139\t35\t0\n", 0, "UTF-8 のテキストではありません"},    // Shift-JIS bytes
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const SavedPlacesRead read = ParseSavedPlaces(c.text);
    EXPECT_EQ(read.Places.size(), c.places);
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(read.Problems.empty());
    } else {
      ASSERT_FALSE(read.Problems.empty());
      EXPECT_NE(read.Problems[0].find(c.problem), std::string::npos) << read.Problems[0];
    }
  }
}

TEST(PlaceSettingsFile, ReadsBackWhatItWritesAndReportsBadValues) {
  PlaceSettings settings;
  settings.Start = StartPlace::Saved;
  settings.StartName = "自宅";
  settings.LastRow = 50;
  settings.LastName = "石垣 港";
  settings.LastPlace = {"124.1557", "24.3406", "5"};
  settings.RememberOptions = true;
  settings.MoonAgeHour = 6;
  settings.Decimals = true;
  settings.ShowRekichu = false;  // the default is on: off must survive the round trip
  settings.LastFolder = "/home/user/文書";
  const PlaceSettingsRead read = ParsePlaceSettings(FormatPlaceSettings(settings));
  EXPECT_TRUE(read.Problems.empty());
  const PlaceSettings& s = read.Settings;
  EXPECT_EQ(s.Start, StartPlace::Saved);
  EXPECT_EQ(s.StartName, "自宅");
  EXPECT_EQ(s.LastRow, 50);
  EXPECT_EQ(s.LastName, "石垣 港");
  EXPECT_EQ(s.LastPlace.Longitude, "124.1557");
  EXPECT_EQ(s.LastPlace.Latitude, "24.3406");
  EXPECT_EQ(s.LastPlace.Elevation, "5");
  EXPECT_TRUE(s.RememberOptions);
  EXPECT_EQ(s.MoonAgeHour, 6.0);
  EXPECT_TRUE(s.Decimals);
  EXPECT_FALSE(s.ShowRekichu);
  EXPECT_EQ(s.LastFolder, "/home/user/文書");

  struct Case {
    const char* text;
    const char* problem;
  };
  // clang-format off
  const Case kCases[] = {
      {"start_place=somewhere\n", "1 行目：start_place の値「somewhere」"},
      {"moon_age_hour=7\n", "moon_age_hour の値「7」"},
      {"last_row=51\n", "last_row の値「51」"},
      {"decimals=yes\n", "decimals の値「yes」"},
      {"calendar_rekichu=off\n", "calendar_rekichu の値「off」"},
      {"no equals sign\n", "「項目=値」の形ではありません"},
      {"last_longitude=1e309\n", "last_longitude の値「1e309」"},
      {"last_longitude=181\n", "last_longitude の値「181」"},
      {"last_latitude=95\n", "last_latitude の値「95」"},
      {"last_latitude=north\n", "last_latitude の値「north」"},
      {"last_elevation=-1\n", "last_elevation の値「-1」"},
      {"last_name=予\x01備\n", "last_name の値"},
      {"start_name=自宅\x7F\n", "start_name の値"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const PlaceSettingsRead bad = ParsePlaceSettings(c.text);
    ASSERT_EQ(bad.Problems.size(), 1u);
    EXPECT_NE(bad.Problems[0].find(c.problem), std::string::npos) << bad.Problems[0];
    EXPECT_EQ(bad.Settings.Start, StartPlace::Designed);  // the value keeps its default
    EXPECT_EQ(bad.Settings.MoonAgeHour, 12.0);
    EXPECT_TRUE(bad.Settings.ShowRekichu);
  }
  // A bad field of the last place drops the whole last place: the start then falls back on the row.
  const PlaceSettingsRead lastPlace = ParsePlaceSettings("last_row=50\nlast_longitude=1e309\nlast_latitude=35\n");
  ASSERT_EQ(lastPlace.Problems.size(), 1u);
  EXPECT_EQ(lastPlace.Settings.LastPlace.Latitude, "");
  // A key of a later version is passed over.
  EXPECT_TRUE(ParsePlaceSettings("window_width=800\n").Problems.empty());
}

// A damaged file of any size gives messages of a few lines: a text is quoted by its first 40
// characters.
TEST(SavedPlacesFile, QuotesAtMostFortyCharactersOfADamagedLine) {
  const std::string name = std::string(40, 'x') + std::string(1000000, 'y');
  const SavedPlacesRead places = ParseSavedPlaces(name + "\t139\t35\t0\n");
  ASSERT_EQ(places.Problems.size(), 1u);
  EXPECT_NE(places.Problems[0].find("「" + std::string(40, 'x') + "…」"), std::string::npos);
  EXPECT_LT(places.Problems[0].size(), 400u);
  const PlaceSettingsRead settings = ParsePlaceSettings("last_longitude=" + name + "\n");
  ASSERT_EQ(settings.Problems.size(), 1u);
  EXPECT_LT(settings.Problems[0].size(), 400u);
}

// Many places are read in one pass: a name given twice is still found among 200,000.
TEST(SavedPlacesFile, ReadsManyPlacesAndFindsANameGivenTwice) {
  std::string text;
  constexpr int kPlaces = 200000;
  for (int i = 0; i < kPlaces; ++i) text += "地点" + std::to_string(i) + "\t139\t35\t0\n";
  text += "地点7\t140\t36\t0\n";
  const SavedPlacesRead read = ParseSavedPlaces(text);
  ASSERT_EQ(read.Places.size(), std::size_t{kPlaces});
  EXPECT_EQ(read.Places.back().Name, "地点199999");
  ASSERT_EQ(read.Problems.size(), 1u);
  EXPECT_NE(read.Problems[0].find("200001 行目：名前「地点7」は前の行にもあります"), std::string::npos);
}

}  // namespace
}  // namespace nuvelo
