// The vertex menu: the position, as a move of the whole selection.
#include <cstdio>

#include "editobj/editobj_items.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "level/swapmem.h"

void EditVertices(SelPtr list) {
  ObjectsNeeded(KIND_VERTEX, 0);
  const Vertex ref = Vertexes[list->objnum];
  char title[40];
  snprintf(title, sizeof title, "Edit Vertex #%d", list->objnum);
  ItemText items[2];
  FormatItem(items[0], "Change X position (Current: %d)", ref.x);
  FormatItem(items[1], "Change Y position (Current: %d)", ref.y);
  // The vertex menu has a place of its own, whatever the caller asks.
  const int16_t x = 0, y = 30;
  int16_t choice = ItemMenu(x, y, title, 2, items);
  if (choice < 1) return;
  // Vertices may go well past the map's bounds: a new room is often drawn
  // beside the old ones.
  int16_t lo = choice == 1 ? MapMinX : MapMinY, hi = choice == 1 ? MapMaxX : MapMaxY;
  if (lo > -10000) lo = -10000;
  if (hi < 10000) hi = 10000;
  int16_t value =
      InputIntegerValue(int16_t(x + SUBMENU_STEP), BelowItem(y, choice), lo, hi, choice == 1 ? ref.x : ref.y);
  if (value != -32768) MoveSelection(KIND_VERTEX, list, choice - 1, value);
}
