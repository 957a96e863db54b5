// The menu bar and the pull-down menus of zelh's editor: one table each.
#include "edit/editmenus.h"

#include <cstring>

#include "gfx/gfx.h"
#include "level/levels.h"
#include "platform/keyboard.h"
#include "core/zel.h"

namespace {

// The key words the menus return, as the keyboard gives them.
enum : uint16_t {
  // A key word holds a character in its low byte, such as 0x4F for O, or 0 for a function key.
  // K_CTRL_D carries 4 there, which DispatchKey does not count as printable, so that key has to be
  // matched by its whole value.
  K_F1 = 0x3B00,
  K_F2 = 0x3C00,
  K_F3 = 0x3D00,
  K_F5 = 0x3F00,
  K_O = 0x184F,
  K_N = 0x314E,
  K_P = 0x1950,
  K_J = 0x244A,
  K_Q = 0x1051,
  K_I = 0x1749,
  K_T = 0x1454,
  K_L = 0x264C,
  K_V = 0x2F56,
  K_S = 0x1F53,
  K_3 = 0x0433,
  K_CTRL_D = 0x2004,
  K_CTRL_HOME = 0x7700,
  // DispatchKey tests for this value before it calls EditorCommand, so no command runs for such an
  // item.
  K_NONE = 0xFFFF,  // an item that is not implemented
};

// The last number of an item is the place of its letter in the text, counted from 1: the A of
// "Save As" is the sixth character. Items without a key have -1.
const PullDownItem kFileMenu[] = {
    {"Save         F2", K_F2, 'S', 1},
    {"Save As ExMx F3", K_F3, 'A', 6},
    {"Print          ", K_NONE, 'P', -1},
    {"Quit          Q", K_Q, 'Q', 1},
};

// The order matters: Vertices mode shows just the first three items, so Preferences and Draw lines
// must stay behind them.
const PullDownItem kEditMenu[] = {
    {"Copy object(s)      O", K_O, 'C', 1},       {"Add object        Ins", I_KEY_INS, 'A', 1},
    {"Delete object(s)  Del", I_KEY_DEL, 'D', 1}, {"Preferences        F5", K_F5, 'P', 1},
    {"Draw lines   Ctrl+D", K_CTRL_D, 'L', 6},
};

const PullDownItem kSearchMenu[] = {
    {"Find/Change       F4", K_NONE, 'F', -1}, {"Repeat last find    ", K_NONE, 'R', -1},
    {"Next object        N", K_N, 'N', 1},     {"Prev object        P", K_P, 'P', 1},
    {"Jump to object...  J", K_J, 'J', 1},
};

// The first four items are the modes, in this order.
const PullDownItem kModesMenu[] = {
    {"  Things              T", K_T, 'T', 3},       {"  Linedefs+Sidedefs   L", K_L, 'L', 3},
    {"  Vertexes            V", K_V, 'V', 3},       {"  Sectors             S", K_S, 'S', 3},
    {"  Next mode         Tab", I_KEY_TAB, 'N', 3}, {"  Last mode   Shift+Tab", I_KEY_SHIFT_TAB, 'L', 3},
    {"  3D Preview          3", K_3, '3', 3},       {"  Zoom to fit Ctrl+Home", K_CTRL_HOME, 'Z', 3},
};
// Runs parallel to the first four items of kModesMenu; reorder both together or the check mark
// lands on the wrong mode.
const int16_t kModeOfItem[4] = {KIND_THING, KIND_LINEDEF, KIND_VERTEX, KIND_SECTOR};

// The second item is the info bar.
const PullDownItem kHelpMenu[] = {
    {"  Keyboard & mouse  F1", K_F1, 'K', 3},
    {"  Info bar           I", K_I, 'I', 3},
    {"  About ZEL...        ", K_NONE, 'A', -1},
};

#define COUNT(a) (int16_t)(sizeof(a) / sizeof((a)[0]))

const EditorMenu kZelhMenus[] = {
    {0x2100, 18, kFileMenu, COUNT(kFileMenu), COUNT(kFileMenu), 0, 0},
    {0x1200, 66, kEditMenu, COUNT(kEditMenu), 3, 0, 0},
    {0x1F00, 114, kSearchMenu, COUNT(kSearchMenu), COUNT(kSearchMenu), 0, 0},
    {0x3200, 178, kModesMenu, COUNT(kModesMenu), COUNT(kModesMenu), 1, 0},
    {0x2300, -1, kHelpMenu, COUNT(kHelpMenu), COUNT(kHelpMenu), 0, 1},
};

// Ordered from left to right, as MenuBarKey takes the first range that fits: x = 70 is past 12 and
// 60 but below 108, so it gives 0x1200, the Edit menu.
const MenuBarColumn kZelhColumns[] = {
    {12, 0},       {60, 0x2100},  {108, 0x1200}, {172, 0x1F00}, {228, 0x3200},
    {276, 0x1700}, {348, 0x1800}, {406, 0x2E00}, {-43, 0},      {32767, 0x2300},
};

const char kCheckMark = (char)0xFB;

}  // namespace

// Words and underlines must line up character by character. The columns and menu edges fit
// characters 8 pixels wide: "Edit" is at index 6, so it starts at 20 + 48 = 68, its column at 60
// and its menu at 66. A changed word moves all that follow.
const EditorMenuBar ZelhMenuBar = {
    "File  Edit  Search  Modes  Misc  Objects  Check",
    "_     _     _       _       _    _        _    ",
    "Help",
    "_   ",
    kZelhColumns,
    COUNT(kZelhColumns),
    kZelhMenus,
    COUNT(kZelhMenus),
};

const EditorMenuBar *EditorBar = &ZelhMenuBar;

uint16_t MenuBarKey(const EditorMenuBar &bar, int16_t x) {
  for (int16_t n = 0; n < bar.column_count; n++) {
    const MenuBarColumn &c = bar.columns[n];
    int32_t limit = c.below_x < 0 ? (int32_t)ScrMaxX + c.below_x : c.below_x;
    if (x < limit) return c.altkey;
  }
  return 0;
}

// A result of 0 can mean a cancelled menu or no menu at all; found tells the two apart.
uint16_t OpenEditorMenu(const EditorMenuBar &bar, uint16_t altkey, int16_t editmode, bool *found) {
  *found = false;
  for (int16_t m = 0; m < bar.menu_count; m++) {
    const EditorMenu &menu = bar.menus[m];
    if (menu.altkey != altkey) continue;
    *found = true;
    int16_t count = editmode == KIND_VERTEX ? menu.vertex_count : menu.count;
    // The tables are constant, so check marks go into local copies. The texts live until the menu
    // call below has returned.
    PullDownItem items[MAX_MENU_ITEMS];
    char texts[MAX_MENU_ITEMS][40];
    for (int16_t n = 0; n < count && n < MAX_MENU_ITEMS; n++) {
      items[n] = menu.items[n];
      bool checked =
          (menu.checks_modes && n < 4 && kModeOfItem[n] == editmode) || (menu.checks_info && n == 1 && InfoShown);
      if (checked) {
        // The mark replaces the first character, which is a blank in the items that can be
        // checked, so the text keeps its width.
        snprintf(texts[n], sizeof texts[n], "%s", menu.items[n].text);
        texts[n][0] = kCheckMark;
        items[n].text = texts[n];
      }
    }
    return PullDownMenuItems(menu.x < 0 ? ScrMaxX : menu.x, 19, items, count);
  }
  return 0;
}
