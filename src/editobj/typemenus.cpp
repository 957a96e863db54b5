// Menus listing thing types and linedef types by name.
#include <cstdarg>

#include "editobj/editobj.h"
#include "editobj/editobj_items.h"
#include "gfx/menus.h"
#include "vocab/names.h"
#include "vocab/things.h"

namespace {

// Collects the type numbers that follow, up to -1 or the most a menu takes.
int16_t CollectTypes(va_list args, int16_t *types) {
  int16_t count = 0;
  while (count < MAX_MENU_ITEMS) {
    int type = va_arg(args, int);
    if (type == -1) break;
    types[count++] = int16_t(type);
  }
  return count;
}

}  // namespace

int16_t ThingsMenuArray(int16_t x, int16_t y, const char *title, const int16_t *types, int16_t count) {
  if (count > MAX_MENU_ITEMS) count = MAX_MENU_ITEMS;
  // Unknown types share one name buffer, so each item keeps a copy.
  ItemText items[MAX_MENU_ITEMS];
  for (int16_t n = 0; n < count; n++) FormatItem(items[n], "%s", GetThingName(types[n]));
  int16_t choice = ItemMenu(x, y, title, count, items);
  return choice >= 1 && choice <= count ? types[choice - 1] : int16_t(-1);
}

int16_t LineDefTypeMenuArray(int16_t x, int16_t y, const char *title, const int16_t *types, int16_t count) {
  if (count > MAX_MENU_ITEMS) count = MAX_MENU_ITEMS;
  ItemText items[MAX_MENU_ITEMS];
  for (int16_t n = 0; n < count; n++) FormatItem(items[n], "%s", GetLineDefTypeLongName(types[n]));
  int16_t choice = ItemMenu(x, y, title, count, items);
  return choice >= 1 && choice <= count ? types[choice - 1] : int16_t(-1);
}

int16_t DisplayThingsMenu(int16_t x, int16_t y, const char *title, ...) {
  int16_t types[MAX_MENU_ITEMS];
  va_list args;
  va_start(args, title);
  int16_t count = CollectTypes(args, types);
  va_end(args);
  return ThingsMenuArray(x, y, title, types, count);
}

int16_t DisplayLineDefTypeMenu(int16_t x, int16_t y, const char *title, ...) {
  int16_t types[MAX_MENU_ITEMS];
  va_list args;
  va_start(args, title);
  int16_t count = CollectTypes(args, types);
  va_end(args);
  return LineDefTypeMenuArray(x, y, title, types, count);
}
