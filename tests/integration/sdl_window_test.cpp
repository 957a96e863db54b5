// The sdl backend in a real X server: a window of the mode scaled by a whole
// number, BIOS key words and mouse positions from real X input events, and
// the window's content as X shows it.
#include <gtest/gtest.h>
#include <dirent.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "gfx/gfx.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"
#include "wad_builder.h"
#include "shell/zel.h"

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

bool HaveProgram(const char *name) {
  std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return system(cmd.c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env, const std::string &out) {
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    for (const auto &e : env) putenv(strdup(e.c_str()));
    if (!out.empty()) {
      if (!freopen(out.c_str(), "w", stdout)) _exit(126);
      dup2(fileno(stdout), 2);
    }
    std::vector<char *> args;
    for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Waits until pred holds, up to seconds; true if it did.
template <typename Pred>
bool WaitFor(Pred pred, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return pred();
}

std::string Capture(const std::string &cmd) {
  std::string out;
  if (FILE *p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> px;
  uint32_t At(int x, int y) const {
    const uint8_t *p = &px[((size_t)y * width + x) * 3];
    return (uint32_t)p[0] << 16 | p[1] << 8 | p[2];
  }
};

bool LoadPng(const std::string &path, Rgb *img) {
  png_image im{};
  im.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&im, path.c_str())) return false;
  im.format = PNG_FORMAT_RGB;
  img->width = (int)im.width, img->height = (int)im.height;
  img->px.resize(PNG_IMAGE_SIZE(im));
  bool ok = png_image_finish_read(&im, nullptr, img->px.data(), 0, nullptr) != 0;
  png_image_free(&im);
  return ok;
}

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
  pid_t xvfb = 0, child = 0;
  std::string display;

  void TearDown() override {
    if (child > 0) {
      kill(-child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    if (xvfb > 0) {
      kill(xvfb, SIGTERM);
      waitpid(xvfb, nullptr, 0);
    }
  }

  std::string X(const std::string &args) { return Capture("DISPLAY=" + display + " " + args + " 2>&1"); }
};

TEST_F(SdlWindowTest, RealKeysMouseAndWindowContent) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool") && HaveProgram("import")) << "xdotool and ImageMagick are needed";

  int n = 90;
  for (; n < 200; n++) {
    struct stat st;
    std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
    if (stat(lock.c_str(), &st) != 0 && stat(sock.c_str(), &st) != 0) break;
  }
  display = ":" + std::to_string(n);
  std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
  xvfb = Spawn({"Xvfb", display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"}, {}, "/dev/null");
  ASSERT_TRUE(WaitFor([&] { struct stat st; return stat(sock.c_str(), &st) == 0; }, 15)) << "Xvfb did not start";

  std::string dir = MakeScratchDir();
  std::string out = dir + "/child.txt";
  child = Spawn({"/proc/self/exe"},
                {std::string(kChildVar) + "=1", "DISPLAY=" + display, "ZEL_VIDEO=sdl", "ZEL_SCALE=2",
                 "SDL_AUDIODRIVER=dummy", "ZEL_MOUSE=1", "ZEL_EVENTS="},
                out);
  auto output = [&] { return ReadFileBytes(out); };
  ASSERT_TRUE(WaitFor([&] { return output().find("ready") != std::string::npos; }, 20)) << output();

  std::string wid = X("xdotool search --name 'ZEL/h' | head -1");
  while (!wid.empty() && (wid.back() == '\n' || wid.back() == '\r')) wid.pop_back();
  ASSERT_FALSE(wid.empty()) << "no window";
  std::string geometry = X("xdotool getwindowgeometry " + wid);
  EXPECT_NE(geometry.find("1280x960"), std::string::npos) << "640 x 480 scaled by 2: " << geometry;

  X("xdotool windowfocus --sync " + wid);
  X("xdotool key --delay 80 alt+f shift+Tab a A Return F1 Up alt+0");
  ASSERT_TRUE(WaitFor([&] { return output().find("key 8100") != std::string::npos; }, 10)) << output();

  // Window pixels (400, 300) are the mode's (200, 150) at scale 2.
  X("xdotool mousemove --window " + wid + " 400 300");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  X("xdotool mousedown 1");
  ASSERT_TRUE(WaitFor([&] { return output().find("mouse 200 150 1") != std::string::npos; }, 10)) << output();
  X("xdotool mouseup 1");
  X("xdotool mousemove --window " + wid + " 101 61");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  X("xdotool mousedown 3");
  ASSERT_TRUE(WaitFor([&] { return output().find("mouse 50 30 2") != std::string::npos; }, 10)) << output();
  X("xdotool mouseup 3");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::string shot = dir + "/window.png";
  X("import -display " + display + " -window " + wid + " " + shot);
  Rgb img;
  ASSERT_TRUE(LoadPng(shot, &img)) << "no screenshot";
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
  ASSERT_TRUE(WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 10)) << output();
  child = 0;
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
  std::string wad = ReadFileBytes(path);
  if (wad.size() < 12) return false;
  auto get32 = [&](size_t at) {
    return (int32_t)((uint8_t)wad[at] | (uint8_t)wad[at + 1] << 8 | (uint8_t)wad[at + 2] << 16 |
                     (uint32_t)(uint8_t)wad[at + 3] << 24);
  };
  auto get16 = [&](size_t at) { return (int16_t)((uint8_t)wad[at] | (uint8_t)wad[at + 1] << 8); };
  int32_t entries = get32(4), dir = get32(8);
  for (int32_t e = 0; e < entries; e++) {
    if (std::string(wad.data() + dir + 16 * e + 8, strnlen(wad.data() + dir + 16 * e + 8, 8)) != marker) continue;
    for (int32_t k = e + 1; k < entries && k <= e + 10; k++) {
      size_t at = (size_t)dir + 16 * k;
      if (std::string(wad.data() + at + 8, strnlen(wad.data() + at + 8, 8)) != "VERTEXES") continue;
      int32_t start = get32(at), size = get32(at + 4);
      *count = size / 4;
      if (n >= *count) return false;
      *x = get16((size_t)start + 4 * n);
      *y = get16((size_t)start + 4 * n + 2);
      return true;
    }
  }
  return false;
}

// The editor in a real window: E1M1 opened from the shell, vertex 100
// dragged with the right button by real X pointer events, saved with Q and
// a rebuild, typed on the real keyboard.
TEST_F(SdlWindowTest, EditorDragsAVertexAndSavesIt) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool")) << "xdotool is needed";
  std::string iwad = Freedoom1Path();
  if (iwad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";

  int n = 90;
  for (; n < 200; n++) {
    struct stat st;
    std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
    if (stat(lock.c_str(), &st) != 0 && stat(sock.c_str(), &st) != 0) break;
  }
  display = ":" + std::to_string(n);
  std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
  xvfb = Spawn({"Xvfb", display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"}, {}, "/dev/null");
  ASSERT_TRUE(WaitFor([&] { struct stat st; return stat(sock.c_str(), &st) == 0; }, 15)) << "Xvfb did not start";

  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/shell.txt", "e 1 1\nq\n");
  std::string out = dir + "/zelh.txt";
  child = Spawn({"sh", "-c", "cd '" + dir + "' && exec '" + std::string(ZEL_BUILD_DIR) + "/zelh' -w '" + iwad +
                                 "' < shell.txt"},
                {"DISPLAY=" + display, "ZEL_VIDEO=sdl", "ZEL_SCALE=2", "SDL_AUDIODRIVER=dummy", "ZEL_MOUSE=1",
                 "ZEL_EVENTS="},
                out);
  std::string wid;
  ASSERT_TRUE(WaitFor(
      [&] {
        wid = X("xdotool search --name 'ZEL/h' | head -1");
        while (!wid.empty() && (wid.back() == '\n' || wid.back() == '\r')) wid.pop_back();
        return !wid.empty();
      },
      30))
      << ReadFileBytes(out);
  X("xdotool windowfocus --sync " + wid);
  auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  pause(1500);  // the level is loaded and drawn
  // A mode pixel (x, y) is the 2 x 2 block at (2x, 2y) of the window.
  auto move = [&](int x, int y) {
    X("xdotool mousemove --window " + wid + " " + std::to_string(2 * x + 1) + " " + std::to_string(2 * y + 1));
    pause(250);
  };
  move(300, 200);
  X("xdotool type --delay 120 j100");
  X("xdotool key Return");
  pause(500);
  // J put the view's centre on the vertex, which is drawn 19 rows below the
  // centre row: (227, 267) in 640 x 480.
  move(227, 267);
  X("xdotool mousedown 3");
  pause(300);
  move(228, 266);
  move(229, 265);
  X("xdotool mouseup 3");
  pause(400);
  std::string shot = dir + "/editor.png";
  X("import -display " + display + " -window " + wid + " " + shot);
  X("xdotool key q");
  pause(300);
  X("xdotool type --delay 120 OUT.WAD");
  X("xdotool key Return");
  pause(500);
  X("xdotool key y");
  // The build writes a temporary file beside the target, shows that it is
  // done and waits for a key; then the file takes the target's name.
  auto built = [&] {
    bool found = false;
    if (DIR *d = opendir(dir.c_str())) {
      while (struct dirent *e = readdir(d)) {
        struct stat st;
        if (strncmp(e->d_name, "{ZEL}", 5) == 0 && stat((dir + "/" + e->d_name).c_str(), &st) == 0 && st.st_size > 0)
          found = true;
      }
      closedir(d);
    }
    return found;
  };
  ASSERT_TRUE(WaitFor(built, 30)) << ReadFileBytes(out);
  pause(1000);
  X("xdotool key space");
  ASSERT_TRUE(WaitFor([&] { return FileExists(dir + "/OUT.WAD"); }, 20)) << ReadFileBytes(out);
  int status = -1;
  ASSERT_TRUE(WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 20)) << ReadFileBytes(out);
  child = 0;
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
  Rgb img;
  ASSERT_TRUE(LoadPng(shot, &img)) << "no screenshot";
  EXPECT_EQ(img.width, 1280);
}

}  // namespace
