// The five drop-down menus of the menu bar, and the F10 menu. Items marked
// "X" are not implemented: they give the key of the not-implemented notice.
#include <cstdio>

#include "earlier/editor.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "objects/geometry.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "core/zel.h"

namespace earlier {

namespace {

constexpr uint16_t X = kKeyNotImplemented;

// The File menu's third item saves, as F2 does; its others are not implemented.
const PullDownItem kFileItems[] = {
    {"  save As...", X, 'A', 8},
    {"X Print...", X, 'P', 3},
    {"  eXit", kKeyF2, 'X', 4},
};
const PullDownItem kEditItems[] = {
    {"X cuT    Shift+Del", X, 'T', 5}, {"X Copy   Ctrl+Ins", X, 'C', 3}, {"X Paste  Shift+Ins", X, 'P', 3},
    {"X clEar  Del", X, 'E', 5},       {"  Next object", 'N', 'N', 3},   {"  Prev object", 'P', 'P', 3},
    {"  Jump to...", 'J', 'J', 3},
};
const PullDownItem kSearchItems[] = {
    {"X Find/change   F3", X, 'F', 3},
    {"X Repeat last find", X, 'R', 3},
};
const PullDownItem kOptionItems[] = {
    {"Things", 'T', 'T', 1},  {"Linedefs+Sidedefs", 'L', 'L', 1}, {"Vertexes", 'V', 'V', 1},
    {"Sectors", 'S', 'S', 1}, {"Next Mode", I_KEY_TAB, 'N', 1},   {"Last Mode", I_KEY_SHIFT_TAB, 'M', 6},
};

// The Info Box item's own key: the menu toggles the status line itself.
constexpr uint16_t kKeyInfoBox = 0xFFFE;

uint16_t Choose(uint16_t *key, int16_t x, const PullDownItem *items, int16_t count) {
  uint16_t chosen = PullDownMenuItems(x, 19, items, count);
  *key = chosen;
  return chosen;
}

}  // namespace

void FileMenu(uint16_t *key) { Choose(key, 18, kFileItems, 3); }
void EditMenu(uint16_t *key) { Choose(key, 66, kEditItems, 7); }
void SearchMenu(uint16_t *key) { Choose(key, 114, kSearchItems, 2); }
void OptionMenu(uint16_t *key) { Choose(key, 178, kOptionItems, 6); }

void HelpMenu(uint16_t *key) {
  // The check mark stands in the column of the other items' marks.
  const PullDownItem items[] = {
      {"X Getting started", X, 'G', 3},
      {"  Keyboard", I_KEY_F1, 'K', 3},
      {InfoShown ? "\xFB Info Box" : "  Info Box", kKeyInfoBox, 'I', 3},
      {"X About...", X, 'A', 3},
  };
  if (Choose(key, (int16_t)(ScrMaxX + 1 - 180), items, 4) == kKeyInfoBox) {
    InfoShown = !InfoShown;
    *key = 0;
  }
}

uint16_t MenuBarKey(int16_t x) {
  if (x <= 11) return 0;
  if (x <= 59) return kKeyAltF;
  if (x <= 107) return kKeyAltE;
  if (x <= 171) return kKeyAltS;
  if (x <= 243) return kKeyAltO;
  if (x >= ScrMaxX + 1 - 43) return kKeyAltH;
  return 0;
}

void MiscOperationsMenu(EditorState &st) {
  int16_t choice = DisplayMenu(-1, -1, "Misc. Operations", "Find first free tag number",
                               "Check if all Sectors are closed", "Check all cross-references", nullptr);
  st.RedrawMap = true;
  switch (choice) {
    case 1:
      // Told on the text console, under the graphics screen.
      printf("THIS IS TEMPORARY...\n");
      printf("tag = %d            \n", FindFreeTag());
      fflush(stdout);
      Beep();
      I_Sleep(2);
      break;
    case 2:
    case 3: NotImplemented(); break;
  }
}

}  // namespace earlier
