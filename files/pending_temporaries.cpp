#include "files/pending_temporaries.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

#include "files/atomic_file.h"

namespace nuvelo {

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

}  // namespace

struct PendingTemporary {
  std::atomic<int> state{kFree};
  int folder = -1;
  char name[NAME_MAX + 1];
};

namespace {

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

}  // namespace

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

void MarkPending(PendingTemporary* slot) {
  if (slot != nullptr) slot->state.store(kPending);
}

void ReleasePendingTemporary(int slot) {
  if (PendingTemporary* const pending = PendingSlot(slot)) pending->state.store(kFree);
}

NamingSpan::NamingSpan() {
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

NamingSpan::~NamingSpan() {
  openNamingSpans.fetch_sub(1);
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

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

}  // namespace nuvelo
