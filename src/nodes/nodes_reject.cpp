/*
 * Holds the single current reject table in globals; creating one first frees the last, and 3
 * sectors take (9 + 7) / 8 = 2 bytes.
 */
#include "nodes/nodes_reject.h"

#include <cstring>

#include "core/memory.h"

uint8_t *reject = nullptr;
uint32_t reject_size = 0;

uint32_t CreateReject(int32_t sectors) {
  FreeReject();
  // 32767 sectors square still fits in 32 bits.
  reject_size = ((uint32_t)sectors * (uint32_t)sectors + 7) / 8;
  reject = static_cast<uint8_t *>(GetFarMemory(reject_size));
  memset(reject, 0, reject_size);
  return reject_size;
}

void FreeReject() {
  FreeFarMemory(reject);
  reject = nullptr;
  reject_size = 0;
}
