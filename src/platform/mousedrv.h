// The mouse driver: position and buttons in the mode's pixels. Absent when
// ZEL_MOUSE=0. Input comes from the event script when ZEL_EVENTS is set,
// else from the SDL window (sdl); headless without a script keeps still.
#ifndef ZEL_PLATFORM_MOUSEDRV_H
#define ZEL_PLATFORM_MOUSEDRV_H

// Button bits.
enum { I_MOUSE_LEFT = 1, I_MOUSE_RIGHT = 2, I_MOUSE_MIDDLE = 4 };

// Reset and detect (function 0): true when a driver is present. The
// position goes to the centre of the limits, the limits to the whole screen.
bool I_MouseReset();
// Whether I_MouseReset found a driver.
bool I_MousePresent();
// Position and buttons (function 3); any pointer may be null.
void I_MouseGet(int *x, int *y, int *buttons);
// The position and buttons as the last I_MouseGet left them, taking no new
// input from a script (a window's pointer is read as by I_MouseGet).
void I_MousePeek(int *x, int *y, int *buttons);
// While held, I_MouseGet takes no new input from a script and reports the
// position and buttons as they are, so that a loop can take exactly one
// poll of the script per iteration however often the pointer is read; a
// window's pointer is read as always. Returns whether it was held before.
bool I_MouseHoldScript(bool hold);
// Whether the pointer is over the window and the window has the keyboard
// focus; always true without a window (scripts, headless).
bool I_PointerInWindow();
// Wheel notches turned away from the user, minus those turned towards,
// since the last call (0 without a driver).
int I_MouseWheel();
// Moves the position (function 4), kept within the limits.
void I_MouseSet(int x, int y);
// Horizontal and vertical ranges of the position (functions 7 and 8).
void I_MouseSetLimitsX(int min, int max);
void I_MouseSetLimitsY(int min, int max);

#endif
