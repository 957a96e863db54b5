// A headless 640 x 480 screen with an event script and a sound log, for the
// tests of the menus, the input boxes and the mouse arrow.
#ifndef ZEL_TESTS_MENUS_FIXTURE_H
#define ZEL_TESTS_MENUS_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "platform/events.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"
#include "wad_builder.h"
#include "core/zel.h"

class ScreenTest : public ::testing::Test {
 protected:
  std::string soundlog;
  // A script that runs dry fails the test instead of ending the program.
  std::unique_ptr<FatalErrorTrap> trap;

  void SetUp() override {
    trap.reset(new FatalErrorTrap);
    setenv("ZEL_VIDEO", "headless", 1);
    unsetenv("ZEL_EVENTS");
    soundlog = MakeScratchDir() + "/sound.log";
    setenv("ZEL_SOUNDLOG", soundlog.c_str(), 1);
    Quiet = Quieter = 0;
    VideoMode = 2;
    I_LoadScriptText("", "empty");
    InitGfx();
    CheckMouseDriver();
  }
  void TearDown() override {
    HideMousePointer();
    TermGfx();
    UseMouse = 0;
    unsetenv("ZEL_SOUNDLOG");
  }

  // Replaces the input with the lines of an event script.
  void Script(const std::string &text) { I_LoadScriptText(text.c_str(), "test script"); }

  // Number of beeps (640 Hz, 100 ms) since the test began.
  int Beeps() const {
    std::ifstream in(soundlog);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
      if (line == "tone 640 100") n++;
    return n;
  }

  static int Index(int color) { return TranslateToDoomColor(color); }

  // Every pixel of the screen, row by row.
  static std::vector<int> Snapshot() {
    std::vector<int> px;
    for (int y = 0; y <= ScrMaxY; y++)
      for (int x = 0; x <= ScrMaxX; x++) px.push_back(I_ScreenPixel(x, y));
    return px;
  }
  static int At(const std::vector<int> &snap, int x, int y) { return snap[y * (ScrMaxX + 1) + x]; }

  // Whether text is drawn at (x, y) in palette index color: every pixel that
  // the font sets for it has that colour. Draws over the screen to learn the
  // glyphs' pixels, then puts the screen back.
  static ::testing::AssertionResult TextAt(int x, int y, const char *text, int color) {
    HideMousePointer();
    std::vector<int> snap = Snapshot();
    int w = I_TextWidth(text), h = I_TextHeight(text);
    I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
    I_SetWriteMode(I_COPY_PUT);
    I_SetFillColor(0);
    I_Bar(x, y, x + w - 1, y + h - 1);
    I_SetColor(255);
    I_OutText(x, y, text);
    std::ostringstream bad;
    int lit = 0;
    for (int yy = y; yy < y + h; yy++)
      for (int xx = x; xx < x + w; xx++) {
        if (I_ScreenPixel(xx, yy) != 255) continue;
        lit++;
        if (At(snap, xx, yy) != color && bad.tellp() < 200) bad << " (" << xx << "," << yy << ")=" << At(snap, xx, yy);
      }
    for (int yy = y; yy < y + h; yy++)
      for (int xx = x; xx < x + w; xx++) I_PutPixel(xx, yy, At(snap, xx, yy));
    if (lit == 0) return ::testing::AssertionFailure() << "\"" << text << "\" sets no pixel";
    if (bad.tellp() > 0)
      return ::testing::AssertionFailure()
             << "\"" << text << "\" at (" << x << "," << y << ") not in colour " << color << ":" << bad.str();
    return ::testing::AssertionSuccess();
  }

  // The raised panel drawn by DrawScreenBox3D: white top-left corner, dark
  // grey bottom-right corner, and nothing of it just outside.
  static ::testing::AssertionResult PanelAt(int x0, int y0, int x1, int y1) {
    HideMousePointer();
    std::ostringstream bad;
    // Off the screen (-1) counts as outside the panel.
    auto outside = [](int x, int y) { return I_ScreenPixel(x, y) == 0 || I_ScreenPixel(x, y) == -1; };
    if (I_ScreenPixel(x0, y0) != Index(WHITE)) bad << " top-left " << I_ScreenPixel(x0, y0);
    if (I_ScreenPixel(x1, y0 + 5) != Index(DARKGRAY)) bad << " right edge " << I_ScreenPixel(x1, y0 + 5);
    if (I_ScreenPixel(x0 + 5, y1) != Index(DARKGRAY)) bad << " bottom edge " << I_ScreenPixel(x0 + 5, y1);
    if (!outside(x0 - 1, y0 + 5)) bad << " left of panel " << I_ScreenPixel(x0 - 1, y0 + 5);
    if (!outside(x1 + 1, y0 + 5)) bad << " right of panel " << I_ScreenPixel(x1 + 1, y0 + 5);
    if (!outside(x0 + 5, y1 + 1)) bad << " below panel " << I_ScreenPixel(x0 + 5, y1 + 1);
    if (!outside(x0 + 5, y0 - 1)) bad << " above panel " << I_ScreenPixel(x0 + 5, y0 - 1);
    if (bad.tellp() > 0)
      return ::testing::AssertionFailure()
             << "panel (" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << "):" << bad.str();
    return ::testing::AssertionSuccess();
  }
};

#endif
