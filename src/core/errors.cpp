// Fatal errors, the debug log and the speaker sounds.
#include <cstdarg>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/printable.h"
#include "platform/fatal.h"
#include "platform/speaker.h"
#include "core/zel.h"

// Carries a fatal error from its formatted message to exit code 5. ProgError throws while a trap
// exists; otherwise it beeps, shows and prints the message, then runs the rescue hook and the two
// cleanup lists in that order. The platform layer's error handler leads into the same path. The
// log stays open until both lists have run, so cleanups can still write to it.
void (*FatalScreenHook)(const char *message) = nullptr;
void (*FatalRescueHook)() = nullptr;

namespace {
// A function-local static is built at the first call, so a registration made while other globals
// are still being constructed finds a working list.
std::vector<void (*)()> &FatalCleanups() {
  static std::vector<void (*)()> cleanups;
  return cleanups;
}
std::vector<void (*)()> &LastFatalCleanups() {
  static std::vector<void (*)()> cleanups;
  return cleanups;
}
void AddOnce(std::vector<void (*)()> &list, void (*cleanup)()) {
  for (auto fn : list)
    if (fn == cleanup) return;
  list.push_back(cleanup);
}
int trap_depth = 0;
bool in_fatal_error = false;

[[noreturn]] void PlatformError(const char *message) { ProgError("%s", message); }
// The platform layer's errors get the same cleanups as the program's own.
[[maybe_unused]] const bool platform_errors_taken = (I_SetErrorHandler(PlatformError), true);
}  // namespace

void RegisterFatalCleanup(void (*cleanup)()) { AddOnce(FatalCleanups(), cleanup); }
void RegisterLastFatalCleanup(void (*cleanup)()) { AddOnce(LastFatalCleanups(), cleanup); }

FatalErrorTrap::FatalErrorTrap() { ++trap_depth; }
FatalErrorTrap::~FatalErrorTrap() { --trap_depth; }

void ProgError(const char *fmt, ...) {
  char message[1024];
  va_list args;
  va_start(args, fmt);
  // A message longer than 1023 characters is cut here, before it is thrown, shown or logged.
  vsnprintf(message, sizeof message, fmt, args);
  va_end(args);

  // The throw comes before in_fatal_error is set, so a trapped error leaves the fatal path ready
  // for a later one.
  if (trap_depth > 0) throw FatalError(message);

  // An error while cleaning up after an error must not loop.
  if (in_fatal_error) {
    printf("\nProgram Error: *** %s ***\n", EscapedName(message).c_str());
    fflush(stdout);
    // _Exit skips atexit handlers and static destructors, so nothing more can fail on the way out.
    _Exit(5);
  }
  in_fatal_error = true;

  for (int n = 0; n < FatalBeeps; n++) Beep();
  if (FatalScreenHook) {
    auto hook = FatalScreenHook;
    FatalScreenHook = nullptr;
    hook(message);
  }
  printf("\nProgram Error: *** %s ***\n", EscapedName(message).c_str());
  fflush(stdout);
  if (Debug && logfile) {
    fprintf(logfile, "\nProgram Error: *** %s ***\n", EscapedName(message).c_str());
  }
  if (FatalRescueHook) {
    auto hook = FatalRescueHook;
    FatalRescueHook = nullptr;
    hook();
  }
  for (auto fn : FatalCleanups()) fn();
  for (auto fn : LastFatalCleanups()) fn();
  if (logfile) {
    fclose(logfile);
    logfile = nullptr;
  }
  exit(5);
}

void LogMessage(const char *fmt, ...) {
  if (!Debug || !logfile) return;
  // The colon stays in the format and is printed after the stamp, as the separator.
  if (fmt[0] == ':') {
    time_t now = time(nullptr);
    char stamp[32];
    // ctime's 24-character form, without its line end.
    strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y", localtime(&now));
    fputs(stamp, logfile);
  }
  va_list args;
  va_start(args, fmt);
  vfprintf(logfile, fmt, args);
  va_end(args);
}

void Beep() {
  // An edition without Quieter silences its beeps with Quiet.
  if (Quieter || (Quiet && QuietMutesBeeps)) return;
  I_SpeakerTone(640, 100);
}

void PlaySound(int16_t freq, int16_t msec) {
  if (Quiet) return;
  I_SpeakerTone(freq, msec);
}
