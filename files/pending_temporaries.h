#pragma once

#include <signal.h>

#include <string>

namespace nuvelo {

// The registry of named temporary files of exports in progress, which the cleanup on SIGINT, SIGTERM and
// SIGHUP (InstallExportSignalCleanup) removes before the process ends.
struct PendingTemporary;

// The slot, counted along the chain, reserved for the temporary file `name` in `folder`; -1 only when
// the name is too long for a slot or no memory is left for a new block (the file is then removed by
// the destructor alone). Called outside a naming span, since it may allocate.
int ReservePendingTemporary(int folder, const std::string& name);

// The slot numbered `slot`, or nullptr for -1.
PendingTemporary* PendingSlot(int slot);

// The reserved slot's file now has its name. Within the naming span: touches nothing but the atomic.
void MarkPending(PendingTemporary* slot);

// The slot's file has no name any more (renamed over its target, or removed).
void ReleasePendingTemporary(int slot);

// A span of this thread in which a temporary file gets its name and its slot is marked pending, or a
// file is rewritten in place. The cleanup signals are held back in this thread, and a cleanup handled on
// another thread waits until the span ends, so the handler never meets a named file without a pending
// slot, nor a rewrite cut off half-way. Once the process is ending a span does not begin: the thread
// waits, its cleanup signals held back, until the handler ends the process. Nothing within a span may
// allocate or throw: the handler may have interrupted another thread inside the allocator, and waits.
class NamingSpan {
 public:
  NamingSpan();
  ~NamingSpan();
  NamingSpan(const NamingSpan&) = delete;
  NamingSpan& operator=(const NamingSpan&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace nuvelo
