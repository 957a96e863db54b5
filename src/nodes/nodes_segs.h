// Seg creation helpers shared by the tree builder: the vertices that splits
// add beyond the editor's vertex count.
#ifndef ZEL_NODES_SEGS_H
#define ZEL_NODES_SEGS_H

#include <cstdint>

struct BspSplitVertex;

// Appends a vertex after the build's last one (the context's own vertices,
// numbered from NumVertexes) and returns it with its number in the order of
// this context's splits; refuses a level that would need more than
// BSP_MAX_VERTICES.
BspSplitVertex *AppendSplitVertex(int16_t x, int16_t y);

#endif
