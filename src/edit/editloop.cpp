// The editor loop: one iteration reads the mouse (turning button changes
// into keys), keeps dragging, box stretching and picking going, redraws
// what changed, dispatches one key and scrolls at the screen's edges.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "edit/autosave.h"
#include "edit/drawmap.h"
#include "edit/drawmode.h"
#include "edit/edit.h"
#include "edit/editmenus.h"
#include "edit/editrules.h"
#include "edit/editstate.h"
#include "edit/remembered.h"
#include "edit/shortcuts.h"
#include "edit/undo.h"
#include "editobj/panels.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "level/rescue.h"
#include "core/memory.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/clock.h"
#include "platform/inputwait.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"
#include "core/zel.h"
#include "wad/wads.h"
#include "wad/levelnames.h"

namespace {

const uint16_t kShifts = I_SHIFT_LEFT | I_SHIFT_RIGHT;
const uint16_t kKeyM = 0x324D, kKeyD = 0x2044;

// In a real window the view scrolls at the screen's edges this many
// milliseconds apart (about 35 steps a second); a script steps once per
// iteration so that its runs stay exact.
const uint32_t kEdgeScrollMs = 28;
// An iteration with nothing to do waits this long for input at most.
const int kIdleWaitMs = 20;

void SetWorkFilename(int16_t episode, int16_t level) {
  const char *file = Level && Level->wadfile ? Level->wadfile->filename : "";
  char name[24];
  if (MainWad && strcmp(file, MainWad) == 0) {
    char level_name[9];
    snprintf(name, sizeof name, "%s.WAD", LevelNameText(episode, level, level_name));
    file = name;
  }
  FreeMemory(WorkFilename);
  WorkFilename = CopyString(file);
}

// The pointer's position as the last poll left it.
void PeekPointer(int16_t *x, int16_t *y) {
  if (!UseMouse) {
    *x = PointerX, *y = PointerY;
    return;
  }
  int mx, my;
  I_MousePeek(&mx, &my, nullptr);
  *x = (int16_t)mx, *y = (int16_t)my;
}

// A key waiting: the iteration's one poll of a script was the mouse's when
// there is a mouse, else it is this test.
uint16_t KeyWaiting() { return UseMouse ? I_PeekKey() : I_TestKey(); }

bool OnScreenBorder(int16_t x, int16_t y) { return !(x >= 1 && x <= ScrMaxX - 1 && y >= 1 && y <= ScrMaxY - 1); }

// A change of the mouse buttons, as a key.
void ButtonKey(EditorState &st) {
  uint16_t s = I_ShiftState();
  switch (st.buttons) {
    case 1:
      if (s & I_SHIFT_ALT) {
        st.key = I_KEY_DEL;
      } else if (s & kShifts) {
        st.key = kKeyM;
        st.altkey = I_SHIFT_LEFT;
      } else if (st.EditMode == KIND_THING && st.gesture.EditType == 1) {
        st.key = I_KEY_INS;
      } else {
        st.key = kKeyM;
        st.Clicked = true;
      }
      break;
    case 2:
      if (s & (kShifts | I_SHIFT_CAPS)) {
        // The edit menu opens with the pointer on its first line.
        SetMouseCoords(15, 55);
        st.key = I_KEY_ENTER;
      } else if (!st.gesture.DragObject) {
        st.key = kKeyD;
      }
      break;
    case 3:
    case 4: st.key = SwapButtons ? kKeyM : (uint16_t)I_KEY_ENTER; break;
    default:
      if (st.gesture.DragObject)
        st.key = kKeyD;
      else if (st.gesture.StretchSelBox)
        st.key = kKeyM;
      break;
  }
}

void DrawSelectionBox(const EditorState &st, int16_t x, int16_t y) {
  I_SetViewport(0, 19, ScrMaxX - 186, ScrMaxY - 19, 1);
  I_SetWriteMode(I_XOR_PUT);
  SetColor(CYAN);
  DrawMapLine(st.BoxX, st.BoxY, st.BoxX, y);
  DrawMapLine(st.BoxX, y, x, y);
  DrawMapLine(x, y, x, st.BoxY);
  DrawMapLine(x, st.BoxY, st.BoxX, st.BoxY);
  I_SetWriteMode(I_COPY_PUT);
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
}

// The continuous actions of an iteration: dragging, the selection box, or
// picking the object under the pointer.
void ContinuousActions(EditorState &st) {
  if (DrawingLines && DrawingPointerMoved(st)) st.RedrawMap = true;
  if (st.gesture.DragObject) {
    int16_t moved = DragSelectionStep(st);
    if (moved > 0) st.RedrawMap = true;
    if (moved < 0) {
      Beep();
      st.gesture.DragObject = 0;
    }
  } else if (st.gesture.StretchSelBox) {
    int16_t x = PointerMapX(), y = PointerMapY();
    if (UseMouse) HideMousePointer();
    DrawSelectionBox(st, x, y);
    if (UseMouse) ShowMousePointer();
    I_Delay(50);
    if (UseMouse) HideMousePointer();
    DrawSelectionBox(st, x, y);
    if (UseMouse) ShowMousePointer();
  } else if (!st.RedrawObj && !(st.EditMode == KIND_THING && st.gesture.EditType == 1)) {
    st.OldObject = st.CurObject;
    if (!(I_ShiftState() & kShifts)) {
      int16_t picked =
          GetCurObject(st.EditMode, ScreenToMapX((int16_t)(PointerX - 4)), ScreenToMapY((int16_t)(PointerY - 4)),
                       ScreenToMapX((int16_t)(PointerX + 4)), ScreenToMapY((int16_t)(PointerY + 4)));
      bool still_pinned = st.Pinned && picked >= 0 && abs(PointerX - st.PinX) <= 4 && abs(PointerY - st.PinY) <= 4;
      if (!still_pinned) {
        st.Pinned = false;
        // With a mouse the current object is the one under the pointer or
        // none, so that no command reaches an object out of its way.
        if (picked >= 0 || UseMouse) st.CurObject = picked;
      }
    }
  }
}

// The panel of the current object, or of the last one the pointer left.
void ShowPanel(EditorState &st) {
  if (st.PanelMode != st.EditMode) st.PanelObject = -1, st.PanelMode = st.EditMode;
  if (st.CurObject >= 0) st.PanelObject = st.CurObject;
  DisplayObjectInfo(st.EditMode, st.PanelObject, st.PanelObject == st.CurObject);
}

// The highlight and the panel of the current object.
void ShowCurrentObject(EditorState &st, bool map_redrawn) {
  st.RedrawObj = false;
  if (UseMouse) HideMousePointer();
  if (!map_redrawn && st.OldObject >= 0) HighlightObject(st.EditMode, st.OldObject, YELLOW);
  if (st.CurObject != st.OldObject) {
    PlaySound(50, 10);
    st.OldObject = st.CurObject;
  }
  if (st.CurObject >= 0) HighlightObject(st.EditMode, st.CurObject, YELLOW);
  int16_t x, y;
  PeekPointer(&x, &y);
  if (KeyWaiting())
    st.RedrawObj = true;  // typing is not slowed by the panel
  else if ((I_ShiftState() & I_SHIFT_SCROLL) || !OnScreenBorder(x, y))
    ShowPanel(st);
  else
    st.InfoPending = true;
  if (UseMouse) ShowMousePointer();
}

// One step of scrolling at the screen's edges; false when the pointer is
// not at an edge.
bool EdgeScroll(EditorState &st) {
  int16_t m1 = UseMouse ? 2 : 20, m2 = UseMouse ? 8 : 20;
  bool top = PointerY <= m1, bottom = PointerY >= ScrMaxY - m2;
  bool left = PointerX <= m2, right = PointerX >= ScrMaxX - m2;
  if (!top && !bottom && !left && !right) return false;
  MapView v = {OrigX, OrigY, Scale};
  auto scroll = [&](ScrollDir dir) {
    if (CanScroll(v, dir, MapMinX, MapMinY, MapMaxX, MapMaxY)) {
      v = ScrolledView(v, dir, MoveSpeed);
      st.RedrawMap = true;
    }
  };
  if (top) {
    if (!UseMouse) PointerY = (int16_t)(PointerY + MoveSpeed);
    scroll(SCROLL_NORTH);
  }
  if (bottom) {
    if (!UseMouse) PointerY = (int16_t)(PointerY - MoveSpeed);
    scroll(SCROLL_SOUTH);
  }
  if (left) {
    if (!UseMouse) PointerX = (int16_t)(PointerX + MoveSpeed);
    scroll(SCROLL_WEST);
  }
  if (right) {
    if (!UseMouse) PointerX = (int16_t)(PointerX - MoveSpeed);
    scroll(SCROLL_EAST);
  }
  OrigX = v.origx, OrigY = v.origy;
  return true;
}

}  // namespace

int16_t DragSelectionStep(EditorState &st) {
  // Without a current object (the pointer on none) the selection moves as it is.
  if (st.CurObject < 0) {
  } else if (!IsSelected(st.Selected, st.CurObject)) {
    ForgetSelection(&st.Selected);
  } else if (st.Selected->objnum != st.CurObject) {
    UnSelectObject(&st.Selected, st.CurObject);
    SelectObject(&st.Selected, st.CurObject);
  }
  bool temporary = false;
  if (!st.Selected && st.CurObject >= 0) {
    SelectObject(&st.Selected, st.CurObject);
    temporary = true;
  }
  if (!st.Selected) return -1;
  int16_t moved = 0;
  if (MoveObjectsToCoords(st.EditMode, st.Selected, PointerMapX(), PointerMapY(), st.GridScale)) {
    moved = 1;
    KeepMapBoundsAroundObjects();
  }
  if (temporary) ForgetSelection(&st.Selected);
  return moved;
}

void DispatchKey(EditorState &st) {
  if (st.altkey & I_SHIFT_ALT) EditorAltCommand(st);
  if (st.key == 0xFFFF) {
    NotImplemented();
    st.RedrawMap = true;
    return;
  }
  if (st.key == 0) return;
  uint8_t c = (uint8_t)(st.key & 0xFF);
  st.keychar = (c >= 32 && c <= 126) ? (uint8_t)((c >= 'a' && c <= 'z') ? c - 32 : c) : 0;
  if (FakeCursor) DrawPointer(0);
  EditorCommand(st);
  if (FakeCursor) DrawPointer(0);
}

void EditorLoop(int16_t episode, int16_t level) {
  ScriptMouseHold hold;
  EditorState st;
  st.episode = episode;
  st.level = level;
  SetWorkFilename(episode, level);
  MadeChanges = 0;
  // Vertices renumbered at loading make the old nodes wrong: rebuild on save.
  MadeMapChanges = VertexesRenumbered;
  if (InitialScale < 1) InitialScale = 1;
  if (InitialScale > 20) InitialScale = 20;
  Scale = InitialScale;
  st.GridScale = InitialGrid;
  // A gesture left running by the previous run would act on this level.
  st.gesture = EditorGestures();
  ApplyRememberedState(st);
  ResetDrawing();
  if (NumVertexes <= 0) SetEmptyLevelBounds();
  // The level as loaded is the state the first undo step starts from.
  UndoReset();
  // A fatal error from here on first writes unsaved changes to a rescue file.
  ArmLevelRescue();
  CenterMapAroundCoords(MapMidpoint(MapMinX, MapMaxX), MapMidpoint(MapMinY, MapMaxY));
  KeepMapBoundsAroundObjects();
  if (UseMouse) {
    ResetMouseLimits();
    SetMouseCoords(PointerX, PointerY);
    ShowMousePointer();
  } else {
    FakeCursor = 1;
  }

  AutosaveOnOpen(st);
  uint32_t last_scroll = I_GetTime();
  bool info_right_edits = false;
  while (!st.Leave) {
    bool busy = false;
    // 1. The arrow where the pointer is; nothing names a vanished object.
    if (UseMouse) MouseMoved(PointerX, PointerY);
    st.key = st.altkey = 0;
    st.Clicked = false;
    st.InfoPending = false;
    DropStaleObjects(st.EditMode, &st.CurObject, &st.OldObject, &st.Selected);
    AutosaveTick(st);

    // 2. The mouse.
    if (UseMouse) {
      int16_t oldx = PointerX, oldy = PointerY;
      if (FakeCursor) DrawPointer(0);
      {
        // The iteration's one poll of a script.
        ScriptMouseRelease poll;
        GetMouseCoords(&PointerX, &PointerY, &st.buttons);
      }
      if (FakeCursor) DrawPointer(0);
      if (PointerX != oldx || PointerY != oldy || st.buttons != st.oldbuttons) busy = true;
      if (st.buttons == 1 && PointerY < 17) {
        uint16_t k = MenuBarKey(*EditorBar, PointerX);
        if (k) {
          st.key = k;
          st.altkey = I_SHIFT_ALT;
        } else if (st.buttons != st.oldbuttons) {
          // Off the menu words: one beep a press, not one a poll while held.
          Beep();
        }
      } else if (st.buttons != st.oldbuttons) {
        if (DrawingLines)
          DrawingButtons(st);
        else
          ButtonKey(st);
      }
      st.oldbuttons = st.buttons;
      if (int notches = I_MouseWheel()) {
        WheelCommand(st, notches);
        busy = true;
      }
    }

    // 3. Dragging, the selection box, or picking.
    ContinuousActions(st);

    // 5. to 7. Redraws.
    bool map_redrawn = st.RedrawMap;
    if (st.RedrawMap) {
      busy = true;
      if (UseMouse) HideMousePointer();
      DrawMap(st.EditMode, st.GridScale, st.gesture);
      HighlightSelection(st.EditMode, st.Selected);
      DrawDrawingOverlay(st);
      if (UseMouse) ShowMousePointer();
    }
    if (st.RedrawMap || st.CurObject != st.OldObject || st.RedrawObj) ShowCurrentObject(st, map_redrawn);
    if (st.RedrawMap && FakeCursor) DrawPointer(0);
    st.RedrawMap = false;

    // 8. The panel put off while the pointer was on the border.
    if (UseMouse) PeekPointer(&PointerX, &PointerY);
    if (st.InfoPending && !OnScreenBorder(PointerX, PointerY)) {
      if (UseMouse) HideMousePointer();
      DrawMap(st.EditMode, st.GridScale, st.gesture);
      ShowPanel(st);
      HighlightSelection(st.EditMode, st.Selected);
      DrawDrawingOverlay(st);
      // The redraw took the current object's highlight with it.
      if (st.CurObject >= 0) HighlightObject(st.EditMode, st.CurObject, YELLOW);
      if (UseMouse) ShowMousePointer();
    }
    // 9.
    if (UseMouse) MouseMoved(PointerX, PointerY);

    // 10. One command.
    if (st.key == 0 && KeyWaiting()) {
      st.key = I_GetKey();
      st.altkey = I_KeyShifts();
    }
    if (st.key != 0) {
      busy = true;
      // Commands open menus and dialogs that poll the mouse themselves.
      ScriptMouseRelease commands;
      UndoBeginStep(st);
      if (!(DrawingLines && (st.altkey & I_SHIFT_ALT) == 0 && DrawingKey(st))) DispatchKey(st);
      if (st.Leave) break;
      // A drag is one step from its start to its release.
      if (!st.gesture.DragObject) UndoEndStep(st);
      // Commands change the modes the info box shows without moving the pointer.
      st.InfoX = st.InfoY = -1;
    }

    // 11. The info box follows the pointer, and the keys that choose what
    // the right button does: its RMode line would otherwise go on naming
    // the button's use while Shift was held until the pointer moves.
    int16_t mx, my;
    PeekPointer(&mx, &my);
    bool right_edits = (I_ShiftState() & (kShifts | I_SHIFT_CAPS)) != 0;
    if (mx != st.InfoX || my != st.InfoY || right_edits != info_right_edits) {
      if (UseMouse) HideMousePointer();
      InfoBox(st.EditMode, st.GridScale, st.gesture);
      if (UseMouse) ShowMousePointer();
      st.InfoX = mx, st.InfoY = my;
      info_right_edits = right_edits;
    }

    // 12. Scrolling at the screen's edges.
    int wait = kIdleWaitMs;
    uint16_t shifts = I_ShiftState();
    // A host pointer resting outside the window, or a window in the
    // background, must not scroll; the keyboard pointer needs only the focus.
    bool may_scroll = UseMouse ? I_PointerInWindow() : I_HasKeyboardFocus();
    if (!((shifts & I_SHIFT_SCROLL) && !(shifts & I_SHIFT_CTRL)) && may_scroll) {
      uint32_t now = I_GetTime();
      bool due = I_ScriptActive() || now - last_scroll >= kEdgeScrollMs;
      if (!due) {
        int16_t m1 = UseMouse ? 2 : 20, m2 = UseMouse ? 8 : 20;
        if (PointerY <= m1 || PointerY >= ScrMaxY - m2 || PointerX <= m2 || PointerX >= ScrMaxX - m2)
          wait = (int)(kEdgeScrollMs - (now - last_scroll));
      } else if (EdgeScroll(st)) {
        // Steps keep to their schedule however long the redraw between
        // them takes; after a pause the schedule starts afresh.
        last_scroll = now - last_scroll < 2 * kEdgeScrollMs ? last_scroll + kEdgeScrollMs : now;
        wait = (int)kEdgeScrollMs;
      }
    }

    // Nothing to do: wait for input instead of spinning.
    if (!busy && !st.RedrawMap) {
      if (I_ScriptActive()) {
        // Nothing can change any more once the script has run out.
        if (I_ScriptEnded())
          ProgError("The event script %s has ended while the program waits for a key", I_ScriptName());
      } else if (!st.gesture.StretchSelBox) {
        I_WaitForInput(wait);
      }
    }
  }
  ForgetSelection(&st.Selected);
  ResetDrawing();
  RememberEditorState(st);
  AutosaveOnLeave();
  UndoForget();
  DisarmLevelRescue();
  if (UseMouse) HideMousePointer();
}
