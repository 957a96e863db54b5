// Geometry operations: flips, joins, merges and splits of vertices,
// linedefs and sectors.
#ifndef ZEL_GEOMETRY_H
#define ZEL_GEOMETRY_H

#include <cstdint>

#include "objects/selection.h"

// The smallest tag >= 1 that no linedef and no sector uses.
int16_t FindFreeTag();
// Swaps the sidedefs of each listed linedef, and its vertices when swapvertices.
void FlipLineDefs(SelPtr list, int16_t swapvertices);
// Removes each listed vertex and joins its two linedefs into one.
void DeleteVerticesJoinLineDefs(SelPtr list);
// Merges all listed vertices into the first one.
void MergeVertices(SelPtr *list);
// 1 if a listed vertex shares its position with another vertex; merges such
// pairs when the user agrees.
int16_t CheckMergedVertices(SelPtr *list);
// Splits each listed linedef in two at its midpoint.
void SplitLineDefs(SelPtr list);
// Draws a linedef between two vertices and splits the sector they lie in.
void SplitSector(int16_t vertex1, int16_t vertex2);
// Splits both linedefs and the sector between them.
void SplitLineDefsAndSector(int16_t linedef1, int16_t linedef2);

#endif
