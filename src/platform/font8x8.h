// The screen's 8 x 8 bitmap font.
#ifndef ZEL_PLATFORM_FONT8X8_H
#define ZEL_PLATFORM_FONT8X8_H

#include <cstdint>

// The 8 row bytes of a character (bit 7 is the left pixel); blank for a
// character the font lacks.
const uint8_t *I_FontGlyph(unsigned char c);

#endif
