// Interim bodies until the module is written.
#include "objects/geometry.h"

#include "gfx/menus.h"


int16_t FindFreeTag() { NotImplemented(); return -1; }
void FlipLineDefs(SelPtr list, int16_t swapvertices) { NotImplemented(); }
void DeleteVerticesJoinLineDefs(SelPtr list) { NotImplemented(); }
void MergeVertices(SelPtr *list) { NotImplemented(); }
int16_t CheckMergedVertices(SelPtr *list) { NotImplemented(); return -1; }
void SplitLineDefs(SelPtr list) { NotImplemented(); }
void SplitSector(int16_t vertex1, int16_t vertex2) { NotImplemented(); }
void SplitLineDefsAndSector(int16_t linedef1, int16_t linedef2) { NotImplemented(); }
