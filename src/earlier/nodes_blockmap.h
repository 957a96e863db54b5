// The earlier edition's BLOCKMAP, with its own line-in-box test, and its
// REJECT table of all zero bits.
#ifndef ZEL_EARLIER_NODES_BLOCKMAP_H
#define ZEL_EARLIER_NODES_BLOCKMAP_H

#include <cstdint>
#include <cstdio>

namespace earlier {

// 1 when the linedef touches the closed box: an end inside it, or a crossing
// of one of its edges within the box. Coordinates are 32-bit so that the
// last blocks of a map near the 16-bit edge do not wrap.
int16_t IsLineDefInside(int16_t linedef, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax);

// The blocks over a bounding box: the origin is each minimum rounded towards
// zero to a multiple of 8 and lowered by 8; blocks are 128 units square.
struct BlockGrid {
  int32_t x, y, columns, rows;
};
BlockGrid BlockGridOf(int16_t minx, int16_t miny, int16_t maxx, int16_t maxy);

// Writes the BLOCKMAP lump of every linedef over the box; returns its size
// in bytes. A grid or list offsets beyond the lump's 16-bit words are
// refused (ProgError) before anything is written.
int32_t WriteBlockmap(FILE *file, int16_t minx, int16_t miny, int16_t maxx, int16_t maxy);

// Writes a REJECT lump of sectors x sectors clear bits; returns its size.
int32_t WriteReject(FILE *file, int32_t sectors);

}  // namespace earlier

#endif
