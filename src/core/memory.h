// Allocation wrappers. They never return an empty result: when the heap is
// exhausted they let the swapper free level tables and try once more, and
// then end the program through ProgError.
#ifndef ZEL_MEMORY_H
#define ZEL_MEMORY_H

#include <cstddef>
#include <cstdint>

void *GetMemory(uint16_t size);
void *ResizeMemory(void *block, uint16_t size);
void FreeMemory(void *block);
void *GetFarMemory(uint32_t size);
void *ResizeFarMemory(void *block, uint32_t size);
void FreeFarMemory(void *block);

// Duplicates a NUL-terminated text into a block of its own (freed with FreeMemory).
char *CopyString(const char *text, size_t extra = 0);

// The size actually asked of the heap for a request: below 1024 bytes
// unchanged, else the next multiple of 4096 (never smaller than asked).
uint32_t RoundedAllocationSize(uint32_t size);

// Called when the heap refuses a request; set by the swapper so that the
// edition without one links none of it. Null: nothing can be freed.
extern void (*FreeSomeMemoryHook)();
// 0: sizes are not rounded and no second attempt is made (the earlier edition).
extern int MemoryRoundsAndRetries;

// Bytes the far heap can still give (the budget of ZEL_HEAP, or a large
// figure when unlimited), for the free-memory displays.
uint32_t FarCoreLeft();
// Bytes currently allocated through the wrappers (rounded sizes).
uint32_t HeapBytesInUse();
// Sets the heap budget in bytes (0: unlimited); ZEL_HEAP sets it at first use.
void SetHeapBudget(uint32_t bytes);

#endif
