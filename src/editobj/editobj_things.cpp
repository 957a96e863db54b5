// The thing menu: type by class, angle, the difficulty bits, and the
// position as a move of the whole selection.
#include <cstdint>
#include <cstdio>

#include "editobj/editobj_items.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "vocab/extended.h"
#include "vocab/games.h"
#include "vocab/names.h"
#include "vocab/things.h"

namespace {

// One class of the type menu; a class with no types sets teleport (count 0,
// type given) or asks for a number (count 0, type -1).
struct ThingClass {
  const char *item;
  // Title of the menu of types; null for the classes that open no such menu.
  const char *title;
  // ChooseType tests this first, so type counts only when count is 0.
  int16_t count;
  const int16_t *types;
  int16_t type;
};

// Each class lists its first types, then DOOM II's (which the menus leave
// out where the vocabulary does not know them).
const int16_t kPlayers[] = {1, 2, 3, 4, 11};
// The type menu shows at most 30 entries. This list is the longest with 22, and one grown past 30
// would lose its tail.
const int16_t kEnemies[] = {3004, 9,  3001, 3002, 58, 3003, 3006, 3005, 16, 7,  64,
                            65,   66, 67,   68,   69, 71,   72,   84,   87, 88, 89};
const int16_t kWeapons[] = {2001, 2002, 2003, 2004, 2005, 2008, 2007, 2010, 2047, 2006, 2049, 2048, 2046, 17, 8, 82};
const int16_t kBonuses[] = {13,   6,    5,    38,   39,   40,   2015, 2018, 2019, 2014,
                            2011, 2012, 2013, 2024, 2026, 2025, 2045, 2023, 2022, 83};
const int16_t kDecorations[] = {2035, 48, 30, 32, 31, 33, 36, 37, 41, 47, 43, 54, 70};
const int16_t kLights[] = {34, 2028, 35, 44, 45, 46, 55, 56, 57, 85, 86};
const int16_t kDeadBodies[] = {15, 18, 19, 20, 21, 22, 10, 12, 24, 27, 28, 29, 25, 26, 42, 79, 80, 81};
const int16_t kHangingBodies[] = {49, 50, 51, 52, 53, 63, 59, 61, 60, 62, 73, 74, 75, 76, 77, 78};

// Expands to two initializers, the count and the table, so it fills two fields of ThingClass at
// once: TYPES(kPlayers) gives 5, kPlayers. It needs a real array, as sizeof on a pointer would
// give a wrong count.
#define TYPES(a) int16_t(sizeof(a) / sizeof((a)[0])), (a)
const ThingClass kClasses[] = {
    {"Player", "Select Start Position Type", TYPES(kPlayers), 0},
    {"Enemy", "Select Enemy", TYPES(kEnemies), 0},
    {"Weapon", "Select Weapon", TYPES(kWeapons), 0},
    {"Bonus", "Select Bonus", TYPES(kBonuses), 0},
    {"Decoration", "Select Decoration", TYPES(kDecorations), 0},
    {"Decoration (light sources)", "Select Decoration", TYPES(kLights), 0},
    {"Decoration (dead bodies)", "Select Decoration", TYPES(kDeadBodies), 0},
    {"Decoration (hanging bodies)", "Select Decoration", TYPES(kHangingBodies), 0},
    {"Teleport landing", nullptr, 0, nullptr, 14},
    {"(Enter a decimal value)", nullptr, 0, nullptr, -1},
};
#undef TYPES
const int16_t kNumClasses = sizeof(kClasses) / sizeof(kClasses[0]);

struct AngleItem {
  const char *item;
  int16_t angle;
};
// Angles are in degrees with east at 0 and north at 90, growing counterclockwise, while the menu
// runs clockwise from north. The menu's item n is entry n - 1.
const AngleItem kAngles[] = {
    {"North", 90},  {"NorthEast", 45},  {"East", 0},   {"SouthEast", 315},
    {"South", 270}, {"SouthWest", 225}, {"West", 180}, {"NorthWest", 135},
};
const int16_t kNumAngles = sizeof(kAngles) / sizeof(kAngles[0]);

// The difficulty menu: presets 1 to 7, then the two bit toggles and a value.
const char *const kWhenItems[] = {
    "D12          (Easy only)",          "D3           (Medium only)",   "D12, D3      (Easy and Medium)",
    "D45          (Hard only)",          "D12, D45     (Easy and Hard)", "D3, D45      (Medium and Hard)",
    "D12, D3, D45 (Easy, Medium, Hard)", "Toggle \"Deaf/Ambush\" bit",   "Toggle \"Multi-player only\" bit",
    "(Enter a decimal value)",
};
// Also sizes the earlier edition's list, so that both have the same ten positions and ChangeWhen
// can treat their item numbers alike.
const int16_t kNumWhenItems = sizeof(kWhenItems) / sizeof(kWhenItems[0]);
// The earlier edition's presets read otherwise; its toggles are the same.
const char *const kEarlierWhenItems[kNumWhenItems] = {
    "D12         (Easy only)",          "D3          (Medium only)",   "D12, D3     (Easy and Medium)",
    "D4          (Hard only)",          "D12, D4     (Easy and Hard)", "D3, D4      (Medium and Hard)",
    "D12, D3, D4 (Easy, Medium, Hard)", "Toggle \"Deaf/Ambush\" bit",  "Toggle \"Multi-player only\" bit",
    "(Enter a decimal value)",
};

void SetType(SelPtr list, int16_t type) {
  ObjectsNeeded(KIND_THING, 0);
  for (SelPtr cur = list; cur; cur = cur->next) Things[cur->objnum].type = type;
  MadeChanges = 1;
}

// The class menu, then the class's types; -1 when nothing was chosen.
int16_t ChooseType(int16_t x, int16_t y, int16_t current) {
  const char *items[kNumClasses];
  for (int16_t n = 0; n < kNumClasses; n++) items[n] = kClasses[n].item;
  int16_t choice = DisplayMenuArray(x, y, "Select Class", kNumClasses, nullptr, items, nullptr);
  if (choice < 1) return -1;
  const ThingClass &c = kClasses[choice - 1];
  int16_t subx = int16_t(x + SUBMENU_STEP), suby = BelowItem(y, choice);
  // Three outcomes: a class with types opens its own menu, "Teleport landing" gives 14 at once,
  // and the last class, with type -1, falls through to the number box.
  if (c.count > 0) return ThingsMenuArray(subx, suby, c.title, c.types, c.count);
  if (c.type >= 0) return c.type;
  int16_t value = InputIntegerValue(subx, suby, 0, 9999, current);
  // The box's cancel value becomes -1, the one "nothing chosen" signal the caller has to test.
  return value == -32768 ? int16_t(-1) : value;
}

void ChangeAngle(int16_t x, int16_t y, SelPtr list) {
  const char *items[kNumAngles];
  for (int16_t n = 0; n < kNumAngles; n++) items[n] = kAngles[n].item;
  int16_t choice = DisplayMenuArray(x, y, "Select Angle", kNumAngles, nullptr, items, nullptr);
  if (choice < 1) return;
  ObjectsNeeded(KIND_THING, 0);
  for (SelPtr cur = list; cur; cur = cur->next) Things[cur->objnum].angle = kAngles[choice - 1].angle;
  MadeChanges = 1;
}

// Items 1 to 7 replace the three difficulty bits, 8 and 9 toggle one bit each, any extended
// toggles start at 10, and the value box is always last. The item number alone decides what the
// loop at the end does.
void ChangeWhen(int16_t x, int16_t y, SelPtr list) {
  // A Boom or MBF21 game adds toggles of its bits before the value box.
  const char *items[kNumWhenItems + 3];
  // Runs parallel to items: bits[n] belongs to item n + 1. Entries stay 0 for the base items,
  // whose bits are handled by number below.
  int16_t bits[kNumWhenItems + 3] = {};
  // The menu gets pointers into these buffers, so they must outlive the call that shows it. They
  // are indexed by the flag's place in the table, which therefore may hold no more than three
  // flags.
  ItemText more_items[3];
  const char *const *base = EarlierVocabulary ? kEarlierWhenItems : kWhenItems;
  int16_t count = 0;
  // Stops one short of the end: the value box is held back until the extended toggles are in.
  for (; count < kNumWhenItems - 1; count++) items[count] = base[count];
  int16_t more;
  const ExtendedFlag *flags = GetExtendedThingFlags(&more);
  for (int16_t k = 0; k < more; k++)
    if (Game >= GAME_BOOM && GamePlays(Game, flags[k].standard)) {
      FormatItem(more_items[k], "Toggle \"%s\" bit", flags[k].name);
      // Set before count moves on, so the bit and its text share an index even when an earlier
      // flag of the table was skipped.
      bits[count] = flags[k].bit;
      items[count++] = more_items[k];
    }
  // Menu choices count from 1, so this is the value box's number: 10 without extended toggles, 12
  // with two of them.
  int16_t value_item = int16_t(count + 1);
  items[count++] = base[kNumWhenItems - 1];
  int16_t choice = DisplayMenuArray(x, y, "Choose the difficulty level(s)", count, nullptr, items, nullptr);
  if (choice < 1) return;
  int16_t value = 0;
  // The number is asked for once, before the loop, starting from the first thing's bits;
  // cancelling returns with no thing changed.
  if (choice == value_item) {
    ObjectsNeeded(KIND_THING, 0);
    // All 16 bits are kept: any value of the field may be typed.
    int32_t typed = (uint16_t)Things[list->objnum].when;
    if (!InputNumberInRange(int16_t(x + SUBMENU_STEP), BelowItem(y, choice), 0, 65535, &typed)) return;
    value = (int16_t)(uint16_t)typed;
  }
  ObjectsNeeded(KIND_THING, 0);
  for (SelPtr cur = list; cur; cur = cur->next) {
    int16_t &when = Things[cur->objnum].when;
    // A preset's number is its own bit pattern: 1 easy, 2 medium, 4 hard, so item 5 is easy and
    // hard. With when at 0x19, item 6 gives 0x18 | 6 = 0x1E. The toggles below flip each thing's
    // own bit instead, so things that differed in it still differ.
    if (choice <= 7)
      when = int16_t((when & ~0x07) | choice);  // every other bit stays
    else if (choice == 8)
      when ^= 0x08;
    else if (choice == 9)
      when ^= 0x10;
    else if (choice == value_item)
      when = value;
    else
      when ^= bits[choice - 1];
  }
  MadeChanges = 1;
}

}  // namespace

void EditThings(int16_t x, int16_t y, SelPtr list) {
  ObjectsNeeded(KIND_THING, 0);
  // The menus may swap the table out, so the current values are kept in a copy for the item texts
  // and the input defaults.
  const Thing ref = Things[list->objnum];
  char title[40];
  snprintf(title, sizeof title, "Edit Thing #%d", list->objnum);
  ItemText items[5];
  FormatItem(items[0], "Change Type          (Current: %s)", GetThingName(ref.type));
  FormatItem(items[1], "Change Angle         (Current: %s)", GetAngleName(ref.angle));
  FormatItem(items[2], "Change When Appears  (Current: %s)", GetWhenName(ref.when));
  FormatItem(items[3], "Change X position    (Current: %d)", ref.xpos);
  FormatItem(items[4], "Change Y position    (Current: %d)", ref.ypos);
  int16_t choice = ItemMenu(x, y, title, 5, items);
  int16_t subx = int16_t(x + SUBMENU_STEP), suby = BelowItem(y, choice);
  switch (choice) {
    case 1: {
      int16_t type = ChooseType(subx, suby, ref.type);
      // ChooseType gives -1 when either menu or the number box was left without a choice; types
      // themselves are 0 or more.
      if (type >= 0) SetType(list, type);
      break;
    }
    case 2: ChangeAngle(subx, suby, list); break;
    case 3: ChangeWhen(subx, suby, list); break;
    case 4:
    case 5: {
      // The new position must lie within the map's present bounds on that axis, but only the first
      // thing is held to them; the others follow by the same distance.
      int16_t value = choice == 4 ? InputIntegerValue(subx, suby, MapMinX, MapMaxX, ref.xpos)
                                  : InputIntegerValue(subx, suby, MapMinY, MapMaxY, ref.ypos);
      // choice - 4 turns item 4 into axis 0 (x) and item 5 into axis 1 (y).
      if (value != -32768) MoveSelection(KIND_THING, list, choice - 4, value);
      break;
    }
  }
}
