#include "nodes/nodes_pool.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/memory.h"
#include "nodes/nodes_context.h"

// Each block starts with the link to the previous one; records follow,
// aligned for pointers.
struct BspPoolBlock {
  BspPoolBlock *prev;
  uint64_t pad;
};

namespace {

constexpr uint32_t kBlockBytes = 65536;

void *Carve(BspContext &b, size_t size) {
  size = (size + 15) & ~(size_t)15;
  if (!b.pool_cursor || (size_t)(b.pool_limit - b.pool_cursor) < size) {
    // A subtree on another thread must keep off the level heap, which
    // belongs to the build's own thread.
    void *raw = b.pool_from_heap ? GetFarMemory(kBlockBytes) : malloc(kBlockBytes);
    if (!raw) throw std::bad_alloc();
    BspPoolBlock *block = static_cast<BspPoolBlock *>(raw);
    block->prev = b.pool_blocks;
    b.pool_blocks = block;
    b.pool_cursor = reinterpret_cast<char *>(block + 1);
    b.pool_limit = reinterpret_cast<char *>(block) + kBlockBytes;
  }
  void *record = b.pool_cursor;
  b.pool_cursor += size;
  memset(record, 0, size);
  return record;
}

}  // namespace

TSeg *NewSeg() { return static_cast<TSeg *>(Carve(Bsp(), sizeof(TSeg))); }

TNode *NewTNode() { return static_cast<TNode *>(Carve(Bsp(), sizeof(TNode))); }

BspSplitVertex *NewSplitVertex() { return static_cast<BspSplitVertex *>(Carve(Bsp(), sizeof(BspSplitVertex))); }

void FreeBSPPool(BspContext &b) {
  while (b.pool_blocks) {
    BspPoolBlock *prev = b.pool_blocks->prev;
    if (b.pool_from_heap)
      FreeFarMemory(b.pool_blocks);
    else
      free(b.pool_blocks);
    b.pool_blocks = prev;
  }
  b.pool_cursor = b.pool_limit = nullptr;
}

void FreeBSPPool() { FreeBSPPool(Bsp()); }
