// The earlier edition's one-pass save: the edited tables and, on request,
// nodes, REJECT and BLOCKMAP rebuilt by its own builder, in one PWAD.
#ifndef ZEL_EARLIER_SAVE_H
#define ZEL_EARLIER_SAVE_H

#include <cstdint>

namespace earlier {

// Saves the loaded level into filename (used as given, no ending added) as
// an eleven-entry PWAD. A structurally changed level asks three questions
// (nodes, REJECT, BLOCKMAP; Expert answers yes); a declined one copies the
// level's current lump, except VERTEXES, which always comes from the table
// then. The file is written beside the target and renamed over it when
// complete, then opened as a patch WAD. Returns 0 when saved: MadeChanges
// is cleared, and MadeMapChanges too when all three were rebuilt. Returns 1
// when not: the user has been told why, a previous file of that name is
// untouched, the level keeps its changes and MadeChanges is set. Vertices
// added by splits are in the file only, never left in the table.
int16_t SaveLevelData(const char *filename);

// Asks a yes/no question of the save (the second line may be null); 1 for
// yes. Confirm at (-1, 270) by default; tests may replace it.
extern int16_t (*AskSaveQuestion)(const char *line1, const char *line2);

}  // namespace earlier

#endif
