// The tree: division of the seg lists, subsectors, and the writing of the
// three node lumps. Lists wait on an explicit stack, so that a deep tree
// needs no deep recursion.
#include <cstring>
#include <initializer_list>
#include <vector>

#include "earlier/nodes.h"
#include "earlier/nodes_classify.h"
#include "earlier/nodes_pool.h"
#include "level/levels.h"
#include "core/memory.h"
#include "core/zel.h"
#include "wad/wadutils.h"

namespace earlier {

Seg *Segs = nullptr, *LastSeg = nullptr;
int32_t NumSegs = 0;
SSector *SSectors = nullptr, *LastSSector = nullptr;
int32_t NumSSectors = 0;
Node *Nodes = nullptr;
int32_t NumNodes = 0;

namespace {

// Nodes made by the build so far, and the nodeline chosen last.
int32_t nodes_made = 0;
const Seg *last_nodeline = nullptr;

// A list waiting to become the right (1) or left (2) child of parent.
struct Pending {
  Node *parent;
  int side;
  Seg *list;
};

// The box of the start and end vertices of the list.
void BoxOf(const Seg *list, int16_t *miny, int16_t *maxy, int16_t *minx, int16_t *maxx) {
  *maxx = *maxy = -32768;
  *minx = *miny = 32767;
  for (const Seg *s = list; s; s = s->next)
    for (int16_t v : {s->start, s->end}) {
      const Vertex &p = Vertexes[v];
      if (p.x < *minx) *minx = p.x;
      if (p.x > *maxx) *maxx = p.x;
      if (p.y < *miny) *miny = p.y;
      if (p.y > *maxy) *maxy = p.y;
    }
}

// A node along nodeline, linked into the tree at *link before anything can
// fail, so that an error leaves it to ForgetNodes; divides the list.
Node *DivideAlong(Seg *list, const Line &line, Node **link, Seg **right, Seg **left, int16_t behind = -1) {
  if (nodes_made >= MAX_NODES) ProgError("too many Nodes (the NODES lump holds at most %ld)", (long)MAX_NODES);
  Node *node = static_cast<Node *>(GetMemory(sizeof(Node)));
  memset(node, 0, sizeof *node);
  *link = node;
  nodes_made++;
  node->x = (int16_t)line.x;
  node->y = (int16_t)line.y;
  node->dx = (int16_t)line.dx;
  node->dy = (int16_t)line.dy;
  DivideSegs(list, line, right, left, behind);
  if (!*right || !*left) ProgError("cannot split the Segs list (this is a BUG!)");
  return node;
}

void WriteWords(FILE *file, const int16_t *words, int count) {
  WriteLittle16s(file, reinterpret_cast<const uint16_t *>(words), (size_t)count);
}

void WriteNode(FILE *file, const Node *n) {
  const int16_t words[14] = {n->x,     n->y,     n->dx,    n->dy,    n->maxy1, n->miny1,           n->minx1,
                             n->maxx1, n->maxy2, n->miny2, n->minx2, n->maxx2, (int16_t)n->child1, (int16_t)n->child2};
  WriteWords(file, words, 14);
}

}  // namespace

Node *CreateNodes(Seg *seglist) {
  nodes_made = 0;
  last_nodeline = nullptr;
  Seg *nodeline = PickNodeline(seglist);
  if (!nodeline) {
    // A single convex sector needs no node: its segs are the only subsector.
    bool one_sector = seglist != nullptr;
    for (const Seg *s = seglist; s && one_sector; s = s->next) one_sector = SectorOfSeg(s) == SectorOfSeg(seglist);
    if (!one_sector) ProgError("nodeline not found (check if all sectors are closed)");
    CreateSSector(seglist);
    return nullptr;
  }
  last_nodeline = nodeline;
  Seg *right, *left;
  // A piece of a cut divides along its linedef's line.
  Node *root = DivideAlong(seglist, LineOf(nodeline), &Nodes, &right, &left);

  // The right half of every node is built before its left half.
  std::vector<Pending> stack;
  stack.push_back({root, 2, left});
  stack.push_back({root, 1, right});
  while (!stack.empty()) {
    Pending p = stack.back();
    stack.pop_back();
    Node *n = p.parent;
    if (p.side == 1)
      BoxOf(p.list, &n->miny1, &n->maxy1, &n->minx1, &n->maxx1);
    else
      BoxOf(p.list, &n->miny2, &n->maxy2, &n->minx2, &n->maxx2);
    if (!NeedFurtherDivision(p.list)) {
      uint16_t ss = (uint16_t)CreateSSector(p.list) | SSECTOR_BIT;
      if (p.side == 1)
        n->child1 = ss;
      else
        n->child2 = ss;
      continue;
    }
    nodeline = PickNodeline(p.list);
    Line line;
    int16_t behind = -1;
    if (nodeline) {
      if (nodeline == last_nodeline) ProgError("nodeline picked twice (this is a BUG!)");
      line = LineOf(nodeline);
    } else if (const Seg *over = PickOverlap(p.list)) {
      // No line parts these two; any other line would only cut both.
      line = LineOf(over);
      behind = SectorOfSeg(over);
    } else if (!PickDividingLine(p.list, &line)) {
      ProgError("nodeline not found (check if all sectors are closed)");
    }
    last_nodeline = nodeline;
    Node *child = DivideAlong(p.list, line, p.side == 1 ? &n->node1 : &n->node2, &right, &left, behind);
    if (p.side == 1)
      n->child1 = 0;
    else
      n->child2 = 0;
    stack.push_back({child, 2, left});
    stack.push_back({child, 1, right});
  }
  return root;
}

int16_t CreateSSector(Seg *seglist) {
  int32_t length = 0;
  Seg *tail = nullptr;
  for (Seg *s = seglist; s; s = s->next) {
    length++;
    tail = s;
  }
  if (NumSegs + length > MAX_SEGS)
    ProgError("too many Segs after splitting (the SEGS lump holds at most %ld)", (long)MAX_SEGS);
  if (NumSSectors >= MAX_SSECTORS)
    ProgError("too many SSectors (the SSECTORS lump holds at most %ld)", (long)MAX_SSECTORS);
  NumSSectors++;
  SSector *ss = NewSSector();
  ss->first = (int16_t)NumSegs;
  if (LastSSector)
    LastSSector->next = ss;
  else
    SSectors = ss;
  LastSSector = ss;
  if (LastSeg)
    LastSeg->next = seglist;
  else
    Segs = seglist;
  if (tail) LastSeg = tail;
  NumSegs += length;
  ss->num = (int16_t)(NumSegs - ss->first);
  ShowProgress(6);
  return (int16_t)(NumSSectors - 1);
}

void SaveSegs(FILE *file) {
  for (const Seg *s = Segs; s; s = s->next) {
    const int16_t words[6] = {s->start, s->end, (int16_t)s->angle, s->linedef, s->flip, s->dist};
    WriteWords(file, words, 6);
  }
}

void SaveSSectors(FILE *file) {
  for (const SSector *ss = SSectors; ss; ss = ss->next) {
    const int16_t words[2] = {ss->num, ss->first};
    WriteWords(file, words, 2);
  }
}

void SaveNodes(FILE *file, Node *node) {
  if (!node) return;
  // Post order: a node is written once both children are.
  std::vector<std::pair<Node *, bool>> stack;
  stack.push_back({node, false});
  while (!stack.empty()) {
    auto &top = stack.back();
    Node *n = top.first;
    if (!top.second) {
      top.second = true;
      // Pushed left first, so that the right subtree is written first.
      if (!(n->child2 & SSECTOR_BIT) && n->node2) stack.push_back({n->node2, false});
      if (!(n->child1 & SSECTOR_BIT) && n->node1) stack.push_back({n->node1, false});
      continue;
    }
    stack.pop_back();
    if (!(n->child1 & SSECTOR_BIT) && n->node1) n->child1 = (uint16_t)n->node1->num;
    if (!(n->child2 & SSECTOR_BIT) && n->node2) n->child2 = (uint16_t)n->node2->num;
    WriteNode(file, n);
    n->num = (int16_t)NumNodes++;
  }
}

void ForgetNodes(Node *node) {
  // Rotating each left child up turns the tree into a right-leaning chain,
  // so it is freed without a stack.
  while (node) {
    if (Node *l = node->node1) {
      node->node1 = l->node2;
      l->node2 = node;
      node = l;
    } else {
      Node *next = node->node2;
      FreeMemory(node);
      node = next;
    }
  }
}

void FreeBuild() {
  ForgetNodes(Nodes);
  Nodes = nullptr;
  FreeRecords();
  Segs = LastSeg = nullptr;
  SSectors = LastSSector = nullptr;
  NumSegs = NumSSectors = NumNodes = 0;
  nodes_made = 0;
  last_nodeline = nullptr;
  DropSplitVertexes();
}

}  // namespace earlier
