// Saving the loaded level into a one-level PWAD, with the backup or numbered
// revision copy of an open file that the save replaces.
#ifndef ZEL_LEVELSAVE_H
#define ZEL_LEVELSAVE_H

#include <cstddef>
#include <cstdint>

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

// The ending (".R0" ... ".R99") of the next revision copy of wadname: one
// past the number of the most recently modified NAME.R?? file beside it,
// or ".R0" past MaxNumberOfRevisions. Endings that are not numbers are ignored.
void RevisionEnding(const char *wadname, char ending[8]);
// wadname with its extension (a "." in the last component and what follows)
// replaced by ending, or with ending appended when it has none.
void ReplaceEnding(const char *wadname, const char *ending, char *result, size_t result_size);
// Renames the open WAD file wad to its backup name (.BAK, or the next
// revision with RevisionTrack) and reopens it there, so that the entries it
// supplies are read from the backup.
void MoveWadFileAside(WadFileInfo *wad);

#endif
