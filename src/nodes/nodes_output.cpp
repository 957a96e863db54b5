// The builder's output seg table, which the swap layer may move to disk.
#include "nodes/nodes_bsp.h"

#include "level/kinds.h"
#include "level/swapmem.h"

SegEntry *psegs = nullptr;
int32_t num_psegs = 0;

namespace {
[[maybe_unused]] const bool psegs_swappable =
    (RegisterSwapTable(KIND_PSEGS, reinterpret_cast<void **>(&psegs), nullptr, &num_psegs, sizeof(SegEntry)), true);
}  // namespace
