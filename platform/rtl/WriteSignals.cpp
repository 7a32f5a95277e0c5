/*
 * Blocks SIGPIPE and SIGXFSZ on the calling thread while a write runs, then takes away the
 * instances the write raised. It also swaps in a handler for the catchable ending signals; the
 * handler unlinks one registered name and raises the signal again under the action it replaced.
 * All the handler reads is static. gTaken lets a single TRemovedOnSignal own that state at a time,
 * and SetName drops gNameSet while it copies, so the handler never reads a half-written name.
 */
#include "platform/rtl/WriteSignals.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <iterator>

namespace {

constexpr int kHeld[] = {SIGPIPE, SIGXFSZ};

// What the signal handler reads: kept in static storage, as nothing may be allocated or
// locked in a handler.
constexpr int kEnding[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                           SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL, SIGPWR,  SIGSYS,  SIGSTKFLT};
// One byte past PATH_MAX for the terminating NUL: SetName refuses names of PATH_MAX + 1 characters
// or more.
char gName[PATH_MAX + 1];
volatile sig_atomic_t gFolder = AT_FDCWD;
volatile sig_atomic_t gNameSet = 0;
struct sigaction gPrevious[std::size(kEnding)];
// Which actions were replaced, so the destructor restores only those.
bool gInstalled[std::size(kEnding)];
std::atomic<bool> gTaken{false};

// Only calls that may be made in a signal handler.
extern "C" void RemoveAndEnd(int signal) {
  if (gNameSet) ::unlinkat(gFolder, gName, 0);
  // The earlier action comes back before the raise, and the handler's mask keeps the raised signal
  // pending until the handler returns.
  for (size_t i = 0; i < std::size(kEnding); ++i)
    if (kEnding[i] == signal) ::sigaction(signal, &gPrevious[i], nullptr);
  // Blocked until the handler returns, then taken with the action restored.
  ::raise(signal);
}

}  // namespace

TWriteSignalsHeld::TWriteSignalsHeld() {
  sigemptyset(&held_);
  for (int signal : kHeld) sigaddset(&held_, signal);
  // Read before blocking, so the destructor leaves alone an instance that was already pending.
  sigpending(&waitingBefore_);
  pthread_sigmask(SIG_BLOCK, &held_, &previous_);
}

TWriteSignalsHeld::~TWriteSignalsHeld() {
  for (int signal : kHeld) {
    if (sigismember(&waitingBefore_, signal) == 1) continue;
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    const timespec now{};
    // A zero timeout only polls: each call takes one pending instance, until none is left.
    while (sigtimedwait(&one, nullptr, &now) == signal) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

TRemovedOnSignal::TRemovedOnSignal() {
  if (gTaken.exchange(true)) return;
  owner_ = true;
  gNameSet = 0;
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  for (int signal : kEnding) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kEnding); ++i) {
    gInstalled[i] = false;
    if (::sigaction(kEnding[i], nullptr, &gPrevious[i]) != 0 || gPrevious[i].sa_handler == SIG_IGN) continue;
    gInstalled[i] = ::sigaction(kEnding[i], &action, nullptr) == 0;
  }
}

TRemovedOnSignal::~TRemovedOnSignal() {
  if (!owner_) return;
  gNameSet = 0;
  for (size_t i = 0; i < std::size(kEnding); ++i)
    if (gInstalled[i]) ::sigaction(kEnding[i], &gPrevious[i], nullptr);
  gTaken = false;
}

void TRemovedOnSignal::SetName(int folder, const std::string& name) {
  if (!owner_) return;
  gNameSet = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (name.size() >= sizeof gName) return;
  gFolder = folder;
  std::memcpy(gName, name.c_str(), name.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gNameSet = 1;
}
