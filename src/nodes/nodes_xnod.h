// The extended form of the node lumps (XNOD), for levels beyond what the
// vanilla SEGS, SSECTORS and VERTEXES can number: vertices made by splits,
// subsectors, segs and nodes all in NODES, with 32-bit numbers.
#ifndef ZEL_NODES_XNOD_H
#define ZEL_NODES_XNOD_H

#include <cstdint>
#include <vector>

struct BspContext;

// Whether the finished build needs the extended form: more segs or
// vertices (splits counted) than the vanilla lumps can number.
bool NeedsExtendedNodes(const BspContext &build);

// The NODES lump in the extended form for the finished, numbered build.
std::vector<uint8_t> ExtendedNodesLump(const BspContext &build, int32_t level_vertices);

#endif
