// The help screen of the map editor.
#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "edit/drawmap.h"
#include "level/levels.h"
#include "platform/keyboard.h"
#include "session/edition.h"

namespace {

// Paints a full help panel over the map area, waits for one key and leaves the panel standing, so
// redrawing the map falls to the caller. The key list is a table walked top to bottom, with one
// slot filled in according to the edit mode. Rows are fixed pixel positions, so a longer table
// pushes into the mouse section below it.
const char *const kKeyLines[] = {
    " Q  : Save and Exit        ESC : Exit w/o Saving      ",
    " F2 : Save this map         F3 : Save as new Mission  ",
    "TAB : Next Edit Mode      sTAB : Previous Edit Mode   ",
    "INS : Insert an object     DEL : Delete an object     ",
    nullptr,  // the Enter line, which depends on the mode
    "+/- : Change Map Scale     G/g : Change Grid Scale    ",
    "N,> : Next object          P,< : Previous object      ",
    " F  : Flip Linedef          .  : Insert Vertex        ",
    " J  : Jump to an object     C  : Unmark all objects   ",
    "",
    "        SPACE : Change Movement / Scroll Speed        ",
};

// Only Things and Vertices have a Backspace toggle to advertise; LineDefs, Sectors and any other
// value get the plain text, padded with spaces.
const char *EnterLineEnd(int16_t objtype) {
  switch (objtype) {
    case KIND_THING: return " : Edit an object       BSK : Toggle Stamp         ";
    case KIND_VERTEX: return " : Edit an object       BSK : Toggle QuickLink     ";
    default: return " : Edit an object                                  ";
  }
}

}  // namespace

void DisplayHelp(int16_t objtype) {
  // The pointer is hidden before the first drawing call and shown again only after the key, so
  // both tests of UseMouse must stay paired.
  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(0, 19, ScrMaxX - 186, ScrMaxY - 19);
  // Text keeps 10 pixels inside the box on both sides: with ScrMaxX 639 the box ends at 453 and
  // the text at 443.
  const int16_t xr = ScrMaxX - 196;
  const char *title = CurrentEdition && CurrentEdition->title_line ? CurrentEdition->title_line : "";
  BoxScreenText(10, 29, xr, 42, BLUE, WHITE, "%s", title);
  BoxScreenText(10, 41, xr, 54, BLUE, YELLOW, "(Help Screen)");
  SetColor(BLACK);
  CenterScreenText(10, xr, 64, "Use the mouse to move around.  The map will scroll");
  CenterScreenText(-1, -1, -1, "when the pointer reaches the edge of the screen.  ");
  SetColor(WHITE);
  CenterScreenText(10, xr, 89, "Other useful keys are...");
  SetColor(BLUE);
  // Eleven entries at 10 pixels each run from 104 to 204, clear of the heading at 229.
  int16_t y = 104;
  for (const char *line : kKeyLines) {
    // Only the null entry takes the other branch; the empty string is a valid pointer and simply
    // leaves a blank row.
    if (line)
      DrawScreenText(10, y, "%s", line);
    else
      DrawScreenText(10, y, "<%c%c%s", 0xC4, 0xD9, EnterLineEnd(objtype));
    y += 10;
  }
  SetColor(WHITE);
  CenterScreenText(10, xr, 229, "Using the Mouse...");
  SetColor(BLACK);
  CenterScreenText(10, xr, 244, "       Left Mouse Button : Mark/Unmark Object     ");
  CenterScreenText(10, xr, 254, " shift+Left Mouse Button : Stretch a selection box");
  CenterScreenText(10, xr, 264, "   alt+Left Mouse Button : Delete objects         ");
  CenterScreenText(10, xr, 279, "      Right Mouse Button : Drag (move) an object  ");
  CenterScreenText(10, xr, 289, "shift+Right Mouse Button : Edit an object         ");
  SetColor(WHITE);
  CenterScreenText(10, xr, 314, "Setting the Map Scale...");
  SetColor(YELLOW);
  CenterScreenText(10, xr, 329, "alt-1 through alt-0 will quickly set the scale to 1:1 ");
  CenterScreenText(10, xr, 339, "through 1:10, and shift-alt-1 through shift-alt-0 will");
  CenterScreenText(10, xr, 349, "quickly set the scale to 1:11 through 1:20!           ");
  BoxScreenText(10, 364, xr, 379, RED, YELLOW, "If you need more help, READ THE DAMN DOCUMENTATION!");
  SetColor(RED);
  CenterScreenText(10, xr, ScrMaxY - 39, "Press any key to return to the map...");
  I_GetKey();
  if (UseMouse) ShowMousePointer();
}
