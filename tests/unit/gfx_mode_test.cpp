// Switching to graphics: the mode question, the mode kept for later
// switches, failures, the game's palette and the fatal-error box.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx_fixture.h"
#include "platform/keyboard.h"
#include "wad_builder.h"
#include "wad/wads.h"

namespace {

// The first switch to graphics chooses the mode for the whole run, so each
// case runs in a fresh copy of this test program (a death test re-executed).
class ModeChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// In the child: answers on standard input, the questions counted from
// standard output; reports "size WxH asked N" (or the fatal error) on stderr.
[[noreturn]] void SwitchTimes(int16_t mode, const std::string &answers, int times) {
  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/in.txt", answers);
  if (!freopen((dir + "/in.txt").c_str(), "r", stdin)) _exit(90);
  if (!freopen((dir + "/out.txt").c_str(), "w", stdout)) _exit(91);
  setenv("ZEL_VIDEO", "headless", 1);
  setenv("ZEL_MOUSE", "0", 1);
  I_LoadScriptText("", "empty");
  VideoMode = mode;
  std::string result;
  try {
    FatalErrorTrap trap;
    for (int i = 0; i < times; i++) {
      InitGfx();
      if (i + 1 < times) TermGfx();
    }
    result = "size " + std::to_string(ScrMaxX + 1) + "x" + std::to_string(ScrMaxY + 1);
  } catch (const FatalError &e) {
    result = std::string("error: ") + e.what();
  }
  fflush(stdout);
  std::string out = ReadFileBytes(dir + "/out.txt");
  int asked = 0;
  for (size_t p = 0; (p = out.find("Which video mode would you like to use?", p)) != std::string::npos; p++) asked++;
  fprintf(stderr, "%s asked %d\n", result.c_str(), asked);
  fflush(stderr);
  // _exit runs no clean-up of this copy's own scratch directory.
  (void)!system(("rm -rf '" + dir + "'").c_str());
  _exit(0);
}

TEST_F(ModeChoiceTest, ValidSettingStartsWithoutAQuestion) {
  EXPECT_EXIT(SwitchTimes(3, "", 1), ::testing::ExitedWithCode(0), "size 800x600 asked 0");
}

TEST_F(ModeChoiceTest, InvalidSettingAsksUntilTheAnswerIsAMode) {
  EXPECT_EXIT(SwitchTimes(1, "1\n5\n-1\n4\n", 1), ::testing::ExitedWithCode(0), "size 1024x768 asked 4");
  EXPECT_EXIT(SwitchTimes(7, "four\n0\n", 1), ::testing::ExitedWithCode(0), "size 320x200 asked 2");
  EXPECT_EXIT(SwitchTimes(0, "2\n", 1), ::testing::ExitedWithCode(0), "size 640x480 asked 1");
}

TEST_F(ModeChoiceTest, LaterSwitchesReuseTheFirstAnswer) {
  EXPECT_EXIT(SwitchTimes(1, "3\n", 3), ::testing::ExitedWithCode(0), "size 800x600 asked 1");
}

TEST_F(ModeChoiceTest, NegativeSettingIsNotSupported) {
  EXPECT_EXIT(SwitchTimes(-1, "", 1), ::testing::ExitedWithCode(0),
              "error: Your BGI driver \\(VESA\\) or video mode \\(-1\\) is not supported by ZEL/h! asked 0");
}

TEST_F(ModeChoiceTest, EndOfInputDuringTheQuestionStopsInsteadOfAskingForever) {
  EXPECT_EXIT(SwitchTimes(1, "9\n", 1), ::testing::ExitedWithCode(0),
              "error: Your BGI driver \\(VESA\\) or video mode \\(1\\) is not supported by ZEL/h! asked 2");
}

// The sdl backend with no display to open: the first switch fails with the
// driver message, a later one with the platform's text.
[[noreturn]] void SwitchWithoutDisplay(bool first) {
  setenv("ZEL_VIDEO", "sdl", 1);
  setenv("ZEL_MOUSE", "0", 1);
  I_LoadScriptText("", "empty");
  VideoMode = 2;
  std::string result = "no error";
  try {
    FatalErrorTrap trap;
    if (!first) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      InitGfx();
      TermGfx();
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":987", 1);
    InitGfx();
  } catch (const FatalError &e) {
    result = e.what();
  }
  fprintf(stderr, "%s\n", result.c_str());
  fflush(stderr);
  _exit(0);
}

TEST_F(ModeChoiceTest, DisplayThatCannotBeOpenedIsAGraphicsError) {
  EXPECT_EXIT(SwitchWithoutDisplay(true), ::testing::ExitedWithCode(0),
              "Your BGI driver \\(VESA\\) or video mode \\(2\\) is not supported by ZEL/h!");
  EXPECT_EXIT(SwitchWithoutDisplay(false), ::testing::ExitedWithCode(0), "graphics error: .+");
}

class GfxLifecycleTest : public GfxScreen {};

TEST_F(GfxLifecycleTest, TermGfxClosesOnceAndInitGfxCanFollow) {
  EXPECT_NE(GfxMode, 0);
  EXPECT_TRUE(I_ScreenIsOpen());
  EXPECT_NE(FatalScreenHook, nullptr);
  TermGfx();
  EXPECT_EQ(GfxMode, 0);
  EXPECT_FALSE(I_ScreenIsOpen());
  EXPECT_EQ(FatalScreenHook, nullptr);
  TermGfx();
  EXPECT_EQ(GfxMode, 0);
  InitGfx();
  EXPECT_NE(GfxMode, 0);
  EXPECT_EQ(ScrMaxX, 639);
}

TEST_F(GfxLifecycleTest, FatalErrorBoxIsShownThenTextModeReturns) {
  std::string dir = MakeScratchDir();
  std::string script = "shot " + dir + "/box.png\nkey Enter\n";
  I_LoadScriptText(script.c_str(), "fatal.events");
  ASSERT_NE(FatalScreenHook, nullptr);
  FatalScreenHook("Disk full");
  EXPECT_EQ(GfxMode, 0);
  EXPECT_FALSE(I_ScreenIsOpen());
  EXPECT_EQ(I_TestKey(), 0) << "the box waited for the key";
  PngImage img;
  ASSERT_TRUE(ReadPng(dir + "/box.png", &img));
  EXPECT_EQ(img.At(0, 0), PaletteRgb(Index(RED)));
  EXPECT_EQ(img.At(100, 100), PaletteRgb(Index(RED)));
  EXPECT_EQ(img.At(101, 50), PaletteRgb(0));
  // "Disk full" (72 pixels) centred: x = 50 - 36 = 14, y = 50 - 4 = 46; the D's stem.
  EXPECT_EQ(img.At(15, 47), PaletteRgb(Index(YELLOW)));
}

TEST_F(GfxLifecycleTest, FatalErrorBoxDoesNotFailAgainWhenTheScriptHasEnded) {
  I_LoadScriptText("", "ended.events");
  FatalScreenHook("Out of memory");
  EXPECT_EQ(GfxMode, 0);
}

class PaletteTest : public GfxScreen {
 protected:
  std::string dir;
  void TearDown() override {
    CloseWadFiles();
    GfxScreen::TearDown();
  }
  // A main WAD whose PLAYPAL holds count palettes; byte n of palette p is (p * 7 + n) & 255.
  void OpenWadWithPalettes(int count, bool with_playpal = true) {
    std::string pal;
    for (int p = 0; p < count; p++)
      for (int n = 0; n < 768; n++) pal.push_back((char)((p * 7 + n) & 0xFF));
    WadBuilder wad("IWAD");
    wad.Add("COLORMAP", std::string(256, '\0'));
    if (with_playpal) wad.Add("PLAYPAL", pal);
    dir = MakeScratchDir();
    wad.Write(dir + "/MAIN.WAD");
    OpenMainWad((dir + "/MAIN.WAD").c_str());
  }
  static bool HoldsPalette(int p) {
    uint8_t now[768];
    I_GetPalette(now);
    for (int n = 0; n < 768; n++)
      if (now[n] != ((p * 7 + n) & 0xFF) / 4) return false;
    return true;
  }
  static std::string Registers() {
    uint8_t now[768];
    I_GetPalette(now);
    return std::string((const char *)now, 768);
  }
};

TEST_F(PaletteTest, LoadsTheNumberedPaletteInSixBitLevels) {
  OpenWadWithPalettes(14);
  SetDoomPalette(0);
  EXPECT_TRUE(HoldsPalette(0));
  SetDoomPalette(13);
  EXPECT_TRUE(HoldsPalette(13));
  SetDoomPalette(5);
  EXPECT_TRUE(HoldsPalette(5));
  uint8_t r, g, b;
  I_PaletteColor(255, &r, &g, &b);  // 8-bit 5*7+765 = 800 & 255 = 32 -> 8 -> shown as 32
  EXPECT_EQ(r, (uint8_t)((((5 * 7 + 765) & 0xFF) / 4) * 4 + (((5 * 7 + 765) & 0xFF) / 4) / 16));
}

TEST_F(PaletteTest, NumbersOutsideTheRangeChangeNothing) {
  OpenWadWithPalettes(14);
  SetDoomPalette(2);
  std::string before = Registers();
  SetDoomPalette(14);
  SetDoomPalette(-1);
  EXPECT_EQ(Registers(), before);
}

TEST_F(PaletteTest, MissingOrShortPlaypalKeepsTheCurrentPalette) {
  OpenWadWithPalettes(0, false);
  std::string before = Registers();
  SetDoomPalette(0);
  EXPECT_EQ(Registers(), before);
  CloseWadFiles();
  OpenWadWithPalettes(1);
  SetDoomPalette(0);
  EXPECT_TRUE(HoldsPalette(0));
  // Palette 3 would be read from beyond the entry.
  SetDoomPalette(3);
  EXPECT_TRUE(HoldsPalette(0));
}

TEST_F(PaletteTest, InitGfxLoadsPaletteZero) {
  OpenWadWithPalettes(14);
  SetDoomPalette(9);
  TermGfx();
  InitGfx();
  EXPECT_TRUE(HoldsPalette(0));
}

}  // namespace
