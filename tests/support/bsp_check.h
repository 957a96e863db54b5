// The project's own structural check of a built level: the node builder's
// tables are checked against the level's geometry without using any of the
// builder's code, so that a fault in it cannot hide itself.
#ifndef ZEL_TESTS_BSP_CHECK_H
#define ZEL_TESTS_BSP_CHECK_H

#include <string>
#include <vector>

#include "level/levels.h"
#include "nodes/nodes_bsp.h"

// One level with its node tables, as plain copies.
struct BspLevel {
  std::vector<Vertex> vertexes;
  std::vector<LineDef> linedefs;
  std::vector<SideDef> sidedefs;
  int num_sectors = 0;
  std::vector<SegEntry> segs;
  std::vector<SSectorEntry> ssectors;
  std::vector<NodeEntry> nodes;
};

struct BspCheckResult {
  std::vector<std::string> errors;  // empty when the tables are sound
  // Subsectors whose region reaches as a thin wedge past a line into a
  // sector their segs do not face: a sample point located there lies within
  // 8 units of a partition line on its way through the tree. Counted apart:
  // the 2-unit touching rule leaves a few of them on real levels.
  int slivers = 0;
  int points_checked = 0;       // sample points whose sector was compared
  std::string Summary() const;  // the first errors, for a failure message
};

// The level from the loaded level tables and the builder's output tables
// (Vertexes up to num_verts, psegs, ssectors, pnodes).
BspLevel BspLevelFromBuild();
// The level named marker (e.g. "E1M1") of a WAD file; false with a reason
// in *why when the file or one of its lumps is missing.
bool ReadBspLevel(const std::string &wad_path, const std::string &marker, BspLevel *level, std::string *why);

// Checks indices, that every seg lies on its linedef with its offset, that
// every seg lies in exactly one subsector, one sector per subsector, convex
// subsectors, node boxes holding their children, and that locating sample
// points through the tree (one every spacing units, none within 3 units of
// a line) gives the sector under the point. Without geometry, only what
// holds for any level the builder accepts: indices, segs on their
// linedefs, each seg in one subsector, the tree and its boxes (for levels
// whose lines cross or whose sectors are open, where "the sector under a
// point" has no meaning). seg_slack is how far, in map units, a seg's ends
// may lie off its linedef and its offset off the true one: rounded split
// points of segs split again drift further on long lines. An offset beyond
// the 16 bits of its field is not checked.
BspCheckResult CheckBsp(const BspLevel &level, int spacing = 32, bool geometry = true, double seg_slack = 1.5);

#endif
