// Moving level tables to temporary files when the heap runs out, and back
// when an operation declares them needed.
#ifndef ZEL_SWAPMEM_H
#define ZEL_SWAPMEM_H

#include <cstdint>

// Need flags of the swappable tables (and of kinds that hold no table).
extern int16_t NeedThings, NeedLineDefs, NeedSideDefs, NeedVertexes, NeedSectors;
extern int16_t NeedSegs, NeedSSector, NeedNodes, NeedPSegs;
// File-name slots: the table's temporary file, or "..." when it is not on disk.
extern char ThingsH[128], LineDefsH[128], SideDefsH[128], VertexesH[128], SectorsH[128];
extern char SegsH[128], SSectorsH[128], NodesH[128], PSegsH[128];

// Lets the swapper move a table to disk: block holds the table's pointer,
// count16 or count32 (the other null) its number of records. The owner of
// the table registers it; the kinds are things, linedefs, sidedefs,
// vertices, sectors and the node builder's output segs.
void RegisterSwapTable(int kind, void **block, int16_t *count16, int32_t *count32, uint32_t record_size);

// Marks every table as not on disk and lets the allocators call FreeSomeMemory.
void InitSwap();
// Swaps out every table in memory with a count above 0 that is not needed.
void FreeSomeMemory();
// Declares the tables needed (kind codes ended by 0) and brings them back.
void ObjectsNeeded(int kind, ...);
// Takes kind codes like ObjectsNeeded but changes no need flag; brings back
// the tables already declared needed.
void SwapObject(int kind, ...);

// Reads a table back from the file named in slot (which becomes "...") and
// deletes the file; null when the slot names no file.
void *SwapIn(char *slot, uint32_t size);
// Writes a block to a new temporary file named in slot, then frees the block.
void SwapOut(void *block, char *slot, uint32_t size);

// Deletes the temporary file of a table that is being freed, without reading it.
void ForgetSwappedObject(int kind);
// Deletes every temporary file and marks every table as not on disk (the
// fatal-error path and program exit: nothing is read back).
void DiscardSwapFiles();

#endif
