#include <gtest/gtest.h>
#include <libical/ical.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "almanac/places.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/pdf_module.h"
#include "cli_support.h"
#include "core/civil_days.h"
#include "core/errors.h"
#include "csv_reader.h"
#include "file_bytes.h"
#include "output/csv_file.h"
#include "output/day_record.h"
#include "output/run_files.h"
#include "output/run_table.h"
#include "record_run.h"
#include "temporary_folder.h"
#include "text/shift_jis.h"

namespace nuvelo {
namespace {

namespace fs = std::filesystem;
using testing_support::FileBytes;
using testing_support::FixtureBytes;

using testing_support::CliOutcome;
using testing_support::RunCli;

TEST(Cli, WritesTheExportFileBytes) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* fixture;
  };
  // clang-format off
  const Case kCases[] = {
      {{"--month", "200810", "--decimals"}, "tokyo_2008-10_decimals_h12.txt"},
      {{"--station", "49", "--month", "202405", "--hour", "0"}, "fujisan_2024-05_h0.txt"},
      {{"--lon", "141.3469", "--lat", "43.0642", "--elev", "30", "--day", "20260621"},
       "typed_141.3469_43.0642_30_2026-06-21_h12.txt"},
      {{"--station=0", "--lon=141.3469", "--lat=43.0642", "--elev=30", "--day=20260621", "--hour=12"},
       "typed_141.3469_43.0642_30_2026-06-21_h12.txt"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fixture);
    const CliOutcome outcome = RunCli(c.arguments);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, FixtureBytes(c.fixture));
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(Cli, Utf8EncodingWritesTheSameText) {
  const CliOutcome outcome = RunCli({"--station", "49", "--month", "202405", "--hour", "0", "--encoding", "utf-8"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, FromShiftJis(FixtureBytes("fujisan_2024-05_h0.txt")));
}

TEST(Cli, BadInputGetsOneLineAndANonZeroExit) {
  struct Case {
    std::vector<std::string_view> arguments;
    int exitCode;
    const char* mentions;
  };
  // clang-format off
  const Case kCases[] = {
      {{"--day", "20240509", "--frobnicate"}, 2, "--frobnicate"},
      {{"--day"}, 2, "--day"},
      {{"--station", "0"}, 2, "--day"},
      {{"--day", "19991231"}, 2, "1999"},
      {{"--year", "2101"}, 2, "2101"},
      {{"--day", "21000229"}, 2, "21000229"},
      {{"--month", "202413"}, 2, "202413"},
      {{"--day", "2024-05-09"}, 2, "2024-05-09"},
      {{"--station", "51", "--day", "20240509"}, 2, "51"},
      {{"--station", "-1", "--day", "20240509"}, 2, "-1"},
      {{"--hour", "3", "--day", "20240509"}, 2, "3"},
      {{"--encoding", "latin1", "--day", "20240509"}, 2, "latin1"},
      {{"--lon", "139.7", "--day", "20240509"}, 2, "--lat"},
      {{"--lon", "東経", "--lat", "35", "--day", "20240509"}, 2, "東経"},
      {{"--lon", "139.7", "--lat", "35.6", "--elev", "-10", "--day", "20240509"}, 2, "-10"},
      {{"--day", "20240509", "--month", "202405"}, 2, "--month"},
      {{"--lon", "139.74", "--lat", "66", "--month", "202406"}, 1, "2024/06/"},
      {{"--lon", "400", "--lat", "35", "--day", "20240509"}, 2, "400"},
      {{"--lon", "1397.4", "--lat", "35", "--day", "20240509"}, 2, "-180 から 180"},
      {{"--lon", "139", "--lat", "89.999", "--month", "202406"}, 2, "日本測地系"},
      // A repeated option: the last one would otherwise win silently.
      {{"--day", "20240509", "-o", "a.txt", "-o", "b.txt"}, 2, "-o が二度"},
      {{"--day", "20240509", "-o", "a.txt", "--output", "b.txt"}, 2, "--output が二度"},
      {{"--station", "1", "--station=2", "--day", "20240509"}, 2, "--station が二度"},
      {{"--decimals", "--decimals", "--day", "20240509"}, 2, "--decimals が二度"},
      {{"--help", "-h"}, 2, "-h が二度"},
      {{"--decimals=yes", "--day", "20240509"}, 2, "--decimals は値をとりません"},
      // An option without its value is named, also when another option follows it.
      {{"--lon", "--lat", "35", "--day", "20240509"}, 2, "--lon に値がありません"},
      {{"--day", "20240509", "-o", "--decimals"}, 2, "-o に値がありません"},
      // The almanac lists a month or a year, the same for every place and hour.
      {{"--almanac", "--day", "20240509"}, 2, "--day と一緒に"},
      {{"--day", "20240509", "--almanac"}, 2, "--day と一緒に"},
      {{"--almanac"}, 2, "--month YYYYMM か --year YYYY"},
      {{"--almanac", "--year", "2101"}, 2, "2101"},
      {{"--almanac", "--month", "202413"}, 2, "202413"},
      {{"--almanac", "--month", "202403", "--station", "3"}, 2, "--station は指定できません"},
      {{"--almanac", "--month", "202403", "--hour=6"}, 2, "--hour は指定できません"},
      {{"--almanac", "--month", "202403", "--lon", "139", "--lat", "35"}, 2, "--lon は指定できません"},
      {{"--almanac", "--month", "202403", "--decimals"}, 2, "--decimals は指定できません"},
      {{"--almanac=yes", "--month", "202403"}, 2, "--almanac は値をとりません"},
      {{"--almanac", "--list-stations"}, 2, "--list-stations"},
      // The 暦注 are listed by --almanac with --rekichu, and written in a calendar file with --ics-rekichu.
      {{"--rekichu", "--month", "202405"}, 2, "--rekichu は --almanac のときだけ"},
      {{"--rekichu", "--month", "202405", "--format", "json"}, 2, "--rekichu は --almanac のときだけ"},
      {{"--eclipses", "--year", "2024", "--rekichu"}, 2, "--eclipses の一覧には --rekichu は指定できません"},
      {{"--list-stations", "--rekichu"}, 2, "--rekichu は --almanac のときだけ"},
      {{"--ics-rekichu", "--day", "20240530"}, 2, "--ics-rekichu は --format ics"},
      {{"--almanac", "--month", "202405", "--ics-rekichu"}, 2, "--ics-rekichu は --format ics"},
      // CSV and iCalendar files are UTF-8: an encoding for them is refused rather than ignored, and so
      // are the options of the other format.
      {{"--format", "csv", "--encoding", "utf-8", "--day", "20240509"}, 2, "--encoding は書出ファイル"},
      {{"--format", "ics", "--encoding", "sjis", "--month", "202405"}, 2, "--encoding は書出ファイル"},
      {{"--bom", "--day", "20240509"}, 2, "--bom は --format csv"},
      {{"--format", "ics", "--bom", "--month", "202405"}, 2, "--bom は --format csv"},
      {{"--format", "csv", "--ics-sun", "--month", "202405"}, 2, "--ics-sun は --format ics"},
      {{"--ics-sun", "--month", "202405"}, 2, "--ics-sun は --format ics"},
      {{"--ics-eclipses", "--month", "202405"}, 2, "--ics-eclipses は --format ics"},
      {{"--format", "csv", "--ics-holidays", "--month", "202405"}, 2, "--ics-holidays は --format ics"},
      {{"--format", "json", "--ics-twilight", "--month", "202405"}, 2, "--ics-twilight は --format ics"},
      {{"--extra", "--day", "20240509"}, 2, "--extra は --format csv"},
      {{"--format", "json", "--decimals", "--day", "20240509"}, 2, "JSON の時刻はいつも秒まで"},
      {{"--format", "pdf", "--month", "202405"}, 2, "「pdf」"},
      {{"--format", "ics", "--hour", "6", "--month", "202405"}, 2, "--hour は指定できません"},
      {{"--format", "ics", "--decimals", "--month", "202405"}, 2, "--decimals は指定できません"},
      {{"--almanac", "--format", "ics", "--month", "202405"}, 2, "--almanac に指定できる --format は json"},
      {{"--almanac", "--name", "x", "--month", "202405"}, 2, "--name は指定できません"},
      {{"--name", "", "--day", "20240509"}, 2, "--name に名前がありません"},
      // The batch's options belong to --batch, and --batch takes none of a single run's.
      {{"--stations", "0-3", "--year", "2024"}, 2, "--stations は --batch のときだけ"},
      {{"--years", "2020-2024"}, 2, "--years は --batch のときだけ"},
      {{"--out-dir", "out", "--year", "2024"}, 2, "--out-dir は --batch のときだけ"},
      {{"-j", "2", "--year", "2024"}, 2, "-j は --batch のときだけ"},
      {{"--batch", "--stations", "0", "--year", "2024"}, 2, "--out-dir で書き出し先"},
      {{"--batch", "--out-dir", "out", "--year", "2024"}, 2, "--stations か、--lon と --lat"},
      {{"--batch", "--stations", "0", "--out-dir", "out"}, 2, "--year YYYY か --years"},
      // The eclipse list takes years, a place and JSON, and nothing of a run of dates.
      {{"--eclipses"}, 2, "--year YYYY か --years"},
      {{"--eclipses", "--month", "202405"}, 2, "--year YYYY か --years"},
      {{"--eclipses", "--year", "2024", "--format", "csv"}, 2, "--format は json だけ"},
      {{"--eclipses", "--year", "2024", "--format", "ics"}, 2, "--format は json だけ"},
      {{"--eclipses", "--year", "2024", "--almanac"}, 2, "--eclipses は --batch"},
      {{"--eclipses", "--year", "2024", "--pdf", "e.pdf"}, 2, "--eclipses は --batch"},
      {{"--eclipses", "--year", "2024", "--hour", "6"}, 2, "--hour は指定できません"},
      {{"--eclipses", "--year", "2024", "--ics-sun"}, 2, "--ics-sun は指定できません"},
      {{"--eclipses", "--year", "2024", "--name", "x"}, 2, "--eclipses の一覧には --name は指定できません"},
      {{"--eclipses", "--year", "2024", "--bom"}, 2, "--eclipses の一覧には --bom は指定できません"},
      {{"--eclipses", "--year", "2024", "--extra"}, 2, "--eclipses の一覧には --extra は指定できません"},
      {{"--eclipses", "--year", "2024", "--stations", "0"}, 2, "--stations は --batch のときだけ"},
      {{"--eclipses", "--years", "2024-2101"}, 2, "2101"},
      {{"--eclipses", "--years", "2030-2020"}, 2, "始めの年"},

      {{"--batch", "--stations", "0", "--month", "202405", "--out-dir", "out"}, 2, "--day、--month ではなく"},
      {{"--batch", "--station", "1", "--year", "2024", "--out-dir", "out"}, 2, "--station ではなく --stations"},
      {{"--batch", "--stations", "1", "--year", "2024", "--out-dir", "out", "-o", "a.txt"}, 2, "-o ではなく --out-dir"},
      {{"--batch", "--stations", "0", "--lon", "139", "--lat", "35", "--year", "2024", "--out-dir", "out"}, 2,
       "--stations と --lon"},
      {{"--batch", "--stations", "0", "--name", "x", "--year", "2024", "--out-dir", "out"}, 2, "--name は"},
      {{"--batch", "--stations", "0", "--year", "2024", "--out-dir", "out", "--format", "ics"}, 2, "--format ics は使えません"},
      {{"--batch", "--almanac", "--year", "2024"}, 2, "--batch は --almanac"},
      {{"--batch", "--stations", "0-51", "--year", "2024", "--out-dir", "out"}, 2, "「0-51」"},
      {{"--batch", "--stations", "5-3", "--year", "2024", "--out-dir", "out"}, 2, "「5-3」"},
      {{"--batch", "--stations", "1,,2", "--year", "2024", "--out-dir", "out"}, 2, "「1,,2」"},
      {{"--batch", "--stations", "1-", "--year", "2024", "--out-dir", "out"}, 2, "「1-」"},
      {{"--batch", "--stations", "0", "--years", "2024-2023", "--out-dir", "out"}, 2, "始めの年が終わりの年より後"},
      {{"--batch", "--stations", "0", "--years", "1999-2001", "--out-dir", "out"}, 2, "1999 は範囲外"},
      {{"--batch", "--stations", "0", "--years", "2024", "--out-dir", "out"}, 2, "「2024」"},
      {{"--batch", "--stations", "0", "--year", "2024", "--years", "2020-2021", "--out-dir", "out"}, 2, "どれか一つ"},
      {{"--batch", "--stations", "0", "--year", "2024", "--out-dir", "out", "-j", "0"}, 2, "-j には 1〜256"},
      {{"--batch", "--stations", "0", "--year", "2024", "--out-dir", "out", "--jobs", "x"}, 2, "--jobs には 1〜256"},
      {{"--batch", "--stations", "0", "--year", "2024", "--out-dir", "out", "-j", "2", "--jobs=3"}, 2, "--jobs が二度"},
      // The PDF file holds month sheets of a run's records.
      {{"--day", "20240509", "--pdf", "a.pdf"}, 2, "--day ではなく --month か --year"},
      {{"--month", "202405", "--format", "ics", "--pdf", "a.pdf"}, 2, "--pdf と --format ics"},
      {{"--almanac", "--month", "202405", "--pdf", "a.pdf"}, 2, "--pdf は --almanac"},
      {{"--batch", "--stations", "0", "--year", "2024", "--out-dir", "out", "--pdf", "a.pdf"}, 2, "--batch では --pdf"},
      {{"--month", "202405", "--pdf", ""}, 2, "--pdf にファイル名がありません"},
      // Options that would change nothing are refused, not ignored.
      {{"--name", "東京駅", "--day", "20240509"}, 2, "書出ファイルには地名がないため、--name は指定できません"},
      {{"--name", "x", "--day", "20240509", "--format", "export"}, 2, "--name は指定できません"},
      {{"--list-stations", "--day", "20240509"}, 2, "--day は指定できません"},
      {{"--list-stations", "--station", "3"}, 2, "--station は指定できません"},
      {{"--list-stations", "--decimals"}, 2, "--decimals は指定できません"},
      {{"--list-stations", "--lon", "139", "--lat", "35"}, 2, "--lon は指定できません"},
      {{"--list-stations", "--year", "2024"}, 2, "--year は指定できません"},
      {{"--list-stations", "--hour", "6"}, 2, "--hour は指定できません"},
      {{"--list-stations", "--format", "json"}, 2, "--list-stations と --format"},
      {{"--eclipses", "--year", "2024", "--format", "json", "--encoding", "sjis"}, 2, "--encoding は指定できません"},
      {{"--month", "202405", "--pdf", "a.pdf", "--format", "csv"}, 2, "--format は -o FILE と一緒"},
      {{"--month", "202405", "--pdf", "a.pdf", "--encoding", "utf-8"}, 2, "--encoding は -o FILE と一緒"},
      {{"--month", "202405", "--pdf", "a.pdf", "--bom"}, 2, "--bom は -o FILE と一緒"},
      {{"--month", "202405", "--pdf", "a.pdf", "--extra"}, 2, "--extra は -o FILE と一緒"},
      {{"--format", "ics", "--month", "202405", "--elev", "10"}, 2, "--elev は --ics-sun"},
      {{"--format", "ics", "--month", "202405", "--lon", "139", "--lat", "35"}, 2, "--lon は --ics-sun"},
      // A municipality chosen by name is the place: no other choice of it beside, and only where a
      // place is used; the batch takes its own list, and --find lists without running.
      {{"--place", "松本市", "--station", "3", "--day", "20240509"}, 2, "--place と --station は一緒に"},
      {{"--place", "松本市", "--lon", "139", "--lat", "35", "--day", "20240509"}, 2, "--place と --lon は一緒に"},
      {{"--place", "", "--day", "20240509"}, 2, "--place に市区町村の名前がありません"},
      {{"--place", "松本市"}, 2, "--day、--month、--year のどれか"},
      {{"--almanac", "--month", "202403", "--place", "松本市"}, 2, "--place は指定できません"},
      {{"--list-stations", "--place", "松本市"}, 2, "--place は指定できません"},
      {{"--batch", "--place", "松本市", "--year", "2024", "--out-dir", "out"}, 2, "--place ではなく --places"},
      {{"--places", "松本市", "--year", "2024"}, 2, "--places は --batch のときだけ"},
      {{"--batch", "--places", "松本市,", "--year", "2024", "--out-dir", "out"}, 2, "「松本市,」"},
      {{"--batch", "--places", "松本市", "--stations", "0", "--year", "2024", "--out-dir", "out"}, 2,
       "--places と --stations"},
      {{"--batch", "--places", "松本市", "--elev", "10", "--year", "2024", "--out-dir", "out"}, 2,
       "--places と --stations、--lon、--lat、--elev"},
      {{"--batch", "--places", "松本市", "--name", "x", "--year", "2024", "--out-dir", "out"}, 2, "--name は指定できません"},
      {{"--find", "中央区", "--day", "20240509"}, 2, "--find の一覧には --day は指定できません"},
      {{"--find", "中央区", "--place", "松本市"}, 2, "--find の一覧には --place は指定できません"},
      {{"--find", "中央区", "--format", "json"}, 2, "--find の一覧には --format は指定できません"},
      {{"--find", "中央区", "--list-stations"}, 2, "--find は --batch"},
      {{"--find", ""}, 2, "--find に市区町村の名前がありません"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mentions);
    const CliOutcome outcome = RunCli(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("nuvelo-cli: ")) << outcome.err;
    EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  }
}

// A built-in place is chosen by its number or by its name, blanks (ASCII and ideographic) not counted:
// the same run either way. A name of no place is refused with the names close to it, and --stations
// takes names beside numbers and ranges.
TEST(Cli, StationByNameOrNumber) {
  struct Case {
    std::string_view name;
    std::string_view number;
  };
  // clang-format off
  const Case kCases[] = {
      {"那覇", "48"}, {"東京", "0"}, {"東　京", "0"}, {" 東 京　", "0"}, {"富士山頂", "49"}, {"予備", "50"}, {"津", "24"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const CliOutcome named = RunCli({"--station", c.name, "--day", "20240509", "--format", "csv"});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out, RunCli({"--station", c.number, "--day", "20240509", "--format", "csv"}).out);
  }

  struct Unknown {
    std::vector<std::string_view> arguments;
    const char* mentions;
  };
  // clang-format off
  const Unknown kUnknown[] = {
      {{"--station", "那波", "--day", "20240509"}, "--station の「那波」という観測地はありません。近い名前：那覇（48）。"},
      {{"--station", "福", "--day", "20240509"}, "近い名前：福島（8）、福井（25）、福岡（45）。"},
      {{"--station", "Paris", "--day", "20240509"}, "「Paris」という観測地はありません。--list-stations で一覧"},
      {{"--batch", "--stations", "0,那波", "--year", "2024", "--out-dir", "out"}, "--stations の「那波」という観測地"},
  };
  // clang-format on
  for (const auto& c : kUnknown) {
    SCOPED_TRACE(c.mentions);
    const CliOutcome outcome = RunCli(c.arguments);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  }

  const std::vector<std::string_view> batch = {"--batch",   "--stations", "那覇,0-1,東京,那 覇,49", "--year", "2024",
                                               "--out-dir", "out"};
  EXPECT_EQ(ParseCliOptions(batch).Stations, (std::vector<int>{48, 0, 1, 49}));
}

TEST(Cli, HelpPrintsTheUsage) {
  const CliOutcome outcome = RunCli({"--help"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_NE(outcome.out.find("--day YYYYMMDD"), std::string::npos);
  EXPECT_NE(outcome.out.find("--list-stations"), std::string::npos);
  EXPECT_NE(outcome.out.find("--version"), std::string::npos);
  EXPECT_NE(outcome.out.find("--almanac (--month YYYYMM | --year YYYY)"), std::string::npos);
  for (const char* option :
       {"--format export|csv|ics|json", "--bom", "--ics-sun", "--ics-eclipses", "--ics-rekichu", "--rekichu", "--batch",
        "--stations LIST|all", "--years YYYY-YYYY", "--out-dir DIR", "-j N", "--name NAME", "--pdf FILE"}) {
    SCOPED_TRACE(option);
    EXPECT_NE(outcome.out.find(option), std::string::npos);
  }
}

// The formats each usage line offers after --format are those its command accepts: a format --help
// leaves out is refused, and one it offers is taken.
TEST(Cli, UsageOffersTheFormatsEachCommandAccepts) {
  const std::string usage(CliUsage());
  // The --format choices that follow `lineStart` in the usage.
  const auto offered = [&](std::string_view lineStart) {
    const std::size_t line = usage.find(lineStart);
    const std::size_t from = usage.find("--format ", line) + std::string_view("--format ").size();
    return "|" + usage.substr(from, usage.find(']', from) - from) + "|";
  };
  struct Case {
    const char* command;
    std::string_view lineStart;  // where the command's --format choices follow
    std::vector<std::string_view> arguments;
  };
  const Case kCases[] = {
      {"a run", "使い方:", {"--month", "202401"}},
      {"beside the month sheets", "--pdf FILE", {"--month", "202401", "--pdf", "a.pdf", "-o", "a"}},
      {"a batch", "--out-dir DIR", {"--batch", "--stations", "0", "--year", "2024", "--out-dir", "d"}},
  };
  for (const Case& c : kCases) {
    const std::string choices = offered(c.lineStart);
    for (const FileFormatInfo& format : FileFormats) {
      if (format.CliName.empty()) continue;
      SCOPED_TRACE(std::string(c.command) + ": " + std::string(format.CliName));
      std::vector<std::string_view> arguments = c.arguments;
      arguments.insert(arguments.end(), {"--format", format.CliName});
      bool accepted = true;
      try {
        ParseCliOptions(arguments);
      } catch (const InputError&) {
        accepted = false;
      }
      EXPECT_EQ(choices.find("|" + std::string(format.CliName) + "|") != std::string::npos, accepted) << choices;
    }
  }
}

// The CSV file holds the run's dates as CsvText makes them, with the place's name, its fields as the run
// read them and the moon-age hour. The expected place descriptions are written out here.
TEST(Cli, CsvIsTheRunsCsvText) {
  const StationTableRows table = StationTable();
  struct Case {
    std::vector<std::string_view> arguments;
    RunKind kind;
    CalendarDate date;
    RunDescription description;
    bool byteOrderMark;
  };
  // clang-format off
  const Case kCases[] = {
      {{"--station", "49", "--month", "202405", "--hour", "0"}, RunKind::Month, {2024, 5, 1},
       {"富士山頂", StationPlaceTexts(table, 49, {}), 0, false}, false},
      {{"--month", "200810", "--decimals", "--bom"}, RunKind::Month, {2008, 10, 1},
       {"東　京　", StationPlaceTexts(table, 0, {}), 12, true}, true},
      // A typed place has no name of its own unless --name gives it one.
      {{"--lon", "141.3469", "--lat", "43.0642", "--elev", "30", "--day", "20260621"}, RunKind::Day, {2026, 6, 21},
       {"", {"141.3469", "43.0642", "30"}, 12, false}, false},
      {{"--lon", "141.3469", "--lat", "43.0642", "--day", "20260621", "--hour", "18", "--name", "札幌, 時計台"},
       RunKind::Day, {2026, 6, 21}, {"札幌, 時計台", {"141.3469", "43.0642", "0"}, 18, false}, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.description.PlaceName);
    std::vector<std::string_view> csvArguments = c.arguments;
    csvArguments.insert(csvArguments.end(), {"--format", "csv"});
    const CliOutcome csv = RunCli(csvArguments);
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    const std::vector<DayResult> days =
        testing_support::DaysOf(c.kind, c.date, c.description.Place, c.description.MoonAgeHour, c.description.Decimals);
    EXPECT_EQ(csv.out, CsvText(days, c.description, c.byteOrderMark));
    EXPECT_EQ(csv.out.starts_with("\xEF\xBB\xBF"), c.byteOrderMark);
  }
}

// The calendar file parses as iCalendar, holds the almanac's events of the run's period, and with
// --ics-sun each date's sunrise and sunset at the place (Tokyo has both on every date). DTSTAMP is
// the time the file was made.
TEST(Cli, CalendarFileHoldsThePeriodsEvents) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::size_t events;
    std::size_t sunEvents;
    const char* calendarName;  // a place chosen on the command line names the calendar
  };
  // clang-format off
  const Case kCases[] = {
      // The month's almanac without its three holidays and without the 部分月食 of 09-18, which comes
      // only with --ics-eclipses, as the place sees it.
      {{"--month", "202409"}, 10, 0, "nuvelo 暦"},
      {{"--month", "202409", "--ics-holidays"}, 13, 0, "nuvelo 暦"},
      {{"--month", "202409", "--ics-sun"}, 10, 60, "nuvelo 暦"},
      {{"--month", "202402", "--ics-sun", "--station", "48"}, 7, 58, "nuvelo 暦　那覇"},
      {{"--month", "202402", "--station", "3"}, 7, 0, "nuvelo 暦　小笠原"},
      {{"--day", "20240922"}, 1, 0, "nuvelo 暦"},  // 秋分
      {{"--day", "20240922", "--ics-sun", "--lon", "141.3469", "--lat", "43.0642"}, 1, 2, "nuvelo 暦"},
      {{"--day", "20240922", "--lon", "141.3469", "--lat", "43.0642", "--name", "札幌"}, 1, 0, "nuvelo 暦　札幌"},
      {{"--year", "2024"}, 96, 0, "nuvelo 暦"},  // without its 4 eclipses
      {{"--year", "2024", "--ics-holidays"}, 117, 0, "nuvelo 暦"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::vector<std::string_view> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--format", "ics"});
    const std::time_t before = std::time(nullptr);
    const CliOutcome outcome = RunCli(arguments);
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");

    icalcomponent* calendar = icalparser_parse_string(outcome.out.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    std::string calendarName;
    for (icalproperty* property = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(calendar, ICAL_X_PROPERTY)) {
      if (std::string_view(icalproperty_get_x_name(property)) == "X-WR-CALNAME")
        calendarName = icalproperty_get_x(property);
    }
    EXPECT_EQ(calendarName, c.calendarName);
    std::size_t events = 0, sunEvents = 0;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      const std::string summary = icalcomponent_get_summary(event);
      (summary.starts_with("日出") || summary.starts_with("日没") ? sunEvents : events) += 1;
      const std::time_t stamp = icaltime_as_timet(icalcomponent_get_dtstamp(event));
      EXPECT_GE(stamp, before);
      EXPECT_LE(stamp, after);
    }
    icalcomponent_free(calendar);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(sunEvents, c.sunEvents);
  }
}

// With --ics-eclipses the calendar file holds an event for each eclipse the place sees, from its first
// contact to its last there (a lunar eclipse's umbral phase), at the national almanac's published
// minutes within 1 minute (the engine's accuracy, tests/eclipses_test.cpp); an eclipse under the
// horizon gives none, and the UIDs stay the same from run to run.
TEST(Cli, CalendarFileHoldsTheEclipsesThePlaceSees) {
  struct Case {
    const char* month;
    std::vector<std::string_view> place;
    const char* summary;      // "" when the month has no eclipse the place sees
    CalendarDate date;        // the JST date of the first contact
    double begin, end;        // minutes after 0:00 JST of date
    const char* description;  // a part of the description
  };
  // clang-format off
  const Case kCases[] = {
      {"201205", {}, "金環日食（東京）", {2012, 5, 21}, 6 * 60 + 19.1, 9 * 60 + 2.6, "金環食の始め 7:3"},
      {"200907", {}, "部分日食（東京）", {2009, 7, 22}, 9 * 60 + 55.2, 12 * 60 + 30.0, "食分 0.7"},
      {"201112", {}, "皆既月食（東京）", {2011, 12, 10}, 21 * 60 + 45.4, 25 * 60 + 17.9, "皆既食の始め 23:0"},
      // 札幌 lay north of the annular path: a partial eclipse there, named after the typed place.
      {"201205", {"--lon", "141.35", "--lat", "43.06", "--name", "札幌"}, "部分日食（札幌）", {2012, 5, 21}, -1, -1, "食の最大"},
      // The annular eclipse of 2009-01-26 happened while it was night in Japan.
      {"200901", {}, "", {}, -1, -1, ""},
  };
  // clang-format on
  const auto eclipseEvents = [](const std::string& text) {
    std::vector<icalcomponent*> found;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    EXPECT_NE(calendar, nullptr);
    if (calendar == nullptr) return std::make_pair(calendar, found);
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      // The almanac's own eclipse lines ("…-eclipse-…", at the greatest eclipse) are not the place's.
      const std::string_view uid = icalcomponent_get_uid(event);
      if (uid.find("-solar-eclipse-") != uid.npos || uid.find("-lunar-eclipse-") != uid.npos) found.push_back(event);
    }
    return std::make_pair(calendar, found);
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.month);
    std::vector<std::string_view> arguments = {"--month", c.month, "--format", "ics", "--ics-eclipses"};
    arguments.insert(arguments.end(), c.place.begin(), c.place.end());
    const CliOutcome outcome = RunCli(arguments);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    auto [calendar, events] = eclipseEvents(outcome.out);
    ASSERT_NE(calendar, nullptr);
    if (std::string_view(c.summary).empty()) {
      EXPECT_TRUE(events.empty());
    } else {
      // 2009-07 also had a penumbral lunar eclipse: the case's eclipse is the one of its name.
      std::erase_if(events,
                    [&](icalcomponent* e) { return std::string_view(icalcomponent_get_summary(e)) != c.summary; });
      ASSERT_EQ(events.size(), 1u);
      icalcomponent* event = events[0];
      EXPECT_NE(std::string(icalcomponent_get_description(event)).find(c.description), std::string::npos)
          << icalcomponent_get_description(event);
      const double midnight = static_cast<double>(DaysFromCivil(c.date)) * 86400.0 - 9 * 3600.0;  // 0:00 JST, UTC
      const auto minutes = [&](icaltimetype time) {
        EXPECT_TRUE(icaltime_is_utc(time));
        return (static_cast<double>(icaltime_as_timet(time)) - midnight) / 60.0;
      };
      const double begin = minutes(icalcomponent_get_dtstart(event));
      const double end = minutes(icalcomponent_get_dtend(event));
      if (c.begin >= 0.0) {
        EXPECT_NEAR(begin, c.begin, 1.0);
        EXPECT_NEAR(end, c.end, 1.0);
      } else {
        EXPECT_GT(begin, 0.0);  // on the date, over an hour or more
        EXPECT_GT(end - begin, 60.0);
      }
      // The same run names the event the same.
      auto [again, againEvents] = eclipseEvents(RunCli(arguments).out);
      std::set<std::string> uids;
      for (icalcomponent* e : againEvents) uids.insert(icalcomponent_get_uid(e));
      EXPECT_TRUE(uids.contains(icalcomponent_get_uid(event)));
      icalcomponent_free(again);
    }
    icalcomponent_free(calendar);
  }
  // Without the option the file holds no eclipse.
  auto [plain, none] = eclipseEvents(RunCli({"--month", "201205", "--format", "ics"}).out);
  EXPECT_TRUE(none.empty());
  icalcomponent_free(plain);
}

// A year's calendar file holds an eclipse only with --ics-eclipses, and then each eclipse the place sees
// once, named by what it sees, with the eclipse's own type in the description where that differs; the
// eclipses the place does not see are not in it. 2030 has four: the annular eclipse of 06-01 (partial
// at 那覇 and 東京, annular at 札幌), the partial lunar eclipse of 06-16, the total eclipse of 11-25 (not
// seen from Japan) and the penumbral lunar eclipse of 12-10 (seen setting).
TEST(Cli, CalendarFileHoldsEachEclipseThePlaceSeesOnceWhenAsked) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::vector<std::string> summaries;  // the events that name an eclipse, in the file's order
    const char* solarDescription;        // how the solar eclipse's description begins ("" for none)
  };
  // clang-format off
  const Case kCases[] = {
      {{"--station", "48"}, {}, ""},
      {{"--station", "0"}, {}, ""},
      {{"--station", "48", "--ics-eclipses"}, {"部分日食（那覇）", "部分月食（那覇）", "半影月食（那覇）"}, "部分日食（金環日食） 食の始め"},
      {{"--station", "2", "--ics-eclipses"}, {"金環日食（札幌）", "部分月食（札幌）", "半影月食（札幌）"}, "金環日食 食の始め"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::vector<std::string_view> arguments = {"--year", "2030", "--format", "ics", "--ics-holidays"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CliOutcome outcome = RunCli(arguments);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    icalcomponent* calendar = icalparser_parse_string(outcome.out.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    std::vector<std::string> summaries;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      const std::string summary = icalcomponent_get_summary(event);
      if (summary.find("日食") == std::string::npos && summary.find("月食") == std::string::npos) continue;
      summaries.push_back(summary);
      if (summary.find("日食") != std::string::npos) {
        EXPECT_TRUE(std::string(icalcomponent_get_description(event)).starts_with(c.solarDescription))
            << icalcomponent_get_description(event);
      }
    }
    EXPECT_EQ(summaries, c.summaries);
    icalcomponent_free(calendar);
  }
}

// A calendar file with the sun's events shows the export's sunrise and sunset minutes, in UTC.
TEST(Cli, CalendarSunEventsAreTheRunsTimes) {
  // 那覇 2024/02/10: the export's record gives 日出 " 7:09" and 日没 "18:18" (JST).
  const std::string exportText = RunCli({"--station", "48", "--day", "20240210", "--encoding", "utf-8"}).out;
  ASSERT_NE(exportText.find(",（土）, 7:09, 106,18:18, 254,"), std::string::npos) << exportText;
  const std::string calendar = RunCli({"--station", "48", "--day", "20240210", "--format", "ics", "--ics-sun"}).out;
  EXPECT_NE(calendar.find("DTSTART:20240209T220900Z"), std::string::npos) << calendar;
  EXPECT_NE(calendar.find("DTSTART:20240210T091800Z"), std::string::npos) << calendar;
  EXPECT_NE(calendar.find("SUMMARY:日出 那覇"), std::string::npos) << calendar;
  // The place as the window gives it, without the padding of the place fields.
  std::string unfolded = calendar;
  for (std::size_t fold; (fold = unfolded.find("\r\n ")) != std::string::npos;) unfolded.erase(fold, 3);
  EXPECT_NE(unfolded.find("那覇（東経 127.6666°、北緯 26.21666°、標高 0 m）"), std::string::npos) << unfolded;
}

// A month's almanac, line by line, from the calendar's precise engine. Each timed line is the JST
// instant the engine finds (in the comment, to the second, with the calendar's ΔT; PyEphem's instants
// in tests/fixtures/precise_events_2000-2100_tt.txt lie within 25 s of them) rounded to the nearest
// minute; the counted days come from the printed dates of 立春, 春分 and 秋分; the holidays from the law.
TEST(Cli, AlmanacListsAMonthInTimeOrder) {
  struct Case {
    const char* month;
    std::vector<std::string> lines;
  };
  // clang-format off
  const Case kCases[] = {
      {"202402",
       {
           "2024/02/03 節分",  // 立春 2024/02/04 - 1
           "2024/02/03 08:18 下弦",  // 08:18:02
           "2024/02/04 17:27 立春",  // 17:27:08
           "2024/02/10 07:59 朔",  // 07:59:12
           "2024/02/11 建国記念の日",
           "2024/02/12 振替休日",  // 2/11 is a Sunday
           "2024/02/17 00:01 上弦",  // 00:00:56
           "2024/02/19 13:13 雨水",  // 13:13:10
           "2024/02/23 天皇誕生日",
           "2024/02/24 21:30 望",  // 21:30:22
       }},
      {"202409",
       {
           "2024/09/03 10:55 朔",  // 10:55:28
           "2024/09/07 12:11 白露",  // 12:11:21
           "2024/09/10 二百二十日",  // 立春 2024/02/04 + 219
           "2024/09/11 15:06 上弦",  // 15:05:43
           "2024/09/16 敬老の日",
           "2024/09/18 11:35 望",  // 11:34:36
           "2024/09/18 11:44 部分月食",  // the greatest eclipse, 02:44 UT
           "2024/09/19 彼岸入り",  // 秋分 2024/09/22 - 3
           "2024/09/21 社日",  // the 戊 day nearest 秋分 (戊子)
           "2024/09/22 秋分の日",  // the holiday before the other lines of its date
           "2024/09/22 21:44 秋分",  // 21:43:40
           "2024/09/23 振替休日",  // 9/22 is a Sunday
           "2024/09/25 彼岸明け",  // 秋分 + 3, before the timed line of the same date
           "2024/09/25 03:50 下弦",  // 03:49:49
       }},
      {"206412",
       {
           "2064/12/01 23:59 下弦",  // 23:59:30 less 0.3 s: it stays on its date
           "2064/12/06 17:09 大雪",  // 17:08:57
           "2064/12/08 15:28 朔",  // 15:28:26
           "2064/12/16 00:45 上弦",  // 00:44:53
           "2064/12/21 11:08 冬至",  // 11:08:28
           "2064/12/24 03:14 望",  // 03:13:58
           "2064/12/31 08:49 下弦",  // 08:49:24
       }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.month);
    const CliOutcome outcome = RunCli({"--almanac", "--month", c.month, "--encoding", "utf-8"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    std::istringstream text(outcome.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_TRUE(outcome.out.ends_with("\n"));
  }
}

// Shift-JIS unless UTF-8 is asked for, lines ended by LF alone; a year is its twelve months in turn.
TEST(Cli, AlmanacYearInShiftJisWithLineFeeds) {
  const CliOutcome year = RunCli({"--almanac", "--year", "2024"});
  ASSERT_EQ(year.exitCode, 0) << year.err;
  EXPECT_EQ(year.out.find('\r'), std::string::npos);
  const std::string utf8 = RunCli({"--almanac", "--year", "2024", "--encoding", "utf-8"}).out;
  EXPECT_EQ(year.out, ToShiftJis(utf8));
  EXPECT_TRUE(utf8.starts_with("2024/01/01 元日\n2024/01/04 12:30 下弦\n")) << utf8.substr(0, 40);
  EXPECT_TRUE(utf8.ends_with("2024/12/31 07:27 朔\n"));  // 07:26:46
  // 50 phases, 30 named degrees, 16 counted days (節分, 彼岸 ×4, 社日 ×2, 八十八夜, 二百十日, 二百二十日,
  // six 丑 days of 土用), 21 holidays and 4 eclipses (半影月食 03-25, 皆既日食 04-09, 部分月食 09-18,
  // 金環日食 10-03).
  EXPECT_EQ(std::count(utf8.begin(), utf8.end(), '\n'), 121);

  std::string months;
  for (int month = 1; month <= 12; ++month) {
    const std::string option = "2024" + std::string(month < 10 ? "0" : "") + std::to_string(month);
    months += RunCli({"--almanac", "--month", option, "--encoding", "utf-8"}).out;
  }
  EXPECT_EQ(months, utf8);
}

// JSON of a run and of the almanac, read back with a JSON library; options that JSON does not use are
// refused.
TEST(Cli, JsonOfARunAndOfTheAlmanac) {
  const CliOutcome run = RunCli({"--station", "49", "--month", "202405", "--hour", "0", "--format", "json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json dates = nlohmann::json::parse(run.out);
  ASSERT_EQ(dates.size(), 31u);
  EXPECT_EQ(dates[0]["date"], "2024-05-01");
  EXPECT_EQ(dates[0]["place"]["name"], "富士山頂");
  EXPECT_EQ(dates[0]["place"]["elevation"], 3776);
  EXPECT_EQ(dates[0]["moon_age_hour"], 0);
  // 2024/05/01 at 富士山頂: the reference file's record gives 日出 " 4:42" and the sun's transit "11:42:08".
  EXPECT_EQ(dates[0]["sun"]["rise"].get<std::string>().substr(0, 5), "04:42");
  EXPECT_EQ(dates[0]["sun"]["transit"], "11:42:08");

  const CliOutcome almanac = RunCli({"--almanac", "--month", "202402", "--format", "json"});
  ASSERT_EQ(almanac.exitCode, 0) << almanac.err;
  const nlohmann::json events = nlohmann::json::parse(almanac.out);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0]["date"].get<std::string>().substr(0, 8), "2024-02-");
  // An eclipse is an event of its own kind.
  const nlohmann::json september =
      nlohmann::json::parse(RunCli({"--almanac", "--month", "202409", "--format", "json"}).out);
  const auto eclipse =
      std::find_if(september.begin(), september.end(), [](const nlohmann::json& e) { return e["kind"] == "eclipse"; });
  ASSERT_NE(eclipse, september.end());
  EXPECT_EQ((*eclipse)["name"], "部分月食");
  EXPECT_EQ((*eclipse)["date"], "2024-09-18");

  for (const std::vector<std::string_view>& refused :
       {std::vector<std::string_view>{"--day", "20240501", "--format", "json", "--decimals"},
        std::vector<std::string_view>{"--day", "20240501", "--format", "json", "--encoding", "utf-8"},
        std::vector<std::string_view>{"--day", "20240501", "--format", "json", "--bom"}}) {
    SCOPED_TRACE(testing::PrintToString(refused));
    EXPECT_EQ(RunCli(refused).exitCode, 2);
  }
}

// Every number of a JSON value is finite, and every time of day ("HH:MM:SS") lies within the day.
void ExpectFiniteValuesAndTimesOfDay(const nlohmann::json& value, const std::string& path) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) ExpectFiniteValuesAndTimesOfDay(member, path + "." + key);
  } else if (value.is_array()) {
    for (const nlohmann::json& item : value) ExpectFiniteValuesAndTimesOfDay(item, path);
  } else if (value.is_number_float()) {
    EXPECT_TRUE(std::isfinite(value.get<double>())) << path;
  } else if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (text.size() == 8 && text[2] == ':' && text[5] == ':') EXPECT_LT(text.substr(0, 2), "24") << path;
  }
}

// A year at a polar latitude: the days without sunrise or sunset (polar night, midnight sun), without
// dawn and dusk, and without moonrise or moonset go on with null (JSON) or empty (CSV) values and no
// calendar event, in each of the files that show a missing event so; a day's other values stay. The
// export file stops at the first such day as designed. The sun's transit comes every day: at the winter
// solstice at 78°N 11.4° below the horizon (90° − 78° − 23.44°, geometric: no refraction so far below),
// at the summer solstice 35.4° above it plus refraction; within 0.1° (the series and the datum shift).
TEST(Cli, PolarYearGoesOnWhereMissingEventsAreNull) {
  struct Case {
    std::string_view latitude;
    std::string_view exportStopsAt;  // the date the export file's message names
    std::optional<double> winterTransitAltitude;
    std::optional<double> summerTransitAltitude;
  };
  // clang-format off
  const Case kCases[] = {
      {"78",   "2024/01/01", -11.44, 35.46},
      {"66.6", "2024/01/",   std::nullopt, std::nullopt},
  };
  // clang-format on
  const std::vector<std::pair<std::string, std::string>> kEvents = {{"sun", "rise"}, {"sun", "set"},   {"sun", "dawn"},
                                                                    {"sun", "dusk"}, {"moon", "rise"}, {"moon", "set"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.latitude);
    const std::vector<std::string_view> place = {"--lon", "139.74", "--lat", c.latitude, "--year", "2024"};
    const auto run = [&](std::vector<std::string_view> options) {
      std::vector<std::string_view> arguments = place;
      arguments.insert(arguments.end(), options.begin(), options.end());
      return RunCli(arguments);
    };

    const CliOutcome json = run({"--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json dates = nlohmann::json::parse(json.out);
    ASSERT_EQ(dates.size(), 366u);
    ExpectFiniteValuesAndTimesOfDay(dates, "");
    std::map<std::string, int> missing;
    std::size_t sunrises = 0;
    for (const nlohmann::json& date : dates) {
      SCOPED_TRACE(date["date"].get<std::string>());
      for (const auto& [body, event] : kEvents) {
        EXPECT_EQ(date[body][event].is_null(), date[body][event + "_azimuth"].is_null());
        if (date[body][event].is_null()) ++missing[body + "." + event];
      }
      EXPECT_FALSE(date["sun"]["transit"].is_null());
      if (!date["sun"]["rise"].is_null()) ++sunrises;
    }
    // Polar days and nights at both latitudes; the moon stays up or down on some days at both.
    for (const auto& [body, event] : kEvents) EXPECT_GT(missing[body + "." + event], 0) << body << "." << event;
    const nlohmann::json& summer = dates[172];  // 2024-06-21
    ASSERT_EQ(summer["date"], "2024-06-21");
    EXPECT_TRUE(summer["sun"]["rise"].is_null());
    EXPECT_TRUE(summer["sun"]["set"].is_null());
    if (c.winterTransitAltitude) {
      const nlohmann::json& winter = dates[355];  // 2024-12-21
      ASSERT_EQ(winter["date"], "2024-12-21");
      EXPECT_TRUE(winter["sun"]["rise"].is_null());
      EXPECT_NEAR(winter["sun"]["transit_altitude"].get<double>(), *c.winterTransitAltitude, 0.1);
      EXPECT_NEAR(summer["sun"]["transit_altitude"].get<double>(), *c.summerTransitAltitude, 0.1);
    }

    const CliOutcome csv = run({"--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::vector<testing_support::Row> rows = testing_support::ReadCsv(csv.out);
    ASSERT_EQ(rows.size(), 367u);
    const testing_support::Row& header = rows[0];
    const auto column = [&](std::string_view name) {
      return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    ASSERT_LT(column("日出方位"), header.size());
    std::size_t csvSunrises = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i][0]);
      for (const char* event : {"日出", "日没", "夜明", "日暮", "月出", "月没"}) {
        EXPECT_EQ(rows[i][column(event)].empty(), rows[i][column(std::string(event) + "方位")].empty()) << event;
      }
      EXPECT_FALSE(rows[i][column("日南中")].empty());
      if (!rows[i][column("日出")].empty()) ++csvSunrises;
    }
    EXPECT_EQ(csvSunrises, sunrises);

    const CliOutcome ics = run({"--format", "ics", "--ics-sun", "--ics-twilight"});
    ASSERT_EQ(ics.exitCode, 0) << ics.err;
    icalcomponent* calendar = icalparser_parse_string(ics.out.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    std::size_t icsSunrises = 0;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      EXPECT_FALSE(icaltime_is_null_time(icalcomponent_get_dtstart(event)));
      if (std::string_view(icalcomponent_get_summary(event)).starts_with("日出")) ++icsSunrises;
    }
    icalcomponent_free(calendar);
    EXPECT_EQ(icsSunrises, sunrises);

    const CliOutcome exported = run({});
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_EQ(exported.out, "");
    EXPECT_NE(exported.err.find(c.exportStopsAt), std::string::npos) << exported.err;
  }
}

// Minutes from 0:00 JST of `date` to a JSON instant "YYYY-MM-DDTHH:MM:SS" (JST).
double MinutesAfterMidnight(const std::string& instant, const CalendarDate& date) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  EXPECT_EQ(std::sscanf(instant.c_str(), "%d-%d-%dT%d:%d:%d", &year, &month, &day, &hour, &minute, &second), 6)
      << instant;
  const long days = DaysFromCivil({year, month, day}) - DaysFromCivil(date);
  return static_cast<double>(days) * 24 * 60 + hour * 60 + minute + second / 60.0;
}

const nlohmann::json* EclipseOn(const nlohmann::json& eclipses, std::string_view kind,
                                const std::string& greatestDate) {
  for (const nlohmann::json& eclipse : eclipses) {
    if (eclipse["kind"] == kind && eclipse["greatest"].get<std::string>().starts_with(greatestDate)) return &eclipse;
  }
  return nullptr;
}

// The eclipses of 2009 to 2012 seen from Tokyo (the default place), read back as JSON: the global type and
// greatest eclipse, and the local contacts within 1 minute and magnitudes within 0.01 of the national
// almanac's published circumstances (the engine's own accuracy, tests/eclipses_test.cpp); a contact the
// place does not see is absent, and an eclipse under the horizon is not visible.
TEST(Cli, EclipsesAsJsonWithWhatThePlaceSees) {
  const CliOutcome outcome = RunCli({"--eclipses", "--years", "2009-2012", "--format", "json"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const nlohmann::json eclipses = nlohmann::json::parse(outcome.out);
  ASSERT_TRUE(eclipses.is_array());
  // 2009 to 2012: 10 solar eclipses and 10 lunar ones (4 of them penumbral).
  EXPECT_EQ(
      std::count_if(eclipses.begin(), eclipses.end(), [](const nlohmann::json& e) { return e["kind"] == "solar"; }),
      10);
  EXPECT_EQ(
      std::count_if(eclipses.begin(), eclipses.end(), [](const nlohmann::json& e) { return e["kind"] == "lunar"; }),
      10);
  std::string previous;
  for (const nlohmann::json& eclipse : eclipses) {
    SCOPED_TRACE(eclipse.dump());
    EXPECT_TRUE(eclipse["kind"] == "solar" || eclipse["kind"] == "lunar");
    const std::string greatest = eclipse["greatest"];
    EXPECT_GT(greatest, previous);  // in time order
    previous = greatest;
    EXPECT_TRUE(eclipse["local"]["visible"].is_boolean());
    EXPECT_EQ(eclipse["local"]["obscuration"].is_null(), eclipse["kind"] == "lunar");
  }

  struct Contact {
    const char* name;
    double minutes;  // after 0:00 JST of the date; -1: the name and order only
  };
  struct Case {
    const char* kind;
    const char* date;  // JST date of the greatest eclipse
    const char* type;
    double greatest;  // minutes after 0:00 JST, the whole earth's greatest eclipse
    bool visible;
    std::vector<Contact> contacts;  // what Tokyo sees, in time order (when visible)
    double magnitude;               // Tokyo's, at its greatest eclipse (when visible)
    double diameterRatio;           // Tokyo's in a central phase, -1 without one
  };
  // clang-format off
  const Case kCases[] = {
      {"solar", "2009-07-22", "皆既日食", 11 * 60 + 35.3, true,
       {{"食の始め", 9 * 60 + 55.2}, {"食の最大", 11 * 60 + 13.0}, {"食の終わり", 12 * 60 + 30.0}}, 0.749, -1},
      // Greatest eclipse over the Pacific at 23:52:47 UT of 05-20; Tokyo sees it annular.
      {"solar", "2012-05-21", "金環日食", 8 * 60 + 52.8, true,
       {{"食の始め", 6 * 60 + 19.1},
        {"金環食の始め", 7 * 60 + 32.1},
        {"食の最大", 7 * 60 + 34.5},
        {"金環食の終わり", 7 * 60 + 37.0},
        {"食の終わり", 9 * 60 + 2.6}},
       0.969, 0.939},
      {"lunar", "2011-12-10", "皆既月食", 23 * 60 + 31.8, true,
       {{"半影食の始め", -1},
        {"部分食の始め", 21 * 60 + 45.4},
        {"皆既食の始め", 23 * 60 + 5.7},
        {"食の最大", 23 * 60 + 31.8},
        {"皆既食の終わり", 23 * 60 + 57.6},
        {"部分食の終わり", 25 * 60 + 17.9},
        {"半影食の終わり", -1}},
       1.110, -1},
      // The annular eclipse of 2009-01-26 happened while it was night in Japan.
      {"solar", "2009-01-26", "金環日食", 16 * 60 + 58.7, false, {}, 0.0, -1},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.type);
    const nlohmann::json* eclipse = EclipseOn(eclipses, c.kind, c.date);
    ASSERT_NE(eclipse, nullptr);
    const CalendarDate date{std::atoi(c.date), std::atoi(c.date + 5), std::atoi(c.date + 8)};
    EXPECT_EQ((*eclipse)["type"], c.type);
    EXPECT_NEAR(MinutesAfterMidnight((*eclipse)["greatest"], date), c.greatest, 1.0);
    const nlohmann::json& local = (*eclipse)["local"];
    EXPECT_EQ(local["visible"], c.visible);
    if (!c.visible) continue;
    EXPECT_NEAR(local["magnitude"].get<double>(), c.magnitude, 0.01);
    if (c.diameterRatio < 0.0) {
      EXPECT_TRUE(local["diameter_ratio"].is_null());
    } else {
      EXPECT_NEAR(local["diameter_ratio"].get<double>(), c.diameterRatio, 0.01);
    }
    ASSERT_EQ(local["contacts"].size(), c.contacts.size()) << local.dump();
    for (std::size_t i = 0; i < c.contacts.size(); ++i) {
      SCOPED_TRACE(c.contacts[i].name);
      const nlohmann::json& contact = local["contacts"][i];
      EXPECT_EQ(contact["name"], c.contacts[i].name);
      if (c.contacts[i].minutes >= 0.0) {
        EXPECT_NEAR(MinutesAfterMidnight(contact["time"], date), c.contacts[i].minutes, 1.0);
      }
      // Tokyo saw each of these contacts with the sun (solar) or the moon (lunar) up.
      EXPECT_GT(contact["altitude"].get<double>(), 0.0);
    }
  }
}

// The text list: one line per eclipse, the same eclipses as the JSON, with what the place sees or that
// it does not; Shift-JIS unless UTF-8 is asked for; a typed place is a place of its own.
TEST(Cli, EclipseListLinePerEclipse) {
  const CliOutcome utf8 = RunCli({"--eclipses", "--year", "2012", "--encoding", "utf-8"});
  ASSERT_EQ(utf8.exitCode, 0) << utf8.err;
  EXPECT_EQ(RunCli({"--eclipses", "--year", "2012"}).out, ToShiftJis(utf8.out));
  const nlohmann::json eclipses =
      nlohmann::json::parse(RunCli({"--eclipses", "--year", "2012", "--format", "json"}).out);
  std::istringstream text(utf8.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), eclipses.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::string greatest = eclipses[i]["greatest"];
    // "2012/05/21 08:52 金環日食 食分 0.944 …": the date of the greatest eclipse and its type.
    std::string date = greatest.substr(0, 10);
    std::replace(date.begin(), date.end(), '-', '/');
    EXPECT_TRUE(lines[i].starts_with(date)) << greatest;
    EXPECT_NE(lines[i].find(" " + eclipses[i]["type"].get<std::string>() + " 食分 "), std::string::npos);
    EXPECT_EQ(lines[i].ends_with("この地点では見えない"), !eclipses[i]["local"]["visible"].get<bool>());
  }
  const auto annular =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("2012/05/21"); });
  ASSERT_NE(annular, lines.end());
  EXPECT_NE(annular->find("金環食の始め 07:3"), std::string::npos) << *annular;
  EXPECT_NE(annular->find("この地点の食分 0.9"), std::string::npos) << *annular;

  // 札幌 (141.35°E, 43.06°N) lay north of the annular path of 2012-05-21: partial there.
  const CliOutcome sapporo =
      RunCli({"--eclipses", "--year", "2012", "--lon", "141.35", "--lat", "43.06", "--encoding", "utf-8"});
  ASSERT_EQ(sapporo.exitCode, 0) << sapporo.err;
  const std::size_t at = sapporo.out.find("2012/05/21");
  ASSERT_NE(at, std::string::npos);
  const std::string line = sapporo.out.substr(at, sapporo.out.find('\n', at) - at);
  EXPECT_NE(line.find("食の始め"), std::string::npos) << line;
  EXPECT_EQ(line.find("金環食の始め"), std::string::npos) << line;
}

// On a terminal, standard output gets texts in the terminal's character set with line ends (the export
// file's records when --format export asks for them); a pipe or a file gets the export file's bytes.
TEST(Cli, TerminalGetsTextWithLineEnds) {
  const std::vector<std::string_view> arguments = {"--station", "49", "--month",  "202405",
                                                   "--hour",    "0",  "--format", "export"};
  std::ostringstream out, err;
  ASSERT_EQ(CliMain(arguments, out, err, false, std::string("UTF-8")), 0) << err.str();
  const std::string fixture = FromShiftJis(testing_support::FixtureBytes("fujisan_2024-05_h0.txt"));
  std::string lines;
  for (std::size_t i = 0; i < fixture.size(); ++i) {
    if (fixture[i] == '\r') {
      if (i + 1 < fixture.size() && fixture[i + 1] == '\n') continue;
      lines += '\n';
    } else {
      lines += fixture[i];
    }
  }
  EXPECT_EQ(out.str(), lines);
  EXPECT_EQ(out.str().find('\r'), std::string::npos);

  struct Case {
    std::string_view codeset;
    bool shiftJis;
  };
  for (const Case c : {Case{"UTF-8", false}, Case{"utf8", false}, Case{"SHIFT_JIS", true}, Case{"CP932", true},
                       Case{"ANSI_X3.4-1968", false}}) {
    SCOPED_TRACE(c.codeset);
    EXPECT_EQ(TerminalText("東京\r1\r\n2", c.codeset), c.shiftJis ? ToShiftJis("東京\n1\n2") : "東京\n1\n2");
  }

  // The almanac and the list of places go to the terminal in its character set too.
  std::ostringstream almanac, list;
  ASSERT_EQ(CliMain(std::vector<std::string_view>{"--almanac", "--month", "202402"}, almanac, err, false, "UTF-8"), 0);
  EXPECT_NE(almanac.str().find("節分"), std::string::npos);
  ASSERT_EQ(CliMain(std::vector<std::string_view>{"--list-stations", "--encoding", "sjis"}, list, err, false, "UTF-8"),
            0);
  EXPECT_NE(list.str().find("富士山頂"), std::string::npos);
}

// A day, month or year run on a terminal shows the table of the grid's headers and texts, in the
// terminal's character set; --format export still gives the records, and a pipe or -o the export file's
// bytes, unchanged.
TEST(Cli, TerminalShowsTheRunAsATable) {
  struct Case {
    std::vector<std::string_view> arguments;
    bool terminal;
    bool table;
  };
  // clang-format off
  const Case kCases[] = {
      {{"--day", "20240509"}, true, true},
      {{"--year", "2024", "--decimals"}, true, true},
      {{"--day", "20240509"}, false, false},
      {{"--day", "20240509", "--format", "export"}, true, false},
      {{"--day", "20240509", "--encoding", "utf-8"}, true, true},
      {{"--day", "20240509", "-o", "x.txt"}, true, false},
      {{"--month", "202405", "--pdf", "x.pdf"}, true, false},
      {{"--day", "20240509", "--format", "csv"}, true, false},
      {{"--almanac", "--month", "202405"}, true, false},
      {{"--eclipses", "--year", "2024"}, true, false},
      {{"--list-stations"}, true, false},
      {{"--batch", "--stations", "0", "--year", "2024", "--out-dir", "out"}, true, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(ShowsRunTable(ParseCliOptions(c.arguments), c.terminal), c.table);
  }

  const PlaceTexts fuji = StationPlaceTexts(StationTable(), 49, {});
  const std::string table = RunTableText(testing_support::DaysOf(RunKind::Month, {2024, 5, 1}, fuji, 0, false), false);
  const std::vector<std::string_view> arguments = {"--station", "49", "--month", "202405", "--hour", "0"};
  for (const auto& [codeset, expected] :
       {std::pair<std::string, std::string>{"UTF-8", table}, {"SHIFT_JIS", ToShiftJis(table)}}) {
    SCOPED_TRACE(codeset);
    std::ostringstream out, err;
    ASSERT_EQ(CliMain(arguments, out, err, false, codeset), 0) << err.str();
    EXPECT_EQ(out.str(), expected);
  }
  // Not on a terminal, and into a file from a terminal: the export file's bytes.
  EXPECT_EQ(RunCli(arguments).out, FixtureBytes("fujisan_2024-05_h0.txt"));
  testing_support::TemporaryFolder folder;
  const std::string file = (folder.Path() / "fuji.txt").string();
  std::vector<std::string_view> toFile = arguments;
  toFile.insert(toFile.end(), {"-o", file});
  std::ostringstream out, err;
  ASSERT_EQ(CliMain(toFile, out, err, false, std::string("UTF-8")), 0) << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(FileBytes(file), FixtureBytes("fujisan_2024-05_h0.txt"));
}

// The same through the program itself on a pseudo-terminal: the table's header line comes first. A pipe
// gets the export file's header line.
TEST(Cli, ProgramOnAPseudoTerminalShowsTheTable) {
  const std::string program = (ProgramFolder() / "nuvelo-cli").string();
  int terminal = -1;
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execl(program.c_str(), program.c_str(), "--day", "20240509", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (ssize_t read; (read = ::read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, read);
  ::close(terminal);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
  // The terminal shows each line end as CR LF.
  std::istringstream lines(shown);
  std::string header;
  std::getline(lines, header);
  const std::size_t date = header.find("年 月 日");
  const std::size_t weekday = header.find("曜日");
  const std::size_t sunrise = header.find("日出");
  EXPECT_TRUE(date < weekday && weekday < sunrise && sunrise != std::string::npos) << shown;
  EXPECT_EQ(shown.find(','), std::string::npos) << shown;

  FILE* pipe = ::popen((program + " --day 20240509").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string piped;
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) piped.append(buffer, read);
  EXPECT_EQ(::pclose(pipe), 0);
  EXPECT_EQ(piped, RunCli({"--day", "20240509"}).out);
  EXPECT_TRUE(piped.starts_with(ToShiftJis(std::string(RecordHeader)) + "\r\n"));
}

// The version is the project's (NUVELO_PROJECT_VERSION is CMake's PROJECT_VERSION, given to this test
// directly): --version and the calendar file's PRODID both carry it.
TEST(Cli, VersionIsTheProjectVersion) {
  const CliOutcome outcome = RunCli({"--version"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "nuvelo-cli " NUVELO_PROJECT_VERSION "\n");
  const CliOutcome calendar = RunCli({"--day", "20240509", "--format", "ics"});
  EXPECT_NE(calendar.out.find("\r\nPRODID:-//nuvelo//nuvelo " NUVELO_PROJECT_VERSION "//JA\r\n"), std::string::npos)
      << calendar.out.substr(0, 200);
}

// The listing shows each built-in place with the coordinates and elevation its selection puts in the place
// fields.
TEST(Cli, ListStationsPrintsTheBuiltInPlaces) {
  const CliOutcome outcome = RunCli({"--list-stations"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  std::istringstream lines(outcome.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 52u);  // a heading and 51 places
  EXPECT_EQ(rows[0], "番号  地名      東経（度）  北緯（度）  標高（m）");
  EXPECT_EQ(rows[1], "   0  東　京　  139.741464  35.657694   0");
  EXPECT_EQ(rows[3], "   2  札　幌　  141.35      43.06666    0");
  EXPECT_EQ(rows[50], "  49  富士山頂  138.727365  35.360628   3776");

  const CliOutcome shiftJis = RunCli({"--list-stations", "--encoding", "SJIS"});
  EXPECT_EQ(shiftJis.out, ToShiftJis(outcome.out));
}

// Encoding names as people write them, in any case.
TEST(Cli, EncodingNamesInAnyCase) {
  const std::string utf8 = FromShiftJis(FixtureBytes("fujisan_2024-05_h0.txt"));
  for (const char* name : {"utf-8", "UTF-8", "utf8", "Utf8"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RunCli({"--station", "49", "--month", "202405", "--hour", "0", "--encoding", name}).out, utf8);
  }
  for (const char* name : {"sjis", "SJIS", "cp932", "CP932"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RunCli({"--station", "49", "--month", "202405", "--hour", "0", "--encoding", name}).out,
              FixtureBytes("fujisan_2024-05_h0.txt"));
  }
}

class CliFileTest : public testing::Test {
 protected:
  testing_support::TemporaryFolder temporary_;
  const fs::path& folder_ = temporary_.Path();
};

TEST_F(CliFileTest, OutputOptionWritesTheFile) {
  const fs::path target = folder_ / "富士山頂202405.txt";
  const std::string path = target.string();
  const CliOutcome outcome = RunCli({"--station", "49", "--month", "202405", "--hour", "0", "-o", path});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(FileBytes(target), FixtureBytes("fujisan_2024-05_h0.txt"));
}

TEST_F(CliFileTest, AlmanacWritesTheFile) {
  const fs::path target = folder_ / "暦2024.txt";
  const std::string path = target.string();
  const CliOutcome outcome = RunCli({"--almanac", "--year", "2024", "-o", path});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(FileBytes(target), RunCli({"--almanac", "--year", "2024"}).out);

  // A file that cannot be written is reported as for the export.
  const std::string missing = (folder_ / "missing" / "x.txt").string();
  const CliOutcome failed = RunCli({"--almanac", "--month", "202403", "-o", missing});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("x.txt"), std::string::npos) << failed.err;
}

// A run that fails part of the way leaves the user's earlier file untouched and no new file behind.
TEST_F(CliFileTest, FailingRunLeavesAnExistingFileUntouched) {
  const fs::path target = folder_ / "north.txt";
  std::ofstream(target, std::ios::binary) << "earlier export";
  const std::string path = target.string();
  const CliOutcome outcome = RunCli({"--lon", "139.74", "--lat", "66", "--month", "202406", "-o", path});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(FileBytes(target), "earlier export");
  EXPECT_EQ(temporary_.FileCount(), 1u);

  const fs::path fresh = folder_ / "fresh.txt";
  const std::string freshPath = fresh.string();
  EXPECT_EQ(RunCli({"--lon", "139.74", "--lat", "66", "--month", "202406", "-o", freshPath}).exitCode, 1);
  EXPECT_FALSE(fs::exists(fresh));
}

// The pages of a PDF file: its page objects ("/Type /Page", not the page tree "/Type /Pages").
int PdfPageCount(const std::string& bytes) {
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

// --pdf writes the run's month sheets, one page per month; the run's own file goes only to -o then.
TEST_F(CliFileTest, PdfHoldsAPagePerMonth) {
  struct Case {
    std::vector<std::string_view> arguments;
    int pages;
    const char* exportFixture;  // the -o file beside the PDF, or none
  };
  // clang-format off
  const Case kCases[] = {
      {{"--month", "202405"}, 1, nullptr},
      {{"--year", "2024", "--lon", "141.3469", "--lat", "43.0642", "--name", "札幌"}, 12, nullptr},
      {{"--station", "49", "--month", "202405", "--hour", "0"}, 1, "fujisan_2024-05_h0.txt"},
  };
  // clang-format on
  int file = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const std::string pdf = (folder_ / ("sheets" + std::to_string(++file) + ".pdf")).string();
    const std::string exported = (folder_ / ("export" + std::to_string(file) + ".txt")).string();
    std::vector<std::string_view> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--pdf", pdf});
    if (c.exportFixture) arguments.insert(arguments.end(), {"-o", exported});
    const CliOutcome outcome = RunCli(arguments);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    const std::string bytes = FileBytes(pdf);
    EXPECT_TRUE(bytes.starts_with("%PDF-")) << bytes.substr(0, 16);
    EXPECT_EQ(PdfPageCount(bytes), c.pages);
    if (c.exportFixture) {
      EXPECT_EQ(FileBytes(exported), FixtureBytes(c.exportFixture));
    }
  }
}

// A run that fails writes no PDF file.
TEST_F(CliFileTest, FailingRunWritesNoPdf) {
  const fs::path pdf = folder_ / "north.pdf";
  const std::string path = pdf.string();
  const CliOutcome outcome = RunCli({"--lon", "139.74", "--lat", "66", "--month", "202406", "--pdf", path});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("2024/06/"), std::string::npos) << outcome.err;
  EXPECT_EQ(temporary_.FileCount(), 0u);
}

TEST_F(CliFileTest, UnwritableFileIsReportedBeforeTheRun) {
  const std::string path = (folder_ / "missing" / "x.txt").string();
  const CliOutcome outcome = RunCli({"--year", "2024", "-o", path});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("x.txt"), std::string::npos) << outcome.err;
}

// A named pipe given to -o is refused before the run (whose own failure would otherwise be the
// message) and without blocking: the test holds a reader so that opening it to write could not block.
TEST_F(CliFileTest, NamedPipeIsRefusedBeforeTheRun) {
  const fs::path pipe = folder_ / "pipe.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const std::string path = pipe.string();
  const CliOutcome outcome = RunCli({"--lon", "139.74", "--lat", "66", "--month", "202406", "-o", path});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_TRUE(outcome.err.starts_with("nuvelo-cli: ファイル「" + path + "」")) << outcome.err;
  EXPECT_NE(outcome.err.find("名前付きパイプ"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find("2024/06/"), std::string::npos) << outcome.err;
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  struct stat info {};
  ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(temporary_.FileCount(), 1u);
  ::close(reader);
}

}  // namespace
}  // namespace nuvelo
