// Which shared libraries the programs load: libSDL2, and the display and
// sound libraries it brings, only once the sdl backend opens; never in a
// headless run or in zelbsp. The dynamic loader's own trace (LD_DEBUG=libs)
// lists every library a run initialises, those linked and those dlopened.
#include <dirent.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "wad_builder.h"

namespace {

// The file names of the libraries initialised in the runs traced to dir/ld.*.
std::set<std::string> TracedLibraries(const std::string &dir) {
  std::set<std::string> names;
  DIR *d = opendir(dir.c_str());
  if (!d) return names;
  while (dirent *e = readdir(d)) {
    if (std::string(e->d_name).rfind("ld.", 0) != 0) continue;
    std::string trace = ReadFileBytes(dir + "/" + e->d_name);
    const std::string mark = "calling init: ";
    for (size_t p = 0; (p = trace.find(mark, p)) != std::string::npos;) {
      p += mark.size();
      std::string path = trace.substr(p, trace.find('\n', p) - p);
      names.insert(path.substr(path.rfind('/') + 1));
    }
  }
  closedir(d);
  return names;
}

// Libraries that only SDL brings into a process.
bool IsSdlOrItsDependency(const std::string &name) {
  for (const char *prefix : {"libSDL2", "libX11", "libxcb", "libwayland", "libpulse", "libasound", "libsndfile"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(SdlLoadingTest, OnlyTheSdlBackendLoadsSdl) {
  std::string wad = Freedoom1Path();
  if (wad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/view.events", "idle 20\nkey Esc\n");
  WriteFileBytes(dir + "/empty.events", "");
  const std::string view = "ZEL_EVENTS=" + dir + "/view.events";
  struct Case {
    const char *what;
    const char *program;
    std::vector<std::string> args;
    const char *input;
    std::vector<std::string> env;
    int exit_code;
    bool loads_sdl;
  } cases[] = {
      {"zelbsp with no arguments", "zelbsp", {}, "", {}, 2, false},
      {"zelbsp rebuilding a level", "zelbsp", {"-w", wad, "E1M1", dir + "/OUT.WAD"}, "", {}, 0, false},
      {"headless zelh quitting at once", "zelh", {"-w", wad}, "", {"ZEL_VIDEO=headless"}, 0, false},
      {"headless zelh showing a sprite", "zelh", {"-w", wad}, "v trooa1\nq\n", {"ZEL_VIDEO=headless", view}, 0, false},
      // The fatal error beeps: the speaker stays off SDL in headless too.
      {"headless zelh stopped by a fatal error",
       "zelh",
       {"-w", wad},
       "v trooa1\nq\n",
       {"ZEL_VIDEO=headless", "ZEL_EVENTS=" + dir + "/empty.events", "ZEL_SOUNDLOG=" + dir + "/sound.log"},
       5,
       false},
      // The same view through the sdl backend: what the trace shows once SDL is loaded.
      {"sdl zelh showing a sprite",
       "zelh",
       {"-w", wad},
       "v trooa1\nq\n",
       {"ZEL_VIDEO=sdl", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", view},
       0,
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string run = MakeScratchDir();
    std::vector<std::string> env = c.env;
    env.push_back("LD_DEBUG=libs");
    env.push_back("LD_DEBUG_OUTPUT=" + run + "/ld");
    RunResult r = RunProgram(c.program, c.args, c.input, dir, env);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
    std::set<std::string> libs = TracedLibraries(run);
    ASSERT_EQ(libs.count("libc.so.6"), 1u) << "no loader trace";
    std::string sdl_libs;
    for (const std::string &name : libs)
      if (IsSdlOrItsDependency(name)) sdl_libs += name + " ";
    if (c.loads_sdl)
      EXPECT_NE(libs.count("libSDL2-2.0.so.0"), 0u) << sdl_libs;
    else
      EXPECT_EQ(sdl_libs, "");
  }
  EXPECT_NE(ReadFileBytes(dir + "/sound.log").find("tone "), std::string::npos) << "the fatal error did not beep";
}

}  // namespace
