// The builder's context, apart from the builder: the swap layer, which
// every edition links, knows its output seg table as one of its tables.
#include "nodes/nodes_context.h"

BspContext bsp_build;

namespace {
thread_local BspContext *current = nullptr;
}

BspContext &Bsp() { return current ? *current : bsp_build; }

BspContextScope::BspContextScope(BspContext *context) : previous_(current) { current = context; }
BspContextScope::~BspContextScope() { current = previous_; }
