#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_batch.h"
#include "cli/cli_options.h"
#include "cli/cli_towns.h"
#include "cli_support.h"
#include "file_bytes.h"
#include "municipalities/municipality_table.h"
#include "municipality_support.h"
#include "temporary_folder.h"
#include "text/shift_jis.h"

namespace nuvelo {
namespace {

namespace fs = std::filesystem;
using testing_support::BuiltInTable;
using testing_support::CliOutcome;
using testing_support::FileBytes;
using testing_support::Lines;
using testing_support::RunCli;

// `base` with `more` after it.
std::vector<std::string_view> Joined(std::vector<std::string_view> base, const std::vector<std::string_view>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// A municipality chosen by name, reading, prefecture and name, or code is the place typed with the
// table's numbers for its office (松本市 202029: 137.9719444 E, 36.23805556 N) at elevation 0, named
// by the municipality where the file shows a name: the same bytes in each format, in the eclipse list,
// with --elev and with a --name of its own. The JSON of the typed place names the same municipality,
// its office at no distance, so that file too is the same.
TEST(CliTowns, PlaceIsTheTablesNumbersAndName) {
  struct Case {
    std::vector<std::string_view> run;    // the period and the file's options, for both
    std::vector<std::string_view> typed;  // what the typed place needs besides --lon and --lat
  };
  // clang-format off
  const Case kCases[] = {
      {{"--day", "20240509"}, {}},
      {{"--month", "202402", "--decimals", "--hour", "6"}, {}},
      {{"--month", "202408", "--format", "csv", "--extra"}, {"--name", "松本市"}},
      {{"--month", "202408", "--format", "json"}, {"--name", "松本市"}},
      {{"--month", "202408", "--format", "csv", "--elev", "592"}, {"--name", "松本市"}},
      {{"--day", "20240509", "--format", "csv", "--name", "松本城"}, {}},
      {{"--eclipses", "--years", "2030-2035"}, {}},
  };
  // clang-format on
  const std::vector<std::string_view> kQueries = {"松本市",   "まつもとし", "長野県松本市",
                                                  "マツモト", "matsumoto",  "202029"};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.run));
    const CliOutcome typed = RunCli(Joined(Joined({"--lon", "137.9719444", "--lat", "36.23805556"}, c.typed), c.run));
    ASSERT_EQ(typed.exitCode, 0) << typed.err;
    ASSERT_FALSE(typed.out.empty());
    for (const std::string_view query : kQueries) {
      SCOPED_TRACE(query);
      const CliOutcome chosen = RunCli(Joined({"--place", query}, c.run));
      EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
      EXPECT_EQ(chosen.err, "");
      EXPECT_TRUE(chosen.out == typed.out);
    }
  }
}

// A text that names several municipalities lists them, code, prefecture, name and reading, on standard
// error after a line asking for the prefecture or the code, and nothing is computed; one that names
// none says so. Where some names are whole, only those are candidates (中央区, not 中央市).
TEST(CliTowns, SeveralOrNoneExitWithTwo) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::vector<std::string> candidates;  // the lines after the first
    const char* firstLineMentions;
  };
  // clang-format off
  const Case kCases[] = {
      {{"--place", "府中市", "--day", "20240509"},
       {"132063 東京都 府中市 ふちゅうし", "342084 広島県 府中市 ふちゅうし"}, "--place の「府中市」に当たる市区町村が複数"},
      {{"--place", "ふちゅう", "--day", "20240509"},
       {"132063 東京都 府中市 ふちゅうし", "342084 広島県 府中市 ふちゅうし", "343021 広島県 府中町 ふちゅうちょう"},
       "複数"},
      // 大和高田市 and 大和郡山市 only start with 大和: not candidates beside the three named so.
      {{"--place", "大和", "--day", "20240509"},
       {"044211 宮城県 大和町 たいわちょう", "142131 神奈川県 大和市 やまとし", "465232 鹿児島県 大和村 やまとそん"}, "複数"},
      {{"--place", "不在村", "--day", "20240509"}, {}, "--place の「不在村」という市区町村はありません"},
      {{"--place", "999999", "--day", "20240509"}, {}, "という市区町村はありません"},
      {{"--eclipses", "--year", "2030", "--place", "府中市"},
       {"132063 東京都 府中市 ふちゅうし", "342084 広島県 府中市 ふちゅうし"}, "複数"},
      {{"--batch", "--places", "松本市,府中市", "--year", "2024", "--out-dir", "never-made"},
       {"132063 東京都 府中市 ふちゅうし", "342084 広島県 府中市 ふちゅうし"}, "--places の「府中市」に当たる"},
      {{"--find", "不在村"}, {}, "--find の「不在村」に当たる市区町村はありません"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CliOutcome outcome = RunCli(c.arguments);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    std::vector<std::string> lines = Lines(outcome.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("nuvelo-cli: ")) << lines[0];
    EXPECT_NE(lines[0].find(c.firstLineMentions), std::string::npos) << lines[0];
    lines.erase(lines.begin());
    EXPECT_EQ(lines, c.candidates);
  }
  EXPECT_FALSE(fs::exists("never-made"));
}

// --find lists every municipality a text names, each as a line of its code, prefecture, name and
// reading, without computing: "中央区" gives the wards of that name, Tokyo's own (named alone) and
// the cities' (each with its city), checked against the table's rows; the names a text is whole come
// first, then the starts of longer ones, each by prefecture. Shift-JIS when asked for.
TEST(CliTowns, FindListsTheMatches) {
  std::vector<std::string> wards;
  for (const Municipality& row : BuiltInTable().Rows()) {
    if (row.Name == "中央区" || row.Name.ends_with(" 中央区")) {
      std::string reading = row.Reading;
      std::erase(reading, ' ');
      wards.push_back(row.Code + " " + row.Prefecture + " " + row.PlainName + " " + reading);
    }
  }
  const CliOutcome found = RunCli({"--find", "中央区"});
  ASSERT_EQ(found.exitCode, 0) << found.err;
  EXPECT_EQ(Lines(found.out), wards);

  const std::vector<std::string> yamato = {
      "044211 宮城県 大和町 たいわちょう", "142131 神奈川県 大和市 やまとし", "465232 鹿児島県 大和村 やまとそん",
      "292028 奈良県 大和高田市 やまとたかだし", "292036 奈良県 大和郡山市 やまとこおりやまし"};
  EXPECT_EQ(Lines(RunCli({"--find", "大和"}).out), yamato);

  const CliOutcome shiftJis = RunCli({"--find", "中央区", "--encoding", "sjis"});
  EXPECT_EQ(shiftJis.out, ToShiftJis(found.out));
}

// A JSON file's place names its municipality: the chosen one at no distance, or the one whose office
// lies nearest a built-in or typed place, at the distance the table's geodesic gives, to the metre. Each
// of the built-in places is checked.
TEST(CliTowns, JsonNamesThePlacesMunicipality) {
  struct Case {
    std::vector<std::string_view> place;
    double latitude, longitude;  // the place, world geodetic
  };
  std::vector<Case> cases = {
      {{"--place", "長野県松本市", "--elev", "592"}, 36.23805556, 137.9719444},
      {{"--lon", "141.3469", "--lat", "43.0642"}, 43.0642, 141.3469},
  };
  const std::vector<std::string> stationNumbers = [] {
    std::vector<std::string> numbers;
    for (int station = 0; station <= 50; ++station) numbers.push_back(std::to_string(station));
    return numbers;
  }();
  for (const std::string& station : stationNumbers) cases.push_back({{"--station", station}, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.place));
    const CliOutcome outcome = RunCli(Joined({"--day", "20240509", "--format", "json"}, c.place));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const nlohmann::json place = nlohmann::json::parse(outcome.out).at(0).at("place");
    const double latitude = c.place[0] == "--station" ? place["latitude"].get<double>() : c.latitude;
    const double longitude = c.place[0] == "--station" ? place["longitude"].get<double>() : c.longitude;
    const NearestMunicipality nearest = BuiltInTable().Nearest(latitude, longitude);
    const nlohmann::json& municipality = place.at("municipality");
    EXPECT_EQ(municipality["code"], nearest.Row->Code);
    EXPECT_EQ(municipality["prefecture"], nearest.Row->Prefecture);
    EXPECT_EQ(municipality["name"], nearest.Row->PlainName);
    EXPECT_NEAR(municipality["distance_km"].get<double>(), nearest.DistanceKm, 0.0005);
    if (c.place[0] == "--place") {
      EXPECT_EQ(municipality["code"], "202029");
      EXPECT_EQ(municipality["distance_km"], 0);
      EXPECT_EQ(place["name"], "松本市");
      EXPECT_EQ(place["elevation"], 592);
    }
  }
}

// Batch files of --places are named by each municipality and the year, with the prefecture in front
// where two share a name; a municipality named twice is one file; the files hold the bytes of a run of
// --place of their own.
TEST(CliTowns, BatchOfPlaces) {
  struct Case {
    std::string_view places;
    std::vector<std::string> files;
  };
  // clang-format off
  const Case kCases[] = {
      {"松本市,諏訪市", {"松本市2024.json", "諏訪市2024.json"}},
      {"東京都府中市、広島県府中市，松本市,まつもとし", {"東京都府中市2024.json", "広島県府中市2024.json", "松本市2024.json"}},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.places);
    const std::vector<std::string_view> arguments = {"--batch",   "--places", c.places,   "--year", "2024",
                                                     "--out-dir", "out",      "--format", "json"};
    CliOptions options = ParseCliOptions(arguments);
    ApplyMunicipalities(options, BuiltInTable());
    std::vector<std::string> files;
    for (const BatchItem& item : BatchItems(options, &BuiltInTable())) files.push_back(item.FileName);
    EXPECT_EQ(files, c.files);
  }

  testing_support::TemporaryFolder temporary;
  const std::string folder = (temporary.Path() / "towns").string();
  const CliOutcome batch = RunCli({"--batch", "--places", "松本市,諏訪市", "--year", "2024", "--out-dir", folder});
  ASSERT_EQ(batch.exitCode, 0) << batch.err;
  for (const std::string_view town : {"松本市", "諏訪市"}) {
    SCOPED_TRACE(town);
    // Compared whole: a difference of a year's bytes is not printed.
    EXPECT_TRUE(FileBytes(fs::path(folder) / (std::string(town) + "2024.txt")) ==
                RunCli({"--place", town, "--year", "2024"}).out);
  }
  const CliOutcome json =
      RunCli({"--batch", "--places", "諏訪市", "--year", "2024", "--out-dir", folder, "--format", "json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_TRUE(FileBytes(fs::path(folder) / "諏訪市2024.json") ==
              RunCli({"--place", "諏訪市", "--year", "2024", "--format", "json"}).out);
}

}  // namespace
}  // namespace nuvelo
