// Input boxes: a number, a name from a sorted list, a DOS file name.
#include <cstdio>
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "platform/dosfile.h"
#include "gfx/mouse.h"
#include "platform/keyboard.h"
#include "core/zel.h"

namespace {

// A key word holds the character in its low byte and the scan code in its high byte. A character
// of 0 marks an extended key, which is told apart by its scan code.
inline uint8_t KeyChar(uint16_t key) { return key & 0xFF; }
// An extended key (character 0) with the scan code of the named key word.
inline bool IsExtended(uint16_t key, uint16_t named) { return (key & 0xFF) == 0 && (key >> 8) == (named >> 8); }

// Appends ch (upper-cased when a letter) if text is shorter than maxlen.
bool AppendTyped(char *text, size_t maxlen, uint8_t ch, bool keep_case = false) {
  size_t len = strlen(text);
  if (ch <= 32 || len >= maxlen) return false;
  text[len] = (!keep_case && ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch;
  text[len + 1] = '\0';
  return true;
}

// Zero-fills text after its terminator up to and including index maxlen.
void ZeroFillTail(char *text, size_t maxlen) {
  size_t len = strlen(text);
  // The buffer must hold maxlen + 1 bytes. A text already maxlen long or longer is left as it is.
  if (len < maxlen) memset(text + len, 0, maxlen + 1 - len);
}

}  // namespace

namespace {

// The number field: keys edit *valp, shown light grey while outside minv
// .. maxv; a digit is taken while the magnitude is below digit_limit. Esc
// sets *cancelled. Returns the key that ended the entry.
uint16_t EditNumber(int16_t x0, int16_t y0, int32_t *valp, int32_t minv, int32_t maxv, uint32_t digit_limit,
                    bool *cancelled) {
  // Magnitude and sign apart, so that "-0" can be typed on the way to "-5".
  bool neg = *valp < 0;
  uint32_t mag = neg ? (uint32_t)(-(int64_t)*valp) : (uint32_t)*valp;
  bool first = true;
  uint16_t key;
  *cancelled = false;
  DrawScreenBoxHollow(x0, y0, x0 + 61, y0 + 13);
  for (;;) {
    int64_t value = neg ? -(int64_t)mag : (int64_t)mag;
    bool ok = value >= minv && value <= maxv;
    SetColor(BLACK);
    DrawScreenBox(x0 + 1, y0 + 1, x0 + 60, y0 + 12);
    SetColor(ok ? WHITE : LIGHTGRAY);
    DrawScreenText(x0 + 3, y0 + 3, neg ? "-%lu" : "%lu", (unsigned long)mag);
    key = I_GetKey();
    uint8_t ch = KeyChar(key);
    if (first && ch > 32) {
      mag = 0;
      neg = false;
    }
    first = false;
    if (ch >= '0' && ch <= '9' && mag < digit_limit) {
      mag = mag * 10 + (ch - '0');
    } else if (ch == 8 && mag > 0) {
      mag /= 10;
    } else if (ch == 8 && neg) {
      neg = false;
    } else if (ch == '-') {
      neg = !neg;
    } else if (ch == 13 && ok) {
      break;
    } else if (IsExtended(key, I_KEY_UP) || IsExtended(key, I_KEY_DOWN) || IsExtended(key, I_KEY_LEFT) ||
               IsExtended(key, I_KEY_RIGHT) || ch == 9 || IsExtended(key, I_KEY_SHIFT_TAB)) {
      break;
    } else if (ch == 27) {
      *cancelled = true;
      break;
    } else {
      Beep();
    }
  }
  *valp = neg ? (int32_t) - (int64_t)mag : (int32_t)mag;
  return key;
}

// The box around the field, with its prompt; returns the field's place.
void DrawNumberBox(int16_t *x0, int16_t *y0, int32_t minv, int32_t maxv) {
  char prompt[80];
  snprintf(prompt, sizeof prompt, "Enter a decimal number between %ld and %ld:", (long)minv, (long)maxv);
  int16_t len = strlen(prompt);
  if (*x0 < 0) *x0 = (uint16_t)(ScrMaxX - 25 - len * 8) / 2;
  if (*y0 < 0) *y0 = (ScrMaxY - 55) / 2;
  DrawScreenBox3D(*x0, *y0, *x0 + len * 8 + 25, *y0 + 55);
  SetColor(WHITE);
  DrawScreenText(*x0 + 10, *y0 + 8, "%s", prompt);
}

}  // namespace

uint16_t InputInteger(int16_t x0, int16_t y0, int16_t *valp, int16_t minv, int16_t maxv) {
  int32_t value = *valp;
  bool cancelled;
  // 16 bits: at most 5 digits below 32760, and a cancel reads -32768.
  uint16_t key = EditNumber(x0, y0, &value, minv, maxv, 3275, &cancelled);
  *valp = cancelled ? int16_t(-32768) : (int16_t)(uint16_t)(uint32_t)value;
  return key;
}

int16_t InputIntegerValue(int16_t x0, int16_t y0, int16_t minv, int16_t maxv, int16_t defv) {
  if (UseMouse) HideMousePointer();
  DrawNumberBox(&x0, &y0, minv, maxv);
  int16_t val = defv;
  for (;;) {
    uint16_t key = InputInteger(x0 + 10, y0 + 28, &val, minv, maxv);
    if (KeyChar(key) == 13 || KeyChar(key) == 27) break;
    Beep();
  }
  if (UseMouse) ShowMousePointer();
  return val;
}

bool InputNumberInRange(int16_t x0, int16_t y0, int32_t minv, int32_t maxv, int32_t *value) {
  if (UseMouse) HideMousePointer();
  DrawNumberBox(&x0, &y0, minv, maxv);
  int32_t val = *value;
  bool cancelled = false;
  for (;;) {
    // Up to 5 digits: the whole of a 16-bit field, signed or not.
    uint16_t key = EditNumber(x0 + 10, y0 + 28, &val, minv, maxv, 10000, &cancelled);
    if (KeyChar(key) == 13 || cancelled) break;
    Beep();
  }
  if (UseMouse) ShowMousePointer();
  if (cancelled) return false;
  *value = val;
  return true;
}

void InputNameFromListWithFunc(int16_t x0, int16_t y0, const char *prompt, int16_t listsize, const char *const *list,
                               int16_t listdisp, char *name, int16_t width, int16_t height, NamePreviewFunc hookfunc) {
  size_t maxlen = 1;
  for (int16_t n = 0; n < listsize; n++)
    if (strlen(list[n]) > maxlen) maxlen = strlen(list[n]);
  ZeroFillTail(name, maxlen);

  int16_t w = maxlen;
  if (strlen(prompt) > maxlen + 12) w = strlen(prompt) - 12;
  int16_t panelw = w * 8 + 110;
  if (width > 0) panelw += width + 10;
  int16_t panelh = height > 65 ? height + 20 : 85;
  if (x0 < 0) x0 = (ScrMaxX - panelw) / 2;
  if (y0 < 0) y0 = (ScrMaxY - panelh) / 2;
  int16_t x1 = x0 + w * 8 + 113, y1 = y0 + 11;
  int16_t x2 = x1 + width - 1, y2 = y1 + height - 1;
  if (x1 > ScrMaxX) x1 = ScrMaxX;
  if (y1 > ScrMaxY) y1 = ScrMaxY;
  if (x2 > ScrMaxX) x2 = ScrMaxX;
  if (y2 > ScrMaxY) y2 = ScrMaxY;
  bool picture = width > 0 && height > 0;

  DrawScreenBox3D(x0, y0, x0 + panelw, y0 + panelh);
  DrawScreenBoxHollow(x0 + 10, y0 + 28, x0 + 101, y0 + 41);
  DrawScreenText(x0 + 10, y0 + 8, "%s", prompt);
  if (picture) {
    DrawScreenBox(x1, y1, x2 + 1, y2 + 1);
    SetColor(DARKGRAY);
    DrawScreenBox(x1 - 1, y1 - 1, x2, y2);
  }

  bool first = true;
  for (;;) {
    int16_t n = 0;
    while (n < listsize && strcmp(list[n], name) < 0) n++;
    bool ok = n < listsize && strcmp(list[n], name) == 0;
    if (n > listsize - 1) n = listsize - 1;  // -1 only for an empty list

    SetColor(LIGHTGRAY);
    DrawScreenBox(x0 + 110, y0 + 30, x0 + 110 + maxlen * 8, y0 + 30 + listdisp * 10);
    SetColor(BLACK);
    for (int16_t row = 0; n >= 0 && row < listdisp && n + row < listsize; row++)
      DrawScreenText(x0 + 110, y0 + 30 + row * 10, "%s", list[n + row]);
    SetColor(BLACK);
    DrawScreenBox(x0 + 11, y0 + 29, x0 + 100, y0 + 40);
    SetColor(ok ? WHITE : LIGHTGRAY);
    DrawScreenText(x0 + 13, y0 + 31, "%s", name);
    if (hookfunc) {
      SetColor(BLACK);
      DrawScreenBox(x1, y1, x2, y2);
      hookfunc(x1, y1, x2, y2, name);
    }

    uint16_t key = I_GetKey();
    uint8_t ch = KeyChar(key);
    if (first && ch > 32) memset(name, 0, maxlen + 1);
    first = false;
    // An empty list has nothing to move to or complete with.
    bool any = n >= 0;
    if (AppendTyped(name, maxlen, ch)) {
    } else if (ch == 8 && name[0]) {
      name[strlen(name) - 1] = '\0';
    } else if (any && IsExtended(key, I_KEY_DOWN) && n < listsize - 1) {
      strcpy(name, list[n + 1]);
    } else if (any && IsExtended(key, I_KEY_UP) && n > 0) {
      strcpy(name, list[n - 1]);
    } else if (any && IsExtended(key, I_KEY_PGDN) && n < listsize - listdisp) {
      strcpy(name, list[n + listdisp]);
    } else if (any && IsExtended(key, I_KEY_PGUP) && n > 0) {
      strcpy(name, n <= listdisp ? list[0] : list[n - listdisp]);
    } else if (any && IsExtended(key, I_KEY_END)) {
      strcpy(name, list[listsize - 1]);
    } else if (any && IsExtended(key, I_KEY_HOME)) {
      strcpy(name, list[0]);
    } else if (any && ch == 9) {
      strcpy(name, list[n]);
    } else if (ch == 13 && ok) {
      return;
    } else if (ch == 27) {
      name[0] = '\0';
      return;
    } else {
      Beep();
    }
  }
}

void InputNameFromList(int16_t x0, int16_t y0, const char *prompt, int16_t listsize, const char *const *list,
                       char *name) {
  if (UseMouse) HideMousePointer();
  InputNameFromListWithFunc(x0, y0, prompt, listsize, list, 5, name, 0, 0, nullptr);
  if (UseMouse) ShowMousePointer();
}

namespace {

// DOS 8.3 in the last component (after an optional drive; '/' separates
// components too, since names on this host use it): the folders are the
// host's, with its own rules. The name of a file that exists passes
// whatever its length: it is saved under its own name.
bool ValidDosPath(const char *name) {
  const char *p = name;
  if (p[0] && p[1] == ':') p += 2;
  for (const char *q = p; *q; q++)
    if (*q == '\\' || *q == '/') p = q + 1;
  if (I_FileExists(name)) return true;
  int counter = 8;
  for (; *p; p++) {
    if (*p == '.')
      counter = 3;
    else if (*p == '\\' || *p == '/')
      counter = 8;
    else if (--counter < 0)
      return false;
  }
  return true;
}

}  // namespace

void InputFileName(int16_t x0, int16_t y0, const char *prompt, int16_t maxlen, char *filename) {
  ZeroFillTail(filename, maxlen);
  int16_t boxlen = maxlen < 20 ? maxlen : 20;
  int16_t width = boxlen;
  if ((int16_t)strlen(prompt) > width) width = strlen(prompt);
  if (x0 < 0) x0 = (ScrMaxX - 26 - width * 8) / 2;
  if (y0 < 0) y0 = (ScrMaxY - 50) / 2;
  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(x0, y0, x0 + width * 8 + 26, y0 + 50);
  DrawScreenBoxHollow(x0 + 10, y0 + 28, x0 + boxlen * 8 + 15, y0 + 41);
  DrawScreenText(x0 + 10, y0 + 8, "%s", prompt);

  bool first = true;
  for (;;) {
    bool valid = ValidDosPath(filename);
    SetColor(BLACK);
    DrawScreenBox(x0 + 11, y0 + 29, x0 + boxlen * 8 + 14, y0 + 40);
    SetColor(valid ? WHITE : LIGHTGRAY);
    int16_t len = strlen(filename);
    if (len > boxlen) {
      // Two overlapping '<' make a bold arrow: the start is scrolled out.
      DrawScreenText(x0 + 11, y0 + 31, "<");
      DrawScreenText(x0 + 13, y0 + 31, "<%s", filename + len - (boxlen > 1 ? boxlen - 1 : 0));
    } else {
      DrawScreenText(x0 + 13, y0 + 31, "%s", filename);
    }

    uint16_t key = I_GetKey();
    uint8_t ch = KeyChar(key);
    if (first && ch > 32) memset(filename, 0, maxlen + 1);
    first = false;
    // Host file names have case: the name keeps the spelling typed.
    if (AppendTyped(filename, maxlen, ch, true)) {
    } else if (ch == 8 && filename[0]) {
      filename[strlen(filename) - 1] = '\0';
    } else if (ch == 13 && valid) {
      break;
    } else if (ch == 27) {
      filename[0] = '\0';
      break;
    } else {
      Beep();
    }
  }
  if (UseMouse) ShowMousePointer();
}
