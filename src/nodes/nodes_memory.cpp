/*
 * Runs the node builder on the loaded level and copies its result into the caller's tree. The work
 * goes through the shared bsp_build, so that is freed before and after, and its hooks are put back
 * at the end.
 */
#include "nodes/nodes_memory.h"

#include <new>

#include "core/zel.h"
#include "level/swapmem.h"
#include "nodes/nodes_classify.h"
#include "nodes/nodes_context.h"
#include "nodes/nodes_progress.h"
#include "nodes/nodes_references.h"

std::string BSP_BuildTree(BspTree *tree) {
  *tree = BspTree{};
  std::string why;
  FreeBSPData();
  // Nothing may stop or show this build: it has no progress box.
  StopEverything = 0;
  int16_t (*progress)() = bsp_build.bsp_node_progress;
  int16_t (*poll)() = bsp_weigh_poll;
  bsp_build.bsp_node_progress = nullptr;
  bsp_weigh_poll = nullptr;
  {
    FatalErrorTrap trap;
    try {
      bsp_build.num_verts = NumVertexes;
      CheckLevelReferences();
      bsp_build.tsegs = CreateSegs();
      if (bsp_build.num_tsegs == 1) ProgError("The level has a single seg: at least two are needed to build its nodes");
      FindLimits(bsp_build.tsegs);
      bsp_build.nodelist = CreateNode(bsp_build.tsegs);
      // CreateNode has consumed this list.
      bsp_build.tsegs = nullptr;
      if (!bsp_build.nodelist) ProgError("Couldn't pick nodeline!");
      ReverseNodes(bsp_build.nodelist);
      ObjectsNeeded(KIND_VERTEX, 0);
      // Split vertices follow the level's own: with 100 level vertices, the first split vertex is
      // number 100.
      tree->vertices.assign(Vertexes, Vertexes + NumVertexes);
      tree->vertices.insert(tree->vertices.end(), bsp_build.vertices.begin(), bsp_build.vertices.end());
      ObjectsNeeded(0);
      tree->segs.assign(bsp_build.psegs, bsp_build.psegs + bsp_build.num_psegs);
      tree->ssectors.assign(bsp_build.ssectors, bsp_build.ssectors + bsp_build.num_ssectors);
      tree->nodes.assign(bsp_build.pnodes, bsp_build.pnodes + bsp_build.num_pnodes);
    } catch (const FatalError &e) {
      why = e.what();
    } catch (const std::bad_alloc &) {
      why = "out of memory while building the nodes";
    }
  }
  // Runs after success and failure alike; the tree holds its own copies by now.
  FreeBSPData();
  bsp_build.bsp_node_progress = progress;
  bsp_weigh_poll = poll;
  // Memory may run out between the copies, say with vertices filled but segs not, so a partial
  // tree is dropped.
  if (!why.empty()) *tree = BspTree{};
  return why;
}
