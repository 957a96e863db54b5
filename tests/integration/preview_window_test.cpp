// The preview in the editor's real window (the sdl backend in Xvfb, real X
// input from xdotool): key 3 opens it on E1M1, a held arrow key walks, a
// click captures the mouse and its moves turn the view, ']' lights the
// sector in view and Ctrl+Z takes that back, Esc releases the mouse and a
// second Esc returns to the map. The window is read after each step; with
// ZEL_PREVIEW_OUT set the captures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "png_image.h"
#include "processes.h"
#include "wad_builder.h"
#include "xvfb.h"

namespace {

// Distinct colours in a rectangle of the capture.
size_t Colours(const PngImage &img, int x0, int y0, int x1, int y1) {
  std::set<uint32_t> seen;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) seen.insert(img.At(x, y));
  return seen.size();
}

bool SameRect(const PngImage &a, const PngImage &b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

TEST(PreviewWindowTest, OpenWalkTurnEditAndBack) {
  std::string iwad = Freedoom1Path();
  if (iwad.empty() || !HaveProgram("Xvfb")) GTEST_SKIP() << "freedoom1.wad or Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool") && HaveProgram("import")) << "xdotool and import are needed";
  auto x = std::make_unique<XServer>("1024x768x24");
  ASSERT_TRUE(x->Running()) << "Xvfb did not start";
  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/shell.txt", "e 1 1\nq\n");
  ChildProcess editor;
  ASSERT_TRUE(editor.Start(
      {"sh", "-c", "cd '" + dir + "' && exec '" + std::string(ZEL_BUILD_DIR) + "/zelh' -w '" + iwad + "' < shell.txt"},
      {x->Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=1", "SDL_AUDIODRIVER=dummy", "ZEL_EVENTS=", "XDG_CONFIG_HOME=" + dir},
      dir + "/out.txt"));
  std::string wid = x->WaitForWindow("ZEL/h", 60);
  ASSERT_FALSE(wid.empty()) << ReadFileBytes(dir + "/out.txt");
  x->Run("xdotool windowfocus --sync " + wid);
  editor.WaitIdle(300, 30);
  const char *keep = getenv("ZEL_PREVIEW_OUT");
  int n = 0;
  auto capture = [&](const std::string &name) {
    editor.WaitIdle(300, 30);
    std::string path = dir + "/" + name + ".png";
    x->Run("timeout 20 import -window " + wid + " png:" + path);
    if (keep)
      x->Run("cp '" + path + "' '" + std::string(keep) + "/window-" + std::to_string(++n) + "-" + name + ".png'");
    PngImage img;
    EXPECT_TRUE(ReadPng(path, &img)) << name;
    return img;
  };
  // The pointer off the map, so that the camera starts on the player 1 start.
  x->Run("xdotool mousemove --window " + wid + " 2 30");
  PngImage map = capture("map");
  ASSERT_EQ(map.width, 640);
  x->Run("xdotool key --window " + wid + " 3");
  PngImage start = capture("start");
  // The view fills the map area and the panel with the level's colours.
  EXPECT_GT(Colours(start, 0, 20, 639, 458), 40u);
  EXPECT_FALSE(SameRect(map, start, 460, 20, 639, 420)) << "the panel gave way to the view";

  x->Run("xdotool keydown Up sleep 0.7 keyup Up");
  PngImage walked = capture("walked");
  EXPECT_FALSE(SameRect(start, walked, 0, 20, 639, 458)) << "walking moved the view";
  EXPECT_FALSE(SameRect(start, walked, 0, 462, 639, 479)) << "the status line follows the camera";

  x->Run("xdotool mousemove --window " + wid + " 320 240 click 1");
  capture("captured");
  x->Run("xdotool mousemove_relative -- 60 0");
  PngImage turned = capture("turned");
  EXPECT_FALSE(SameRect(walked, turned, 0, 20, 639, 458)) << "the captured mouse turned the view";

  x->Run("xdotool key --window " + wid + " bracketright");
  PngImage lit = capture("lit");
  EXPECT_FALSE(SameRect(turned, lit, 0, 462, 639, 479)) << "the status line tells of the edit";
  x->Run("xdotool key --window " + wid + " ctrl+z");
  PngImage undone = capture("undone");

  // Esc releases the mouse, a second Esc goes back to the map.
  x->Run("xdotool key --window " + wid + " Escape");
  capture("released");
  x->Run("xdotool key --window " + wid + " Escape");
  PngImage back = capture("back");
  EXPECT_LT(Colours(back, 0, 20, 450, 458), 40u) << "the map is drawn again";
  EXPECT_TRUE(SameRect(map, back, 460, 440, 639, 455)) << "the panel is back";
  // Nothing changed in the end: Q leaves without a question.
  x->Run("xdotool key --window " + wid + " q");
  int status = -1;
  EXPECT_TRUE(editor.WaitExit(30, &status)) << ReadFileBytes(dir + "/out.txt");
  (void)!system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
