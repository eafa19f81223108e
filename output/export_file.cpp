#include "output/export_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "output/day_record.h"
#include "output/shift_jis.h"

namespace nuvelo {

namespace {

[[noreturn]] void ThrowFileError(const std::filesystem::path& path, const char* what, int error) {
  throw FileError("ファイル「" + path.string() + "」" + what + "：" + std::strerror(error));
}

// Named temporary files of exports in progress, for the signal handler to remove. A signal handler can
// reach nothing but static storage and may call only async-signal-safe functions, so this one registry
// is a fixed array of fixed-size slots, each claimed and released with a lock-free atomic.
constexpr int kPendingSlots = 16;
constexpr std::size_t kPendingPathBytes = 4096;
enum SlotState : int { kFree, kFilling, kPending };
static_assert(std::atomic<int>::is_always_lock_free);
struct PendingTemporary {
  std::atomic<int> state{kFree};
  char path[kPendingPathBytes];
};
PendingTemporary pendingTemporaries[kPendingSlots];

// The slot now holding `path`, or -1 when the path is too long or every slot is taken (the file is
// then only removed by the destructor, as without the registry).
int RegisterPendingTemporary(const std::string& path) {
  if (path.size() >= kPendingPathBytes) return -1;
  for (int i = 0; i < kPendingSlots; ++i) {
    int expected = kFree;
    if (pendingTemporaries[i].state.compare_exchange_strong(expected, kFilling)) {
      std::memcpy(pendingTemporaries[i].path, path.c_str(), path.size() + 1);
      pendingTemporaries[i].state.store(kPending);
      return i;
    }
  }
  return -1;
}

void ReleasePendingTemporary(int slot) {
  if (slot >= 0) pendingTemporaries[slot].state.store(kFree);
}

// Removes the pending temporary files, then gives the signal back its default action and raises it
// again, so the process ends as the signal would have ended it (the raised signal is delivered at
// once or, while blocked in the handler, as soon as the handler returns).
void RemovePendingTemporaries(int signalNumber) {
  const int savedError = errno;
  for (PendingTemporary& pending : pendingTemporaries) {
    if (pending.state.load() == kPending) ::unlink(pending.path);
  }
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signalNumber, &byDefault, nullptr);
  ::raise(signalNumber);
  errno = savedError;
}

}  // namespace

void InstallExportSignalCleanup() {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemovePendingTemporaries;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
  }
}

std::string ExportText(std::string_view recordText) {
  std::string text;
  text.reserve(RecordHeader.size() + recordText.size() + 4);
  text.append(RecordHeader);
  text.append("\r\n");
  text.append(recordText);
  text.append("\r\n");
  return text;
}

std::string NameStem(std::string_view stationName) {
  const std::string bytes = ToShiftJis(stationName);
  const std::string_view ideographicSpace = "\x81\x40";
  std::string stem = bytes.substr(0, 2);
  for (std::size_t i = 2; i + 1 < bytes.size() && i < 8; i += 2) {
    const std::string_view pair = std::string_view(bytes).substr(i, 2);
    if (pair != ideographicSpace) stem.append(pair);
  }
  return FromShiftJis(stem);
}

ExportFile::ExportFile(std::filesystem::path target) : target_(std::move(target)) {
  struct stat info {};
  const bool exists = ::stat(target_.c_str(), &info) == 0;
  if (exists) {
    if (S_ISDIR(info.st_mode)) ThrowFileError(target_, "はフォルダーです", EISDIR);
    // Opening without truncation checks the permission and leaves the content alone.
    const int probe = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) ThrowFileError(target_, "に書き込めません", errno);
    ::close(probe);
  }

  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  descriptor_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (descriptor_ < 0) ThrowFileError(target_, "を作成できません", errno);
  temporary_ = name.data();
  registration_ = RegisterPendingTemporary(temporary_.string());

  // The new file gets the mode of the file it replaces, or the usual mode of a new file.
  mode_t mode = 0;
  if (exists) {
    mode = info.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(descriptor_, mode);
}

ExportFile::~ExportFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  ReleasePendingTemporary(registration_);
}

void ExportFile::Commit(std::string_view bytes) {
  if (descriptor_ < 0) ThrowFileError(target_, "は既に書き出されています", EBADF);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(descriptor_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(target_, "に書き込めません", errno);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(descriptor_) != 0) ThrowFileError(target_, "をディスクに書き込めません", errno);
  const int closed = ::close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) ThrowFileError(target_, "を閉じられません", errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) ThrowFileError(target_, "を置き換えられません", errno);
  temporary_.clear();
  ReleasePendingTemporary(registration_);
  registration_ = -1;
}

}  // namespace nuvelo
