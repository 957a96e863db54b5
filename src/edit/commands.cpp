// The editor's commands: one dispatcher for every key (mouse buttons arrive
// already turned into keys), and the algorithms of the commands that do
// more than call one operation.
#include <cstring>

#include "edit/drawmap.h"
#include "edit/edit.h"
#include "edit/editmenus.h"
#include "edit/editrules.h"
#include "edit/editstate.h"
#include "edit/testplay.h"
#include "edit/undo.h"
#include "editobj/checks.h"
#include "editobj/editobj.h"
#include "editobj/misc.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "core/zel.h"

namespace {

const uint16_t kShifts = I_SHIFT_LEFT | I_SHIFT_RIGHT;

bool Shifted(const EditorState &st) { return (st.altkey & kShifts) != 0; }

// The current object selected for the length of one operation when nothing
// is selected. Construct, run the operation on st.Selected, then End.
struct TemporarySelection {
  EditorState &st;
  int16_t object = -1;
  explicit TemporarySelection(EditorState &s) : st(s) {
    if (!st.Selected && st.CurObject >= 0) {
      object = st.CurObject;
      SelectObject(&st.Selected, object);
    }
  }
  void End() {
    if (object >= 0) UnSelectObject(&st.Selected, object);
    object = -1;
  }
};

// After a command that chose the mode itself: the current object is the
// first entry of the new selection, nothing was current before.
void SettleAfterModeChange(EditorState &st) {
  st.CurObject = st.Selected ? st.Selected->objnum : -1;
  st.OldObject = -1;
  EditType = 0;
}

// The drag reference: a thing's or vertex's own position, unsnapped, so the
// object lands on the grid; else the pointer's point on the grid.
void SetDragReference(EditorState &st) {
  int16_t x, y;
  if ((st.EditMode == KIND_THING || st.EditMode == KIND_VERTEX) && st.CurObject >= 0 &&
      st.CurObject <= GetMaxObjectNum(st.EditMode)) {
    GetObjectCoords(st.EditMode, st.CurObject, &x, &y);
    MoveObjectsToCoords(st.EditMode, nullptr, x, y, 0);
  } else {
    MoveObjectsToCoords(st.EditMode, nullptr, PointerMapX(), PointerMapY(), st.GridScale);
  }
}

void ZoomCommand(EditorState &st, int16_t d) {
  MapView v = ZoomedView({OrigX, OrigY, Scale}, PointerX, PointerY, ScrCenterX, ScrCenterY, d);
  OrigX = v.origx, OrigY = v.origy, Scale = v.scale;
  st.RedrawMap = true;
}

bool ScrollCommand(EditorState &st, ScrollDir dir) {
  MapView v = {OrigX, OrigY, Scale};
  if (!CanScroll(v, dir, MapMinX, MapMinY, MapMaxX, MapMaxY)) return false;
  v = ScrolledView(v, dir, MoveSpeed);
  OrigX = v.origx, OrigY = v.origy;
  st.RedrawMap = true;
  return true;
}

// Up, Down, Left, Right: false when the pointer would leave the screen.
bool MovePointer(int16_t dx, int16_t dy) {
  int32_t x = PointerX + dx, y = PointerY + dy;
  if (x < 0 || x > ScrMaxX || y < 0 || y > ScrMaxY) return false;
  if (UseMouse) {
    ScriptMouseHold hold;
    SetMouseCoords((int16_t)x, (int16_t)y);
  } else {
    PointerX = (int16_t)x;
    PointerY = (int16_t)y;
  }
  return true;
}

void DragCommand(EditorState &st) {
  if (DragObject) {
    DragObject = 0;
    if (st.EditMode == KIND_VERTEX) {
      TemporarySelection temp(st);
      if (CheckMergedVertices(&st.Selected)) {
        st.RedrawMap = true;
        // Merged vertices are renumbered: a selection made for the check
        // names nothing the user chose, and a current number may be gone.
        if (temp.object >= 0) {
          ForgetSelection(&st.Selected);
          temp.object = -1;
        }
        DropStaleObjects(st.EditMode, &st.CurObject, &st.OldObject, &st.Selected);
      }
      temp.End();
    }
  } else {
    DragObject = 1;
    SetDragReference(st);
  }
  StretchSelBox = 0;
}

void AutoLink(EditorState &st) {
  int16_t clicked = st.CurObject;
  LinkVertexChain(&st.Selected, false, LinkVerticesOnMap, nullptr);
  ForgetSelection(&st.Selected);
  SelectObject(&st.Selected, clicked);
  st.CurObject = clicked;
  st.RedrawMap = true;
  ClearGestures();
}

void MarkCommand(EditorState &st) {
  if (StretchSelBox) {
    StretchSelBox = 0;
    st.RedrawMap = true;
    SelPtr old = st.Selected;
    st.Selected = nullptr;
    SelPtr boxed = SelectObjectsInBox(st.EditMode, st.BoxX, st.BoxY, PointerMapX(), PointerMapY());
    if (AdditiveSelBox) {
      for (SelPtr cur = old; cur; cur = cur->next)
        if (!IsSelected(boxed, cur->objnum)) SelectObject(&boxed, cur->objnum);
    }
    ForgetSelection(&old);
    st.Selected = boxed;
    if (st.Selected) {
      st.CurObject = st.Selected->objnum;
      PlaySound(440, 10);
    } else {
      st.CurObject = -1;
    }
  } else if (Shifted(st)) {
    st.BoxX = PointerMapX();
    st.BoxY = PointerMapY();
    StretchSelBox = 1;
    DragObject = 0;
    return;
  } else if (st.CurObject < 0) {
    Beep();
  } else {
    if (IsSelected(st.Selected, st.CurObject))
      UnSelectObject(&st.Selected, st.CurObject);
    else
      SelectObject(&st.Selected, st.CurObject);
    {
      ScriptMouseHold hold;
      if (UseMouse) HideMousePointer();
      HighlightObject(st.EditMode, st.CurObject, GREEN);
      if (UseMouse) ShowMousePointer();
    }
    if (st.EditMode == KIND_VERTEX && EditType == 1 && SelectionLength(st.Selected) >= 2) AutoLink(st);
  }
  DragObject = 0;
}

void CopyCommand(EditorState &st) {
  // The copy stays selected: no temporary selection is dropped afterwards.
  if (!st.Selected) SelectObject(&st.Selected, st.CurObject);
  CopyObjects(st.EditMode, st.Selected);
  DragObject = 1;
  st.CurObject = st.Selected ? st.Selected->objnum : -1;
  SetDragReference(st);
  StretchSelBox = 0;
  KeepMapBoundsAroundObjects();
  st.RedrawMap = true;
}

void DeleteCommand(EditorState &st) {
  bool yes = true;
  if (st.EditMode != KIND_THING && !Expert) {
    if (st.Selected)
      yes = Confirm(-1, -1, "Do you really want to delete these objects?",
                    "This will also delete the objects bound to them.");
    else
      yes = Confirm(-1, -1, "Do you really want to delete this object?",
                    "This will also delete the objects bound to it.");
  }
  if (yes) {
    if (st.Selected)
      DeleteObjects(st.EditMode, &st.Selected);
    else
      DeleteObject(st.EditMode, st.CurObject);
    st.CurObject = -1;
  }
  ClearGestures();
  st.RedrawMap = true;
}

// Ins in LineDefs mode with a selection: a new sector bounded by the
// selected linedefs.
void InsertSector(EditorState &st) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  for (SelPtr cur = st.Selected; cur; cur = cur->next) {
    int16_t n = LineDefOrNone(cur->objnum);
    if (n >= 0 && SideDefOrNone(LineDefs[n].sidedef1) >= 0 && SideDefOrNone(LineDefs[n].sidedef2) >= 0) {
      Beep();
      char msg[64];
      snprintf(msg, sizeof msg, "LineDef #%d already has two SideDefs", n);
      Notify(-1, -1, "Error: cannot add the new Sector", msg);
      return;
    }
  }
  st.EditMode = KIND_SECTOR;
  InsertObject(KIND_SECTOR, -1, 0, 0);
  int16_t s = (int16_t)(NumSectors - 1);
  for (SelPtr cur = st.Selected; cur; cur = cur->next) {
    if (LineDefOrNone(cur->objnum) < 0) continue;
    InsertObject(KIND_SIDEDEF, -1, 0, 0);
    int16_t sd = (int16_t)(NumSideDefs - 1);
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_SECTOR, 0);
    SideDefs[sd].sector = s;
    LineDef &ld = LineDefs[cur->objnum];
    int16_t first = SideDefOrNone(ld.sidedef1);
    if (first >= 0) {
      int16_t t = SectorOrNone(SideDefs[first].sector);
      if (t >= 0) {
        Sectors[s].floorh = Sectors[t].floorh;
        Sectors[s].ceilh = Sectors[t].ceilh;
        memcpy(Sectors[s].floort, Sectors[t].floort, 8);
        memcpy(Sectors[s].ceilt, Sectors[t].ceilt, 8);
        Sectors[s].light = Sectors[t].light;
      }
      ld.sidedef2 = sd;
      ld.flags = 4;
      memset(SideDefs[first].tex3, 0, 8);
      SideDefs[first].tex3[0] = '-';
      memset(SideDefs[sd].tex3, 0, 8);
      SideDefs[sd].tex3[0] = '-';
    } else {
      ld.sidedef1 = sd;
    }
  }
  ForgetSelection(&st.Selected);
  SelectObject(&st.Selected, s);
  SettleAfterModeChange(st);
}

void InsertCommand(EditorState &st) {
  if (st.EditMode == KIND_VERTEX && SelectionLength(st.Selected) >= 2) {
    st.EditMode = KIND_LINEDEF;
    LinkVertexChain(&st.Selected, Shifted(st), LinkVerticesOnMap, nullptr);
    SettleAfterModeChange(st);
  } else if (st.EditMode == KIND_LINEDEF && st.Selected) {
    InsertSector(st);
  } else {
    ForgetSelection(&st.Selected);
    int16_t x = SnapToGrid(PointerMapX(), st.GridScale), y = SnapToGrid(PointerMapY(), st.GridScale);
    int16_t copyfrom = st.CurObject <= GetMaxObjectNum(st.EditMode) ? st.CurObject : (int16_t)-1;
    int16_t before = GetMaxObjectNum(st.EditMode);
    // A new linedef needs two vertices to join; a level without any has none.
    if (st.EditMode == KIND_LINEDEF && copyfrom < 0 && NumVertexes <= 0)
      Beep();
    else
      InsertObject(st.EditMode, copyfrom, x, y);
    int16_t made = GetMaxObjectNum(st.EditMode);
    if (made > before) {
      st.CurObject = made;
      if (st.EditMode == KIND_LINEDEF) {
        ObjectsNeeded(KIND_LINEDEF, 0);
        int16_t start = LineDefs[made].start, end = LineDefs[made].end;
        if (Input2VertexNumbers(-1, -1, "Choose the two vertices for the new LineDef", &start, &end)) {
          ObjectsNeeded(KIND_LINEDEF, 0);
          LineDefs[made].start = start;
          LineDefs[made].end = end;
          MadeChanges = 1;
        } else {
          DeleteObject(KIND_LINEDEF, made);
          st.CurObject = -1;
        }
      }
    }
  }
  KeepMapBoundsAroundObjects();
  ClearGestures();
  st.RedrawMap = true;
}

void StandardShapeCommand(EditorState &st, int16_t x0, int16_t y0) {
  int16_t before = NumLineDefs;
  InsertStandardObject(x0, y0, PointerMapX(), PointerMapY());
  if (NumLineDefs > before) {
    ForgetSelection(&st.Selected);
    st.EditMode = KIND_LINEDEF;
    for (int16_t n = before; n < NumLineDefs; n++) SelectObject(&st.Selected, n);
    SettleAfterModeChange(st);
  }
  KeepMapBoundsAroundObjects();
  ClearGestures();
  st.RedrawMap = true;
}

void MiscCommand(EditorState &st, int16_t x, int16_t y) {
  TemporarySelection temp(st);
  MiscOperations(x, y, st.EditMode, &st.Selected);
  temp.End();
  st.CurObject = -1;
  ClearGestures();
  KeepMapBoundsAroundObjects();
  st.RedrawMap = true;
}

// The object a check moved the view to, kind -1 for none.
int16_t checked_kind = -1, checked_num = -1;
void GoToCheckedObject(int16_t objtype, int16_t objnum) {
  GoToObject(objtype, objnum);
  checked_kind = objtype, checked_num = objnum;
}

void CheckCommand(EditorState &st, int16_t x, int16_t y) {
  int16_t counts[5] = {NumThings, NumLineDefs, NumSideDefs, NumVertexes, NumSectors};
  checked_kind = -1;
  CheckLevel(x, y, GoToCheckedObject);
  ForgetSelection(&st.Selected);
  int16_t after[5] = {NumThings, NumLineDefs, NumSideDefs, NumVertexes, NumSectors};
  for (int n = 0; n < 5; n++)
    if (after[n] < counts[n]) st.CurObject = st.OldObject = -1;
  // A finding shown on the map is the current object of its own mode, so
  // that its highlight and panel name it and not an object of the mode the
  // check was started from.
  bool editable = checked_kind == KIND_THING || checked_kind == KIND_LINEDEF || checked_kind == KIND_VERTEX ||
                  checked_kind == KIND_SECTOR;
  if (editable && checked_num >= 0 && checked_num <= GetMaxObjectNum(checked_kind)) {
    if (checked_kind != st.EditMode) ChangeEditMode(st, checked_kind);
    st.CurObject = checked_num;
    st.OldObject = -1;
  }
  st.RedrawMap = true;
}

// The view moves to the object and the pointer onto it.
void GoToCurrent(EditorState &st) {
  ScriptMouseHold hold;
  GoToObject(st.EditMode, st.CurObject);
}

void NextObject(EditorState &st) {
  int16_t max = GetMaxObjectNum(st.EditMode);
  if (st.CurObject < max) {
    st.CurObject++;
    GoToCurrent(st);
  } else {
    st.CurObject = max >= 0 ? 0 : -1;
  }
  st.RedrawMap = true;
}

void PreviousObject(EditorState &st) {
  if (st.CurObject > 0) {
    st.CurObject--;
    GoToCurrent(st);
  } else {
    st.CurObject = GetMaxObjectNum(st.EditMode);
  }
  st.RedrawMap = true;
}

void JumpCommand(EditorState &st) {
  int16_t n = InputObjectNumber(-1, -1, st.EditMode, st.CurObject);
  if (n >= 0 && n <= GetMaxObjectNum(st.EditMode)) {
    st.CurObject = st.OldObject = n;
    GoToCurrent(st);
  } else {
    st.OldObject = st.CurObject;
  }
  st.RedrawMap = true;
}

bool IsKey(uint16_t key, uint16_t code) { return key == code; }

}  // namespace

void ClearGestures() {
  DragObject = 0;
  StretchSelBox = 0;
}

int16_t PointerMapX() { return ScreenToMapX(PointerX); }
int16_t PointerMapY() { return ScreenToMapY(PointerY); }

void ChangeEditMode(EditorState &st, int16_t newmode) {
  int16_t old = st.EditMode;
  st.EditMode = newmode;
  if (st.Selected) {
    SelPtr converted = ConvertSelection(old, newmode, st.Selected);
    ForgetSelection(&st.Selected);
    st.Selected = converted;
  }
  st.CurObject = GetMaxObjectNum(newmode) < 0 ? -1 : 0;
  st.OldObject = -1;
  ClearGestures();
  EditType = 0;
  st.RedrawMap = true;
}

void EditorAltCommand(EditorState &st) {
  st.RedrawMap = true;
  uint16_t key = st.key;
  uint8_t scan = (uint8_t)(key >> 8);
  bool found;
  uint16_t chosen = OpenEditorMenu(*EditorBar, key, st.EditMode, &found);
  if (found) {
    st.key = chosen;
    st.altkey = 0;
    return;
  }
  st.key = 0;
  if (key == 0x1700) {  // Alt+I, the Misc word of the bar
    MiscCommand(st, 234, 19);
  } else if (key == 0x1800) {  // Alt+O, the Objects word
    if (PointerY < 20) {
      PointerX = ScrCenterX;
      PointerY = ScrCenterY;
    }
    StandardShapeCommand(st, 282, 19);
  } else if (key == 0x2E00) {  // Alt+C, the Check word
    CheckCommand(st, 354, 19);
  } else if (key == 0x2200) {  // Alt+G
    HideGrid = !HideGrid;
  } else if (scan >= 0x78 && scan <= 0x81 && (key & 0xFF) == 0) {  // Alt+1 ... Alt+0
    int16_t x = PointerMapX(), y = PointerMapY();
    Scale = (int16_t)(scan - 0x77 + ((st.altkey & kShifts) ? 10 : 0));
    CenterMapAroundCoords(x, y);
    st.InfoX = st.InfoY = -1;
  } else if (key == 0x8200) {  // Alt+'-'
    GridColor = GridColor == 255 ? 0 : (int16_t)(GridColor + 1);
  } else if (key == 0x8300) {  // Alt+'='
    GridColor = GridColor == 0 ? 255 : (int16_t)(GridColor - 1);
  } else {
    Beep();
  }
}

void EditorCommand(EditorState &st) {
  const uint16_t key = st.key;
  const uint8_t c = st.keychar;
  const int16_t mode = st.EditMode;
  if ((c == 'F' || c == '.') && mode == KIND_LINEDEF) {
    TemporarySelection temp(st);
    if (c == 'F')
      FlipLineDefs(st.Selected, Shifted(st) ? 0 : 1);
    else
      SplitLineDefs(st.Selected);
    temp.End();
    ClearGestures();
    KeepMapBoundsAroundObjects();
    st.RedrawMap = true;
  } else if (c == 'Q') {
    QuitCommand(st);
  } else if ((key & 0xFF) == 27) {
    EscapeCommand(st);
  } else if (IsKey(key, I_KEY_F1)) {
    DisplayHelp(mode);
    st.RedrawMap = true;
  } else if (IsKey(key, 0x3C00)) {
    SaveCommand(st);
  } else if (IsKey(key, 0x3D00)) {
    SaveAsCommand(st);
  } else if (IsKey(key, 0x3F00)) {
    Preferences(-1, -1);
    st.RedrawMap = true;
  } else if (IsKey(key, 0x4200)) {
    MiscCommand(st, -1, -1);
  } else if (IsKey(key, 0x4300)) {
    StandardShapeCommand(st, -1, -1);
  } else if (IsKey(key, 0x4400)) {
    CheckCommand(st, -1, -1);
  } else if (c == 'I') {
    InfoShown = !InfoShown;
    st.RedrawMap = true;
  } else if ((c == '+' || c == '=') && Scale > 1) {
    ZoomCommand(st, -1);
  } else if ((c == '-' || c == '_') && Scale < 20) {
    ZoomCommand(st, +1);
  } else if (IsKey(key, I_KEY_UP) && MovePointer(0, (int16_t)-MoveSpeed)) {
  } else if (IsKey(key, I_KEY_DOWN) && MovePointer(0, MoveSpeed)) {
  } else if (IsKey(key, I_KEY_LEFT) && MovePointer((int16_t)-MoveSpeed, 0)) {
  } else if (IsKey(key, I_KEY_RIGHT) && MovePointer(MoveSpeed, 0)) {
  } else if (IsKey(key, I_KEY_PGUP) && ScrollCommand(st, SCROLL_NORTH)) {
  } else if (IsKey(key, I_KEY_PGDN) && ScrollCommand(st, SCROLL_SOUTH)) {
  } else if (IsKey(key, I_KEY_HOME) && ScrollCommand(st, SCROLL_WEST)) {
  } else if (IsKey(key, I_KEY_END) && ScrollCommand(st, SCROLL_EAST)) {
  } else if (c == ' ') {
    MoveSpeed = MoveSpeed == 1 ? 20 : 1;
  } else if ((key & 0xFF) == 8 && (mode == KIND_THING || mode == KIND_VERTEX)) {
    EditType = !EditType;
    ScriptMouseHold hold;
    if (UseMouse) HideMousePointer();
    InfoBox(mode, st.GridScale);
    if (UseMouse) ShowMousePointer();
  } else if (IsKey(key, I_KEY_TAB) || IsKey(key, I_KEY_SHIFT_TAB) || c == 'T' || c == 'L' || c == 'V' ||
             c == 'S') {
    ChangeEditMode(st, NextEditMode(mode, key, c));
  } else if (c == 'G') {
    st.GridScale = Shifted(st) ? CoarserGrid(st.GridScale) : FinerGrid(st.GridScale);
    st.RedrawMap = true;
  } else if (c == 'H') {
    st.GridScale = 0;
    st.RedrawMap = true;
  } else if (c == 'D') {
    DragCommand(st);
  } else if (c == 'N' || c == '>') {
    NextObject(st);
  } else if (c == 'P' || c == '<') {
    PreviousObject(st);
  } else if ((c == 'J' || c == '#') && GetMaxObjectNum(mode) >= 0) {
    JumpCommand(st);
  } else if (c == 'M') {
    MarkCommand(st);
  } else if (c == 'C') {
    ForgetSelection(&st.Selected);
    ClearGestures();
    st.RedrawMap = true;
  } else if (c == 'O' && st.CurObject >= 0) {
    CopyCommand(st);
  } else if ((key & 0xFF) == 8) {
    EditType = !EditType;
  } else if ((key & 0xFF) == 13 && st.CurObject >= 0) {
    TemporarySelection temp(st);
    EditObjectsInfo(0, 30, mode, st.Selected);
    temp.End();
    ClearGestures();
    KeepMapBoundsAroundObjects();
    st.RedrawMap = true;
  } else if (IsKey(key, I_KEY_DEL) && st.CurObject >= 0) {
    DeleteCommand(st);
  } else if (IsKey(key, I_KEY_INS)) {
    InsertCommand(st);
  } else if (IsKey(key, 0x1414)) {  // Ctrl+T
    TestPlayLevel(st.episode, st.level);
    st.RedrawMap = true;
  } else if (IsKey(key, 0x2C1A)) {  // Ctrl+Z
    UndoCommand(st);
  } else if (IsKey(key, 0x1519)) {  // Ctrl+Y
    RedoCommand(st);
  } else if (key != 0) {
    Beep();
  }
}
