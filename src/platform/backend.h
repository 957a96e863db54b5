// The backends the framebuffer, keyboard, mouse, clock and speaker run on:
// one table of functions each, chosen once from ZEL_VIDEO. Internal to the
// platform layer; SDL stays in screen_sdl.cpp.
#ifndef ZEL_PLATFORM_BACKEND_H
#define ZEL_PLATFORM_BACKEND_H

#include <cstdint>
#include <string>

struct Backend {
  // Input comes only from the event script (an empty one without ZEL_EVENTS).
  bool scripted_input;
  // Time passes only by delays, which cost nothing.
  bool virtual_clock;
  // Tones are played, and take their time.
  bool plays_sound;
  // Opens the window for a width x height screen; false with a reason on failure.
  bool (*open_window)(int width, int height);
  // Closes the window.
  void (*close_window)();
  // Why the last open_window failed.
  const char *(*error_text)();
  // Notes that the framebuffer changed, so the next present shows it.
  void (*mark_dirty)();
  // Shows the framebuffer if it changed; force shows it even if shown recently.
  void (*present)(bool force);
  // Reads pending window events into the keyboard buffer and the mouse state,
  // and presents at most every few milliseconds.
  void (*pump_events)();
  // Whether a window is open.
  bool (*window_open)();
  // The pointer in the mode's pixels and the buttons, from the window; a
  // button pressed since the last call reads as held once even if released.
  void (*mouse_state)(int *x, int *y, int *buttons);
  // The pointer alone, leaving the buttons' state to be read.
  void (*mouse_position)(int *x, int *y);
  // Moves the window's pointer to a point in the mode's pixels; the desktop
  // may refuse, so the position kept is the one read back from it.
  void (*warp_mouse)(int x, int y);
  // Whether the pointer is over the window and the window has the keyboard focus.
  bool (*pointer_in_window)();
  // Whether the window has the keyboard focus.
  bool (*has_keyboard_focus)();
  // Sleeps until the window has an event (left queued) or ms milliseconds pass;
  // shows the framebuffer first if it changed.
  void (*wait_event)(int ms);
  // The shift state held on the real keyboard (lock keys included).
  uint16_t (*shift_state)();
  // Wheel notches turned away from the user (minus those turned towards)
  // since the last call.
  int (*take_wheel)();
  // Whether the key of a PC scan code (without I_SCAN_KEYPAD) is held down.
  bool (*key_held)(int scan);
  // The host's clipboard as text: put, and read (false when there is none
  // or no window to reach it through).
  bool (*set_clipboard)(const char *text);
  bool (*get_clipboard)(std::string *text);
};

// A real window, keyboard, mouse and sound through SDL2.
extern const Backend SdlBackend;
// An off-screen framebuffer, no window, a virtual clock.
extern const Backend HeadlessBackend;

// The backend ZEL_VIDEO names ("headless", else "sdl"); read once.
const Backend &I_Backend();

// From the framebuffer: its pixels and size.
const uint8_t *Backend_Pixels();
int Backend_Width();
int Backend_Height();

#endif
