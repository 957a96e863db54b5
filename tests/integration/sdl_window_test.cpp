// The sdl backend in a real X server: a window of the mode scaled by a whole
// number, BIOS key words and mouse positions from real X input events, and
// the window's content as X shows it.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"
#include "png_image.h"
#include "wad_builder.h"
#include "wad_reader.h"
#include "xvfb.h"
#include "core/zel.h"

namespace {

const char kChildVar[] = "ZEL_SDL_WINDOW_CHILD";

// The child's palette, known to the parent whatever palette the parent's own
// earlier tests loaded: 6-bit levels that differ for every index.
void TestPalette(uint8_t rgb6[768]) {
  for (int i = 0; i < 256; i++) {
    rgb6[i * 3] = (uint8_t)(i & 63);
    rgb6[i * 3 + 1] = (uint8_t)((i >> 2) & 63);
    rgb6[i * 3 + 2] = (uint8_t)(63 - (i & 63));
  }
}

// The program under test when this binary is started with kChildVar set: it
// draws a known screen, then reports every key and mouse change on stdout
// and marks each mouse press with a small green box, until Esc.
void RunWindowChild() {
  VideoMode = 2;
  InitGfx();
  uint8_t pal[768];
  TestPalette(pal);
  I_SetPalette(pal);
  DrawScreenBox3D(100, 100, 300, 200);
  SetColor(YELLOW);
  DrawScreenText(120, 140, "Ready");
  I_MouseReset();
  I_Present();
  printf("ready\n");
  fflush(stdout);
  int last_x = -1, last_y = -1, last_b = -1;
  uint32_t end = I_GetTime() + 60000;
  while (I_GetTime() < end) {
    if (I_TestKey()) {
      uint16_t shifts = I_ShiftState();
      uint16_t key = I_GetKey();
      printf("key %04X shift %02X\n", key, shifts & 0x0F);
      fflush(stdout);
      if (key == I_KEY_ESC) break;
    }
    int x, y, b;
    I_MouseGet(&x, &y, &b);
    if (b != last_b) {
      printf("mouse %d %d %d\n", x, y, b);
      fflush(stdout);
      if (b) {
        SetColor(GREEN);
        DrawScreenBox(x - 2, y - 2, x + 2, y + 2);
      }
      last_x = x, last_y = y, last_b = b;
    }
    I_Delay(5);
  }
  (void)last_x, (void)last_y;
  TermGfx();
}

// Runs the child before any test, once every global of the program exists.
struct ChildRunner : ::testing::Environment {
  void SetUp() override {
    if (getenv(kChildVar)) {
      RunWindowChild();
      fflush(stdout);
      _exit(0);
    }
  }
};
::testing::Environment *const child_runner = ::testing::AddGlobalTestEnvironment(new ChildRunner);

// The 24-bit colour the child's window shows for a palette index: each
// 6-bit level v widened to v * 4 + v / 16.
uint32_t Shown(int index) {
  uint8_t pal[768];
  TestPalette(pal);
  auto widen = [](uint8_t v) { return (uint32_t)(v << 2 | v >> 4); };
  return widen(pal[index * 3]) << 16 | widen(pal[index * 3 + 1]) << 8 | widen(pal[index * 3 + 2]);
}

class SdlWindowTest : public ::testing::Test {
 protected:
  // Destroyed in reverse: the program under test goes before its server.
  std::unique_ptr<XServer> x;
  ChildProcess child;

  // A server of this test's own, so that tests run side by side never see
  // each other's windows.
  bool StartServer() {
    x = std::make_unique<XServer>("1600x1200x24");
    return x->Running();
  }

  std::string X(const std::string &args) { return x->Run(args); }

  // zelh on the main WAD in a real window at scale 2, E1M1 opened from the
  // shell, with no grid (the clicks and drags count on it); *wid gets the
  // window, out the program's text.
  void StartEditorOnE1M1(const std::string &iwad, const std::string &dir, const std::string &out, std::string *wid) {
    WriteFileBytes(dir + "/shell.txt", "e 1 1\nq\n");
    RememberGrid(dir, 0);
    ASSERT_TRUE(child.Start(
        {"sh", "-c",
         "cd '" + dir + "' && exec '" + std::string(ZEL_BUILD_DIR) + "/zelh' -w '" + iwad + "' < shell.txt"},
        {x->Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=2", "SDL_AUDIODRIVER=dummy", "ZEL_MOUSE=1",
         "ZEL_EVENTS=", "XDG_CONFIG_HOME=" + dir + "/.config"},
        out));
    *wid = x->WaitForWindow("ZEL/h", 60);
    ASSERT_FALSE(wid->empty()) << ReadFileBytes(out);
  }
};

TEST_F(SdlWindowTest, RealKeysMouseAndWindowContent) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool") && HaveProgram("import")) << "xdotool and ImageMagick are needed";

  ASSERT_TRUE(StartServer()) << "Xvfb did not start";

  std::string dir = MakeScratchDir();
  std::string out = dir + "/child.txt";
  ASSERT_TRUE(child.Start({"/proc/self/exe"},
                          {std::string(kChildVar) + "=1", x->Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=2",
                           "SDL_AUDIODRIVER=dummy", "ZEL_MOUSE=1", "ZEL_EVENTS="},
                          out));
  auto output = [&] { return ReadFileBytes(out); };
  ASSERT_TRUE(WaitFor([&] { return output().find("ready") != std::string::npos; }, 60)) << output();

  std::string wid = x->WaitForWindow("ZEL/h", 30);
  ASSERT_FALSE(wid.empty()) << "no window";
  std::string geometry = X("xdotool getwindowgeometry " + wid);
  EXPECT_NE(geometry.find("1280x960"), std::string::npos) << "640 x 480 scaled by 2: " << geometry;

  X("xdotool windowfocus --sync " + wid);
  X("xdotool key --delay 80 alt+f shift+Tab a A Return F1 Up alt+0");
  ASSERT_TRUE(WaitFor([&] { return output().find("key 8100") != std::string::npos; }, 30)) << output();

  // Window pixels (400, 300) are the mode's (200, 150) at scale 2. A press
  // carries the pointer's position, so it needs no wait after the move.
  X("xdotool mousemove --window " + wid + " 400 300");
  X("xdotool mousedown 1");
  ASSERT_TRUE(WaitFor([&] { return output().find("mouse 200 150 1") != std::string::npos; }, 30)) << output();
  X("xdotool mouseup 1");
  X("xdotool mousemove --window " + wid + " 101 61");
  X("xdotool mousedown 3");
  ASSERT_TRUE(WaitFor([&] { return output().find("mouse 50 30 2") != std::string::npos; }, 30)) << output();
  X("xdotool mouseup 3");

  // The child reports a press before it draws its mark and shows the frame.
  std::string shot = dir + "/window.png";
  PngImage img;
  auto capture = [&] {
    X("import -window " + wid + " " + shot);
    return ReadPng(shot, &img);
  };
  WaitFor([&] { return capture() && img.At(2 * 50, 2 * 30) == Shown(TranslateToDoomColor(GREEN)); }, 30);
  ASSERT_TRUE(ReadPng(shot, &img)) << "no screenshot";
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 960);
  // Each mode pixel is a 2 x 2 block of the window.
  EXPECT_EQ(img.At(200, 200), Shown(TranslateToDoomColor(WHITE)));
  EXPECT_EQ(img.At(201, 201), Shown(TranslateToDoomColor(WHITE)));
  EXPECT_EQ(img.At(600, 400), Shown(TranslateToDoomColor(DARKGRAY)));
  EXPECT_EQ(img.At(300, 240), Shown(TranslateToDoomColor(LIGHTGRAY)));
  EXPECT_EQ(img.At(198, 198), Shown(0));
  // The green marks of the two presses, drawn where the pointer was.
  EXPECT_EQ(img.At(400, 300), Shown(TranslateToDoomColor(GREEN)));
  EXPECT_EQ(img.At(2 * 202 + 1, 2 * 152 + 1), Shown(TranslateToDoomColor(GREEN)));
  EXPECT_EQ(img.At(2 * 203, 2 * 150), Shown(TranslateToDoomColor(LIGHTGRAY)));
  EXPECT_EQ(img.At(2 * 50, 2 * 30), Shown(TranslateToDoomColor(GREEN)));

  X("xdotool key Escape");
  int status = -1;
  ASSERT_TRUE(child.WaitExit(30, &status)) << output();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::string text = output();
  // The shift state is read when the program polls, after the X key press
  // may have ended, so only the key words are compared.
  std::string keys;
  for (size_t p = 0; (p = text.find("key ", p)) != std::string::npos; p += 4) keys += text.substr(p + 4, 4) + " ";
  // Alt+F, Shift+Tab, a, A, Enter, F1, Up, Alt+0, Esc, exactly as a PC gives them.
  EXPECT_EQ(keys, "2100 0F00 1E61 1E41 1C0D 3B00 4800 8100 011B ");
}

// Vertex n of level marker's VERTEXES lump in a WAD file, and the number of
// vertices.
bool WadVertex(const std::string &path, const char *marker, int n, int *x, int *y, int *count) {
  std::string vertexes = LevelLump(ReadFileBytes(path), marker, "VERTEXES");
  *count = (int)vertexes.size() / 4;
  if (vertexes.empty() || n >= *count) return false;
  *x = Get16(vertexes, 4 * (size_t)n);
  *y = Get16(vertexes, 4 * (size_t)n + 2);
  return true;
}

// The editor in a real window: E1M1 opened from the shell, vertex 100
// dragged with the right button by real X pointer events, saved with Q and
// a rebuild, typed on the real keyboard.
TEST_F(SdlWindowTest, EditorDragsAVertexAndSavesIt) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool")) << "xdotool is needed";
  std::string iwad = Freedoom1Path();
  if (iwad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";

  ASSERT_TRUE(StartServer()) << "Xvfb did not start";

  std::string dir = MakeScratchDir();
  std::string out = dir + "/zelh.txt";
  std::string wid;
  ASSERT_NO_FATAL_FAILURE(StartEditorOnE1M1(iwad, dir, out, &wid));
  EXPECT_EQ(X("xdotool getwindowname " + wid), "ZEL/h") << "the window names the program";
  X("xdotool windowfocus --sync " + wid);
  // The editor reads the mouse as a state, not a queue: each step waits
  // until it has taken in the last one and waits for input again.
  auto settle = [&] { child.WaitIdle(300, 60); };
  settle();  // the level is loaded and drawn
  // A mode pixel (x, y) is the 2 x 2 block at (2x, 2y) of the window.
  auto move = [&](int x, int y) {
    X("xdotool mousemove --window " + wid + " " + std::to_string(2 * x + 1) + " " + std::to_string(2 * y + 1));
    settle();
  };
  move(300, 200);
  X("xdotool type --delay 120 j100");
  X("xdotool key Return");
  settle();
  // J put the view's centre on the vertex, which is drawn 19 rows below the
  // centre row: (227, 267) in 640 x 480.
  move(227, 267);
  X("xdotool mousedown 3");
  settle();
  move(228, 266);
  move(229, 265);
  X("xdotool mouseup 3");
  settle();
  std::string shot = dir + "/editor.png";
  X("import -window " + wid + " " + shot);
  X("xdotool key q");
  settle();
  X("xdotool type --delay 120 OUT.WAD");
  X("xdotool key Return");
  settle();
  X("xdotool key y");
  // The build writes a temporary file beside the target and gives it the
  // target's name before it shows that it is saved and waits for a key.
  auto built = [&] {
    struct stat st;
    return stat((dir + "/OUT.WAD").c_str(), &st) == 0 && st.st_size > 0;
  };
  ASSERT_TRUE(WaitFor(built, 120)) << ReadFileBytes(out);
  // A key pressed while the builder works is taken as a wish to stop it.
  ASSERT_TRUE(child.WaitIdle(300, 120)) << "the builder did not finish: " << ReadFileBytes(out);
  X("xdotool key space");
  int status = -1;
  ASSERT_TRUE(child.WaitExit(60, &status)) << ReadFileBytes(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(out);
  EXPECT_NE(ReadFileBytes(out).find("Goodbye..."), std::string::npos);

  // Vertex 100 moved as far north as east (two pixels at the view's scale);
  // the vertices before it stayed.
  int x0, y0, x1, y1, count0, count1;
  ASSERT_TRUE(WadVertex(iwad, "E1M1", 100, &x0, &y0, &count0));
  ASSERT_TRUE(WadVertex(dir + "/OUT.WAD", "E1M1", 100, &x1, &y1, &count1));
  EXPECT_GT(x1 - x0, 0);
  EXPECT_LE(x1 - x0, 16);
  EXPECT_EQ(x1 - x0, y1 - y0);
  for (int v = 0; v < 100; v++) {
    int a, b, c, d, k;
    ASSERT_TRUE(WadVertex(iwad, "E1M1", v, &a, &b, &k));
    ASSERT_TRUE(WadVertex(dir + "/OUT.WAD", "E1M1", v, &c, &d, &k));
    EXPECT_TRUE(a == c && b == d) << "vertex " << v;
  }
  PngImage img;
  ASSERT_TRUE(ReadPng(shot, &img)) << "no screenshot";
  EXPECT_EQ(img.width, 1280);
}

}  // namespace

// Drawing in a real window: Ctrl+D and five real clicks make a room in the
// void east of E1M1's sector 53 (map (2752, -352) to (2880, -224), 16 x 16
// pixels at the opening 1:8), saved with Q and a rebuild; the checker then
// finds nothing and the room is a sector of its own.
TEST_F(SdlWindowTest, ARoomDrawnWithRealClicksIsSavedAndChecked) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool")) << "xdotool is needed";
  std::string iwad = Freedoom1Path();
  if (iwad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  ASSERT_TRUE(StartServer()) << "Xvfb did not start";
  std::string dir = MakeScratchDir();
  std::string out = dir + "/zelh.txt";
  std::string wid;
  ASSERT_NO_FATAL_FAILURE(StartEditorOnE1M1(iwad, dir, out, &wid));
  X("xdotool windowfocus --sync " + wid);
  auto settle = [&] { child.WaitIdle(300, 60); };
  settle();
  auto move = [&](int x, int y) {
    X("xdotool mousemove --window " + wid + " " + std::to_string(2 * x + 1) + " " + std::to_string(2 * y + 1));
    settle();
  };
  // The opening view: E1M1's middle (1424, 736) at (227, 267), 1:8.
  auto sx = [](int x) { return (x - 1424) / 8 + 227; };
  auto sy = [](int y) { return (736 - y) / 8 + 267; };
  move(300, 200);
  auto start = std::chrono::steady_clock::now();
  X("xdotool key ctrl+d");
  settle();
  for (auto p : {std::pair<int, int>{2752, -352}, {2880, -352}, {2880, -224}, {2752, -224}, {2752, -352}}) {
    move(sx(p.first), sy(p.second));
    X("xdotool click 1");
    settle();
  }
  X("xdotool key ctrl+d");
  settle();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printf("the room drawn in the real window in %.1f s\n", seconds);
  X("xdotool key q");
  settle();
  X("xdotool type --delay 120 OUT.WAD");
  X("xdotool key Return");
  settle();
  X("xdotool key y");
  ASSERT_TRUE(child.WaitIdle(300, 120)) << "the builder did not finish: " << ReadFileBytes(out);
  X("xdotool key space");
  int status = -1;
  ASSERT_TRUE(child.WaitExit(60, &status)) << ReadFileBytes(out);
  std::string saved = ReadFileBytes(dir + "/OUT.WAD");
  EXPECT_EQ(LevelLump(saved, "E1M1", "SECTORS").size(), LevelLump(ReadFileBytes(iwad), "E1M1", "SECTORS").size() + 26);
  EXPECT_EQ(LevelLump(saved, "E1M1", "LINEDEFS").size(),
            LevelLump(ReadFileBytes(iwad), "E1M1", "LINEDEFS").size() + 4 * 14);
  RunResult check = RunProgram("zelcheck", {"-w", iwad, "-pw", "OUT.WAD", "E1M1"}, "", dir);
  EXPECT_NE(check.output.find("E1M1: 0 fatal, 0 warnings"), std::string::npos) << check.output;
}

// The host's clipboard between two editors in real windows: sector 56 of
// E1M1 copied with Ctrl+C in one zelh is pasted with Ctrl+V into E1M2 in a
// second zelh started while the first still runs.
TEST_F(SdlWindowTest, ASecondZelhPastesWhatTheFirstCopied) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool")) << "xdotool is needed";
  std::string iwad = Freedoom1Path();
  if (iwad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  ASSERT_TRUE(StartServer()) << "Xvfb did not start";
  std::string dir = MakeScratchDir();
  RememberGrid(dir, 0);
  WriteFileBytes(dir + "/one.txt", "e 1 1\nq\n");
  WriteFileBytes(dir + "/two.txt", "e 1 2\nq\n");
  auto start = [&](ChildProcess &p, const std::string &shell, const std::string &out) {
    return p.Start(
        {"sh", "-c", "cd '" + dir + "' && exec '" + std::string(ZEL_BUILD_DIR) + "/zelh' -w '" + iwad + "' < " + shell},
        {x->Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=1", "SDL_AUDIODRIVER=dummy", "ZEL_MOUSE=1",
         "ZEL_EVENTS=", "XDG_CONFIG_HOME=" + dir + "/.config"},
        out);
  };
  ASSERT_TRUE(start(child, "one.txt", dir + "/one.out"));
  std::string first = x->WaitForWindow("ZEL/h", 60);
  ASSERT_FALSE(first.empty()) << ReadFileBytes(dir + "/one.out");
  X("xdotool windowfocus --sync " + first);
  child.WaitIdle(300, 60);
  X("xdotool mousemove --window " + first + " 300 200");
  child.WaitIdle(300, 60);
  X("xdotool type --delay 120 sj56");
  X("xdotool key Return");
  child.WaitIdle(300, 60);
  X("xdotool key ctrl+c");
  child.WaitIdle(300, 60);

  ChildProcess second;
  ASSERT_TRUE(start(second, "two.txt", dir + "/two.out"));
  std::string other;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (const std::string &w : {x->Run("xdotool search --name ZEL/h")}) {
          std::istringstream in(w);
          std::string id;
          while (in >> id)
            if (id != first) other = id;
        }
        return !other.empty();
      },
      60))
      << ReadFileBytes(dir + "/two.out");
  X("xdotool windowfocus --sync " + other);
  second.WaitIdle(300, 60);
  // E1M2's void east of its opening view's centre.
  X("xdotool mousemove --window " + other + " 355 267");
  second.WaitIdle(300, 60);
  X("xdotool key ctrl+v");
  second.WaitIdle(300, 60);
  X("xdotool key q");
  second.WaitIdle(300, 60);
  X("xdotool type --delay 120 OUT.WAD");
  X("xdotool key Return");
  second.WaitIdle(300, 60);
  X("xdotool key y");
  ASSERT_TRUE(second.WaitIdle(300, 120)) << ReadFileBytes(dir + "/two.out");
  X("xdotool key space");
  ASSERT_TRUE(WaitFor([&] { return FileExists(dir + "/OUT.WAD"); }, 60)) << ReadFileBytes(dir + "/two.out");
  std::string saved = ReadFileBytes(dir + "/OUT.WAD");
  EXPECT_EQ(LevelLump(saved, "E1M2", "SECTORS").size(), LevelLump(ReadFileBytes(iwad), "E1M2", "SECTORS").size() + 26);
  RunResult check = RunProgram("zelcheck", {"-w", iwad, "-pw", "OUT.WAD", "E1M2"}, "", dir);
  EXPECT_NE(check.output.find("E1M2: 0 fatal, 0 warnings"), std::string::npos) << check.output;
}
