#include "nodes/nodes_segtree.h"

#include <algorithm>
#include <climits>

namespace {

// Segs a leaf holds at most: fewer boxes to test against more single segs.
constexpr int32_t kLeafSegs = 16;

// The low 16 bits of v spread to the even bits.
inline uint32_t Spread(uint32_t v) {
  v &= 0xFFFF;
  v = (v | (v << 8)) & 0x00FF00FF;
  v = (v | (v << 4)) & 0x0F0F0F0F;
  v = (v | (v << 2)) & 0x33333333;
  v = (v | (v << 1)) & 0x55555555;
  return v;
}

// Sorts keys by their high halves, the curve positions, into the order
// std::sort gives: a few counting passes of 8 bits each, bits bits in all.
void SortByCurve(std::vector<uint64_t> &keys, std::vector<uint64_t> &room, int bits) {
  const size_t n = keys.size();
  if (n < 64) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  room.resize(n);
  for (int shift = 32; shift < 32 + bits; shift += 8) {
    uint32_t count[257] = {0};
    for (uint64_t k : keys) count[((k >> shift) & 0xFF) + 1]++;
    if (count[((keys[0] >> shift) & 0xFF) + 1] == n) continue;  // one value: nothing moves
    for (int d = 0; d < 256; d++) count[d + 1] += count[d];
    for (uint64_t k : keys) room[count[(k >> shift) & 0xFF]++] = k;
    keys.swap(room);
  }
}

}  // namespace

// The segs go in the order of their midpoints along a Z-shaped curve, which
// keeps neighbours together, and the tree halves that order: one sort for
// the whole tree.
void SegTree::Load(const TSeg *list) {
  ends.clear();
  boxes.clear();
  int32_t minx = INT32_MAX, maxx = INT32_MIN, miny = INT32_MAX, maxy = INT32_MIN;
  for (const TSeg *s = list; s; s = s->next) {
    ends.push_back({s->sx, s->sy, s->ex, s->ey});
    // Twice the midpoints, to stay in integers.
    minx = std::min(minx, s->sx + s->ex);
    maxx = std::max(maxx, s->sx + s->ex);
    miny = std::min(miny, s->sy + s->ey);
    maxy = std::max(maxy, s->sy + s->ey);
  }
  const int32_t n = (int32_t)ends.size();
  if (n == 0) return;
  // Enough bits per axis for a few segs to a square of the finest grid.
  int bits = 4;
  while (bits < 16 && (1 << (2 * bits - 4)) < n) bits++;
  int shift = 0;
  while (((uint32_t)std::max(maxx - minx, maxy - miny) >> shift) >= (1u << bits)) shift++;
  keys.resize(n);
  for (int32_t i = 0; i < n; i++) {
    const Ends &e = ends[i];
    uint32_t z = Spread((uint32_t)(e.sx + e.ex - minx) >> shift) | Spread((uint32_t)(e.sy + e.ey - miny) >> shift) << 1;
    keys[i] = (uint64_t)z << 32 | (uint32_t)i;
  }
  SortByCurve(keys, room, 2 * bits);
  sorted.resize(n);
  for (int32_t i = 0; i < n; i++) sorted[i] = ends[(uint32_t)keys[i]];
  ends.swap(sorted);
  Build(0, n);
}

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
    // At the first change of the highest bit in which the curve positions
    // differ: the two halves of a square of the curve's grid.
    int32_t mid = begin + (end - begin) / 2;
    const uint32_t lo = (uint32_t)(keys[begin] >> 32), hi = (uint32_t)(keys[end - 1] >> 32);
    if (lo != hi) {
      const uint32_t bit = 1u << (31 - __builtin_clz(lo ^ hi));
      mid = (int32_t)(std::partition_point(keys.begin() + begin, keys.begin() + end,
                                           [bit](uint64_t k) { return ((uint32_t)(k >> 32) & bit) == 0; }) -
                      keys.begin());
    }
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
