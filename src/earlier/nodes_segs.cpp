// The seg list, the record pool, angles and lengths, and the vertices that
// splits add to the level's table.
#include <cmath>
#include <cstring>
#include <vector>

#include "earlier/nodes.h"
#include "earlier/nodes_pool.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/refs.h"
#include "core/zel.h"

namespace earlier {

// Turns the linedefs into the first seg list and keeps what a build adds: pooled records, and
// split vertices appended to the level's own vertex table. The mark below is the vertex count
// before the build, so numbers from it upward are split vertices; -1 means no mark is set.
// CreateSegList or the first AddSplitVertex sets it, and DropSplitVertexes cuts the table back to
// it.
int16_t VertexesBeforeBuild = -1;

namespace {

// One block of the pool; records follow the header.
struct PoolBlock {
  PoolBlock *next;
  uint32_t used;
  uint32_t pad;
};
constexpr uint32_t kPoolBytes = 32768;
PoolBlock *pool = nullptr;

// The exact points of the cuts, one for each vertex that splits added.
struct ExactPoint {
  double x, y;
};
// Entry i belongs to vertex VertexesBeforeBuild + i, so this must grow and be cleared together
// with the table's tail.
std::vector<ExactPoint> exact_points;

void *NewRecord(uint32_t size) {
  // Rounds up to a multiple of 8, so 20 becomes 24 and the next record starts aligned. A record
  // must fit in kPoolBytes.
  size = (size + 7u) & ~7u;
  if (!pool || pool->used + size > kPoolBytes) {
    auto *block = static_cast<PoolBlock *>(GetFarMemory(sizeof(PoolBlock) + kPoolBytes));
    block->next = pool;
    block->used = 0;
    pool = block;
  }
  void *record = reinterpret_cast<char *>(pool + 1) + pool->used;
  pool->used += size;
  memset(record, 0, size);
  return record;
}

Seg *MakeSeg(int16_t linedef, int16_t from, int16_t to, int16_t flip) {
  Seg *seg = NewSeg();
  seg->start = from;
  seg->end = to;
  seg->linedef = linedef;
  seg->flip = flip;
  seg->dist = 0;
  // Taken from start to end, so the two segs of a two-sided linedef get opposite angles.
  seg->angle = ComputeAngle((int32_t)Vertexes[to].x - Vertexes[from].x, (int32_t)Vertexes[to].y - Vertexes[from].y);
  return seg;
}

}  // namespace

Seg *NewSeg() { return static_cast<Seg *>(NewRecord(sizeof(Seg))); }
SSector *NewSSector() { return static_cast<SSector *>(NewRecord(sizeof(SSector))); }

void FreeRecords() {
  while (pool) {
    PoolBlock *next = pool->next;
    FreeFarMemory(pool);
    pool = next;
  }
}

uint16_t ComputeAngle(int32_t dx, int32_t dy) {
  // The factor is 65536 / (2 * pi), making a full circle 65536: dx 0, dy 1 gives 16384. Negative
  // results of atan2 wrap into the upper half through the unsigned cast.
  double a = atan2((double)dy, (double)dx) * 10430.37835 + 0.5;
  return (uint16_t)(int32_t)a;
}

int16_t ComputeDist(int32_t dx, int32_t dy) {
  // A length is never negative: adding a half and truncating rounds it, as
  // the edition always has.
  return (int16_t)(int32_t)(sqrt((double)dx * dx + (double)dy * dy) + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

int16_t SectorOfSeg(const Seg *seg) {
  const LineDef &ld = LineDefs[seg->linedef];
  return SectorOfSideDef(seg->flip == 1 ? ld.sidedef2 : ld.sidedef1);
}

Seg *CreateSegList() {
  if (VertexesBeforeBuild < 0) VertexesBeforeBuild = NumVertexes;
  Seg *head = nullptr, *tail = nullptr;
  int32_t count = 0;
  auto append = [&](Seg *seg) {
    if (tail)
      tail->next = seg;
    else
      head = seg;
    tail = seg;
    ++count;
  };
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    // Loading checks no references; reading past a table would be worse
    // than refusing the rebuild.
    if (VertexOrNone(ld.start) < 0 || VertexOrNone(ld.end) < 0)
      ProgError("LineDef #%d refers to a vertex that does not exist", n);
    if (ld.sidedef1 >= NumSideDefs || ld.sidedef2 >= NumSideDefs)
      ProgError("LineDef #%d refers to a SideDef that does not exist", n);
    // A seg of no length has no direction: as a nodeline it would put every
    // seg on its line.
    if (Vertexes[ld.start].x == Vertexes[ld.end].x && Vertexes[ld.start].y == Vertexes[ld.end].y)
      ProgError("LineDef #%d has zero length", n);
    if (ld.sidedef1 >= 0) append(MakeSeg(n, ld.start, ld.end, 0));
    if (ld.sidedef2 >= 0) append(MakeSeg(n, ld.end, ld.start, 1));
  }
  if (count > MAX_SEGS) ProgError("too many Segs (%ld, the SEGS lump holds at most %ld)", (long)count, (long)MAX_SEGS);
  return head;
}

int16_t AddSplitVertex(int16_t x, int16_t y) { return AddSplitVertex(x, y, x, y); }

int16_t AddSplitVertex(int16_t x, int16_t y, double exact_x, double exact_y) {
  if (VertexesBeforeBuild < 0) VertexesBeforeBuild = NumVertexes;
  if (NumVertexes >= MAX_VERTEXES)
    ProgError("too many Vertexes after splitting Segs (at most %ld)", (long)MAX_VERTEXES);
  uint32_t size = ((uint32_t)NumVertexes + 1) * sizeof(Vertex);
  // The table may move here, so pointers and references into Vertexes do not outlive a call.
  Vertexes = static_cast<Vertex *>(Vertexes ? ResizeFarMemory(Vertexes, size) : GetFarMemory(size));
  Vertexes[NumVertexes].x = x;
  Vertexes[NumVertexes].y = y;
  exact_points.push_back({exact_x, exact_y});
  return NumVertexes++;
}

// Fills x and y either way; true only when the exact point differs from the stored whole-number
// one. With a mark of 100, vertex 103 reads exact_points[3].
bool ExactPointOf(int16_t v, double *x, double *y) {
  if (VertexesBeforeBuild >= 0 && v >= VertexesBeforeBuild && (size_t)(v - VertexesBeforeBuild) < exact_points.size()) {
    const ExactPoint &p = exact_points[(size_t)(v - VertexesBeforeBuild)];
    *x = p.x;
    *y = p.y;
    return p.x != Vertexes[v].x || p.y != Vertexes[v].y;
  }
  *x = Vertexes[v].x;
  *y = Vertexes[v].y;
  return false;
}

void DropSplitVertexes() {
  if (VertexesBeforeBuild < 0) return;
  if (NumVertexes > VertexesBeforeBuild) {
    NumVertexes = VertexesBeforeBuild;
    if (NumVertexes == 0) {
      FreeFarMemory(Vertexes);
      Vertexes = nullptr;
    } else {
      Vertexes = static_cast<Vertex *>(ResizeFarMemory(Vertexes, (uint32_t)NumVertexes * sizeof(Vertex)));
    }
  }
  exact_points.clear();
  // Clearing the mark lets the next build take a fresh count; a stale one would misjudge which
  // vertices are splits.
  VertexesBeforeBuild = -1;
}

}  // namespace earlier
