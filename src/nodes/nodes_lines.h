// The partition candidates grouped by the line they lie on. Candidates on
// one line divide the other segs alike wherever the side test's exact
// integer path decides, so the weighing need only weigh the first of each
// line unless that one met the test's rounded path.
#ifndef ZEL_NODES_LINES_H
#define ZEL_NODES_LINES_H

#include <cstdint>
#include <vector>

#include "nodes/nodes_bsp.h"

// For the segs seg[0 ...], in list order: first gets the positions of the
// first seg of each line, in list order; next[i] is the position of the
// next seg on the line of seg[i], or -1 after the last. A seg of no length
// lies on no line and is a line of its own.
void GroupByLine(const std::vector<TSeg *> &seg, std::vector<int32_t> *first, std::vector<int32_t> *next);

#endif
