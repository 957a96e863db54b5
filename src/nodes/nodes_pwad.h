// The writer of the one-level PWAD that a rebuild saves: the level marker
// and the ten level lumps with freshly built nodes, reject and blockmap.
// BSP_BuildPWAD itself is declared in nodes.h.
#ifndef ZEL_NODES_PWAD_H
#define ZEL_NODES_PWAD_H

#include <cstdint>
#include <cstdio>

#include "wad/wads.h"

// The editor's counts, copied when a build starts.
extern int32_t num_things, num_lines, num_sides, num_sects;
// The file's directory: the marker, then THINGS ... BLOCKMAP.
extern Directory direc[11];

// Fills direc for the tables of the finished build, offsets from 12.
void FillPWADDirectory(int16_t episode, int16_t mission);
// Writes the header, all lumps exactly as direc gives their sizes, and the
// directory. A short write is fatal (ProgError).
void WritePWAD(FILE *outfile);

#endif
