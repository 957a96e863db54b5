// setup in a real FLTK window under Xvfb, driven by X key events through
// Configure and Install, with screenshots kept in the build folder.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "setup_fixture.h"

namespace {

bool HaveProgram(const char *name) {
  std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return system(cmd.c_str()) == 0;
}

std::string Capture(const std::string &cmd) {
  std::string out;
  if (FILE *p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

template <typename Pred>
bool WaitFor(Pred pred, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return pred();
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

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
  pid_t xvfb = 0, setup = 0;
  std::string display;
  ScratchDir dir;

  void TearDown() override {
    if (setup > 0) {
      kill(setup, SIGKILL);
      waitpid(setup, nullptr, 0);
    }
    if (xvfb > 0) {
      kill(xvfb, SIGTERM);
      waitpid(xvfb, nullptr, 0);
    }
  }

  pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env, const std::string &out) {
    pid_t pid = fork();
    if (pid == 0) {
      for (const auto &e : env) {
        size_t eq = e.find('=');
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
      if (!freopen(out.c_str(), "w", stdout)) _exit(126);
      dup2(fileno(stdout), 2);
      std::vector<char *> args;
      for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    return pid;
  }

  std::string X(const std::string &args) { return Capture("DISPLAY=" + display + " " + args + " 2>/dev/null"); }

  std::string WindowNamed(const std::string &name) {
    std::string id;
    WaitFor([&] { return !(id = X("xdotool search --name '^" + name + "$' | tail -1")).empty(); }, 10);
    return id;
  }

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

  int n = 90;
  for (; n < 200; n++) {
    struct stat st;
    std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
    if (stat(lock.c_str(), &st) != 0 && stat(sock.c_str(), &st) != 0) break;
  }
  display = ":" + std::to_string(n);
  std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
  xvfb = Spawn({"Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, "/dev/null");
  ASSERT_TRUE(WaitFor([&] { struct stat st; return stat(sock.c_str(), &st) == 0; }, 15)) << "Xvfb did not start";

  std::string src = dir / "src", c = dir / "c";
  MakeDirs(src);
  MakeDirs(c + "/DOOM");
  const char *names[] = {"CTL3DV2.DLL", "Quorle.Exe", "Quorle.Hlp", "Types.Def", "Notes.Txt", "QuTutOne.Hlp",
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
  setup = Spawn({program}, {"DISPLAY=" + display, "SETUP_DRIVE_C=" + c, "ASAN_OPTIONS=detect_leaks=0"}, log);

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
  Pause(200);
  Image shot = Shot("configure");
  ASSERT_EQ(shot.w, 1024) << "no screenshot";
  EXPECT_EQ(shot.At(5, 400), 0xFFFFFFu) << "the main window's background";
  EXPECT_NE(shot.At(g.x + 4, g.y + g.h - 4), 0xFFFFFFu) << "the dialog is drawn";
  Keys(config, "Return");
  ASSERT_TRUE(WaitFor([&] { return X("xdotool search --name '^Setup Configuration$'").empty(); }, 10));

  Keys(main_id, "alt+i");
  std::string install = WindowNamed("Install Quorle");
  ASSERT_FALSE(install.empty()) << ReadFile(log);
  Pause(200);
  Shot("install");
  Keys(install, "Return");

  // "You must inform Quorle where to find the main Doom Wad file..."
  ASSERT_TRUE(WaitFor([&] { return X("xdotool search --name '^Quorle Setup$' | wc -l") == "2"; }, 10));
  Pause(200);
  Shot("doomwad_box");
  Keys(X("xdotool search --name '^Quorle Setup$' | tail -1"), "Return");

  // The chooser opens in C:\; the folder and the file typed from there.
  std::string chooser = WindowNamed("Looking for DOOM.WAD");
  ASSERT_FALSE(chooser.empty()) << ReadFile(log);
  Type(chooser, "DOOM/DOOM.WAD");
  Pause(300);
  Shot("chooser");
  Keys(chooser, "Return");

  ASSERT_TRUE(WaitFor([&] { return X("xdotool search --name '^Quorle Setup$' | wc -l") == "2"; }, 10))
      << "the final message";
  Pause(200);
  Shot("installed");
  Keys(X("xdotool search --name '^Quorle Setup$' | tail -1"), "Return");
  ASSERT_TRUE(WaitFor([&] { return X("xdotool search --name '^Install Quorle$'").empty(); }, 10));

  Keys(main_id, "alt+x");
  int status = -1;
  ASSERT_TRUE(WaitFor([&] { return waitpid(setup, &status, WNOHANG) == setup; }, 10)) << ReadFile(log);
  setup = 0;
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
