// The editor's state rules that need no screen: grid steps, the zoom and
// scroll arithmetic, snapping, the map bounds, mode cycling, selection
// conversions, the rewrite of a vertex chain into linedefs, and the guard
// against object numbers that no longer exist.
#ifndef ZEL_EDITRULES_H
#define ZEL_EDITRULES_H

#include <cstdint>

#include "gfx/gfx.h"
#include "objects/selection.h"
#include "session/session.h"

// The g key: 0 -> 256, above 8 halved, 8 or less -> 0.
int16_t FinerGrid(int16_t grid);
// The G key: 0 -> 8, below 256 doubled, 256 or more -> 0.
int16_t CoarserGrid(int16_t grid);

// (a + b) / 2 without the 16-bit wrap of the sum.
int16_t MapMidpoint(int16_t a, int16_t b);
// c rounded to the nearest multiple of grid (a power of two) when grid > 0.
int16_t SnapToGrid(int16_t c, int16_t grid);

// The view: the map point at the map area's centre and the scale.
struct MapView {
  int16_t origx, origy, scale;
};
// One zoom step by d (-1 in, +1 out) that keeps the map point under the
// pointer (px, py) where it is; (cx, cy) is the map area's centre.
MapView ZoomedView(MapView v, int16_t px, int16_t py, int16_t cx, int16_t cy, int16_t d);

// The four scroll directions of PgUp, PgDn, Home, End and the screen edges.
enum ScrollDir { SCROLL_NORTH, SCROLL_SOUTH, SCROLL_WEST, SCROLL_EAST };
// Whether the view may scroll that way: the map y shown at the centre row
// (origy + 19 * scale) or origx has not passed the map's bounds.
bool CanScroll(const MapView &v, ScrollDir dir, int16_t minx, int16_t miny, int16_t maxx, int16_t maxy);
// The view scrolled that way by 2 * speed * scale map units.
MapView ScrolledView(MapView v, ScrollDir dir, int16_t speed);

// Widens the map bounds (never narrowing them) to hold every vertex and
// thing, so that scrolling and sector picking reach objects inserted or
// moved outside; a level without vertices first gets the empty bounds.
void KeepMapBoundsAroundObjects();

// The mode after a mode key: Tab, Shift+Tab (0x0F00), or the characters
// T, L, V, S (keychar, upper case); the current mode for any other key.
int16_t NextEditMode(int16_t mode, uint16_t key, uint8_t keychar);
// The selection of objects of kind `to` that stands for sel of kind `from`
// when the mode changes: sectors -> their linedefs, linedefs -> their
// vertices, linedefs -> the sectors they wholly enclose, vertices -> the
// linedefs between them; empty for any other change. sel is left alone.
// Numbers outside their tables count as missing.
SelPtr ConvertSelection(int16_t from, int16_t to, SelPtr sel);

// Joins vertex e (an entry) to vertex f (the next entry) and returns the
// linedef that joins them, or -1 when none was made.
typedef int16_t (*VertexLinker)(int16_t e, int16_t f, void *context);
// Rewrites a selection of vertices, newest first, into the linedefs of the
// chain: each entry takes the linedef that joins it to the next entry, or
// is dropped when none is made; the last entry is dropped, or with
// close_ring (and three entries or more) takes the linedef from the first
// vertex, remembered before the walk. Works by position in the list; the
// result holds each linedef once.
void LinkVertexChain(SelPtr *list, bool close_ring, VertexLinker link, void *context);
// The linker of the map: an existing linedef between e and f, else the
// split of the sector between them, else a new linedef from f to e.
int16_t LinkVerticesOnMap(int16_t e, int16_t f, void *context);

// Removes later duplicates of a number from a list.
void RemoveDuplicateEntries(SelPtr *list);
// The number of entries.
int16_t SelectionLength(SelPtr list);

#endif
