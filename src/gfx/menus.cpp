// Numbered and pull-down menus, and the message boxes that wait for a key.
#include "gfx/menus.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "platform/events.h"
#include "platform/clock.h"
#include "platform/inputwait.h"
#include "platform/keyboard.h"
#include "core/zel.h"

namespace {

// Geometry and contents of an open menu, shared by its drawing and its loop.
struct MenuLayout {
  int16_t x0, y0;
  int16_t maxlen;   // text width in characters
  int16_t itemtop;  // y of the first item's row band (item n at itemtop + n * 10 + 8)
  // A title moves the item rows down 16 pixels, both in drawing and in mouse hit-testing.
  bool titled;
  int16_t numitems;
  // Null selects the numbered style; otherwise items are drawn without numbers and underline is
  // read for each of them.
  const uint16_t *hotkeys;
  const char *const *menustr;
  // Position of the highlighted letter counted from 1; a value below 1 draws the item dark grey.
  const int16_t *underline;
};

// Draws item n with its body in colour (black, or white when highlighted).
void DrawMenuItem(const MenuLayout &m, int16_t n, int16_t color) {
  // The menu loop passes -1 before anything is shown, and a mouse drag can give an index outside
  // the list; both draw nothing.
  if (n < 0 || n >= m.numitems) return;
  int16_t y = m.itemtop + n * 10 + 8;
  if (!m.hotkeys) {
    SetColor(color);
    DrawScreenText(m.x0 + 26, y, "- %s", m.menustr[n]);
    SetColor(WHITE);
    // Labels run 1 to 9, then A for index 9, and must agree with the index MenuKey derives from
    // the same character.
    if (n < 9)
      DrawScreenText(m.x0 + 10, y, "%c", '1' + n);
    else
      DrawScreenText(m.x0 + 10, y, "%c", 'A' + n - 9);
  } else if (m.underline[n] >= 1) {
    SetColor(color);
    DrawScreenText(m.x0 + 10, y, "%s", m.menustr[n]);
    // Only a letter inside the text can be drawn; a position past its end draws nothing.
    if ((size_t)m.underline[n] <= strlen(m.menustr[n])) {
      // The letter is drawn again over the text just written, at 8 pixels a character: underline 3
      // redraws menustr[n][2] at x0 + 26.
      SetColor(WHITE);
      DrawScreenText(m.x0 + 10 + (m.underline[n] - 1) * 8, y, "%c", m.menustr[n][m.underline[n] - 1]);
    }
  } else {
    // The colour argument is ignored here, so moving the highlight onto such an item does not
    // change its look.
    SetColor(DARKGRAY);
    DrawScreenText(m.x0 + 10, y, "%s", m.menustr[n]);
  }
}

// What a key does to the highlight. Returns true when the menu is done.
bool MenuKey(const MenuLayout &m, uint16_t key, int16_t *cur) {
  int16_t last = m.numitems - 1;
  uint8_t ch = key & 0xFF;
  uint8_t scan = key >> 8;
  // Enter accepts the highlight as it stands; DisplayMenuArray turns an index outside the list
  // into 0.
  if (ch == 13) return true;
  if (ch == 27) {
    *cur = -1;
    return true;
  }
  if (ch == 0) {
    switch (scan) {
      // Up and Down wrap at the ends, and also bring an index that a mouse drag left outside the
      // list back into it.
      case I_KEY_UP >> 8: *cur = (*cur > 0 && *cur <= last) ? *cur - 1 : last; return false;
      case I_KEY_DOWN >> 8: *cur = (*cur >= 0 && *cur < last) ? *cur + 1 : 0; return false;
      case I_KEY_HOME >> 8: *cur = 0; return false;
      case I_KEY_END >> 8: *cur = last; return false;
      // Paging moves five items and stops at the ends: with 12 items, Page Down from index 8 gives
      // 11, not 13.
      case I_KEY_PGUP >> 8: *cur = *cur - 5 < 0 ? 0 : *cur - 5; return false;
      case I_KEY_PGDN >> 8: *cur = *cur + 5 > last ? last : *cur + 5; return false;
    }
  }
  if (ch >= '1' && ch <= '9' && ch - '1' <= last) {
    *cur = ch - '1';
    return true;
  }
  // Letters continue the numbering after 9. With 12 items, A to C give indexes 9 to 11, and later
  // letters go on to the hotkey test.
  if (ch >= 'A' && ch <= 'Z' && ch - 'A' + 9 <= last) {
    *cur = ch - 'A' + 9;
    return true;
  }
  if (ch >= 'a' && ch <= 'z' && ch - 'a' + 9 <= last) {
    *cur = ch - 'a' + 9;
    return true;
  }
  if (m.hotkeys) {
    // Only the typed character is upper-cased, so a letter in hotkeys has to be stored as a
    // capital to match. The first match wins.
    uint16_t upper = (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch;
    for (int16_t n = 0; n <= last; n++) {
      if (m.hotkeys[n] == upper) {
        *cur = n;
        return true;
      }
    }
  }
  Beep();
  return false;
}

// A scripted run whose script has ended would keep a polling menu open
// forever: it stops as a wait for a key does.
void StopIfScriptEnded() {
  if (I_ScriptEnded()) ProgError("The event script %s has ended while the program waits for a key", I_ScriptName());
}

}  // namespace

// Works out the box without drawing it: a negative x0 or y0 is replaced by the centred position,
// and x1, y1 receive the opposite corner.
void MenuArrayBox(int16_t *x0, int16_t *y0, const char *menutitle, int16_t numitems, const uint16_t *hotkeys,
                  const char *const *menustr, int16_t *x1, int16_t *y1) {
  int16_t maxlen = menutitle ? (int16_t)strlen(menutitle) - 2 : 1;
  for (int16_t n = 0; n < numitems; n++)
    if ((int16_t)strlen(menustr[n]) > maxlen) maxlen = strlen(menustr[n]);
  // Numbered text starts 42 pixels in (26 plus the two characters of "- "), hotkey text 10; the
  // rest of each sum is the right margin, 11 or 9 pixels.
  int16_t extra = hotkeys ? 19 : 53;
  int16_t head = menutitle ? 28 : 12;
  if (*x0 < 0) *x0 = (ScrMaxX - maxlen * 8 - extra) / 2;
  if (*y0 < 0) *y0 = (ScrMaxY - numitems * 10 - head) / 2;
  // Pulls a box that would cross the right edge back to it; y is left as given.
  if (*x0 > ScrMaxX - maxlen * 8 - extra) *x0 = ScrMaxX - maxlen * 8 - extra;
  *x1 = *x0 + maxlen * 8 + extra;
  *y1 = *y0 + numitems * 10 + head;
}

// Runs the menu until a choice or a cancel and returns the item counted from 1, or 0 for none. The
// box stays on the screen afterwards, so the caller has to redraw what it covered.
int16_t DisplayMenuArray(int16_t x0, int16_t y0, const char *menutitle, int16_t numitems, const uint16_t *hotkeys,
                         const char *const *menustr, const int16_t *underline) {
  int16_t buttons = 0;
  if (UseMouse) {
    // A click that opened the menu must not choose in it.
    do {
      GetMouseCoords(&PointerX, &PointerY, &buttons);
      if (buttons != 0) StopIfScriptEnded();
    } while (buttons != 0);
  }

  MenuLayout m;
  m.titled = menutitle != nullptr;
  int16_t x1, y1;
  MenuArrayBox(&x0, &y0, menutitle, numitems, hotkeys, menustr, &x1, &y1);
  // Undoes the width sum of MenuArrayBox, so 19 and 53 must stay equal to its extra: a box 213
  // pixels wide without hotkeys gives (213 - 53) / 8 = 20.
  m.maxlen = int16_t((x1 - x0 - (hotkeys ? 19 : 53)) / 8);
  m.x0 = x0;
  m.y0 = y0;
  m.itemtop = m.titled ? y0 + 16 : y0;
  m.numitems = numitems;
  m.hotkeys = hotkeys;
  m.menustr = menustr;
  m.underline = underline;

  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(x0, y0, x1, y1);
  if (m.titled) {
    SetColor(YELLOW);
    DrawScreenText(x0 + 10, y0 + 8, "%s", menutitle);
  }
  for (int16_t n = 0; n < numitems; n++) DrawMenuItem(m, n, BLACK);
  if (UseMouse) ShowMousePointer();

  // shown differs from cur at first, so the first pass draws the initial highlight.
  int16_t cur = 0, shown = -1, oldbuttons = 0;
  bool done = false;
  while (!done) {
    if (cur != shown) {
      if (UseMouse) HideMousePointer();
      DrawMenuItem(m, shown, BLACK);
      DrawMenuItem(m, cur, WHITE);
      if (UseMouse) ShowMousePointer();
      shown = cur;
    }
    int16_t was_x = PointerX, was_y = PointerY;
    if (UseMouse) {
      GetMouseCoords(&PointerX, &PointerY, &buttons);
      MouseMoved(PointerX, PointerY);
      // The right button cancels, whatever the left one is doing.
      if (buttons & 2) {
        cur = -1;
        done = true;
      } else if (buttons == 1 && PointerX >= x0 && PointerX <= x0 + m.maxlen * 8 + 53) {
        // Inverse of the row position in DrawMenuItem: with a title, y0 = 100 and the pointer at
        // 147, (147 - 100 - 24) / 10 gives index 2. Above or below the list the index may fall
        // outside it, which highlights nothing.
        cur = (PointerY - y0 - (m.titled ? 24 : 8)) / 10;
      } else if (buttons == 0 && oldbuttons == 1) {
        // Holding the left button only moves the highlight; letting it go makes the choice.
        done = true;
      }
      oldbuttons = buttons;
      // Leaves before the keyboard test, so a waiting key is not taken by a menu the mouse has
      // already closed.
      if (done) break;
    }
    // Tests before reading, because I_GetKey waits for a key and would stop the mouse tracking.
    if (I_TestKey()) {
      done = MenuKey(m, I_GetKey(), &cur);
    } else {
      StopIfScriptEnded();
      // An open menu with nothing happening waits for input instead of
      // spinning (at once under a script: one poll per pass there).
      if (buttons == 0 && PointerX == was_x && PointerY == was_y) I_WaitForInput(20);
    }
  }
  return (cur >= 0 && cur < numitems) ? cur + 1 : 0;
}

// The items are const char pointers ended by a null one; those beyond MAX_MENU_ITEMS are dropped.
int16_t DisplayMenu(int16_t x0, int16_t y0, const char *menutitle, ...) {
  const char *items[MAX_MENU_ITEMS];
  int16_t count = 0;
  va_list args;
  va_start(args, menutitle);
  while (count < MAX_MENU_ITEMS) {
    const char *item = va_arg(args, const char *);
    if (!item) break;
    items[count++] = item;
  }
  va_end(args);
  return DisplayMenuArray(x0, y0, menutitle, count, nullptr, items, nullptr);
}

// Returns the key of the chosen item, or 0 when nothing was chosen, which is why an item whose key
// is 0 is refused.
uint16_t PullDownMenuItems(int16_t x0, int16_t y0, const PullDownItem *items, int16_t count) {
  const char *texts[MAX_MENU_ITEMS];
  uint16_t hotkeys[MAX_MENU_ITEMS];
  int16_t underline[MAX_MENU_ITEMS];
  if (count > MAX_MENU_ITEMS) count = MAX_MENU_ITEMS;
  for (int16_t n = 0; n < count; n++) {
    if (items[n].key == 0 || items[n].hotkey == 0 || items[n].underline == 0)
      ProgError("BUG: PullDownMenu() called with invalid arguments");
    texts[n] = items[n].text;
    hotkeys[n] = items[n].hotkey;
    underline[n] = items[n].underline;
  }
  int16_t choice = DisplayMenuArray(x0, y0, nullptr, count, hotkeys, texts, underline);
  return choice > 0 ? items[choice - 1].key : 0;
}

// Takes groups of text, key, hotkey and underline, ended by a null text. y0 is an int because
// va_start needs a last parameter whose type argument promotion leaves unchanged.
uint16_t PullDownMenu(int x0, int y0, ...) {
  PullDownItem items[MAX_MENU_ITEMS];
  int16_t count = 0;
  va_list args;
  va_start(args, y0);
  while (count < MAX_MENU_ITEMS) {
    const char *text = va_arg(args, const char *);
    if (!text) break;
    items[count].text = text;
    // Narrow integers reach a variable argument list as int, so they are read as int and then cut
    // down.
    items[count].key = (uint16_t)va_arg(args, int);
    items[count].hotkey = (uint16_t)va_arg(args, int);
    items[count].underline = (int16_t)va_arg(args, int);
    count++;
  }
  va_end(args);
  return PullDownMenuItems((int16_t)x0, (int16_t)y0, items, count);
}

namespace {

// The panel of Confirm and Notify: one or two white lines over a yellow footer.
uint16_t MessageBox(int16_t x0, int16_t y0, const char *prompt1, const char *prompt2, int16_t minlen,
                    const char *footer) {
  // minlen keeps the panel wide enough for the footer, which is not measured: Confirm's has
  // exactly 46 characters.
  int16_t maxlen = minlen;
  if ((int16_t)strlen(prompt1) > maxlen) maxlen = strlen(prompt1);
  if (prompt2 && (int16_t)strlen(prompt2) > maxlen) maxlen = strlen(prompt2);
  // A second line adds 10 pixels and moves the footer down by the same amount.
  int16_t h = prompt2 ? 53 : 43;
  if (x0 < 0) x0 = (ScrMaxX - 22 - maxlen * 8) / 2;
  if (y0 < 0) y0 = (ScrMaxY - h) / 2;
  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(x0, y0, x0 + maxlen * 8 + 22, y0 + h);
  SetColor(WHITE);
  DrawScreenText(x0 + 10, y0 + 8, "%s", prompt1);
  if (prompt2) DrawScreenText(x0 + 10, y0 + 18, "%s", prompt2);
  SetColor(YELLOW);
  DrawScreenText(x0 + 10, y0 + (prompt2 ? 38 : 28), "%s", footer);
  uint16_t key = I_GetKey();
  if (UseMouse) ShowMousePointer();
  return key;
}

}  // namespace

int16_t Confirm(int16_t x0, int16_t y0, const char *prompt1, const char *prompt2) {
  uint16_t key = MessageBox(x0, y0, prompt1, prompt2, 46, "Press Y to confirm, or any other key to cancel");
  // Enter counts as a refusal, like other keys besides Y.
  return ((key & 0xFF) == 'Y' || (key & 0xFF) == 'y') ? 1 : 0;
}

void Notify(int16_t x0, int16_t y0, const char *prompt1, const char *prompt2) {
  MessageBox(x0, y0, prompt1, prompt2, 30, "Press any key to continue...");
}

// Clears the viewport, shows the text and returns without waiting for a key. Text beyond 119
// characters is cut off.
void DisplayMessage(int16_t x0, int16_t y0, const char *msg, ...) {
  char text[120];
  va_list args;
  va_start(args, msg);
  vsnprintf(text, sizeof text, msg, args);
  va_end(args);
  int16_t len = strlen(text);
  if (UseMouse) HideMousePointer();
  ClearScreen();
  if (x0 < 0) x0 = (uint16_t)(ScrMaxX - 40 - len * 8) / 2;
  if (y0 < 0) y0 = (ScrMaxY - 40) / 2;
  DrawScreenBox3D(x0, y0, x0 + len * 8 + 40, y0 + 40);
  // No colour is set here: the text is black because DrawScreenBox3D leaves that colour current.
  DrawScreenText(x0 + 20, y0 + 17, "%s", text);
  if (UseMouse) ShowMousePointer();
}

void NotImplemented() {
  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(140, 220, 500, 260);
  SetColor(RED);
  DrawScreenText(150, 230, "This function is not implemented... Yet!");
  SetColor(YELLOW);
  DrawScreenText(150, 245, "Press any key to return to the editor...");
  Beep();
  // The key only ends the wait; its value is dropped.
  I_GetKey();
  if (UseMouse) ShowMousePointer();
}
