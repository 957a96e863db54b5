#include "nodes/nodes_pool.h"

#include <cstring>

#include "core/memory.h"

namespace {

// Each block starts with the link to the previous one; records follow,
// aligned for pointers.
struct PoolBlock {
  PoolBlock *prev;
  uint64_t pad;
};
constexpr uint32_t kBlockBytes = 65536;

PoolBlock *blocks = nullptr;
char *cursor = nullptr;
char *limit = nullptr;

void *Carve(size_t size) {
  size = (size + 15) & ~(size_t)15;
  if (!cursor || (size_t)(limit - cursor) < size) {
    PoolBlock *block = static_cast<PoolBlock *>(GetFarMemory(kBlockBytes));
    block->prev = blocks;
    blocks = block;
    cursor = reinterpret_cast<char *>(block + 1);
    limit = reinterpret_cast<char *>(block) + kBlockBytes;
  }
  void *record = cursor;
  cursor += size;
  memset(record, 0, size);
  return record;
}

}  // namespace

TSeg *NewSeg() { return static_cast<TSeg *>(Carve(sizeof(TSeg))); }

TNode *NewTNode() { return static_cast<TNode *>(Carve(sizeof(TNode))); }

void FreeBSPPool() {
  while (blocks) {
    PoolBlock *prev = blocks->prev;
    FreeFarMemory(blocks);
    blocks = prev;
  }
  cursor = limit = nullptr;
}
