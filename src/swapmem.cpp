#include "swapmem.h"

#include "memory.h"

void InitSwap() { FreeSomeMemoryHook = FreeSomeMemory; }

// Until the level tables exist there is nothing to swap out.
void FreeSomeMemory() {}

void ObjectsNeeded(int, ...) {}
