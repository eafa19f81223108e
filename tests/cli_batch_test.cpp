#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_batch.h"
#include "cli/cli_run.h"
#include "cli_support.h"
#include "file_bytes.h"
#include "temporary_folder.h"

namespace nuvelo {
namespace {

namespace fs = std::filesystem;
using testing_support::FileBytes;

using testing_support::CliOutcome;
using testing_support::Lines;
using testing_support::RunCli;

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class CliBatchTest : public testing::Test {
 protected:
  // A batch into `folder` with `options`; the place and years come with the options.
  static CliOutcome Batch(const fs::path& folder, std::vector<std::string_view> options, bool errIsTerminal = false) {
    const std::string folderText = folder.string();
    std::vector<std::string_view> arguments{"--batch", "--out-dir", folderText};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunCli(arguments, errIsTerminal);
  }

  testing_support::TemporaryFolder temporary_;
  const fs::path& folder_ = temporary_.Path();
};

// Every file of a batch holds the bytes that the same place and year give as a run of their own, named
// by the place without its filling blanks and the year, whatever the number of worker threads.
TEST_F(CliBatchTest, FilesAreTheSingleRunsBytes) {
  struct Case {
    std::vector<std::string_view> runOptions;  // given to the batch and to each single run
    std::string_view extension;
  };
  // clang-format off
  const Case kCases[] = {
      {{}, ".txt"},
      {{"--hour", "0", "--decimals", "--encoding", "utf-8"}, ".txt"},
      {{"--format", "csv", "--bom"}, ".csv"},
  };
  // clang-format on
  struct Expected {
    std::string_view station;
    std::string_view year;
    std::string_view name;
  };
  // clang-format off
  const Expected kFiles[] = {
      {"49", "2023", "富士山頂2023"}, {"49", "2024", "富士山頂2024"}, {"0", "2023", "東京2023"},
      {"0", "2024", "東京2024"},     {"13", "2023", "さいたま2023"}, {"13", "2024", "さいたま2024"},
      {"24", "2023", "津2023"},       {"24", "2024", "津2024"},       {"50", "2023", "予備2023"},
      {"50", "2024", "予備2024"},
  };
  // clang-format on
  int batch = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.runOptions));
    std::vector<fs::path> folders;
    for (const std::string_view jobs : {"1", "3"}) {
      SCOPED_TRACE(jobs);
      const fs::path folder = folder_ / ("batch" + std::to_string(++batch));
      std::vector<std::string_view> options{"--stations", "49,0,13,24,50", "--years", "2023-2024", "-j", jobs};
      options.insert(options.end(), c.runOptions.begin(), c.runOptions.end());
      const CliOutcome outcome = Batch(folder, options);
      EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(outcome.err, "");
      EXPECT_EQ(FileNames(folder).size(), std::size(kFiles));
      folders.push_back(folder);
    }
    for (const auto& file : kFiles) {
      SCOPED_TRACE(file.name);
      std::vector<std::string_view> single{"--station", file.station, "--year", file.year};
      single.insert(single.end(), c.runOptions.begin(), c.runOptions.end());
      const std::string expected = RunCli(single).out;
      const std::string name = std::string(file.name) + std::string(c.extension);
      EXPECT_EQ(FileBytes(folders[0] / name), expected);
      EXPECT_EQ(FileBytes(folders[1] / name), expected);
    }
  }
}

// Each format's batch files carry its own extension.
TEST(BatchItems, NamesCarryTheFormatsExtension) {
  struct Case {
    std::string_view format;
    const char* file;
  };
  const Case kCases[] = {{"export", "東京2024.txt"}, {"csv", "東京2024.csv"}, {"json", "東京2024.json"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format);
    const std::vector<std::string_view> arguments = {"--batch",   "--stations", "0",        "--year", "2024",
                                                     "--out-dir", "out",        "--format", c.format};
    const std::vector<BatchItem> items = BatchItems(ParseCliOptions(arguments));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].FileName, c.file);
  }
}

// A typed place's files are named by --name, with what could lead out of the folder made harmless, or
// by the coordinates; "_" keeps a name's last digit apart from the year.
TEST_F(CliBatchTest, TypedPlaceNames) {
  struct Case {
    std::vector<std::string_view> name;
    const char* file;
  };
  // clang-format off
  const Case kCases[] = {
      {{}, "141.3469_43.0642_2024.txt"},
      {{"--name", "札幌"}, "札幌2024.txt"},
      {{"--name", "../北/大通\\り"}, ".._北_大通_り2024.txt"},
      {{"--name", "地点7"}, "地点7_2024.txt"},
  };
  // clang-format on
  int batch = 0;
  const std::string expected = RunCli({"--lon", "141.3469", "--lat", "43.0642", "--elev", "30", "--year", "2024"}).out;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    const fs::path folder = folder_ / ("typed" + std::to_string(++batch));
    std::vector<std::string_view> options{"--lon", "141.3469", "--lat", "43.0642", "--elev", "30", "--year", "2024"};
    options.insert(options.end(), c.name.begin(), c.name.end());
    const CliOutcome outcome = Batch(folder, options);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(FileNames(folder), std::set<std::string>{c.file});
    EXPECT_EQ(FileBytes(folder / c.file), expected);
  }
  EXPECT_EQ(FileNames(folder_).size(), std::size(kCases));  // nothing written beside the batch folders
}

// A place-year that cannot be written is reported by place and year; the others are written, and
// the exit code says that something failed.
TEST_F(CliBatchTest, FailingPlaceYearIsReportedAndTheOthersWritten) {
  const fs::path folder = folder_ / "out";
  fs::create_directories(folder / "東京2024.txt");  // a folder where a file should go
  const CliOutcome outcome = Batch(folder, {"--stations", "0,1", "--years", "2023-2024", "-j", "2"});
  EXPECT_EQ(outcome.exitCode, 1);
  const std::vector<std::string> lines = Lines(outcome.err);
  ASSERT_EQ(lines.size(), 2u) << outcome.err;
  EXPECT_TRUE(lines[0].starts_with("nuvelo-cli: 東京 2024 年: ")) << lines[0];
  EXPECT_NE(lines[0].find("東京2024.txt"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "nuvelo-cli: 4 件のうち 1 件を書けませんでした。");
  EXPECT_TRUE(fs::is_directory(folder / "東京2024.txt"));
  EXPECT_EQ(FileBytes(folder / "東京2023.txt"), RunCli({"--station", "0", "--year", "2023"}).out);
  EXPECT_EQ(FileBytes(folder / "根室2023.txt"), RunCli({"--station", "1", "--year", "2023"}).out);
  EXPECT_EQ(FileBytes(folder / "根室2024.txt"), RunCli({"--station", "1", "--year", "2024"}).out);
  EXPECT_EQ(FileNames(folder).size(), 4u);  // no temporary file left behind
}

// A place where the computation fails fails each of its years, named, and writes nothing.
TEST_F(CliBatchTest, FailingComputationIsReportedPerYear) {
  const fs::path folder = folder_ / "north";
  const CliOutcome outcome =
      Batch(folder, {"--lon", "139.74", "--lat", "66", "--name", "北極圏", "--years", "2023-2024", "-j", "1"});
  EXPECT_EQ(outcome.exitCode, 1);
  const std::vector<std::string> lines = Lines(outcome.err);
  ASSERT_EQ(lines.size(), 3u) << outcome.err;
  EXPECT_TRUE(lines[0].starts_with("nuvelo-cli: 北極圏 2023 年: 2023/")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("nuvelo-cli: 北極圏 2024 年: 2024/")) << lines[1];
  EXPECT_EQ(lines[2], "nuvelo-cli: 2 件のうち 2 件を書けませんでした。");
  EXPECT_TRUE(FileNames(folder).empty());
}

// Before anything is computed: a typed place that is not a number is a command-line error (2), and a
// folder that cannot be made a failure (1); both leave nothing behind. A missing folder is made.
TEST_F(CliBatchTest, PlaceAndFolderAreCheckedFirst) {
  const CliOutcome badPlace = Batch(folder_ / "a", {"--lon", "東経", "--lat", "35", "--year", "2024"});
  EXPECT_EQ(badPlace.exitCode, 2);
  EXPECT_NE(badPlace.err.find("東経"), std::string::npos) << badPlace.err;
  EXPECT_FALSE(fs::exists(folder_ / "a"));

  // A name too long for a file name is said once, not once per year.
  const std::string longName(100, 'n');
  const CliOutcome tooLong = Batch(folder_ / "long", {"--lon", "139", "--lat", "35", "--name",
                                                      longName + longName + longName, "--years", "2020-2024"});
  EXPECT_EQ(tooLong.exitCode, 2);
  ASSERT_EQ(Lines(tooLong.err).size(), 1u) << tooLong.err;
  EXPECT_NE(tooLong.err.find("--name の名前が長すぎます：ファイル名が 308 バイトになり"), std::string::npos)
      << tooLong.err;
  EXPECT_EQ(tooLong.err.find(longName), std::string::npos) << tooLong.err;
  EXPECT_FALSE(fs::exists(folder_ / "long"));

  std::ofstream(folder_ / "file") << "x";
  const CliOutcome notAFolder = Batch(folder_ / "file", {"--stations", "0", "--year", "2024"});
  EXPECT_EQ(notAFolder.exitCode, 1);
  EXPECT_EQ(Lines(notAFolder.err).size(), 1u) << notAFolder.err;
  EXPECT_NE(notAFolder.err.find("書き出し先フォルダ「" + (folder_ / "file").string() + "」"), std::string::npos)
      << notAFolder.err;
  EXPECT_EQ(FileBytes(folder_ / "file"), "x");

  // Each reason in Japanese, with no system text in English.
  fs::create_symlink(folder_ / "nowhere", folder_ / "dangling");
  fs::create_directories(folder_ / "locked");
  ::chmod((folder_ / "locked").c_str(), 0500);
  struct Case {
    fs::path folder;
    std::string reason;
  };
  // clang-format off
  const Case kCases[] = {
      {folder_ / "file", "フォルダーではないものが同じ名前であります"},
      {folder_ / "file" / "below", "途中の名前がフォルダーではありません"},
      {folder_ / "dangling", "リンク先のないシンボリックリンクです"},
      {folder_ / "locked" / "new", "書き込む権限がありません"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.folder);
    if (c.reason.starts_with("書き込む") && ::geteuid() == 0) continue;  // the superuser may write anywhere
    const CliOutcome outcome = Batch(c.folder, {"--stations", "0", "--year", "2024"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("（" + c.reason + "）。"), std::string::npos) << outcome.err;
    for (const char* english : {"directory", "exists", "denied", "Not a"}) {
      EXPECT_EQ(outcome.err.find(english), std::string::npos) << outcome.err;
    }
  }
  ::chmod((folder_ / "locked").c_str(), 0700);

  const CliOutcome nested = Batch(folder_ / "b" / "c", {"--stations", "2", "--year", "2024"});
  EXPECT_EQ(nested.exitCode, 0) << nested.err;
  EXPECT_EQ(FileNames(folder_ / "b" / "c"), std::set<std::string>{"札幌2024.txt"});
}

// On a terminal the batch keeps one progress line, redrawn in place and ended by a line feed; a
// failure gets a line of its own.
TEST_F(CliBatchTest, ProgressLineOnATerminal) {
  const fs::path folder = folder_ / "progress";
  fs::create_directories(folder / "根室2024.txt");
  const CliOutcome outcome = Batch(folder, {"--stations", "0-1", "--year", "2024", "-j", "1"}, true);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("\r\x1b[K"), std::string::npos);
  const std::vector<std::string> lines = Lines(outcome.err);
  ASSERT_EQ(lines.size(), 3u) << outcome.err;
  // The failure, the last state of the progress line, and the summary.
  EXPECT_TRUE(lines[0].find("nuvelo-cli: 根室 2024 年: ") != std::string::npos) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("\r\x1b[K")) << lines[1];
  EXPECT_NE(lines[1].find(" 年  2/2  "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(" 件/秒"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "nuvelo-cli: 2 件のうち 1 件を書けませんでした。");

  // Not on a terminal: no progress at all.
  const CliOutcome quiet = Batch(folder_ / "quiet", {"--stations", "0-1", "--year", "2024"});
  EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
}

// Where the system cannot start the threads asked for, the batch says so in Japanese and computes with
// the threads it could start, or on its own thread when none; it never ends on an uncaught exception.
// The batch runs in a fresh process (a death test started anew, so that no stack of an earlier thread
// is kept for reuse) whose address space is limited to 6 MB more than it uses: no thread's stack (8 MB)
// can be mapped, neither the workers' nor the committing thread of the worker on the main thread. The
// process checks its files itself and exits 0 only when both hold their single runs' bytes.
TEST_F(CliBatchTest, ThreadsThatCannotStartLeaveTheWorkToFewer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto batch = [&] {
    const std::string expected0 = RunCli({"--station", "0", "--year", "2024"}).out;
    const std::string expected1 = RunCli({"--station", "1", "--year", "2024"}).out;
    std::ifstream status("/proc/self/status");
    long usedKilobytes = 0;
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmSize:")) usedKilobytes = std::stol(line.substr(7));
    }
    const rlim_t bytes = static_cast<rlim_t>(usedKilobytes + 6 * 1024) * 1024;
    const rlimit limit{bytes, bytes};
    if (usedKilobytes == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(90);
    const std::string folder = (folder_ / "out").string();
    std::ostringstream out, err;
    const std::vector<std::string_view> arguments{"--batch", "--out-dir", folder, "--stations", "0-1",
                                                  "--year",  "2024",      "-j",   "4"};
    const int code = CliMain(arguments, out, err, false);
    std::fputs(err.str().c_str(), stderr);
    const bool written = FileBytes(folder_ / "out" / "東京2024.txt") == expected0 &&
                         FileBytes(folder_ / "out" / "根室2024.txt") == expected1;
    ::_exit(code != 0 ? code : written ? 0 : 91);
  };
  EXPECT_EXIT(
      batch(), testing::ExitedWithCode(0),
      "^nuvelo-cli: 計算のスレッドを 2 本作れません（システムの資源が一時的に足りません）。1 本で計算します。\n$");
}

}  // namespace
}  // namespace nuvelo
