#include "nodes/nodes_blockmap.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "level/levels.h"
#include "level/linebox.h"
#include "core/memory.h"
#include "nodes/nodes_progress.h"
#include "level/swapmem.h"
#include "core/zel.h"

int16_t mapminx, mapmaxx, mapminy, mapmaxy;
int16_t blockhead[4];
uint16_t *blockptrs = nullptr;
uint32_t blockptrs_size = 0;
uint16_t *blocklists = nullptr;
uint32_t blockmap_size = 0;
int16_t bsp_pack_blockmap = 0;
bool blockmap_shared = false;
bool bsp_blockmap_may_be_empty = false;
bool blockmap_empty = false;

namespace {

const int32_t kBlockSize = 128;

// Division rounding towards minus infinity, for block numbers left of the origin.
int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int32_t CreateBlockmap() {
  ObjectsNeeded(KIND_VERTEX, KIND_LINEDEF, 0);
  FreeBlockmap();
  int32_t ox = mapminx & ~7, oy = mapminy & ~7;
  int32_t columns = ((int32_t)mapmaxx - ox) / kBlockSize + 1;
  int32_t rows = ((int32_t)mapmaxy - oy) / kBlockSize + 1;
  if (columns <= 0 || rows <= 0) ProgError("cannot build a blockmap for a map without segs");
  int32_t blocks = columns * rows;
  blockhead[0] = (int16_t)ox;
  blockhead[1] = (int16_t)oy;
  blockhead[2] = (int16_t)columns;
  blockhead[3] = (int16_t)rows;

  // Only the blocks under a linedef's bounding box can pass the clip test
  // (elsewhere both ends share an out-code bit), so test just those. Pairs
  // are made in linedef order and sorted stably by block, which keeps each
  // list in increasing linedef order.
  std::vector<int32_t> hit_block;
  std::vector<uint16_t> hit_line;
  std::vector<uint32_t> per_block(blocks + 1, 0);
  for (int32_t l = 0; l < NumLineDefs; l++) {
    const Vertex &a = Vertexes[LineDefs[l].start], &b = Vertexes[LineDefs[l].end];
    int32_t minx = a.x < b.x ? a.x : b.x, maxx = a.x < b.x ? b.x : a.x;
    int32_t miny = a.y < b.y ? a.y : b.y, maxy = a.y < b.y ? b.y : a.y;
    int32_t c0 = FloorDiv(minx - ox, kBlockSize), c1 = FloorDiv(maxx - ox, kBlockSize);
    int32_t r0 = FloorDiv(miny - oy, kBlockSize), r1 = FloorDiv(maxy - oy, kBlockSize);
    if (c0 < 0) c0 = 0;
    if (r0 < 0) r0 = 0;
    if (c1 >= columns) c1 = columns - 1;
    if (r1 >= rows) r1 = rows - 1;
    for (int32_t r = r0; r <= r1; r++) {
      for (int32_t c = c0; c <= c1; c++) {
        int32_t x0 = ox + c * kBlockSize, y0 = oy + r * kBlockSize;
        if (IsLineDefInside((int16_t)l, x0, y0, x0 + kBlockSize - 1, y0 + kBlockSize - 1)) {
          hit_block.push_back(r * columns + c);
          hit_line.push_back((uint16_t)l);
          per_block[r * columns + c + 1]++;
        }
      }
    }
  }
  for (int32_t i = 0; i < blocks; i++) per_block[i + 1] += per_block[i];
  std::vector<uint16_t> sorted(hit_line.size());
  {
    std::vector<uint32_t> fill(per_block.begin(), per_block.end() - 1);
    for (size_t i = 0; i < hit_line.size(); i++) sorted[fill[hit_block[i]]++] = hit_line[i];
  }

  uint32_t words = (uint32_t)hit_line.size() + 2u * (uint32_t)blocks;
  // The last list starts 2 words before the end of the lump.
  uint64_t last_offset = 4u + (uint64_t)blocks + words - 2u - (per_block[blocks] - per_block[blocks - 1]);
  // Identical lists are written once when asked, or when that is what makes
  // the offsets fit; a blockmap that fits unshared keeps its bytes.
  const bool share = bsp_pack_blockmap || last_offset > 0xFFFF;
  if (!share && last_offset > 0xFFFF)
    ProgError("the blockmap is too large: list offsets pass 65535 words (%ld blocks, %lu list words)", (long)blocks,
              (unsigned long)words);

  blockptrs_size = 2u * (uint32_t)blocks;
  blockptrs = static_cast<uint16_t *>(GetFarMemory(blockptrs_size));
  blocklists = static_cast<uint16_t *>(GetFarMemory(2u * words));
  // Lists written so far by a hash of their linedefs: where each starts.
  std::unordered_multimap<uint64_t, uint32_t> written;
  uint32_t n = 0;
  for (int32_t b = 0; b < blocks; b++) {
    bsp_progress_done = (uint32_t)b;
    bsp_progress_total = (uint32_t)blocks;
    if (!Progress()) {
      FreeBlockmap();
      return -1;
    }
    const uint32_t first = per_block[b], count = per_block[b + 1] - per_block[b];
    if (share) {
      uint64_t hash = 0xcbf29ce484222325ull ^ count;
      for (uint32_t i = first; i < first + count; i++) hash = (hash ^ sorted[i]) * 0x100000001b3ull;
      bool found = false;
      auto range = written.equal_range(hash);
      for (auto it = range.first; it != range.second && !found; ++it) {
        const uint32_t at = it->second;
        if (blocklists[at + 1 + count] != 0xFFFF) continue;
        found = std::equal(sorted.begin() + first, sorted.begin() + first + count, blocklists + at + 1);
        if (found) blockptrs[b] = (uint16_t)(blockptrs_size / 2 + 4 + at);
      }
      if (found) continue;
      if (blockptrs_size / 2 + 4 + (uint64_t)n > 0xFFFF) {
        FreeBlockmap();
        if (bsp_blockmap_may_be_empty) {
          // Engines that read extended nodes build the blockmap themselves
          // when the lump is empty; a lump with wrapped offsets would be
          // wrong for every engine.
          blockmap_empty = true;
          BspMessage(0,
                     "the blockmap does not fit even with identical lists shared: written empty, for the "
                     "engine to build (crispy-doom, dsda-doom do)");
          return 0;
        }
        ProgError(
            "the blockmap is too large: list offsets pass 65535 words even with identical lists shared "
            "(%ld blocks)",
            (long)blocks);
      }
      written.emplace(hash, n);
    }
    blockptrs[b] = (uint16_t)(blockptrs_size / 2 + 4 + n);
    blocklists[n++] = 0;
    for (uint32_t i = first; i < first + count; i++) blocklists[n++] = sorted[i];
    blocklists[n++] = 0xFFFF;
  }
  blockmap_shared = share;
  if (share && !bsp_pack_blockmap) BspMessage(0, "blockmap lists shared to fit");
  blockmap_size = 2u * n;
  return (int32_t)blockmap_size;
}

void FreeBlockmap() {
  FreeFarMemory(blockptrs);
  FreeFarMemory(blocklists);
  blockptrs = nullptr;
  blocklists = nullptr;
  blockptrs_size = 0;
  blockmap_size = 0;
  blockmap_shared = false;
  blockmap_empty = false;
}
