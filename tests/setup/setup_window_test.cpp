// setup in a real FLTK window under Xvfb, driven by X key events through
// Configure and Install, with screenshots kept in the build folder.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "setup_fixture.h"
#include "xvfb.h"

namespace {

struct Geometry {
  int x = -1, y = -1, w = -1, h = -1;
};

// A binary PPM as ImageMagick writes it.
struct Image {
  int w = 0, h = 0;
  std::string px;
  bool Load(const std::string &path) {
    std::string data = ReadFile(path);
    int maxval = 0, used = 0;
    if (sscanf(data.c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &used) != 3 || maxval != 255 || w <= 0 || h <= 0 ||
        data.size() < (size_t)used + 1 + (size_t)w * h * 3) {
      w = h = 0;
      return false;
    }
    px = data.substr(used + 1);
    return true;
  }
  // The pixel's 0xRRGGBB; 0xFF000000 outside the image.
  unsigned At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xFF000000u;
    const unsigned char *p = (const unsigned char *)&px[((size_t)y * w + x) * 3];
    return p[0] << 16 | p[1] << 8 | p[2];
  }
};

class SetupWindowTest : public testing::Test {
 protected:
  ScratchDir dir;
  // Destroyed in reverse: the installer goes before its server.
  std::unique_ptr<XServer> x;
  ChildProcess setup;

  std::string X(const std::string &args) { return x->Run(args); }

  std::string WindowNamed(const std::string &name) { return x->WaitForWindow("^" + name + "$", 30); }

  Geometry GeometryOf(const std::string &id) {
    Geometry g;
    std::string shell = X("xdotool getwindowgeometry --shell " + id);
    sscanf(shell.c_str() + shell.find("X="), "X=%d", &g.x);
    sscanf(shell.c_str() + shell.find("Y="), "Y=%d", &g.y);
    sscanf(shell.c_str() + shell.find("WIDTH="), "WIDTH=%d", &g.w);
    sscanf(shell.c_str() + shell.find("HEIGHT="), "HEIGHT=%d", &g.h);
    return g;
  }

  void Keys(const std::string &id, const std::string &keys) {
    X("xdotool windowfocus --sync " + id);
    X("xdotool key --delay 60 " + keys);
  }
  void Type(const std::string &id, const std::string &text) {
    X("xdotool windowfocus --sync " + id);
    X("xdotool type --delay 60 '" + text + "'");
  }

  // Saves the screen as PNG beside the tests for a person to look at, and
  // as PPM for the test to read.
  Image Shot(const std::string &name) {
    X("import -window root " + std::string(SETUP_TEST_OUTPUT_DIR) + "/setup_window_" + name + ".png");
    X("import -window root -depth 8 " + (dir / (name + ".ppm")));
    Image img;
    img.Load(dir / (name + ".ppm"));
    return img;
  }
};

TEST_F(SetupWindowTest, ConfigureAndInstallInARealWindow) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool") && HaveProgram("import")) << "xdotool and ImageMagick are needed";

  // A server of this test's own, so that tests run side by side never see
  // each other's windows.
  x = std::make_unique<XServer>("1024x768x24");
  ASSERT_TRUE(x->Running()) << "Xvfb did not start";

  std::string src = dir / "src", c = dir / "c";
  MakeDirs(src);
  MakeDirs(c + "/DOOM");
  const char *names[] = {"CTL3DV2.DLL",  "Quorle.Exe",   "Quorle.Hlp",  "Types.Def",   "Notes.Txt",   "QuTutOne.Hlp",
                         "QuTutTwo.Hlp", "QuTutThr.Hlp", "Sample1.Wad", "Sample2.Wad", "Sample3.Wad", "Sample4.Wad"};
  unsigned seed = 1;
  for (const char *name : names) WriteFile(src + "/" + name, Pattern(1000 * seed, seed)), seed++;
  WriteFile(c + "/DOOM/DOOM.WAD", "IWAD");
  std::string program = src + "/setup";
  WriteFile(program, ReadFile(SETUP_PROGRAM));
  chmod(program.c_str(), 0755);

  std::string log = dir / "setup.log";
  // Under the sanitizers, fontconfig (loaded by FLTK's fonts) keeps a few
  // allocations to the end, which are not the installer's.
  ASSERT_TRUE(setup.Start({program}, {x->Env(), "SETUP_DRIVE_C=" + c, "ASAN_OPTIONS=detect_leaks=0"}, log));
  // The installer has drawn what it was sent and waits for input.
  auto settle = [&] { setup.WaitIdle(200, 60); };

  std::string main_id = WindowNamed("Quorle Setup");
  ASSERT_FALSE(main_id.empty()) << ReadFile(log);
  Geometry main = GeometryOf(main_id);
  EXPECT_EQ(main.w, 1024) << "maximized";
  EXPECT_EQ(main.h, 768) << "maximized";

  Keys(main_id, "alt+c");
  std::string config = WindowNamed("Setup Configuration");
  ASSERT_FALSE(config.empty()) << ReadFile(log);
  // Centred on the client area below the menu bar.
  Geometry g = GeometryOf(config);
  EXPECT_NEAR(g.x + g.w / 2, 512, 1);
  EXPECT_GT(g.y + g.h / 2, 384);
  EXPECT_LT(g.y + g.h / 2, 384 + 40);
  // OK, Cancel, the source field, then the destination field.
  Keys(config, "Tab Tab Tab");
  Type(config, "C:\\Games\\Quorle");
  settle();
  Image shot = Shot("configure");
  ASSERT_EQ(shot.w, 1024) << "no screenshot";
  EXPECT_EQ(shot.At(5, 400), 0xFFFFFFu) << "the main window's background";
  EXPECT_NE(shot.At(g.x + 4, g.y + g.h - 4), 0xFFFFFFu) << "the dialog is drawn";
  Keys(config, "Return");
  ASSERT_TRUE(WaitFor([&] { return X("xdotool search --name '^Setup Configuration$'").empty(); }, 30));

  Keys(main_id, "alt+i");
  std::string install = WindowNamed("Install Quorle");
  ASSERT_FALSE(install.empty()) << ReadFile(log);
  settle();
  Shot("install");
  Keys(install, "Return");

  // "You must inform Quorle where to find the main Doom Wad file..."
  ASSERT_TRUE(WaitFor([&] { return X("xdotool search --name '^Quorle Setup$' | wc -l") == "2"; }, 30));
  settle();
  Shot("doomwad_box");
  Keys(X("xdotool search --name '^Quorle Setup$' | tail -1"), "Return");

  // The chooser opens in C:\; the folder and the file typed from there.
  std::string chooser = WindowNamed("Looking for DOOM.WAD");
  ASSERT_FALSE(chooser.empty()) << ReadFile(log);
  Type(chooser, "DOOM/DOOM.WAD");
  settle();
  Shot("chooser");
  Keys(chooser, "Return");

  ASSERT_TRUE(WaitFor([&] { return X("xdotool search --name '^Quorle Setup$' | wc -l") == "2"; }, 30))
      << "the final message";
  settle();
  Shot("installed");
  Keys(X("xdotool search --name '^Quorle Setup$' | tail -1"), "Return");
  ASSERT_TRUE(WaitFor([&] { return X("xdotool search --name '^Install Quorle$'").empty(); }, 30));

  Keys(main_id, "alt+x");
  int status = -1;
  ASSERT_TRUE(setup.WaitExit(30, &status)) << ReadFile(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ReadFile(log);

  seed = 1;
  for (const char *name : names) {
    std::string where = std::string(name) == "CTL3DV2.DLL" ? c + "/WINDOWS/SYSTEM/" : c + "/Games/Quorle/";
    EXPECT_EQ(ReadFile(where + name), Pattern(1000 * seed, seed)) << name;
    seed++;
  }
  EXPECT_TRUE(Exists(c + "/DOOM/Sample4.Wad"));
  EXPECT_EQ(ReadFile(c + "/WINDOWS/Quorle.Ini"),
            "[Files]\r\nDoomWad=C:\\DOOM\\DOOM.WAD\r\nThings=C:\\Games\\Quorle\\Types.Def\r\n\r\n"
            "[Directories]\r\nGame=C:\\DOOM\r\nExport=C:\\DOOM\r\n");
}

}  // namespace
