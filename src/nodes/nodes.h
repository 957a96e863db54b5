// The node builder's entry point: rebuilds the level's segs, subsectors,
// nodes, reject table and blockmap and writes the whole one-level PWAD.
#ifndef ZEL_NODES_H
#define ZEL_NODES_H

#include <cstdint>

// Builds the loaded level's nodes and writes the eleven-entry PWAD to
// filename (that file only). Returns 0 when the file was written; non-zero
// when the build failed or was aborted, after telling the user, removing the
// partial file and freeing everything. Never ends the program.
int16_t BSP_BuildPWAD(int16_t episode, int16_t mission, const char *filename);

#endif
