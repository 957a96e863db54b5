// Record storage of one build: segs and subsectors are carved from large
// blocks, so that a build cut short by an error is released at once.
#ifndef ZEL_EARLIER_NODES_POOL_H
#define ZEL_EARLIER_NODES_POOL_H

#include "earlier/nodes.h"

namespace earlier {

// A zeroed record, valid until FreeRecords.
Seg *NewSeg();
SSector *NewSSector();
// Frees every record handed out since the last call.
void FreeRecords();

}  // namespace earlier

#endif
