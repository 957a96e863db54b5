// zel in a real X window: real key and pointer events open its drop-down
// menus, and the window shows them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "png_image.h"
#include "processes.h"
#include "shot_text.h"
#include "wad_builder.h"
#include "xvfb.h"

namespace {

// Starts zel on a private virtual display, sends it input with xdotool and compares text found in
// screenshots with the expected wording, place and colour. The shell's commands come from a file,
// so the editor opens without typing, and later input goes to its window. Each step waits for the
// child to fall idle before looking. Missing Xvfb or game data skips the test, but missing tools
// fail it.
TEST(ZelWindow, RealKeysAndClicksOpenTheMenus) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool")) << "xdotool is needed";
  ASSERT_TRUE(HaveProgram("import")) << "import is needed";
  const std::string iwad = Freedoom1Path();
  if (iwad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  const std::vector<uint32_t> palette = ShotPalette(ReadFileBytes(iwad));
  ASSERT_EQ(palette.size(), 256u);
  auto colour = [&](int n) { return palette[TranslateToDoomColor((int16_t)n)]; };

  XServer x("1600x1200x24");
  ASSERT_TRUE(x.Running()) << "Xvfb did not start";
  const std::string dir = MakeScratchDir();
  // The first line opens the editor on episode 1, level 1. The second is read only after the
  // editor closes, and gives the clean exit checked at the end.
  WriteFileBytes(dir + "/shell.txt", "e 1 1\nq\n");
  const std::string out = dir + "/zel.txt";
  ChildProcess child;
  ASSERT_TRUE(child.Start(
      {"sh", "-c", "cd '" + dir + "' && exec '" + std::string(ZEL_BUILD_DIR) + "/zel' -w '" + iwad + "' < shell.txt"},
      {x.Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=1", "SDL_AUDIODRIVER=dummy", "ZEL_MOUSE=1", "ZEL_EVENTS="}, out));
  const std::string wid = x.WaitForWindow("ZEL", 60);
  ASSERT_FALSE(wid.empty()) << ReadFileBytes(out);
  EXPECT_EQ(x.Run("xdotool getwindowname " + wid), "ZEL") << "the window names the program";
  x.Run("xdotool windowfocus --sync " + wid);
  auto settle = [&] { child.WaitIdle(300, 60); };
  // Waits before capturing, so that a half-drawn menu is not photographed. It uses EXPECT because
  // ASSERT returns without a value, which a lambda returning an image cannot do.
  auto shot = [&](const std::string &name) {
    settle();
    x.Run("import -window " + wid + " " + dir + "/" + name);
    PngImage img;
    EXPECT_TRUE(ReadPng(dir + "/" + name, &img)) << name;
    return img;
  };
  settle();
  x.Run("xdotool mousemove --window " + wid + " 620 100");
  PngImage map = shot("map.png");
  EXPECT_EQ(map.width, 640);
  EXPECT_TRUE(TextAt(map, 20, 4, "File  Edit  Search  Options", colour(WHITE)));

  // Alt+H: the Help menu at the right; its marked letters are drawn apart.
  x.Run("xdotool key alt+h");
  PngImage help = shot("help.png");
  // Menu rows are 10 pixels apart: row 3 of this menu puts the text at x 470, y 57.
  EXPECT_TRUE(TextAt(help, 640 - 180 + 10, 19 + 3 * 10 + 8, "X  bout...", colour(BLACK)));
  x.Run("xdotool key Escape");

  // A click on "File".
  x.Run("xdotool mousemove --window " + wid + " 30 5");
  // Lets the program take in the pointer's move before the button goes down.
  settle();
  x.Run("xdotool click 1");
  PngImage file = shot("file.png");
  EXPECT_TRUE(TextAt(file, 18 + 10, 19 + 1 * 10 + 8, "X  rint...", colour(BLACK)));
  x.Run("xdotool key Escape");
  settle();
  x.Run("xdotool key Escape");

  int status = -1;
  ASSERT_TRUE(child.WaitExit(60, &status)) << ReadFileBytes(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(out);
  EXPECT_NE(ReadFileBytes(out).find("Goodbye..."), std::string::npos) << ReadFileBytes(out);
  (void)!system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
