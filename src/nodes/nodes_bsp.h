// The node builder's segs and BSP tree: the seg list made from the linedefs,
// its recursive division into convex one-sector subsectors, and the three
// output tables (SEGS, SSECTORS, NODES) that the PWAD writer stores.
//
// Geometry is done on 16-bit map coordinates; cross products are formed in
// 32 bits with 32-bit wrap, square roots, angles and intersection points in
// doubles. The same level always gives the same tables, bit for bit.
//
// Fatal conditions of the builder go through ProgError. The writer runs a
// build under a FatalErrorTrap, so they arrive there as FatalError with the
// same message; FreeBSPData() then releases whatever the build had made.
#ifndef ZEL_NODES_BSP_H
#define ZEL_NODES_BSP_H

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One entry of the SEGS lump (12 bytes).
struct SegEntry {
  int16_t start, end;  // vertex numbers
  uint16_t angle;      // binary angle, 65536 to the circle, 0 east
  int16_t linedef;
  int16_t flip;  // 0: the linedef's first side, 1: its second side
  int16_t dist;  // offset of start along the linedef, map units
};

// One entry of the SSECTORS lump (4 bytes).
struct SSectorEntry {
  int16_t num;    // number of segs
  int16_t first;  // number of the first seg; the segs are consecutive
};

// One entry of the NODES lump (28 bytes). Boxes are top, bottom, left, right.
struct NodeEntry {
  int16_t x, y, dx, dy;  // partition start and direction
  int16_t rbox[4];
  int16_t lbox[4];
  uint16_t rchild, lchild;  // bit 15 set: subsector number; else node number
};
#pragma pack(pop)
static_assert(sizeof(SegEntry) == 12, "SEGS entries are 12 bytes");
static_assert(sizeof(SSectorEntry) == 4, "SSECTORS entries are 4 bytes");
static_assert(sizeof(NodeEntry) == 28, "NODES entries are 28 bytes");

struct BspSplitVertex;

// A working seg. The fields from start to dist are exactly one SEGS entry.
struct TSeg {
  int16_t start, end;
  uint16_t angle;
  int16_t linedef;
  int16_t flip;
  int16_t dist;
  TSeg *next;
  // Copies of the vertices' coordinates and the sector the seg faces, kept so
  // that the quadratic loops need not reach into the level tables.
  int32_t sx, sy, ex, ey;
  int16_t sector;
  // The split vertices at the ends, null for the level's own: their final
  // numbers are given when the whole tree is known.
  BspSplitVertex *vstart, *vend;
};
static_assert(offsetof(TSeg, dist) == 10, "a TSeg starts with one SEGS entry");

// A vertex made by a split, listed with the others its division made.
struct BspSplitVertex {
  int16_t x, y;
  int32_t number;  // final vertex number
  BspSplitVertex *next;
};

// A node of the tree. The fields from x to lchild are exactly one NODES entry.
struct TNode {
  int16_t x, y, dx, dy;
  int16_t rbox[4];
  int16_t lbox[4];
  uint16_t rchild, lchild;  // subsector | 0x8000, or the child's num (0 until ReverseNodes)
  TNode *rnode, *lnode;     // child nodes, or null when the child is a subsector
  uint16_t num;             // final number, given by ReverseNodes
  // What the numbering of the finished tree needs: the vertices the node's
  // division made, in order, and the seg list of each subsector child.
  BspSplitVertex *made;
  TSeg *rsegs, *lsegs;
};
static_assert(offsetof(TNode, lchild) == 26, "a TNode starts with one NODES entry");

// Bit of a child number that marks a subsector.
constexpr uint16_t BSP_SSECTOR_BIT = 0x8000;

// What the lump formats can number; a level beyond them is refused, or, when
// bsp_extended_nodes allows, written in the extended form (XNOD) as far as
// the seg and vertex numbers the builder keeps in 16 bits reach.
constexpr int32_t BSP_MAX_SEGS = 32767;
constexpr int32_t BSP_MAX_SSECTORS = 32767;
constexpr int32_t BSP_MAX_NODES = 32767;
constexpr int32_t BSP_MAX_VERTICES = 32767;
constexpr int32_t BSP_MAX_EXTENDED_SEGS = 65535;
constexpr int32_t BSP_MAX_EXTENDED_VERTICES = 65535;

// Whether a build may write extended nodes (true unless asked for a level
// that vanilla engines read); set before a build, read by its threads.
extern bool bsp_extended_nodes;
inline int32_t BspMaxSegs() { return bsp_extended_nodes ? BSP_MAX_EXTENDED_SEGS : BSP_MAX_SEGS; }
inline int32_t BspMaxVertices() { return bsp_extended_nodes ? BSP_MAX_EXTENDED_VERTICES : BSP_MAX_VERTICES; }

// Flags of the side test (DoLinesIntersect): start point in the high nibble,
// end point in the low one.
enum {
  SIDE_END_ON = 0x01,
  SIDE_END_LEFT = 0x02,
  SIDE_END_RIGHT = 0x04,
  SIDE_START_ON = 0x10,
  SIDE_START_LEFT = 0x20,
  SIDE_START_RIGHT = 0x40,
};

// --- Module state: nodes/nodes_context.h ---

// --- Phases, in calling order ---

// Builds the initial seg list from all linedefs into tsegs, counts it in
// num_tsegs, and sets num_verts to NumVertexes. Refuses (ProgError) a linedef
// that names a missing vertex or sidedef, and more segs than SEGS can number.
TSeg *CreateSegs();
// Sets lminx..lmaxy to the extent of the start and end vertices of the list
// (32767 / -32767 when the list is empty).
void FindLimits(TSeg *list);
// Builds the subtree of a list that must be divided, consuming the list.
// Returns null when bsp_node_progress reported an abort; the partial tree is
// then left for FreeBSPData. Needs no stack depth beyond a constant.
TNode *CreateNode(TSeg *list);
// Picks the partition, sets node_x..node_dy, splits what it crosses (adding
// vertices), and hands back the two halves; the given list is consumed.
// Fatal "Couldn't pick nodeline!" when the list is empty.
void DivideSegs(TSeg *list, TSeg **right, TSeg **left);
// The partition candidate of the list with the lowest cost; the first seg
// when none leaves segs on both sides; null for an empty list.
TSeg *PickNode(TSeg *list);
// 1 when the list must be divided further (more than one sector, or some seg
// lies partly left of another's line), 0 when it can become a subsector.
int16_t IsItConvex(TSeg *list);
// Appends the list's segs to psegs and one entry to ssectors; returns the new
// subsector's number. The list stays allocated until FreeBSPData.
int16_t CreateSSector(TSeg *list);
// Numbers the tree in post order (right subtree, left subtree, node) and
// fills pnodes; allocates pnodes for num_nodes entries when it is null.
void ReverseNodes(TNode *node);
// Frees every seg, tree node and output table of the build and zeroes the
// counts; safe to call at any time, also after a fatal error mid-build.
void FreeBSPData();

// --- Geometry helpers on the module state ---

// Side flags (SIDE_*) of the line under test against the partition, with
// crossings within less than 2 units of an end treated as touching there.
int16_t DoLinesIntersect();
// Integer intersection of the partition line with the line under test,
// rounded half away from zero. Fatal for a zero-length line.
void ComputeIntersection(int16_t *outx, int16_t *outy);
// Offset of a seg's start along its linedef: from the linedef's start vertex
// for a first-side seg, from its end vertex for a second-side seg.
int16_t SplitDist(TSeg *seg);
// Binary angle of a direction: 65536 to the circle, 0 east, 16384 north.
uint16_t ComputeAngle(int32_t dx, int32_t dy);

#endif
