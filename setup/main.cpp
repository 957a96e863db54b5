// setup: a real window through FLTK, or, when SETUP_SCRIPT names a script,
// the headless backend answering from it.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "backends.h"
#include "drives.h"
#include "setup.h"

int main() {
  // A file-size limit must make a write fail and be reported, not end the
  // program.
  signal(SIGXFSZ, SIG_IGN);
  LoadDrivesFromEnvironment();
  PrepareWindowsDirectories();
  const char *script = getenv("SETUP_SCRIPT");
  if (script) {
    Backend = NewHeadlessBackend(script, stdout);
  } else {
    Backend = NewFltkBackend();
    if (!Backend) {
      fprintf(stderr, "setup: cannot open the display; set SETUP_SCRIPT to run from a script without one\n");
      return 1;
    }
  }
  return WinMain(nullptr, nullptr, "", SW_SHOWMAXIMIZED);
}
