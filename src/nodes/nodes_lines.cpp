#include "nodes/nodes_lines.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

// A line as a x + b y = c in lowest terms, with a > 0, or a = 0 and b > 0,
// so that every seg on it gives the same three numbers.
struct LineOf {
  int32_t a, b;
  int64_t c;
  int32_t at;  // the seg's list position

  bool operator<(const LineOf &o) const {
    if (a != o.a) return a < o.a;
    if (b != o.b) return b < o.b;
    if (c != o.c) return c < o.c;
    return at < o.at;
  }
  bool SameLine(const LineOf &o) const { return a == o.a && b == o.b && c == o.c; }
};

}  // namespace

void GroupByLine(const std::vector<TSeg *> &seg, std::vector<int32_t> *first, std::vector<int32_t> *next) {
  const int32_t n = (int32_t)seg.size();
  first->clear();
  next->assign(n, -1);
  std::vector<LineOf> lines;
  lines.reserve(n);
  std::vector<char> leads(n, 1);
  for (int32_t i = 0; i < n; i++) {
    const TSeg *s = seg[i];
    int32_t dx = s->ex - s->sx, dy = s->ey - s->sy;
    if (dx == 0 && dy == 0) continue;
    int32_t g = std::gcd(std::abs(dx), std::abs(dy));
    int32_t a = dy / g, b = -dx / g;
    if (a < 0 || (a == 0 && b < 0)) {
      a = -a;
      b = -b;
    }
    lines.push_back({a, b, (int64_t)a * s->sx + (int64_t)b * s->sy, i});
  }
  std::sort(lines.begin(), lines.end());
  for (size_t k = 1; k < lines.size(); k++) {
    if (!lines[k].SameLine(lines[k - 1])) continue;
    (*next)[lines[k - 1].at] = lines[k].at;
    leads[lines[k].at] = 0;
  }
  for (int32_t i = 0; i < n; i++)
    if (leads[i]) first->push_back(i);
}
