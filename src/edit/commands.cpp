// The editor's commands: a table of keys and their handlers (mouse buttons
// arrive already turned into keys), and the algorithms of the commands that
// do more than call one operation.
#include <cstring>

#include "edit/preview3d.h"
#include "edit/drawmap.h"
#include "edit/edit.h"
#include "edit/editmenus.h"
#include "edit/editrules.h"
#include "edit/editstate.h"
#include "edit/testplay.h"
#include "edit/shortcuts.h"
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

// Carries out one key from the loop as a change to the level, the selection, the mode or the view.
// EditorAltCommand runs first for keys pressed with Alt: it either leaves a menu's chosen key in
// st.key for EditorCommand to run in the same dispatch, or handles the key itself and zeroes it.
// Most commands only set st.RedrawMap and leave the drawing to the loop. Objects are known by
// number, so a command that adds, deletes or renumbers them also resets the current object, the
// selection and any running gesture.
const uint16_t kShifts = I_SHIFT_LEFT | I_SHIFT_RIGHT;

// Reads the shift state stored with the key, not the live keyboard, so a shifted mouse click that
// the loop turned into a key counts too.
bool Shifted(const EditorState &st) { return (st.altkey & kShifts) != 0; }

// The current object selected for the length of one operation when nothing
// is selected. Construct, run the operation on st.Selected, then End.
struct TemporarySelection {
  EditorState &st;
  // -1 means nothing was selected here, which turns End into a no-op. DragCommand also sets it to
  // -1 to call End off.
  int16_t object = -1;
  // With a selection already present, or no current object, nothing is added, so the operation may
  // still see an empty selection.
  explicit TemporarySelection(EditorState &s) : st(s) {
    if (!st.Selected && st.CurObject >= 0) {
      object = st.CurObject;
      SelectObject(&st.Selected, object);
    }
  }
  // There is no destructor, so each user must call this. It deselects by number, which is right
  // only while the operation has not renumbered the object.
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
  st.gesture.EditType = 0;
}

// The drag reference: a thing's or vertex's own position, unsnapped, so the
// object lands on the grid; else the pointer's point on the grid.
void SetDragReference(EditorState &st) {
  // Passing a null selection to MoveObjectsToCoords records the reference point without moving
  // anything. The upper bound in the test keeps a current number that no longer exists from being
  // looked up.
  int16_t x, y;
  if ((st.EditMode == KIND_THING || st.EditMode == KIND_VERTEX) && st.CurObject >= 0 &&
      st.CurObject <= GetMaxObjectNum(st.EditMode)) {
    GetObjectCoords(st.EditMode, st.CurObject, &x, &y);
    MoveObjectsToCoords(st.EditMode, nullptr, x, y, 0);
  } else {
    MoveObjectsToCoords(st.EditMode, nullptr, PointerMapX(), PointerMapY(), st.GridScale);
  }
}

// A negative d zooms in, as Scale is the N of 1:N. The dispatcher calls with -1 only above 1 and
// with +1 only below 20, which keeps the scale within 1 to 20.
void ZoomCommand(EditorState &st, int16_t d) {
  MapView v = ZoomedView({OrigX, OrigY, Scale}, PointerX, PointerY, ScrCenterX, ScrCenterY, d);
  OrigX = v.origx, OrigY = v.origy, Scale = v.scale;
  st.RedrawMap = true;
}

// False means the map's bounds stop the scroll; the dispatcher tests this in its else-if chain, so
// a refused key goes on to the closing beep.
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
  // The sum is formed in 32 bits before the range test. A step that would leave the screen is
  // refused whole, not shortened: at x = 630 with ScrMaxX = 639, a step of 20 gives 650 and the
  // pointer stays at 630.
  int32_t x = PointerX + dx, y = PointerY + dy;
  if (x < 0 || x > ScrMaxX || y < 0 || y > ScrMaxY) return false;
  if (UseMouse) {
    ScriptMouseHold hold;
    // With a mouse, the driver's position is the one that counts: the loop reads PointerX and
    // PointerY back from it.
    SetMouseCoords((int16_t)x, (int16_t)y);
  } else {
    PointerX = (int16_t)x;
    PointerY = (int16_t)y;
  }
  return true;
}

// With a mouse, commands act only on what the pointer is on: nothing when it
// rests on no object and nothing is selected.
bool PointerOnNothing(const EditorState &st) { return UseMouse && st.CurObject < 0 && !st.Selected; }

// The object or objects a command acts on: the current object, or with a
// mouse the selection when the pointer is on no object.
bool HasTarget(const EditorState &st) { return st.CurObject >= 0 || (UseMouse && st.Selected); }

void DragCommand(EditorState &st) {
  if (!st.gesture.DragObject && PointerOnNothing(st)) return;
  if (st.gesture.DragObject) {
    st.gesture.DragObject = 0;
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
    st.gesture.DragObject = 1;
    SetDragReference(st);
  }
  st.gesture.StretchSelBox = 0;
}

void AutoLink(EditorState &st) {
  int16_t clicked = st.CurObject;
  LinkVertexChain(&st.Selected, false, LinkVerticesOnMap, nullptr);
  ForgetSelection(&st.Selected);
  SelectObject(&st.Selected, clicked);
  st.CurObject = clicked;
  st.RedrawMap = true;
  st.gesture.Clear();
}

void MarkCommand(EditorState &st) {
  if (st.gesture.StretchSelBox) {
    st.gesture.StretchSelBox = 0;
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
    st.gesture.StretchSelBox = 1;
    st.gesture.DragObject = 0;
    return;
  } else if (st.CurObject < 0) {
    // A click on an empty spot does nothing; the key M beeps.
    if (!st.Clicked || !UseMouse) Beep();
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
    if (st.EditMode == KIND_VERTEX && st.gesture.EditType == 1 && SelectionLength(st.Selected) >= 2) AutoLink(st);
  }
  st.gesture.DragObject = 0;
}

void CopyCommand(EditorState &st) {
  // The copy stays selected: no temporary selection is dropped afterwards.
  bool temporary = !st.Selected;
  if (temporary) SelectObject(&st.Selected, st.CurObject);
  int16_t before = GetMaxObjectNum(st.EditMode);
  CopyObjects(st.EditMode, st.Selected);
  if (GetMaxObjectNum(st.EditMode) == before) {
    // Refused at the object limit (it beeped): the selection still names
    // the originals, which must not follow the pointer.
    if (temporary) ForgetSelection(&st.Selected);
    st.gesture.Clear();
    st.RedrawMap = true;
    return;
  }
  st.gesture.DragObject = 1;
  st.CurObject = st.Selected ? st.Selected->objnum : -1;
  SetDragReference(st);
  st.gesture.StretchSelBox = 0;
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
  st.gesture.Clear();
  st.RedrawMap = true;
}

// Ins in LineDefs mode with a selection: a new sector bounded by the
// selected linedefs.
void InsertSector(EditorState &st) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  // This pass only checks. No object is created until every selected linedef is known to have a
  // free side, so a refusal leaves the level as it was.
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
  // A new object takes the highest number, so the count less one names it; the sidedefs below are
  // found the same way.
  int16_t s = (int16_t)(NumSectors - 1);
  for (SelPtr cur = st.Selected; cur; cur = cur->next) {
    if (LineDefOrNone(cur->objnum) < 0) continue;
    InsertObject(KIND_SIDEDEF, -1, 0, 0);
    int16_t sd = (int16_t)(NumSideDefs - 1);
    // The tables are requested again after each insertion, and the reference ld is taken only
    // afterwards, so it never spans an InsertObject call.
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_SECTOR, 0);
    SideDefs[sd].sector = s;
    LineDef &ld = LineDefs[cur->objnum];
    // A linedef that already has a first side gets the new sidedef as its second, and the new
    // sector copies the sector on the first side. If the selected linedefs face different sectors,
    // the last one in the list decides the heights, textures and light.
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
      // Texture names are 8-byte fields padded with zeros, and "-" is the level format's name for
      // no texture. Both sides are cleared so that the opening can be seen through.
      memset(SideDefs[first].tex3, 0, 8);
      SideDefs[first].tex3[0] = '-';
      memset(SideDefs[sd].tex3, 0, 8);
      SideDefs[sd].tex3[0] = '-';
    } else {
      ld.sidedef1 = sd;
    }
  }
  // The list still holds linedef numbers while the mode is already Sectors, so it is replaced by
  // the new sector before the mode change is settled.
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
    int16_t changes = MadeChanges, map_changes = MadeMapChanges;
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
          // Taken back before anyone saw it: the level is as it was.
          MadeChanges = changes, MadeMapChanges = map_changes;
          st.CurObject = -1;
        }
      }
    }
  }
  KeepMapBoundsAroundObjects();
  st.gesture.Clear();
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
  st.gesture.Clear();
  st.RedrawMap = true;
}

void MiscCommand(EditorState &st, int16_t x, int16_t y) {
  TemporarySelection temp(st);
  MiscOperations(x, y, st.EditMode, &st.Selected);
  temp.End();
  st.CurObject = -1;
  st.gesture.Clear();
  KeepMapBoundsAroundObjects();
  st.RedrawMap = true;
}

void CheckCommand(EditorState &st, int16_t x, int16_t y) {
  int16_t counts[5] = {NumThings, NumLineDefs, NumSideDefs, NumVertexes, NumSectors};
  CheckedObject checked = CheckLevel(x, y, GoToObject);
  ForgetSelection(&st.Selected);
  int16_t after[5] = {NumThings, NumLineDefs, NumSideDefs, NumVertexes, NumSectors};
  for (int n = 0; n < 5; n++)
    if (after[n] < counts[n]) st.CurObject = st.OldObject = -1;
  // A finding shown on the map is the current object of its own mode, so
  // that its highlight and panel name it and not an object of the mode the
  // check was started from.
  int16_t kind = checked.objtype;
  bool editable = kind == KIND_THING || kind == KIND_LINEDEF || kind == KIND_VERTEX || kind == KIND_SECTOR;
  if (editable && checked.objnum >= 0 && checked.objnum <= GetMaxObjectNum(kind)) {
    if (kind != st.EditMode) ChangeEditMode(st, kind);
    st.CurObject = checked.objnum;
    st.OldObject = -1;
  }
  st.RedrawMap = true;
}

// The object just made current stays so while the pointer stays where it is.
void PinCurrent(EditorState &st) {
  st.Pinned = st.CurObject >= 0;
  st.PinX = PointerX, st.PinY = PointerY;
}

// The view moves to the object and the pointer onto it.
void GoToCurrent(EditorState &st) {
  {
    ScriptMouseHold hold;
    GoToObject(st.EditMode, st.CurObject);
  }
  PinCurrent(st);
}

void NextObject(EditorState &st) {
  int16_t max = GetMaxObjectNum(st.EditMode);
  if (st.CurObject < max) {
    st.CurObject++;
    GoToCurrent(st);
  } else {
    st.CurObject = max >= 0 ? 0 : -1;
    PinCurrent(st);
  }
  st.RedrawMap = true;
}

void PreviousObject(EditorState &st) {
  if (st.CurObject > 0) {
    st.CurObject--;
    GoToCurrent(st);
  } else {
    st.CurObject = GetMaxObjectNum(st.EditMode);
    PinCurrent(st);
  }
  st.RedrawMap = true;
}

void JumpCommand(EditorState &st) {
  int16_t n = InputObjectNumber(-1, -1, st.EditMode, st.CurObject);
  if (n >= 0 && n <= GetMaxObjectNum(st.EditMode)) {
    // Setting both numbers alike keeps the loop from treating the jump as a newly picked object,
    // which would play its sound.
    st.CurObject = st.OldObject = n;
    GoToCurrent(st);
  } else {
    st.OldObject = st.CurObject;
  }
  st.RedrawMap = true;
}

// --- The commands of the table, one handler each ---
// A handler returns false when its condition fails: the key then goes on
// down the table and, finding no other command, beeps.

bool FlipCommand(EditorState &st) {
  if (st.EditMode != KIND_LINEDEF) return false;
  TemporarySelection temp(st);
  FlipLineDefs(st.Selected, Shifted(st) ? 0 : 1);
  temp.End();
  st.gesture.Clear();
  KeepMapBoundsAroundObjects();
  st.RedrawMap = true;
  return true;
}

bool SplitCommand(EditorState &st) {
  if (st.EditMode != KIND_LINEDEF) return false;
  TemporarySelection temp(st);
  SplitLineDefs(st.Selected);
  temp.End();
  st.gesture.Clear();
  KeepMapBoundsAroundObjects();
  st.RedrawMap = true;
  return true;
}

bool Quit(EditorState &st) { return QuitCommand(st), true; }
bool Escape(EditorState &st) { return EscapeCommand(st), true; }
bool Save(EditorState &st) { return SaveCommand(st), true; }
bool SaveAs(EditorState &st) { return SaveAsCommand(st), true; }

bool Help(EditorState &st) {
  DisplayHelp(st.EditMode);
  st.RedrawMap = true;
  return true;
}

bool PreferencesCommand(EditorState &st) {
  Preferences(-1, -1);
  st.RedrawMap = true;
  return true;
}

bool Misc(EditorState &st) { return MiscCommand(st, -1, -1), true; }
bool StandardShape(EditorState &st) { return StandardShapeCommand(st, -1, -1), true; }
bool Check(EditorState &st) { return CheckCommand(st, -1, -1), true; }

bool ToggleInfo(EditorState &st) {
  InfoShown = !InfoShown;
  st.RedrawMap = true;
  return true;
}

bool ZoomIn(EditorState &st) { return Scale > 1 && (ZoomCommand(st, -1), true); }
bool ZoomOut(EditorState &st) { return Scale < 20 && (ZoomCommand(st, +1), true); }

bool PointerUp(EditorState &) { return MovePointer(0, (int16_t)-MoveSpeed); }
bool PointerDown(EditorState &) { return MovePointer(0, MoveSpeed); }
bool PointerLeft(EditorState &) { return MovePointer((int16_t)-MoveSpeed, 0); }
bool PointerRight(EditorState &) { return MovePointer(MoveSpeed, 0); }
bool ScrollNorth(EditorState &st) { return ScrollCommand(st, SCROLL_NORTH); }
bool ScrollSouth(EditorState &st) { return ScrollCommand(st, SCROLL_SOUTH); }
bool ScrollWest(EditorState &st) { return ScrollCommand(st, SCROLL_WEST); }
bool ScrollEast(EditorState &st) { return ScrollCommand(st, SCROLL_EAST); }

bool ToggleSpeed(EditorState &) {
  MoveSpeed = MoveSpeed == 1 ? 20 : 1;
  return true;
}

// Backspace in Things and Vertices mode, where the info box names the mode.
bool ToggleLeftButtonShown(EditorState &st) {
  if (st.EditMode != KIND_THING && st.EditMode != KIND_VERTEX) return false;
  st.gesture.EditType = !st.gesture.EditType;
  ScriptMouseHold hold;
  if (UseMouse) HideMousePointer();
  InfoBox(st.EditMode, st.GridScale, st.gesture);
  if (UseMouse) ShowMousePointer();
  return true;
}

bool ToggleLeftButton(EditorState &st) {
  st.gesture.EditType = !st.gesture.EditType;
  return true;
}

bool ChangeMode(EditorState &st) {
  ChangeEditMode(st, NextEditMode(st.EditMode, st.key, st.keychar));
  return true;
}

bool Grid(EditorState &st) {
  st.GridScale = Shifted(st) ? CoarserGrid(st.GridScale) : FinerGrid(st.GridScale);
  st.RedrawMap = true;
  return true;
}

bool NoGrid(EditorState &st) {
  st.GridScale = 0;
  st.RedrawMap = true;
  return true;
}

bool Drag(EditorState &st) { return DragCommand(st), true; }
bool Next(EditorState &st) { return NextObject(st), true; }
bool Previous(EditorState &st) { return PreviousObject(st), true; }
bool Jump(EditorState &st) { return GetMaxObjectNum(st.EditMode) >= 0 && (JumpCommand(st), true); }
bool Mark(EditorState &st) { return MarkCommand(st), true; }

bool ClearSelection(EditorState &st) {
  ForgetSelection(&st.Selected);
  st.gesture.Clear();
  st.RedrawMap = true;
  return true;
}

bool Copy(EditorState &st) {
  if (PointerOnNothing(st)) return true;
  return HasTarget(st) && (CopyCommand(st), true);
}

bool EditInfo(EditorState &st) {
  if (!HasTarget(st)) return false;
  TemporarySelection temp(st);
  EditObjectsInfo(0, 30, st.EditMode, st.Selected);
  temp.End();
  st.gesture.Clear();
  KeepMapBoundsAroundObjects();
  st.RedrawMap = true;
  return true;
}

bool Delete(EditorState &st) { return HasTarget(st) && (DeleteCommand(st), true); }
bool Insert(EditorState &st) { return InsertCommand(st), true; }

bool TestPlay(EditorState &st) {
  TestPlayLevel(st.episode, st.level);
  st.RedrawMap = true;
  return true;
}

bool Undo(EditorState &st) { return UndoCommand(st), true; }
bool Redo(EditorState &st) { return RedoCommand(st), true; }

// --- The table ---

// How a row names its key: by its character (upper case, so 'F' is f and
// F), by its whole key word, or by the low byte alone (Esc, Backspace and
// Enter with any modifier).
struct CommandKey {
  enum By { CHARACTER, WORD, LOW_BYTE } by;
  uint16_t value;
  bool Matches(const EditorState &st) const {
    switch (by) {
      case CHARACTER: return st.keychar != 0 && st.keychar == value;
      case WORD: return st.key == value;
      case LOW_BYTE: return (st.key & 0xFF) == value;
    }
    return false;
  }
};

constexpr CommandKey Char(char c) { return {CommandKey::CHARACTER, (uint16_t)(uint8_t)c}; }
constexpr CommandKey Word(uint16_t key) { return {CommandKey::WORD, key}; }
constexpr CommandKey LowByte(uint8_t c) { return {CommandKey::LOW_BYTE, c}; }

constexpr uint8_t kEsc = 27, kBackspace = 8, kEnter = 13;

struct CommandRow {
  CommandKey key;
  bool (*run)(EditorState &st);
};

// The first row whose key matches and whose handler accepts is the command.
const CommandRow kCommands[] = {
    {Char('F'), FlipCommand},   // LineDefs mode
    {Char('.'), SplitCommand},  // LineDefs mode
    {Char('Q'), Quit},
    {LowByte(kEsc), Escape},
    {Word(I_KEY_F1), Help},
    {Word(I_KEY_F2), Save},
    {Word(I_KEY_F3), SaveAs},
    {Word(I_KEY_F5), PreferencesCommand},
    {Word(I_KEY_F8), Misc},
    {Word(I_KEY_F9), StandardShape},
    {Word(I_KEY_F10), Check},
    {Char('I'), ToggleInfo},
    {Char('+'), ZoomIn},                // Scale > 1
    {Char('='), ZoomIn},                // Scale > 1
    {Char('-'), ZoomOut},               // Scale < 20
    {Char('_'), ZoomOut},               // Scale < 20
    {Word(I_KEY_UP), PointerUp},        // the pointer stays on the screen
    {Word(I_KEY_DOWN), PointerDown},    // likewise
    {Word(I_KEY_LEFT), PointerLeft},    // likewise
    {Word(I_KEY_RIGHT), PointerRight},  // likewise
    {Word(I_KEY_PGUP), ScrollNorth},    // the view may scroll that way
    {Word(I_KEY_PGDN), ScrollSouth},    // likewise
    {Word(I_KEY_HOME), ScrollWest},     // likewise
    {Word(I_KEY_END), ScrollEast},      // likewise
    {Char(' '), ToggleSpeed},
    {LowByte(kBackspace), ToggleLeftButtonShown},  // Things or Vertices mode
    {Word(I_KEY_TAB), ChangeMode},
    {Word(I_KEY_SHIFT_TAB), ChangeMode},
    {Char('T'), ChangeMode},
    {Char('L'), ChangeMode},
    {Char('V'), ChangeMode},
    {Char('S'), ChangeMode},
    {Char('G'), Grid},  // finer; coarser with Shift
    {Char('H'), NoGrid},
    {Char('D'), Drag},
    {Char('N'), Next},
    {Char('>'), Next},
    {Char('P'), Previous},
    {Char('<'), Previous},
    {Char('J'), Jump},  // the mode has objects
    {Char('#'), Jump},  // the mode has objects
    {Char('M'), Mark},
    {Char('C'), ClearSelection},
    {Char('O'), Copy},                        // a current object; with a mouse, or a selection
    {LowByte(kBackspace), ToggleLeftButton},  // other modes
    {LowByte(kEnter), EditInfo},              // likewise
    {Word(I_KEY_DEL), Delete},                // likewise
    {Word(I_KEY_INS), Insert},
    {Word(I_KEY_CTRL_T), PlayFromPointerCommand},  // with Shift
    {Word(I_KEY_CTRL_T), TestPlay},
    {Word(I_KEY_CTRL_Z), Undo},
    {Word(I_KEY_CTRL_Y), Redo},
    {Word(KEY_CTRL_D), DrawLinesCommand},
    {Word(KEY_CTRL_S), Save},  // as F2
    {Word(KEY_CTRL_A), SelectAllCommand},
    {Word(KEY_CTRL_C), ClipCopyCommand},
    {Word(KEY_CTRL_X), ClipCutCommand},
    {Word(KEY_CTRL_V), ClipPasteCommand},
    {Word(KEY_CTRL_HOME), ZoomToFitCommand},
    {Char('3'), Preview3DCommand},
};

// --- The Alt commands ---

bool AltMisc(EditorState &st) { return MiscCommand(st, 234, 19), true; }

bool AltStandardShape(EditorState &st) {
  if (PointerY < 20) {
    PointerX = ScrCenterX;
    PointerY = ScrCenterY;
  }
  StandardShapeCommand(st, 282, 19);
  return true;
}

bool AltCheck(EditorState &st) { return CheckCommand(st, 354, 19), true; }

bool ToggleGrid(EditorState &) {
  HideGrid = !HideGrid;
  return true;
}

bool GridColourUp(EditorState &) {
  GridColor = GridColor == 255 ? 0 : (int16_t)(GridColor + 1);
  return true;
}

bool GridColourDown(EditorState &) {
  GridColor = GridColor == 0 ? 255 : (int16_t)(GridColor - 1);
  return true;
}

// Alt+1 ... Alt+0 (scan codes 0x78 to 0x81): a fixed scale, 11 to 20 with Shift.
bool FixedScale(EditorState &st) {
  uint8_t scan = (uint8_t)(st.key >> 8);
  if (scan < 0x78 || scan > 0x81 || (st.key & 0xFF) != 0) return false;
  int16_t x = PointerMapX(), y = PointerMapY();
  Scale = (int16_t)(scan - 0x77 + (Shifted(st) ? 10 : 0));
  CenterMapAroundCoords(x, y);
  st.InfoX = st.InfoY = -1;
  return true;
}

// The Alt keys that open no menu; the menus' own keys come first.
const CommandRow kAltCommands[] = {
    {Word(I_KEY_ALT_I), AltMisc},           // the Misc word of the menu bar
    {Word(I_KEY_ALT_O), AltStandardShape},  // the Objects word
    {Word(I_KEY_ALT_C), AltCheck},          // the Check word
    {Word(I_KEY_ALT_G), ToggleGrid},
    {Word(I_KEY_ALT_MINUS), GridColourUp},
    {Word(I_KEY_ALT_EQUALS), GridColourDown},
    {Word(KEY_ALT_T), TestPlayMenuCommand},
};

// Runs the first row that takes the key; false when none does.
template <size_t N>
bool RunCommand(const CommandRow (&rows)[N], EditorState &st) {
  for (const CommandRow &row : rows)
    if (row.key.Matches(st) && row.run(st)) return true;
  return false;
}

}  // namespace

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
  st.gesture.Clear();
  st.gesture.EditType = 0;
  st.RedrawMap = true;
}

void EditorAltCommand(EditorState &st) {
  st.RedrawMap = true;
  bool found;
  uint16_t chosen = OpenEditorMenu(*EditorBar, st.key, st.EditMode, &found);
  if (found) {
    st.key = chosen;
    st.altkey = 0;
    return;
  }
  if (!RunCommand(kAltCommands, st) && !FixedScale(st)) Beep();
  // The Alt command ends the key: nothing is left for EditorCommand.
  st.key = 0;
}

void EditorCommand(EditorState &st) {
  if (!RunCommand(kCommands, st) && st.key != 0) Beep();
}
