// The small dialogs that ask for object numbers, references and pairs of
// numbers.
#include <cstdio>
#include <cstring>

#include "editobj/editobj.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "platform/keyboard.h"
#include "core/zel.h"
#include "vocab/names.h"

namespace {

inline uint8_t KeyChar(uint16_t key) { return key & 0xFF; }
inline bool IsScan(uint16_t key, uint16_t named) { return KeyChar(key) == 0 && (key >> 8) == (named >> 8); }

// One number field: its corner, its bounds and its value.
struct Field {
  int16_t x, y;
  int16_t max;
  int16_t value;
  bool Valid() const { return value >= 0 && value <= max; }
};

// A field that is not being edited: its value in white when valid, dark
// grey when not.
void DrawField(const Field &f) {
  DrawScreenBoxHollow(f.x, f.y, int16_t(f.x + 61), int16_t(f.y + 13));
  SetColor(f.Valid() ? WHITE : DARKGRAY);
  DrawScreenText(int16_t(f.x + 3), int16_t(f.y + 3), "%d", f.value);
}

// Edits two fields until both are valid and Enter is pressed in the second
// (1, the values written back) or Esc (0, nothing written back).
int16_t EditTwoFields(Field fields[2], int16_t *v1, int16_t *v2) {
  int field = 0;
  for (;;) {
    DrawField(fields[0]);
    DrawField(fields[1]);
    Field &f = fields[field];
    uint16_t key = InputInteger(f.x, f.y, &f.value, 0, f.max);
    if (KeyChar(key) == 27) return 0;
    if (KeyChar(key) == 13) {
      if (field == 0) {
        field = 1;
      } else if (fields[0].Valid() && fields[1].Valid()) {
        *v1 = fields[0].value;
        *v2 = fields[1].value;
        return 1;
      } else {
        Beep();
      }
    } else if (IsScan(key, I_KEY_LEFT) || IsScan(key, I_KEY_RIGHT) || KeyChar(key) == 9 ||
               IsScan(key, I_KEY_SHIFT_TAB)) {
      field = 1 - field;
    } else {
      Beep();
    }
  }
}

// Width in pixels of a text in the 8-pixel font.
int16_t TextWidth(const char *text) { return int16_t(strlen(text) * 8); }

// Draws an input box of the size with the prompt on its first line; x or y
// below 0 centres it on the screen. The pointer stays hidden until the
// caller is done with the box.
void OpenInputBox(int16_t *x, int16_t *y, int16_t width, int16_t height, const char *prompt) {
  if (*x < 0) *x = int16_t((ScrMaxX - width) / 2);
  if (*y < 0) *y = int16_t((ScrMaxY - height) / 2);
  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(*x, *y, int16_t(*x + width), int16_t(*y + height));
  SetColor(WHITE);
  DrawScreenText(int16_t(*x + 10), int16_t(*y + 8), "%s", prompt);
}

}  // namespace

int16_t InputObjectNumber(int16_t x, int16_t y, int16_t kind, int16_t curobj) {
  char prompt[80];
  snprintf(prompt, sizeof prompt, "Enter a %s number between 0 and %d:", GetObjectTypeName(kind),
           GetMaxObjectNum(kind));
  OpenInputBox(&x, &y, int16_t(TextWidth(prompt) + 25), 55, prompt);
  int16_t value = curobj;
  for (;;) {
    uint16_t key = InputInteger(int16_t(x + 10), int16_t(y + 28), &value, 0, GetMaxObjectNum(kind));
    if (KeyChar(key) == 13 || KeyChar(key) == 27) break;
    Beep();
  }
  if (UseMouse) ShowMousePointer();
  return value;
}

int16_t InputObjectXRef(int16_t x, int16_t y, int16_t kind, int16_t allownone, int16_t curobj) {
  char prompt[80];
  snprintf(prompt, sizeof prompt, "Enter a %s number between 0 and %d%c", GetObjectTypeName(kind),
           GetMaxObjectNum(kind), allownone ? ',' : ':');
  int16_t chars = int16_t(strlen(prompt));
  if (chars < 40) chars = 40;
  int16_t width = int16_t(chars * 8 + 25);
  OpenInputBox(&x, &y, width, allownone ? 85 : 75, prompt);
  // Without "none" every line below the prompt moves up one row.
  int16_t shift = allownone ? 0 : 10;
  if (allownone) DrawScreenText(int16_t(x + 10), int16_t(y + 18), "or -1 for none:");
  SetColor(RED);
  DrawScreenText(int16_t(x + 10), int16_t(y + 60 - shift), "Warning: modifying the cross-references");
  DrawScreenText(int16_t(x + 10), int16_t(y + 70 - shift), "between some objects may crash the game.");
  int16_t value = curobj;
  for (;;) {
    uint16_t key = InputInteger(int16_t(x + 10), int16_t(y + 38 - shift), &value, allownone ? int16_t(-1) : int16_t(0),
                                GetMaxObjectNum(kind));
    if (KeyChar(key) == 13 || KeyChar(key) == 27) break;
    Beep();
  }
  if (UseMouse) ShowMousePointer();
  return value;
}

int16_t Input2Numbers(int16_t x, int16_t y, const char *name1, const char *name2, int16_t v1max, int16_t v2max,
                      int16_t *v1, int16_t *v2) {
  char prompt[120], range1[20], range2[20];
  snprintf(prompt, sizeof prompt, "Give the %s and %s for the object:", name1, name2);
  snprintf(range1, sizeof range1, "(0-%d)", v1max);
  snprintf(range2, sizeof range2, "(0-%d)", v2max);
  // Wide enough for the prompt and for the second column's label, field
  // and range.
  int16_t right = TextWidth(name2);
  if (TextWidth(range2) > right) right = TextWidth(range2);
  if (right < 62) right = 62;
  int16_t width = int16_t(TextWidth(prompt) + 25);
  if (180 + right + 15 > width) width = int16_t(180 + right + 15);
  OpenInputBox(&x, &y, width, 75, prompt);
  DrawScreenText(int16_t(x + 10), int16_t(y + 26), "%s", name1);
  DrawScreenText(int16_t(x + 180), int16_t(y + 26), "%s", name2);
  DrawScreenText(int16_t(x + 10), int16_t(y + 58), "%s", range1);
  DrawScreenText(int16_t(x + 180), int16_t(y + 58), "%s", range2);
  Field fields[2] = {{int16_t(x + 10), int16_t(y + 38), v1max, *v1}, {int16_t(x + 180), int16_t(y + 38), v2max, *v2}};
  int16_t ok = EditTwoFields(fields, v1, v2);
  if (UseMouse) ShowMousePointer();
  return ok;
}

int16_t Input2NumbersUnder(int16_t x, int16_t y, const char *prompt1, const char *prompt2, const char *label1,
                           const char *label2, int16_t v1max, int16_t v2max, int16_t *v1, int16_t *v2) {
  int16_t width = TextWidth(prompt1) > TextWidth(prompt2) ? TextWidth(prompt1) : TextWidth(prompt2);
  width = int16_t(width + 25);
  if (180 + TextWidth(label2) + 15 > width) width = int16_t(180 + TextWidth(label2) + 15);
  OpenInputBox(&x, &y, width, 75, prompt1);
  DrawScreenText(int16_t(x + 10), int16_t(y + 18), "%s", prompt2);
  DrawScreenText(int16_t(x + 10), int16_t(y + 36), "%s", label1);
  DrawScreenText(int16_t(x + 180), int16_t(y + 36), "%s", label2);
  Field fields[2] = {{int16_t(x + 10), int16_t(y + 48), v1max, *v1}, {int16_t(x + 180), int16_t(y + 48), v2max, *v2}};
  int16_t ok = EditTwoFields(fields, v1, v2);
  if (UseMouse) ShowMousePointer();
  return ok;
}

int16_t Input2VertexNumbers(int16_t x, int16_t y, const char *prompt, int16_t *v1, int16_t *v2) {
  char second[80];
  int16_t last = int16_t(NumVertexes - 1);
  snprintf(second, sizeof second, "Enter two numbers between 0 and %d:", last);
  return Input2NumbersUnder(x, y, prompt, second, "From this Vertex", "To this Vertex", last, last, v1, v2);
}
