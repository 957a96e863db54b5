// SIGTERM, SIGINT and SIGHUP: a run that is told to stop leaves no
// temporary file behind. The handler itself only removes the files being
// written (unlink is safe in a handler) and notes the signal; the program
// ends at its next poll, through its own fatal-error path, or (a program
// without one, or a second signal) at once.
#ifndef ZEL_PLATFORM_TERMSIGNALS_H
#define ZEL_PLATFORM_TERMSIGNALS_H

#include <signal.h>

// How a caught signal ends the run.
enum class I_SignalMode {
  kImmediate,  // remove the watched files and die of the signal
  kDeferred,   // note it for I_CheckSignals; a second one acts as kImmediate
};

// Installs the handlers for SIGTERM, SIGINT and SIGHUP.
void I_CatchTerminationSignals(I_SignalMode mode);

// Files removed when a signal ends the run (at most a few at a time; the
// names are copied). Watching a name that does not exist yet is fine: the
// removal of a missing file does nothing.
void I_WatchTempFile(const char *path);
void I_ForgetTempFile(const char *path);
// Holds SIGTERM, SIGINT and SIGHUP back from the calling thread for its
// lifetime, so that a file created and then watched is never left behind by
// a signal that arrives between the two; a signal held back is acted on when
// this ends. A thread started meanwhile keeps them held back for good, so
// that only the program's own thread ever runs the handler.
class I_TerminationSignalsHeld {
 public:
  I_TerminationSignalsHeld();
  ~I_TerminationSignalsHeld();
  I_TerminationSignalsHeld(const I_TerminationSignalsHeld &) = delete;
  I_TerminationSignalsHeld &operator=(const I_TerminationSignalsHeld &) = delete;

 private:
  sigset_t before_;
};
// Removes every watched file now (a fatal error's clean-up).
void I_RemoveWatchedTempFiles();

// The signal caught and not yet acted on; 0 when none.
int I_PendingSignal();
// What the polls call when a signal is pending (the program's fatal error,
// which does not return). Polls: the key and mouse waits, the shell's read.
extern void (*I_OnPendingSignal)(int signal);
// Calls I_OnPendingSignal when a signal is pending.
void I_CheckSignals();

#endif
