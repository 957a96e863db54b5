#include "nodes/nodes_segtree.h"

#include <algorithm>
#include <climits>

namespace {

// Segs a leaf holds at most: fewer boxes to test against more single segs.
constexpr int32_t kLeafSegs = 16;

}  // namespace

void SegTree::Load(const TSeg *list) {
  ends.clear();
  boxes.clear();
  for (const TSeg *s = list; s; s = s->next) ends.push_back({s->sx, s->sy, s->ex, s->ey});
  if (!ends.empty()) Build(0, (int32_t)ends.size());
}

// Splits the segs at the median of their midpoints along the wider spread,
// so that both halves are compact; returns the box's index.
int32_t SegTree::Build(int32_t begin, int32_t end) {
  const int32_t at = (int32_t)boxes.size();
  boxes.push_back(Box{{INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}, begin, end, 0});
  Box box = boxes[at];
  if (end - begin <= kLeafSegs) {
    for (int32_t i = begin; i < end; i++) {
      const Ends &e = ends[i];
      box.x[0] = std::min({box.x[0], e.sx, e.ex});
      box.x[1] = std::max({box.x[1], e.sx, e.ex});
      box.y[0] = std::min({box.y[0], e.sy, e.ey});
      box.y[1] = std::max({box.y[1], e.sy, e.ey});
    }
  } else {
    // Twice the midpoints, to stay in integers.
    int32_t minx = INT32_MAX, maxx = INT32_MIN, miny = INT32_MAX, maxy = INT32_MIN;
    for (int32_t i = begin; i < end; i++) {
      const Ends &e = ends[i];
      minx = std::min(minx, e.sx + e.ex);
      maxx = std::max(maxx, e.sx + e.ex);
      miny = std::min(miny, e.sy + e.ey);
      maxy = std::max(maxy, e.sy + e.ey);
    }
    const int32_t mid = begin + (end - begin) / 2;
    if (maxx - minx >= maxy - miny)
      std::nth_element(ends.begin() + begin, ends.begin() + mid, ends.begin() + end,
                       [](const Ends &a, const Ends &b) { return a.sx + a.ex < b.sx + b.ex; });
    else
      std::nth_element(ends.begin() + begin, ends.begin() + mid, ends.begin() + end,
                       [](const Ends &a, const Ends &b) { return a.sy + a.ey < b.sy + b.ey; });
    const Box left = boxes[Build(begin, mid)];
    const Box right = boxes[Build(mid, end)];
    box.x[0] = std::min(left.x[0], right.x[0]);
    box.x[1] = std::max(left.x[1], right.x[1]);
    box.y[0] = std::min(left.y[0], right.y[0]);
    box.y[1] = std::max(left.y[1], right.y[1]);
  }
  box.skip = (int32_t)boxes.size();
  boxes[at] = box;
  return at;
}
