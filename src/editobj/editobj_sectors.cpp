// The sector menu: heights, flats, light, special and tag.
#include <cstdio>

#include "editobj/editobj_items.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "level/texlists.h"
#include "pictures/textures.h"
#include "editobj/generalized_dialog.h"
#include "vocab/games.h"
#include "vocab/names.h"
#include "wad/wads.h"

namespace {

// The specials offered by name; 6 is left out.
const int16_t kSpecials[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16};
const int16_t kNumSpecials = sizeof(kSpecials) / sizeof(kSpecials[0]);

// The member pointer lets one loop serve heights, light, special and tag. The table is requested
// again here because a dialog ran since the caller last read it.
void SetField(SelPtr list, int16_t Sector::*field, int16_t value) {
  ObjectsNeeded(KIND_SECTOR, 0);
  for (SelPtr cur = list; cur; cur = cur->next) Sectors[cur->objnum].*field = value;
  MadeChanges = 1;
}

// The name buffer works both ways: it goes in holding the first sector's flat and comes back
// holding the choice, which is then written to every listed sector.
void ChangeFlat(int16_t x, int16_t y, SelPtr list, bool ceiling) {
  ObjectsNeeded(KIND_SECTOR, 0);
  char name[9];
  EntryNameText(ceiling ? Sectors[list->objnum].ceilt : Sectors[list->objnum].floort, name);
  ChooseFloorTexture(x, y, ceiling ? "Choose a ceiling texture" : "Choose a floor texture", NumFTexture, FTexture,
                     name);
  // An empty name means nothing was chosen; returning here keeps the flats as they are and leaves
  // MadeChanges alone.
  if (name[0] == '\0') return;
  // Drawing the flats allocates, which may have swapped the table out.
  ObjectsNeeded(KIND_SECTOR, 0);
  for (SelPtr cur = list; cur; cur = cur->next)
    SetEntryName(ceiling ? Sectors[cur->objnum].ceilt : Sectors[cur->objnum].floort, name);
  MadeChanges = 1;
}

// Items 1 to 15 are the named specials. After them item 16 is the value box, or, in a later game,
// the generalized dialog with the value box at 17. The tests below rely on this order.
void ChangeSpecial(int16_t x, int16_t y, SelPtr list, int16_t current) {
  // A Boom or MBF21 game offers the generalized dialog before the value box.
  bool later = Game >= GAME_BOOM;
  ItemText items[kNumSpecials + 2];
  for (int16_t n = 0; n < kNumSpecials; n++) FormatItem(items[n], "%s", GetSectorTypeLongName(kSpecials[n]));
  int16_t count = kNumSpecials;
  if (later) FormatItem(items[count++], "Generalized...");
  FormatItem(items[count++], "(Enter a decimal value)");
  int16_t choice = ItemMenu(x, y, "Choose a special behaviour", count, items);
  if (choice < 1) return;
  int16_t value;
  int16_t subx = int16_t(x + SUBMENU_STEP), suby = BelowItem(y, choice);
  if (choice <= kNumSpecials) {
    // The item number is not the special: as 6 is skipped, item 7 gives kSpecials[6], which is 7,
    // and item 15 gives 16.
    value = kSpecials[choice - 1];
  } else if (later && choice == kNumSpecials + 1) {
    int32_t chosen = GeneralizedTypeDialog(subx, suby, true, current);
    // A negative result means the dialog gave no type, so no sector is touched.
    if (chosen < 0) return;
    value = int16_t(chosen);
  } else {
    // Any number the field holds: the later standards' bits reach past 255
    // in every game, and a number no table names is kept as typed.
    int32_t typed = (uint16_t)current;
    if (!InputNumberInRange(subx, suby, 0, 65535, &typed)) return;
    // The field is signed but edited as unsigned: a typed 40000 is stored as -25536, and the cast
    // to uint16_t above shows it as 40000 again next time.
    value = (int16_t)(uint16_t)typed;
  }
  SetField(list, &Sector::special, value);
}

}  // namespace

void EditSectors(int16_t x, int16_t y, SelPtr list) {
  ObjectsNeeded(KIND_SECTOR, 0);
  // A copy, not a reference: the menus opened below may swap the table out, while these values
  // must stay readable as the defaults of the input boxes.
  const Sector ref = Sectors[list->objnum];
  char title[40], floort[9], ceilt[9];
  snprintf(title, sizeof title, "Edit Sector #%d", list->objnum);
  EntryNameText(ref.floort, floort);
  EntryNameText(ref.ceilt, ceilt);
  ItemText items[7];
  FormatItem(items[0], "Change Floor height     (Current: %d)", ref.floorh);
  FormatItem(items[1], "Change Ceiling height   (Current: %d)", ref.ceilh);
  FormatItem(items[2], "Change Floor texture    (Current: %s)", floort);
  FormatItem(items[3], "Change Ceiling texture  (Current: %s)", ceilt);
  FormatItem(items[4], "Change Light level      (Current: %d)", ref.light);
  FormatItem(items[5], "Change Type             (Current: %d)", ref.special);
  FormatItem(items[6], "Change LineDef tag      (Current: %u)", (unsigned)(uint16_t)ref.tag);
  int16_t choice = ItemMenu(x, y, title, 7, items);
  // For an escaped menu choice is 0; suby is then computed but not used, since the switch has no
  // case for 0.
  int16_t subx = int16_t(x + SUBMENU_STEP), suby = BelowItem(y, choice);
  int16_t value;
  switch (choice) {
    case 1:
    case 2: {
      // The whole 16-bit range, -32768 included.
      int32_t height = choice == 1 ? ref.floorh : ref.ceilh;
      if (InputNumberInRange(subx, suby, -32768, 32767, &height))
        SetField(list, choice == 1 ? &Sector::floorh : &Sector::ceilh, (int16_t)height);
      break;
    }
    case 3:
    case 4: ChangeFlat(subx, suby, list, choice == 4); break;
    case 5:
      // Here -32768 can stand for a cancelled box because it lies outside 0 to 255. The heights
      // cannot use that signal, as -32768 is a valid height, so their box reports acceptance apart
      // from the value.
      value = InputIntegerValue(subx, suby, 0, 255, ref.light);
      if (value != -32768) SetField(list, &Sector::light, value);
      break;
    case 6: ChangeSpecial(subx, suby, list, ref.special); break;
    case 7: {
      int32_t tag = (uint16_t)ref.tag;
      if (InputNumberInRange(subx, suby, 0, 65535, &tag)) SetField(list, &Sector::tag, (int16_t)(uint16_t)tag);
      break;
    }
  }
}
