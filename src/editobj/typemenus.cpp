// Menus listing thing types and linedef types by name.
#include <cstdarg>
#include <vector>

#include "editobj/editobj.h"
#include "editobj/editobj_items.h"
#include "gfx/gfx.h"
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

// A menu of the types by name; a list longer than a menu holds is shown a
// page at a time, each page but the last ending in "More...". The chosen
// type, or -1.
int16_t PagedTypeMenu(int16_t x, int16_t y, const char *title, const int16_t *types, int16_t count,
                      const char *(*name)(int16_t)) {
  for (int16_t first = 0; first < count;) {
    int16_t left = int16_t(count - first);
    bool more = left > MAX_MENU_ITEMS;
    int16_t shown = more ? int16_t(MAX_MENU_ITEMS - 1) : left;
    // Unknown types share one name buffer, so each item keeps a copy.
    ItemText items[MAX_MENU_ITEMS];
    for (int16_t n = 0; n < shown; n++) FormatItem(items[n], "%s", name(types[first + n]));
    if (more) FormatItem(items[shown], "%s", "More...");
    int16_t total = int16_t(shown + (more ? 1 : 0));
    int16_t choice = ItemMenu(x, y, title, total, items);
    if (choice >= 1 && choice <= shown) return types[first + choice - 1];
    if (!more || choice != shown + 1) return -1;
    // The next page is shorter: this one's box is emptied first, so that
    // none of its items stays in view below it.
    const char *texts[MAX_MENU_ITEMS];
    for (int16_t n = 0; n < total; n++) texts[n] = items[n];
    int16_t x0 = x, y0 = y, x1, y1;
    MenuArrayBox(&x0, &y0, title, total, nullptr, texts, &x1, &y1);
    DrawScreenBox3D(x0, y0, x1, y1);
    first = int16_t(first + shown);
  }
  return -1;
}

}  // namespace

int16_t ThingsMenuArray(int16_t x, int16_t y, const char *title, const int16_t *types, int16_t count) {
  // The earlier edition's vocabulary lacks DOOM II's types: they are left out.
  std::vector<int16_t> known;
  for (int16_t n = 0; n < count; n++)
    if (!EarlierVocabulary || !IsDoom2OnlyThing(types[n])) known.push_back(types[n]);
  return PagedTypeMenu(x, y, title, known.data(), int16_t(known.size()), GetThingName);
}

int16_t LineDefTypeMenuArray(int16_t x, int16_t y, const char *title, const int16_t *types, int16_t count) {
  return PagedTypeMenu(x, y, title, types, count, GetLineDefTypeLongName);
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
