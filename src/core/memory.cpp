#include "core/memory.h"

#include <cstdlib>
#include <cstring>

#include "core/zel.h"

void (*FreeSomeMemoryHook)() = nullptr;
int MemoryRoundsAndRetries = 1;

namespace {

// Every block carries its size in front so that the budget of ZEL_HEAP can be
// kept exactly; 16 bytes keep the caller's data aligned for any record.
struct BlockHeader {
  uint32_t size;
  uint32_t magic;
  uint64_t pad;
};
constexpr uint32_t kMagic = 0x5a454c4du;

bool budget_read = false;
uint64_t budget = 0;  // 0: unlimited
uint64_t in_use = 0;

void ReadBudget() {
  if (budget_read) return;
  budget_read = true;
  const char *env = getenv("ZEL_HEAP");
  if (env && *env) budget = strtoull(env, nullptr, 10);
}

BlockHeader *HeaderOf(void *block) {
  BlockHeader *h = static_cast<BlockHeader *>(block) - 1;
  if (h->magic != kMagic) ProgError("BUG: freeing or resizing a block that was not allocated");
  return h;
}

// One attempt at the heap: a new block when old is null, else a resize.
void *TryHeap(void *old, uint32_t size) {
  ReadBudget();
  uint32_t old_size = old ? HeaderOf(old)->size : 0;
  if (budget && in_use - old_size + size > budget) return nullptr;
  BlockHeader *h = old ? HeaderOf(old) : nullptr;
  void *raw = realloc(h, sizeof(BlockHeader) + (size_t)size);
  if (!raw) return nullptr;
  h = static_cast<BlockHeader *>(raw);
  h->size = size;
  h->magic = kMagic;
  in_use = in_use - old_size + size;
  return h + 1;
}

void *Allocate(void *old, uint32_t size, const char *failure_format) {
  uint32_t rounded = MemoryRoundsAndRetries ? RoundedAllocationSize(size) : size;
  void *block = TryHeap(old, rounded);
  if (!block && MemoryRoundsAndRetries && FreeSomeMemoryHook) {
    FreeSomeMemoryHook();
    block = TryHeap(old, rounded);
  }
  if (!block) ProgError(failure_format, (unsigned long)rounded);
  return block;
}

}  // namespace

uint32_t RoundedAllocationSize(uint32_t size) {
  if (size < 1024) return size;
  uint64_t rounded = ((uint64_t)size + 4095) & ~(uint64_t)4095;
  // A request this close to 4 GiB cannot be rounded; serve it as asked.
  return rounded > 0xffffffffu ? size : (uint32_t)rounded;
}

// A near block rounded past 65535 bytes is served as the larger block; it is
// never made smaller than asked.
void *GetMemory(uint16_t size) { return Allocate(nullptr, size, "out of memory (cannot allocate %lu bytes)"); }

void *ResizeMemory(void *block, uint16_t size) {
  return Allocate(block, size, "out of memory (cannot reallocate %lu bytes)");
}

void FreeMemory(void *block) {
  if (!block) return;
  BlockHeader *h = HeaderOf(block);
  in_use -= h->size;
  h->magic = 0;
  free(h);
}

void *GetFarMemory(uint32_t size) { return Allocate(nullptr, size, "out of memory (cannot allocate %lu far bytes)"); }

void *ResizeFarMemory(void *block, uint32_t size) {
  return Allocate(block, size, "out of memory (cannot reallocate %lu far bytes)");
}

void FreeFarMemory(void *block) { FreeMemory(block); }

char *CopyString(const char *text, size_t extra) {
  size_t len = strlen(text);
  char *copy = static_cast<char *>(GetFarMemory((uint32_t)(len + 1 + extra)));
  memcpy(copy, text, len + 1);
  return copy;
}

uint32_t FarCoreLeft() {
  ReadBudget();
  if (!budget) return 0x7fffffffu;
  return in_use >= budget ? 0 : (uint32_t)(budget - in_use);
}

uint32_t HeapBytesInUse() { return (uint32_t)in_use; }

void SetHeapBudget(uint32_t bytes) {
  budget_read = true;
  budget = bytes;
}
