// The selection list, picking, box selection and highlights.
#include "objects/selection.h"

#include <cstdlib>
#include <vector>

#include "gfx/gfx.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "level/linebox.h"
#include "platform/screen.h"
#include "core/zel.h"
#include "vocab/things.h"

namespace {

// Puts a number in front without looking for it: for lists built here from
// distinct numbers, where the search would make box selection quadratic.
void Prepend(SelPtr *list, int16_t objnum) {
  SelPtr cur = (SelPtr)GetMemory(sizeof(SelectionList));
  cur->next = *list;
  cur->objnum = objnum;
  *list = cur;
}

}  // namespace

void SelectObject(SelPtr *list, int16_t objnum) {
  if (objnum < 0) ProgError("BUG: SelectObject called with %d", objnum);
  // A number already held moves to the front instead of being held twice, so
  // that no caller can leave a duplicate for a later walk to trip over.
  for (SelPtr *link = list; *link; link = &(*link)->next) {
    if ((*link)->objnum == objnum) {
      SelPtr found = *link;
      *link = found->next;
      found->next = *list;
      *list = found;
      return;
    }
  }
  Prepend(list, objnum);
}

void UnSelectObject(SelPtr *list, int16_t objnum) {
  if (objnum < 0) ProgError("BUG: UnSelectObject called with %d", objnum);
  for (SelPtr *link = list; *link; link = &(*link)->next) {
    if ((*link)->objnum == objnum) {
      SelPtr gone = *link;
      *link = gone->next;
      FreeMemory(gone);
      return;
    }
  }
}

int16_t IsSelected(SelPtr list, int16_t objnum) {
  for (SelPtr cur = list; cur; cur = cur->next)
    if (cur->objnum == objnum) return 1;
  return 0;
}

void ForgetSelection(SelPtr *list) {
  while (*list) {
    SelPtr gone = *list;
    *list = gone->next;
    FreeMemory(gone);
  }
}

int16_t GetMaxObjectNum(int16_t objtype) {
  switch (objtype) {
    case KIND_THING: return NumThings - 1;
    case KIND_LINEDEF: return NumLineDefs - 1;
    case KIND_SIDEDEF: return NumSideDefs - 1;
    case KIND_VERTEX: return NumVertexes - 1;
    case KIND_SECTOR: return NumSectors - 1;
    case KIND_SEGMENT:
    case KIND_SSECTOR: return 0;
  }
  return -1;
}

namespace {

// Corners in any order; the box tests below are inclusive on all sides.
struct MapBox {
  int16_t x0, y0, x1, y1;
  MapBox(int16_t ax, int16_t ay, int16_t bx, int16_t by)
      : x0(ax < bx ? ax : bx), y0(ay < by ? ay : by), x1(ax < bx ? bx : ax), y1(ay < by ? by : ay) {}
  bool Holds(int16_t x, int16_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The sector east of (midx, midy): the nearest linedef crossing the ray
// towards increasing x, and its side that faces the point.
int16_t PickSector(int32_t midx, int32_t midy) {
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, 0);
  // 32 bits: with MapMaxX at 32767 a 16-bit start would wrap and take nothing.
  int32_t bestdist = int32_t(MapMaxX) + 1;
  int16_t bestside = -1;
  bool found = false;
  for (int16_t n = 0; n < NumLineDefs; n++) {
    Vertex s, e;
    if (!LineDefEnds(n, &s, &e)) continue;
    // A vertex exactly at midy is not above it, so of two linedefs meeting
    // there exactly one crosses; horizontal ones never do.
    if ((s.y > midy) == (e.y > midy)) continue;
    // 64-bit product: a line spanning the whole coordinate range overflows 32.
    int32_t x = s.x + int32_t(int64_t(e.x - s.x) * (midy - s.y) / (e.y - s.y));
    if (x >= midx && x < bestdist) {
      bestdist = x;
      bestside = s.y > e.y ? LineDefs[n].sidedef1 : LineDefs[n].sidedef2;
      found = true;
    }
  }
  if (!found) return -1;
  return SectorOfSideDef(bestside);
}

}  // namespace

int16_t GetCurObject(int16_t objtype, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  MapBox box(x0, y0, x1, y1);
  switch (objtype) {
    case KIND_THING:
      ObjectsNeeded(KIND_THING, 0);
      for (int16_t n = 0; n < NumThings; n++)
        if (box.Holds(Things[n].xpos, Things[n].ypos)) return n;
      return -1;
    case KIND_LINEDEF:
      ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
      for (int16_t n = 0; n < NumLineDefs; n++) {
        Vertex s, e;
        if (LineDefEnds(n, &s, &e) && IsLineDefInside(n, box.x0, box.y0, box.x1, box.y1)) return n;
      }
      return -1;
    case KIND_VERTEX:
      ObjectsNeeded(KIND_VERTEX, 0);
      for (int16_t n = 0; n < NumVertexes; n++)
        if (box.Holds(Vertexes[n].x, Vertexes[n].y)) return n;
      return -1;
    case KIND_SECTOR:
      // The centre in 32 bits: a box near +-32767 must not wrap to the far side.
      return PickSector((int32_t(box.x0) + box.x1) / 2, (int32_t(box.y0) + box.y1) / 2);
  }
  return -1;
}

SelPtr SelectObjectsInBox(int16_t objtype, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  MapBox box(x0, y0, x1, y1);
  SelPtr list = nullptr;
  switch (objtype) {
    case KIND_THING:
      ObjectsNeeded(KIND_THING, 0);
      for (int16_t n = 0; n < NumThings; n++)
        if (box.Holds(Things[n].xpos, Things[n].ypos)) Prepend(&list, n);
      break;
    case KIND_LINEDEF:
      ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
      for (int16_t n = 0; n < NumLineDefs; n++) {
        Vertex s, e;
        if (LineDefEnds(n, &s, &e) && box.Holds(s.x, s.y) && box.Holds(e.x, e.y)) Prepend(&list, n);
      }
      break;
    case KIND_VERTEX:
      ObjectsNeeded(KIND_VERTEX, 0);
      for (int16_t n = 0; n < NumVertexes; n++)
        if (box.Holds(Vertexes[n].x, Vertexes[n].y)) Prepend(&list, n);
      break;
    case KIND_SECTOR: {
      ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, 0);
      // A sector stays when no linedef that borders it reaches outside the
      // box; a linedef whose ends are unknown counts as reaching outside.
      std::vector<char> keep(NumSectors > 0 ? NumSectors : 0, 1);
      for (int16_t n = 0; n < NumLineDefs; n++) {
        Vertex s, e;
        if (LineDefEnds(n, &s, &e) && box.Holds(s.x, s.y) && box.Holds(e.x, e.y)) continue;
        int16_t front = SectorOfSideDef(LineDefs[n].sidedef1), back = SectorOfSideDef(LineDefs[n].sidedef2);
        if (front >= 0) keep[front] = 0;
        if (back >= 0) keep[back] = 0;
      }
      for (int16_t n = 0; n < NumSectors; n++)
        if (keep[n]) Prepend(&list, n);
      break;
    }
  }
  return list;
}

namespace {

// A line 3 pixels thick: the line and its neighbours across its minor axis.
void ThickMapLine(int16_t xs, int16_t ys, int16_t xe, int16_t ye) {
  int sx0 = MapToScreenX(xs), sy0 = MapToScreenY(ys), sx1 = MapToScreenX(xe), sy1 = MapToScreenY(ye);
  bool flat = abs(sx1 - sx0) >= abs(sy1 - sy0);
  for (int off = -1; off <= 1; off++) {
    if (flat)
      I_Line(sx0, sy0 + off, sx1, sy1 + off);
    else
      I_Line(sx0 + off, sy0, sx1 + off, sy1);
  }
}

// A square of half-side half around a map point, as four map lines.
void MapSquare(int16_t x, int16_t y, int32_t half) {
  int16_t left = ClampToMap(x - half), right = ClampToMap(x + half);
  int16_t bottom = ClampToMap(y - half), top = ClampToMap(y + half);
  DrawMapLine(left, bottom, right, bottom);
  DrawMapLine(right, bottom, right, top);
  DrawMapLine(right, top, left, top);
  DrawMapLine(left, top, left, bottom);
}

void HighlightSector(int16_t sector, int16_t color);

void HighlightLineDef(int16_t linedef, int16_t color) {
  SetColor(color);
  Vertex s, e;
  if (LineDefEnds(linedef, &s, &e)) {
    // Midpoint and tick in 32 bits, so that a long line near the edge of the
    // map does not draw its tick on the far side.
    int32_t mx = (int32_t(s.x) + e.x) / 2, my = (int32_t(s.y) + e.y) / 2;
    DrawMapLine(int16_t(mx), int16_t(my), ClampToMap(mx + (int32_t(e.y) - s.y) / 3),
                ClampToMap(my + (int32_t(s.x) - e.x) / 3));
    ThickMapLine(s.x, s.y, e.x, e.y);
  }
  int16_t tag = LineDefs[linedef].tag;
  if (color != LIGHTRED && tag != 0)
    for (int16_t n = 0; n < NumSectors; n++)
      if (Sectors[n].tag == tag) HighlightSector(n, LIGHTRED);
}

void HighlightSector(int16_t sector, int16_t color) {
  SetColor(color);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    if (SectorOfSideDef(ld.sidedef1) != sector && SectorOfSideDef(ld.sidedef2) != sector) continue;
    Vertex s, e;
    if (LineDefEnds(n, &s, &e)) ThickMapLine(s.x, s.y, e.x, e.y);
  }
  int16_t tag = Sectors[sector].tag;
  if (color != LIGHTRED && tag != 0)
    for (int16_t n = 0; n < NumLineDefs; n++)
      if (LineDefs[n].tag == tag) HighlightLineDef(n, LIGHTRED);
}

}  // namespace

void HighlightObject(int16_t objtype, int16_t objnum, int16_t color) {
  // Clipped to the edition's map area, whose top-left corner the map
  // transform takes as its origin.
  I_SetViewport(0, MapViewTop, ScrMaxX - MapViewRightMargin, ScrMaxY - MapViewBottomMargin, 1);
  I_SetWriteMode(I_XOR_PUT);
  SetColor(color);
  switch (objtype) {
    case KIND_THING:
      ObjectsNeeded(KIND_THING, 0);
      if (ThingOrNone(objnum) >= 0) {
        const Thing &t = Things[objnum];
        MapSquare(t.xpos, t.ypos, int16_t(GetThingRadius(t.type) * 3 / 2));
      }
      break;
    case KIND_VERTEX:
      ObjectsNeeded(KIND_VERTEX, 0);
      if (VertexOrNone(objnum) >= 0) MapSquare(Vertexes[objnum].x, Vertexes[objnum].y, Scale < 5 ? 12 : 20);
      break;
    case KIND_LINEDEF:
      // Also the sidedefs: the tagged sectors are drawn by their borders.
      ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, 0);
      if (LineDefOrNone(objnum) >= 0) HighlightLineDef(objnum, color);
      break;
    case KIND_SECTOR:
      ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, 0);
      if (SectorOrNone(objnum) >= 0) HighlightSector(objnum, color);
      break;
  }
  I_SetWriteMode(I_COPY_PUT);
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 1);
}

void HighlightSelection(int16_t objtype, SelPtr list) {
  for (SelPtr cur = list; cur; cur = cur->next) HighlightObject(objtype, cur->objnum, GREEN);
}

void DropStaleObjects(int16_t mode, int16_t *cur, int16_t *old, SelPtr *sel) {
  int16_t max = GetMaxObjectNum(mode);
  if (*cur > max) *cur = -1;
  if (*old > max) *old = -1;
  SelPtr *at = sel;
  while (*at) {
    if ((*at)->objnum > max) {
      SelPtr gone = *at;
      *at = gone->next;
      gone->next = nullptr;
      ForgetSelection(&gone);
    } else {
      at = &(*at)->next;
    }
  }
}
