// A headless screen in one of the video modes, with an empty event script,
// for the tests of the graphics layer and the platform screen.
#ifndef ZEL_TESTS_GFX_FIXTURE_H
#define ZEL_TESTS_GFX_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "png_image.h"
#include "core/zel.h"

class GfxScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZEL_VIDEO", "headless", 1);
    unsetenv("ZEL_EVENTS");
    setenv("ZEL_MOUSE", "0", 1);  // no arrow drawn over the pixels under test
    UseMouse = 0;
    VideoMode = 2;
    I_LoadScriptText("", "empty");
    InitGfx();
    Scale = 1;
    OrigX = OrigY = 0;
    I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 1);
    I_SetWriteMode(I_COPY_PUT);
  }
  void TearDown() override {
    TermGfx();
    unsetenv("ZEL_MOUSE");
  }

  static int Px(int x, int y) { return I_ScreenPixel(x, y); }
  static int Index(int color) { return TranslateToDoomColor(color); }

  // Every pixel of the screen, row by row.
  static std::vector<uint8_t> Snapshot() {
    std::vector<uint8_t> px;
    for (int y = 0; y <= ScrMaxY; y++)
      for (int x = 0; x <= ScrMaxX; x++) px.push_back((uint8_t)I_ScreenPixel(x, y));
    return px;
  }
  // Number of pixels of the screen that have palette index color.
  static int CountColor(int color) {
    int n = 0;
    for (int y = 0; y <= ScrMaxY; y++)
      for (int x = 0; x <= ScrMaxX; x++) n += I_ScreenPixel(x, y) == color;
    return n;
  }
};

// The 24-bit colour that palette index shows.
inline uint32_t PaletteRgb(int index) {
  uint8_t r, g, b;
  I_PaletteColor(index, &r, &g, &b);
  return (uint32_t)r << 16 | g << 8 | b;
}

#endif
