#include "files/atomic_file.h"

#include "files/pending_temporaries.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <random>

namespace nuvelo {

std::string SystemErrorText(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "書き込む権限がありません";
    case ENOENT: return "フォルダーがありません";
    case ENOSPC: return "ディスクの空きがありません";
    case EDQUOT: return "ディスクの使用量が上限に達しています";
    case EROFS: return "読み取り専用です";
    case EISDIR: return "フォルダーです";
    case ENOTDIR: return "途中の名前がフォルダーではありません";
    case EIO: return "読み書きの装置でエラーが起きました";
    case ENAMETOOLONG: return "名前が長すぎます";
    case ELOOP: return "シンボリックリンクが循環しているか、多すぎます";
    case EEXIST: return "同じ名前のファイルが既にあります";
    case ETXTBSY: return "実行中のプログラムのファイルです";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case EFBIG: return "ファイルが大きすぎます";
    case EBUSY: return "使用中です";
    case EXDEV: return "別のファイルシステムにあります";
    case ENXIO:
    case ENODEV: return "装置がありません";
    case EINTR: return "中断されました";
    case EAGAIN: return "システムの資源が一時的に足りません";
    case ENOMEM: return "メモリーが足りません";
    default: return "システムエラー（エラー番号 " + std::to_string(error) + "）";
  }
}

const char* FileKindText(mode_t mode) {
  if (S_ISDIR(mode)) return "フォルダー";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "装置ファイル（デバイス）";
  if (S_ISFIFO(mode)) return "名前付きパイプ（FIFO）";
  if (S_ISSOCK(mode)) return "ソケット";
  return "通常のファイルではないもの";
}

namespace {

// A name for a temporary file beside `name`: hidden, recognisably the export's, with a random part.
std::string TemporaryName(const std::string& name) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
  std::string suffix = ".";
  for (int i = 0; i < 8; ++i) suffix += kLetters[pick(random)];
  const std::string temporary = "." + name + suffix;
  return temporary.size() <= NAME_MAX ? temporary : ".nuvelo-export" + suffix;
}

// The most symbolic links followed from the name to the file, as the system itself allows.
constexpr int kMostLinks = 40;

// True when the descriptor's file can be named through /proc, which gives an unnamed file its name.
bool ReachableThroughProc(int descriptor) {
  const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
  struct stat viaProc {
  }, direct{};
  return ::stat(path.c_str(), &viaProc) == 0 && ::fstat(descriptor, &direct) == 0 && viaProc.st_dev == direct.st_dev &&
         viaProc.st_ino == direct.st_ino;
}

// Writes all of `size` bytes at `offset`; false, with errno set, when the system refuses some.
bool WriteAll(int descriptor, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(descriptor, data, size, offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

}  // namespace

ExportFile::ExportFile(std::filesystem::path target, Staging staging) : target_(std::move(target)), file_(target_) {
  try {
    // A name that leads through the system's own links to something other than a file (/dev/stdout on a
    // pipe: /proc/self/fd/1 names "pipe:[…]", which is no path) is refused by what it is.
    struct stat info {};
    const bool reached = ::stat(target_.c_str(), &info) == 0;
    if (reached && S_ISFIFO(info.st_mode) && !target_.empty()) {
      char path[PATH_MAX];
      if (::realpath(target_.c_str(), path) == nullptr) {
        throw FileError(Describe() +
                        "は、プログラムどうしをつなぐパイプです。書き出し先には通常のファイルを指定してください。");
      }
    }
    if (reached && !S_ISREG(info.st_mode)) RefuseKind(info.st_mode);
    // A name ending in "/" names a folder, whether or not there is one.
    if (!target_.empty() && target_.string().back() == '/') {
      throw FileError(
          Describe() +
          "はフォルダーの名前です（「/」で終わっています）。書き出し先にはファイルの名前を指定してください。");
    }
    // Follow symbolic links to the file itself; a relative link target is read from the link's folder.
    bool exists = false;
    for (int links = 0;; ++links) {
      if (::lstat(file_.c_str(), &info) != 0) {
        if (errno != ENOENT) Fail("を調べられません", errno);
        break;
      }
      if (!S_ISLNK(info.st_mode)) {
        exists = true;
        break;
      }
      if (links == kMostLinks) Fail("を開けません", ELOOP);
      char link[PATH_MAX];
      const ssize_t length = ::readlink(file_.c_str(), link, sizeof link);
      if (length < 0) Fail("を調べられません", errno);
      if (length == sizeof link) Fail("を調べられません", ENAMETOOLONG);
      const std::filesystem::path next(std::string(link, static_cast<std::size_t>(length)));
      file_ = next.is_absolute() ? next : file_.parent_path() / next;
    }

    // Only a regular file is ever opened: a device or a named pipe could block or act on opening.
    if (exists && !S_ISREG(info.st_mode)) RefuseKind(info.st_mode);
    name_ = file_.filename().string();
    if (name_.empty() || name_ == "." || name_ == "..") RefuseKind(S_IFDIR);

    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0 && errno == EACCES) folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) Fail("を作成できません", errno);

    if (exists) {
      // Opening without truncation checks the permission and leaves the content alone; O_NONBLOCK keeps
      // a named pipe put in the file's place meanwhile from blocking, and fstat then refuses it.
      const int probe = ::openat(folder_, name_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
      if (probe < 0) Fail("に書き込めません", errno);
      if (::fstat(probe, &info) != 0 || !S_ISREG(info.st_mode)) {
        const mode_t kind = info.st_mode;
        ::close(probe);
        RefuseKind(kind);
      }
      if (info.st_nlink > 1) {
        descriptor_ = probe;
        inPlace_ = true;
        return;
      }
      ::close(probe);
    }
    OpenTemporary(exists ? &info : nullptr, staging);
  } catch (...) {
    Release();
    throw;
  }
}

void ExportFile::OpenTemporary(const struct stat* existing, Staging staging) {
  // A replacement starts private and gets the old file's mode once its owner is set (a change of
  // owner clears the set-user-ID and set-group-ID bits); a new file gets the usual mode of a new file.
  const mode_t mode = existing ? 0600 : 0666;
  if (staging == Staging::Automatic) {
    descriptor_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // These say the file system or the system has no unnamed files: the named way is taken.
    if (descriptor_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      Fail("を作成できません", errno);
    }
    if (descriptor_ >= 0 && !ReachableThroughProc(descriptor_)) {
      ::close(descriptor_);
      descriptor_ = -1;
    }
  }
  if (descriptor_ < 0) OpenNamedTemporary(mode);
  if (existing) {
    if (::fchown(descriptor_, existing->st_uid, existing->st_gid) != 0 && errno == EPERM) {
      (void)::fchown(descriptor_, static_cast<uid_t>(-1), existing->st_gid);  // the group alone, if allowed
    }
    ::fchmod(descriptor_, existing->st_mode & 07777);
  }
}

void ExportFile::OpenNamedTemporary(mode_t mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(name_);
    const int slot = ReservePendingTemporary(folder_, name);
    PendingTemporary* const pending = PendingSlot(slot);
    int error = 0;
    {
      const NamingSpan naming;
      descriptor_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (descriptor_ >= 0) {
        MarkPending(pending);
      } else {
        error = errno;
      }
    }
    if (descriptor_ >= 0) {
      temporaryName_ = name;
      registration_ = slot;
      return;
    }
    ReleasePendingTemporary(slot);
    if (error != EEXIST) Fail("を作成できません", error);
  }
  Fail("を作成できません", EEXIST);
}

ExportFile::~ExportFile() { Release(); }

void ExportFile::Release() noexcept {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporaryName_.empty()) ::unlinkat(folder_, temporaryName_.c_str(), 0);
  temporaryName_.clear();
  ReleasePendingTemporary(registration_);
  registration_ = -1;
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}

void ExportFile::Fail(const char* what, int error) const {
  throw FileError(Describe() + what + "：" + SystemErrorText(error) + "。");
}

void ExportFile::RefuseKind(mode_t mode) const {
  throw FileError(Describe() + "は" + FileKindText(mode) + "です。書き出し先には通常のファイルを指定してください。");
}

std::string ExportFile::Describe() const {
  std::string text = "ファイル「" + target_.string() + "」";
  if (file_ != target_) text += "（リンク先「" + file_.string() + "」）";
  return text;
}

void ExportFile::Commit(std::string_view bytes) {
  Prepare(bytes);
  Replace();
}

void ExportFile::Prepare(std::string_view bytes) {
  if (stage_ != Stage::Open || descriptor_ < 0) throw FileError(Describe() + "は既に書き出されています。");
  if (inPlace_) {
    PrepareInPlace(bytes);
  } else {
    PrepareByRename(bytes);
  }
  stage_ = Stage::Prepared;
}

void ExportFile::Replace() {
  if (stage_ == Stage::Open) throw std::logic_error("ExportFile::Replace before Prepare");
  if (stage_ == Stage::Replaced) throw FileError(Describe() + "は既に書き出されています。");
  stage_ = Stage::Replaced;
  if (inPlace_) {
    ReplaceInPlace();
  } else {
    ReplaceByRename();
  }
}

void ExportFile::PrepareByRename(std::string_view bytes) {
  if (!WriteAll(descriptor_, bytes.data(), bytes.size(), 0)) Fail("に書き込めません", errno);
  if (::fsync(descriptor_) != 0) Fail("をディスクに書き込めません", errno);
  if (temporaryName_.empty()) {
    // The unnamed file gets a temporary name beside the target: rename can then replace the target
    // in one step, which linking to the target's own name could not when it exists.
    const std::string unnamed = "/proc/self/fd/" + std::to_string(descriptor_);
    for (int attempt = 0; temporaryName_.empty(); ++attempt) {
      const std::string name = TemporaryName(name_);
      const int slot = ReservePendingTemporary(folder_, name);
      PendingTemporary* const pending = PendingSlot(slot);
      int error = 0;
      {
        const NamingSpan naming;
        if (::linkat(AT_FDCWD, unnamed.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
          MarkPending(pending);
        } else {
          error = errno;
        }
      }
      if (error == 0) {
        temporaryName_ = name;
        registration_ = slot;
      } else {
        ReleasePendingTemporary(slot);
        if (error != EEXIST || attempt == 100) Fail("を置き換えられません", error);
      }
    }
  }
  const int closed = ::close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) Fail("を閉じられません", errno);
}

void ExportFile::ReplaceByRename() {
  if (::renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) != 0) {
    Fail("を置き換えられません", errno);
  }
  temporaryName_.clear();
  ReleasePendingTemporary(registration_);
  registration_ = -1;
  // The rename reaches the disk with the folder; a folder that could only be opened as a path (no
  // permission to read it) cannot be flushed, and the system then writes it out in its own time.
  ::fsync(folder_);
}

void ExportFile::PrepareInPlace(std::string_view bytes) {
  // Reserve the blocks of the new content without changing the file's length: a full disk or an
  // exhausted quota fails here, with nothing changed. File systems that cannot reserve go on without.
  if (!bytes.empty()) {
    int reserved = 0;
    do {
      reserved = ::fallocate(descriptor_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size()));
    } while (reserved != 0 && errno == EINTR);
    if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
      Fail("に書き込めません", errno);
    }
  }
  inPlaceBytes_.assign(bytes);
}

void ExportFile::ReplaceInPlace() {
  struct stat info {};
  if (::fstat(descriptor_, &info) != 0) Fail("に書き込めません", errno);
  const auto oldSize = static_cast<std::size_t>(info.st_size);
  const std::string bytes = std::move(inPlaceBytes_);
  const std::size_t newSize = bytes.size();
  // SIGINT, SIGTERM and SIGHUP wait until the rewrite is over, so that an interrupted program never
  // leaves the old head before the new tail; one that came meanwhile ends the process right after. A
  // failure is reported once the span is over.
  enum class Stopped { No, Lengthening, Overwriting } stopped = Stopped::No;
  int error = 0;
  {
    const NamingSpan rewriting;
    // The bytes beyond the old end go first: if they fail, cutting the file back restores it whole.
    if (newSize > oldSize &&
        !WriteAll(descriptor_, bytes.data() + oldSize, newSize - oldSize, static_cast<off_t>(oldSize))) {
      error = errno;
      (void)::ftruncate(descriptor_, static_cast<off_t>(oldSize));
      stopped = Stopped::Lengthening;
      // Overwriting blocks the file already has needs no new space.
    } else if (!WriteAll(descriptor_, bytes.data(), std::min(oldSize, newSize), 0) ||
               (newSize < oldSize && ::ftruncate(descriptor_, static_cast<off_t>(newSize)) != 0)) {
      error = errno;
      stopped = Stopped::Overwriting;
    }
  }
  if (stopped == Stopped::Lengthening) Fail("に書き込めません", error);
  if (stopped == Stopped::Overwriting) {
    Fail("の書き換えが途中で止まりました（内容は一部だけ新しくなっています）", error);
  }
  if (::fsync(descriptor_) != 0) Fail("をディスクに書き込めません", errno);
  const int closed = ::close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) Fail("を閉じられません", errno);
}

}  // namespace nuvelo
