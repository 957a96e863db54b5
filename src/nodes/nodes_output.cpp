// The builder's context. Its output seg table may be moved to disk by the
// swap layer.
#include "nodes/nodes_context.h"

#include "level/kinds.h"
#include "level/swapmem.h"

BspContext bsp_build;

namespace {
thread_local BspContext *current = nullptr;

[[maybe_unused]] const bool psegs_swappable =
    (RegisterSwapTable(KIND_PSEGS, reinterpret_cast<void **>(&bsp_build.psegs), nullptr, &bsp_build.num_psegs,
                       sizeof(SegEntry)),
     true);
}  // namespace

BspContext &Bsp() { return current ? *current : bsp_build; }

BspContextScope::BspContextScope(BspContext *context) : previous_(current) { current = context; }
BspContextScope::~BspContextScope() { current = previous_; }
