// The linedef menus: which object to edit, the linedef's own fields, its
// flags and type, and adding missing sidedefs.
#include <cstdio>
#include <cstring>
#include <vector>

#include "editobj/editobj.h"
#include "editobj/editobj_items.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "core/zel.h"
#include "objects/geometry.h"
#include "editobj/generalized_dialog.h"
#include "vocab/extended.h"
#include "vocab/finalgame.h"
#include "vocab/games.h"
#include "vocab/names.h"
#include "wad/wads.h"

namespace {

// The type lists of the type class menu; a class with no list sets type 0
// (count 0, no table) or asks for a value (count -1).
struct TypeClass {
  const char *item;
  int16_t count;
  const int16_t *types;
  int16_t group;  // LDGROUP_* of the final games' types that follow them; 0: none
};

const int16_t kDoors[] = {1, 26, 27, 28, 63, 29, 90, 31, 32, 34, 33, 61, 103, 86, 2, 46, 42, 75, 3, 76, 16};
const int16_t kCeilings[] = {41, 44, 40};
const int16_t kFloors[] = {102, 70, 23, 9, 21, 82, 19, 38, 37, 98, 36, 18, 20, 14, 5, 22, 59, 30, 58, 91, 56};
const int16_t kLifts[] = {62, 88, 10, 77, 73, 74, 87, 89, 7, 8};
const int16_t kSpecials[] = {48, 11, 52, 51, 97, 39, 13, 35, 80, 104};

#define TYPES(a) int16_t(sizeof(a) / sizeof((a)[0])), (a)
const TypeClass kTypeClasses[] = {
    {"Normal", 0, nullptr, 0},
    {"Doors...", TYPES(kDoors), LDGROUP_DOORS},
    {"Ceilings...", TYPES(kCeilings), LDGROUP_CEILINGS},
    {"Floors...", TYPES(kFloors), LDGROUP_FLOORS},
    {"Lifts & Moving things...", TYPES(kLifts), LDGROUP_LIFTS},
    {"Special...", TYPES(kSpecials), LDGROUP_SPECIAL},
    {"(Enter a decimal value)", -1, nullptr, 0},
};
#undef TYPES
const int16_t kNumTypeClasses = sizeof(kTypeClasses) / sizeof(kTypeClasses[0]);

const int16_t kNumFlagBits = 9;

// Sets one field of every listed linedef.
void SetField(SelPtr list, int16_t LineDef::*field, int16_t value, bool structural) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  for (SelPtr cur = list; cur; cur = cur->next) LineDefs[cur->objnum].*field = value;
  MadeChanges = 1;
  if (structural) MadeMapChanges = 1;
}

// Flags menu at (x, y); the value box opens one step further right.
void ChangeFlags(int16_t x, int16_t y, SelPtr list) {
  // The bits the game's later standards name follow the final game's nine.
  int16_t bits[kNumFlagBits + 4];
  ItemText items[kNumFlagBits + 4];
  int16_t count = 0;
  for (int16_t k = 0; k < kNumFlagBits; k++) {
    bits[count] = int16_t(1 << k);
    FormatItem(items[count++], "%s", GetLineDefFlagsLongName(int16_t(1 << k)));
  }
  int16_t more;
  const ExtendedFlag *flags = GetExtendedLineDefFlags(&more);
  for (int16_t k = 0; k < more; k++)
    if (Game >= GAME_BOOM && GamePlays(Game, flags[k].standard)) {
      bits[count] = flags[k].bit;
      FormatItem(items[count++], "%s", flags[k].name);
    }
  FormatItem(items[count], "(Enter a decimal value)");
  int16_t choice = ItemMenu(x, y, "Toggle the flags:", int16_t(count + 1), items);
  if (choice < 1) return;
  if (choice <= count) {
    ObjectsNeeded(KIND_LINEDEF, 0);
    // Each linedef's own bit flips, so linedefs that differed still differ.
    for (SelPtr cur = list; cur; cur = cur->next) LineDefs[cur->objnum].flags ^= bits[choice - 1];
    MadeChanges = 1;
    return;
  }
  ObjectsNeeded(KIND_LINEDEF, 0);
  // Every bit of the field is kept, named or not, so every value may be typed.
  int32_t value = (uint16_t)LineDefs[list->objnum].flags;
  if (InputNumberInRange(int16_t(x + SUBMENU_STEP), BelowItem(y, choice), 0, 65535, &value))
    SetField(list, &LineDef::flags, (int16_t)(uint16_t)value, false);
}

// The classes of the later standards' extended types, each a list of the
// table's groups (none of them longer than a menu), offered in a Boom or
// MBF21 game between the final game's classes and the value box.
const struct {
  const char *item;
  const char *groups[8];
} kExtendedClasses[] = {
    {"Boom doors & ceilings...", {"Door", "Ceiling"}},
    {"Boom floors...", {"Floor"}},
    {"Boom lifts...", {"Lift"}},
    {"Boom crushers & stairs...", {"Crusher", "Stairs"}},
    {"Boom lights & texture changes...", {"Light", "Change"}},
    {"Boom teleports & exits...", {"Teleport", "Exit"}},
    {"Boom scrollers...", {"Scroll"}},
    {"Boom effects (friction, wind, sky...)...",
     {"Friction", "Wind", "Current", "Wind/Current", "Create", "Transfer", "Translucent"}},
};
const int16_t kNumExtendedClasses = sizeof(kExtendedClasses) / sizeof(kExtendedClasses[0]);

// The extended types of class c that the current game plays, in table order.
int16_t ExtendedClassTypes(int16_t c, int16_t *types) {
  int16_t count = 0, total;
  const ExtendedLineDefType *table = GetExtendedLineDefTypes(&total);
  for (int16_t n = 0; n < total && count < MAX_MENU_ITEMS; n++) {
    if (!GamePlays(Game, table[n].standard)) continue;
    for (const char *group : kExtendedClasses[c].groups)
      if (group && strcmp(group, table[n].group) == 0) types[count++] = table[n].type;
  }
  return count;
}

void ChangeType(int16_t x, int16_t y, SelPtr list) {
  // A Boom or MBF21 game adds its classes and the generalized dialog before
  // the value box, which stays last.
  bool later = Game >= GAME_BOOM;
  int16_t numitems = 0;
  const char *items[kNumTypeClasses + kNumExtendedClasses + 1];
  for (int16_t n = 0; n < kNumTypeClasses - 1; n++) items[numitems++] = kTypeClasses[n].item;
  if (later) {
    for (int16_t n = 0; n < kNumExtendedClasses; n++) items[numitems++] = kExtendedClasses[n].item;
    items[numitems++] = "Generalized...";
  }
  items[numitems++] = kTypeClasses[kNumTypeClasses - 1].item;
  int16_t choice = DisplayMenuArray(x, y, "Choose a LineDef type:", numitems, nullptr, items, nullptr);
  if (choice < 1) return;
  int16_t subx = int16_t(x + SUBMENU_STEP), suby = BelowItem(y, choice);
  ObjectsNeeded(KIND_LINEDEF, 0);
  int16_t current = LineDefs[list->objnum].type;
  int16_t type;
  int16_t extended = int16_t(choice - kNumTypeClasses);  // 0-based among the later items
  if (later && extended >= 0 && extended < kNumExtendedClasses) {
    int16_t types[MAX_MENU_ITEMS];
    int16_t count = ExtendedClassTypes(extended, types);
    // These lists are long: the menu is raised to end on the screen.
    int16_t bottom = int16_t(ScrMaxY - count * 10 - 14);
    type = LineDefTypeMenuArray(subx, suby < bottom ? suby : bottom, nullptr, types, count);
    if (type < 0) return;
  } else if (later && extended == kNumExtendedClasses) {
    int32_t value = GeneralizedTypeDialog(subx, suby, false, current);
    if (value < 0) return;
    type = int16_t(value);
  } else {
    const TypeClass &c = kTypeClasses[choice == numitems ? kNumTypeClasses - 1 : choice - 1];
    if (c.count == 0) {
      type = 0;
    } else if (c.count > 0) {
      // The class's first types, then the final games' of its group.
      std::vector<int16_t> types(c.types, c.types + c.count);
      int16_t final_count = 0;
      const FinalLineDefType *final_types = GetFinalLineDefTypes(&final_count);
      for (int16_t n = 0; n < final_count && !EarlierVocabulary; n++)
        if (final_types[n].group == c.group) types.push_back(final_types[n].type);
      type = LineDefTypeMenuArray(subx, suby, nullptr, types.data(), int16_t(types.size()));
      if (type < 0) return;
    } else {
      // Any number the field holds; one the vocabulary lacks is kept as typed.
      int32_t value = (uint16_t)current;
      if (!InputNumberInRange(subx, suby, 0, 65535, &value)) return;
      type = (int16_t)(uint16_t)value;
    }
  }
  SetField(list, &LineDef::type, type, false);
}

void EditLineDefFields(int16_t x, int16_t y, SelPtr list) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  const LineDef ref = LineDefs[list->objnum];
  char title[40];
  snprintf(title, sizeof title, "Edit LineDef #%d", list->objnum);
  ItemText items[8];
  FormatItem(items[0], "Change Flags            (Current: %u)", (unsigned)(uint16_t)ref.flags);
  FormatItem(items[1], "Change Type             (Current: %u)", (unsigned)(uint16_t)ref.type);
  FormatItem(items[2], "Change Sector tag       (Current: %u)", (unsigned)(uint16_t)ref.tag);
  FormatItem(items[3], "Change Starting Vertex  (Current: #%d)", ref.start);
  FormatItem(items[4], "Change Ending Vertex    (Current: #%d)", ref.end);
  FormatItem(items[5], "Change 1st SideDef ref. (Current: #%d)", ref.sidedef1);
  FormatItem(items[6], "Change 2nd SideDef ref. (Current: #%d)", ref.sidedef2);
  // The earlier edition flips the linedefs from this menu as well.
  if (EarlierVocabulary) FormatItem(items[7], "%s", "Flip LineDef");
  int16_t choice = ItemMenu(x, y, title, EarlierVocabulary ? 8 : 7, items);
  int16_t subx = int16_t(x + SUBMENU_STEP), suby = BelowItem(y, choice);
  int16_t value;
  switch (choice) {
    case 1: ChangeFlags(subx, suby, list); break;
    case 2: ChangeType(subx, suby, list); break;
    case 3: {
      // Tags are read unsigned, as the game compares them.
      int32_t tag = (uint16_t)ref.tag;
      if (InputNumberInRange(subx, suby, 0, 65535, &tag)) SetField(list, &LineDef::tag, (int16_t)(uint16_t)tag, false);
      break;
    }
    case 4:
    case 5:
      value = InputObjectXRef(subx, suby, KIND_VERTEX, 0, choice == 4 ? ref.start : ref.end);
      if (value != -32768) SetField(list, choice == 4 ? &LineDef::start : &LineDef::end, value, true);
      break;
    case 6:
    case 7:
      value = InputObjectXRef(subx, suby, KIND_SIDEDEF, 1, choice == 6 ? ref.sidedef1 : ref.sidedef2);
      if (value != -32768) SetField(list, choice == 6 ? &LineDef::sidedef1 : &LineDef::sidedef2, value, true);
      break;
    case 8: FlipLineDefs(list, 1); break;
  }
}

// A new sidedef with the defaults; its number. The tables are declared
// again afterwards, since inserting may have swapped them out.
int16_t NewSideDef() {
  InsertObject(KIND_SIDEDEF, -1, 0, 0);
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  return int16_t(NumSideDefs - 1);
}

// How many sidedefs adding sides to the listed linedefs makes.
int16_t SideDefsToAdd(SelPtr list, bool second) {
  int16_t n = 0;
  for (SelPtr cur = list; cur; cur = cur->next) {
    const LineDef &ld = LineDefs[cur->objnum];
    if (SideDefOrNone(ld.sidedef1) < 0 || (second && SideDefOrNone(ld.sidedef2) < 0)) n++;
  }
  return n;
}

// "Add a 1st SideDef" (second false) and "Add a 2nd SideDef" (second true).
void AddSideDefs(SelPtr list, bool second) {
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  int16_t count = SideDefsToAdd(list, second);
  if (count == 0) return;
  // A new sidedef faces the last sector; without one it would face nothing.
  if (NumSectors == 0) {
    Beep();
    Notify(-1, -1, "Cannot add a SideDef:", "the level has no Sector for it");
    return;
  }
  if (!RoomForObjects(KIND_SIDEDEF, count)) return;
  for (SelPtr cur = list; cur; cur = cur->next) {
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
    int16_t ld = cur->objnum;
    if (SideDefOrNone(LineDefs[ld].sidedef1) < 0) {
      int16_t sd = NewSideDef();
      LineDefs[ld].sidedef1 = sd;
    } else if (second && SideDefOrNone(LineDefs[ld].sidedef2) < 0) {
      int16_t sd = NewSideDef();
      SetEntryName(SideDefs[sd].tex3, "-");
      SetEntryName(SideDefs[LineDefs[ld].sidedef1].tex3, "-");
      LineDefs[ld].sidedef2 = sd;
      LineDefs[ld].flags = 4;
    }
  }
  MadeChanges = 1;
  MadeMapChanges = 1;
}

// The sidedefs of the listed linedefs (the first, or the second with the
// first standing in for a missing one), each once, in the list's order.
SelPtr SideDefsOf(SelPtr list, bool second) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  SelPtr sides = nullptr;
  for (SelPtr cur = list; cur; cur = cur->next) {
    int16_t sd1 = SideDefOrNone(LineDefs[cur->objnum].sidedef1);
    int16_t sd2 = SideDefOrNone(LineDefs[cur->objnum].sidedef2);
    int16_t sd = (second && sd2 >= 0) ? sd2 : sd1;
    // A linedef without sidedefs gives none; a shared sidedef is held once.
    if (sd >= 0 && !IsSelected(sides, sd)) SelectObject(&sides, sd);
  }
  ReverseList(&sides);
  return sides;
}

}  // namespace

void EditLineDefs(int16_t x, int16_t y, SelPtr list) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  bool has1 = SideDefOrNone(LineDefs[list->objnum].sidedef1) >= 0;
  bool has2 = SideDefOrNone(LineDefs[list->objnum].sidedef2) >= 0;
  int16_t choice = DisplayMenu(x, y, "Choose the object to edit:", "Edit the LineDef",
                               has1 ? "Edit the 1st SideDef" : "Add a 1st SideDef",
                               has2 ? "Edit the 2nd SideDef" : "Add a 2nd SideDef", nullptr);
  int16_t subx = int16_t(x + SUBMENU_STEP), suby = BelowItem(y, choice);
  if (choice == 1) {
    EditLineDefFields(subx, suby, list);
  } else if ((choice == 2 && !has1) || (choice == 3 && !has2)) {
    AddSideDefs(list, choice == 3);
  } else if (choice == 2 || choice == 3) {
    SelPtr sides = SideDefsOf(list, choice == 3);
    EditSideDefs(subx, suby, sides);
    ForgetSelection(&sides);
  }
}
