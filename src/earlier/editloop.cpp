// zel's editor loop: the mouse read and turned into keys (a click on the
// menu bar opens a menu), dragging or picking, a redraw when something
// changed, one key dispatched, and scrolling at the screen's edges.
#include <cstdio>

#include "earlier/edition.h"
#include "earlier/editor.h"
#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "level/rescue.h"
#include "objects/selection.h"
#include "platform/clock.h"
#include "platform/inputwait.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "session/session.h"
#include "core/zel.h"

namespace earlier {

namespace {

constexpr uint16_t kKeyM = 0x324D;
constexpr uint16_t kShifts = I_SHIFT_LEFT | I_SHIFT_RIGHT;
// In a real window the view scrolls at the edges this many milliseconds
// apart; a script steps once per iteration, so that its runs stay exact.
constexpr uint32_t kEdgeScrollMs = 28;
constexpr int kIdleWaitMs = 20;

// A change of the mouse buttons: a key, or the start or end of a drag.
void ButtonChange(EditorState &st) {
  switch (st.buttons) {
    case 1: st.key = SwapButtons ? (uint16_t)I_KEY_ENTER : kKeyM; break;
    case 2: st.Dragging = true; break;
    case 3:
    case 4: st.key = SwapButtons ? kKeyM : (uint16_t)I_KEY_ENTER; break;
    default: st.Dragging = false; break;
  }
}

// The selection follows the pointer with the current object first, or the
// current object alone when it is not selected.
void DragStep(EditorState &st) {
  if (st.CurObject < 0) return;
  SelPtr alone = nullptr;
  SelPtr list;
  if (IsSelected(st.Selected, st.CurObject)) {
    SelectObject(&st.Selected, st.CurObject);  // to the front
    list = st.Selected;
  } else {
    SelectObject(&alone, st.CurObject);
    list = alone;
  }
  if (MoveObjectToCoords(st.EditMode, list, PointerMapX(), PointerMapY())) st.RedrawMap = true;
  ForgetSelection(&alone);
}

void PickObject(EditorState &st) {
  if (I_ShiftState() & kShifts) return;
  int16_t picked =
      GetCurObject(st.EditMode, ScreenToMapX((int16_t)(PointerX - 4)), ScreenToMapY((int16_t)(PointerY - 4)),
                   ScreenToMapX((int16_t)(PointerX + 4)), ScreenToMapY((int16_t)(PointerY + 4)));
  if (picked >= 0) st.CurObject = picked;
}

void Redraw(EditorState &st) {
  if (st.CurObject != st.OldObject) PlaySound(50, 10);
  if (UseMouse) HideMousePointer();
  DrawMap(st);
  if (!UseMouse) DrawPointer(0);
  if (UseMouse) ShowMousePointer();
  st.OldObject = st.CurObject;
  st.RedrawMap = false;
}

// One step of scrolling when the pointer is at an edge of the screen.
bool EdgeScroll(EditorState &st) {
  const int16_t margin = UseMouse ? 2 : 20;
  int dx = 0, dy = 0;
  if (PointerY <= margin) dy = 1;
  if (PointerY >= ScrMaxY - margin) dy = -1;
  if (PointerX <= margin) dx = -1;
  if (PointerX >= ScrMaxX - margin) dx = 1;
  if (dx == 0 && dy == 0) return false;
  if (ScrollView(st, dx, dy)) st.RedrawMap = true;
  return true;
}

uint16_t KeyWaiting() { return UseMouse ? I_PeekKey() : I_TestKey(); }

}  // namespace

void EditorLoop(int16_t episode, int16_t level) {
  ScriptMouseHold hold;
  EditorState st;
  st.episode = episode;
  st.level = level;
  MadeChanges = 0;
  MadeMapChanges = 0;
  if (InitialScale < 1) InitialScale = 1;
  if (InitialScale > 20) InitialScale = 20;
  Scale = InitialScale;
  if (NumVertexes <= 0 && (MapMinX > MapMaxX || MapMinY > MapMaxY)) SetEmptyLevelBounds();
  OrigX = (int16_t)(((int32_t)MapMinX + MapMaxX) / 2);
  OrigY = (int16_t)(((int32_t)MapMinY + MapMaxY) / 2);
  PointerX = ScrCenterX;
  PointerY = ScrCenterY;
  if (UseMouse) {
    ResetMouseLimits();
    SetMouseCoords(PointerX, PointerY);
    ShowMousePointer();
  }

  // A fatal error while the level has unsaved changes writes it to a rescue file.
  ArmLevelRescue();
  uint32_t last_scroll = I_GetTime();
  bool changed = false;  // in this run, saved or not
  while (!st.Leave) {
    bool busy = false;
    st.key = 0;
    DropStaleObjects(st.EditMode, &st.CurObject, &st.OldObject, &st.Selected);

    if (UseMouse) {
      int16_t oldx = PointerX, oldy = PointerY;
      {
        // The iteration's one poll of a script.
        ScriptMouseRelease poll;
        GetMouseCoords(&PointerX, &PointerY, &st.buttons);
      }
      if (PointerX != oldx || PointerY != oldy || st.buttons != st.oldbuttons) busy = true;
      if (st.buttons == 1 && PointerY < 17) {
        st.key = MenuBarKey(PointerX);
        // A click off the menu words beeps once, not on every poll while held.
        if (!st.key && st.buttons != st.oldbuttons) Beep();
      } else if (st.buttons != st.oldbuttons) {
        ButtonChange(st);
      }
      st.oldbuttons = st.buttons;
    }

    if (st.Dragging)
      DragStep(st);
    else
      PickObject(st);
    if (MadeChanges) changed = true;

    if (st.RedrawMap || st.CurObject != st.OldObject) {
      busy = true;
      Redraw(st);
    }

    if (st.key == 0 && KeyWaiting()) st.key = I_GetKey();
    if (st.key != 0) {
      busy = true;
      ScriptMouseRelease commands;
      EditorCommand(st);
      if (MadeChanges) changed = true;
      if (st.Leave) break;
    }

    int wait = kIdleWaitMs;
    if (!(I_ShiftState() & I_SHIFT_SCROLL) && (!UseMouse || I_PointerInWindow())) {
      uint32_t now = I_GetTime();
      if (I_ScriptActive() || now - last_scroll >= kEdgeScrollMs) {
        if (EdgeScroll(st)) {
          last_scroll = now;
          wait = (int)kEdgeScrollMs;
        }
      }
    }

    if (!busy && !st.RedrawMap) {
      if (I_ScriptActive()) {
        if (I_ScriptEnded())
          ProgError("The event script %s has ended while the program waits for a key", I_ScriptName());
      } else {
        I_WaitForInput(wait);
      }
    }
  }
  DisarmLevelRescue();
  ForgetSelection(&st.Selected);
  if (UseMouse) HideMousePointer();
  if (!changed) printf("No changes made, nothing to save.\n");
}

}  // namespace earlier
