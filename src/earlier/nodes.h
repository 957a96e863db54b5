// The earlier edition's node builder: segs in linked lists, the partition
// with the fewest splits and then the best balance, splits that add real
// vertices to the level's vertex table, the right half of every node built
// before the left. The same level always gives the same tables.
//
// Geometry is done on 16-bit map coordinates; cross products are formed in
// 32 bits with 32-bit wrap; the intersection point is computed in doubles
// and truncated.
//
// The fatal conditions go through ProgError; the save runs a build under a
// FatalErrorTrap, so they end the save, and FreeBuild() then releases what
// the build had made.
#ifndef ZEL_EARLIER_NODES_H
#define ZEL_EARLIER_NODES_H

#include <cstdint>
#include <cstdio>

namespace earlier {

// One seg. The six fields after next are one SEGS entry.
struct Seg {
  Seg *next;
  int16_t start, end;  // vertex numbers
  uint16_t angle;      // binary angle, 65536 to the circle, 0 east, 16384 north
  int16_t linedef;
  int16_t flip;  // 0: from the linedef's start to its end; 1: the other way
  int16_t dist;  // offset of start from the vertex where the seg's side begins
};

// One subsector. The two fields after next are one SSECTORS entry.
struct SSector {
  SSector *next;
  int16_t num;    // number of segs
  int16_t first;  // number of its first seg
};

// One node of the tree. Boxes hold the start and end vertices of each half.
struct Node {
  int16_t x, y, dx, dy;                // partition start and end minus start
  int16_t miny1, maxy1, minx1, maxx1;  // right half
  int16_t miny2, maxy2, minx2, maxx2;  // left half
  uint16_t child1, child2;             // subsector | 0x8000, or the child node's num once written
  Node *node1, *node2;                 // child nodes, or null for a subsector
  int16_t num;                         // the node's number, set when it is written
};

// Bit of a child number that marks a subsector.
constexpr uint16_t SSECTOR_BIT = 0x8000;

// What the lump formats can number; a build beyond them is refused.
constexpr int32_t MAX_SEGS = 32767;      // SSECTORS numbers its first seg in 16 bits
constexpr int32_t MAX_SSECTORS = 32767;  // the low 15 bits of a child
constexpr int32_t MAX_NODES = 32767;     // a node child has bit 15 clear
constexpr int32_t MAX_VERTEXES = 32767;  // NumVertexes is 16-bit

// The output segs in subsector order, their tail and count; the same for the
// subsectors; the root of the tree and the number of nodes written.
extern Seg *Segs, *LastSeg;
extern int32_t NumSegs;
extern SSector *SSectors, *LastSSector;
extern int32_t NumSSectors;
extern Node *Nodes;
extern int32_t NumNodes;

// --- Phases, in calling order ---

// The seg list of all linedefs in number order: a seg along the first side,
// then one against it along the second. Refuses (ProgError) a linedef of no
// length or naming a missing vertex or sidedef, and more segs than SEGS holds.
Seg *CreateSegList();
// Builds the tree of the whole seg list, which is always divided once, and
// consumes the list. When no partition leaves segs on both sides and the
// segs all face one sector, the list becomes the only subsector and the
// result is null. Uses no stack depth beyond a constant.
Node *CreateNodes(Seg *seglist);
// 1 when the list must be divided: its segs face more than one sector, or
// one seg starts where another ends with a left turn; else 0.
int16_t NeedFurtherDivision(const Seg *seglist);
// Appends the list to Segs as a new subsector; returns its number.
int16_t CreateSSector(Seg *seglist);
// Writes the subtree in post order (children before parents, the right one
// first), numbering its nodes from NumNodes on. Null writes nothing.
void SaveNodes(FILE *file, Node *node);
// Writes the SEGS and SSECTORS entries of the build.
void SaveSegs(FILE *file);
void SaveSSectors(FILE *file);
// Frees the subtree's node records.
void ForgetNodes(Node *node);
// Frees every record of the last build, zeroes the counts and drops the
// vertices its splits added. Safe at any time, also after a fatal error.
void FreeBuild();

// --- Geometry ---

// Where (x1, y1)-(x2, y2) crosses the line of the nodeline, truncated towards
// zero: 1 when there is such a point and it is no end point of either, else 0.
int16_t ComputeIntersection(int16_t *x, int16_t *y, const Seg *nodeline, const Seg *seg);
// Binary angle of a direction, rounded by adding a half before truncation.
uint16_t ComputeAngle(int32_t dx, int32_t dy);
// Length of a direction, rounded.
int16_t ComputeDist(int32_t dx, int32_t dy);
// Sector the seg faces (of its linedef's second sidedef when flip is 1).
int16_t SectorOfSeg(const Seg *seg);

// Appends the vertex a split makes to the level's vertex table (NumVertexes
// grows) and returns its number; refuses more than MAX_VERTEXES. The table
// holds (x, y), the truncation of the point (exact_x, exact_y) where the cut
// really lies; the build goes on with that exact point.
int16_t AddSplitVertex(int16_t x, int16_t y);
int16_t AddSplitVertex(int16_t x, int16_t y, double exact_x, double exact_y);
// Where vertex v really lies: its coordinates, or for a vertex of a split
// the exact point of the cut. True when that point is not a whole one.
bool ExactPointOf(int16_t v, double *x, double *y);
// Vertices of the table before the first split of the build.
extern int16_t VertexesBeforeBuild;
// Removes the vertices that the build's splits added.
void DropSplitVertexes();

// The counts on screen while graphics mode is on: 3 the sidedefs, 4 the
// vertices, 6 the segs and subsectors.
void ShowProgress(int16_t kind);

}  // namespace earlier

#endif
