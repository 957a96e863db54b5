#include "nodes/nodes_lines.h"

#include <cstdlib>
#include <numeric>

namespace {

// A line as a x + b y = c in lowest terms, with a > 0, or a = 0 and b > 0,
// so that every seg on it gives the same three numbers; and the first and
// last seg met on it.
struct Line {
  int32_t a, b;
  int64_t c;
  int32_t head, tail;  // list positions; head -1: the slot is free
};

// The lines met, by hash; kept between calls so that the choices of a build
// do not allocate it anew each time; one per thread, as subtrees are built
// on several at once.
thread_local std::vector<Line> slots;

inline uint64_t Hash(int32_t a, int32_t b, int64_t c) {
  uint64_t h = (uint64_t)(uint32_t)a * 0x9E3779B97F4A7C15ull;
  h ^= (uint64_t)(uint32_t)b + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
  h ^= (uint64_t)c + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h ^ (h >> 29);
}

}  // namespace

void GroupByLine(const std::vector<TSeg *> &seg, std::vector<int32_t> *first, std::vector<int32_t> *next) {
  const int32_t n = (int32_t)seg.size();
  first->clear();
  next->assign(n, -1);
  size_t size = 16;
  while (size < 2 * (size_t)n) size *= 2;
  slots.assign(size, Line{0, 0, 0, -1, -1});
  const size_t mask = size - 1;
  for (int32_t i = 0; i < n; i++) {
    const TSeg *s = seg[i];
    int32_t dx = s->ex - s->sx, dy = s->ey - s->sy;
    if (dx == 0 && dy == 0) {
      first->push_back(i);
      continue;
    }
    int32_t g = std::gcd(std::abs(dx), std::abs(dy));
    int32_t a = dy / g, b = -dx / g;
    if (a < 0 || (a == 0 && b < 0)) {
      a = -a;
      b = -b;
    }
    const int64_t c = (int64_t)a * s->sx + (int64_t)b * s->sy;
    size_t k = Hash(a, b, c) & mask;
    while (slots[k].head >= 0 && !(slots[k].a == a && slots[k].b == b && slots[k].c == c)) k = (k + 1) & mask;
    Line &line = slots[k];
    if (line.head < 0) {
      line = Line{a, b, c, i, i};
      first->push_back(i);
    } else {
      (*next)[line.tail] = i;
      line.tail = i;
    }
  }
}
