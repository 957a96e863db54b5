// The mouse driver calls and the program's own drawn arrow.
#include "gfx/mouse.h"

#include <cstdlib>

#include "gfx/view.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"

int16_t UseMouse = 0;
int16_t MouseVisible = 0;
int16_t OldPointerX = 0;
int16_t OldPointerY = 0;
uint16_t OldShifts = 0;
int16_t ForceShow = 0;

namespace {

// The 10 x 16 pixels under the arrow; null when the allocation failed.
void *buffer = nullptr;

// One stroke of the arrow, relative to its tip; shade 0 is the outline,
// 1 to 3 the three fill colours.
struct ArrowStroke {
  int8_t x0, y0, x1, y1, shade;
};

const ArrowStroke Arrow[] = {
    {0, 0, 0, 12, 0},  {1, 0, 9, 8, 0},   {1, 12, 3, 10, 0}, {4, 11, 4, 12, 0}, {5, 13, 5, 14, 0},
    {6, 15, 7, 15, 0}, {6, 9, 9, 9, 0},   {6, 10, 6, 10, 0}, {7, 11, 7, 12, 0}, {8, 13, 8, 14, 0},
    {2, 2, 8, 8, 1},   {2, 3, 7, 8, 1},   {5, 8, 6, 8, 1},   {5, 9, 5, 10, 1},  {6, 11, 6, 12, 1},
    {7, 13, 7, 14, 1}, {2, 4, 2, 9, 2},   {3, 5, 3, 8, 2},   {4, 6, 4, 9, 2},   {5, 7, 5, 7, 2},
    {1, 1, 1, 10, 3},  {1, 11, 2, 10, 3}, {3, 9, 4, 10, 3},  {5, 11, 5, 12, 3}, {6, 13, 6, 14, 3},
};

// Palette indexes (not colour numbers) of the outline and the fills: grey
// normally, red while Alt is held over the map area.
const int ArrowShades[2][4] = {{0, 82, 88, 102}, {0, 174, 181, 185}};

// The arrow lives in screen coordinates and plain writes, whatever viewport
// or write mode the caller left set; this keeps and restores both.
struct ScreenWork {
  int vx0, vy0, vx1, vy1, clip, mode, color;
  ScreenWork() {
    I_GetViewport(&vx0, &vy0, &vx1, &vy1, &clip);
    mode = I_GetWriteMode();
    color = I_GetColor();
    I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
    I_SetWriteMode(I_COPY_PUT);
  }
  ~ScreenWork() {
    I_SetColor(color);
    I_SetWriteMode(mode);
    I_SetViewport(vx0, vy0, vx1, vy1, clip);
  }
};

bool InMapArea(int16_t x, int16_t y) { return x >= 0 && x <= ScrMaxX - 186 && y >= 19 && y <= ScrMaxY - 19; }

}  // namespace

void CheckMouseDriver() { UseMouse = I_MouseReset() ? 1 : 0; }

void OpenMouse() {
  // Each switch to graphics calls this; one buffer serves them all.
  if (!buffer) buffer = malloc(I_ImageSize(0, 0, 9, 15));
  MouseVisible = 0;
  ShowMousePointer();
}

void ShowMousePointer() {
  if (!UseMouse || MouseVisible) return;
  int16_t x, y;
  GetMouseCoords(&x, &y, nullptr);
  {
    ScreenWork work;
    if (buffer) I_GetImage(x, y, x + 9, y + 15, buffer);
  }
  // MouseMoved first puts the buffer back at the old position; pointing
  // that at where it was just taken keeps it from pasting the background
  // of here over the pixels of wherever the arrow was last hidden.
  OldPointerX = x;
  OldPointerY = y;
  ForceShow = 1;
  MouseVisible = 1;
  MouseMoved(x, y);
}

void HideMousePointer() {
  if (!MouseVisible) return;
  ScreenWork work;
  if (buffer) I_PutImage(OldPointerX, OldPointerY, buffer);
  MouseVisible = 0;
}

void MouseMoved(int16_t x, int16_t y) {
  uint16_t shifts = I_ShiftState();
  if (UseMouse && MouseVisible && (x != OldPointerX || y != OldPointerY || shifts != OldShifts || ForceShow)) {
    ScreenWork work;
    if (buffer) I_PutImage(OldPointerX, OldPointerY, buffer);
    OldPointerX = x;
    OldPointerY = y;
    OldShifts = shifts;
    if (buffer) I_GetImage(x, y, x + 9, y + 15, buffer);
    const int *shade = ArrowShades[(shifts & I_SHIFT_ALT) && InMapArea(x, y) ? 1 : 0];
    for (const ArrowStroke &s : Arrow) {
      I_SetColor(shade[s.shade]);
      I_Line(x + s.x0, y + s.y0, x + s.x1, y + s.y1);
    }
  }
  ForceShow = 0;
}

void GetMouseCoords(int16_t *x, int16_t *y, int16_t *buttons) {
  int mx = PointerX, my = PointerY, mb = 0;
  // Only a caller that asks for the buttons takes a press from the driver;
  // the pointer's redraws must not use up a quick click.
  if (UseMouse) I_MouseGet(&mx, &my, buttons ? &mb : nullptr);
  if (x) *x = mx;
  if (y) *y = my;
  if (buttons) *buttons = mb;
}

void SetMouseCoords(int16_t x, int16_t y) {
  if (!UseMouse) return;
  HideMousePointer();
  I_MouseSet(x, y);
  ShowMousePointer();
}

int16_t InBox(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  int16_t x, y;
  GetMouseCoords(&x, &y, nullptr);
  return (x >= x0 && x <= x1 && y >= y0 && y <= y1) ? 1 : 0;
}

void ResetMouseLimits() {
  if (!UseMouse) return;
  I_MouseSetLimitsX(0, ScrMaxX);
  I_MouseSetLimitsY(0, ScrMaxY);
}
