// The editor's side of a level save: its question, its node builder and
// its messages, handed to the level layer's save.
#ifndef ZEL_EDITORSAVE_H
#define ZEL_EDITORSAVE_H

#include <cstdint>

#include "level/levelsave.h"

// Asks whether to rebuild the nodes of a structurally changed level; 1 for
// yes. The confirm box by default; tests may replace it.
extern int16_t (*AskRebuildNodes)();

// The calls the editor gives a save.
LevelSaveCalls EditorSaveCalls();

// Saves the loaded level into filename (a host path) with the editor's calls.
int16_t SaveLevelData(int16_t episode, int16_t level, const char *filename);

#endif
