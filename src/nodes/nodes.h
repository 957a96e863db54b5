// The node builder's entry point: rebuilds the level's segs, subsectors,
// nodes, reject table and blockmap and writes the whole one-level PWAD.
#ifndef ZEL_NODES_H
#define ZEL_NODES_H

#include <cstdint>
#include <functional>
#include <string>

// Builds the loaded level's nodes and writes the eleven-entry PWAD to
// filename (that file only). Returns 0 when the file was written; non-zero
// when the build failed or was aborted, after telling the user, removing the
// partial file and freeing everything. Never ends the program.
int16_t BSP_BuildPWAD(int16_t episode, int16_t mission, const char *filename);

struct BspReporter;
// Puts a written file where it belongs (a rename, a backup); returns why it
// could not, or an empty text when it is in place.
using BspFinish = std::function<std::string()>;
// As BSP_BuildPWAD, telling this build's progress to reporter (null: the
// current one) and naming the written file shown_name (null: filename), for
// a build into a temporary file that replaces another one. finish, when
// given, runs once the file is written and closed and before the user is
// told it is saved, so that "saved" is only said of a file in its place; a
// reason it returns is told as the build's failure and the result is
// non-zero (the written file is then the caller's to remove).
int16_t BSP_BuildPWADAs(int16_t episode, int16_t mission, const char *filename, const BspReporter *reporter,
                        const char *shown_name, const BspFinish &finish = nullptr);

// The counts and byte sizes of the lumps a build makes.
struct BspLumpSizes {
  int32_t things, linedefs, sidedefs, vertices, segs, ssectors, nodes, sectors;
  int32_t reject_bytes, blockmap_bytes;
  int32_t blockmap_last_offset;  // 16-bit words from the lump's start to the last block's list
  bool extended_nodes;           // NODES in the extended form, SEGS and SSECTORS empty
  bool blockmap_shared;          // identical block lists written once
};
// Builds exactly as BSP_BuildPWAD does but writes no file: *sizes gets what
// the file's lumps would hold. 0 when built; non-zero when the build failed
// or was aborted, after telling the reporter (its saved() is not called).
int16_t BSP_BuildLumps(int16_t episode, int16_t mission, BspLumpSizes *sizes);

#endif
