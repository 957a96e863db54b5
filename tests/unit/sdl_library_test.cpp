// libSDL2 loaded when the sdl backend first opens: a library that cannot be
// loaded fails the switch to graphics as a display that cannot be opened
// does, and the reason the loader gives is the graphics error's text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "platform/speaker.h"
#include "zel_fixture.h"

namespace {

// The library is loaded at most once per process, so each case runs in a
// fresh copy of this test program (a death test re-executed).
class SdlLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// In the child: a tone first (a fatal error beeps before any window opens),
// then the screen opened directly and through InitGfx; reports on stderr
// "open CODE [TEXT] fatal [MESSAGE]".
[[noreturn]] void OpenSdlBackend(const std::vector<std::string> &env) {
  setenv("ZEL_VIDEO", "sdl", 1);
  setenv("ZEL_MOUSE", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const std::string &e : env) putenv(strdup(e.c_str()));
  I_LoadScriptText("", "empty");
  I_SpeakerTone(440, 1);
  int code = I_OpenScreen(640, 480);
  std::string text = I_ScreenErrorText(code);
  I_CloseScreen();
  VideoMode = 2;
  std::string fatal = FatalMessageOf([] { InitGfx(); });
  fprintf(stderr, "open %d [%s] fatal [%s]\n", code, text.c_str(), fatal.c_str());
  fflush(stderr);
  _exit(0);
}

TEST_F(SdlLibraryTest, UnloadableLibraryFailsAsAMissingDisplayWithTheLoadersReason) {
  // The same path in the re-executed copy, so not a fresh scratch directory.
  std::string missing = std::string(ZEL_BUILD_DIR) + "/no-such-directory/libSDL2-2.0.so.0";
  const char kDriverMessage[] = "Your BGI driver \\(VESA\\) or video mode \\(2\\) is not supported by ZEL/h!";
  struct Case {
    std::vector<std::string> env;
    std::string reported;  // regular expression
  } cases[] = {
      // The display that cannot be opened, as the sdl backend has always failed.
      {{"SDL_VIDEODRIVER=x11", "DISPLAY=:987"},
       std::string("open -2 \\[Graphics hardware not detected \\(.+\\)\\] fatal \\[") + kDriverMessage + "\\]"},
      {{"ZEL_SDL_LIBRARY=" + missing},
       "open -2 \\[Graphics hardware not detected \\(" + missing +
           ": cannot open shared object file: No such file or directory\\)\\] fatal \\[" + kDriverMessage + "\\]"},
      // A library that loads but is not SDL: the first function it lacks.
      {{"ZEL_SDL_LIBRARY=libz.so.1"},
       std::string("open -2 \\[Graphics hardware not detected \\(.*libz\\.so\\.1: undefined symbol: SDL_[A-Za-z]+\\)"
                   "\\] fatal \\[") +
           kDriverMessage + "\\]"},
      // The variable naming the real library opens the window as usual.
      {{"ZEL_SDL_LIBRARY=libSDL2-2.0.so.0"}, "open 0 \\[No error\\] fatal \\[\\]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.env.back());
    EXPECT_EXIT(OpenSdlBackend(c.env), ::testing::ExitedWithCode(0), c.reported);
  }
}

}  // namespace
