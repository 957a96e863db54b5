// The mouse driver: a position kept within the limits, moved by the event
// script or the window's pointer.
#include "platform/mousedrv.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/screen.h"

namespace {

struct MouseState {
  bool present = false;
  int x = 0, y = 0, buttons = 0;
  // Window buttons seen pressed by a poll whose caller did not ask for the
  // buttons (a pointer redraw, a peek): the next caller that asks gets the
  // press, so that a quick click is never lost between two looks.
  int unreported = 0, reported = 0;
  int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
};
MouseState mouse;
bool script_held = false;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void Limit() {
  mouse.x = Clamp(mouse.x, mouse.min_x, mouse.max_x);
  mouse.y = Clamp(mouse.y, mouse.min_y, mouse.max_y);
}

// Takes new input: the script's next mouse event, or the window's pointer.
void Poll() {
  if (I_ScriptActive()) {
    int x, y, b;
    if (I_ScriptPollMouse(&x, &y, &b)) mouse.x = x, mouse.y = y, mouse.buttons = b;
  } else if (I_Backend().window_open()) {
    I_PumpEvents();
    I_Backend().mouse_state(&mouse.x, &mouse.y, &mouse.buttons);
    mouse.unreported |= mouse.buttons & ~mouse.reported;
  }
  Limit();
}

}  // namespace

bool I_MouseReset() {
  const char *env = getenv("ZEL_MOUSE");
  mouse.present = !(env && strcmp(env, "0") == 0);
  if (!mouse.present) return false;
  mouse.min_x = 0, mouse.min_y = 0;
  mouse.max_x = I_ScreenIsOpen() ? I_ScreenMaxX() : 639;
  mouse.max_y = I_ScreenIsOpen() ? I_ScreenMaxY() : 199;
  mouse.x = (mouse.min_x + mouse.max_x + 1) / 2;
  mouse.y = (mouse.min_y + mouse.max_y + 1) / 2;
  mouse.buttons = mouse.unreported = mouse.reported = 0;
  if (!I_ScriptActive() && I_Backend().window_open()) I_Backend().warp_mouse(mouse.x, mouse.y);
  return true;
}

bool I_MousePresent() { return mouse.present; }

void I_MouseGet(int *x, int *y, int *buttons) {
  if (mouse.present && !(script_held && I_ScriptActive())) Poll();
  if (x) *x = mouse.x;
  if (y) *y = mouse.y;
  if (buttons) {
    *buttons = mouse.present ? mouse.buttons | mouse.unreported : 0;
    mouse.reported = *buttons;
    mouse.unreported = 0;
  }
}

int I_MouseWheel() {
  if (!mouse.present) return 0;
  if (I_ScriptActive()) return I_ScriptTakeWheel();
  if (!I_Backend().window_open()) return 0;
  I_PumpEvents();
  return I_Backend().take_wheel();
}

void I_MousePeek(int *x, int *y, int *buttons) {
  if (mouse.present && !I_ScriptActive()) Poll();
  if (x) *x = mouse.x;
  if (y) *y = mouse.y;
  if (buttons) *buttons = mouse.present ? mouse.buttons | mouse.unreported : 0;
}

bool I_MouseHoldScript(bool hold) {
  bool was = script_held;
  script_held = hold;
  return was;
}

bool I_PointerInWindow() {
  if (I_ScriptActive() || !I_Backend().window_open()) return true;
  return I_Backend().pointer_in_window();
}

void I_MouseSet(int x, int y) {
  mouse.x = x, mouse.y = y;
  Limit();
  if (mouse.present && !I_ScriptActive() && I_Backend().window_open()) {
    I_Backend().warp_mouse(mouse.x, mouse.y);
    // Where the pointer really went: the desktop may have refused the move.
    I_Backend().mouse_position(&mouse.x, &mouse.y);
    Limit();
  }
}

void I_MouseSetLimitsX(int min, int max) {
  if (min > max) std::swap(min, max);
  mouse.min_x = min, mouse.max_x = max;
  Limit();
}

void I_MouseSetLimitsY(int min, int max) {
  if (min > max) std::swap(min, max);
  mouse.min_y = min, mouse.max_y = max;
  Limit();
}
