// Text and colours in the programs' shots: whether a text is drawn in the
// 8 x 8 font at a place, and the RGB a colour number shows as.
#ifndef ZEL_TESTS_SHOT_TEXT_H
#define ZEL_TESTS_SHOT_TEXT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png_image.h"

// The 256 colours of a main WAD's first PLAYPAL palette as a shot shows
// them (6-bit registers widened to 8 bits); empty without a PLAYPAL.
std::vector<uint32_t> ShotPalette(const std::string &wad);

// Whether text is drawn at (x, y) in the colour: every pixel its glyphs set.
testing::AssertionResult TextAt(const PngImage &img, int x, int y, const std::string &text, uint32_t rgb);
// Whether text is drawn anywhere in the colour.
testing::AssertionResult TextSomewhere(const PngImage &img, const std::string &text, uint32_t rgb);

#endif
