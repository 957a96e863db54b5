// The line-in-box test of zelh's blockmap and of the selection's picking.
#include "level/linebox.h"

#include "level/levels.h"

namespace {

// One bit for each side the point lies beyond. The comparisons are strict, so a point on the edge
// gets 0 and counts as inside.
int16_t OutCode(int32_t x, int32_t y, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax) {
  int16_t code = 0;
  if (y > ymax) code |= 1;
  if (y < ymin) code |= 2;
  if (x > xmax) code |= 4;
  if (x < xmin) code |= 8;
  return code;
}

}  // namespace

int16_t IsLineDefInside(int16_t linedef, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax) {
  // Neither the linedef number nor its vertex numbers are checked; both tables must be in memory.
  const LineDef &ld = LineDefs[linedef];
  int32_t x1 = Vertexes[ld.start].x, y1 = Vertexes[ld.start].y;
  int32_t x2 = Vertexes[ld.end].x, y2 = Vertexes[ld.end].y;
  for (;;) {
    int16_t c1 = OutCode(x1, y1, xmin, ymin, xmax, ymax);
    int16_t c2 = OutCode(x2, y2, xmin, ymin, xmax, ymax);
    // Both ends lie beyond the same side, so no part can reach the box.
    if (c1 & c2) return 0;
    if (c1 == 0 && c2 == 0) return 1;
    if (c1 == 0) {
      int32_t t = x1;
      x1 = x2;
      x2 = t;
      t = y1;
      y1 = y2;
      y2 = t;
      int16_t tc = c1;
      c1 = c2;
      c2 = tc;
    }
    // 64-bit products: a map 65535 units wide overflows 32 bits here.
    if (c1 & 1) {
      // The division is by a nonzero number, as only the first end is above ymax. With ymax 10,
      // (0,20)-(20,0) moves its first end to (10,10).
      x1 += (int32_t)((int64_t)(x2 - x1) * (ymax - y1) / (y2 - y1));
      y1 = ymax;
    } else if (c1 & 2) {
      x1 += (int32_t)((int64_t)(x2 - x1) * (ymin - y1) / (y2 - y1));
      y1 = ymin;
    } else if (c1 & 4) {
      y1 += (int32_t)((int64_t)(y2 - y1) * (xmax - x1) / (x2 - x1));
      x1 = xmax;
    } else {
      y1 += (int32_t)((int64_t)(y2 - y1) * (xmin - x1) / (x2 - x1));
      x1 = xmin;
    }
  }
}
