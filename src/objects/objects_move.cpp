// Dragging, rotating and scaling a selection.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "gfx/menus.h"
#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "core/zel.h"

namespace {

// The drag reference. Kept wider than a map coordinate: a pointer near the
// edge of the map snaps to a point just beyond it.
int32_t RefX = 0, RefY = 0;
// The editor calls the move on every turn of its loop while dragging; a
// refused step beeps only once per drag.
bool DragRefusalTold = false;

bool InMapRange(int64_t v) { return v >= -32768 && v <= 32767; }

void RefuseDragStep() {
  if (!DragRefusalTold) Beep();
  DragRefusalTold = true;
}

// Moves the listed things or vertices by the step from the reference to
// (x, y), all of them or, when one would leave the map's range, none.
int16_t MovePoints(int16_t objtype, SelPtr list, int32_t x, int32_t y) {
  int32_t dx = x - RefX, dy = y - RefY;
  if (dx == 0 && dy == 0) return 0;
  ObjectsNeeded(objtype, 0);
  for (SelPtr cur = list; cur; cur = cur->next) {
    int32_t px = objtype == KIND_THING ? Things[cur->objnum].xpos : Vertexes[cur->objnum].x;
    int32_t py = objtype == KIND_THING ? Things[cur->objnum].ypos : Vertexes[cur->objnum].y;
    if (!InMapRange(px + dx) || !InMapRange(py + dy)) {
      RefuseDragStep();
      return 0;
    }
  }
  for (SelPtr cur = list; cur; cur = cur->next) {
    if (objtype == KIND_THING) {
      Things[cur->objnum].xpos = int16_t(Things[cur->objnum].xpos + dx);
      Things[cur->objnum].ypos = int16_t(Things[cur->objnum].ypos + dy);
    } else {
      Vertexes[cur->objnum].x = int16_t(Vertexes[cur->objnum].x + dx);
      Vertexes[cur->objnum].y = int16_t(Vertexes[cur->objnum].y + dy);
    }
  }
  RefX = x;
  RefY = y;
  MadeChanges = 1;
  if (objtype == KIND_VERTEX) MadeMapChanges = 1;
  return 1;
}

// The rotation of the graphics layer (add 0.5, then truncate), without its
// 16-bit limit: the offsets of a wide selection from its centre, and the
// results of a large scale, can pass it.
void RotateWide(int32_t x, int32_t y, double angle, double scale, int64_t *rx, int64_t *ry) {
  double r = sqrt((double)x * x + (double)y * y);
  double theta = atan2((double)y, (double)x) + angle;
  // Rounded to the nearest, halves away from zero, so that turns that add
  // up to none bring points back where they were.
  double fx = std::round(r * scale * cos(theta)), fy = std::round(r * scale * sin(theta));
  // Anything this far out is refused by the range check anyway.
  *rx = std::isfinite(fx) && fabs(fx) < 1e9 ? (int64_t)fx : INT64_MAX;
  *ry = std::isfinite(fy) && fabs(fy) < 1e9 ? (int64_t)fy : INT64_MAX;
}

void RefuseRotation(const char *why) {
  Beep();
  Notify(-1, -1, "Cannot rotate or scale the selection:", why);
}

// Rotates and scales the listed things or vertices about their centre;
// refused as a whole when a point would leave the map's range or a linedef
// would lose its length.
void RotatePoints(int16_t objtype, SelPtr list, double angle, double scale) {
  ObjectsNeeded(objtype, 0);
  auto xof = [&](int16_t n) { return objtype == KIND_THING ? Things[n].xpos : Vertexes[n].x; };
  auto yof = [&](int16_t n) { return objtype == KIND_THING ? Things[n].ypos : Vertexes[n].y; };
  int64_t sumx = 0, sumy = 0, n = 0;
  for (SelPtr cur = list; cur; cur = cur->next, n++) {
    sumx += xof(cur->objnum);
    sumy += yof(cur->objnum);
  }
  int32_t cx = int32_t((sumx + n / 2) / n), cy = int32_t((sumy + n / 2) / n);
  std::vector<int16_t> nums;
  std::vector<Vertex> placed;
  for (SelPtr cur = list; cur; cur = cur->next) {
    int64_t dx, dy;
    RotateWide(xof(cur->objnum) - cx, yof(cur->objnum) - cy, angle, scale, &dx, &dy);
    int64_t x = dx == INT64_MAX ? dx : cx + dx, y = dy == INT64_MAX ? dy : cy + dy;
    if (objtype == KIND_VERTEX && InMapRange(x) && InMapRange(y)) {
      x = (x + 4) & ~int64_t(7);
      y = (y + 4) & ~int64_t(7);
    }
    if (!InMapRange(x) || !InMapRange(y)) {
      RefuseRotation("it would leave the map's coordinates");
      return;
    }
    nums.push_back(cur->objnum);
    placed.push_back(Vertex{int16_t(x), int16_t(y)});
  }
  if (objtype == KIND_VERTEX) {
    // Where every vertex ends up, to find a linedef whose ends meet.
    ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
    std::vector<Vertex> after(Vertexes, Vertexes + NumVertexes);
    for (size_t i = 0; i < nums.size(); i++) after[nums[i]] = placed[i];
    auto same = [](const Vertex &a, const Vertex &b) { return a.x == b.x && a.y == b.y; };
    for (int16_t i = 0; i < NumLineDefs; i++) {
      int16_t s = VertexOrNone(LineDefs[i].start), e = VertexOrNone(LineDefs[i].end);
      if (s < 0 || e < 0 || same(Vertexes[s], Vertexes[e]) || !same(after[s], after[e])) continue;
      char why[60];
      snprintf(why, sizeof why, "LineDef #%d would have no length", i);
      RefuseRotation(why);
      return;
    }
    ObjectsNeeded(KIND_VERTEX, 0);
  }
  for (size_t i = 0; i < nums.size(); i++) {
    if (objtype == KIND_THING) {
      Things[nums[i]].xpos = placed[i].x;
      Things[nums[i]].ypos = placed[i].y;
    } else {
      Vertexes[nums[i]] = placed[i];
    }
  }
  MadeChanges = 1;
  if (objtype == KIND_VERTEX) MadeMapChanges = 1;
}

}  // namespace

int32_t ListLength(SelPtr list) {
  int32_t n = 0;
  for (; list; list = list->next) n++;
  return n;
}

SelPtr VerticesOfObjects(int16_t objtype, SelPtr list) {
  if (objtype != KIND_LINEDEF && objtype != KIND_SECTOR) return nullptr;
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  std::vector<char> held(size_t(NumVertexes > 0 ? NumVertexes : 0), 0);
  SelPtr verts = nullptr;
  auto add = [&](int16_t v) {
    v = VertexOrNone(v);
    if (v < 0 || held[v]) return;
    held[v] = 1;
    SelectObject(&verts, v);
  };
  if (objtype == KIND_LINEDEF) {
    for (SelPtr cur = list; cur; cur = cur->next) {
      add(LineDefs[cur->objnum].start);
      add(LineDefs[cur->objnum].end);
    }
    return verts;
  }
  std::vector<char> listed(size_t(NumSectors > 0 ? NumSectors : 0), 0);
  for (SelPtr cur = list; cur; cur = cur->next) listed[cur->objnum] = 1;
  for (int16_t i = 0; i < NumLineDefs; i++) {
    int16_t s1 = SectorOfSideDef(LineDefs[i].sidedef1), s2 = SectorOfSideDef(LineDefs[i].sidedef2);
    if ((s1 >= 0 && listed[s1]) || (s2 >= 0 && listed[s2])) {
      add(LineDefs[i].start);
      add(LineDefs[i].end);
    }
  }
  return verts;
}

int16_t MoveObjectsToCoords(int16_t objtype, SelPtr list, int16_t x, int16_t y, int16_t grid) {
  int32_t sx = x, sy = y;
  if (grid > 0) {
    sx = (sx + grid / 2) & ~int32_t(grid - 1);
    sy = (sy + grid / 2) & ~int32_t(grid - 1);
  }
  if (!list) {
    RefX = sx;
    RefY = sy;
    DragRefusalTold = false;
    return 1;
  }
  if (sx == RefX && sy == RefY) return 0;
  switch (objtype) {
    case KIND_THING:
    case KIND_VERTEX: CheckObjectList(objtype, list, "MoveObjectsToCoords"); return MovePoints(objtype, list, sx, sy);
    case KIND_LINEDEF:
    case KIND_SECTOR: {
      CheckObjectList(objtype, list, "MoveObjectsToCoords");
      SelPtr verts = VerticesOfObjects(objtype, list);
      int16_t moved = 1;
      if (verts)
        moved = MovePoints(KIND_VERTEX, verts, sx, sy);
      else {
        RefX = sx;
        RefY = sy;
      }
      ForgetSelection(&verts);
      return moved;
    }
    default: return 1;
  }
}

void RotateAndScaleObjects(int16_t objtype, SelPtr list, double angle, double scale) {
  // No turn and no scale moves nothing, not even a vertex off the grid of 8.
  if (!list || (angle == 0 && scale == 1)) return;
  switch (objtype) {
    case KIND_THING:
    case KIND_VERTEX:
      CheckObjectList(objtype, list, "RotateAndScaleObjects");
      RotatePoints(objtype, list, angle, scale);
      break;
    case KIND_LINEDEF:
    case KIND_SECTOR: {
      CheckObjectList(objtype, list, "RotateAndScaleObjects");
      SelPtr verts = VerticesOfObjects(objtype, list);
      if (verts) RotatePoints(KIND_VERTEX, verts, angle, scale);
      ForgetSelection(&verts);
      break;
    }
    default: break;
  }
}
