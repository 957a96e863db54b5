// The map of the level as both editors draw it: the grid, the linedefs in
// the colours of the edit mode, the vertices and the things.
#ifndef ZEL_MAPDRAW_H
#define ZEL_MAPDRAW_H

#include <cstdint>

// Draws the map's objects into the current viewport (and the grid first
// when grid > 0), through the map transform of the graphics layer.
void DrawMapObjects(int16_t editmode, int16_t grid);

#endif
