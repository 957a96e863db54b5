// The polygon of the standard shapes, kept apart from the drawing code so
// that programs drawing without the object operations do not link them.
#include "gfx/gfx.h"

// Appends one object of a kind, copied from copyfrom or fresh when -1, at a
// map position (the object operations).
void InsertObject(int16_t objtype, int16_t copyfrom, int16_t xpos, int16_t ypos);

void InsertPolygonVertices(int16_t centerx, int16_t centery, int16_t sides, int16_t radius) {
  for (int16_t n = 0; n < sides; n++) {
    int16_t x, y;
    PolygonVertexCoords(centerx, centery, sides, radius, n, &x, &y);
    InsertObject(4, -1, x, y);
  }
}
