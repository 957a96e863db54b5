// Seg creation helpers shared by the tree builder: the vertices that splits
// add beyond the editor's vertex count.
#ifndef ZEL_NODES_SEGS_H
#define ZEL_NODES_SEGS_H

#include <cstdint>

// Appends a vertex after the build's last one (Vertexes beyond NumVertexes)
// and returns its number; refuses a level that would need more than
// BSP_MAX_VERTICES.
int16_t AppendSplitVertex(int16_t x, int16_t y);

#endif
