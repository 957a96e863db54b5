// The headless backend's table, and the choice of backend.
#include "platform/backend.h"

#include <cstdlib>
#include <cstring>

namespace {

// Stands in for a window with functions that do nothing or report nothing, so that headless runs
// need no display; I_Backend picks this table or the SDL one on its first call and keeps the
// choice.
bool OpenNoWindow(int, int) { return true; }
void Nothing() {}
const char *NoError() { return ""; }
void NotShown(bool) {}
bool No() { return false; }
void NoPointer(int *, int *, int *) {}
void NoPosition(int *, int *) {}
void NoWarp(int, int) {}
void NoWait(int) {}
uint16_t NoShift() { return 0; }
int NoWheel() { return 0; }
bool NotHeld(int) { return false; }
bool NoClipboardSet(const char *) { return false; }
bool NoClipboardGet(std::string *) { return false; }

}  // namespace

// Filled by position: the entries must follow the order of Backend's members.
const Backend HeadlessBackend = {
    true,     true,    false,   OpenNoWindow, Nothing,    NoError,        Nothing,
    NotShown, Nothing, No,      NoPointer,    NoPosition, NoWarp,         No,
    No,       NoWait,  NoShift, NoWheel,      NotHeld,    NoClipboardSet, NoClipboardGet,
};

const Backend &I_Backend() {
  static const Backend *chosen = nullptr;
  if (!chosen) {
    const char *v = getenv("ZEL_VIDEO");
    // Anything but exactly "headless" selects SDL, an unset variable included.
    chosen = (v && strcmp(v, "headless") == 0) ? &HeadlessBackend : &SdlBackend;
  }
  return *chosen;
}
