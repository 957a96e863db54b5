#include "nodes/nodes_segs.h"

#include <cmath>
#include <cstdio>

#include "level/levels.h"
#include "core/memory.h"
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_pool.h"
#include "level/swapmem.h"
#include "core/zel.h"

TSeg *tsegs = nullptr;
int32_t num_tsegs = 0;
int32_t num_verts = 0;
int16_t lminx, lmaxx, lminy, lmaxy;

namespace {

// Vertexes entries the block holds; the editor allocates exactly
// NumVertexes, so each build starts from that figure.
int32_t vertex_capacity = 0;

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

uint16_t ComputeAngle(int32_t dx, int32_t dy) {
  double a = atan2((double)dy, (double)dx) * 10430.378350470453;
  if (a < 0) a += 65536.0;
  return (uint16_t)((int64_t)a & 0xffff);
}

TSeg *CreateSegs() {
  ObjectsNeeded(KIND_VERTEX, KIND_LINEDEF, KIND_SIDEDEF, KIND_SEGMENT, 0);
  num_verts = NumVertexes;
  vertex_capacity = NumVertexes;
  TSeg *head = nullptr, *tail = nullptr;
  int32_t count = 0;
  auto append = [&](TSeg *seg) {
    if (tail) tail->next = seg; else head = seg;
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
    if (ld.sidedef2 != -1) append(MakeSeg(n, ld.end, ld.start, 1, ld.sidedef2));
  }
  if (count > BSP_MAX_SEGS) ProgError("Level too large: %ld segs (at most %ld)", (long)count, (long)BSP_MAX_SEGS);
  tsegs = head;
  num_tsegs = count;
  return head;
}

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
  lminx = (int16_t)minx;
  lmaxx = (int16_t)maxx;
  lminy = (int16_t)miny;
  lmaxy = (int16_t)maxy;
}

int16_t SplitDist(TSeg *seg) {
  const LineDef &ld = LineDefs[seg->linedef];
  // A second side's texture offset counts from the linedef's end, as the
  // game measures it; counting from the start would shift its textures.
  const Vertex &from = Vertexes[seg->flip ? ld.end : ld.start];
  double dx = (double)from.x - (double)Vertexes[seg->start].x;
  double dy = (double)from.y - (double)Vertexes[seg->start].y;
  if (dx == 0 && dy == 0) {
    printf("Trouble in SplitDist %f,%f\n", dx, dy);
    return 0;
  }
  return (int16_t)(int32_t)sqrt(dx * dx + dy * dy);
}

int16_t AppendSplitVertex(int16_t x, int16_t y) {
  if (num_verts >= BSP_MAX_VERTICES)
    ProgError("Level too large: more than %ld vertices after splitting segs", (long)BSP_MAX_VERTICES);
  if (num_verts >= vertex_capacity) {
    int32_t capacity = vertex_capacity + vertex_capacity / 2 + 64;
    if (capacity > BSP_MAX_VERTICES) capacity = BSP_MAX_VERTICES;
    Vertexes = static_cast<Vertex *>(ResizeFarMemory(Vertexes, (uint32_t)capacity * sizeof(Vertex)));
    vertex_capacity = capacity;
  }
  Vertexes[num_verts].x = x;
  Vertexes[num_verts].y = y;
  return (int16_t)num_verts++;
}
