// Saving the loaded level into a one-level PWAD, with the backup or numbered
// revision copy of an open file that the save replaces.
#ifndef ZEL_LEVELSAVE_H
#define ZEL_LEVELSAVE_H

#include <cstddef>
#include <cstdint>

#include "level/savefile.h"
#include "wad/wads.h"

// Saves the loaded level into filename: through the node builder when the
// structure changed and the rebuild is wanted, else the edited tables with
// the level's other lumps copied. The file is written beside the target and
// renamed over it when complete; then it is opened as a patch WAD. Returns
// 0 when saved; otherwise the user has been told, any previous file of that
// name is untouched and MadeChanges is set.
int16_t SaveLevelData(int16_t episode, int16_t level, const char *filename);

// Asks whether to rebuild the nodes of a structurally changed level; 1 for
// yes. Tests may replace it; Expert skips it.
extern int16_t (*AskRebuildNodes)();

#endif
