// The keys of zel's editor: one function per command, dispatched by key.
#include <cstdio>
#include <cstring>

#include "earlier/editor.h"
#include "earlier/save.h"
#include "editobj/editobj.h"
#include "editobj/misc.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/refs.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "core/zel.h"

namespace earlier {

namespace {

// Turns the key in EditorState into a change of the level, the view or the editor's own state.
// EditorCommand first lets the Alt keys open a menu, which may put another key in its place, then
// matches whole key codes, and last the character alone. Commands share the mode, the current
// object and the selection in EditorState; both of these are numbers within the current mode's
// kind, so they are reset or rebuilt when the mode or the numbering changes. Most commands only
// set RedrawMap and leave the drawing to others.
constexpr uint16_t kKeyShiftTab = I_KEY_SHIFT_TAB;

// The map extent shown on the screen, in 32 bits.
int32_t ViewTop() { return (int32_t)OrigY + (int32_t)ScrCenterY * Scale; }
// Screen rows grow downwards while map y grows upwards, hence the subtraction. With OrigY 0, Scale
// 8, ScrMaxY 479 and ScrCenterY 239 the bottom lies at 0 - 240 * 8 = -1920.
int32_t ViewBottom() { return (int32_t)OrigY - (int32_t)(ScrMaxY - ScrCenterY) * Scale; }
int32_t ViewLeft() { return (int32_t)OrigX - (int32_t)ScrCenterX * Scale; }
int32_t ViewRight() { return (int32_t)OrigX + (int32_t)(ScrMaxX - ScrCenterX) * Scale; }

// The selection holds object numbers of the old mode, which would name unrelated objects in the
// new one, so it is dropped. Choosing the mode already in use returns early and keeps it.
void ChangeMode(EditorState &st, int16_t mode) {
  if (mode == st.EditMode) return;
  st.EditMode = mode;
  ForgetSelection(&st.Selected);
  st.CurObject = GetMaxObjectNum(mode) >= 0 ? 0 : -1;
  st.Dragging = false;
  st.RedrawMap = true;
}

// Saves into the file the user names; true when the level was written.
bool SaveUnderName(const EditorState &st) {
  char *name = GetWadFileName(st.episode, st.level);
  // Without a name nothing is written, and the false result keeps QuitCommand from leaving.
  if (!name) return false;
  bool saved = SaveLevelData(name) == 0;
  FreeMemory(name);
  return saved;
}

void QuitCommand(EditorState &st) {
  // With no changes the save is skipped altogether; with changes, only a successful save lets the
  // editor end.
  if (!MadeChanges || SaveUnderName(st)) st.Leave = true;
  st.RedrawMap = true;
}

void EscapeCommand(EditorState &st) {
  if (!MadeChanges || Confirm(-1, -1, "You have unsaved changes.  Do you really want to quit?", nullptr))
    st.Leave = true;
  st.RedrawMap = true;
}

// The zoom keeps the map point under the pointer where it is.
void Zoom(EditorState &st, int16_t step) {
  int16_t scale = (int16_t)(Scale + step);
  if (scale < 1 || scale > 20) return;
  // The map point under the pointer has to be read before Scale changes. The origin is then solved
  // from it: with mx 800, a pointer 100 pixels right of the centre and the new scale 7, OrigX
  // becomes 800 - 700 = 100. ClampToMap can shift the point near the map's edge.
  int32_t mx = PointerMapX(), my = PointerMapY();
  Scale = scale;
  OrigX = ClampToMap(mx - ((int32_t)PointerX - ScrCenterX) * scale);
  OrigY = ClampToMap(my - ((int32_t)ScrCenterY - PointerY) * scale);
  st.RedrawMap = true;
}

void MovePointer(EditorState &st, int dx, int dy) {
  int32_t x = PointerX + dx * st.MoveSpeed, y = PointerY + dy * st.MoveSpeed;
  // A step that would leave the screen is refused whole, not shortened: at x 10 with MoveSpeed 20,
  // the left key does nothing.
  if (x < 0 || x > ScrMaxX || y < 0 || y > ScrMaxY) return;
  PointerX = (int16_t)x;
  PointerY = (int16_t)y;
  if (UseMouse)
    SetMouseCoords(PointerX, PointerY);
  else
    st.RedrawMap = true;  // the keyboard pointer is drawn with the map
}

// N, P: the next or previous object, wrapping; nothing without objects.
void StepObject(EditorState &st, int step) {
  int16_t max = GetMaxObjectNum(st.EditMode);
  if (max < 0) {
    Beep();
    return;
  }
  // Without a current object, N starts at 0 and P at the last one. With max 9, stepping on from 9
  // gives 10 and wraps to 0; stepping back from 0 gives -1 and wraps to 9.
  int32_t n = st.CurObject < 0 ? (step > 0 ? 0 : max) : st.CurObject + step;
  if (n > max) n = 0;
  if (n < 0) n = max;
  st.CurObject = (int16_t)n;
  st.RedrawMap = true;
}

void JumpCommand(EditorState &st) {
  if (GetMaxObjectNum(st.EditMode) < 0) {
    Beep();
    return;
  }
  int16_t n = InputObjectNumber(-1, -1, st.EditMode, st.CurObject < 0 ? 0 : st.CurObject);
  // An answer outside the existing numbers, negative ones included, leaves the current object as
  // it was.
  if (n >= 0 && n <= GetMaxObjectNum(st.EditMode)) st.CurObject = n;
  st.RedrawMap = true;
}

void MarkCommand(EditorState &st) {
  if (st.CurObject < 0) return;
  if (IsSelected(st.Selected, st.CurObject))
    UnSelectObject(&st.Selected, st.CurObject);
  else
    SelectObject(&st.Selected, st.CurObject);
  PlaySound(440, 10);
  st.RedrawMap = true;
}

void EditCommand(EditorState &st) {
  if (st.Selected) {
    EditObjectsInfo(0, 30, st.EditMode, st.Selected);
  } else if (st.CurObject >= 0) {
    // EditObjectsInfo takes a list, so the current object goes into a temporary selection of one.
    // It is released afterwards, and st.Selected stays empty.
    SelPtr alone = nullptr;
    SelectObject(&alone, st.CurObject);
    EditObjectsInfo(0, 30, st.EditMode, alone);
    ForgetSelection(&alone);
  }
  st.RedrawMap = true;
}

void DeleteCommand(EditorState &st) {
  if (st.CurObject < 0) {
    Beep();
    return;
  }
  // Things are deleted without a question, and so is every kind in Expert mode; the tests run left
  // to right, so the box then never opens.
  if (st.EditMode == KIND_THING || Expert ||
      Confirm(-1, -1, "Do you really want to delete this object?", "This will also delete the objects bound to it.")) {
    // Numbers after it move down: the selection would name other objects.
    ForgetSelection(&st.Selected);
    DeleteObject(st.EditMode, st.CurObject);
    st.CurObject = -1;
  }
  st.RedrawMap = true;
}

// Ins with vertices selected: a linedef from each to the next one in the
// selection; they become the selection in LineDefs mode.
void LinkSelectedVertices(EditorState &st) {
  SelPtr made = nullptr;
  // Each vertex is paired with its successor only, so the chain is not closed: vertices 4, 7, 9
  // give the linedefs 4-7 and 7-9. A single vertex gives none.
  for (SelPtr cur = st.Selected; cur && cur->next; cur = cur->next) {
    if (VertexOrNone(cur->objnum) < 0 || VertexOrNone(cur->next->objnum) < 0) continue;
    InsertObject(KIND_LINEDEF, -1, 0, 0);
    // The new linedef is taken to be the last one, so its number is the count less one.
    int16_t ld = (int16_t)(NumLineDefs - 1);
    LineDefs[ld].start = cur->objnum;
    LineDefs[ld].end = cur->next->objnum;
    SelectObject(&made, ld);
  }
  MadeMapChanges = 1;
  // The old selection can go only now, since the loop above walks it. The mode changes together
  // with the list, as the new numbers are those of linedefs.
  ForgetSelection(&st.Selected);
  st.EditMode = KIND_LINEDEF;
  st.Selected = made;
  st.CurObject = made ? made->objnum : -1;
}

// Ins with one-sided linedefs selected: a new sector, and a sidedef of it
// on the free side of each; the sector becomes the selection.
void CloseSelectedLineDefs(EditorState &st) {
  // All linedefs are checked before anything is inserted, so one bad number or one existing second
  // side refuses the command with the level unchanged.
  for (SelPtr cur = st.Selected; cur; cur = cur->next) {
    int16_t n = LineDefOrNone(cur->objnum);
    if (n < 0 || SideDefOrNone(LineDefs[n].sidedef2) >= 0) {
      Beep();
      return;
    }
  }
  InsertObject(KIND_SECTOR, -1, 0, 0);
  int16_t sector = (int16_t)(NumSectors - 1);
  for (SelPtr cur = st.Selected; cur; cur = cur->next) {
    // One sidedef is made per selected linedef, and all of them refer to the one new sector.
    InsertObject(KIND_SIDEDEF, -1, 0, 0);
    int16_t sd = (int16_t)(NumSideDefs - 1);
    SideDefs[sd].sector = sector;
    LineDef &ld = LineDefs[cur->objnum];
    if (SideDefOrNone(ld.sidedef1) < 0) {
      ld.sidedef1 = sd;
    } else {
      // The new side faces the old one: both become two-sided, without a middle texture.
      ld.sidedef2 = sd;
      // Clears bit 0 and sets bit 2, keeping the other flags: 17 becomes 16, then 20.
      ld.flags = (int16_t)((ld.flags & ~1) | 4);
      // The name field is 8 bytes wide; zeroing it first leaves no remains of a longer name behind
      // the "-".
      memset(SideDefs[ld.sidedef1].tex3, 0, 8);
      SideDefs[ld.sidedef1].tex3[0] = '-';
      memset(SideDefs[sd].tex3, 0, 8);
      SideDefs[sd].tex3[0] = '-';
    }
  }
  MadeMapChanges = 1;
  ForgetSelection(&st.Selected);
  st.EditMode = KIND_SECTOR;
  SelectObject(&st.Selected, sector);
  st.CurObject = sector;
}

void InsertCommand(EditorState &st) {
  if (st.EditMode == KIND_VERTEX && st.Selected) {
    LinkSelectedVertices(st);
  } else if (st.EditMode == KIND_LINEDEF && st.Selected) {
    CloseSelectedLineDefs(st);
  } else {
    int16_t before = GetMaxObjectNum(st.EditMode);
    // A current number beyond the last object is not used as a pattern; -1 is passed instead.
    int16_t copyfrom = st.CurObject <= before ? st.CurObject : (int16_t)-1;
    InsertObject(st.EditMode, copyfrom, PointerMapX(), PointerMapY());
    int16_t made = GetMaxObjectNum(st.EditMode);
    // The insertion is judged by the highest number: if it has not grown, nothing was made and the
    // current object stays.
    if (made > before) {
      st.CurObject = made;
      if (st.EditMode == KIND_LINEDEF) {
        int16_t start = LineDefs[made].start, end = LineDefs[made].end;
        if (Input2VertexNumbers(-1, -1, "Choose the two vertices for the new LineDef", &start, &end)) {
          LineDefs[made].start = start;
          LineDefs[made].end = end;
        } else {
          // The linedef already exists while its vertices are being asked for, so cancelling has
          // to take it out again.
          DeleteObject(KIND_LINEDEF, made);
          st.CurObject = -1;
        }
      }
    }
  }
  st.RedrawMap = true;
}

void StandardShapeCommand(EditorState &st) {
  // The count before the insertion marks where the new linedefs begin: going from 10 to 14 selects
  // 10 to 13 and makes 13 current. An unchanged count leaves the mode and selection alone.
  int16_t before = NumLineDefs;
  InsertStandardObject(-1, -1, PointerMapX(), PointerMapY());
  if (NumLineDefs > before) {
    ForgetSelection(&st.Selected);
    st.EditMode = KIND_LINEDEF;
    for (int16_t n = before; n < NumLineDefs; n++) SelectObject(&st.Selected, n);
    st.CurObject = (int16_t)(NumLineDefs - 1);
  }
  st.RedrawMap = true;
}

void GridCommand(EditorState &st) {
  // Repeated presses run 0, 256, 128, 64, 32, 16, 8 and back to 0.
  if (st.GridScale == 0)
    st.GridScale = 256;
  else if (st.GridScale > 8)
    st.GridScale = (int16_t)(st.GridScale / 2);
  else
    st.GridScale = 0;
  st.RedrawMap = true;
}

// The commands of the menu bar's Alt keys; false for any other key.
bool MenuCommand(EditorState &st) {
  void (*menu)(uint16_t *) = nullptr;
  switch (st.key) {
    case kKeyAltF: menu = FileMenu; break;
    case kKeyAltE: menu = EditMenu; break;
    case kKeyAltS: menu = SearchMenu; break;
    case kKeyAltO: menu = OptionMenu; break;
    case kKeyAltH: menu = HelpMenu; break;
    default: return false;
  }
  if (UseMouse) HideMousePointer();
  // The menu gets the address of st.key and can replace the Alt key with the command chosen.
  // EditorCommand reads the key again afterwards, and a 0 there ends the command.
  menu(&st.key);
  if (UseMouse) ShowMousePointer();
  st.RedrawMap = true;
  return true;
}

}  // namespace

int16_t PointerMapX() { return ScreenToMapX(PointerX); }
int16_t PointerMapY() { return ScreenToMapY(PointerY); }

bool ScrollView(const EditorState &st, int dx, int dy) {
  // The step is in map units and grows with the zoom scale: MoveSpeed 20 at Scale 8 gives 320.
  // Each direction is tested against the map limit before moving, so the last step may carry the
  // view past it. The result tells the caller whether a redraw is needed.
  const int32_t step = 2 * (int32_t)st.MoveSpeed * Scale;
  bool moved = false;
  if (dy > 0 && ViewTop() < MapMaxY) OrigY = ClampToMap(OrigY + step), moved = true;
  if (dy < 0 && ViewBottom() > MapMinY) OrigY = ClampToMap(OrigY - step), moved = true;
  if (dx < 0 && ViewLeft() > MapMinX) OrigX = ClampToMap(OrigX - step), moved = true;
  if (dx > 0 && ViewRight() < MapMaxX) OrigX = ClampToMap(OrigX + step), moved = true;
  return moved;
}

int16_t NextMode(int16_t mode, bool forward) {
  static const int16_t kOrder[] = {KIND_THING, KIND_VERTEX, KIND_LINEDEF, KIND_SECTOR};
  int n = 0;
  while (n < 4 && kOrder[n] != mode) n++;
  if (n == 4) return KIND_THING;
  // Adding 3 modulo 4 is one step back without a negative index: from things, (0 + 3) % 4 gives
  // sectors.
  return kOrder[(n + (forward ? 1 : 3)) % 4];
}

bool MoveObjectToCoords(int16_t mode, SelPtr selection, int16_t x, int16_t y) {
  if (!selection || (mode != KIND_THING && mode != KIND_VERTEX)) return false;
  int16_t fx, fy;
  // The first object in the selection is the anchor: it goes to x, y and the others move by the
  // same offset. An anchor at 100 sent to 164 shifts them all by 64. The offsets are 32-bit
  // because the difference of two 16-bit coordinates may not fit in 16.
  GetObjectCoords(mode, selection->objnum, &fx, &fy);
  int32_t dx = (int32_t)x - fx, dy = (int32_t)y - fy;
  if (dx == 0 && dy == 0) return false;
  for (SelPtr cur = selection; cur; cur = cur->next) {
    if (mode == KIND_THING) {
      Things[cur->objnum].xpos = ClampToMap(Things[cur->objnum].xpos + dx);
      Things[cur->objnum].ypos = ClampToMap(Things[cur->objnum].ypos + dy);
    } else {
      Vertexes[cur->objnum].x = ClampToMap(Vertexes[cur->objnum].x + dx);
      Vertexes[cur->objnum].y = ClampToMap(Vertexes[cur->objnum].y + dy);
    }
  }
  MadeChanges = 1;
  // Moved vertices also count as a map change; moved things set MadeChanges alone.
  if (mode == KIND_VERTEX) MadeMapChanges = 1;
  return true;
}

void EditorCommand(EditorState &st) {
  if (MenuCommand(st) && st.key == 0) return;
  // Read only after MenuCommand, which may have changed st.key.
  const uint16_t key = st.key;
  const uint8_t c = (uint8_t)(key & 0xFF);
  // Letters are folded to upper case so that both cases name one command: 'q', 113, becomes 81,
  // 'Q'.
  const uint8_t ch = (c >= 'a' && c <= 'z') ? (uint8_t)(c - 32) : c;
  // The typed key '0' has its scan code in the high byte, the menus' item
  // none: the character is what names the command.
  if (c == kKeyNotImplemented) {
    NotImplemented();
    st.RedrawMap = true;
    return;
  }
  // Keys named by their whole code are matched first; what is left is matched by its character
  // below, whatever its high byte holds.
  switch (key) {
    case I_KEY_ESC: EscapeCommand(st); return;
    case I_KEY_F1:
      DisplayHelp(st);
      st.RedrawMap = true;
      return;
    case kKeyF2:
      SaveUnderName(st);
      st.RedrawMap = true;
      return;
    case kKeyF9: StandardShapeCommand(st); return;
    case kKeyF10: MiscOperationsMenu(st); return;
    case I_KEY_UP: MovePointer(st, 0, -1); return;
    case I_KEY_DOWN: MovePointer(st, 0, 1); return;
    case I_KEY_LEFT: MovePointer(st, -1, 0); return;
    case I_KEY_RIGHT: MovePointer(st, 1, 0); return;
    // The |= keeps a redraw already asked for when the view is at the map's edge and does not
    // move.
    case I_KEY_PGUP: st.RedrawMap |= ScrollView(st, 0, 1); return;
    case I_KEY_PGDN: st.RedrawMap |= ScrollView(st, 0, -1); return;
    case I_KEY_HOME: st.RedrawMap |= ScrollView(st, -1, 0); return;
    case I_KEY_END: st.RedrawMap |= ScrollView(st, 1, 0); return;
    case I_KEY_TAB: ChangeMode(st, NextMode(st.EditMode, true)); return;
    case kKeyShiftTab: ChangeMode(st, NextMode(st.EditMode, false)); return;
    case I_KEY_ENTER: EditCommand(st); return;
    case I_KEY_DEL: DeleteCommand(st); return;
    case I_KEY_INS: InsertCommand(st); return;
  }
  switch (ch) {
    case 'Q': QuitCommand(st); return;
    case '+':
    // Scale counts map units per pixel, so a smaller one enlarges the map.
    case '=': Zoom(st, -1); return;
    case '-':
    case '_': Zoom(st, 1); return;
    // Switches between 1 and 20; any other speed goes to 1 first.
    case ' ': st.MoveSpeed = st.MoveSpeed == 1 ? 20 : 1; return;
    case 'T': ChangeMode(st, KIND_THING); return;
    case 'V': ChangeMode(st, KIND_VERTEX); return;
    case 'L': ChangeMode(st, KIND_LINEDEF); return;
    case 'S': ChangeMode(st, KIND_SECTOR); return;
    case 'G': GridCommand(st); return;
    case 'H':
      st.GridScale = 0;
      st.RedrawMap = true;
      return;
    case 'D': st.Dragging = !st.Dragging; return;
    case 'N':
    case '>': StepObject(st, 1); return;
    case 'P':
    case '<': StepObject(st, -1); return;
    case 'J':
    case '#': JumpCommand(st); return;
    case 'M': MarkCommand(st); return;
    case 'C':
      ForgetSelection(&st.Selected);
      st.RedrawMap = true;
      return;
    case 'K':
      if (Debug && UseMouse) {
        // The pointer is hidden while UseMouse is still set; from then on the pointer is drawn
        // with the map. Without Debug or a mouse the key beeps like an unknown one.
        HideMousePointer();
        UseMouse = 0;
        st.RedrawMap = true;
        return;
      }
      break;
  }
  Beep();
}

}  // namespace earlier
