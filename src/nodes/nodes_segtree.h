// The segs a partition is picked from, kept as a tree of boxes so that the
// weighing can count a whole box of segs at once when a candidate's line
// passes it by, and look at single segs only where the line runs close.
#ifndef ZEL_NODES_SEGTREE_H
#define ZEL_NODES_SEGTREE_H

#include <cstdint>
#include <vector>

#include "nodes/nodes_bsp.h"

struct SegTree {
  struct Ends {
    int32_t sx, sy, ex, ey;
  };
  // A box and the segs under it, ends[begin] to ends[end - 1]. The boxes are
  // stored in depth-first order: a box's children follow it, and skip is
  // the first box after its subtree, so a box with skip one past itself is
  // a leaf.
  struct Box {
    int32_t x[2], y[2];  // least and greatest coordinates of its segs' ends
    int32_t begin, end;
    int32_t skip;
  };
  std::vector<Ends> ends;
  std::vector<Box> boxes;

  // Builds the tree over the segs of list. What it counts does not depend on
  // how the segs are grouped, only the speed does.
  void Load(const TSeg *list);

 private:
  int32_t Build(int32_t begin, int32_t end);
  std::vector<uint64_t> keys, room;  // working room of Load
  std::vector<Ends> sorted;
};

#endif
