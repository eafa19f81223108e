// nuvelo-cli's output files (-o and --pdf together), the names it takes, and the PDF module it opens.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/places.h"
#include "cli/cli_outputs.h"
#include "cli/cli_run.h"
#include "cli/pdf_module.h"
#include "cli_support.h"
#include "core/errors.h"
#include "file_bytes.h"
#include "output/month_sheets.h"
#include "temporary_folder.h"

namespace nuvelo {
namespace {

namespace fs = std::filesystem;
using testing_support::FileBytes;

using testing_support::CliOutcome;
using testing_support::RunCli;

class CliOutputsTest : public testing::Test {
 protected:
  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  testing_support::TemporaryFolder temporary_;
  const fs::path& folder_ = temporary_.Path();
};

// -o and --pdf that lead to one file (the same name, a symbolic link, a hard link, the same new file
// through another path) are refused as a command-line error before anything is computed; both files
// stay as they were.
TEST_F(CliOutputsTest, TwoNamesOfOneFileAreRefused) {
  Write(folder_ / "run.txt", "old");
  fs::create_symlink("run.txt", folder_ / "link.pdf");
  ASSERT_EQ(::link((folder_ / "run.txt").c_str(), (folder_ / "hard.pdf").c_str()), 0);
  fs::create_directory(folder_ / "sub");
  fs::create_directory_symlink(folder_, folder_ / "up");
  struct Case {
    fs::path output;
    fs::path pdf;
  };
  // clang-format off
  const Case kCases[] = {
      {folder_ / "run.txt", folder_ / "run.txt"},
      {folder_ / "run.txt", folder_ / "link.pdf"},
      {folder_ / "hard.pdf", folder_ / "run.txt"},
      {folder_ / "new.txt", folder_ / "sub" / ".." / "new.txt"},
      {folder_ / "new.txt", folder_ / "up" / "new.txt"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.output.string() + " / " + c.pdf.string());
    const std::string output = c.output.string();
    const std::string pdf = c.pdf.string();
    const CliOutcome outcome = RunCli({"--month", "202405", "-o", output, "--pdf", pdf});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("は同じファイルです"), std::string::npos) << outcome.err;
    EXPECT_EQ(FileBytes(folder_ / "run.txt"), "old");
    EXPECT_FALSE(fs::exists(folder_ / "new.txt"));
  }
  // Two different files are written both.
  const std::string output = (folder_ / "new.txt").string();
  const std::string pdf = (folder_ / "sub" / "new.txt").string();
  const CliOutcome outcome = RunCli({"--month", "202405", "-o", output, "--pdf", pdf});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_TRUE(FileBytes(pdf).starts_with("%PDF-"));
  EXPECT_EQ(FileBytes(output), RunCli({"--month", "202405"}).out);
}

// Files written together are replaced only when every one of them could be written: a write that
// fails (a file-size limit standing in for a full disk) leaves all of them as they were, whatever their
// order, also when the one written well is rewritten in place (hard-linked): it is replaced only after
// the other's temporary file is complete. The limit is set in a child process, which reports by its
// exit status.
TEST_F(CliOutputsTest, FilesWrittenTogetherAreReplacedOnlyWhenAllCanBe) {
  const std::string small(1000, 's');
  const std::string large(100000, 'l');
  struct Case {
    const char* first;
    const char* second;
    bool hardLinks;
  };
  const Case kCases[] = {{"a.txt", "b.pdf", false}, {"b.pdf", "a.txt", false}, {"a.txt", "b.pdf", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.first) + (c.hardLinks ? ", a.txt hard-linked" : ""));
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    Write(folder_ / "a.txt", "old a");
    Write(folder_ / "b.pdf", "old b");
    if (c.hardLinks) {
      ASSERT_EQ(::link((folder_ / "a.txt").c_str(), (folder_ / "a-link.txt").c_str()), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
      int code = 1;                // 1: no error although the large file could not be written
      try {
        ExportFile first(folder_ / c.first);
        ExportFile second(folder_ / c.second);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ExportFile* files[] = {&first, &second};
        const std::string_view bytes[] = {small, large};
        try {
          CommitTogether(files, bytes);
        } catch (const FileError&) {
          code = 0;
        }
      } catch (...) {
        code = 2;
      }
      ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FileBytes(folder_ / "a.txt"), "old a");
    EXPECT_EQ(FileBytes(folder_ / "b.pdf"), "old b");
    EXPECT_EQ(temporary_.FileCount(), c.hardLinks ? 3u : 2u);  // no temporary file left
  }
}

// --name must be UTF-8: it goes into UTF-8 files as it is.
TEST(CliNames, NameThatIsNotUtf8IsRefused) {
  for (const std::string_view name : {std::string_view("\xff\xfe"), std::string_view("Tokyo\x93\x8c"),
                                      std::string_view("\xe6\x9d"), std::string_view("\xed\xa0\x80")}) {
    SCOPED_TRACE(testing::PrintToString(std::string(name)));
    const CliOutcome outcome =
        RunCli({"--lon", "139.74", "--lat", "35.65", "--day", "20240509", "--format", "csv", "--name", name});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("--name の名前が UTF-8 の文字になっていません"), std::string::npos) << outcome.err;
  }
}

// A typed name keeps its inner blanks and quotes in the CSV file, the calendar file and the month sheets.
TEST(CliNames, TypedNameKeepsItsBlanksAndQuotes) {
  const std::vector<std::string_view> place{"--lon", "139.74", "--lat", "35.65", "--name", "New York \"City\""};
  std::vector<std::string_view> csv = place;
  csv.insert(csv.end(), {"--day", "20240509", "--format", "csv"});
  const CliOutcome csvOutcome = RunCli(csv);
  EXPECT_EQ(csvOutcome.exitCode, 0) << csvOutcome.err;
  EXPECT_NE(csvOutcome.out.find("\"New York \"\"City\"\"\""), std::string::npos) << csvOutcome.out.substr(0, 400);

  std::vector<std::string_view> ics = place;
  ics.insert(ics.end(), {"--day", "20240509", "--format", "ics", "--ics-sun"});
  const CliOutcome icsOutcome = RunCli(ics);
  EXPECT_EQ(icsOutcome.exitCode, 0) << icsOutcome.err;
  EXPECT_NE(icsOutcome.out.find("New York \"City\""), std::string::npos) << icsOutcome.out;

  CliOptions options;
  options.Longitude = "139.74";
  options.Latitude = "35.65";
  options.PlaceName = "New York \"City\"";
  options.Kind = RunKind::Month;
  options.Year = 2024;
  options.Month = 5;
  options.Day = 1;
  CalcState state;
  DayResult result;
  RunState run;
  const std::vector<MonthSheet> sheets =
      MonthSheetsOf(CliRunOutput(options, state, result, run).Days, CliRunDescription(options));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].PlaceName, "New York \"City\"");
  EXPECT_TRUE(sheets[0].Title.starts_with("New York \"City\"")) << sheets[0].Title;
}

// The message of the FileError that ModuleMonthSheetsPdf throws for the module found from `program`,
// or what went wrong instead.
std::string ModuleFailure(const fs::path& program, const std::vector<MonthSheet>& sheets) {
  try {
    ModuleMonthSheetsPdf(program, sheets);
    return "no FileError";
  } catch (const FileError& error) {
    return error.what();
  } catch (const std::exception& error) {
    return std::string("another error: ") + error.what();
  }
}

// The PDF module is looked for only beside the program and in its library folder (../lib/<architecture>/nuvelo
// on Debian); one missing, broken or
// of another kind is reported in Japanese as a failed file, and nuvelo-cli exits 1. The file is checked
// before the loader maps it: a copy cut short (which the loader would map beyond its end, ending the
// program with SIGBUS) and a named pipe (which would wait for a writer) are refused as what they are.
TEST_F(CliOutputsTest, MissingOrBrokenPdfModuleIsReported) {
  MonthSheet sheet;
  const std::vector<MonthSheet> sheets{sheet};
  const fs::path program = folder_ / "bin";
  const fs::path module = folder_ / NUVELO_PDF_MODULE_DIR / "nuvelo-pdf.so";
  fs::create_directories(program);
  fs::create_directories(module.parent_path());
  EXPECT_EQ(PdfModulePlaces(program), (std::vector<fs::path>{program / "nuvelo-pdf.so", module}));
  const std::string built = FileBytes(PdfModulePlaces(ProgramFolder()).back());
  ASSERT_GT(built.size(), 4096u);

  struct Case {
    std::function<void()> place;  // puts something in the module's place, or nothing
    const char* mentions;
  };
  // clang-format off
  const Case kCases[] = {
      {[] {}, "がありません。nuvelo-cli と一緒にインストールしてください"},
      {[&] { Write(module, "not a shared object"); }, "を読み込めません（共有ライブラリ（ELF 形式）のファイルではありません）"},
      {[&] { Write(module, built.substr(0, built.size() / 2)); }, "を読み込めません（ファイルが途中で切れています"},
      {[&] { Write(module, built.substr(0, 64)); }, "を読み込めません（ファイルが途中で切れています"},
      {[&] { Write(module, built.substr(0, built.size() - 1)); }, "を読み込めません（ファイルが途中で切れています"},
      {[&] { ASSERT_EQ(::mkfifo(module.c_str(), 0644), 0); }, "を読み込めません（通常のファイルではなく、名前付きパイプ（FIFO）です）"},
      {[&] { fs::create_directory(module); }, "を読み込めません（通常のファイルではなく、フォルダーです）"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mentions);
    fs::remove(module);
    c.place();
    const std::string message = ModuleFailure(program, sheets);
    EXPECT_TRUE(message.starts_with("PDF を作る部品「" + module.string() + "」")) << message;
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
  }
  // A shared object that is not the module: the C library has no entry of that name.
  fs::remove(module);
  fs::create_symlink("/lib/x86_64-linux-gnu/libm.so.6", program / "nuvelo-pdf.so");
  if (fs::exists(program / "nuvelo-pdf.so")) {
    EXPECT_NE(ModuleFailure(program, sheets).find("（nuvelo の部品ではありません）"), std::string::npos);
  }
  // The module of this build, found from this program (build/bin), carries its InputError back across.
  EXPECT_THROW(LoadedMonthSheetsPdf({}), InputError);
}

// A module the user may not read is reported as such, not as a broken one. The superuser reads every
// file, so the check runs in a child process that has given up the superuser's rights, and reports by
// its exit status: 0 for the message expected.
TEST_F(CliOutputsTest, UnreadablePdfModuleIsReportedAsUnreadable) {
  const fs::path program = folder_ / "bin";
  const fs::path module = folder_ / NUVELO_PDF_MODULE_DIR / "nuvelo-pdf.so";
  fs::create_directories(program);
  fs::create_directories(module.parent_path());
  Write(module, FileBytes(PdfModulePlaces(ProgramFolder()).back()));
  ::chmod(module.c_str(), 0);
  ::chmod(folder_.c_str(), 0755);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(3);
    }
    const std::string message = ModuleFailure(program, {MonthSheet{}});
    if (message == "PDF を作る部品「" + module.string() + "」を読む権限がありません。") ::_exit(0);
    std::fprintf(stderr, "%s\n", message.c_str());
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another message, 3: the rights could not be given up";
}

}  // namespace
}  // namespace nuvelo
