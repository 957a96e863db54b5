#include "earlier/nodes_classify.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "earlier/nodes_pool.h"
#include "level/levels.h"

namespace earlier {

namespace {

// 32-bit wrap of a product, as the builder's long integers have always done.
inline int32_t Wrap32(int64_t v) { return (int32_t)(uint32_t)(uint64_t)v; }

// Appends seg to the list ending at tail.
inline void Append(Seg *&head, Seg *&tail, Seg *seg) {
  seg->next = nullptr;
  if (tail)
    tail->next = seg;
  else
    head = seg;
  tail = seg;
}

// Cuts seg at the vertex (x, y), the truncation of the exact point (ex, ey):
// seg keeps the part from its start, and the returned new seg runs from there
// to the old end.
Seg *SplitSeg(Seg *seg, int16_t x, int16_t y, double ex, double ey) {
  const Vertex from = Vertexes[seg->start];
  int16_t v = AddSplitVertex(x, y, ex, ey);
  Seg *rest = NewSeg();
  rest->start = v;
  rest->end = seg->end;
  rest->angle = seg->angle;
  rest->linedef = seg->linedef;
  rest->flip = seg->flip;
  rest->dist = (int16_t)(seg->dist + ComputeDist((int32_t)x - from.x, (int32_t)y - from.y));
  seg->end = v;
  ShowProgress(4);
  return rest;
}

// The side test of one end: right when *a > *b, left when *a < *b. A whole
// point gives the two 32-bit products. The exact point of a cut is only
// known to the precision of a double; within a millionth of a unit of the
// line it lies on it, as it does on the line that cut it.
void SideOfEnd(const Line &line, int16_t v, int32_t *a, int32_t *b) {
  double x, y;
  if (!ExactPointOf(v, &x, &y)) {
    const Vertex &p = Vertexes[v];
    *a = Wrap32((int64_t)line.dy * (p.x - line.x));
    *b = Wrap32((int64_t)line.dx * (p.y - line.y));
    return;
  }
  double cross = (double)line.dy * (x - line.x) - (double)line.dx * (y - line.y);
  double tolerance = 1e-6 * std::hypot((double)line.dx, (double)line.dy);
  *a = cross > tolerance;
  *b = cross < -tolerance;
}

// Where the lines of the nodeline and the seg meet, as ComputeIntersection
// finds it, with the exact point kept beside its truncation.
struct Crossing {
  bool found;
  double x, y;     // exact
  int16_t xi, yi;  // truncated towards zero
};

Crossing CrossingOf(const Line &nodeline, const Seg *seg) {
  const Line s = LineOf(seg);
  double x1 = nodeline.x, y1 = nodeline.y, x2 = x1 + nodeline.dx, y2 = y1 + nodeline.dy;
  double x3 = s.x, y3 = s.y, x4 = x3 + s.dx, y4 = y3 + s.dy;
  Crossing c{false, 0, 0, 0, 0};
  double d = (y2 - y1) * (x4 - x3) - (x2 - x1) * (y4 - y3);
  if (d == 0) return c;
  double e = (x4 - x3) * y3 - (y4 - y3) * x3;
  double f = (x2 - x1) * y1 - (y2 - y1) * x1;
  c.x = ((x2 - x1) * e - (x4 - x3) * f) / d;
  c.y = ((y2 - y1) * e - (y4 - y3) * f) / d;
  // Lines that meet far outside the map (only when they do not cross
  // within the seg) have no point a vertex could hold.
  if (!(std::fabs(c.x) < 32768.0 && std::fabs(c.y) < 32768.0)) return c;
  c.found = true;
  c.xi = (int16_t)(int32_t)c.x;
  c.yi = (int16_t)(int32_t)c.y;
  return c;
}

inline bool At(const Crossing &c, int16_t v) { return Vertexes[v].x == c.xi && Vertexes[v].y == c.yi; }

// What becomes of a seg whose ends lie on opposite sides of the line.
enum CrossingFate { CUT, WHOLE_BY_START, WHOLE_BY_END };

// A crossing is cut unless its truncated point is one of the seg's own ends,
// where a cut would leave a piece of no length: the seg then stays whole, on
// the side of its other end, where nearly all of it lies.
CrossingFate FateOf(const Crossing &c, const Seg *seg) {
  if (!c.found || At(c, seg->end)) return WHOLE_BY_START;
  if (At(c, seg->start)) return WHOLE_BY_END;
  return CUT;
}

}  // namespace

Line LineOf(const Seg *seg) {
  // The linedef's own line, taken the seg's way: a piece of a cut ends at
  // truncated vertices, which no longer lie on it.
  const LineDef &ld = LineDefs[seg->linedef];
  const Vertex &s = Vertexes[seg->flip == 1 ? ld.end : ld.start], &e = Vertexes[seg->flip == 1 ? ld.start : ld.end];
  return Line{s.x, s.y, (int32_t)e.x - s.x, (int32_t)e.y - s.y};
}

Sides SidesOf(const Line &line, const Seg *seg) {
  Sides r;
  SideOfEnd(line, seg->start, &r.a, &r.b);
  SideOfEnd(line, seg->end, &r.c, &r.d);
  return r;
}

bool SameOrderings(const Line &line, const Seg *seg) {
  // The seg runs its linedef's way; a piece's truncated ends may not show it.
  const Line own = LineOf(seg);
  return (own.dx > 0) == (line.dx > 0) && (own.dy > 0) == (line.dy > 0);
}

int16_t ComputeIntersection(int16_t *x, int16_t *y, const Seg *nodeline, const Seg *seg) {
  Crossing c = CrossingOf(LineOf(nodeline), seg);
  if (!c.found) return 0;
  *x = c.xi;
  *y = c.yi;
  for (int16_t v : {nodeline->start, nodeline->end, seg->start, seg->end})
    if (At(c, v)) return 0;
  return 1;
}

namespace {

Counts CountAlong(const Line &line, const Seg *candidate, const Seg *list, int32_t stop_above) {
  Counts k;
  for (const Seg *s = list; s; s = s->next) {
    if (s == candidate) {
      k.num1++;
      continue;
    }
    const Sides sd = SidesOf(line, s);
    if (sd.Crosses()) {
      // What is not cut counts nowhere, wherever the division puts it.
      if (FateOf(CrossingOf(line, s), s) == CUT) {
        k.splits++;
        k.num1++;
        k.num2++;
      }
    } else if (sd.a > sd.b || (sd.a == sd.b && sd.c > sd.d)) {
      k.num1++;
    } else if (sd.OnLine()) {
      if (SameOrderings(line, s))
        k.num1++;
      else
        k.num2++;
    } else {
      k.num2++;
    }
    if (k.splits > stop_above) break;
  }
  return k;
}

}  // namespace

Counts CountNodeline(const Seg *candidate, const Seg *list, int32_t stop_above) {
  return CountAlong(LineOf(candidate), candidate, list, stop_above);
}

Counts CountLine(const Line &line, const Seg *list, int32_t stop_above) {
  return CountAlong(line, nullptr, list, stop_above);
}

Seg *PickNodeline(Seg *list) {
  int32_t minsplits = 32767, mindiff = 32767;
  Seg *nodeline = nullptr;
  for (Seg *p = list; p; p = p->next) {
    Counts k = CountNodeline(p, list, minsplits);
    if (k.num1 > 0 && k.num2 > 0) {
      int32_t diff = std::abs(k.num1 - k.num2);
      if (k.splits < minsplits || (k.splits == minsplits && diff < mindiff)) {
        minsplits = k.splits;
        mindiff = diff;
        nodeline = p;
      }
    }
  }
  return nodeline;
}

namespace {

// The choice among lines offered one by one, as PickNodeline makes it.
struct LineChoice {
  const Seg *list;
  int32_t minsplits = 32767, mindiff = 32767;
  bool found = false;
  Line best{};

  explicit LineChoice(const Seg *l) : list(l) {}
  void Offer(const Vertex &s, const Vertex &e) {
    const Line line{s.x, s.y, (int32_t)e.x - s.x, (int32_t)e.y - s.y};
    if (line.dx == 0 && line.dy == 0) return;
    Counts k = CountLine(line, list, minsplits);
    if (k.num1 > 0 && k.num2 > 0) {
      int32_t diff = std::abs(k.num1 - k.num2);
      if (k.splits < minsplits || (k.splits == minsplits && diff < mindiff)) {
        minsplits = k.splits;
        mindiff = diff;
        best = line;
        found = true;
      }
    }
  }
};

}  // namespace

bool PickDividingLine(const Seg *list, Line *nodeline) {
  LineChoice choice(list);
  for (int16_t n = 0; n < NumLineDefs; n++) choice.Offer(Vertexes[LineDefs[n].start], Vertexes[LineDefs[n].end]);
  for (const Seg *s = list; s; s = s->next)
    for (int16_t from : {s->start, s->end})
      for (const Seg *t = list; t; t = t->next)
        for (int16_t to : {t->start, t->end}) choice.Offer(Vertexes[from], Vertexes[to]);
  if (choice.found) *nodeline = choice.best;
  return choice.found;
}

void DivideSegs(Seg *list, const Seg *nodeline, Seg **right, Seg **left) {
  DivideSegs(list, LineOf(nodeline), right, left);
}

Seg *PickOverlap(Seg *list) {
  for (Seg *p = list; p; p = p->next)
    for (const Seg *q = p->next; q; q = q->next)
      if (SectorOfSeg(q) != SectorOfSeg(p) && Vertexes[q->start].x == Vertexes[p->start].x &&
          Vertexes[q->start].y == Vertexes[p->start].y && Vertexes[q->end].x == Vertexes[p->end].x &&
          Vertexes[q->end].y == Vertexes[p->end].y)
        return p;
  return nullptr;
}

void DivideSegs(Seg *list, const Line &line, Seg **right, Seg **left, int16_t behind) {
  Seg *rhead = nullptr, *rtail = nullptr, *lhead = nullptr, *ltail = nullptr;
  for (Seg *s = list, *next; s; s = next) {
    next = s->next;
    const Sides sd = SidesOf(line, s);
    bool goes_right = sd.a > sd.b || (sd.a == sd.b && sd.c > sd.d) ||
                      (sd.OnLine() && SameOrderings(line, s) && (behind < 0 || SectorOfSeg(s) != behind));
    if (!sd.Crosses()) {
      if (goes_right)
        Append(rhead, rtail, s);
      else
        Append(lhead, ltail, s);
      continue;
    }
    const Crossing c = CrossingOf(line, s);
    switch (FateOf(c, s)) {
      case WHOLE_BY_START: break;
      case WHOLE_BY_END: goes_right = sd.c > sd.d; break;
      case CUT:
        // The part from the start goes to the start's side, the rest to the other.
        Seg *rest = SplitSeg(s, c.xi, c.yi, c.x, c.y);
        if (goes_right)
          Append(lhead, ltail, rest);
        else
          Append(rhead, rtail, rest);
        break;
    }
    if (goes_right)
      Append(rhead, rtail, s);
    else
      Append(lhead, ltail, s);
  }
  *right = rhead;
  *left = lhead;
}

int16_t NeedFurtherDivision(const Seg *seglist) {
  if (!seglist) return 0;
  const int16_t sector = SectorOfSeg(seglist);
  for (const Seg *s = seglist->next; s; s = s->next)
    if (SectorOfSeg(s) != sector) return 1;
  for (const Seg *p = seglist; p; p = p->next)
    for (const Seg *q = seglist; q; q = q->next)
      if (q->start == p->end && (int16_t)(uint16_t)(p->angle - q->angle) < 0) return 1;
  return 0;
}

}  // namespace earlier
