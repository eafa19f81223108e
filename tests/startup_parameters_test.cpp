#include <gtest/gtest.h>

#include "almanac/inputs.h"
#include "core/calc_state.h"
#include "core/day_result.h"
#include "core/errors.h"
#include "form/startup_parameters.h"

namespace nuvelo {
namespace {

struct Case {
  const char* name;
  std::vector<std::string> parameters;
  int row;
  const char* stationName;  // the row's new name, "" when it keeps its own
  double longitude, latitude, elevation;
  std::vector<std::string> problems;  // the start of each message, in order
};

// clang-format off
const Case kCases[] = {
    {"none", {}, 0, "", 0, 0, 0, {}},
    {"spare row with its place", {"50", "ABCD", "139.74146", "35.65769", "20"}, 50, "ABCD　　", 139.74146, 35.65769, 20, {}},
    {"spare row named only", {"50", "ABCD"}, 50, "ABCD　　", 0, 0, 0, {}},
    {"longitude alone", {"50", "ABCD", "139.5"}, 50, "ABCD　　", 139.5, 0, 0, {}},
    {"another row named, place kept for the spare row", {"13", "ABCD", "139.74146", "35.65769", "20"}, 13,
     "ABCD　　", 139.74146, 35.65769, 20, {}},
    {"blanks around the index, empty name", {" 7 ", ""}, 7, "", 0, 0, 0, {}},
    {"long name cut", {"49", "富士山頂剣ヶ峰"}, 49, "富士山頂", 0, 0, 0, {}},
    {"southern latitude and 180", {"50", "X", "180", "-33.9", "0"}, 50, "X　　　 ", 180, -33.9, 0, {}},
    {"index out of range",
     {"51", "ABCD"}, 0, "", 0, 0, 0,
     {"コマンドラインの第1パラメータ（観測地の番号）の「51」は 0 から 50 の範囲にありません。このパラメータは使いません。",
      "コマンドラインの第2パラメータ（地名）の「ABCD」は、観測地の番号が使えないので"}},
    {"negative index", {"-1"}, 0, "", 0, 0, 0, {"コマンドラインの第1パラメータ（観測地の番号）の「-1」は 0 から 50"}},
    {"three parameters, three problems",
     {"abc", "95", "-5"}, 0, "", 0, 0, 0,
     {"コマンドラインの第1パラメータ（観測地の番号）の「abc」は整数ではありません。このパラメータは使いません。",
      "コマンドラインの第2パラメータ（地名）の「95」は、観測地の番号が使えないので、どの観測地の名前にもなりません。",
      "コマンドラインの第3パラメータ（経度）の「-5」は 0 より大きく 180 以下の範囲にありません。経度・緯度・標高のパラメータは使いません。"}},
    {"latitude beyond the pole",
     {"50", "ABCD", "139", "95", "0"}, 50, "ABCD　　", 0, 0, 0,
     {"コマンドラインの第4パラメータ（緯度）の「95」は -90 から 90 の範囲にありません。経度・緯度・標高のパラメータは使いません。"}},
    {"latitude beyond the pole on the Tokyo datum",
     {"50", "P", "139", "89.999", "0"}, 50, "P　　　 ", 0, 0, 0,
     {"コマンドラインの第4パラメータ（緯度）の「89.999」は日本測地系に換算すると 90.0016 度になり"}},
    {"every coordinate wrong, each once",
     {"50", "ABCD", "east", "-91", "-5"}, 50, "ABCD　　", 0, 0, 0,
     {"コマンドラインの第3パラメータ（経度）の「east」は数値ではありません。経度・緯度・標高のパラメータは使いません。",
      "コマンドラインの第4パラメータ（緯度）の「-91」は -90 から 90 の範囲にありません。",
      "コマンドラインの第5パラメータ（標高）の「-5」は負の値です。経度・緯度・標高のパラメータは使いません。"}},
    {"longitude past half a turn", {"50", "ABCD", "200", "35"}, 50, "ABCD　　", 0, 0, 0,
     {"コマンドラインの第3パラメータ（経度）の「200」は 0 より大きく 180 以下"}},
    {"zero longitude", {"50", "ABCD", "0", "35", "0"}, 50, "ABCD　　", 0, 0, 0,
     {"コマンドラインの第3パラメータ（経度）の「0」は"}},
    {"decimal comma", {"50", "ABCD", "139,5"}, 50, "ABCD　　", 0, 0, 0,
     {"コマンドラインの第3パラメータ（経度）の「139,5」は数値ではありません。"}},
    {"name without a Shift-JIS form", {"50", "🌙"}, 50, "", 0, 0, 0, {"コマンドラインの第2パラメータ（地名）：「🌙」には Shift-JIS"}},
    {"a sixth parameter", {"50", "ABCD", "139", "35", "0", "extra"}, 50, "ABCD　　", 139, 35, 0,
     {"コマンドラインの第6パラメータ「extra」は使いません（パラメータは 5 つまでです）。"}},
};
// clang-format on

TEST(ReadStartupParameters, PlaceNameAndEveryProblemOnceInParameterOrder) {
  const StationTableRows table = StationTable();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const StartupParameters read = ReadStartupParameters(c.parameters, table);
    EXPECT_EQ(read.Place.StationIndex, c.row);
    EXPECT_EQ(read.StationName, c.stationName);
    EXPECT_EQ(read.Place.Longitude, c.longitude);
    EXPECT_EQ(read.Place.Latitude, c.latitude);
    EXPECT_EQ(read.Place.Elevation, c.elevation);
    ASSERT_EQ(read.Problems.size(), c.problems.size());
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
      EXPECT_TRUE(read.Problems[i].starts_with(c.problems[i])) << read.Problems[i];
    }
  }
}

// The fields of the spare row, filled from an accepted command-line place, read without a problem, so
// that start-up finds nothing more to report; and a place the fields would refuse is refused here.
TEST(ReadStartupParameters, AcceptsExactlyThePlacesTheFieldsAccept) {
  const StationTableRows table = StationTable();
  const std::vector<std::vector<std::string>> places = {
      {"139.74146", "35.65769", "20"}, {"180", "-33.9", "0"},  {"0.001", "0", "0"},
      {"139", "89.99", "0"},           {"139", "-89.98", "0"}, {"139", "89.999", "0"},
      {"139", "-89.995", "0"},         {"139", "95", "0"},     {"181", "35", "0"},
      {"139", "35", "-0.5"},           {"139", "35", "1e999"}, {"139", "nan", "0"},
  };
  for (const std::vector<std::string>& place : places) {
    SCOPED_TRACE(place[0] + " " + place[1] + " " + place[2]);
    std::vector<std::string> parameters = {"50", ""};
    parameters.insert(parameters.end(), place.begin(), place.end());
    const StartupParameters read = ReadStartupParameters(parameters, table);

    const PlaceTexts fields = StationPlaceTexts(table, kSpareStation, read.Place);
    CalcState state;
    DayResult result;
    std::string dateCodeText;
    bool fieldsAccept = true;
    try {
      ReadInputs({place[0], place[1], place[2]}, {"2024", "06", "21"}, state, result, dateCodeText);
    } catch (const InputError&) {
      fieldsAccept = false;
    }
    EXPECT_EQ(read.Problems.empty(), fieldsAccept);
    if (read.Problems.empty()) {
      EXPECT_EQ(fields.Longitude, place[0]);
      EXPECT_NO_THROW(ReadInputs(fields, {"2024", "06", "21"}, state, result, dateCodeText));
    }
  }
}

}  // namespace
}  // namespace nuvelo
