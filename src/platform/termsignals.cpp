#include "platform/termsignals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

void (*I_OnPendingSignal)(int signal) = nullptr;

namespace {

// Enough for every level of a WAD rebuilt at once.
constexpr int kSlots = 128;
constexpr int kPathSize = 4096 + 64;
// Plain arrays: the handler reads them, so nothing here may allocate.
char watched[kSlots][kPathSize];
volatile sig_atomic_t used[kSlots];
volatile sig_atomic_t pending = 0;
I_SignalMode current_mode = I_SignalMode::kImmediate;

void RemoveWatched() {
  for (int n = 0; n < kSlots; n++)
    if (used[n]) unlink(watched[n]);
}

void DieOf(int sig) {
  RemoveWatched();
  signal(sig, SIG_DFL);
  // The signal is blocked while its handler runs: let it through to die of.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void OnSignal(int sig) {
  if (current_mode == I_SignalMode::kImmediate || pending) DieOf(sig);
  pending = sig;
}

}  // namespace

void I_CatchTerminationSignals(I_SignalMode mode) {
  current_mode = mode;
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking read returns, so the shell sees the signal.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

void I_WatchTempFile(const char *path) {
  if (strlen(path) >= (size_t)kPathSize) return;
  for (int n = 0; n < kSlots; n++) {
    if (used[n]) continue;
    strcpy(watched[n], path);
    used[n] = 1;
    return;
  }
}

void I_ForgetTempFile(const char *path) {
  for (int n = 0; n < kSlots; n++)
    if (used[n] && strcmp(watched[n], path) == 0) used[n] = 0;
}

I_TerminationSignalsHeld::I_TerminationSignalsHeld() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, sig);
  pthread_sigmask(SIG_BLOCK, &set, &before_);
}

I_TerminationSignalsHeld::~I_TerminationSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

void I_RemoveWatchedTempFiles() {
  RemoveWatched();
  for (int n = 0; n < kSlots; n++) used[n] = 0;
}

int I_PendingSignal() { return pending; }

void I_CheckSignals() {
  // Once only: the fatal path itself polls (closing the screen, the
  // rescue), and must run to its end, clean-ups included.
  static bool acting = false;
  if (!pending || !I_OnPendingSignal || acting) return;
  acting = true;
  try {
    I_OnPendingSignal(pending);
  } catch (...) {
    // Caught by a trap (a build, a save): the next poll outside it acts.
    acting = false;
    throw;
  }
}
