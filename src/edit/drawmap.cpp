// The map display: the map of the level in each edit mode with its grid,
// the menu bar, the status line and info box, and moving the view to an
// object.
#include "edit/drawmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "edit/autosave.h"
#include "edit/drawmode.h"
#include "edit/edit.h"
#include "edit/editmenus.h"
#include "edit/editrules.h"
#include "session/mapdraw.h"
#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"
#include "core/zel.h"
#include "vocab/games.h"
#include "vocab/things.h"

namespace {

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

void DrawMap(int16_t editmode, int16_t grid, const EditorGestures &gesture) {
  I_SetViewport(0, 19, ScrMaxX - 186, ScrMaxY - 19, 1);
  ClearScreen();
  DrawMapObjects(editmode, HideGrid ? 0 : grid);
  // The rows between the menu bar and the map belong to neither box: what
  // was drawn across them (the rulers of a standard shape) goes with the
  // redraw, as it goes everywhere else.
  I_SetViewport(0, 17, ScrMaxX, 17, 1);
  ClearScreen();
  I_SetViewport(0, 18, ScrMaxX - 186, 18, 1);
  ClearScreen();
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
  DrawMenuBar();
  InfoBox(editmode, grid, gesture);
}

void InfoBox(int16_t editmode, int16_t grid, const EditorGestures &gesture) {
  DrawScreenBox3D(0, ScrMaxY - 18, ScrMaxX - 186, ScrMaxY);
  DrawScreenBox3D(ScrMaxX - 185, ScrMaxY - 56, ScrMaxX, ScrMaxY);
  int16_t mx, my;
  PointerPosition(&mx, &my);
  // The game sits at the box's right end; the file name stops short of it.
  char game[24];
  snprintf(game, sizeof game, "Game: %s", GetGameName(Game));
  int16_t game_x = int16_t(ScrMaxX - 196 - 8 * int16_t(strlen(game)));
  // "Autosaved" stands just before it for two seconds after an autosave.
  int16_t notice_x = int16_t(game_x - 8 * 10);
  // A long file name (a patch WAD named with its directory) is cut after
  // the last whole character that fits, never through one.
  int16_t limit_x = int16_t((AutosaveNoticeShown() ? notice_x : game_x) - 9);
  int fits = (limit_x - 10 + 1) / 8;
  const char *name = WorkFilename ? WorkFilename : "";
  std::vector<char> status(strlen(name) + 64);
  snprintf(status.data(), status.size(), "Editing: %s    [ Free Mem: %lu ] ", name, (unsigned long)FarCoreLeft());
  if (fits >= 0 && (size_t)fits < strlen(status.data())) status[(size_t)fits] = '\0';
  DrawScreenText(10, ScrMaxY - 13, "%s", status.data());
  DrawScreenText(game_x, int16_t(ScrMaxY - 13), "%s", game);
  if (AutosaveNoticeShown()) DrawScreenText(notice_x, int16_t(ScrMaxY - 13), "Autosaved");
  DrawScreenText(ScrMaxX - 180, ScrMaxY - 52, "X,Y   : %i,%i", ScreenToMapX(mx), ScreenToMapY(my));
  DrawScreenText(-1, -1, "Scale : 1:%d", Scale);
  DrawScreenText(-1, -1, "Grid  : %d", grid);
  if (DrawingLines)
    DrawScreenText(-1, -1, "LMode : [Draw]");
  else if (editmode == KIND_VERTEX && gesture.EditType == 1)
    DrawScreenText(-1, -1, "LMode : [AutoLink]");
  else if (editmode == KIND_THING && gesture.EditType == 1)
    DrawScreenText(-1, -1, "LMode : [Stamp]");
  else if (gesture.DragObject)
    DrawScreenText(-1, -1, "LMode : [Dragging]");
  else if (gesture.StretchSelBox)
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
