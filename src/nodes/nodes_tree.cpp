#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "core/memory.h"
#include "core/zel.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_classify.h"
#include "nodes/nodes_context.h"
#include "nodes/nodes_pool.h"
#include "nodes/nodes_segs.h"
#include "nodes/nodes_threads.h"

namespace {

// The output blocks grow by half so that a large level does not reallocate
// once per seg.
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
  if (tail)
    tail->next = seg;
  else
    head = seg;
  tail = seg;
}

void CopyBox(const BspContext &b, int16_t box[4]) {
  box[0] = b.lmaxy;
  box[1] = b.lminy;
  box[2] = b.lminx;
  box[3] = b.lmaxx;
}

int32_t Length(const TSeg *list) {
  int32_t n = 0;
  for (; list; list = list->next) n++;
  return n;
}

}  // namespace

void DivideSegs(TSeg *list, TSeg **right, TSeg **left) {
  BspContext &b = Bsp();
  TSeg *best = PickNode(list);
  if (!best) ProgError("Couldn't pick nodeline!");
  if (list == b.tsegs) b.tsegs = nullptr;
  b.node_x = (int16_t)best->sx;
  b.node_y = (int16_t)best->sy;
  b.node_dx = (int16_t)(best->ex - best->sx);
  b.node_dy = (int16_t)(best->ey - best->sy);
  b.node_made = nullptr;
  BspSplitVertex **made_tail = &b.node_made;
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
      BspSplitVertex *vertex = AppendSplitVertex(ix, iy);
      *made_tail = vertex;
      made_tail = &vertex->next;
      TSeg *tail = NewSeg();
      tail->start = (int16_t)vertex->number;
      tail->vstart = vertex;
      tail->end = s->end;
      tail->vend = s->vend;
      tail->angle = s->angle;
      tail->linedef = s->linedef;
      tail->flip = s->flip;
      tail->sx = ix;
      tail->sy = iy;
      tail->ex = s->ex;
      tail->ey = s->ey;
      tail->sector = s->sector;
      tail->dist = SplitDist(tail);
      s->end = (int16_t)vertex->number;
      s->vend = vertex;
      s->ex = ix;
      s->ey = iy;
      if (flags & SIDE_START_LEFT)
        Append(lhead, ltail, s);
      else
        Append(rhead, rtail, s);
      if (flags & SIDE_END_LEFT)
        Append(lhead, ltail, tail);
      else
        Append(rhead, rtail, tail);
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
      if (prev)
        prev->next = r->next;
      else
        rhead = r->next;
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
  BspContext &b = Bsp();
  if (b.num_ssectors >= BSP_MAX_SSECTORS)
    ProgError("Level too large: more than %ld subsectors", (long)BSP_MAX_SSECTORS);
  int32_t count = Length(list);
  if (b.num_psegs + count > BspMaxSegs()) ProgError("Level too large: more than %ld segs", (long)BspMaxSegs());
  Reserve(b.ssectors, b.ssectors_capacity, b.num_ssectors + 1);
  Reserve(b.psegs, b.psegs_capacity, b.num_psegs + count);
  SSectorEntry &entry = b.ssectors[b.num_ssectors];
  entry.first = (int16_t)b.num_psegs;
  for (TSeg *s = list; s; s = s->next) {
    SegEntry &out = b.psegs[b.num_psegs++];
    memcpy(&out, s, sizeof(SegEntry));
    // Numbers of split vertices are final only now.
    if (s->vstart) out.start = (int16_t)s->vstart->number;
    if (s->vend) out.end = (int16_t)s->vend->number;
  }
  entry.num = (int16_t)count;
  return (int16_t)b.num_ssectors++;
}

namespace {

// A subtree left for another thread: the list to build and where its root
// goes.
struct SubtreeTask {
  TSeg *list;
  TNode **slot;
};

// One step of the tree phase: a node made. The build's own thread asks
// bsp_node_progress; a subtree task counts the node for it and stops when
// asked to.
bool StepNode(BspContext &b) {
  if (b.shared_nodes) {
    b.shared_nodes->fetch_add(1, std::memory_order_relaxed);
    return !b.stop->load(std::memory_order_relaxed);
  }
  return !b.bsp_node_progress || b.bsp_node_progress();
}

void CountLeaf(BspContext &b, const TSeg *list) {
  (b.owner ? *b.owner : b).leaf_segs.fetch_add(Length(list), std::memory_order_relaxed);
}

// Builds the tree of list into *slot without numbering it: the subsector
// children keep their seg lists (rsegs, lsegs). Lists of at most defer_max
// segs are not built but left in *tasks, when it is not null. False when the
// build was stopped.
bool GrowTree(BspContext &b, TSeg *list, TNode **slot, int32_t defer_max, std::vector<SubtreeTask> *tasks) {
  // One frame per node whose right half is still to do; an explicit stack,
  // because a convex area of many sectors makes the tree as deep as it has
  // segs.
  struct Frame {
    TNode *node;
    TSeg *right;
    bool right_started;
  };
  std::vector<Frame> stack;
  TSeg *pending = list;  // a list to build a node for
  bool enter = true;     // whether pending waits for its node
  // Whether a half must be divided further here; false also when it went
  // to a task.
  auto divide_here = [&](TSeg *half, TNode **into) {
    if (tasks && Length(half) <= defer_max) {
      tasks->push_back({half, into});
      return false;
    }
    return true;
  };
  for (;;) {
    if (enter) {
      if (!StepNode(b)) return false;
      if (!b.shared_nodes && b.num_nodes >= BSP_MAX_NODES)
        ProgError("Level too large: more than %ld nodes", (long)BSP_MAX_NODES);
      TNode *node = NewTNode();
      *slot = node;
      TSeg *right, *left;
      DivideSegs(pending, &right, &left);
      b.num_nodes++;
      node->x = b.node_x;
      node->y = b.node_y;
      node->dx = b.node_dx;
      node->dy = b.node_dy;
      node->made = b.node_made;
      stack.push_back({node, right, false});
      FindLimits(left);
      CopyBox(b, node->lbox);
      node->lchild = 0;
      if (IsItConvex(left)) {
        enter = divide_here(left, &node->lnode);
        if (enter) {
          pending = left;
          slot = &node->lnode;
          continue;
        }
      } else {
        node->lsegs = left;
        CountLeaf(b, left);
        enter = false;
      }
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
    CopyBox(b, node->rbox);
    node->rchild = 0;
    if (IsItConvex(top.right)) {
      if (divide_here(top.right, &node->rnode)) {
        pending = top.right;
        enter = true;
        slot = &node->rnode;
      }
      continue;
    }
    node->rsegs = top.right;
    CountLeaf(b, top.right);
  }
  return true;
}

// Numbers the finished tree in the order a build on one thread meets it:
// a node's split vertices when it is divided, then its left child, then its
// right, a subsector's segs when it is made.
void NumberTree(BspContext &b, TNode *root) {
  b.num_verts = NumVertexes;
  b.vertices.clear();
  std::vector<std::pair<TNode *, int>> stack;
  stack.push_back({root, 0});
  while (!stack.empty()) {
    TNode *n = stack.back().first;
    int &stage = stack.back().second;
    if (stage == 0) {
      for (BspSplitVertex *v = n->made; v; v = v->next) {
        if (b.num_verts >= BspMaxVertices())
          ProgError("Level too large: more than %ld vertices after splitting segs", (long)BspMaxVertices());
        v->number = b.num_verts++;
        b.vertices.push_back(Vertex{v->x, v->y});
      }
      stage = 1;
      if (n->lsegs) {
        n->lchild = (uint16_t)CreateSSector(n->lsegs) | BSP_SSECTOR_BIT;
      } else {
        stack.push_back({n->lnode, 0});
        continue;
      }
    }
    if (stage == 1) {
      stage = 2;
      if (n->rsegs) {
        n->rchild = (uint16_t)CreateSSector(n->rsegs) | BSP_SSECTOR_BIT;
      } else {
        stack.push_back({n->rnode, 0});
        continue;
      }
    }
    stack.pop_back();
  }
}

// Below this many segs the subtrees are not worth a task each.
constexpr int32_t kSubtreeSegs = 32;

// The subtrees of one build, shared by the threads that build them.
struct SubtreeRun {
  std::vector<SubtreeTask> *tasks = nullptr;
  std::vector<std::unique_ptr<BspContext>> *contexts = nullptr;
  std::vector<std::exception_ptr> errors;  // per task
  std::atomic<size_t> next{0};
  std::atomic<int32_t> nodes{0};
  std::atomic<bool> stop{false};
  // The build thread's alone: the nodes it has reported, and its hook.
  int32_t reported = 0;
  int16_t (*progress)() = nullptr;
  bool aborted = false;
};

// On the build's own thread: one progress step per node the tasks made.
void ReportSubtreeNodes(SubtreeRun &run) {
  if (run.aborted) return;
  int32_t made = run.nodes.load(std::memory_order_relaxed);
  while (run.reported < made) {
    run.reported++;
    if (run.progress && !run.progress()) {
      run.aborted = true;
      run.stop.store(true, std::memory_order_relaxed);
      return;
    }
  }
}

void BuildSubtrees(void *context, int k) {
  SubtreeRun &run = *static_cast<SubtreeRun *>(context);
  BspContext &mine = *(*run.contexts)[(size_t)k];
  BspContextScope scope(&mine);
  for (;;) {
    if (run.stop.load(std::memory_order_relaxed)) return;
    size_t i = run.next.fetch_add(1, std::memory_order_relaxed);
    if (i >= run.tasks->size()) return;
    SubtreeTask &task = (*run.tasks)[i];
    try {
      GrowTree(mine, task.list, task.slot, 0, nullptr);
    } catch (...) {
      run.errors[i] = std::current_exception();
      run.stop.store(true, std::memory_order_relaxed);
    }
    if (k == 0) ReportSubtreeNodes(run);
  }
}

void PollSubtrees(void *context) { ReportSubtreeNodes(*static_cast<SubtreeRun *>(context)); }

}  // namespace

TNode *CreateNode(TSeg *list) {
  ObjectsNeeded(KIND_VERTEX, KIND_LINEDEF, KIND_SIDEDEF, KIND_SEGMENT, KIND_NODE, KIND_PSEGS, 0);
  BspContext &b = Bsp();
  TNode *root = nullptr;
  const int32_t segs = Length(list);
  const int threads = BspThreadsFor(segs);
  b.build_threads = threads;
  std::vector<SubtreeTask> tasks;
  // The top of the tree here, weighing its long lists on every thread; the
  // subtrees below a few times the threads' share, on the threads at once.
  const int32_t defer_max = threads > 1 ? segs / (threads * 4) : 0;
  const bool defer = threads > 1 && defer_max >= kSubtreeSegs;
  bool grown = GrowTree(b, list, &root, defer_max, defer ? &tasks : nullptr);
  b.build_threads = 0;
  if (!grown) return nullptr;
  if (!tasks.empty()) {
    // The largest first, so that no thread is left with a long one at the end.
    std::vector<int32_t> lengths;
    lengths.reserve(tasks.size());
    for (const SubtreeTask &t : tasks) lengths.push_back(Length(t.list));
    std::vector<size_t> order(tasks.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return lengths[x] > lengths[y]; });
    std::vector<SubtreeTask> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(tasks[i]);

    SubtreeRun run;
    std::vector<std::unique_ptr<BspContext>> contexts;
    for (int k = 0; k < threads; k++) {
      contexts.push_back(std::make_unique<BspContext>());
      BspContext &c = *contexts.back();
      c.pool_from_heap = false;
      c.weigh_in_parallel = false;
      c.owner = &b;
      c.shared_nodes = &run.nodes;
      c.stop = &run.stop;
    }
    run.tasks = &sorted;
    run.contexts = &contexts;
    run.errors.resize(sorted.size());
    run.progress = b.bsp_node_progress;
    RunBspJob(threads, BuildSubtrees, &run, PollSubtrees, 20);
    ReportSubtreeNodes(run);
    // The records the tasks made stay with the build until it is freed.
    for (auto &c : contexts) {
      b.num_nodes += c->num_nodes;
      FreePickTables(*c);
      b.subtree_contexts.push_back(std::move(c));
    }
    // The first failure in the order a build on one thread meets it.
    std::exception_ptr first;
    size_t first_at = 0;
    for (size_t i = 0; i < sorted.size(); i++)
      if (run.errors[i] && (!first || order[i] < first_at)) {
        first = run.errors[i];
        first_at = order[i];
      }
    if (first) std::rethrow_exception(first);
    if (run.aborted) return nullptr;
    if (b.num_nodes > BSP_MAX_NODES) ProgError("Level too large: more than %ld nodes", (long)BSP_MAX_NODES);
  }
  NumberTree(b, root);
  return root;
}

void ReverseNodes(TNode *node) {
  if (!node) return;
  BspContext &b = Bsp();
  if (!b.pnodes) b.pnodes = static_cast<NodeEntry *>(GetFarMemory((uint32_t)b.num_nodes * sizeof(NodeEntry)));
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
    if (b.pnode_indx >= b.num_nodes) ProgError("BUG: more tree nodes than counted");
    memcpy(&b.pnodes[b.pnode_indx++], n, sizeof(NodeEntry));
    n->num = (uint16_t)b.num_pnodes++;
    stack.pop_back();
  }
}

void FreeBSPData() {
  BspContext &b = Bsp();
  FreeBSPPool();
  FreePickTables();
  for (auto &c : b.subtree_contexts) FreeBSPPool(*c);
  b.subtree_contexts.clear();
  b.tsegs = nullptr;
  b.nodelist = nullptr;
  FreeFarMemory(b.psegs);
  FreeFarMemory(b.ssectors);
  FreeFarMemory(b.pnodes);
  b.psegs = nullptr;
  b.ssectors = nullptr;
  b.pnodes = nullptr;
  b.psegs_capacity = b.ssectors_capacity = 0;
  b.num_tsegs = b.num_psegs = b.num_ssectors = b.num_pnodes = b.pnode_indx = b.num_nodes = 0;
  b.vertices.clear();
  b.vertices.shrink_to_fit();
  std::vector<uint8_t>().swap(b.xnod);
  b.node_made = nullptr;
  b.leaf_segs.store(0);
  b.build_threads = 0;
}
