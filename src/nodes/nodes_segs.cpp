/*
 * Makes the starting segs of a build, one for each side a linedef has, and the vertices and
 * measurements that dividing them needs. CreateSegs runs first: it leaves the list in the current
 * context and restarts the vertex numbering that AppendSplitVertex continues. FindLimits also
 * answers through the context, so its bounds must be copied out before the next call.
 */
#include "nodes/nodes_segs.h"

#include <cmath>
#include <cstdio>

#include "level/levels.h"
#include "core/memory.h"
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_context.h"
#include "nodes/nodes_pool.h"
#include "level/swapmem.h"
#include "core/zel.h"

bool bsp_extended_nodes = true;

namespace {

// Indexes Vertexes and SideDefs unchecked, so CreateSegs tests the references first. An unsplit
// seg starts where its side does, hence dist 0.
TSeg *MakeSeg(int16_t linedef, int16_t from, int16_t to, int16_t flip, int16_t sidedef) {
  TSeg *seg = NewSeg();
  seg->start = from;
  seg->end = to;
  seg->linedef = linedef;
  seg->flip = flip;
  seg->dist = 0;
  seg->sx = Vertexes[from].x;
  seg->sy = Vertexes[from].y;
  seg->ex = Vertexes[to].x;
  seg->ey = Vertexes[to].y;
  seg->angle = ComputeAngle(seg->ex - seg->sx, seg->ey - seg->sy);
  seg->sector = SideDefs[sidedef].sector;
  return seg;
}

}  // namespace

// Scales radians so that a full turn is 65536. Straight down, -pi/2 becomes about -16384 and then
// 49152; a zero-length line gives 0.
uint16_t ComputeAngle(int32_t dx, int32_t dy) {
  double a = atan2((double)dy, (double)dx) * 10430.378350470453;
  if (a < 0) a += 65536.0;
  return (uint16_t)((int64_t)a & 0xffff);
}

TSeg *CreateSegs() {
  ObjectsNeeded(KIND_VERTEX, KIND_LINEDEF, KIND_SIDEDEF, KIND_SEGMENT, 0);
  BspContext &b = Bsp();
  b.num_verts = NumVertexes;
  b.vertices.clear();
  TSeg *head = nullptr, *tail = nullptr;
  int32_t count = 0;
  auto append = [&](TSeg *seg) {
    if (tail)
      tail->next = seg;
    else
      head = seg;
    tail = seg;
    ++count;
  };
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    // Loading does not check references; reading past a table would be worse
    // than refusing the level.
    if (ld.start < 0 || ld.start >= NumVertexes || ld.end < 0 || ld.end >= NumVertexes)
      ProgError("LineDef #%d refers to a vertex that does not exist", n);
    if (ld.sidedef1 < -1 || ld.sidedef1 >= NumSideDefs || ld.sidedef2 < -1 || ld.sidedef2 >= NumSideDefs)
      ProgError("LineDef #%d refers to a SideDef that does not exist", n);
    if (ld.sidedef1 != -1) append(MakeSeg(n, ld.start, ld.end, 0, ld.sidedef1));
    // The second side runs from end to start, which keeps its own sector on the seg's right.
    if (ld.sidedef2 != -1) append(MakeSeg(n, ld.end, ld.start, 1, ld.sidedef2));
  }
  if (count > BspMaxSegs()) ProgError("Level too large: %ld segs (at most %ld)", (long)count, (long)BspMaxSegs());
  b.tsegs = head;
  b.num_tsegs = count;
  return head;
}

// An empty list leaves the limits inverted, 32767 and -32767.
void FindLimits(TSeg *list) {
  int32_t minx = 32767, maxx = -32767, miny = 32767, maxy = -32767;
  for (TSeg *s = list; s; s = s->next) {
    if (s->sx < minx) minx = s->sx;
    if (s->sx > maxx) maxx = s->sx;
    if (s->ex < minx) minx = s->ex;
    if (s->ex > maxx) maxx = s->ex;
    if (s->sy < miny) miny = s->sy;
    if (s->sy > maxy) maxy = s->sy;
    if (s->ey < miny) miny = s->ey;
    if (s->ey > maxy) maxy = s->ey;
  }
  BspContext &b = Bsp();
  b.lminx = (int16_t)minx;
  b.lmaxx = (int16_t)maxx;
  b.lminy = (int16_t)miny;
  b.lmaxy = (int16_t)maxy;
}

// Needs linedef, flip, sx and sy set. On a line from (0,0) to (100,0) split at x = 30, flip 0
// gives 30 and flip 1 gives 70.
int16_t SplitDist(TSeg *seg) {
  const LineDef &ld = LineDefs[seg->linedef];
  // A second side's texture offset counts from the linedef's end, as the
  // game measures it; counting from the start would shift its textures.
  const Vertex &from = Vertexes[seg->flip ? ld.end : ld.start];
  // The seg's start may be a split vertex: its coordinates are in the seg.
  double dx = (double)from.x - (double)seg->sx;
  double dy = (double)from.y - (double)seg->sy;
  // The rounded split point can fall on the side's first vertex; this is reported but not fatal.
  if (dx == 0 && dy == 0) {
    printf("Trouble in SplitDist %f,%f\n", dx, dy);
    return 0;
  }
  return (int16_t)(int32_t)sqrt(dx * dx + dy * dy);
}

BspSplitVertex *AppendSplitVertex(int16_t x, int16_t y) {
  BspContext &b = Bsp();
  if (b.num_verts >= BspMaxVertices())
    ProgError("Level too large: more than %ld vertices after splitting segs", (long)BspMaxVertices());
  BspSplitVertex *v = NewSplitVertex();
  v->x = x;
  v->y = y;
  v->number = b.num_verts++;
  // The number is provisional: NumberTree clears this list and renumbers once the tree is
  // finished, so split segs also keep a pointer to the vertex.
  b.vertices.push_back(Vertex{x, y});
  return v;
}
