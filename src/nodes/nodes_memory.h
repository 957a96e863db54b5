// The level's BSP tree built in memory only, for a view of the level as it
// is being edited: nothing is written, nothing is shown, no flag changes.
#ifndef ZEL_NODES_MEMORY_H
#define ZEL_NODES_MEMORY_H

#include <string>
#include <vector>

#include "level/levels.h"
#include "nodes/nodes_bsp.h"

struct BspTree {
  std::vector<Vertex> vertices;  // the level's, then those the splits made
  std::vector<SegEntry> segs;
  std::vector<SSectorEntry> ssectors;
  std::vector<NodeEntry> nodes;
};

// Builds the loaded level's segs, subsectors and nodes as a save would.
// Returns "" when built, else the builder's message (the tree is then empty).
std::string BSP_BuildTree(BspTree *tree);

#endif
