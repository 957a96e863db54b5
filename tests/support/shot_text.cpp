/*
 * Finds text in a shot by laying the font's glyphs over it and counting the pixels they set that
 * lack the wanted colour. Pixels a glyph leaves clear are not looked at, so any background will
 * do. Both public checks share that counter: one wants the full count, the other stops at the
 * first miss.
 */
#include "shot_text.h"

#include "platform/font8x8.h"
#include "wad_reader.h"

std::vector<uint32_t> ShotPalette(const std::string &wad) {
  std::string playpal = WadLump(wad, "PLAYPAL");
  std::vector<uint32_t> palette;
  if (playpal.size() < 768) return palette;
  for (int i = 0; i < 256; i++) {
    uint32_t rgb = 0;
    for (int c = 0; c < 3; c++) {
      // Cuts the byte to 6 bits, then refills the low bits from the top ones: 255 gives 63 and 252
      // + 3 = 255, while 100 gives 25 and 100 + 1 = 101.
      int v = (uint8_t)playpal[i * 3 + c] / 4;
      rgb = rgb << 8 | (uint32_t)(v * 4 + v / 16);
    }
    palette.push_back(rgb);
  }
  return palette;
}

namespace {

int WrongPixels(const PngImage &img, int x, int y, const std::string &text, uint32_t rgb, int give_up) {
  int wrong = 0;
  for (size_t i = 0; i < text.size(); i++) {
    const uint8_t *glyph = I_FontGlyph((unsigned char)text[i]);
    for (int row = 0; row < 8; row++)
      for (int col = 0; col < 8; col++)
        if ((glyph[row] >> (7 - col) & 1) && img.At(x + (int)i * 8 + col, y + row) != rgb && ++wrong >= give_up)
          return wrong;
  }
  return wrong;
}

}  // namespace

testing::AssertionResult TextAt(const PngImage &img, int x, int y, const std::string &text, uint32_t rgb) {
  // A bound too high to stop the count early, so the failure message carries the full number.
  int wrong = WrongPixels(img, x, y, text, rgb, 1 << 30);
  if (wrong == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\" at (" << x << "," << y << "): " << wrong << " pixels not 0x"
                                     << std::hex << rgb;
}

testing::AssertionResult TextSomewhere(const PngImage &img, const std::string &text, uint32_t rgb) {
  for (int y = 0; y + 8 <= img.height; y++)
    for (int x = 0; x + 8 * (int)text.size() <= img.width; x++)
      if (WrongPixels(img, x, y, text, rgb, 1) == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\" is nowhere in 0x" << std::hex << rgb;
}
