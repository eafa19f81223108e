#include "files/atomic_file.h"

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

// Named temporary files of exports in progress, for the signal handler to remove. A signal handler can
// reach nothing but static storage and memory published before the signal, and may call only
// async-signal-safe functions, so the registry is a chain of blocks of fixed-size slots: the first block
// is static, and when every slot is taken a new block is made outside the handler and hung on the chain
// with one atomic exchange; blocks are never freed, so the handler can always walk the chain. A slot is
// reserved with the temporary file's folder (an open descriptor) and name before the file is named,
// marked pending once it is, and released when the name is gone; its state is a lock-free atomic. A
// batch holds two temporary files per worker at most.
constexpr int kSlotsPerBlock = 64;
enum SlotState : int { kFree, kReserved, kPending };
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<void*>::is_always_lock_free);
struct PendingTemporary {
  std::atomic<int> state{kFree};
  int folder = -1;
  char name[NAME_MAX + 1];
};
struct PendingBlock {
  PendingTemporary slots[kSlotsPerBlock];
  std::atomic<PendingBlock*> next{nullptr};
};
PendingBlock firstPendingBlock;

// The cleanup's meeting point with the threads that name temporary files. A thread names a file and
// marks its slot pending within a naming span (NamingSpan); the handler, on whichever thread the signal
// lands, first says that the process is ending, then waits until no span is open, and only then removes
// the pending files. A span that would begin after that never names anything. So no named file is ever
// missed: neither one named on another thread while the handler runs nor one named after it has looked.
std::atomic<bool> processEnding{false};
std::atomic<int> openNamingSpans{0};

// The slot, counted along the chain, reserved for the temporary file `name` in `folder`; -1 only when
// the name is too long for a slot or no memory is left for a new block (the file is then removed by
// the destructor alone). Called outside a naming span, since it may allocate.
int ReservePendingTemporary(int folder, const std::string& name) {
  if (name.size() > NAME_MAX) return -1;
  int first = 0;
  for (PendingBlock* block = &firstPendingBlock;; first += kSlotsPerBlock) {
    for (int i = 0; i < kSlotsPerBlock; ++i) {
      PendingTemporary& slot = block->slots[i];
      int expected = kFree;
      if (slot.state.compare_exchange_strong(expected, kReserved)) {
        slot.folder = folder;
        std::memcpy(slot.name, name.c_str(), name.size() + 1);
        return first + i;
      }
    }
    PendingBlock* next = block->next.load();
    if (next == nullptr) {
      PendingBlock* const fresh = new (std::nothrow) PendingBlock;
      if (fresh == nullptr) return -1;
      if (block->next.compare_exchange_strong(next, fresh)) {
        next = fresh;
      } else {
        delete fresh;  // another thread hung its block first: take that one
      }
    }
    block = next;
  }
}

PendingTemporary* PendingSlot(int slot) {
  if (slot < 0) return nullptr;
  PendingBlock* block = &firstPendingBlock;
  for (int skip = slot / kSlotsPerBlock; skip > 0; --skip) block = block->next.load();
  return &block->slots[slot % kSlotsPerBlock];
}

// The reserved slot's file now has its name. Within the naming span: touches nothing but the atomic.
void MarkPending(PendingTemporary* slot) {
  if (slot != nullptr) slot->state.store(kPending);
}

void ReleasePendingTemporary(int slot) {
  if (PendingTemporary* const pending = PendingSlot(slot)) pending->state.store(kFree);
}

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes the pending temporary files, then gives the signal back its default action and raises it
// again, so the process ends as the signal would have ended it (the raised signal is delivered at
// once or, while blocked in the handler, as soon as the handler returns). Other threads go on meanwhile:
// those in a naming span finish it first, and no new span names anything.
void RemovePendingTemporaries(int signalNumber) {
  const int savedError = errno;
  processEnding.store(true);
  while (openNamingSpans.load() > 0) {
    const timespec pause{0, 100000};
    ::nanosleep(&pause, nullptr);
  }
  for (PendingBlock* block = &firstPendingBlock; block != nullptr; block = block->next.load()) {
    for (PendingTemporary& pending : block->slots) {
      if (pending.state.load() == kPending) ::unlinkat(pending.folder, pending.name, 0);
    }
  }
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signalNumber, &byDefault, nullptr);
  ::raise(signalNumber);
  errno = savedError;
}

// A span of this thread in which a temporary file gets its name and its slot is marked pending, or a
// file is rewritten in place. The cleanup signals are held back in this thread, and a cleanup handled on
// another thread waits until the span ends, so the handler never meets a named file without a pending
// slot, nor a rewrite cut off half-way. Once the process is ending a span does not begin: the thread
// waits, its cleanup signals held back, until the handler ends the process. Nothing within a span may
// allocate or throw: the handler may have interrupted another thread inside the allocator, and waits.
class NamingSpan {
 public:
  NamingSpan() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signalNumber : kCleanupSignals) sigaddset(&held, signalNumber);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    openNamingSpans.fetch_add(1);
    if (processEnding.load()) {
      openNamingSpans.fetch_sub(1);
      for (;;) ::pause();
    }
  }
  ~NamingSpan() {
    openNamingSpans.fetch_sub(1);
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  NamingSpan(const NamingSpan&) = delete;
  NamingSpan& operator=(const NamingSpan&) = delete;

 private:
  sigset_t previous_;
};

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

void InstallExportSignalCleanup() {
  for (const int signalNumber : kCleanupSignals) {
    struct sigaction current {};
    if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemovePendingTemporaries;
    sigemptyset(&action.sa_mask);
    for (const int other : kCleanupSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(signalNumber, &action, nullptr);
  }
}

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
