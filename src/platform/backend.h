// What the framebuffer, keyboard, mouse and clock share with the window side
// (screen_sdl.cpp). Internal to the platform layer; SDL stays in that file.
#ifndef ZEL_PLATFORM_BACKEND_H
#define ZEL_PLATFORM_BACKEND_H

#include <cstdint>

// Opens the window for a width x height screen; false with a reason on failure.
bool Backend_OpenWindow(int width, int height);
// Closes the window.
void Backend_CloseWindow();
// Why the last Backend_OpenWindow failed.
const char *Backend_ErrorText();
// Notes that the framebuffer changed, so the next present shows it.
void Backend_MarkDirty();
// Shows the framebuffer if it changed; force shows it even if shown recently.
void Backend_Present(bool force);
// Reads pending window events into the keyboard buffer and the mouse state,
// and presents at most every few milliseconds.
void Backend_PumpEvents();
// Whether a window is open.
bool Backend_WindowOpen();
// The pointer in the mode's pixels and the buttons, from the window; a
// button pressed since the last call reads as held once even if released.
void Backend_MouseState(int *x, int *y, int *buttons);
// The pointer alone, leaving the buttons' state to be read.
void Backend_MousePosition(int *x, int *y);
// Moves the window's pointer to a point in the mode's pixels; the desktop
// may refuse, so the position kept is the one read back from it.
void Backend_WarpMouse(int x, int y);
// Whether the pointer is over the window and the window has the keyboard focus.
bool Backend_PointerInWindow();
// Whether the window has the keyboard focus.
bool Backend_HasKeyboardFocus();
// Sleeps until the window has an event (left queued) or ms milliseconds pass;
// shows the framebuffer first if it changed.
void Backend_WaitEvent(int ms);
// The shift state held on the real keyboard (lock keys included).
uint16_t Backend_ShiftState();

// From the framebuffer: its pixels and size.
const uint8_t *Backend_Pixels();
int Backend_Width();
int Backend_Height();

#endif
