// The editor's state rules that need no screen.
#include "edit/editrules.h"

#include <vector>

#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "platform/keyboard.h"

// Steps down through 256, 128, 64, 32, 16, 8 and then 0, which is no grid; from 0 it starts again
// at 256.
int16_t FinerGrid(int16_t grid) {
  if (grid == 0) return 256;
  if (grid > 8) return (int16_t)(grid / 2);
  return 0;
}

// The same ring as FinerGrid walked the other way: 0, 8, 16 and so on to 256, then back to 0.
int16_t CoarserGrid(int16_t grid) {
  if (grid == 0) return 8;
  if (grid < 256) return (int16_t)(grid * 2);
  return 0;
}

// The sum is formed in 32 bits, since two large coordinates such as 30000 and 30000 exceed 16
// bits. Their mean always fits again.
int16_t MapMidpoint(int16_t a, int16_t b) { return (int16_t)(((int32_t)a + b) / 2); }

// Rounds to the nearest grid line, halves upwards. The mask works only for a grid that is a power
// of two: with grid 16, 37 becomes 45 and then 32, while 40 becomes 48. A grid of 0 leaves c
// alone.
int16_t SnapToGrid(int16_t c, int16_t grid) {
  if (grid <= 0) return c;
  return ClampToMap(((int32_t)c + grid / 2) & ~((int32_t)grid - 1));
}

// Keeps the map point under (px, py) in place while the scale changes, unless clamping moves the
// origin. With origx 100, scale 4 and px 50 right of cx, that point is 300; at scale 3 the origin
// becomes 300 - 150 = 150. The y difference is reversed because screen y grows downwards and map y
// upwards.
MapView ZoomedView(MapView v, int16_t px, int16_t py, int16_t cx, int16_t cy, int16_t d) {
  int32_t dx = (int32_t)px - cx, dy = (int32_t)cy - py;
  int32_t x = v.origx + dx * v.scale, y = v.origy + dy * v.scale;
  int32_t scale = v.scale + d;
  return {ClampToMap(x - dx * scale), ClampToMap(y - dy * scale), (int16_t)scale};
}

// Tests only the bound on the side scrolled to, so a view beyond one edge can still come back.
bool CanScroll(const MapView &v, ScrollDir dir, int16_t minx, int16_t miny, int16_t maxx, int16_t maxy) {
  // Vertical limits are compared at a point 19 pixels above the origin, which is 76 map units at
  // scale 4.
  int32_t centre_y = (int32_t)v.origy + 19 * (int32_t)v.scale;
  switch (dir) {
    case SCROLL_NORTH: return centre_y < maxy;
    case SCROLL_SOUTH: return centre_y > miny;
    case SCROLL_WEST: return v.origx > minx;
    case SCROLL_EAST: return v.origx < maxx;
  }
  return false;
}

MapView ScrolledView(MapView v, ScrollDir dir, int16_t speed) {
  // The step is a fixed 2 * speed pixels on the screen at every scale: speed 20 at scale 4 moves
  // 160 map units, or 40 pixels.
  int32_t step = 2 * (int32_t)speed * v.scale;
  switch (dir) {
    case SCROLL_NORTH: v.origy = ClampToMap(v.origy + step); break;
    case SCROLL_SOUTH: v.origy = ClampToMap(v.origy - step); break;
    case SCROLL_WEST: v.origx = ClampToMap(v.origx - step); break;
    case SCROLL_EAST: v.origx = ClampToMap(v.origx + step); break;
  }
  return v;
}

// Only widens valid bounds. Deleting or moving in the outermost object does not shrink them.
void KeepMapBoundsAroundObjects() {
  // A save of a level without vertices leaves the bounds empty (min above max).
  if (NumVertexes <= 0 && (MapMinX > MapMaxX || MapMinY > MapMaxY)) SetEmptyLevelBounds();
  auto include = [](int16_t x, int16_t y) {
    if (x < MapMinX) MapMinX = x;
    if (x > MapMaxX) MapMaxX = x;
    if (y < MapMinY) MapMinY = y;
    if (y > MapMaxY) MapMaxY = y;
  };
  if (NumVertexes > 0) {
    // A table is asked for with ObjectsNeeded before it is read; the 0 ends the list of kinds.
    ObjectsNeeded(KIND_VERTEX, 0);
    for (int16_t n = 0; n < NumVertexes; n++) include(Vertexes[n].x, Vertexes[n].y);
  }
  if (NumThings > 0) {
    ObjectsNeeded(KIND_THING, 0);
    for (int16_t n = 0; n < NumThings; n++) include(Things[n].xpos, Things[n].ypos);
  }
}

// Tab goes from things to vertices, linedefs, sectors and back to things; Shift+Tab goes the
// reverse way. The default cases close the ring. The letters are compared as capitals, which
// DispatchKey provides, and other keys keep the mode.
int16_t NextEditMode(int16_t mode, uint16_t key, uint8_t keychar) {
  if (key == I_KEY_TAB) {
    switch (mode) {
      case KIND_THING: return KIND_VERTEX;
      case KIND_VERTEX: return KIND_LINEDEF;
      case KIND_LINEDEF: return KIND_SECTOR;
      default: return KIND_THING;
    }
  }
  if (key == I_KEY_SHIFT_TAB) {
    switch (mode) {
      case KIND_THING: return KIND_SECTOR;
      case KIND_SECTOR: return KIND_LINEDEF;
      case KIND_LINEDEF: return KIND_VERTEX;
      default: return KIND_THING;
    }
  }
  switch (keychar) {
    case 'T': return KIND_THING;
    case 'L': return KIND_LINEDEF;
    case 'V': return KIND_VERTEX;
    case 'S': return KIND_SECTOR;
  }
  return mode;
}

namespace {

// One flag per object of a table, for membership tests that stay linear.
std::vector<char> Marks(SelPtr sel, int16_t count) {
  std::vector<char> marks(count > 0 ? count : 0, 0);
  for (SelPtr cur = sel; cur; cur = cur->next)
    if (cur->objnum >= 0 && cur->objnum < count) marks[cur->objnum] = 1;
  return marks;
}

}  // namespace

// Builds a new list and leaves sel untouched, so the caller has both to release. A pair of modes
// not handled here gives an empty list.
SelPtr ConvertSelection(int16_t from, int16_t to, SelPtr sel) {
  SelPtr result = nullptr;
  if (!sel) return result;
  if (from == KIND_SECTOR && to == KIND_LINEDEF) {
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
    std::vector<char> sectors = Marks(sel, NumSectors);
    // Walking the linedefs rather than the selection adds each one once, even when the sectors on
    // both its sides are selected.
    for (int16_t n = 0; n < NumLineDefs; n++) {
      int16_t s1 = SectorOfSideDef(LineDefs[n].sidedef1), s2 = SectorOfSideDef(LineDefs[n].sidedef2);
      if ((s1 >= 0 && sectors[s1]) || (s2 >= 0 && sectors[s2])) SelectObject(&result, n);
    }
  } else if (from == KIND_LINEDEF && to == KIND_VERTEX) {
    ObjectsNeeded(KIND_LINEDEF, 0);
    // Linedefs that share a vertex must not select it twice: 1-2 and 2-3 give 1, 2 and 3.
    std::vector<char> taken(NumVertexes > 0 ? NumVertexes : 0, 0);
    for (SelPtr cur = sel; cur; cur = cur->next) {
      if (LineDefOrNone(cur->objnum) < 0) continue;
      const int16_t ends[2] = {VertexOrNone(LineDefs[cur->objnum].start), VertexOrNone(LineDefs[cur->objnum].end)};
      for (int16_t v : ends) {
        if (v < 0 || taken[v]) continue;
        taken[v] = 1;
        SelectObject(&result, v);
      }
    }
  } else if (from == KIND_LINEDEF && to == KIND_SECTOR) {
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
    std::vector<char> linedefs = Marks(sel, NumLineDefs);
    // Marks the sectors touched by a linedef that is not selected. A sector is taken only when its
    // whole outline is in the selection.
    std::vector<char> outside(NumSectors > 0 ? NumSectors : 0, 0);
    for (int16_t n = 0; n < NumLineDefs; n++) {
      if (linedefs[n]) continue;
      int16_t s1 = SectorOfSideDef(LineDefs[n].sidedef1), s2 = SectorOfSideDef(LineDefs[n].sidedef2);
      if (s1 >= 0) outside[s1] = 1;
      if (s2 >= 0) outside[s2] = 1;
    }
    for (int16_t s = 0; s < NumSectors; s++)
      if (!outside[s]) SelectObject(&result, s);
  } else if (from == KIND_VERTEX && to == KIND_LINEDEF) {
    ObjectsNeeded(KIND_LINEDEF, 0);
    std::vector<char> vertices = Marks(sel, NumVertexes);
    for (int16_t n = 0; n < NumLineDefs; n++) {
      int16_t s = VertexOrNone(LineDefs[n].start), e = VertexOrNone(LineDefs[n].end);
      // Both ends must be selected; one shared vertex is not enough.
      if (s >= 0 && e >= 0 && vertices[s] && vertices[e]) SelectObject(&result, n);
    }
  }
  return result;
}

// Rewrites the list in place from vertices to linedefs: 5, 8, 9 becomes the linedefs 5-8 and 8-9,
// plus 9-5 for a closed ring. A ring needs three vertices, as two would only be joined again. In
// an open chain the last entry has no partner and is dropped.
void LinkVertexChain(SelPtr *list, bool close_ring, VertexLinker link, void *context) {
  if (!*list) return;
  // The first vertex is read before the walk turns the entries into linedefs.
  int16_t first = SelectionLength(*list) >= 3 ? (*list)->objnum : -1;
  // Pointing at the link rather than the entry lets the first entry be removed like the others.
  SelPtr *at = list;
  while (*at) {
    SelPtr node = *at;
    int16_t joined;
    if (node->next)
      joined = link(node->objnum, node->next->objnum, context);
    else if (close_ring && first >= 0)
      joined = link(node->objnum, first, context);
    else
      joined = -1;
    if (joined >= 0) {
      node->objnum = joined;
      at = &node->next;
    } else {
      *at = node->next;
      // Cut off first, so that ForgetSelection drops this entry alone and not the rest of the
      // chain.
      node->next = nullptr;
      ForgetSelection(&node);
    }
  }
  // The linker may return one linedef for two pairs: the open chain 1, 2, 1 asks for 1-2 and 2-1.
  RemoveDuplicateEntries(list);
}

// Reuses a linedef that already joins the two in either direction, else splits the sector found
// between them, else inserts a bare linedef. Gives -1 when a vertex is invalid, both are the same
// or nothing was added.
int16_t LinkVerticesOnMap(int16_t e, int16_t f, void *) {
  ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
  if (VertexOrNone(e) < 0 || VertexOrNone(f) < 0 || e == f) return -1;
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    if ((ld.start == e && ld.end == f) || (ld.start == f && ld.end == e)) return n;
  }
  int16_t ex = Vertexes[e].x, ey = Vertexes[e].y, fx = Vertexes[f].x, fy = Vertexes[f].y;
  int16_t before = NumLineDefs;
  if (GetCurObject(KIND_SECTOR, ex, ey, fx, fy) >= 0) {
    SplitSector(e, f);
    // The split adds its linedef last; a refused split adds none.
    return NumLineDefs > before ? (int16_t)(NumLineDefs - 1) : (int16_t)-1;
  }
  InsertObject(KIND_LINEDEF, -1, 0, 0);
  // An unchanged count means the insertion failed; going on would overwrite the ends of an older
  // linedef.
  if (NumLineDefs <= before) return -1;
  ObjectsNeeded(KIND_LINEDEF, 0);
  LineDef &ld = LineDefs[NumLineDefs - 1];
  ld.start = f;
  ld.end = e;
  return (int16_t)(NumLineDefs - 1);
}

// Keeps the first entry of each number and the order of the rest: 3, 7, 3, 3 becomes 3, 7. After a
// removal the link stays where it is, so neighbouring duplicates are caught too.
void RemoveDuplicateEntries(SelPtr *list) {
  for (SelPtr cur = *list; cur; cur = cur->next) {
    SelPtr *at = &cur->next;
    while (*at) {
      if ((*at)->objnum == cur->objnum) {
        SelPtr gone = *at;
        *at = gone->next;
        gone->next = nullptr;
        ForgetSelection(&gone);
      } else {
        at = &(*at)->next;
      }
    }
  }
}

int16_t SelectionLength(SelPtr list) {
  int16_t n = 0;
  for (; list; list = list->next) n++;
  return n;
}
