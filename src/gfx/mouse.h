// The mouse: talks to the mouse driver and draws the program's own arrow,
// saving the 10 x 16 pixels under it so that hiding puts them back. Every
// routine that draws on the screen hides the arrow first and shows it after.
#ifndef ZEL_MOUSE_H
#define ZEL_MOUSE_H

#include <cstdint>

extern int16_t UseMouse;      // a mouse driver is present (CheckMouseDriver)
extern int16_t MouseVisible;  // the arrow is drawn on the screen now
extern int16_t OldPointerX;   // where the arrow is drawn (its tip, top-left)
extern int16_t OldPointerY;
extern uint16_t OldShifts;  // shift state when the arrow was last drawn
extern int16_t ForceShow;   // draw on the next MouseMoved even if nothing changed

// Asks the driver whether it is there; sets UseMouse to 1 or 0.
void CheckMouseDriver();
// Allocates the background buffer (once), marks the arrow hidden and shows
// it; called after every switch to graphics.
void OpenMouse();
// Draws the arrow at the driver's position if it is not drawn yet.
void ShowMousePointer();
// Puts the saved background back if the arrow is drawn.
void HideMousePointer();
// Moves the arrow to (x, y) when the position or the shift state changed, or
// a redraw was forced; clears ForceShow.
void MouseMoved(int16_t x, int16_t y);
// The driver's position and buttons (1 left, 2 right, 4 middle) through the
// arguments that are not null; without a driver PointerX/Y and no buttons.
void GetMouseCoords(int16_t *x, int16_t *y, int16_t *buttons);
// Moves the driver's position to (x, y), redrawing the arrow there.
void SetMouseCoords(int16_t x, int16_t y);
// 1 if the current position is within x0..x1 and y0..y1 (inclusive), else 0.
int16_t InBox(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
// Limits the driver's position to the screen, 0..ScrMaxX and 0..ScrMaxY.
void ResetMouseLimits();

#endif
