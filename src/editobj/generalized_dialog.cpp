// The generalized type dialog: a field per row, each a list stepped in
// place, below them the number and its name as they stand.
#include "editobj/generalized_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/zel.h"
#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "platform/clock.h"
#include "platform/inputwait.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "vocab/generalized.h"
#include "vocab/names.h"

namespace {

const int16_t kLabelWidth = 14;  // characters of the field names' column
const char kHelp[] = "Up/Down: field  Left/Right: value  Enter: set  Esc: cancel";

struct DialogState {
  // When set, category is unused and row r is field r; for linedefs row 0 is the category and row
  // r is field r - 1.
  bool sector;
  int16_t category;  // GEN_* (linedefs)
  // One index per field into that field's values; entries beyond the category's num_fields stay 0.
  int16_t choice[kMaxGeneralizedFields];
  int16_t row;  // linedefs: row 0 is the category

  const GeneralizedCategory &Category() const {
    return sector ? GetGeneralizedSectorCategory() : GetGeneralizedLineDefCategory(category);
  }
  // For linedefs the count follows the category: one with 5 fields has 6 rows. The category
  // changes only while row is 0, so row never ends up past the end.
  int16_t Rows() const { return int16_t(Category().num_fields + (sector ? 0 : 1)); }
  // The field of a row; -1 for the category row.
  int16_t Field(int16_t r) const { return int16_t(sector ? r : r - 1); }
  uint16_t Number() const { return EncodeGeneralized(Category(), choice); }

  void Step(int16_t by) {
    int16_t f = Field(row);
    int16_t count = f < 0 ? int16_t(GEN_NUM_LINEDEF_CATEGORIES) : Category().fields[f].count;
    // A reference, so the wrap below serves both the category and a field.
    int16_t &value = f < 0 ? category : choice[f];
    // Adding count keeps the remainder from going negative: from value 0 of 4, a step of -1 gives
    // (0 - 1 + 4) % 4 = 3.
    value = int16_t((value + by + count) % count);
    // Another category starts from its first values.
    if (f < 0) memset(choice, 0, sizeof choice);
  }
};

// MBF21's values are marked, so a Boom level's author sees what they need.
std::string ValueText(const GeneralizedCategory &cat, int16_t f, int16_t v) {
  std::string text = cat.fields[f].values[v].name;
  // Compares addresses, not contents, so it needs GetGeneralizedSectorCategory to return the same
  // object at each call.
  if (&cat == &GetGeneralizedSectorCategory() && (cat.fields[f].values[v].bits & kMbf21SectorBits)) text += " (MBF21)";
  return text;
}

struct Layout {
  int16_t x0, y0, width, height;  // width in characters of the value column
  int16_t rows;
};

Layout Measure(const DialogState &s, int16_t x0, int16_t y0) {
  Layout l;
  // In characters. The 4 added further down are for the "< " and " >" that Draw puts around a
  // value.
  size_t longest = 24;
  // Wide enough for every category's values, so the box keeps its size.
  for (int c = 0; c < (s.sector ? 1 : GEN_NUM_LINEDEF_CATEGORIES); c++) {
    const GeneralizedCategory &cat =
        s.sector ? GetGeneralizedSectorCategory() : GetGeneralizedLineDefCategory((int16_t)c);
    for (int16_t f = 0; f < cat.num_fields; f++)
      for (int16_t v = 0; v < cat.fields[f].count; v++) longest = std::max(longest, ValueText(cat, f, v).size());
  }
  // The help line fits too.
  l.width = int16_t(std::max(longest + 4, strlen(kHelp) - kLabelWidth));
  // For linedefs this is the most rows a category can have, not the current one's, so the height
  // also stays fixed while categories change.
  l.rows = s.sector ? GetGeneralizedSectorCategory().num_fields : kMaxGeneralizedFields + 1;
  int16_t w = int16_t((kLabelWidth + l.width) * 8 + 20);
  // The help line starts 28 + 6 + 36 = 70 pixels below the top plus the rows, which leaves 10 for
  // its text.
  l.height = int16_t(l.rows * 10 + 80);
  if (x0 < 0) x0 = int16_t((ScrMaxX - w) / 2);
  if (y0 < 0) y0 = int16_t((ScrMaxY - l.height) / 2);
  // The far edges are clamped before the near ones, so a box larger than the screen starts at 0
  // and keeps its title in view.
  if (x0 > ScrMaxX - w) x0 = int16_t(ScrMaxX - w);
  if (x0 < 0) x0 = 0;
  if (y0 > ScrMaxY - l.height) y0 = int16_t(ScrMaxY - l.height);
  if (y0 < 0) y0 = 0;
  l.x0 = x0;
  l.y0 = y0;
  return l;
}

// The click test in GeneralizedTypeDialog repeats the 28 and the 10; change them together.
int16_t RowY(const Layout &l, int16_t r) { return int16_t(l.y0 + 28 + r * 10); }

void Draw(const DialogState &s, const Layout &l) {
  // The same width formula stands in Measure and in the click test. With 44 value columns it gives
  // (14 + 44) * 8 + 20 = 484 pixels.
  int16_t w = int16_t((kLabelWidth + l.width) * 8 + 20);
  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(l.x0, l.y0, int16_t(l.x0 + w), int16_t(l.y0 + l.height));
  SetColor(YELLOW);
  DrawScreenText(int16_t(l.x0 + 10), int16_t(l.y0 + 8), "%s",
                 s.sector ? "Generalized Sector type" : "Generalized LineDef type");
  const GeneralizedCategory &cat = s.Category();
  for (int16_t r = 0; r < s.Rows(); r++) {
    int16_t f = s.Field(r);
    std::string value = f < 0 ? GetGeneralizedLineDefCategory(s.category).name : ValueText(cat, f, s.choice[f]);
    SetColor(r == s.row ? WHITE : BLACK);
    DrawScreenText(int16_t(l.x0 + 10), RowY(l, r), "%s", f < 0 ? "Category" : cat.fields[f].name);
    DrawScreenText(int16_t(l.x0 + 10 + kLabelWidth * 8), RowY(l, r), "< %s >", value.c_str());
  }
  uint16_t number = s.Number();
  // Counted from l.rows, not s.Rows(), so the number and name stay in place when a category has
  // fewer fields.
  int16_t y = int16_t(l.y0 + 28 + l.rows * 10 + 6);
  SetColor(YELLOW);
  DrawScreenText(int16_t(l.x0 + 10), y, "Type: %u", number);
  // Numbers above 32767 turn negative in the cast but keep their 16 bits.
  const char *name = s.sector ? GetSectorTypeLongName(int16_t(number)) : GetLineDefTypeLongName(int16_t(number));
  // Two lines hold the longest name.
  size_t cut = size_t(kLabelWidth + l.width) + 1;
  std::string text = name;
  SetColor(BLUE);
  DrawScreenText(int16_t(l.x0 + 10), int16_t(y + 12), "%s", text.substr(0, cut).c_str());
  // Whatever is longer than two lines is dropped.
  if (text.size() > cut) DrawScreenText(int16_t(l.x0 + 10), int16_t(y + 22), "%s", text.substr(cut, cut).c_str());
  SetColor(DARKGRAY);
  DrawScreenText(int16_t(l.x0 + 10), int16_t(y + 36), "%s", kHelp);
  if (UseMouse) ShowMousePointer();
}

// What a key does; true when the dialog is done (*result set).
bool Key(DialogState *s, uint16_t key, int32_t *result) {
  // Whole key codes are matched first; what is left is judged by its low byte, the character.
  uint8_t ch = key & 0xFF;
  switch (key) {
    // Adding Rows() - 1 moves up one with wrap: of 6 rows, row 0 goes to (0 + 5) % 6 = 5.
    case I_KEY_UP: s->row = int16_t((s->row + s->Rows() - 1) % s->Rows()); return false;
    case I_KEY_DOWN:
    case I_KEY_TAB: s->row = int16_t((s->row + 1) % s->Rows()); return false;
    case I_KEY_LEFT: s->Step(-1); return false;
    case I_KEY_RIGHT: s->Step(1); return false;
  }
  if (ch == 13) {
    *result = s->Number();
    return true;
  }
  if (ch == 27) {
    *result = -1;
    return true;
  }
  if (ch == ' ') {
    s->Step(1);
    return false;
  }
  Beep();
  return false;
}

}  // namespace

// Polls mouse and keyboard in one loop. Both change values through DialogState::Step, so they wrap
// and reset the fields alike, and the number is worked out from the choices whenever it is needed.
int32_t GeneralizedTypeDialog(int16_t x0, int16_t y0, bool sector, int16_t current) {
  DialogState s{};
  s.sector = sector;
  s.category = GEN_DOOR;
  if (sector) {
    // With 0 or a negative number nothing is decoded and each field keeps its first value.
    if (current > 0) DecodeGeneralized(GetGeneralizedSectorCategory(), uint16_t(current), s.choice);
  } else {
    int16_t category = FindGeneralizedLineDefCategory(uint16_t(current));
    if (category >= 0) {
      s.category = category;
      DecodeGeneralized(GetGeneralizedLineDefCategory(category), uint16_t(current), s.choice);
      // The category is already known, so the cursor starts on the first field; otherwise it stays
      // on the category row.
      s.row = 1;
    }
  }
  Layout l = Measure(s, x0, y0);
  int16_t buttons = 0, oldbuttons = 0;
  // A click that opened the dialog must not step a field.
  if (UseMouse) do {
      GetMouseCoords(&PointerX, &PointerY, &buttons);
      // Without this, a script that ends with a button held down would keep the loop going
      // forever.
      if (buttons && I_ScriptEnded()) break;
    } while (buttons != 0);
  int32_t result = -1;
  bool done = false, redraw = true;
  while (!done) {
    if (redraw) Draw(s, l);
    redraw = false;
    // Kept to tell, at the end of the pass, whether the pointer moved.
    int16_t was_x = PointerX, was_y = PointerY;
    if (UseMouse) {
      GetMouseCoords(&PointerX, &PointerY, &buttons);
      MouseMoved(PointerX, PointerY);
      if (buttons & 2) {
        result = -1;
        done = true;
      } else if (buttons == 0 && oldbuttons == 1) {
        // A click on a row chooses it and steps its value.
        int16_t r = int16_t((PointerY - l.y0 - 28) / 10);
        int16_t w = int16_t((kLabelWidth + l.width) * 8 + 20);
        // The test against the first row's top is needed because division truncates towards zero:
        // 9 pixels above it, -9 / 10 is 0 and would pass for row 0. Using s.Rows() leaves the
        // blank space under a short category inactive.
        if (PointerX >= l.x0 && PointerX <= l.x0 + w && PointerY >= l.y0 + 28 && r < s.Rows()) {
          s.row = r;
          s.Step(1);
          redraw = true;
        }
      }
      oldbuttons = buttons;
      if (done) break;
    }
    if (I_TestKey()) {
      done = Key(&s, I_GetKey(), &result);
      redraw = true;
    } else {
      if (I_ScriptEnded()) ProgError("The event script %s has ended while the program waits for a key", I_ScriptName());
      // Waits only when no button is down and the pointer is still, so a release or a movement is
      // followed without delay.
      if (buttons == 0 && PointerX == was_x && PointerY == was_y) I_WaitForInput(20);
    }
  }
  return result;
}
