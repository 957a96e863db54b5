// The kind codes of a level's objects and tables.
#ifndef ZEL_LEVEL_KINDS_H
#define ZEL_LEVEL_KINDS_H

// Object kind codes; the edit modes are 1, 2, 4 and 8.
enum {
  KIND_THING = 1,
  KIND_LINEDEF = 2,
  KIND_SIDEDEF = 3,
  KIND_VERTEX = 4,
  KIND_SEGMENT = 5,
  KIND_SSECTOR = 6,
  KIND_NODE = 7,
  KIND_SECTOR = 8,
  KIND_REJECT = 9,
  KIND_BLOCKMAP = 10,
  KIND_PSEGS = 11,  // the node builder's output segs, for the swapper
};

#endif
