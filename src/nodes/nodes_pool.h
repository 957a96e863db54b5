// Record storage of one node build: segs and tree nodes are carved from
// large blocks, so that a build (or a build cut short by a fatal error) is
// released at once by FreeBSPPool.
#ifndef ZEL_NODES_POOL_H
#define ZEL_NODES_POOL_H

#include "nodes/nodes_bsp.h"

// A zeroed seg record, valid until FreeBSPPool.
TSeg *NewSeg();
// A zeroed tree node record, valid until FreeBSPPool.
TNode *NewTNode();
// Frees every record handed out since the last call.
void FreeBSPPool();

#endif
