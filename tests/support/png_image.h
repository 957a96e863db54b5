// PNG files read back as 8-bit RGB, for checking the pixels of shots and
// window captures.
#ifndef ZEL_TESTS_PNG_IMAGE_H
#define ZEL_TESTS_PNG_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // The pixel as 0xRRGGBB; 0xFFFFFFFF outside the image, a value no pixel has.
  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
    const uint8_t *p = &rgb[((size_t)y * width + x) * 3];
    return (uint32_t)p[0] << 16 | p[1] << 8 | p[2];
  }
};

// Reads any PNG; false when it cannot be read.
bool ReadPng(const std::string &path, PngImage *img);
// Writes the image as an RGB PNG; false when it cannot be written.
bool WritePng(const std::string &path, const PngImage &img);

#endif
