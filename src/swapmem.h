// Moving level tables to temporary files when the heap runs out, and back
// when an operation declares them needed.
#ifndef ZEL_SWAPMEM_H
#define ZEL_SWAPMEM_H

// Marks every table as not on disk and lets the allocators call FreeSomeMemory.
void InitSwap();
// Swaps out every table in memory with a count above 0 that is not needed.
void FreeSomeMemory();
// Declares the tables needed (kind codes ended by 0) and brings them back.
void ObjectsNeeded(int kind, ...);

#endif
