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
// Moves the position (function 4), kept within the limits.
void I_MouseSet(int x, int y);
// Horizontal and vertical ranges of the position (functions 7 and 8).
void I_MouseSetLimitsX(int min, int max);
void I_MouseSetLimitsY(int min, int max);

#endif
