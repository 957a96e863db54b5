// The reject table: one bit per ordered pair of sectors. The builder
// computes no sight information, so every pair stays visible (all bits clear).
#ifndef ZEL_NODES_REJECT_H
#define ZEL_NODES_REJECT_H

#include <cstdint>

extern uint8_t *reject;
extern uint32_t reject_size;  // bytes: (sectors x sectors + 7) / 8

// Allocates the cleared table for sectors sectors; returns its size in bytes.
uint32_t CreateReject(int32_t sectors);
// Frees the table of the last build.
void FreeReject();

#endif
