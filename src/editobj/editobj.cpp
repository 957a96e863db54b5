// Editing the selected objects: the entry point that picks the kind's menus.
#include "editobj/editobj.h"

#include "editobj/editobj_items.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "objects/objects.h"

// Does nothing for an empty selection or a kind without a menu here, sidedefs included; otherwise
// declares the kind's table and runs CheckObjectList on the list before opening the menus, which
// for vertices take no position.
void EditObjectsInfo(int16_t x, int16_t y, int16_t kind, SelPtr list) {
  if (!list) return;
  if (kind != KIND_THING && kind != KIND_LINEDEF && kind != KIND_VERTEX && kind != KIND_SECTOR) return;
  ObjectsNeeded(kind, 0);
  CheckObjectList(kind, list, "EditObjectsInfo");
  switch (kind) {
    case KIND_THING: EditThings(x, y, list); break;
    case KIND_LINEDEF: EditLineDefs(x, y, list); break;
    case KIND_VERTEX: EditVertices(list); break;
    case KIND_SECTOR: EditSectors(x, y, list); break;
  }
}
