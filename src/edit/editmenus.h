// The editor's menu bar and its pull-down menus, as data.
#ifndef ZEL_EDITMENUS_H
#define ZEL_EDITMENUS_H

#include <cstdint>

#include "gfx/menus.h"

// One pull-down menu of the bar: where it opens and its items.
struct EditorMenu {
  uint16_t altkey;  // the Alt key that opens it
  int16_t x;        // left edge; -1: at the right edge of the screen
  const PullDownItem *items;
  int16_t count;
  int16_t vertex_count;  // items shown in Vertices mode (the Edit menu ends early)
  int16_t checks_modes;  // the items of the modes get the check mark of the active one
  int16_t checks_info;   // the item of the info bar gets a check mark while it is shown
};

// A column range of the menu bar and the Alt key a click there makes.
struct MenuBarColumn {
  int16_t below_x;  // the range ends before this x; -43: counted from ScrMaxX
  uint16_t altkey;  // 0: a beep
};

// What an edition's menu bar shows and does.
struct EditorMenuBar {
  const char *words;       // the words at (20, 4)
  const char *underlines;  // their first letters underlined at (20, 6)
  const char *help_word;   // at (ScrMaxX - 45, 4)
  const char *help_underline;
  const MenuBarColumn *columns;  // clicks, by column, ending with the Help column
  int16_t column_count;
  const EditorMenu *menus;
  int16_t menu_count;
};

// The menu bar of zelh.
extern const EditorMenuBar ZelhMenuBar;
// The menu bar the map display draws and the loop reads (zelh's unless an
// edition sets its own).
extern const EditorMenuBar *EditorBar;

// The Alt key that a left click at x on the menu bar makes (0: beep).
uint16_t MenuBarKey(const EditorMenuBar &bar, int16_t x);
// Opens the pull-down menu of altkey and returns the chosen key (0 when
// cancelled or when no menu belongs to that key), with the check marks of
// the edit mode and the info bar.
uint16_t OpenEditorMenu(const EditorMenuBar &bar, uint16_t altkey, int16_t editmode, bool *found);

#endif
