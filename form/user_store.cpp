#include "form/user_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <optional>

#include "core/errors.h"
#include "files/atomic_file.h"

namespace nuvelo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlacesFile = "places.txt";
constexpr const char* kTargetsFile = "targets.txt";
constexpr const char* kSettingsFile = "settings.txt";
constexpr const char* kLockFile = ".lock";
// The problems of a damaged file that its message lists; the others are counted.
constexpr std::size_t kProblemsListed = 5;

// The folder's lock, held while it lives. Every store that opens the lock file holds its own lock, also
// two in one process. A folder this user cannot write is read without the lock (nothing is written
// into it either).
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : descriptor_(::open((folder / kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (descriptor_ < 0) return;
    while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int descriptor_;
};

// Makes the folder and the folders above it that are missing, each readable by this user only.
void MakeFolder(const fs::path& folder) {
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) continue;
    int error = errno;
    struct stat existing {};
    if (error == EEXIST && ::stat(partial.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) continue;
    // A file in the place of a folder on the way is said as such.
    if (error == EEXIST && partial != folder) error = ENOTDIR;
    throw FileError("フォルダー " + folder.string() + " を作れません：" + SystemErrorText(error) + "。");
  }
}

// The bytes of the file, or nothing when there is none. Something other than a regular file (a named
// pipe would block the window) is refused unopened. Throws FileError.
std::optional<std::string> ReadBytes(const fs::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw FileError("ファイル " + path.string() + " を読めません：" + SystemErrorText(errno) + "。");
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    throw FileError("ファイル " + path.string() + " は通常のファイルではないので読めません。");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(descriptor);
      throw FileError("ファイル " + path.string() + " を読めません：" + SystemErrorText(error) + "。");
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  return bytes;
}

void WriteWhole(const fs::path& path, const std::string& bytes) { ExportFile(path).Commit(bytes); }

// Renames a damaged file to "<name>.damaged-<yyyyMMdd-HHmmss>" beside it (with "-2", "-3"… when that
// name is taken), so that it is kept and no longer read, and returns the new path.
fs::path SetAside(const fs::path& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path.string() + ".damaged-" + stamp;
  std::string aside = base;
  struct stat existing {};
  for (int n = 2; ::lstat(aside.c_str(), &existing) == 0; ++n) aside = base + "-" + std::to_string(n);
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    throw FileError("壊れたファイル " + path.string() + " を別名にできません：" + SystemErrorText(errno) + "。");
  }
  return aside;
}

// The message of a damaged file: where it was set aside and its first problems, with the count of the
// others, so that a file of any size gives a message of a few lines.
std::string DamagedMessage(const char* what, const fs::path& path, const fs::path& aside,
                           const std::vector<std::string>& problems) {
  std::string message = std::string(what) + "のファイル " + path.string() + " は壊れていました。元のファイルは " +
                        aside.string() + " に残し、読めた部分だけを使います。";
  for (std::size_t i = 0; i < problems.size() && i < kProblemsListed; ++i) message += "\n" + problems[i];
  if (problems.size() > kProblemsListed) {
    message += "\nほか " + std::to_string(problems.size() - kProblemsListed) + " 件の問題があります。";
  }
  return message;
}

// Reads `name` under the lock the caller holds into `read`. A damaged file is set aside, reported into
// `problems`, and what could be read of it written back. Throws FileError when the file cannot be read,
// set aside or written back; `read` then keeps what was read.
template <typename Read, typename Parse, typename Format>
void ReadLocked(const fs::path& folder, const char* name, const char* what, Parse parse, Format format, Read& read,
                std::vector<std::string>& problems) {
  const fs::path path = folder / name;
  const std::optional<std::string> bytes = ReadBytes(path);
  if (!bytes) return;
  read = parse(*bytes);
  if (read.Problems.empty()) return;
  const fs::path aside = SetAside(path);
  problems.push_back(DamagedMessage(what, path, aside, read.Problems));
  WriteWhole(path, format(read));
}

// Runs `step`, turning what it throws into a message.
template <typename Step>
void Reported(Step&& step, std::vector<std::string>& problems) {
  try {
    step();
  } catch (const std::exception& error) {
    problems.push_back(error.what());
  }
}

void ReadPlacesLocked(const fs::path& folder, SavedPlacesRead& read, std::vector<std::string>& problems,
                      SavedList list = SavedList::Places) {
  const bool places = list == SavedList::Places;
  ReadLocked(
      folder, places ? kPlacesFile : kTargetsFile, places ? "登録地" : "目標",
      [list](std::string_view text) { return ParseSavedPlaces(text, list); },
      [list](const SavedPlacesRead& read) { return FormatSavedPlaces(read.Places, list); }, read, problems);
}

// The saved places or targets as the files hold them now.
std::vector<SavedPlace> ReadList(const fs::path& folder, SavedList list, std::vector<std::string>& problems) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return {};
  const FolderLock lock(folder);
  SavedPlacesRead read;
  Reported([&] { ReadPlacesLocked(folder, read, problems, list); }, problems);
  return std::move(read.Places);
}

// Merges a window's change of the places or targets into the file as it is now.
std::vector<SavedPlace> SaveList(const fs::path& folder, SavedList list, const std::vector<SavedPlace>& before,
                                 const std::vector<SavedPlace>& after, std::vector<std::string>& problems) {
  MakeFolder(folder);
  const FolderLock lock(folder);
  // A file that cannot be read is not replaced: what it holds would be lost.
  SavedPlacesRead onDisk;
  ReadPlacesLocked(folder, onDisk, problems, list);
  std::vector<SavedPlace> merged = MergeSavedPlaces(onDisk.Places, before, after);
  WriteWhole(folder / (list == SavedList::Places ? kPlacesFile : kTargetsFile), FormatSavedPlaces(merged, list));
  return merged;
}

void ReadSettingsLocked(const fs::path& folder, PlaceSettingsRead& read, std::vector<std::string>& problems) {
  ReadLocked(
      folder, kSettingsFile, "設定", ParsePlaceSettings,
      [](const PlaceSettingsRead& settings) { return FormatPlaceSettings(settings.Settings); }, read, problems);
}

}  // namespace

UserStore::UserStore(fs::path folder) : folder_(std::move(folder)) {}

UserStore::Contents UserStore::Read() {
  Contents contents;
  struct stat status {};
  if (::stat(folder_.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return contents;
  const FolderLock lock(folder_);
  SavedPlacesRead places;
  Reported([&] { ReadPlacesLocked(folder_, places, contents.Problems); }, contents.Problems);
  contents.Places = std::move(places.Places);
  PlaceSettingsRead settings;
  Reported([&] { ReadSettingsLocked(folder_, settings, contents.Problems); }, contents.Problems);
  contents.Settings = std::move(settings.Settings);
  return contents;
}

std::vector<SavedPlace> UserStore::ReadPlaces(std::vector<std::string>& problems) {
  return ReadList(folder_, SavedList::Places, problems);
}

std::vector<SavedPlace> UserStore::SavePlaces(const std::vector<SavedPlace>& before,
                                              const std::vector<SavedPlace>& after,
                                              std::vector<std::string>& problems) {
  return SaveList(folder_, SavedList::Places, before, after, problems);
}

std::vector<SavedPlace> UserStore::ReadTargets(std::vector<std::string>& problems) {
  return ReadList(folder_, SavedList::Targets, problems);
}

std::vector<SavedPlace> UserStore::SaveTargets(const std::vector<SavedPlace>& before,
                                               const std::vector<SavedPlace>& after,
                                               std::vector<std::string>& problems) {
  return SaveList(folder_, SavedList::Targets, before, after, problems);
}

void UserStore::SaveSettings(const PlaceSettings& before, const PlaceSettings& after,
                             std::vector<std::string>& problems) {
  if (FormatPlaceSettings(before) == FormatPlaceSettings(after)) return;
  MakeFolder(folder_);
  const FolderLock lock(folder_);
  PlaceSettingsRead onDisk;
  ReadSettingsLocked(folder_, onDisk, problems);
  WriteWhole(folder_ / kSettingsFile, FormatPlaceSettings(MergePlaceSettings(onDisk.Settings, before, after)));
}

}  // namespace nuvelo
