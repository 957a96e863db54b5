// Record storage of one node build: segs, tree nodes and split vertices are
// carved from large blocks of the calling thread's context, so that a build
// (or a build cut short by a fatal error) is released at once by
// FreeBSPPool.
#ifndef ZEL_NODES_POOL_H
#define ZEL_NODES_POOL_H

#include "nodes/nodes_bsp.h"

struct BspContext;

// A zeroed seg record, valid until FreeBSPPool.
TSeg *NewSeg();
// A zeroed tree node record, valid until FreeBSPPool.
TNode *NewTNode();
// A zeroed split vertex record, valid until FreeBSPPool.
BspSplitVertex *NewSplitVertex();
// Frees every record handed out from the calling thread's context, or from
// the given one, since the last call.
void FreeBSPPool();
void FreeBSPPool(BspContext &context);

#endif
