// The keys every map editor of today has.
#include "edit/shortcuts.h"

#include <algorithm>

#include "edit/drawmode.h"
#include "edit/editrules.h"
#include "edit/remembered.h"
#include "edit/testplay.h"
#include "core/zel.h"
#include "gfx/gfx.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "objects/clipboard.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/clipboard.h"
#include "platform/keyboard.h"

namespace {

// The map area's size in pixels (the viewport of the map), less a margin.
const int kFitMargin = 16;

// What Ctrl+C last copied: it lives as long as the run.
Clip RunClip;

// The selection, or the object under the pointer alone; the caller frees a
// list it was given as made here.
SelPtr ChosenObjects(const EditorState &st, bool *made) {
  *made = false;
  if (st.Selected) return st.Selected;
  if (st.CurObject < 0 || st.CurObject > GetMaxObjectNum(st.EditMode)) return nullptr;
  SelPtr list = nullptr;
  SelectObject(&list, st.CurObject);
  *made = true;
  return list;
}

bool CopyChosen(EditorState &st) {
  bool made;
  SelPtr list = ChosenObjects(st, &made);
  Clip clip;
  bool copied = list && CopyToClip(st.EditMode, list, &clip);
  if (made) ForgetSelection(&list);
  if (!copied) return false;
  RunClip = clip;
  I_SetClipboardText(ClipToText(clip));
  return true;
}

}  // namespace

bool PlayFromPointerCommand(EditorState &st) {
  if (!(st.altkey & (I_SHIFT_LEFT | I_SHIFT_RIGHT))) return false;
  TestPlayChoice choice;
  choice.skill = Remembered.skill;
  choice.engine = Remembered.engine;
  TestPlayFromPoint(st.episode, st.level, PointerMapX(), PointerMapY(), choice);
  st.RedrawMap = true;
  return true;
}

bool TestPlayMenuCommand(EditorState &st) {
  TestPlayChoice choice;
  choice.skill = Remembered.skill;
  choice.engine = Remembered.engine;
  if (TestPlayMenu(-1, -1, &choice)) {
    Remembered.skill = choice.skill;
    Remembered.engine = choice.engine;
  }
  st.RedrawMap = true;
  return true;
}

bool ClipCopyCommand(EditorState &st) {
  if (!CopyChosen(st)) Beep();
  return true;
}

bool ClipCutCommand(EditorState &st) {
  if (!CopyChosen(st)) {
    Beep();
    return true;
  }
  if (!st.Selected) SelectObject(&st.Selected, st.CurObject);
  DeleteObjects(st.EditMode, &st.Selected);
  st.CurObject = -1;
  st.gesture.Clear();
  st.RedrawMap = true;
  return true;
}

bool ClipPasteCommand(EditorState &st) {
  Clip clip = RunClip;
  std::string text;
  // Another program's copy (a second zelh) wins over this run's own.
  if (I_GetClipboardText(&text)) ClipFromText(text, &clip);
  if (clip.kind == 0) {
    Beep();
    return true;
  }
  if (clip.kind != st.EditMode) ChangeEditMode(st, clip.kind);
  ForgetSelection(&st.Selected);
  int16_t x = SnapToGrid(PointerMapX(), st.GridScale), y = SnapToGrid(PointerMapY(), st.GridScale);
  SelPtr pasted = nullptr;
  if (PasteClip(clip, x, y, &pasted)) st.Selected = pasted;
  KeepMapBoundsAroundObjects();
  st.gesture.Clear();
  st.RedrawMap = true;
  return true;
}

bool DrawLinesCommand(EditorState &st) {
  ToggleDrawing(st);
  return true;
}

bool SelectAllCommand(EditorState &st) {
  ForgetSelection(&st.Selected);
  int16_t max = GetMaxObjectNum(st.EditMode);
  // Newest first, as marking one by one from 0 would leave them.
  for (int16_t n = 0; n <= max; n++) SelectObject(&st.Selected, n);
  st.RedrawMap = true;
  return true;
}

bool ZoomToFitCommand(EditorState &st) {
  ObjectsNeeded(KIND_VERTEX, KIND_THING, 0);
  int32_t minx = 32767, miny = 32767, maxx = -32768, maxy = -32768;
  auto take = [&](int32_t x, int32_t y) {
    minx = std::min(minx, x), maxx = std::max(maxx, x);
    miny = std::min(miny, y), maxy = std::max(maxy, y);
  };
  for (int16_t n = 0; n < NumVertexes; n++) take(Vertexes[n].x, Vertexes[n].y);
  for (int16_t n = 0; n < NumThings; n++) take(Things[n].xpos, Things[n].ypos);
  if (minx > maxx) return false;  // nothing to fit: the key beeps
  // The map area runs from row 19 to ScrMaxY - 19 and from column 0 to
  // ScrMaxX - 186; the view's centre row (ScrCenterY) lies below its middle.
  int32_t width = ScrMaxX - 186 + 1 - kFitMargin, height = ScrMaxY - 38 + 1 - kFitMargin;
  int16_t scale = 1;
  while (scale < 20 && ((maxx - minx) / scale > width || (maxy - miny) / scale > height)) scale++;
  int32_t middle_row = (ScrMaxY - 38) / 2, centre_row = ScrCenterY;
  Scale = scale;
  OrigX = ClampToMap((minx + maxx) / 2);
  OrigY = ClampToMap((miny + maxy) / 2 - (centre_row - middle_row) * scale);
  st.RedrawMap = true;
  return true;
}

void WheelCommand(EditorState &st, int notches) {
  bool ctrl = (I_ShiftState() & I_SHIFT_CTRL) != 0;
  for (; notches != 0; notches += notches > 0 ? -1 : 1) {
    bool up = notches > 0;
    if (ctrl) {
      // A finer grid away from the user, a coarser one towards; the wheel
      // stops at the ends instead of passing through "no grid".
      if (up && st.GridScale != 8) st.GridScale = FinerGrid(st.GridScale);
      if (!up && st.GridScale < 256) st.GridScale = CoarserGrid(st.GridScale);
    } else if (up ? Scale > 1 : Scale < 20) {
      // The map point under the pointer stays under it.
      int32_t x = ScreenToMapX(PointerX), y = ScreenToMapY(PointerY);
      Scale = int16_t(Scale + (up ? -1 : 1));
      OrigX = ClampToMap(x - (int32_t(PointerX) - ScrCenterX) * Scale);
      OrigY = ClampToMap(y - (int32_t(ScrCenterY) - PointerY + MapViewTop) * Scale);
    }
  }
  st.InfoX = st.InfoY = -1;
  st.RedrawMap = true;
}
