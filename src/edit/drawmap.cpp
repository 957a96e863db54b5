// The map display: the map of the level in each edit mode with its grid,
// the menu bar, the status line and info box, and moving the view to an
// object.
#include "edit/drawmap.h"

#include <cstdlib>

#include "edit/edit.h"
#include "edit/editmenus.h"
#include "edit/editrules.h"
#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "level/memory.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"
#include "shell/zel.h"
#include "vocab/things.h"

namespace {

void DrawGrid(int16_t grid) {
  // In 32 bits, and cut to the map's range, so that a view near the edge
  // of the map neither wraps the bounds nor loops without end.
  const int32_t mask = ~((int32_t)grid - 1);
  const int32_t scale = Scale;
  int32_t xmin = ((int32_t)OrigX - (int32_t)ScrCenterX * scale) & mask;
  int32_t xmax = ((int32_t)OrigX + (int32_t)(ScrMaxX - ScrCenterX) * scale + grid) & mask;
  int32_t ymin = ((int32_t)OrigY + (int32_t)(ScrCenterY - ScrMaxY + 19) * scale - grid) & mask;
  int32_t ymax = ((int32_t)OrigY + (int32_t)(ScrCenterY + 19) * scale) & mask;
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
  int16_t plain = (ld.flags & 1) ? WHITE : LIGHTGRAY;
  switch (editmode) {
    case KIND_THING: return plain;
    case KIND_LINEDEF:
      if (ld.type > 0 && ld.tag > 0) return LIGHTMAGENTA;
      if (ld.type > 0) return LIGHTGREEN;
      if (ld.tag > 0) return LIGHTRED;
      return plain;
    case KIND_VERTEX: return LIGHTGRAY;
    case KIND_SECTOR: {
      int16_t colour;
      int16_t s1 = SectorOfSideDef(ld.sidedef1);
      if (s1 < 0)
        colour = LIGHTRED;
      else if (Sectors[s1].tag > 0)
        colour = LIGHTGREEN;
      else if (Sectors[s1].special > 0)
        colour = LIGHTCYAN;
      else
        colour = plain;
      if (SideDefOrNone(ld.sidedef2) >= 0) {
        int16_t s2 = SectorOfSideDef(ld.sidedef2);
        if (s2 < 0)
          colour = LIGHTRED;
        else if (Sectors[s2].tag > 0)
          colour = LIGHTGREEN;
        else if (Sectors[s2].special > 0)
          colour = LIGHTCYAN;
      }
      return colour;
    }
  }
  return -1;
}

void DrawLineDefs(int16_t editmode) {
  if (editmode == KIND_SECTOR)
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_SECTOR, KIND_VERTEX, 0);
  else
    ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
  int16_t current = -1;
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    int16_t s = VertexOrNone(ld.start), e = VertexOrNone(ld.end);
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

void DrawMenuBar() {
  const EditorMenuBar &bar = *EditorBar;
  DrawScreenBox3D(0, 0, ScrMaxX, 16);
  SetColor(WHITE);
  DrawScreenText(20, 4, "%s", bar.words);
  DrawScreenText(20, 6, "%s", bar.underlines);
  DrawScreenText(ScrMaxX - 45, 4, "%s", bar.help_word);
  DrawScreenText(ScrMaxX - 45, 6, "%s", bar.help_underline);
}

// The pointer's position without taking new input from a script.
void PointerPosition(int16_t *x, int16_t *y) {
  if (!UseMouse) {
    *x = PointerX, *y = PointerY;
    return;
  }
  int mx, my;
  I_MousePeek(&mx, &my, nullptr);
  *x = (int16_t)mx, *y = (int16_t)my;
}

// The object of a kind under the pick box of the pointer.
int16_t ObjectUnderPointer(int16_t objtype) {
  return GetCurObject(objtype, ScreenToMapX((int16_t)(PointerX - 4)), ScreenToMapY((int16_t)(PointerY - 4)),
                      ScreenToMapX((int16_t)(PointerX + 4)), ScreenToMapY((int16_t)(PointerY + 4)));
}

// Centres the view on (x, y) with the pointer on that point as drawn.
void CentreOnObjectPoint(int16_t x, int16_t y) {
  CenterMapAroundCoords(x, y);
  // The map area starts 19 rows down, so the point is drawn 19 rows below
  // the centre row; the pick box must lie over it.
  PointerY = (int16_t)(ScrCenterY + 19);
}

int16_t SectorAtCentre() { return GetCurObject(KIND_SECTOR, OrigX, OrigY, OrigX, OrigY); }

}  // namespace

void DrawMap(int16_t editmode, int16_t grid) {
  I_SetViewport(0, 19, ScrMaxX - 186, ScrMaxY - 19, 1);
  ClearScreen();
  if (grid > 0 && !HideGrid) DrawGrid(grid);
  if (editmode == KIND_THING || editmode == KIND_LINEDEF || editmode == KIND_VERTEX || editmode == KIND_SECTOR)
    DrawLineDefs(editmode);
  if (editmode == KIND_VERTEX) DrawVertices();
  DrawThings(editmode);
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
  DrawMenuBar();
  InfoBox(editmode, grid);
}

void InfoBox(int16_t editmode, int16_t grid) {
  DrawScreenBox3D(0, ScrMaxY - 18, ScrMaxX - 186, ScrMaxY);
  DrawScreenBox3D(ScrMaxX - 185, ScrMaxY - 56, ScrMaxX, ScrMaxY);
  int16_t mx, my;
  PointerPosition(&mx, &my);
  DrawScreenText(10, ScrMaxY - 13, "Editing: %s    [ Free Mem: %lu ] ", WorkFilename ? WorkFilename : "",
                 (unsigned long)FarCoreLeft());
  DrawScreenText(ScrMaxX - 180, ScrMaxY - 52, "X,Y   : %i,%i", ScreenToMapX(mx), ScreenToMapY(my));
  DrawScreenText(-1, -1, "Scale : 1:%d", Scale);
  DrawScreenText(-1, -1, "Grid  : %d", grid);
  if (editmode == KIND_VERTEX && EditType == 1)
    DrawScreenText(-1, -1, "LMode : [AutoLink]");
  else if (editmode == KIND_THING && EditType == 1)
    DrawScreenText(-1, -1, "LMode : [Stamp]");
  else if (DragObject)
    DrawScreenText(-1, -1, "LMode : [Dragging]");
  else if (StretchSelBox)
    DrawScreenText(-1, -1, "LMode : [Select Box]");
  else
    DrawScreenText(-1, -1, "LMode : [Mark/Unmark]");
  if (I_ShiftState() & (I_SHIFT_LEFT | I_SHIFT_RIGHT | I_SHIFT_CAPS))
    DrawScreenText(-1, -1, "RMode : [Edit]");
  else
    DrawScreenText(-1, -1, "RMode : [Drag & Drop]");
}

void CenterMapAroundCoords(int16_t x, int16_t y) {
  OrigX = x;
  OrigY = y;
  PointerX = ScrCenterX;
  PointerY = ScrCenterY;
}

void GoToObject(int16_t objtype, int16_t objnum) {
  if (objnum < 0 || objnum > GetMaxObjectNum(objtype)) return;
  int16_t x = OrigX, y = OrigY;
  GetObjectCoords(objtype, objnum, &x, &y);
  CentreOnObjectPoint(x, y);
  int16_t saved = Scale;
  while (Scale > 1 && ObjectUnderPointer(objtype) != objnum) Scale--;

  if (objtype == KIND_SECTOR && SectorAtCentre() != objnum) {
    // The sector's reference point lies outside it: look just inside, next
    // to the first linedef that borders it.
    Scale = saved;
    int16_t first = -1;
    for (int16_t n = 0; n < NumLineDefs && first < 0; n++) {
      ObjectsNeeded(KIND_LINEDEF, 0);
      int16_t sd1 = LineDefs[n].sidedef1, sd2 = LineDefs[n].sidedef2;
      ObjectsNeeded(KIND_SIDEDEF, 0);
      if (SectorOfSideDef(sd1) == objnum || SectorOfSideDef(sd2) == objnum) first = n;
    }
    if (first >= 0) {
      int16_t lx = x, ly = y;
      GetObjectCoords(KIND_LINEDEF, first, &lx, &ly);
      int32_t dx = (int32_t)x - lx, dy = (int32_t)y - ly;
      uint16_t d = (uint16_t)ComputeDist(ClampToMap(labs(dx)), ClampToMap(labs(dy))) / 7;
      if (d < 2) d = 2;
      CentreOnObjectPoint(ClampToMap(lx + dx / d), ClampToMap(ly + dy / d));
      while (Scale > 1 && SectorAtCentre() != objnum) Scale--;
    }
  }
  if (UseMouse) SetMouseCoords(PointerX, PointerY);
}
