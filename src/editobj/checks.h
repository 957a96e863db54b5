// Level verification: the consistency checks with their repairs.
//
// Each check is a finding function (checks_findings.cpp) that walks the
// tables and returns what it found, apart from the dialogs; the interactive
// checks (checks.cpp) show those findings one by one, offer the repairs and
// move the view; zelcheck prints them.
#ifndef ZEL_CHECKS_H
#define ZEL_CHECKS_H

#include <cstdint>
#include <string>
#include <vector>

// The object a check moved the view to; objtype -1 when it moved nowhere.
struct CheckedObject {
  int16_t objtype = -1, objnum = -1;
};

// Moves the view to the object where a check ends (the editor's "go to object").
using CheckGoTo = void (*)(int16_t objtype, int16_t objnum);

// Runs the check chosen from its menu (at x0, y0; -1 centres it).
CheckedObject CheckLevel(int16_t x0, int16_t y0, CheckGoTo go_to);
// Shows the object counts and waits for a key.
void Statistics(int16_t x0, int16_t y0);
CheckedObject CheckSectors(CheckGoTo go_to);
CheckedObject CheckCrossReferences(CheckGoTo go_to);
CheckedObject CheckTextures(CheckGoTo go_to);
CheckedObject CheckTextureNames(CheckGoTo go_to);
// Types and flag bits the level's game does not define.
CheckedObject CheckTypes(CheckGoTo go_to);
// Tells the user of one fault; 1 if Esc was pressed, else 0.
int16_t CheckFailed(int16_t x0, int16_t y0, const char *prompt1, const char *prompt2, int16_t fatal);
// 1 if some name of list equals name in its first 8 characters, ignoring case.
int16_t IsTextureNameInList(const char *name, char **list, int16_t count);

// --- Findings ---

// The check that made a finding.
enum {
  CHECK_SECTORS = 1,       // sector closure
  CHECK_CROSSREFS = 2,     // references, flags and unused objects
  CHECK_TEXTURES = 3,      // missing textures
  CHECK_TEXTURENAMES = 4,  // texture names not in the lists
  CHECK_TYPES = 5,         // types and flag bits the game does not define
};

// The repair the cross-reference check offers, in the order it offers them.
enum {
  REPAIR_NONE = 0,
  REPAIR_DELETE_LINEDEFS,  // redundant linedefs between the same vertices
  REPAIR_SET_IMPASSIBLE,   // one-sided linedefs without the Im bit
  REPAIR_CLEAR_TWOSIDED,   // one-sided linedefs with the 2S bit
  REPAIR_SET_TWOSIDED,     // two-sided linedefs without the 2S bit
  REPAIR_DELETE_VERTICES,  // vertices no linedef uses
  REPAIR_DELETE_SIDEDEFS,  // sidedefs no linedef uses
  REPAIR_DELETE_SECTORS,   // sectors no used sidedef faces
  REPAIR_LAST = REPAIR_DELETE_SECTORS,
};

struct CheckFinding {
  int16_t check;            // CHECK_*
  int16_t fatal;            // 1: the game crashes with this level; 0: a warning
  int16_t objtype, objnum;  // the object the view goes to
  std::string prompt1;      // the dialog's lines (for a repair, the question's)
  std::string prompt2;      // empty when the dialog has one line
  int16_t x, y;             // the object's map point (GetObjectCoords)
  int16_t repair;           // REPAIR_* offered for this object, REPAIR_NONE for a report
};
typedef std::vector<CheckFinding> CheckFindings;

// The finding functions read the loaded level (and, for names, the texture
// lists), declare the tables they read, and change nothing. Findings come in
// the order in which the interactive check shows them.

// Sector closure: one finding per open end (a vertex) of each sector.
CheckFindings FindUnclosedSectors();
// The fatal reference errors, the first of each faulty linedef; the
// interactive check shows only the first and stops there.
CheckFindings FindBadReferences();
// The objects that one repair (REPAIR_DELETE_LINEDEFS ...) would change, in
// increasing number; empty when it has nothing to do.
CheckFindings FindRepairObjects(int16_t repair);
// Linedefs joining the same vertices that face different sectors, which the
// duplicate repair keeps: one finding for each, naming the lowest-numbered
// linedef of its group and itself.
CheckFindings FindSeparatingDuplicates();
// Missing textures: sectors, then linedefs.
CheckFindings FindMissingTextures();
// Names not in the texture lists: sectors, then sidedefs.
CheckFindings FindBadTextureNames();
// Types and flag bits the game (GAME_*) does not define, one warning each:
// unknown types, and those that need a later game than game.
CheckFindings FindTypesForGame(int16_t game);
// Every fatal reference error; when there is none, the findings of all the
// other checks (the repairs as they would be offered on this level), the
// types judged by the global Game.
CheckFindings FindLevelFaults();

// Short names for reports: "sectors", "cross-references", "textures",
// "texture-names", "types"; "set-impassible", "delete-vertices", ... ("" for none).
const char *CheckName(int16_t check);
const char *RepairName(int16_t repair);

#endif
