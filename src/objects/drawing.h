// Drawing lines: a chain of points clicked on the map becomes linedefs, and
// the shapes it closes become sectors, in one operation.
#ifndef ZEL_DRAWING_H
#define ZEL_DRAWING_H

#include <cstdint>
#include <vector>

struct DrawPoint {
  int16_t x, y;
  bool operator==(const DrawPoint &o) const { return x == o.x && y == o.y; }
};

// Where a click at (x, y) puts the next point: the nearest vertex within
// reach map units, else the nearest point of a linedef within reach (on an
// axis-aligned linedef the grid point along it when grid > 0), else
// (gridx, gridy), the click already snapped to the grid by the caller.
DrawPoint SnapDrawPoint(int16_t x, int16_t y, int16_t gridx, int16_t gridy, int16_t grid, int16_t reach);

// True when p is a vertex of the level or lies on one of its linedefs.
bool OnLevelGeometry(DrawPoint p);

// What a drawing made.
struct DrawResult {
  int16_t linedefs = 0;  // linedefs drawn (pieces of existing ones not counted)
  int16_t sectors = 0;   // sectors added
  int16_t split = 0;     // existing linedefs split where the drawing met them
};

// Adds the chain of points (consecutive equal points count once) to the
// level: a point on a vertex uses it, a point on a linedef splits it, and a
// line that crosses existing linedefs splits them at the crossing. Every
// area the new lines close becomes a sector: in the void a new one with the
// defaults, inside a sector a new one copying it, and a sector cut in two
// keeps its number in one part and a copy in the other. Each side is
// oriented so that a linedef with one sidedef has it first, textured as
// inserts are. Returns false, after a beep, when the level has no room for
// the objects (nothing changes then).
bool DrawLines(const std::vector<DrawPoint> &points, DrawResult *result);

#endif
