// The polygon of the standard shapes as new vertices.
#include "objects/objects.h"

#include "gfx/gfx.h"
#include "level/kinds.h"

void InsertPolygonVertices(int16_t centerx, int16_t centery, int16_t sides, int16_t radius) {
  for (int16_t n = 0; n < sides; n++) {
    int16_t x, y;
    PolygonVertexCoords(centerx, centery, sides, radius, n, &x, &y);
    InsertObject(KIND_VERTEX, -1, x, y);
  }
}
