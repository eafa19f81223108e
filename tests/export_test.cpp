#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "almanac/inputs.h"
#include "almanac/period_runs.h"
#include "almanac/places.h"
#include "core/calc_state.h"
#include "file_bytes.h"
#include "files/atomic_file.h"
#include "output/day_record.h"
#include "output/export_file.h"
#include "record_run.h"
#include "temporary_folder.h"
#include "text/shift_jis.h"

namespace nuvelo {
namespace {

namespace fs = std::filesystem;
using testing_support::FixtureBytes;

// The export of a run as the window makes it: the place texts of a station (or typed ones), the
// inputs read, the run, then the file's Shift-JIS bytes.
std::string ExportBytes(const PlaceTexts& place, const DateTexts& date, RunKind period, double moonAgeHour,
                        bool decimals) {
  const CalendarDate day{std::stoi(date.Year), std::stoi(date.Month), std::stoi(date.Day)};
  return ToShiftJis(ExportText(testing_support::RecordTextOf(period, day, place, moonAgeHour, decimals)));
}

PlaceTexts Station(int row) { return StationPlaceTexts(StationTable(), row, CommandLinePlace{}); }

// Reference files from an independent implementation of the same rules: byte for byte.
TEST(Export, WritesTheReferenceFilesByteForByte) {
  EXPECT_EQ(ExportBytes(Station(0), {"2008", "10", "15"}, RunKind::Month, 12, true),
            FixtureBytes("tokyo_2008-10_decimals_h12.txt"));
  EXPECT_EQ(ExportBytes(Station(49), {"2024", "05", "01"}, RunKind::Month, 0, false),
            FixtureBytes("fujisan_2024-05_h0.txt"));
  EXPECT_EQ(ExportBytes({"141.3469", "43.0642", "30"}, {"2026", "06", "21"}, RunKind::Day, 12, false),
            FixtureBytes("typed_141.3469_43.0642_30_2026-06-21_h12.txt"));
}

TEST(Export, HeaderThenCarriageReturnRecordsThenOneLineEnd) {
  struct Case {
    DateTexts date;
    RunKind period;
    long records;
  };
  // clang-format off
  const Case kCases[] = {
      {{"2000", "02", "10"}, RunKind::Month, 29},
      {{"2100", "02", "10"}, RunKind::Month, 28},
      {{"2000", "06", "10"}, RunKind::Year, 366},
      {{"2100", "06", "10"}, RunKind::Year, 365},
  };
  // clang-format on
  const std::string header = ToShiftJis(std::string(RecordHeader)) + "\r\n";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.date.Year + c.date.Month);
    const std::string bytes = ExportBytes(Station(0), c.date, c.period, 12, false);
    ASSERT_TRUE(bytes.starts_with(header));
    ASSERT_TRUE(bytes.ends_with("\r\r\n"));
    const std::string records = bytes.substr(header.size(), bytes.size() - header.size() - 2);
    EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 0);
    EXPECT_EQ(std::count(records.begin(), records.end(), '\r'), c.records);
  }
}

TEST(NameStem, DropsIdeographicSpacesAfterTheFirstCharacter) {
  struct Case {
    const char* name;
    const char* stem;
  };
  // clang-format off
  const Case kCases[] = {
      {"東　京　", "東京"}, {"さいたま", "さいたま"}, {"　津　　", "　津"}, {"予　備  ", "予備  "}, {"富士山頂", "富士山頂"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameStem(c.name), c.stem);
  }
}

class ExportFileTest : public testing::Test {
 protected:
  static std::string Read(const fs::path& path) { return testing_support::FileBytes(path); }
  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  testing_support::TemporaryFolder temporary_;
  const fs::path& folder_ = temporary_.Path();
};

TEST_F(ExportFileTest, CommitReplacesTheTargetWhole) {
  const fs::path target = folder_ / "東京20240509.txt";
  Write(target, "earlier export");
  ExportFile file(target);
  EXPECT_EQ(Read(target), "earlier export");  // nothing happens to the target before the commit
  file.Commit("new\r\n");
  EXPECT_EQ(Read(target), "new\r\n");
  EXPECT_EQ(temporary_.FileCount(), 1u);  // no temporary file left behind
}

TEST_F(ExportFileTest, AnExportThatIsNeverCommittedLeavesTheTargetAsItWas) {
  const fs::path target = folder_ / "existing.txt";
  Write(target, "earlier export");
  { ExportFile file(target); }  // the run failed: the file is never committed
  EXPECT_EQ(Read(target), "earlier export");
  EXPECT_EQ(temporary_.FileCount(), 1u);

  const fs::path missing = folder_ / "new.txt";
  { ExportFile file(missing); }
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ExportFileTest, AnUnwritableTargetIsReportedBeforeAnythingIsComputed) {
  EXPECT_THROW(ExportFile(folder_ / "no-such-folder" / "x.txt"), FileError);
  EXPECT_THROW(ExportFile{folder_}, FileError);  // a folder in place of the file
  if (::geteuid() != 0) {                        // the superuser writes anywhere
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THROW(ExportFile(folder_ / "x.txt"), FileError);
  }
}

// Everything in a folder, sub-folders included, as paths relative to it: temporary files left
// behind show up here (they are hidden, not invisible).
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(entry.path().lexically_relative(folder).string());
  }
  return names;
}

struct stat StatusOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Whether the test folder's file system has unnamed files; where it has, an export in progress
// must not show a name in the folder at all.
bool HasUnnamedFiles(const fs::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  ::close(descriptor);
  return true;
}

constexpr ExportFile::Staging kStagings[] = {ExportFile::Staging::Automatic, ExportFile::Staging::Named};

const char* StagingName(ExportFile::Staging staging) {
  return staging == ExportFile::Staging::Automatic ? "automatic" : "named";
}

// Each kind of name an export can be given, through both ways of staging the new content: the file
// the name leads to gets the new content and keeps its mode, links stay links, and the folder holds
// nothing else before or after.
TEST_F(ExportFileTest, ReplacesTheFileTheNameLeadsTo) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> prepare;
    const char* given;            // the name given to the export
    const char* replaced;         // the file that gets the new content
    mode_t mode;                  // its mode afterwards
    std::set<std::string> links;  // names that must still be symbolic links
    std::set<std::string> names;  // all the folder holds, before and after
  };
  const auto existing = [](const fs::path& path, mode_t mode) {
    std::ofstream(path, std::ios::binary) << "earlier export";
    ::chmod(path.c_str(), mode);
  };
  // clang-format off
  const Case kCases[] = {
      {"new file", [](const fs::path&) {}, "new.txt", "new.txt", NewFileMode(), {}, {}},
      {"existing file", [&](const fs::path& f) { existing(f / "old.txt", 0640); }, "old.txt", "old.txt", 0640, {},
       {"old.txt"}},
      {"absolute link",
       [&](const fs::path& f) {
         existing(f / "real.txt", 0604);
         fs::create_symlink(f / "real.txt", f / "link.txt");
       },
       "link.txt", "real.txt", 0604, {"link.txt"}, {"link.txt", "real.txt"}},
      {"relative link in another folder",
       [&](const fs::path& f) {
         existing(f / "real.txt", 0600);
         fs::create_directory(f / "sub");
         fs::create_symlink("../real.txt", f / "sub" / "link.txt");
       },
       "sub/link.txt", "real.txt", 0600, {"sub/link.txt"}, {"real.txt", "sub", "sub/link.txt"}},
      {"chain of relative links",
       [&](const fs::path& f) {
         fs::create_directory(f / "sub");
         existing(f / "sub" / "real.txt", 0644);
         fs::create_symlink("sub/b.txt", f / "a.txt");
         fs::create_symlink("real.txt", f / "sub" / "b.txt");
       },
       "a.txt", "sub/real.txt", 0644, {"a.txt", "sub/b.txt"}, {"a.txt", "sub", "sub/b.txt", "sub/real.txt"}},
      {"dangling link", [](const fs::path& f) { fs::create_symlink("made.txt", f / "link.txt"); }, "link.txt",
       "made.txt", NewFileMode(), {"link.txt"}, {"link.txt"}},
  };
  // clang-format on
  const bool unnamed = HasUnnamedFiles(folder_);
  for (const auto& c : kCases) {
    for (const ExportFile::Staging staging : kStagings) {
      SCOPED_TRACE(std::string(c.what) + ", " + StagingName(staging));
      testing_support::TemporaryFolder temporary;
      const fs::path& folder = temporary.Path();
      c.prepare(folder);
      const std::string before = Read(folder / c.replaced);
      {
        ExportFile file(folder / c.given, staging);
        EXPECT_EQ(Read(folder / c.replaced), before);
        // A named temporary file is the only thing added while the export runs; an unnamed one adds nothing.
        const std::set<std::string> during = NamesIn(folder);
        if (staging == ExportFile::Staging::Named || !unnamed) {
          EXPECT_EQ(during.size(), c.names.size() + 1);
        } else {
          EXPECT_EQ(during, c.names);
        }
        file.Commit("new\r\n");
      }
      EXPECT_EQ(Read(folder / c.replaced), "new\r\n");
      const struct stat info = StatusOf(folder / c.replaced);
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_mode & 07777, c.mode);
      for (const std::string& link : c.links) {
        SCOPED_TRACE(link);
        EXPECT_TRUE(fs::is_symlink(folder / link));
      }
      std::set<std::string> after = c.names;
      after.insert(c.replaced);
      EXPECT_EQ(NamesIn(folder), after);
    }
  }
}

// An export that never commits leaves the folder exactly as it was, whichever way it staged.
TEST_F(ExportFileTest, AnUncommittedExportLeavesNoTemporaryFile) {
  Write(folder_ / "old.txt", "earlier export");
  ASSERT_EQ(::link((folder_ / "old.txt").c_str(), (folder_ / "other.txt").c_str()), 0);
  Write(folder_ / "single.txt", "earlier export");
  const std::set<std::string> before = NamesIn(folder_);
  for (const ExportFile::Staging staging : kStagings) {
    for (const char* name : {"single.txt", "old.txt", "new.txt"}) {
      SCOPED_TRACE(std::string(name) + ", " + StagingName(staging));
      { ExportFile file(folder_ / name, staging); }
      EXPECT_EQ(NamesIn(folder_), before);
      EXPECT_EQ(Read(folder_ / "old.txt"), "earlier export");
      EXPECT_EQ(Read(folder_ / "single.txt"), "earlier export");
    }
  }
}

// A file with two names is rewritten in place: both names show the new content, growing or
// shrinking, and it stays the same file with its mode.
TEST_F(ExportFileTest, AHardLinkedFileKeepsAllItsNames) {
  struct Case {
    const char* what;
    std::string earlier;
    std::string bytes;
  };
  // clang-format off
  const Case kCases[] = {
      {"shrinks", "a much longer earlier export\r\r\n", "new\r\n"},
      {"grows", "old", std::string(100000, 'x') + "\r\n"},
      {"same length", "abcdef", "ghijkl"},
      {"empty", "earlier export", ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    for (const ExportFile::Staging staging : kStagings) {
      SCOPED_TRACE(std::string(c.what) + ", " + StagingName(staging));
      testing_support::TemporaryFolder temporary;
      const fs::path first = temporary.Path() / "first.txt";
      const fs::path second = temporary.Path() / "second.txt";
      Write(first, c.earlier);
      ::chmod(first.c_str(), 0640);
      ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
      const ino_t inode = StatusOf(first).st_ino;

      ExportFile file(first, staging);
      file.Commit(c.bytes);
      EXPECT_EQ(Read(first), c.bytes);
      EXPECT_EQ(Read(second), c.bytes);
      const struct stat info = StatusOf(first);
      EXPECT_EQ(info.st_ino, inode);
      EXPECT_EQ(info.st_nlink, 2u);
      EXPECT_EQ(info.st_mode & 07777, 0640u);
      EXPECT_EQ(temporary.FileCount(), 2u);
    }
  }
}

// What is not a regular file is refused as the export is set up, before any run, without opening
// it and without blocking: the test holds a reader on the named pipe so that a writer's open could
// not block, and checks the pipe and the device are still what they were.
TEST_F(ExportFileTest, RefusesWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo((folder_ / "pipe.txt").c_str(), 0644), 0);
  const int reader = ::open((folder_ / "pipe.txt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  fs::create_symlink(folder_ / "pipe.txt", folder_ / "to-pipe.txt");
  fs::create_symlink("/dev/null", folder_ / "to-null.txt");
  fs::create_symlink("loop-b.txt", folder_ / "loop-a.txt");
  fs::create_symlink("loop-a.txt", folder_ / "loop-b.txt");
  fs::create_symlink("missing/x.txt", folder_ / "to-missing.txt");
  fs::create_directory(folder_ / "folder.txt");
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(socket, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (folder_ / "socket.txt").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // An unnamed pipe, reached as /dev/stdout reaches a pipe: through the process's /proc/self/fd link.
  int unnamedPipe[2];
  ASSERT_EQ(::pipe2(unnamedPipe, O_CLOEXEC), 0);
  const std::string pipeLink = "/proc/self/fd/" + std::to_string(unnamedPipe[1]);
  const std::set<std::string> before = NamesIn(folder_);

  struct Case {
    fs::path given;
    const char* mentions;
  };
  // clang-format off
  const Case kCases[] = {
      {folder_ / "pipe.txt", "名前付きパイプ（FIFO）です"},
      {folder_ / "to-pipe.txt", "名前付きパイプ（FIFO）です"},
      {"/dev/null", "装置ファイル（デバイス）です"},
      {folder_ / "to-null.txt", "装置ファイル（デバイス）です"},
      {folder_ / "socket.txt", "ソケットです"},
      {folder_ / "folder.txt", "フォルダーです"},
      {folder_ / "loop-a.txt", "シンボリックリンクが循環"},
      {folder_ / "to-missing.txt", "フォルダーがありません"},
      {folder_ / "missing" / "x.txt", "フォルダーがありません"},
      {pipeLink, "プログラムどうしをつなぐパイプです"},
      // A name ending in "/" names a folder, there or not.
      {folder_.string() + "/new_name/", "フォルダーの名前です"},
      {folder_.string() + "/folder.txt/", "フォルダーです"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    for (const ExportFile::Staging staging : kStagings) {
      SCOPED_TRACE(c.given.string() + ", " + StagingName(staging));
      try {
        ExportFile file(c.given, staging);
        ADD_FAILURE() << "no FileError";
      } catch (const FileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("「" + c.given.string() + "」"), std::string::npos) << message;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
      }
    }
  }
  EXPECT_TRUE(S_ISFIFO(StatusOf(folder_ / "pipe.txt").st_mode));
  EXPECT_TRUE(S_ISCHR(StatusOf("/dev/null").st_mode));
  EXPECT_EQ(NamesIn(folder_), before);
  ::close(reader);
  ::close(socket);
  ::close(unnamedPipe[0]);
  ::close(unnamedPipe[1]);
}

// Owner, group and the set-ID bits survive the replacement. Only the superuser can give a file to
// another user, so the test needs to be one.
TEST_F(ExportFileTest, KeepsOwnerGroupAndModeOfTheReplacedFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs the superuser";
  for (const mode_t mode : {mode_t{0640}, mode_t{06750}}) {
    for (const ExportFile::Staging staging : kStagings) {
      SCOPED_TRACE(std::to_string(mode) + ", " + StagingName(staging));
      const fs::path target = folder_ / "owned.txt";
      Write(target, "earlier export");
      ASSERT_EQ(::chown(target.c_str(), 1234, 1234), 0);
      ASSERT_EQ(::chmod(target.c_str(), mode), 0);
      ExportFile file(target, staging);
      file.Commit("new\r\n");
      const struct stat info = StatusOf(target);
      EXPECT_EQ(info.st_uid, 1234u);
      EXPECT_EQ(info.st_gid, 1234u);
      EXPECT_EQ(info.st_mode & 07777, mode);
      EXPECT_EQ(Read(target), "new\r\n");
    }
  }
}

// A process stopped by a signal while it exports with named temporary files removes every one of them,
// however many are pending, and still dies of the signal.
TEST_F(ExportFileTest, ASignalRemovesEveryNamedTemporaryFile) {
  Write(folder_ / "old.txt", "earlier export");
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child starts as a program would: default actions, nothing blocked.
      ::signal(signalNumber, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      nuvelo::InstallExportSignalCleanup();
      // Many more temporary files than one block of the registry holds, all pending at once.
      std::vector<std::unique_ptr<ExportFile>> files;
      files.push_back(std::make_unique<ExportFile>(folder_ / "old.txt", ExportFile::Staging::Named));
      for (int i = 0; i < 200; ++i) {
        files.push_back(
            std::make_unique<ExportFile>(folder_ / ("new" + std::to_string(i) + ".txt"), ExportFile::Staging::Named));
      }
      // One released on the way frees its slot for the next.
      files.pop_back();
      files.push_back(std::make_unique<ExportFile>(folder_ / "last.txt", ExportFile::Staging::Named));
      if (NamesIn(folder_).size() != 202) ::_exit(4);  // every temporary file must exist before the signal
      ::raise(signalNumber);
      ::_exit(3);  // the signal did not end the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    EXPECT_EQ(NamesIn(folder_), std::set<std::string>{"old.txt"});
    EXPECT_EQ(Read(folder_ / "old.txt"), "earlier export");
  }
}

// Many threads exporting at once, as a batch's workers and their writers do, and a signal sent twice
// (a second Ctrl+C while the first is handled) at a moment of the parent's choosing: wherever the
// signal falls among the threads (on one that is naming a temporary file, on one that is not, while
// others go on making new ones), no temporary file stays behind and the process dies of the signal.
// Each thread makes and drops named temporary files without pause and commits files whose unnamed
// temporary gets its name only just before the rename; its cleanup signals are not blocked, as a
// worker's are not. A slow file system (a FUSE mount) widens the same windows.
TEST_F(ExportFileTest, ASignalAmongManyExportingThreadsLeavesNoTemporaryFile) {
  struct Case {
    int threads;
    int signalNumber;
  };
  for (const Case c : {Case{16, SIGINT}, Case{64, SIGTERM}}) {
    for (int round = 0; round < 12; ++round) {
      SCOPED_TRACE(std::to_string(c.threads) + " threads, signal " + std::to_string(c.signalNumber) + ", round " +
                   std::to_string(round));
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::signal(c.signalNumber, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        nuvelo::InstallExportSignalCleanup();
        std::atomic<int> running{0};
        for (int t = 0; t < c.threads; ++t) {
          std::thread([&, t] {
            const std::string stem = std::to_string(t);
            ++running;
            for (int i = 0;; ++i) {
              try {
                ExportFile named(folder_ / ("named" + stem + ".txt"), ExportFile::Staging::Named);
                ExportFile committed(folder_ / ("done" + stem + ".txt"));
                committed.Commit(std::to_string(i));
              } catch (const FileError&) {
              }
            }
          }).detach();
        }
        while (running.load() < c.threads) std::this_thread::yield();
        if (::write(ready[1], "x", 1) != 1) ::_exit(4);
        for (;;) ::pause();
      }
      ::close(ready[1]);
      char byte = 0;
      ASSERT_EQ(::read(ready[0], &byte, 1), 1);
      ::close(ready[0]);
      ::usleep(static_cast<useconds_t>(300 * round));
      ::kill(child, c.signalNumber);
      ::usleep(100);
      ::kill(child, c.signalNumber);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), c.signalNumber);
      std::set<std::string> left;
      for (const std::string& name : NamesIn(folder_)) {
        if (name.starts_with(".")) left.insert(name);
      }
      EXPECT_EQ(left, std::set<std::string>{});
      for (const std::string& name : left) fs::remove(folder_ / name);
    }
  }
}

// A write that fails part of the way (here a file-size limit standing in for a full disk) leaves the
// file as it was and nothing else behind: a file with one name because the new content never
// replaced it, a hard-linked one because the bytes that lengthen it go first and are cut off again.
// The limit is set in a child process, which reports by its exit status.
TEST_F(ExportFileTest, AWriteThatFailsLeavesTheFileAsItWas) {
  const std::string earlier = "earlier export\r\r\n";
  Write(folder_ / "single.txt", earlier);
  Write(folder_ / "linked.txt", earlier);
  ASSERT_EQ(::link((folder_ / "linked.txt").c_str(), (folder_ / "other-name.txt").c_str()), 0);
  const std::set<std::string> before = NamesIn(folder_);
  for (const ExportFile::Staging staging : kStagings) {
    for (const char* name : {"single.txt", "linked.txt", "new.txt"}) {
      SCOPED_TRACE(std::string(name) + ", " + StagingName(staging));
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of ending the process
        int code = 1;                // 1: no error although the bytes could not all be written
        try {
          ExportFile file(folder_ / name, staging);
          const rlimit limit{4096, 4096};
          ::setrlimit(RLIMIT_FSIZE, &limit);
          try {
            file.Commit(std::string(100000, 'x'));
          } catch (const FileError&) {
            code = 0;
          }
        } catch (...) {
          code = 2;  // the export could not even be set up
        }
        ::_exit(code);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(Read(folder_ / "single.txt"), earlier);
      EXPECT_EQ(Read(folder_ / "linked.txt"), earlier);
      EXPECT_EQ(Read(folder_ / "other-name.txt"), earlier);
      EXPECT_EQ(NamesIn(folder_), before);
    }
  }
}

// A hard-linked file rewritten in place and interrupted by SIGTERM, SIGINT or SIGHUP holds its old
// content or its new one, never the old head before the new tail: the signals wait until the rewrite is
// over. The new content is much longer than the old, so that writing the part beyond the old end (which
// goes first) takes a while; the child says through a pipe that it starts the rewrite (Replace), and the
// parent sends the signal after a few delays. The child has the program's signal cleanup installed.
TEST_F(ExportFileTest, ASignalDoesNotSplitAnInPlaceRewrite) {
  const std::string older(4096, 'o');
  const std::string newer(24 << 20, 'n');
  const fs::path linked = folder_ / "linked.txt";
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    for (const int delayMicroseconds : {0, 1000}) {
      SCOPED_TRACE(std::to_string(signalNumber) + ", " + std::to_string(delayMicroseconds) + " us");
      fs::remove(folder_ / "other-name.txt");
      Write(linked, older);
      ASSERT_EQ(::link(linked.c_str(), (folder_ / "other-name.txt").c_str()), 0);
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::signal(signalNumber, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        nuvelo::InstallExportSignalCleanup();
        ExportFile file(linked);
        file.Prepare(newer);
        if (::write(ready[1], "x", 1) != 1) ::_exit(4);
        file.Replace();
        ::_exit(0);
      }
      ::close(ready[1]);
      char byte = 0;
      ASSERT_EQ(::read(ready[0], &byte, 1), 1);
      ::close(ready[0]);
      ::usleep(static_cast<useconds_t>(delayMicroseconds));
      ::kill(child, signalNumber);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
      const std::string content = Read(linked);
      EXPECT_TRUE(content == older || content == newer)
          << content.size() << " bytes, " << std::count(content.begin(), content.end(), 'o') << " of them old";
      EXPECT_EQ(Read(folder_ / "other-name.txt"), content);
    }
  }
}

// Committing twice is refused; the first commit stands.
TEST_F(ExportFileTest, ASecondCommitIsRefused) {
  for (const ExportFile::Staging staging : kStagings) {
    SCOPED_TRACE(StagingName(staging));
    ExportFile file(folder_ / "once.txt", staging);
    file.Commit("first");
    EXPECT_THROW(file.Commit("second"), FileError);
    EXPECT_EQ(Read(folder_ / "once.txt"), "first");
  }
}

}  // namespace
}  // namespace nuvelo
