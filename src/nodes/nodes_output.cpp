// The builder's output seg table, apart from the builder: the swap layer,
// which every edition links, knows it as one of its tables.
#include "nodes/nodes_bsp.h"

SegEntry *psegs = nullptr;
int32_t num_psegs = 0;
