#include "nodes/nodes_classify.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <vector>

#include "nodes/nodes_context.h"
#include "nodes/nodes_lines.h"
#include "nodes/nodes_segtree.h"
#include "nodes/nodes_threads.h"
#include "core/zel.h"

namespace {

// 32-bit wrap of a product sum, as the builder's integers have always done.
inline int32_t Wrap32(int64_t v) { return (int32_t)(uint32_t)(uint64_t)v; }

// Whether an end (dx, dy) away from the intersection point touches it: the
// truncated root of the 32-bit sum of squares is below 2. A sum that wraps
// negative belongs to a far point.
inline bool Touches(int32_t dx, int32_t dy) {
  int32_t sum = Wrap32((int64_t)dx * dx + (int64_t)dy * dy);
  return sum >= 0 && (int32_t)sqrt((double)sum) < 2;
}

inline int16_t RoundHalfAway(double v) {
  v = v < 0 ? v - 0.5 : v + 0.5;
  return (int16_t)(int32_t)v;
}

// The intersection point, or which line has no length: 0 none (the point
// is set), 1 the partition, 2 the line under test.
int IntersectionCore(int32_t psx_, int32_t psy_, int32_t pex_, int32_t pey_, int32_t lsx_, int32_t lsy_, int32_t lex_,
                     int32_t ley_, int16_t *outx, int16_t *outy) {
  int32_t dx = pex_ - psx_, dy = pey_ - psy_;
  int32_t dx2 = lex_ - lsx_, dy2 = ley_ - lsy_;
  if (dx == 0 && dy == 0) return 1;
  if (dx2 == 0 && dy2 == 0) return 2;
  double l = (double)(int64_t)sqrt((double)dx * dx + (double)dy * dy);
  double l2 = (double)(int64_t)sqrt((double)dx2 * dx2 + (double)dy2 * dy2);
  double a = dx / l, b = dy / l, c = dx2 / l2, d = dy2 / l2;
  double w = b * c - a * d;
  if (w != 0) {
    double u = ((double)(lsy_ - psy_) * a + (double)(psx_ - lsx_) * b) / w;
    double x = (double)lsx_ + c * u;
    double y = (double)lsy_ + d * u;
    *outx = RoundHalfAway(x);
    *outy = RoundHalfAway(y);
  } else {
    *outx = (int16_t)lsx_;
    *outy = (int16_t)lsy_;
  }
  return 0;
}

const char *const kIntersectionTrouble[3] = {"", "Trouble in ComputeIntersection dx,dy",
                                             "Trouble in ComputeIntersection dx2,dy2"};

// Side flags as SideFlagsSlow gives them; a line of no length sets *trouble
// (see IntersectionCore) instead of ending the build, for the weighing
// threads, which must leave fatal errors to the calling thread.
int16_t SideFlagsCore(const Partition &p, int32_t sx, int32_t sy, int32_t ex, int32_t ey, int *trouble) {
  int32_t a = Wrap32((int64_t)p.dy * (p.sx - sx) - (int64_t)p.dx * (p.sy - sy));
  int32_t b = Wrap32((int64_t)p.dy * (p.sx - ex) - (int64_t)p.dx * (p.sy - ey));
  if (a != 0 && b != 0 && ((a < 0) != (b < 0))) {
    int16_t ix, iy;
    int t = IntersectionCore(p.sx, p.sy, p.ex, p.ey, sx, sy, ex, ey, &ix, &iy);
    if (t) {
      *trouble = t;
      return 0;
    }
    if (Touches(sx - ix, sy - iy)) a = 0;
    if (Touches(ex - ix, ey - iy)) b = 0;
  }
  int16_t flags = a == 0 ? SIDE_START_ON : a < 0 ? SIDE_START_LEFT : SIDE_START_RIGHT;
  flags |= b == 0 ? SIDE_END_ON : b < 0 ? SIDE_END_LEFT : SIDE_END_RIGHT;
  return flags;
}

}  // namespace

void IntersectionOf(int32_t psx_, int32_t psy_, int32_t pex_, int32_t pey_, int32_t lsx_, int32_t lsy_, int32_t lex_,
                    int32_t ley_, int16_t *outx, int16_t *outy) {
  int t = IntersectionCore(psx_, psy_, pex_, pey_, lsx_, lsy_, lex_, ley_, outx, outy);
  if (t) ProgError("%s", kIntersectionTrouble[t]);
}

int16_t SideFlagsSlow(const Partition &p, int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  int trouble = 0;
  int16_t flags = SideFlagsCore(p, sx, sy, ex, ey, &trouble);
  if (trouble) ProgError("%s", kIntersectionTrouble[trouble]);
  return flags;
}

int16_t DoLinesIntersect() {
  const BspContext &b = Bsp();
  const int32_t psx = b.psx, psy = b.psy, pex = b.pex, pey = b.pey, pdx = b.pdx, pdy = b.pdy;
  const int32_t lsx = b.lsx, lsy = b.lsy, lex = b.lex, ley = b.ley;
  Partition p;
  p.sx = psx;
  p.sy = psy;
  p.ex = pex;
  p.ey = pey;
  p.dx = pdx;
  p.dy = pdy;
  p.len2 = (int64_t)pdx * pdx + (int64_t)pdy * pdy;
  p.dirx = -pdx;
  p.diry = -pdy;
  return SideFlagsSlow(p, lsx, lsy, lex, ley);
}

void ComputeIntersection(int16_t *outx, int16_t *outy) {
  const BspContext &b = Bsp();
  IntersectionOf(b.psx, b.psy, b.pex, b.pey, b.lsx, b.lsy, b.lex, b.ley, outx, outy);
}

namespace {

void LoadPartition(const Partition &p) {
  BspContext &b = Bsp();
  b.psx = p.sx;
  b.psy = p.sy;
  b.pex = p.ex;
  b.pey = p.ey;
  b.pdx = p.dx;
  b.pdy = p.dy;
}

}  // namespace

// The list being picked from: its segs in list order, which decides ties,
// the tree of boxes they are counted with, and the candidates by line.
struct PickTable {
  std::vector<TSeg *> seg;
  SegTree tree;
  bool small = false;  // cross products fit in 31 bits exactly
  // The candidates weighed first (see nodes_lines.h) and the rest of each
  // one's line. When the list has no seg of no length and its cross products
  // are exact, a candidate whose count stays on the exact path counts every
  // seg as the later ones on its line do, left and right swapped where they
  // point the other way, and meets the same boxes: they cost the same, or
  // are ruled out by the bound where it was, and it wins their ties. Else
  // every candidate is weighed in the first round.
  std::vector<int32_t> first;
  std::vector<int32_t> next_on_line;

  void Load(TSeg *list);

 private:
  void KeepExactInGroups(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy);
};

// Whether every side value of the candidate at list position c over the box
// fits in 32 bits: the value is linear in the point, so its extremes are at
// the corners. Candidates on one line then count every seg alike.
static bool ExactOver(const TSeg *c, int32_t minx, int32_t maxx, int32_t miny, int32_t maxy) {
  const Partition p = PartitionOf(c);
  for (int32_t x : {minx, maxx})
    for (int32_t y : {miny, maxy}) {
      int64_t v = (int64_t)p.dy * (p.sx - x) - (int64_t)p.dx * (p.sy - y);
      if (v > INT32_MAX || v < -(int64_t)INT32_MAX) return false;
    }
  return true;
}

void PickTable::KeepExactInGroups(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy) {
  std::vector<int32_t> heads;
  std::vector<int32_t> next(seg.size(), -1);
  for (int32_t head : first) {
    int32_t exact_head = -1, exact_tail = -1;
    for (int32_t c = head; c >= 0; c = next_on_line[c]) {
      if (!ExactOver(seg[c], minx, maxx, miny, maxy)) {
        heads.push_back(c);
        continue;
      }
      if (exact_head < 0) {
        exact_head = c;
        heads.push_back(c);
      } else {
        next[exact_tail] = c;
      }
      exact_tail = c;
    }
  }
  // In list order, which decides ties.
  std::sort(heads.begin(), heads.end());
  first.swap(heads);
  next_on_line.swap(next);
}

void PickTable::Load(TSeg *list) {
  seg.clear();
  int32_t minx = INT32_MAX, maxx = INT32_MIN, miny = INT32_MAX, maxy = INT32_MIN;
  for (TSeg *s = list; s; s = s->next) {
    seg.push_back(s);
    minx = std::min({minx, s->sx, s->ex});
    maxx = std::max({maxx, s->sx, s->ex});
    miny = std::min({miny, s->sy, s->ey});
    maxy = std::max({maxy, s->sy, s->ey});
  }
  small = maxx - minx <= 23170 && maxy - miny <= 23170;
  tree.Load(list);
  bool any_point = false;
  for (const TSeg *s : seg) any_point |= s->sx == s->ex && s->sy == s->ey;
  if (!any_point) {
    GroupByLine(seg, &first, &next_on_line);
    // On a wide list the side values of some candidates pass 32 bits and
    // wrap, each candidate's its own way: such a candidate is weighed on its
    // own, and its line's others stay grouped.
    if (!small) KeepExactInGroups(minx, maxx, miny, maxy);
  } else {
    first.resize(seg.size());
    for (size_t i = 0; i < seg.size(); i++) first[i] = (int32_t)i;
    next_on_line.assign(seg.size(), -1);
  }
}

namespace {

// Sides counted for one candidate.
struct Counts {
  int32_t right = 0, left = 0, splits = 0;
};

// Counts one seg against p; the same as classifying it with SideFlags. A
// line of no length sets *trouble (see SideFlagsCore); the rounded path of
// the side test sets *rounded.
inline void CountOne(const Partition &p, bool small, const SegTree::Ends &e, Counts &k, int *trouble, bool *rounded) {
  int32_t a, b;
  bool exact = true;
  if (small) {
    a = p.dy * (p.sx - e.sx) - p.dx * (p.sy - e.sy);
    b = p.dy * (p.sx - e.ex) - p.dx * (p.sy - e.ey);
  } else {
    int64_t a64 = (int64_t)p.dy * (p.sx - e.sx) - (int64_t)p.dx * (p.sy - e.sy);
    int64_t b64 = (int64_t)p.dy * (p.sx - e.ex) - (int64_t)p.dx * (p.sy - e.ey);
    a = (int32_t)(uint32_t)(uint64_t)a64;
    b = (int32_t)(uint32_t)(uint64_t)b64;
    exact = a == a64 && b == b64;
  }
  int32_t left, right;
  if ((a ^ b) >= 0 || a == 0 || b == 0) {
    // No crossing: the signs say it all.
    left = (a | b) < 0;
    right = (a | b) != 0 && !left;
  } else if (exact && (int64_t)a * a >= 9 * p.len2 && (int64_t)b * b >= 9 * p.len2) {
    // A crossing far enough from both ends to be a split.
    left = right = 1;
  } else {
    // Near an end it may count as touching there.
    *rounded = true;
    int16_t flags = SideFlagsCore(p, e.sx, e.sy, e.ex, e.ey, trouble);
    left = (flags & (SIDE_START_LEFT | SIDE_END_LEFT)) != 0;
    right = (flags & (SIDE_START_RIGHT | SIDE_END_RIGHT)) != 0;
  }
  if (left | right) {
    k.left += left;
    k.right += right;
    k.splits += left & right;
  } else if (OnLineGoesRight(p, e.sx, e.sy, e.ex, e.ey)) {
    k.right++;
  } else {
    k.left++;
  }
}

// Whether the cost bound already rules the candidate out, done segs counted.
// Sound only while the 16-bit cost cannot wrap: the cost is at most n plus 8
// per split, and each seg still to come splits at most once.
inline bool CannotWin(const Counts &k, int32_t n, int32_t done, int32_t bound) {
  if (bound < 0 || n > 32767 || n + 8 * (k.splits + n - done) >= 32768) return false;
  // Every seg still to come adds at least one to a side.
  int32_t larger = k.right > k.left ? k.right : k.left;
  int32_t half = (k.right + k.left + (n - done) + 1) / 2;
  return (larger > half ? larger : half) + 8 * k.splits >= bound;
}

// Counts every seg against the candidate at list position c. With a bound
// (the best cost so far; negative: none), gives up as soon as the candidate
// cannot cost less, and returns false then. near has room for one entry per
// box; a line of no length sets *trouble, a seg counted on the side test's
// rounded path *rounded.
bool CountSides(const PickTable &pick, int32_t c, int32_t bound, Counts *out, int32_t *near, int *trouble,
                bool *rounded) {
  const Partition p = PartitionOf(pick.seg[c]);
  const int32_t n = (int32_t)pick.seg.size();
  Counts k;
  if (p.dx == 0 && p.dy == 0) {
    // A seg of no length: every seg is on its line and none points its way.
    k.right = 1;
    k.left = n - 1;
    *out = k;
    return true;
  }
  // The candidate needs no case of its own: it lies on its line and points
  // its way, so it counts right.
  // Locals, so that the loops need not reload the tables through pick.
  const bool small = pick.small;
  const SegTree::Ends *ends = pick.tree.ends.data();
  const SegTree::Box *boxes = pick.tree.boxes.data();
  const int32_t nboxes = (int32_t)pick.tree.boxes.size();
  // First the boxes. The side value dy (sx - x) - dx (sy - y) is linear in
  // the point, so its extremes over a box are at two corners, the same two
  // for every box. A box counts at once when it lies wholly on one side and
  // the values at its corners fit in 32 bits, so that the single segs'
  // wrapped values agree; the candidate lies on its line, so no box holding
  // it does. The leaves left wait until every box is known, as the bound
  // rules out most candidates from the boxes alone.
  const int64_t base = (int64_t)p.dy * p.sx - (int64_t)p.dx * p.sy;
  const int xlo = p.dy > 0, ylo = p.dx <= 0;
  int32_t done = 0, nnear = 0;
  for (int32_t i = 0; i < nboxes;) {
    const SegTree::Box &box = boxes[i];
    const int64_t lo = base - (int64_t)p.dy * box.x[xlo] + (int64_t)p.dx * box.y[ylo];
    const int64_t hi = base - (int64_t)p.dy * box.x[1 - xlo] + (int64_t)p.dx * box.y[1 - ylo];
    if (lo > 0 && hi <= INT32_MAX) {
      k.right += box.end - box.begin;
    } else if (hi < 0 && lo >= INT32_MIN) {
      k.left += box.end - box.begin;
    } else {
      if (box.skip == i + 1) near[nnear++] = i;
      i++;  // into its children, or past the leaf
      continue;
    }
    done += box.end - box.begin;
    i = box.skip;
  }
  if (CannotWin(k, n, done, bound)) return false;
  for (int32_t x = 0; x < nnear; x++) {
    const SegTree::Box &leaf = boxes[near[x]];
    for (int32_t j = leaf.begin; j < leaf.end; j++) CountOne(p, small, ends[j], k, trouble, rounded);
    done += leaf.end - leaf.begin;
    if (CannotWin(k, n, done, bound)) return false;
  }
  *out = k;
  return true;
}

// The 16-bit cost of a candidate, wrap included, as the builder has always
// formed it; false when the candidate leaves no seg on one side.
inline bool CostOf(const Counts &k, int32_t n, int16_t *cost) {
  int16_t r16 = (int16_t)k.right, l16 = (int16_t)k.left, t16 = (int16_t)n;
  if (r16 <= 0 || l16 <= 0) return false;
  *cost = (int16_t)((r16 > l16 ? r16 : l16) + (int16_t)(8 * (int16_t)(r16 + l16 - t16)));
  return true;
}

// The best candidate so far as one number, so that threads can keep the
// least with a compare-and-swap: the cost in the high half, the list
// position plus one in the low half. The least key is the lowest cost and,
// among equal costs, the earliest candidate. The start value stands for no
// candidate, at the cost a candidate must go below to be taken.
inline uint64_t BestKey(int32_t cost, int32_t c) { return (uint64_t)(cost + 32768) << 32 | (uint32_t)(c + 1); }
inline int32_t KeyCost(uint64_t key) { return (int32_t)(key >> 32) - 32768; }
inline int32_t KeyCandidate(uint64_t key) { return (int32_t)(uint32_t)key - 1; }

// Candidates a thread takes at a time.
constexpr int32_t kClaim = 8;
// Below this many candidates in a round one thread weighs them sooner than
// several can be woken: a candidate takes well under a microsecond on most
// lists, and a woken thread that loses its processor on a busy machine holds
// up the round until it has weighed its claim.
constexpr int32_t kParallelFrom = 256;
// Below this many segs a list is weighed sooner than a poll is due.
constexpr int32_t kPollFrom = 192;

// One partition choice, shared by the threads that weigh its candidates.
struct Weighing {
  // The table weighed, and per weighing thread room for the leaves a
  // candidate's line passes close to, sized before the weighing starts.
  const PickTable *pick = nullptr;
  std::vector<std::vector<int32_t>> *near_leaves = nullptr;
  int32_t n = 0;
  // The round's candidates, as list positions, and for each whether its
  // count met the rounded path; each entry is written by one thread.
  const int32_t *cands = nullptr;
  int32_t count = 0;
  char *rounded = nullptr;
  // On one thread a line of no length ends the build where it is met, as it
  // always has; the threads of a parallel choice only report it.
  bool raise = true;
  // Each on a cache line of its own: every claim writes next, and every
  // better candidate best.
  alignas(64) std::atomic<int32_t> next{0};
  alignas(64) std::atomic<uint64_t> best{BestKey(32767, -1)};
  std::atomic<bool> stop{false};
  std::atomic<bool> trouble{false};
  // The calling thread's alone. The poll belongs to the build's own thread:
  // a subtree task on another thread weighs without one.
  int16_t (*poll)() = nullptr;
  bool aborted = false;
  std::exception_ptr error;
  std::chrono::steady_clock::time_point last_poll;
};

// On the calling thread: asks for an abort at most every bsp_weigh_poll_ms.
// What the poll throws (a fatal error in its dialog) is kept for the caller
// to raise once the other threads have stopped.
void PollWhileWeighing(Weighing &w) {
  if (!w.poll || w.stop.load(std::memory_order_relaxed)) return;
  auto now = std::chrono::steady_clock::now();
  if (now - w.last_poll < std::chrono::milliseconds(bsp_weigh_poll_ms)) return;
  w.last_poll = now;
  try {
    if (!w.poll()) {
      w.aborted = true;
      w.stop.store(true, std::memory_order_relaxed);
    }
  } catch (...) {
    w.error = std::current_exception();
    w.stop.store(true, std::memory_order_relaxed);
  }
}

// One thread's part: takes candidates until none is left, keeping the best.
void WeighCandidates(void *context, int k) {
  Weighing &w = *static_cast<Weighing *>(context);
  int32_t *near = (*w.near_leaves)[k].data();
  for (;;) {
    // The clock is read once per claim on the calling thread: a claim takes
    // well under a millisecond even on the largest lists, and a short list
    // is weighed sooner than a poll is due. It is read before the claim, so
    // that the calling thread also polls when the others, running while it
    // was not, have left it nothing to take.
    if (k == 0 && w.n >= kPollFrom) PollWhileWeighing(w);
    if (w.stop.load(std::memory_order_relaxed)) return;
    const int32_t first = w.next.fetch_add(kClaim, std::memory_order_relaxed);
    if (first >= w.count) return;
    const int32_t last = first + kClaim < w.count ? first + kClaim : w.count;
    for (int32_t x = first; x < last; x++) {
      const int32_t c = w.cands[x];
      uint64_t key = w.best.load(std::memory_order_relaxed);
      // A candidate before the best so far wins also at the same cost.
      int32_t bound = KeyCost(key) + (c < KeyCandidate(key) ? 1 : 0);
      Counts counts;
      int trouble = 0;
      bool rounded = false;
      bool complete = CountSides(*w.pick, c, bound, &counts, near, &trouble, &rounded);
      // Written only when set, so that threads do not share its lines.
      if (rounded) w.rounded[x] = 1;
      if (trouble) {
        if (w.raise) ProgError("%s", kIntersectionTrouble[trouble]);
        w.trouble.store(true, std::memory_order_relaxed);
        w.stop.store(true, std::memory_order_relaxed);
        return;
      }
      int16_t cost;
      if (!complete || !CostOf(counts, w.n, &cost)) continue;
      const uint64_t mine = BestKey(cost, c);
      while (mine < key && !w.best.compare_exchange_weak(key, mine, std::memory_order_relaxed)) {
      }
    }
  }
}

void PollWhileWaiting(void *context) { PollWhileWeighing(*static_cast<Weighing *>(context)); }

// Weighs the candidates cands (list positions) into w on up to threads
// threads. Sets *later, when not null, to the rest of the line of each
// candidate whose count met the rounded path, in list order.
void WeighRound(Weighing &w, const std::vector<int32_t> &cands, int threads, std::vector<int32_t> *later) {
  const int32_t count = (int32_t)cands.size();
  if (count < kParallelFrom) threads = 1;
  if (threads > count / kClaim) threads = count / kClaim > 0 ? count / kClaim : 1;
  const PickTable &pick = *w.pick;
  std::vector<std::vector<int32_t>> &near_leaves = *w.near_leaves;
  if ((int)near_leaves.size() < threads) near_leaves.resize(threads);
  for (int k = 0; k < threads; k++) near_leaves[k].resize(pick.tree.boxes.size());
  std::vector<char> rounded(count);
  w.cands = cands.data();
  w.count = count;
  w.rounded = rounded.data();
  w.next.store(0, std::memory_order_relaxed);
  RunBspJobWithHelpers(threads, WeighCandidates, &w, PollWhileWaiting, bsp_weigh_poll_ms > 0 ? bsp_weigh_poll_ms : 1);
  w.rounded = nullptr;
  if (w.error) std::rethrow_exception(w.error);
  if (!later) return;
  later->clear();
  for (int32_t x = 0; x < count; x++)
    if (rounded[x])
      for (int32_t c = pick.next_on_line[cands[x]]; c >= 0; c = pick.next_on_line[c]) later->push_back(c);
  std::sort(later->begin(), later->end());
}

// The partition choice over the loaded table on threads threads: the list
// position of the choice, or -1 when no candidate leaves segs on both sides.
// After an abort, the best candidate so far.
int32_t Weigh(BspContext &b, int threads) {
  const PickTable &pick = *b.pick;
  Weighing w;
  w.pick = b.pick;
  w.near_leaves = b.near_leaves;
  w.poll = b.owner ? nullptr : bsp_weigh_poll;
  w.n = (int32_t)pick.seg.size();
  // Only a single thread over every candidate in list order raises the
  // fatal condition of a line of no length, where the choice meets it first.
  w.raise = false;
  w.last_poll = std::chrono::steady_clock::now();
  std::vector<int32_t> later;
  WeighRound(w, pick.first, threads, &later);
  if (!w.stop.load() && !later.empty()) WeighRound(w, later, threads, nullptr);
  if (w.trouble.load() && !w.aborted) {
    Weighing once;
    once.poll = w.poll;
    once.pick = w.pick;
    once.near_leaves = w.near_leaves;
    once.n = w.n;
    once.last_poll = w.last_poll;
    std::vector<int32_t> all(w.n);
    for (int32_t i = 0; i < w.n; i++) all[i] = i;
    WeighRound(once, all, 1, nullptr);
    return KeyCandidate(once.best.load());
  }
  return KeyCandidate(w.best.load());
}

}  // namespace

int16_t (*bsp_weigh_poll)() = nullptr;
int bsp_weigh_poll_ms = 20;

void FreePickTables(BspContext &b) {
  delete b.pick;
  delete b.near_leaves;
  b.pick = nullptr;
  b.near_leaves = nullptr;
}

void FreePickTables() {
  // The build's own tables stay allocated: weighing threads may still read
  // them while a fatal error ends the program through exit().
  BspContext &b = Bsp();
  if (&b != &bsp_build) {
    FreePickTables(b);
    return;
  }
  if (b.pick) *b.pick = PickTable();
  if (b.near_leaves) std::vector<std::vector<int32_t>>().swap(*b.near_leaves);
}

TSeg *PickNode(TSeg *list) {
  if (!list) return nullptr;
  BspContext &b = Bsp();
  if (!b.pick) b.pick = new PickTable;
  if (!b.near_leaves) b.near_leaves = new std::vector<std::vector<int32_t>>;
  b.pick->Load(list);
  int threads = !b.weigh_in_parallel ? 1 : b.build_threads > 0 ? b.build_threads : BspThreads();
  int32_t best = Weigh(b, threads);
  TSeg *chosen = b.pick->seg[best >= 0 ? best : 0];
  LoadPartition(PartitionOf(chosen));
  return chosen;
}

int16_t IsItConvex(TSeg *list) {
  if (!list) return 0;
  for (TSeg *s = list->next; s; s = s->next)
    if (s->sector != list->sector) return 1;
  for (TSeg *line = list; line; line = line->next) {
    Partition p = PartitionOf(line);
    for (TSeg *s = list; s; s = s->next)
      if (s != line && IsLeft(SideFlags(p, s))) return 1;
  }
  return 0;
}
