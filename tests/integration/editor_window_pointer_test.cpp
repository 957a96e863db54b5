// The pointer in a real window under Xvfb: a position set by the program is
// the one the desktop really gave (it may refuse or clip the move), the map
// scrolls at the window's edge only while the pointer is over the window,
// the info box names the right button's use as soon as Shift is held, a
// quick click is never lost, and a key read late keeps its modifiers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "gfx/gfx.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"
#include "png_image.h"
#include "core/zel.h"
#include "wad_builder.h"
#include "xvfb.h"

namespace {

const char kChildVar[] = "ZEL_POINTER_WINDOW_CHILD";

bool Exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The program under test when this binary runs with kChildVar naming a
// directory: for each file "set-N" that appears there, holding "X Y", it
// sets the mouse position and reports where the mouse driver then is, as
// "N at X Y". When a file "keys" appears it says "paused", takes no events
// for two seconds (so that presses and releases pile up unseen), then
// reports each key as "key CODE shifts BITS" with the modifiers the key
// carries. It ends at a file "end".
void RunPointerChild(const std::string &dir) {
  VideoMode = 2;
  InitGfx();
  I_MouseReset();
  printf("ready\n");
  fflush(stdout);
  int next = 1;
  uint32_t end = I_GetTime() + 120000;
  while (I_GetTime() < end && !Exists(dir + "/end")) {
    std::string request = dir + "/set-" + std::to_string(next);
    int x, y;
    if (FILE *f = fopen(request.c_str(), "r")) {
      bool ok = fscanf(f, "%d %d", &x, &y) == 2;
      fclose(f);
      if (ok) {
        I_MouseSet(x, y);
        int gx, gy, b;
        I_MouseGet(&gx, &gy, &b);
        printf("%d at %d %d\n", next, gx, gy);
        fflush(stdout);
        next++;
      }
    }
    if (Exists(dir + "/keys")) {
      static bool paused = false;
      if (!paused) {
        paused = true;
        printf("paused\n");
        fflush(stdout);
        usleep(2000 * 1000);
      }
      while (I_TestKey()) {
        uint16_t key = I_GetKey();
        printf("key %04X shifts %02X\n", key, I_KeyShifts() & 0x0F);
        fflush(stdout);
      }
    }
    I_Delay(20);
  }
  TermGfx();
}

struct PointerChildRunner : ::testing::Environment {
  void SetUp() override {
    if (const char *dir = getenv(kChildVar)) {
      RunPointerChild(dir);
      fflush(stdout);
      _exit(0);
    }
  }
};
::testing::Environment *const pointer_child_runner = ::testing::AddGlobalTestEnvironment(new PointerChildRunner);

class PointerWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<XServer> x;
  ChildProcess child;
  std::string dir;

  void SetUp() override {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(HaveProgram("xdotool") && HaveProgram("import")) << "xdotool and ImageMagick are needed";
    x = std::make_unique<XServer>("1600x1200x24");
    ASSERT_TRUE(x->Running()) << "Xvfb did not start";
    dir = MakeScratchDir();
  }
  void TearDown() override {
    child.Kill();
    x.reset();
    if (!dir.empty()) (void)!system(("rm -rf '" + dir + "'").c_str());
  }
  std::string X(const std::string &args) { return x->Run(args); }
  std::string Output() { return ReadFileBytes(dir + "/out.txt"); }
};

TEST_F(PointerWindowTest, APositionSetIsTheOneTheDesktopGave) {
  ASSERT_TRUE(child.Start({"/proc/self/exe"},
                          {std::string(kChildVar) + "=" + dir, x->Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=2",
                           "SDL_AUDIODRIVER=dummy", "ZEL_MOUSE=1", "ZEL_EVENTS="},
                          dir + "/out.txt"));
  ASSERT_TRUE(WaitFor([&] { return Output().find("ready") != std::string::npos; }, 60)) << Output();
  std::string wid = x->WaitForWindow("ZEL/h", 30);
  ASSERT_FALSE(wid.empty()) << "no window";

  struct Case {
    const char *name;
    int window_x;  // the window's left edge on the 1600-pixel screen
    int set_x, set_y;
    int got_x, got_y;  // in the mode's pixels, scale 2
    int screen_x;
  } cases[] = {
      {"inside the screen", 160, 100, 80, 100, 80, 160 + 201},
      // The window hangs 680 pixels over the right side of the screen: the
      // server stops the pointer at its last column, 599 into the window.
      {"beyond the screen's edge", 1000, 400, 100, 299, 100, 1599},
      // The pointer cannot move at all, so no motion event tells of it.
      {"again beyond the edge, not moving", 1000, 450, 100, 299, 100, 1599},
  };
  int n = 0;
  for (const Case &c : cases) {
    n++;
    X("xdotool windowmove --sync " + wid + " " + std::to_string(c.window_x) + " 120");
    // The move reaches the program as an event of its own loop.
    ASSERT_TRUE(child.WaitIdle(200, 30)) << c.name;
    WriteFileBytes(dir + "/set-" + std::to_string(n), std::to_string(c.set_x) + " " + std::to_string(c.set_y));
    std::string want = std::to_string(n) + " at " + std::to_string(c.got_x) + " " + std::to_string(c.got_y);
    EXPECT_TRUE(WaitFor([&] { return Output().find(want) != std::string::npos; }, 30))
        << c.name << ": wanted \"" << want << "\" in\n"
        << Output();
    std::string location = X("xdotool getmouselocation");
    EXPECT_EQ(location.find("x:" + std::to_string(c.screen_x) + " "), 0u) << c.name << ": " << location;
  }
  WriteFileBytes(dir + "/end", "");
  int status = -1;
  ASSERT_TRUE(child.WaitExit(30, &status)) << Output();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PointerWindowTest, AKeyReadLaterKeepsTheModifiersItWasPressedWith) {
  ASSERT_TRUE(child.Start({"/proc/self/exe"},
                          {std::string(kChildVar) + "=" + dir, x->Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=2",
                           "SDL_AUDIODRIVER=dummy", "ZEL_MOUSE=1", "ZEL_EVENTS="},
                          dir + "/out.txt"));
  ASSERT_TRUE(WaitFor([&] { return Output().find("ready") != std::string::npos; }, 60)) << Output();
  std::string wid = x->WaitForWindow("ZEL/h", 30);
  ASSERT_FALSE(wid.empty()) << "no window";
  X("xdotool windowfocus --sync " + wid);
  WriteFileBytes(dir + "/keys", "");
  ASSERT_TRUE(WaitFor([&] { return Output().find("paused") != std::string::npos; }, 30)) << Output();
  // Every press and release is over before the program looks at them.
  X("xdotool key --delay 40 shift+Tab ctrl+g alt+f a shift+a");
  auto keys_read = [&] {
    std::string out = Output();
    int n = 0;
    for (size_t p = 0; (p = out.find("key ", p)) != std::string::npos; p += 4) n++;
    return n;
  };
  ASSERT_TRUE(WaitFor([&] { return keys_read() >= 5; }, 30)) << Output();
  std::string out = Output();
  struct Case {
    const char *line;
  } cases[] = {
      {"key 0F00 shifts 02"},  // Shift+Tab, left Shift
      {"key 2207 shifts 04"},  // Ctrl+G
      {"key 2100 shifts 08"},  // Alt+F
      {"key 1E61 shifts 00"},  // a
      {"key 1E41 shifts 02"},  // A
  };
  for (const Case &c : cases) EXPECT_NE(out.find(c.line), std::string::npos) << c.line << " in\n" << out;
  WriteFileBytes(dir + "/end", "");
  int status = -1;
  ASSERT_TRUE(child.WaitExit(30, &status)) << Output();
}

// zelh on Freedoom's E1M1 in a 1280 x 960 window at (160, 120).
class EditorWindowTest : public PointerWindowTest {
 protected:
  std::string wid;

  bool StartEditor() {
    std::string iwad = Freedoom1Path();
    if (iwad.empty()) return false;
    WriteFileBytes(dir + "/shell.txt", "e 1 1\nq\n");
    bool started = child.Start(
        {"sh", "-c",
         "cd '" + dir + "' && exec '" + std::string(ZEL_BUILD_DIR) + "/zelh' -w '" + iwad + "' < shell.txt"},
        {x->Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=2", "SDL_AUDIODRIVER=dummy", "ZEL_MOUSE=1", "ZEL_EVENTS="},
        dir + "/out.txt");
    if (!started) return false;
    wid = x->WaitForWindow("ZEL/h", 30);
    if (wid.empty()) return false;
    X("xdotool windowfocus --sync " + wid);
    return child.WaitIdle(300, 60);
  }
  // The window as X shows it.
  PngImage Capture(const std::string &name) {
    PngImage img;
    std::string path = dir + "/" + name + ".png";
    X("import -window " + wid + " " + path);
    EXPECT_TRUE(ReadPng(path, &img)) << name;
    return img;
  }
  // Whether two captures agree in a rectangle of window pixels.
  static bool Same(const PngImage &a, const PngImage &b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; y++)
      for (int x = x0; x <= x1; x++)
        if (a.At(x, y) != b.At(x, y)) return false;
    return true;
  }
  void Move(int wx, int wy) {
    X("xdotool mousemove --window " + wid + " " + std::to_string(wx) + " " + std::to_string(wy));
  }
};

// The map area in window pixels: mode (0, 19) to (453, 460).
const int kMapX0 = 0, kMapY0 = 40, kMapX1 = 900, kMapY1 = 918;

TEST_F(EditorWindowTest, NoEdgeScrollingWhileThePointerIsOutside) {
  if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  ASSERT_TRUE(StartEditor()) << Output();
  // One-pixel steps, so that the map does not reach its bounds at once.
  X("xdotool key space");
  Move(640, 480);
  ASSERT_TRUE(child.WaitIdle(300, 30));
  PngImage still = Capture("still");

  // At the right edge the map moves ...
  Move(1278, 480);
  PngImage moved;
  EXPECT_TRUE(
      WaitFor([&] { return moved = Capture("moving"), !Same(still, moved, kMapX0, kMapY0, kMapX1, kMapY1); }, 30));
  // ... and stops once the pointer has gone on out of the window, though the
  // last position the window saw is on its edge.
  X("xdotool mousemove 1550 600");
  ASSERT_TRUE(child.WaitIdle(300, 30)) << "the editor goes on working with the pointer outside";
  PngImage out1 = Capture("outside1");
  usleep(600 * 1000);
  PngImage out2 = Capture("outside2");
  EXPECT_TRUE(Same(out1, out2, kMapX0, kMapY0, kMapX1, kMapY1));

  // Back over the edge, it moves again.
  Move(1278, 480);
  EXPECT_TRUE(
      WaitFor([&] { return moved = Capture("again"), !Same(out2, moved, kMapX0, kMapY0, kMapX1, kMapY1); }, 30));
  Move(640, 480);
  X("xdotool key Escape");
  int status = -1;
  EXPECT_TRUE(child.WaitExit(30, &status)) << Output();
}

TEST_F(EditorWindowTest, TheRightButtonLineFollowsShiftWithoutAMove) {
  if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  ASSERT_TRUE(StartEditor()) << Output();
  Move(640, 480);
  ASSERT_TRUE(child.WaitIdle(300, 30));
  // "RMode : [...]" is the info box's last line: mode y 467 to 474.
  const int x0 = 2 * (639 - 180), y0 = 2 * 467, x1 = 1279, y1 = 2 * 474 + 1;
  PngImage plain = Capture("plain");
  X("xdotool keydown shift");
  PngImage held;
  EXPECT_TRUE(WaitFor([&] { return held = Capture("held"), !Same(plain, held, x0, y0, x1, y1); }, 30))
      << "the line still names dragging while Shift is held";
  X("xdotool keyup shift");
  PngImage released;
  EXPECT_TRUE(WaitFor([&] { return released = Capture("released"), Same(plain, released, x0, y0, x1, y1); }, 30));
  X("xdotool key Escape");
  int status = -1;
  EXPECT_TRUE(child.WaitExit(30, &status)) << Output();
}

}  // namespace

namespace {

TEST_F(EditorWindowTest, AQuickClickOnTheMenuBarOpensTheMenu) {
  if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  ASSERT_TRUE(StartEditor()) << Output();
  Move(640, 480);
  ASSERT_TRUE(child.WaitIdle(300, 30));
  PngImage closed = Capture("closed");
  // The File menu opens below the bar at x 18: mode (18, 19) onwards.
  const int x0 = 2 * 18, y0 = 2 * 24, x1 = 2 * 140, y1 = 2 * 60;
  // Press and release in one go, as a tap on a touchpad sends them: both
  // reach the program between two looks at the mouse.
  Move(2 * 30, 2 * 8);
  X("xdotool click 1");
  PngImage open;
  EXPECT_TRUE(WaitFor([&] { return open = Capture("open"), !Same(closed, open, x0, y0, x1, y1); }, 30))
      << "the click was lost";
  // The open menu waits for input as the editor does.
  EXPECT_TRUE(child.WaitIdle(300, 30)) << "an open menu keeps the processor busy";
  // Esc closes the menu; a second one leaves the unchanged level.
  X("xdotool key Escape");
  ASSERT_TRUE(child.WaitIdle(300, 30));
  X("xdotool key Escape");
  int status = -1;
  EXPECT_TRUE(child.WaitExit(30, &status)) << Output();
}

}  // namespace
