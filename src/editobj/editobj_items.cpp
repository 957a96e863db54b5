// The pieces every object editing menu is made of.
#include "editobj/editobj_items.h"

#include <cstdarg>
#include <cstdio>

#include "gfx/menus.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "core/zel.h"

void FormatItem(ItemText item, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vsnprintf(item, ITEM_TEXT_BYTES, fmt, args);
  va_end(args);
}

int16_t ItemMenu(int16_t x, int16_t y, const char *title, int16_t count, ItemText *items) {
  const char *texts[MAX_MENU_ITEMS];
  if (count > MAX_MENU_ITEMS) count = MAX_MENU_ITEMS;
  for (int16_t n = 0; n < count; n++) texts[n] = items[n];
  return DisplayMenuArray(x, y, title, count, nullptr, texts, nullptr);
}

// With y = 100, item 3 has its row at 100 + 14 + 30 = 144 and the new panel's top lands at 142.
int16_t BelowItem(int16_t y, int16_t item) {
  // A titled menu draws item n's row at y + 14 + 10 n; the new panel's top
  // sits just above that row.
  return int16_t(y + 12 + 10 * item);
}

void ReverseList(SelPtr *list) {
  SelPtr done = nullptr;
  while (*list) {
    SelPtr cur = *list;
    *list = cur->next;
    cur->next = done;
    done = cur;
  }
  *list = done;
}

namespace {

// Any kind but KIND_THING is read as a vertex, so callers pass only these two. The pointer leads
// into the table itself and must not be kept across a call that may swap it out.
int16_t *Coordinate(int16_t kind, int16_t objnum, int axis) {
  if (kind == KIND_THING) return axis == 0 ? &Things[objnum].xpos : &Things[objnum].ypos;
  return axis == 0 ? &Vertexes[objnum].x : &Vertexes[objnum].y;
}

}  // namespace

int16_t MoveSelection(int16_t kind, SelPtr list, int axis, int16_t value) {
  ObjectsNeeded(kind, 0);
  // The first listed object sets the distance, so the list must not be empty. If it stands at 100
  // and value is 164, every object moves by 64; another at 32760 would reach 32824, and the whole
  // move is refused.
  int32_t delta = int32_t(value) - *Coordinate(kind, list->objnum, axis);
  // All sums are checked before the second loop writes one, so a refusal never leaves the
  // selection half moved.
  for (SelPtr cur = list; cur; cur = cur->next) {
    int32_t moved = *Coordinate(kind, cur->objnum, axis) + delta;
    if (moved < -32768 || moved > 32767) {
      Beep();
      return 0;
    }
  }
  for (SelPtr cur = list; cur; cur = cur->next) {
    int16_t *c = Coordinate(kind, cur->objnum, axis);
    *c = int16_t(*c + delta);
  }
  MadeChanges = 1;
  if (kind == KIND_VERTEX) MadeMapChanges = 1;
  return 1;
}
