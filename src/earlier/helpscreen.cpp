// The help screen of zel (F1).
#include "earlier/editor.h"
#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "core/zel.h"
#include "vocab/names.h"

namespace earlier {

namespace {

// Fixed pixel positions: the middle, (137 + 501) / 2 = 319, is the centre column of a screen 640
// wide.
constexpr int16_t kLeft = 137, kTop = 50, kRight = 501, kBottom = 405;
constexpr int16_t kTextX = kLeft + 10;

}  // namespace

// Draws the panel straight over the map and puts nothing back afterwards. As st is const, the
// caller has to ask for the redraw that removes the panel.
void DisplayHelp(const EditorState &st) {
  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(kLeft, kTop, kRight, kBottom);
  BoxScreenText(kLeft + 5, kTop + 6, kRight - 5, kTop + 18, BLUE, WHITE, "Zel Map Workbench");
  SetColor(YELLOW);
  CenterScreenText(kLeft, kRight, kTop + 24, "- %s Editor -", GetEditModeName(st.EditMode));
  SetColor(BLACK);
  // The calls with -1, -1 give no position of their own and continue below the text before them,
  // so their order matters.
  DrawScreenText(kTextX, kTop + 40, "Use the mouse or the cursor keys to move");
  DrawScreenText(-1, -1, "around.  The map scrolls when the pointer");
  DrawScreenText(-1, -1, "reaches the edge of the screen.");
  SetColor(WHITE);
  DrawScreenText(kTextX, kTop + 75, "Other useful keys are:");

  // The jump keys are greyed while an object is under the pointer.
  const bool object_here =
      st.CurObject >= 0 &&
      GetCurObject(st.EditMode, ScreenToMapX((int16_t)(PointerX - 4)), ScreenToMapY((int16_t)(PointerY - 4)),
                   ScreenToMapX((int16_t)(PointerX + 4)), ScreenToMapY((int16_t)(PointerY + 4))) >= 0;
  // Picks between the D and C rows of the table; either way one row is drawn, so what follows
  // stays in place.
  const bool drag_line = st.EditMode == KIND_THING || st.EditMode == KIND_VERTEX;
  // A value of 0 or more makes text a format that needs one %d for it. Zero counts as a number: a
  // GridScale of 0 is shown as 0.
  struct KeyLine {
    const char *text;
    int value;  // for the lines with a number: -1 none
    bool jump;
  };
  // Built anew on each call, because Scale, GridScale and the edit mode change between calls.
  const KeyLine lines[] = {
      {"Q     - Quit, saving changes", -1, false},
      {"Esc   - Exit without saving changes", -1, false},
      {"Tab   - Switch to the next editing mode", -1, false},
      {"Space - Change the move/scroll speed", -1, false},
      {"+/-   - Change the map scale (current: %d)", Scale, false},
      {"G     - Change the grid scale (cur.: %d)", st.GridScale, false},
      {"N, >  - Jump to the next object.", -1, true},
      {"P, <  - Jump to the previous object.", -1, true},
      {"J, #  - Jump to a specific object (enter #)", -1, true},
      {"M     - Mark/unmark current object (select)", -1, false},
      {drag_line ? "D     - Toggle drag mode" : "C     - Clear all marks and redraw map", -1, false},
      {"Ins   - Insert a new object", -1, false},
      {"Del   - Delete the current object", -1, false},
      {"Enter - Edit the current/selected object(s)", -1, false},
  };
  // Fourteen rows of 10 pixels run from 138 to 268 and leave y at 278, which puts the mouse
  // heading at 283. Another row pushes the mouse lines down towards the closing lines, which are
  // fixed from kBottom at 375 and 390.
  int16_t y = kTop + 88;
  for (const KeyLine &line : lines) {
    SetColor(line.jump && object_here ? DARKGRAY : BLUE);
    if (line.value >= 0)
      DrawScreenText(kTextX, y, line.text, line.value);
    else
      DrawScreenText(kTextX, y, "%s", line.text);
    y += 10;
  }
  SetColor(WHITE);
  DrawScreenText(kTextX, (int16_t)(y + 5), "Mouse buttons:");
  SetColor(BLUE);
  // Must agree with ButtonChange, where SwapButtons exchanges the Enter and M keys of the buttons,
  // while the drag button is the same in both settings.
  if (SwapButtons) {
    DrawScreenText(-1, -1, "Left   - Edit the current/selected object(s)");
    DrawScreenText(-1, -1, "Middle - Mark/unmark current object");
  } else {
    DrawScreenText(-1, -1, "Left   - Mark/unmark current object");
    DrawScreenText(-1, -1, "Middle - Edit the current/selected object(s)");
  }
  DrawScreenText(-1, -1, "Right  - Drag the object(s) while held");
  SetColor(YELLOW);
  CenterScreenText(kLeft, kRight, kBottom - 30, "Please read MANUAL.DOC for more information");
  SetColor(RED);
  CenterScreenText(kLeft, kRight, kBottom - 15, "Press any key to return to the editor...");
  // The key is dropped, so the one that closes the panel does not also run as an editor command.
  I_GetKey();
  if (UseMouse) ShowMousePointer();
}

}  // namespace earlier
