// The per-mode menu of operations on the selection.
#include <cstdio>

#include "editobj/editobj.h"
#include "editobj/editobj_items.h"
#include "editobj/misc.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/sectorops.h"
#include "pictures/textures.h"
#include "core/zel.h"
#include "vocab/names.h"

namespace {

// A refusal or an answer: a beep, then a one-line notice.
void Tell(const char *fmt, const char *name) {
  // Callers whose fmt has no %s pass a null name, which is then not read. A longer line is cut to
  // 79 characters.
  char line[80];
  snprintf(line, sizeof line, fmt, name);
  Beep();
  Notify(-1, -1, line, nullptr);
}

void TellFreeTag() {
  char line[80];
  snprintf(line, sizeof line, "First free tag number: %d", FindFreeTag());
  Beep();
  Notify(-1, -1, line, nullptr);
}

void RotateAndScale(int16_t kind, SelPtr list) {
  // One thing or vertex is a single point, with nothing to turn or scale around it; a single
  // linedef or sector is let through.
  if ((kind == KIND_THING || kind == KIND_VERTEX) && !list->next) {
    Tell("You must select more than one %s", GetObjectTypeName(kind));
    return;
  }
  // The starting values, no turn and 100 %, would leave the objects as they are.
  int16_t angle = 0, scale = 100;
  // Both fields start at 0, so a turn of -90 degrees is entered as 270. A scale of 150 is passed
  // on as 1.5; Esc leaves everything unchanged.
  if (!Input2Numbers(-1, -1, "rotation angle (\xF8)", "scale (%)", 360, 1000, &angle, &scale)) return;
  // The factor is the one the level files made so far were rotated with,
  // a little off pi / 180.
  RotateAndScaleObjects(kind, list, angle * 0.0174533, scale * 0.01);
}

// The first and second sidedefs of the listed linedefs, each once, those of
// the first linedef ever selected (the list's last entry) in front.
SelPtr SideDefsToAlign(SelPtr list) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  // The caller owns this list and must release it with ForgetSelection.
  SelPtr sides = nullptr;
  for (SelPtr cur = list; cur; cur = cur->next) {
    int16_t sd1 = SideDefOrNone(LineDefs[cur->objnum].sidedef1);
    int16_t sd2 = SideDefOrNone(LineDefs[cur->objnum].sidedef2);
    // A missing side is skipped, and a sidedef shared by several linedefs is taken once.
    if (sd1 >= 0 && !IsSelected(sides, sd1)) SelectObject(&sides, sd1);
    if (sd2 >= 0 && !IsSelected(sides, sd2)) SelectObject(&sides, sd2);
  }
  return sides;
}

// Choices start at 3 in these four functions because MiscOperations handles 1 and 2 itself. The
// case numbers follow the order of the items in its DisplayMenu calls.
void ThingOperation(int16_t choice) {
  switch (choice) {
    case 3: ChooseSprite(100, 100, "Choose Sprite to view..", nullptr); break;
    case 4: ShowSprites = !ShowSprites; break;
  }
}

void LineDefOperation(int16_t choice, SelPtr *list) {
  switch (choice) {
    case 3: SplitLineDefs(*list); break;
    case 4:
      // The count must be checked first: the call below reads the second entry through next, which
      // is null for a single linedef.
      if (ListLength(*list) != 2) {
        Tell("You must select exactly two LineDefs", nullptr);
        return;
      }
      SplitLineDefsAndSector((*list)->objnum, (*list)->next->objnum);
      // The split changes the linedefs, so the old selection is dropped; list is a pointer to the
      // caller's list for this reason.
      ForgetSelection(list);
      break;
    case 5: FlipLineDefs(*list, 1); break;
    case 6:
      // Expert is tested first, so experts are not asked.
      if (Expert || Confirm(-1, -1, "Warning: the Sector references are also swapped",
                            "You may get strange results if you don't know what you are doing..."))
        FlipLineDefs(*list, 0);
      break;
    case 7: {
      // A temporary list of sidedefs, released below; the linedef selection itself stays.
      SelPtr sides = SideDefsToAlign(*list);
      AlignTextures(&sides);
      ForgetSelection(&sides);
      break;
    }
  }
}

void VertexOperation(int16_t choice, SelPtr *list) {
  switch (choice) {
    case 3:
      DeleteVerticesJoinLineDefs(*list);
      // The selected vertices are gone, so their numbers must not stay in the selection.
      ForgetSelection(list);
      break;
    // Receives the selection itself, not just its head, so nothing is forgotten here.
    case 4: MergeVertices(list); break;
    case 5:
      if (ListLength(*list) != 2) {
        Tell("You must select exactly two Vertices", nullptr);
        return;
      }
      SplitSector((*list)->objnum, (*list)->next->objnum);
      ForgetSelection(list);
      break;
  }
}

void SectorOperation(int16_t choice, SelPtr *list) {
  switch (choice) {
    case 3:
    case 4:
      if (ListLength(*list) != 1) {
        Tell("You must select exactly one Sector", nullptr);
        return;
      }
      if (choice == 3)
        MakeDoorFromSector((*list)->objnum);
      else
        MakeLiftFromSector((*list)->objnum);
      break;
    // Takes a selection of any length; MiscOperations has already refused an empty one.
    case 5: MakeStairsFromSectors(*list); break;
  }
}

}  // namespace

// Shows the menu for the kind, answers the free tag request, then checks the selection before
// passing it to an operation. The functions above rely on that order, as they read *list without
// testing it for null.
void MiscOperations(int16_t x, int16_t y, int16_t kind, SelPtr *list) {
  if (kind != KIND_THING && kind != KIND_LINEDEF && kind != KIND_VERTEX && kind != KIND_SECTOR) return;
  // The keyboard command passes x as -1 and gets a title.
  const char *title = x == -1 ? "Misc. Operations" : nullptr;
  char rotate[60];
  snprintf(rotate, sizeof rotate, "Rotate and scale %s", GetEditModeName(kind));
  const char *first = "Find first free tag number";
  int16_t choice = 0;
  switch (kind) {
    case KIND_THING:
      // The position of an item is its choice number, so a new item in the middle shifts the cases
      // in ThingOperation. The closing nullptr ends the argument list.
      choice = DisplayMenu(x, y, title, first, rotate, "View Sprites",
                           ShowSprites ? "Show Directory of Item" : "Show Sprite for Item", nullptr);
      break;
    case KIND_LINEDEF:
      choice = DisplayMenu(x, y, title, first, rotate, "Split LineDef (add new Vertex)", "Split LineDefs and Sector",
                           "Flip LineDef", "Swap SideDefs", "Align textures (Y offset)", nullptr);
      break;
    case KIND_VERTEX:
      choice = DisplayMenu(x, y, title, first, rotate, "Delete Vertex and join LineDefs",
                           "Merge several Vertices into one", "Add a LineDef and split Sector", nullptr);
      break;
    case KIND_SECTOR:
      choice = DisplayMenu(x, y, title, first, rotate, "Make door from Sector", "Make lift from Sector",
                           "Make stairs from Sectors", nullptr);
      break;
  }
  if (choice < 1) return;
  // Finding a free tag needs no selection, so it comes before the test for an empty one.
  if (choice == 1) {
    TellFreeTag();
    return;
  }
  if (!*list) {
    Tell("You must select at least one %s", GetObjectTypeName(kind));
    return;
  }
  CheckObjectList(kind, *list, "MiscOperations");
  if (choice == 2) {
    RotateAndScale(kind, *list);
    return;
  }
  switch (kind) {
    case KIND_THING: ThingOperation(choice); break;
    case KIND_LINEDEF: LineDefOperation(choice, list); break;
    case KIND_VERTEX: VertexOperation(choice, list); break;
    case KIND_SECTOR: SectorOperation(choice, list); break;
  }
}
