// The sidedef menu: the three textures, the offsets and the sector.
#include <cstdio>
#include <cstring>

#include "editobj/editobj.h"
#include "editobj/editobj_items.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "level/texlists.h"
#include "pictures/textures.h"
#include "wad/wads.h"

namespace {

// The texture field of a sidedef: 1 upper, 2 lower, 3 normal.
char *TextureField(SideDef &sd, int which) { return which == 1 ? sd.tex1 : which == 2 ? sd.tex2 : sd.tex3; }

// The first sidedef's texture is offered as the starting name, and the chosen one goes to the same
// field of every listed sidedef; the other two textures keep their names.
void ChangeTexture(int16_t x, int16_t y, SelPtr list, int which) {
  ObjectsNeeded(KIND_SIDEDEF, 0);
  char name[9];
  EntryNameText(TextureField(SideDefs[list->objnum], which), name);
  ChooseWallTexture(x, y, "Choose a wall texture", NumWTexture, WTexture, name);
  // An empty name means no choice was made, so nothing is written or marked as changed.
  if (name[0] == '\0') return;
  // The browser may have allocated and swapped the table out.
  ObjectsNeeded(KIND_SIDEDEF, 0);
  for (SelPtr cur = list; cur; cur = cur->next) SetEntryName(TextureField(SideDefs[cur->objnum], which), name);
  MadeChanges = 1;
}

// Serves the two offsets and the sector reference. It sets the same value in each sidedef rather
// than adding a difference, so offsets that differed become equal.
void SetField(SelPtr list, int16_t SideDef::*field, int16_t value) {
  ObjectsNeeded(KIND_SIDEDEF, 0);
  for (SelPtr cur = list; cur; cur = cur->next) SideDefs[cur->objnum].*field = value;
  MadeChanges = 1;
}

}  // namespace

void EditSideDefs(int16_t x, int16_t y, SelPtr list) {
  // The reference values come from the first entry, so an empty list has to leave before
  // list->objnum is read.
  if (!list) return;
  ObjectsNeeded(KIND_SIDEDEF, 0);
  // Copied because the table may be swapped out while the menus are open.
  const SideDef ref = SideDefs[list->objnum];
  char title[40], tex1[9], tex2[9], tex3[9];
  snprintf(title, sizeof title, "Edit SideDef #%d", list->objnum);
  EntryNameText(ref.tex1, tex1);
  EntryNameText(ref.tex2, tex2);
  EntryNameText(ref.tex3, tex3);
  ItemText items[6];
  FormatItem(items[0], "Change Normal Texture   (Current: %s)", tex3);
  FormatItem(items[1], "Change Upper texture    (Current: %s)", tex1);
  FormatItem(items[2], "Change Lower texture    (Current: %s)", tex2);
  FormatItem(items[3], "Change Texture X offset (Current: %d)", ref.xoff);
  FormatItem(items[4], "Change Texture Y offset (Current: %d)", ref.yoff);
  FormatItem(items[5], "Change Sector ref.      (Current: #%d)", ref.sector);
  int16_t choice = ItemMenu(x, y, title, 6, items);
  int16_t subx = int16_t(x + SUBMENU_STEP), suby = BelowItem(y, choice);
  int16_t value;
  switch (choice) {
    // The menu's order is not the field order: item 1 is the normal texture in tex3, item 2 the
    // upper in tex1 and item 3 the lower in tex2.
    case 1: ChangeTexture(subx, suby, list, 3); break;
    case 2: ChangeTexture(subx, suby, list, 1); break;
    case 3: ChangeTexture(subx, suby, list, 2); break;
    case 4:
    case 5: {
      int32_t offset = choice == 4 ? ref.xoff : ref.yoff;
      // Every 16-bit value is a valid offset, so acceptance comes from the return value and not
      // from a reserved number.
      if (InputNumberInRange(subx, suby, -32768, 32767, &offset))
        SetField(list, choice == 4 ? &SideDef::xoff : &SideDef::yoff, (int16_t)offset);
      break;
    }
    case 6:
      // The 0 forbids "none", so a sidedef cannot lose its sector here; -32768 means the box was
      // cancelled.
      value = InputObjectXRef(subx, suby, KIND_SECTOR, 0, ref.sector);
      if (value != -32768) SetField(list, &SideDef::sector, value);
      break;
  }
}
