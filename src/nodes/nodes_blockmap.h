// The blockmap: for every 128 x 128 block of the map, the linedefs that
// touch it, as the game's collision code reads them.
#ifndef ZEL_NODES_BLOCKMAP_H
#define ZEL_NODES_BLOCKMAP_H

#include <cstdint>

// Extent of the initial segs, copied from FindLimits by the build.
extern int16_t mapminx, mapmaxx, mapminy, mapmaxy;
// Header words: origin x, origin y, columns, rows.
extern int16_t blockhead[4];
// Offset of each block's list in 16-bit words from the start of the lump.
extern uint16_t *blockptrs;
extern uint32_t blockptrs_size;  // bytes
// The lists: per block 0, the linedef numbers, 0xFFFF.
extern uint16_t *blocklists;
extern uint32_t blockmap_size;  // bytes of the lists

// Whether identical block lists are always written once (offsets pointing
// at the first copy). Without it they are shared only when the offsets would
// not fit in 16 bits otherwise. The editor's "packblockmap" setting.
extern int16_t bsp_pack_blockmap;
// Whether the last blockmap built has its identical lists shared.
extern bool blockmap_shared;
// Whether a blockmap that does not fit even shared may be left empty (for a
// level that needs an engine reading extended nodes, which builds its own
// then), and whether the last one was.
extern bool bsp_blockmap_may_be_empty;
extern bool blockmap_empty;

// Builds the header, offsets and lists from the extent and all linedefs.
// Returns the size of the lists in bytes, or -1 when the user aborted.
// A blockmap whose offsets do not fit in 16 bits even with identical lists
// shared is refused through ProgError.
int32_t CreateBlockmap();

// Frees the offsets and lists of the last build.
void FreeBlockmap();

#endif
