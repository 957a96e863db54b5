// The checker as the editor runs it: the menu, the statistics box, the
// failure dialog, and each check showing its findings one by one with the
// repairs it offers.
#include "editobj/checks.h"
#include "vocab/games.h"

#include <cstring>

#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "core/zel.h"

namespace {

CheckedObject GoToFinding(const CheckFinding &f, CheckGoTo go_to) {
  go_to(f.objtype, f.objnum);
  return {f.objtype, f.objnum};
}

// A check that finds nothing says so, and the key that closes the box
// goes no further than the box.
void NoProblemsFound() { Notify(-1, -1, "No problems found.", nullptr); }

// Shows the warnings one by one; Esc on one moves the view to its object
// and ends the check.
CheckedObject ShowWarnings(const CheckFindings &found, CheckGoTo go_to) {
  for (const CheckFinding &f : found) {
    if (CheckFailed(-1, -1, f.prompt1.c_str(), f.prompt2.empty() ? nullptr : f.prompt2.c_str(), 0))
      return GoToFinding(f, go_to);
  }
  return {};
}

CheckedObject ShowWarningsOrAllClear(const CheckFindings &found, CheckGoTo go_to) {
  if (found.empty()) NoProblemsFound();
  return ShowWarnings(found, go_to);
}

// Makes one repair of the cross-reference check on the objects found.
void MakeRepair(const CheckFindings &found) {
  int16_t repair = found.front().repair;
  switch (repair) {
    case REPAIR_SET_IMPASSIBLE:
    case REPAIR_CLEAR_TWOSIDED:
    case REPAIR_SET_TWOSIDED:
      ObjectsNeeded(KIND_LINEDEF, 0);
      for (const CheckFinding &f : found) {
        if (repair == REPAIR_SET_IMPASSIBLE) LineDefs[f.objnum].flags |= 0x0001;
        if (repair == REPAIR_CLEAR_TWOSIDED) LineDefs[f.objnum].flags &= ~0x0004;
        if (repair == REPAIR_SET_TWOSIDED) LineDefs[f.objnum].flags |= 0x0004;
      }
      // Flags are part of the saved level, though not of its nodes.
      MadeChanges = 1;
      break;
    default: {
      SelPtr list = nullptr;
      for (const CheckFinding &f : found) SelectObject(&list, f.objnum);
      DeleteObjects(found.front().objtype, &list);
      ForgetSelection(&list);
      // Deleting unused vertices or sectors takes no sidedef with it, yet
      // the numbering of the saved level changes: the nodes are rebuilt.
      MadeChanges = 1;
      MadeMapChanges = 1;
      break;
    }
  }
}

}  // namespace

CheckedObject CheckLevel(int16_t x0, int16_t y0, CheckGoTo go_to) {
  // A Boom or MBF21 game adds the check of what the game defines.
  switch (DisplayMenu(x0, y0, x0 == -1 ? "Check level consistency" : nullptr, "Number of objects",
                      "Check if all Sectors are closed", "Check all cross-references", "Check for missing textures",
                      "Check texture names", Game >= GAME_BOOM ? "Check types for the game" : nullptr, nullptr)) {
    case 1: Statistics(-1, -1); break;
    case 2: return CheckSectors(go_to);
    case 3: return CheckCrossReferences(go_to);
    case 4: return CheckTextures(go_to);
    case 5: return CheckTextureNames(go_to);
    case 6: return CheckTypes(go_to);
  }
  return {};
}

void Statistics(int16_t x0, int16_t y0) {
  if (x0 < 0) x0 = (ScrMaxX - 270) / 2;
  if (y0 < 0) y0 = (ScrMaxY - 100) / 2;
  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(x0, y0, x0 + 270, y0 + 100);
  SetColor(WHITE);
  DrawScreenText(x0 + 10, y0 + 5, "Statistics");
  // A table swapped out (or empty) has no block in memory: shown grey.
  const struct {
    const char *format;
    const void *table;
    int16_t count;
    uint32_t record_size;
  } lines[5] = {
      {"Number of Things:   %4d (%lu K)", Things, NumThings, sizeof(Thing)},
      {"Number of Vertices: %4d (%lu K)", Vertexes, NumVertexes, sizeof(Vertex)},
      {"Number of LineDefs: %4d (%lu K)", LineDefs, NumLineDefs, sizeof(LineDef)},
      {"Number of SideDefs: %4d (%lu K)", SideDefs, NumSideDefs, sizeof(SideDef)},
      {"Number of Sectors:  %4d (%lu K)", Sectors, NumSectors, sizeof(Sector)},
  };
  for (int n = 0; n < 5; n++) {
    SetColor(lines[n].table ? BLACK : DARKGRAY);
    uint32_t kbytes = ((uint32_t)lines[n].count * lines[n].record_size + 512) / 1024;
    DrawScreenText(x0 + 10, y0 + 25 + 10 * n, lines[n].format, lines[n].count, (unsigned long)kbytes);
  }
  SetColor(YELLOW);
  DrawScreenText(x0 + 10, y0 + 85, "Press any key to continue...");
  I_GetKey();
  if (UseMouse) ShowMousePointer();
}

int16_t CheckFailed(int16_t x0, int16_t y0, const char *prompt1, const char *prompt2, int16_t fatal) {
  int16_t maxlen = fatal ? 44 : 27;
  if ((int16_t)strlen(prompt1) > maxlen) maxlen = (int16_t)strlen(prompt1);
  if (prompt2 && (int16_t)strlen(prompt2) > maxlen) maxlen = (int16_t)strlen(prompt2);
  int16_t width = maxlen * 8;
  if (x0 < 0) x0 = (ScrMaxX - width - 22) / 2;
  if (y0 < 0) y0 = (ScrMaxY + (fatal ? 0 : 10) + (prompt2 ? 0 : 10) - 73) / 2;
  int16_t x1 = x0 + width + 22, y1 = y0 + (prompt2 ? 63 : 53) + (fatal ? 10 : 0);
  // The lines below the prompts move up by one row without a second prompt.
  int16_t below = prompt2 ? 0 : -10;

  if (UseMouse) HideMousePointer();
  DrawScreenBox3D(x0, y0, x1, y1);
  SetColor(RED);
  DrawScreenText(x0 + 10, y0 + 8, "Verification failed:");
  Beep();
  SetColor(WHITE);
  DrawScreenText(x0 + 10, y0 + 18, "%s", prompt1);
  LogMessage("\t%s\n", prompt1);
  if (prompt2) {
    DrawScreenText(x0 + 10, y0 + 28, "%s", prompt2);
    LogMessage("\t%s\n", prompt2);
  }
  if (fatal) {
    DrawScreenText(x0 + 10, y0 + 38 + below, "DOOM will crash if you play with this level.");
    SetColor(YELLOW);
    DrawScreenText(x0 + 10, y0 + 58 + below, "Press any key to see the object");
    LogMessage("\n");
  } else {
    SetColor(YELLOW);
    DrawScreenText(x0 + 10, y0 + 48 + below, "Press Esc to see the object");
  }
  uint16_t key = I_GetKey();
  int16_t escaped = (key & 0xFF) == 0x1B;
  if (!escaped) {
    DrawScreenBox3D(x0, y0, x1, y1);
    DrawScreenText(x0 + 10, y0 + 28, "Verifying other objects...");
  }
  if (UseMouse) ShowMousePointer();
  return escaped;
}

CheckedObject CheckSectors(CheckGoTo go_to) {
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  LogMessage("\nVerifying Sectors...\n");
  return ShowWarningsOrAllClear(FindUnclosedSectors(), go_to);
}

CheckedObject CheckCrossReferences(CheckGoTo go_to) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  LogMessage("\nVerifying cross-references...\n");
  CheckFindings fatal = FindBadReferences();
  if (!fatal.empty()) {
    // Whatever the key, the user is shown the object; nothing is repaired.
    const CheckFinding &f = fatal.front();
    CheckFailed(-1, -1, f.prompt1.c_str(), f.prompt2.empty() ? nullptr : f.prompt2.c_str(), 1);
    return GoToFinding(f, go_to);
  }
  // Shown before any repair renumbers the linedefs they name.
  CheckFindings kept = FindSeparatingDuplicates();
  CheckedObject seen = ShowWarnings(kept, go_to);
  if (seen.objtype >= 0) return seen;
  bool any = !kept.empty();
  // Each step looks at the level as the repairs before it left it.
  for (int16_t repair = REPAIR_NONE + 1; repair <= REPAIR_LAST; repair++) {
    CheckFindings found = FindRepairObjects(repair);
    if (found.empty()) continue;
    any = true;
    if (Expert || Confirm(-1, -1, found.front().prompt1.c_str(), found.front().prompt2.c_str())) MakeRepair(found);
  }
  if (!any) NoProblemsFound();
  return {};
}

CheckedObject CheckTextures(CheckGoTo go_to) {
  ObjectsNeeded(KIND_SECTOR, 0);
  LogMessage("\nVerifying textures...\n");
  return ShowWarningsOrAllClear(FindMissingTextures(), go_to);
}

CheckedObject CheckTextureNames(CheckGoTo go_to) {
  ObjectsNeeded(KIND_SECTOR, 0);
  LogMessage("\nVerifying texture names...\n");
  return ShowWarningsOrAllClear(FindBadTextureNames(), go_to);
}

CheckedObject CheckTypes(CheckGoTo go_to) {
  LogMessage("\nVerifying types for the game...\n");
  return ShowWarnings(FindTypesForGame(Game), go_to);
}
