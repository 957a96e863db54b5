// Ready-made shapes at the pointer: a rectangle or a regular polygon, as a
// new room outside any sector or as a solid column inside one.
#include <cstdint>

#include "editobj/editobj.h"
#include "editobj/misc.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "core/zel.h"
#include "vocab/names.h"

namespace {

const int16_t kMaxCorners = 32;

// A corner as the insert stores it: rounded down to a multiple of 8.
inline int16_t Snap(int32_t c) { return int16_t(c & ~7); }

bool InRange(int32_t c) { return c >= -32768 && c <= 32767; }

// The rectangle's corners, counter-clockwise from the lower left; false
// when a corner would leave the 16-bit range.
bool RectangleCorners(int16_t mapx, int16_t mapy, int16_t width, int16_t height, int16_t *xs, int16_t *ys) {
  int32_t x0 = mapx - width / 2, y0 = mapy - height / 2;
  int32_t x1 = x0 + width, y1 = y0 + height;
  if (!InRange(x0) || !InRange(y0) || !InRange(x1) || !InRange(y1)) return false;
  const int32_t cx[4] = {x0, x1, x1, x0}, cy[4] = {y0, y0, y1, y1};
  for (int n = 0; n < 4; n++) {
    xs[n] = Snap(cx[n]);
    ys[n] = Snap(cy[n]);
  }
  return true;
}

// The polygon's corners as they will be stored, counter-clockwise from the
// east; a corner landing on the one before it, or a last one landing on the
// first, is left out. The count of corners kept, or 0 when the circle
// would leave the 16-bit range.
int16_t PolygonCorners(int16_t mapx, int16_t mapy, int16_t sides, int16_t radius, int16_t *xs, int16_t *ys) {
  if (!InRange(int32_t(mapx) - radius) || !InRange(int32_t(mapx) + radius) || !InRange(int32_t(mapy) - radius) ||
      !InRange(int32_t(mapy) + radius))
    return 0;
  int16_t kept = 0;
  for (int16_t n = 0; n < sides; n++) {
    int16_t x, y;
    PolygonVertexCoords(mapx, mapy, sides, radius, n, &x, &y);
    x = Snap(x);
    y = Snap(y);
    if (kept > 0 && xs[kept - 1] == x && ys[kept - 1] == y) continue;
    xs[kept] = x;
    ys[kept] = y;
    kept++;
  }
  while (kept > 1 && xs[kept - 1] == xs[0] && ys[kept - 1] == ys[0]) kept--;
  return kept;
}

// Inserts the shape's vertices, linedefs and sidedefs (and, outside a
// sector, the new sector first). The first sidedefs face the new sector
// (the edges run clockwise) or, inside sector, face out into it (the edges
// run counter-clockwise).
void BuildShape(int16_t count, const int16_t *xs, const int16_t *ys, int16_t sector) {
  bool outside = sector < 0;
  if (!RoomForObjects(KIND_VERTEX, count) || !RoomForObjects(KIND_LINEDEF, count) ||
      !RoomForObjects(KIND_SIDEDEF, count) || (outside && !RoomForObjects(KIND_SECTOR, 1)))
    return;
  // The earlier edition asks for a new sector's heights first.
  int16_t floorh = DefaultFloorHeight, ceilh = DefaultCeilingHeight;
  if (outside && EarlierVocabulary &&
      !Input2NumbersUnder(-1, -1, "Give the floor height and ceiling height for the new Sector",
                          "Enter two numbers between 0 and 1024:", "Floor height", "Ceiling height", 1024, 1024,
                          &floorh, &ceilh))
    return;
  int16_t first = NumVertexes;
  for (int16_t n = 0; n < count; n++) InsertObject(KIND_VERTEX, -1, xs[n], ys[n]);
  if (outside) {
    InsertObject(KIND_SECTOR, -1, 0, 0);
    sector = int16_t(NumSectors - 1);
    ObjectsNeeded(KIND_SECTOR, 0);
    Sectors[sector].floorh = floorh;
    Sectors[sector].ceilh = ceilh;
  }
  for (int16_t n = 0; n < count; n++) {
    InsertObject(KIND_LINEDEF, -1, 0, 0);
    int16_t ld = int16_t(NumLineDefs - 1);
    ObjectsNeeded(KIND_LINEDEF, 0);
    LineDefs[ld].sidedef1 = NumSideDefs;
    InsertObject(KIND_SIDEDEF, -1, 0, 0);
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
    SideDefs[NumSideDefs - 1].sector = sector;
    if (outside) {
      // Corner count-1 to count-2, ..., 1 to 0, 0 to count-1.
      LineDefs[ld].start = int16_t(first + count - 1 - n);
      LineDefs[ld].end = int16_t(first + (2 * count - 2 - n) % count);
    } else {
      LineDefs[ld].start = int16_t(first + n);
      LineDefs[ld].end = int16_t(first + (n + 1) % count);
    }
  }
  MadeChanges = 1;
  MadeMapChanges = 1;
}

void InsertRectangle(int16_t mapx, int16_t mapy, int16_t sector) {
  int16_t width = 256, height = 128;
  if (!Input2Numbers(-1, -1, "Width", "Height", 2000, 2000, &width, &height)) return;
  if (width < 8) width = 8;
  if (height < 8) height = 8;
  int16_t xs[4], ys[4];
  if (!RectangleCorners(mapx, mapy, width, height, xs, ys)) {
    Beep();
    return;
  }
  BuildShape(4, xs, ys, sector);
}

void InsertPolygon(int16_t mapx, int16_t mapy, int16_t sector) {
  int16_t sides = 8, radius = 128;
  if (!Input2Numbers(-1, -1, "Number of sides", "Radius", kMaxCorners, 2000, &sides, &radius)) return;
  if (sides < 3) sides = 3;
  if (radius < 8) radius = 8;
  int16_t xs[kMaxCorners], ys[kMaxCorners];
  int16_t count = PolygonCorners(mapx, mapy, sides, radius, xs, ys);
  if (count < 3) {
    Beep();
    return;
  }
  BuildShape(count, xs, ys, sector);
}

}  // namespace

void InsertStandardObject(int16_t x, int16_t y, int16_t mapx, int16_t mapy) {
  // The rulers mark where the shape goes while the menus are open; the
  // editor redraws the map afterwards.
  if (UseMouse) HideMousePointer();
  DrawPointer(1);
  if (UseMouse) ShowMousePointer();
  int16_t sector = GetCurObject(KIND_SECTOR, mapx, mapy, mapx, mapy);
  int16_t choice;
  const char *inside = x == -1 ? "Insert a pre-defined object (inside a Sector)" : nullptr;
  if (sector >= 0 && EarlierVocabulary)
    // The earlier edition's menu; its doors and stairs are not built.
    choice = DisplayMenu(x, y, inside, "Rectangle", "Polygon (N sides)", "Door |", "Door -", "Stairs |", "Stairs -",
                         "Hidden stairs |", "Hidden stairs -", nullptr);
  else if (sector >= 0)
    choice = DisplayMenu(x, y, inside, "Rectangle", "Polygon (N sides)", "Stairs", "Hidden stairs", nullptr);
  else
    choice = DisplayMenu(x, y, x == -1 ? "Insert a pre-defined object (outside)" : nullptr, "Rectangle",
                         "Polygon (N sides)", nullptr);
  switch (choice) {
    case 1: InsertRectangle(mapx, mapy, sector); break;
    case 2: InsertPolygon(mapx, mapy, sector); break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: NotImplemented(); break;
  }
}
