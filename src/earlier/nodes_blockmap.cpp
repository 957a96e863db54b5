/*
 * Builds and writes two level lumps: a BLOCKMAP listing, for each 128-unit square, the linedefs
 * that touch it, and a REJECT table of clear bits. WriteBlockmap lays out the grid with
 * BlockGridOf, boxes every linedef, then asks IsLineDefInside about the blocks each box meets.
 * Header, offsets and lists gather in memory and reach the file only after the last size check.
 * The linedef and vertex tables must be loaded first.
 */
#include "earlier/nodes_blockmap.h"

#include <initializer_list>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "level/refs.h"
#include "core/zel.h"
#include "wad/wadutils.h"

namespace earlier {

namespace {

constexpr int32_t kBlock = 128;

// Where the edge at v of a box meets the line through (a1, b1)-(a2, b2),
// along the other axis. 64-bit products: a map wider than 46340 units would
// overflow 32 bits here and lose lines from their blocks.
inline int32_t Across(int32_t a1, int32_t b1, int32_t a2, int32_t b2, int32_t v) {
  // b1 and b2 must differ, which the callers' straddle tests ensure. The division truncates: (0,
  // 0)-(100, 30) at v = 10 along b gives 100 * 10 / 30 = 33.
  return a1 + (int32_t)((int64_t)(a2 - a1) * (v - b1) / (b2 - b1));
}

}  // namespace

int16_t IsLineDefInside(int16_t linedef, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax) {
  const LineDef &ld = LineDefs[linedef];
  int32_t x1 = Vertexes[ld.start].x, y1 = Vertexes[ld.start].y;
  int32_t x2 = Vertexes[ld.end].x, y2 = Vertexes[ld.end].y;
  if (x1 >= xmin && x1 <= xmax && y1 >= ymin && y1 <= ymax) return 1;
  if (x2 >= xmin && x2 <= xmax && y2 >= ymin && y2 <= ymax) return 1;
  // Both ends are outside by now, so only a crossing can touch the box. A line lying along y =
  // ymax is skipped here but caught below, where it crosses xmin.
  for (int32_t y : {ymin, ymax})
    if ((y1 > y) != (y2 > y)) {
      int32_t x = Across(x1, y1, x2, y2, y);
      if (xmin <= x && x <= xmax) return 1;
    }
  for (int32_t x : {xmin, xmax})
    if ((x1 > x) != (x2 > x)) {
      int32_t y = Across(y1, x1, y2, x2, x);
      if (ymin <= y && y <= ymax) return 1;
    }
  return 0;
}

BlockGrid BlockGridOf(int16_t minx, int16_t miny, int16_t maxx, int16_t maxy) {
  BlockGrid g;
  // Rounding towards zero raises a negative minimum by up to 7, so lowering by 8 keeps the origin
  // below it: -100 gives -96, then -104.
  g.x = minx / 8 * 8 - 8;
  g.y = miny / 8 * 8 - 8;
  // The added 1 counts the block holding maxx: from 88 to 1000, 912 / 128 = 7 makes 8 columns, the
  // last starting at 984.
  g.columns = (maxx - g.x) / kBlock + 1;
  g.rows = (maxy - g.y) / kBlock + 1;
  return g;
}

int32_t WriteBlockmap(FILE *file, int16_t minx, int16_t miny, int16_t maxx, int16_t maxy) {
  if (NumVertexes == 0 || maxx < minx || maxy < miny) ProgError("a level without vertices has no BLOCKMAP");
  const BlockGrid g = BlockGridOf(minx, miny, maxx, maxy);
  if (g.x < -32768 || g.y < -32768)
    ProgError("the BLOCKMAP origin (%ld, %ld) lies outside the 16-bit map", (long)g.x, (long)g.y);
  const int32_t blocks = g.columns * g.rows;
  // Each list takes at least its two end words, so the last list starts at
  // least this far into the lump.
  if (4 + blocks + 2 * (blocks - 1) > 0xFFFF)
    ProgError("the BLOCKMAP is too large (%ld x %ld blocks, list offsets pass 65535 words)", (long)g.columns,
              (long)g.rows);
  struct Box {
    int32_t minx, miny, maxx, maxy;
  };
  std::vector<Box> boxes(NumLineDefs);
  for (int16_t l = 0; l < NumLineDefs; l++) {
    const LineDef &ld = LineDefs[l];
    // IsLineDefInside indexes Vertexes unchecked, so a bad reference has to stop the build here.
    if (VertexOrNone(ld.start) < 0 || VertexOrNone(ld.end) < 0)
      ProgError("LineDef #%d refers to a vertex that does not exist", l);
    const Vertex &a = Vertexes[ld.start], &b = Vertexes[ld.end];
    boxes[l] = {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
  }

  std::vector<uint16_t> header = {(uint16_t)g.x, (uint16_t)g.y, (uint16_t)g.columns, (uint16_t)g.rows};
  std::vector<uint16_t> offsets((size_t)blocks), lists;
  // Offsets count words from the lump's start: with 6 blocks the first list starts at 10 and, if
  // that one is empty, the second at 12.
  uint32_t offset = (uint32_t)blocks + 4;
  for (int32_t r = 0; r < g.rows; r++) {
    if (GfxMode) {
      if (UseMouse) HideMousePointer();
      SetColor(YELLOW);
      DrawScreenBox(0, 0, (int16_t)(r * (ScrMaxX + 1) / g.rows), 10);
      if (UseMouse) ShowMousePointer();
    }
    for (int32_t c = 0; c < g.columns; c++) {
      if (offset > 0xFFFF) ProgError("the BLOCKMAP is too large (list offsets pass 65535 words)");
      offsets[(size_t)r * g.columns + c] = (uint16_t)offset;
      const int32_t xmin = c * kBlock + g.x, ymin = r * kBlock + g.y;
      const int32_t xmax = xmin + kBlock - 1, ymax = ymin + kBlock - 1;
      lists.push_back(0);
      for (int16_t l = 0; l < NumLineDefs; l++) {
        // Outside its own box a line never touches a block; the test alone
        // gives the same answer, only slower.
        const Box &b = boxes[l];
        if (b.maxx < xmin || b.minx > xmax || b.maxy < ymin || b.miny > ymax) continue;
        if (IsLineDefInside(l, xmin, ymin, xmax, ymax)) lists.push_back((uint16_t)l);
      }
      lists.push_back(0xFFFF);
      offset = (uint32_t)blocks + 4 + (uint32_t)lists.size();
    }
  }
  WriteLittle16s(file, header.data(), header.size());
  WriteLittle16s(file, offsets.data(), offsets.size());
  WriteLittle16s(file, lists.data(), lists.size());
  return (int32_t)(2 * (header.size() + offsets.size() + lists.size()));
}

// Bits round up to whole bytes: 3 sectors need 9 bits, so 2 bytes.
int32_t WriteReject(FILE *file, int32_t sectors) {
  // 32767 sectors squared still fits in 32 bits.
  const uint32_t size = ((uint32_t)sectors * (uint32_t)sectors + 7) / 8;
  static const uint8_t zeros[32768] = {0};
  for (uint32_t left = size; left > 0;) {
    uint32_t piece = left < sizeof zeros ? left : (uint32_t)sizeof zeros;
    WriteBytes(file, zeros, piece);
    left -= piece;
  }
  return (int32_t)size;
}

}  // namespace earlier
