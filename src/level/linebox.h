// Whether a linedef touches a box: the test of zelh's blockmap, and of the
// selection's picking.
#ifndef ZEL_LEVEL_LINEBOX_H
#define ZEL_LEVEL_LINEBOX_H

#include <cstdint>

// 1 when the linedef touches the closed box (xmin, ymin)-(xmax, ymax), else 0.
// Coordinates are 32-bit so that the boxes of the last blocks of a map near
// the 16-bit edge do not wrap.
int16_t IsLineDefInside(int16_t linedef, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax);

#endif
