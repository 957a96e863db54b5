// zel's map display: the map over the whole screen about its centre, the
// selection, the current object in yellow, the menu bar and, while
// InfoShown, the status line, with the object panel on top.
#include "earlier/editor.h"
#include "gfx/gfx.h"
#include "level/levels.h"
#include "core/memory.h"
#include "platform/screen.h"
#include "session/mapdraw.h"
#include "core/zel.h"
#include "vocab/names.h"
#include "wad/wads.h"

namespace earlier {

namespace {

void DrawMenuBar() {
  DrawScreenBox3D(0, 0, ScrMaxX, 16);
  SetColor(WHITE);
  DrawScreenText(20, 4, "File  Edit  Search  Options");
  DrawScreenText(20, 6, "_     _     _       _      ");
  DrawScreenText((int16_t)(ScrMaxX + 1 - 45), 4, "Help");
  DrawScreenText((int16_t)(ScrMaxX + 1 - 45), 6, "_   ");
}

void DrawStatusLine(int16_t mode) {
  DrawScreenBox3D(0, (int16_t)(ScrMaxY - 12), ScrMaxX, ScrMaxY);
  SetColor(BLACK);
  char level[9] = "";
  if (Level) EntryNameText(Level->dir.name, level);
  int16_t y = (int16_t)(ScrMaxY - 9);
  DrawScreenText(5, y, "Editing %s on %s", GetEditModeName(mode), level);
  DrawScreenText((int16_t)((ScrMaxX + 1) / 2), y, "Free mem: %lu", (unsigned long)FarCoreLeft());
  DrawScreenText((int16_t)(ScrMaxX + 1 - 140), y, "Press F1 for Help");
}

}  // namespace

void DrawMap(const EditorState &st) {
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 1);
  ClearScreen();
  DrawMapObjects(st.EditMode, st.GridScale);
  HighlightSelection(st.EditMode, st.Selected);
  if (st.CurObject >= 0) HighlightObject(st.EditMode, st.CurObject, YELLOW);
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
  DrawMenuBar();
  if (InfoShown) DrawStatusLine(st.EditMode);
  DisplayObjectInfo(st.EditMode, st.CurObject);
}

}  // namespace earlier
