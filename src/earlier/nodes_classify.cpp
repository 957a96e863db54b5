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
  if (tail) tail->next = seg; else head = seg;
  tail = seg;
}

// Cuts seg at the vertex (x, y): seg keeps the part from its start, and the
// returned new seg runs from there to the old end.
Seg *SplitSeg(Seg *seg, int16_t x, int16_t y) {
  const Vertex from = Vertexes[seg->start];
  int16_t v = AddSplitVertex(x, y);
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

}  // namespace

Line LineOf(const Seg *seg) {
  const Vertex &s = Vertexes[seg->start], &e = Vertexes[seg->end];
  return Line{s.x, s.y, (int32_t)e.x - s.x, (int32_t)e.y - s.y};
}

Sides SidesOf(const Line &line, const Seg *seg) {
  const Vertex &s = Vertexes[seg->start], &e = Vertexes[seg->end];
  Sides r;
  r.a = Wrap32((int64_t)line.dy * (s.x - line.x));
  r.b = Wrap32((int64_t)line.dx * (s.y - line.y));
  r.c = Wrap32((int64_t)line.dy * (e.x - line.x));
  r.d = Wrap32((int64_t)line.dx * (e.y - line.y));
  return r;
}

bool SameOrderings(const Line &line, const Seg *seg) {
  const Vertex &s = Vertexes[seg->start], &e = Vertexes[seg->end];
  return (s.x < e.x) == (line.dx > 0) && (s.y < e.y) == (line.dy > 0);
}

int16_t ComputeIntersection(int16_t *x, int16_t *y, const Seg *nodeline, const Seg *seg) {
  const Vertex &p1 = Vertexes[nodeline->start], &p2 = Vertexes[nodeline->end];
  const Vertex &p3 = Vertexes[seg->start], &p4 = Vertexes[seg->end];
  double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  double x3 = p3.x, y3 = p3.y, x4 = p4.x, y4 = p4.y;
  double d = (y2 - y1) * (x4 - x3) - (x2 - x1) * (y4 - y3);
  if (d == 0) return 0;
  double e = (x4 - x3) * y3 - (y4 - y3) * x3;
  double f = (x2 - x1) * y1 - (y2 - y1) * x1;
  double xd = ((x2 - x1) * e - (x4 - x3) * f) / d;
  double yd = ((y2 - y1) * e - (y4 - y3) * f) / d;
  // Lines that meet far outside the map (only when they do not cross
  // within the seg) have no point a vertex could hold.
  if (!(std::fabs(xd) < 32768.0 && std::fabs(yd) < 32768.0)) return 0;
  int16_t xi = (int16_t)(int32_t)xd, yi = (int16_t)(int32_t)yd;
  *x = xi;
  *y = yi;
  for (const Vertex *v : {&p1, &p2, &p3, &p4})
    if (v->x == xi && v->y == yi) return 0;
  return 1;
}

Counts CountNodeline(const Seg *candidate, const Seg *list, int32_t stop_above) {
  const Line line = LineOf(candidate);
  Counts k;
  int16_t xi, yi;
  for (const Seg *s = list; s; s = s->next) {
    if (s == candidate) {
      k.num1++;
      continue;
    }
    const Sides sd = SidesOf(line, s);
    if (sd.Crosses()) {
      if (ComputeIntersection(&xi, &yi, candidate, s)) {
        k.splits++;
        k.num1++;
        k.num2++;
      }
    } else if (sd.a > sd.b || (sd.a == sd.b && sd.c > sd.d)) {
      k.num1++;
    } else if (sd.OnLine()) {
      if (SameOrderings(line, s)) k.num1++; else k.num2++;
    } else {
      k.num2++;
    }
    if (k.splits > stop_above) break;
  }
  return k;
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

void DivideSegs(Seg *list, const Seg *nodeline, Seg **right, Seg **left) {
  const Line line = LineOf(nodeline);
  Seg *rhead = nullptr, *rtail = nullptr, *lhead = nullptr, *ltail = nullptr;
  int16_t xi, yi;
  for (Seg *s = list, *next; s; s = next) {
    next = s->next;
    const Sides sd = SidesOf(line, s);
    bool goes_right = sd.a > sd.b || (sd.a == sd.b && sd.c > sd.d) || (sd.OnLine() && SameOrderings(line, s));
    if (goes_right) {
      Append(rhead, rtail, s);
      if (sd.c < sd.d && ComputeIntersection(&xi, &yi, nodeline, s)) Append(lhead, ltail, SplitSeg(s, xi, yi));
    } else {
      Append(lhead, ltail, s);
      if (sd.c > sd.d && ComputeIntersection(&xi, &yi, nodeline, s)) Append(rhead, rtail, SplitSeg(s, xi, yi));
    }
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
