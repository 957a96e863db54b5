#include <cstring>
#include <vector>

#include "level/levels.h"
#include "core/memory.h"
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_classify.h"
#include "nodes/nodes_pool.h"
#include "nodes/nodes_segs.h"
#include "level/swapmem.h"
#include "core/zel.h"

int16_t node_x, node_y, node_dx, node_dy;
SSectorEntry *ssectors = nullptr;
int32_t num_ssectors = 0;
NodeEntry *pnodes = nullptr;
int32_t num_pnodes = 0, pnode_indx = 0;
TNode *nodelist = nullptr;
int32_t num_nodes = 0;
int16_t (*bsp_node_progress)() = nullptr;

namespace {

// Entries the output blocks hold; they grow by half so that a large level
// does not reallocate once per seg.
int32_t psegs_capacity = 0;
int32_t ssectors_capacity = 0;

template <typename T>
void Reserve(T *&table, int32_t &capacity, int32_t needed) {
  if (needed <= capacity) return;
  int32_t grown = capacity + capacity / 2 + 256;
  if (grown < needed) grown = needed;
  table = static_cast<T *>(table ? ResizeFarMemory(table, (uint32_t)grown * sizeof(T))
                                 : GetFarMemory((uint32_t)grown * sizeof(T)));
  capacity = grown;
}

// Appends seg to the list ending at tail.
inline void Append(TSeg *&head, TSeg *&tail, TSeg *seg) {
  seg->next = nullptr;
  if (tail) tail->next = seg; else head = seg;
  tail = seg;
}

void CopyBox(int16_t box[4]) {
  box[0] = lmaxy;
  box[1] = lminy;
  box[2] = lminx;
  box[3] = lmaxx;
}

}  // namespace

void DivideSegs(TSeg *list, TSeg **right, TSeg **left) {
  TSeg *best = PickNode(list);
  if (!best) ProgError("Couldn't pick nodeline!");
  if (list == tsegs) tsegs = nullptr;
  node_x = (int16_t)best->sx;
  node_y = (int16_t)best->sy;
  node_dx = (int16_t)(best->ex - best->sx);
  node_dy = (int16_t)(best->ey - best->sy);
  Partition p = PartitionOf(best);

  // The records move to the halves instead of being copied: the halves see
  // the same segs in the same order either way.
  TSeg *rhead = nullptr, *rtail = nullptr, *lhead = nullptr, *ltail = nullptr;
  TSeg *s = list;
  while (s) {
    TSeg *next = s->next;
    if (s == best) {
      Append(rhead, rtail, s);
      s = next;
      continue;
    }
    int16_t flags = SideFlags(p, s);
    if (IsSplit(flags)) {
      int16_t ix, iy;
      IntersectionOf(p.sx, p.sy, p.ex, p.ey, s->sx, s->sy, s->ex, s->ey, &ix, &iy);
      int16_t vertex = AppendSplitVertex(ix, iy);
      TSeg *tail = NewSeg();
      tail->start = vertex;
      tail->end = s->end;
      tail->angle = s->angle;
      tail->linedef = s->linedef;
      tail->flip = s->flip;
      tail->sx = ix;
      tail->sy = iy;
      tail->ex = s->ex;
      tail->ey = s->ey;
      tail->sector = s->sector;
      tail->dist = SplitDist(tail);
      s->end = vertex;
      s->ex = ix;
      s->ey = iy;
      if (flags & SIDE_START_LEFT) Append(lhead, ltail, s); else Append(rhead, rtail, s);
      if (flags & SIDE_END_LEFT) Append(lhead, ltail, tail); else Append(rhead, rtail, tail);
    } else if (IsLeft(flags)) {
      Append(lhead, ltail, s);
    } else if (flags & (SIDE_START_RIGHT | SIDE_END_RIGHT)) {
      Append(rhead, rtail, s);
    } else if (OnLineGoesRight(p, s)) {
      Append(rhead, rtail, s);
    } else {
      Append(lhead, ltail, s);
    }
    s = next;
  }

  // Nothing on the left: the partition seg alone makes the left half.
  if (!lhead) {
    TSeg *prev = nullptr;
    for (TSeg *r = rhead; r; prev = r, r = r->next) {
      if (r != best) continue;
      if (prev) prev->next = r->next; else rhead = r->next;
      if (rtail == r) rtail = prev;
      break;
    }
    best->next = nullptr;
    lhead = best;
  }
  *right = rhead;
  *left = lhead;
}

int16_t CreateSSector(TSeg *list) {
  if (num_ssectors >= BSP_MAX_SSECTORS)
    ProgError("Level too large: more than %ld subsectors", (long)BSP_MAX_SSECTORS);
  int32_t count = 0;
  for (TSeg *s = list; s; s = s->next) count++;
  if (num_psegs + count > BSP_MAX_SEGS) ProgError("Level too large: more than %ld segs", (long)BSP_MAX_SEGS);
  Reserve(ssectors, ssectors_capacity, num_ssectors + 1);
  Reserve(psegs, psegs_capacity, num_psegs + count);
  SSectorEntry &entry = ssectors[num_ssectors];
  entry.first = (int16_t)num_psegs;
  for (TSeg *s = list; s; s = s->next) memcpy(&psegs[num_psegs++], s, sizeof(SegEntry));
  entry.num = (int16_t)count;
  return (int16_t)num_ssectors++;
}

TNode *CreateNode(TSeg *list) {
  ObjectsNeeded(KIND_VERTEX, KIND_LINEDEF, KIND_SIDEDEF, KIND_SEGMENT, KIND_NODE, KIND_PSEGS, 0);
  // One frame per node whose right half is still to do; an explicit stack,
  // because a convex area of many sectors makes the tree as deep as it has
  // segs.
  struct Frame {
    TNode *node;
    TSeg *right;
    bool right_started;
  };
  std::vector<Frame> stack;
  TNode *root = nullptr;
  TSeg *pending = list;   // a list to build a node for
  bool enter = true;      // whether pending waits for its node
  TNode **slot = &root;   // where that node goes
  for (;;) {
    if (enter) {
      if (bsp_node_progress && !bsp_node_progress()) return nullptr;
      if (num_nodes >= BSP_MAX_NODES) ProgError("Level too large: more than %ld nodes", (long)BSP_MAX_NODES);
      TNode *node = NewTNode();
      *slot = node;
      TSeg *right, *left;
      DivideSegs(pending, &right, &left);
      num_nodes++;
      node->x = node_x;
      node->y = node_y;
      node->dx = node_dx;
      node->dy = node_dy;
      stack.push_back({node, right, false});
      FindLimits(left);
      CopyBox(node->lbox);
      if (IsItConvex(left)) {
        node->lchild = 0;
        pending = left;
        slot = &node->lnode;
        continue;
      }
      node->lnode = nullptr;
      node->lchild = (uint16_t)CreateSSector(left) | BSP_SSECTOR_BIT;
      enter = false;
    }
    if (stack.empty()) break;
    Frame &top = stack.back();
    if (top.right_started) {
      stack.pop_back();
      continue;
    }
    top.right_started = true;
    TNode *node = top.node;
    FindLimits(top.right);
    CopyBox(node->rbox);
    if (IsItConvex(top.right)) {
      node->rchild = 0;
      pending = top.right;
      enter = true;
      slot = &node->rnode;
      continue;
    }
    node->rnode = nullptr;
    node->rchild = (uint16_t)CreateSSector(top.right) | BSP_SSECTOR_BIT;
  }
  return root;
}

void ReverseNodes(TNode *node) {
  if (!node) return;
  if (!pnodes) pnodes = static_cast<NodeEntry *>(GetFarMemory((uint32_t)num_nodes * sizeof(NodeEntry)));
  // Post order without recursion: right subtree, left subtree, the node.
  struct Frame {
    TNode *node;
    int stage;
  };
  std::vector<Frame> stack;
  stack.push_back({node, 0});
  while (!stack.empty()) {
    Frame &top = stack.back();
    TNode *n = top.node;
    if (top.stage == 0) {
      top.stage = 1;
      if (!(n->rchild & BSP_SSECTOR_BIT)) {
        if (!n->rnode) ProgError("BUG: a node without its right child");
        stack.push_back({n->rnode, 0});
        continue;
      }
    }
    if (top.stage == 1) {
      top.stage = 2;
      if (!(n->rchild & BSP_SSECTOR_BIT)) n->rchild = n->rnode->num;
      if (!(n->lchild & BSP_SSECTOR_BIT)) {
        if (!n->lnode) ProgError("BUG: a node without its left child");
        stack.push_back({n->lnode, 0});
        continue;
      }
    }
    if (!(n->lchild & BSP_SSECTOR_BIT)) n->lchild = n->lnode->num;
    if (pnode_indx >= num_nodes) ProgError("BUG: more tree nodes than counted");
    memcpy(&pnodes[pnode_indx++], n, sizeof(NodeEntry));
    n->num = (uint16_t)num_pnodes++;
    stack.pop_back();
  }
}

void FreeBSPData() {
  FreeBSPPool();
  FreePickTables();
  tsegs = nullptr;
  nodelist = nullptr;
  FreeFarMemory(psegs);
  FreeFarMemory(ssectors);
  FreeFarMemory(pnodes);
  psegs = nullptr;
  ssectors = nullptr;
  pnodes = nullptr;
  psegs_capacity = ssectors_capacity = 0;
  num_tsegs = num_psegs = num_ssectors = num_pnodes = pnode_indx = num_nodes = 0;
}
