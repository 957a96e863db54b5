// The node builder's state: everything one build (or one subtree of it,
// built on a thread of its own) works on, in one object. The field names
// are the builder's own names for them.
#ifndef ZEL_NODES_CONTEXT_H
#define ZEL_NODES_CONTEXT_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "level/levels.h"
#include "nodes/nodes_bsp.h"

struct PickTable;
struct BspPoolBlock;

struct BspContext {
  // The partition line: start, end, and start minus end.
  int32_t psx = 0, psy = 0, pex = 0, pey = 0, pdx = 0, pdy = 0;
  // The line under test.
  int32_t lsx = 0, lsy = 0, lex = 0, ley = 0;
  // The partition of the node being built and the vertices its division
  // made, handed from DivideSegs to CreateNode.
  int16_t node_x = 0, node_y = 0, node_dx = 0, node_dy = 0;
  BspSplitVertex *node_made = nullptr;
  // The extent found by the last FindLimits.
  int16_t lminx = 0, lmaxx = 0, lminy = 0, lmaxy = 0;

  // The initial seg list and its length. CreateNode consumes the list, so
  // tsegs is null once the tree is built. It is a chain of separate records:
  // the swapper must not treat it as one block.
  TSeg *tsegs = nullptr;
  int32_t num_tsegs = 0;
  // The output tables and their counts.
  SegEntry *psegs = nullptr;
  int32_t num_psegs = 0;
  SSectorEntry *ssectors = nullptr;
  int32_t num_ssectors = 0;
  NodeEntry *pnodes = nullptr;
  int32_t num_pnodes = 0, pnode_indx = 0;
  int32_t psegs_capacity = 0, ssectors_capacity = 0;
  // The root of the tree and the number of tree nodes made.
  TNode *nodelist = nullptr;
  int32_t num_nodes = 0;
  // Vertices of the build: the level's NumVertexes, then one per split. The
  // split vertices are the builder's own (vertices), numbered from
  // NumVertexes; the level's table is not touched.
  int32_t num_verts = 0;
  std::vector<Vertex> vertices;
  // The NODES lump in the extended form, when the level needs it (then SEGS
  // and SSECTORS are empty and VERTEXES holds the level's own vertices).
  std::vector<uint8_t> xnod;

  // Called once per tree node made; returns 1 to go on, 0 when the user
  // confirmed an abort. The writer points it at Progress(); null: go on.
  int16_t (*bsp_node_progress)() = nullptr;

  // Record storage (see nodes_pool.h): from the level heap for the build
  // itself, from the C++ heap for a subtree on another thread.
  BspPoolBlock *pool_blocks = nullptr;
  char *pool_cursor = nullptr;
  char *pool_limit = nullptr;
  bool pool_from_heap = true;
  // The partition choice's working tables (nodes_classify.cpp), and the
  // threads it may weigh candidates on (one within a subtree task).
  PickTable *pick = nullptr;
  std::vector<std::vector<int32_t>> *near_leaves = nullptr;
  bool weigh_in_parallel = true;
  int build_threads = 0;  // the threads of the build under way; 0: BspThreads()
  // Segs that have reached a subsector, for the progress display; a subtree
  // task counts its own into its owner's.
  std::atomic<int32_t> leaf_segs{0};
  // Within a subtree task: the build's context, the nodes made (for the
  // progress the build's own thread shows) and its stop request.
  BspContext *owner = nullptr;
  std::atomic<int32_t> *shared_nodes = nullptr;
  std::atomic<bool> *stop = nullptr;
  // The contexts of the subtrees built on other threads, kept with their
  // records until the build is freed.
  std::vector<std::unique_ptr<BspContext>> subtree_contexts;
};

// The build's own context, on the thread that runs the build.
extern BspContext bsp_build;
// The context of the calling thread: a subtree task's while it runs one,
// else bsp_build.
BspContext &Bsp();
// Makes context the calling thread's for its lifetime.
class BspContextScope {
 public:
  explicit BspContextScope(BspContext *context);
  ~BspContextScope();
  BspContextScope(const BspContextScope &) = delete;
  BspContextScope &operator=(const BspContextScope &) = delete;

 private:
  BspContext *previous_;
};

// A split vertex's coordinates, or a level vertex's, by number.
inline Vertex BspVertexAt(int32_t number) {
  if (number < NumVertexes) return Vertexes[number];
  return Bsp().vertices[(size_t)(number - NumVertexes)];
}

#endif
