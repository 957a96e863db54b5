// The map of the level in each edit mode, with its grid.
#include "session/mapdraw.h"

#include "gfx/gfx.h"
#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "core/zel.h"
#include "vocab/things.h"

namespace {

// The mask rounds down to a multiple of grid, also below zero, which holds only when grid is a
// power of two. It must be above 0, or the loops would not advance.
void DrawGrid(int16_t grid) {
  // In 32 bits, and cut to the map's range, so that a view near the edge
  // of the map neither wraps the bounds nor loops without end.
  const int32_t mask = ~((int32_t)grid - 1);
  const int32_t scale = Scale;
  // With OrigX 100, ScrCenterX 320, scale 1 and grid 64, the left edge -220 becomes -256. On the
  // right, grid is added before masking, so that the last line falls at or past the edge.
  int32_t xmin = ((int32_t)OrigX - (int32_t)ScrCenterX * scale) & mask;
  int32_t xmax = ((int32_t)OrigX + (int32_t)(ScrMaxX - ScrCenterX) * scale + grid) & mask;
  int32_t ymin = ((int32_t)OrigY + (int32_t)(ScrCenterY - ScrMaxY + MapViewTop) * scale - grid) & mask;
  int32_t ymax = ((int32_t)OrigY + (int32_t)(ScrCenterY + MapViewTop) * scale) & mask;
  if (xmin < -32768) xmin = -32768;
  if (ymin < -32768) ymin = -32768;
  if (xmax > 32767) xmax = 32767;
  if (ymax > 32767) ymax = 32767;
  SetColor(GridColor);
  for (int32_t x = xmin; x <= xmax; x += grid) DrawMapLine((int16_t)x, (int16_t)ymin, (int16_t)x, (int16_t)ymax);
  for (int32_t y = ymin; y <= ymax; y += grid) DrawMapLine((int16_t)xmin, (int16_t)y, (int16_t)xmax, (int16_t)y);
}

// The colour of a linedef in an edit mode.
int16_t LineDefColour(int16_t editmode, const LineDef &ld) {
  // Bit 0 of the flags is Doom's impassable bit.
  int16_t plain = (ld.flags & 1) ? WHITE : LIGHTGRAY;
  switch (editmode) {
    case KIND_THING: return plain;
    case KIND_LINEDEF:
      // Both fields are tested together first, or the single tests below would hide this case.
      if (ld.type != 0 && ld.tag != 0) return LIGHTMAGENTA;
      if (ld.type != 0) return LIGHTGREEN;
      if (ld.tag != 0) return LIGHTRED;
      return plain;
    case KIND_VERTEX: return LIGHTGRAY;
    case KIND_SECTOR: {
      int16_t colour;
      int16_t s1 = SectorOfSideDef(ld.sidedef1);
      if (s1 < 0)
        colour = LIGHTRED;
      else if (Sectors[s1].tag != 0)
        colour = LIGHTGREEN;
      else if (Sectors[s1].special != 0)
        colour = LIGHTCYAN;
      else
        colour = plain;
      // A missing second side is normal and keeps the first side's colour. A present one overrides
      // it only when it has something to show: tag 5 in front and only a special behind gives
      // LIGHTCYAN.
      if (SideDefOrNone(ld.sidedef2) >= 0) {
        int16_t s2 = SectorOfSideDef(ld.sidedef2);
        if (s2 < 0)
          colour = LIGHTRED;
        else if (Sectors[s2].tag != 0)
          colour = LIGHTGREEN;
        else if (Sectors[s2].special != 0)
          colour = LIGHTCYAN;
      }
      return colour;
    }
  }
  // DrawMapObjects passes only the four modes above, so its calls do not get here.
  return -1;
}

void DrawLineDefs(int16_t editmode) {
  // Sector colours are looked up through the sidedefs, so that mode needs two more kinds of
  // object.
  if (editmode == KIND_SECTOR)
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_SECTOR, KIND_VERTEX, 0);
  else
    ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
  // No colour is -1, so the first line drawn sets its own; after that SetColor is called only on a
  // change.
  int16_t current = -1;
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    int16_t s = VertexOrNone(ld.start), e = VertexOrNone(ld.end);
    // A linedef with an unusable end is skipped before its number can index Vertexes.
    if (s < 0 || e < 0) continue;
    int16_t colour = LineDefColour(editmode, ld);
    if (colour != current) SetColor(current = colour);
    if (editmode == KIND_VERTEX)
      DrawMapVector(Vertexes[s].x, Vertexes[s].y, Vertexes[e].x, Vertexes[e].y);
    else
      DrawMapLine(Vertexes[s].x, Vertexes[s].y, Vertexes[e].x, Vertexes[e].y);
  }
}

void DrawVertices() {
  ObjectsNeeded(KIND_VERTEX, 0);
  // The circle's radius stays between 5 and 25: Scale 1 gives 5, Scale 4 gives 10, Scale 20 gives
  // 25.
  int16_t r = Scale / 2;
  if (r < 1) r = 1;
  if (r > 5) r = 5;
  SetColor(LIGHTGREEN);
  for (int16_t n = 0; n < NumVertexes; n++) DrawMapCircle(Vertexes[n].x, Vertexes[n].y, (int16_t)(r * 5));
}

void DrawThings(int16_t editmode) {
  ObjectsNeeded(KIND_THING, 0);
  if (editmode == KIND_THING) {
    for (int16_t n = 0; n < NumThings; n++) {
      const Thing &t = Things[n];
      int16_t r = GetThingRadius(t.type);
      SetColor(GetThingColour(t.type));
      // The sums are wider than 16 bits: 32760 + 20 is 32780, which would wrap to -32756 if simply
      // narrowed.
      DrawMapLine(ClampToMap(t.xpos - r), t.ypos, ClampToMap(t.xpos + r), t.ypos);
      DrawMapLine(t.xpos, ClampToMap(t.ypos - r), t.xpos, ClampToMap(t.ypos + r));
      DrawMapCircle(t.xpos, t.ypos, r);
    }
  } else {
    SetColor(LIGHTGRAY);
    for (int16_t n = 0; n < NumThings; n++) {
      const Thing &t = Things[n];
      DrawMapLine(ClampToMap(t.xpos - 10), t.ypos, ClampToMap(t.xpos + 10), t.ypos);
      DrawMapLine(t.xpos, ClampToMap(t.ypos - 10), t.xpos, ClampToMap(t.ypos + 10));
    }
  }
}

}  // namespace

// The order is the stacking order: later drawing covers earlier, so the grid lies beneath and the
// things on top. An edit mode outside the four gets only the grid and the things.
void DrawMapObjects(int16_t editmode, int16_t grid) {
  if (grid > 0) DrawGrid(grid);
  if (editmode == KIND_THING || editmode == KIND_LINEDEF || editmode == KIND_VERTEX || editmode == KIND_SECTOR)
    DrawLineDefs(editmode);
  if (editmode == KIND_VERTEX) DrawVertices();
  DrawThings(editmode);
}
