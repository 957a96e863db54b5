// While test-play's engine runs, the editor's real window (the sdl backend
// in Xvfb) stays open, and the keys typed into it meanwhile are dropped.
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
#include "platform/process.h"
#include "platform/screen.h"
#include "core/zel.h"
#include "wad_builder.h"
#include "xvfb.h"

namespace {

const char kChildVar[] = "ZEL_TESTPLAY_WINDOW_CHILD";

// The program under test when this binary is started with kChildVar naming
// an engine: opens the window, runs the engine as test-play does, then
// reports every key it gets until Esc.
void RunChild(const char *engine) {
  VideoMode = 2;
  InitGfx();
  DrawScreenBox3D(100, 100, 300, 200);
  I_Present();
  printf("ready\n");
  fflush(stdout);
  I_ProgramRun run = I_RunProgram(engine, {engine});
  printf("returned %d\n", run.started ? 1 : 0);
  fflush(stdout);
  uint32_t end = I_GetTime() + 60000;
  while (I_GetTime() < end) {
    if (I_TestKey()) {
      uint16_t key = I_GetKey();
      printf("key %04X\n", key);
      fflush(stdout);
      if (key == I_KEY_ESC) break;
    }
    I_Delay(5);
  }
  TermGfx();
}

struct ChildRunner : ::testing::Environment {
  void SetUp() override {
    if (const char *engine = getenv(kChildVar)) {
      RunChild(engine);
      fflush(stdout);
      _exit(0);
    }
  }
};
::testing::Environment *const child_runner = ::testing::AddGlobalTestEnvironment(new ChildRunner);

TEST(TestPlayWindowTest, KeysTypedWhileTheGameRunsAreDroppedAndTheWindowStays) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(HaveProgram("xdotool")) << "xdotool is needed";
  // Destroyed in reverse: the program goes before its server.
  auto x = std::make_unique<XServer>("1024x768x24");
  ASSERT_TRUE(x->Running()) << "Xvfb did not start";
  ChildProcess child;

  std::string dir = MakeScratchDir();
  // The stand-in engine runs until the test lets it go.
  WriteFileBytes(dir + "/engine",
                 "#!/bin/sh\ntouch '" + dir + "/running'\nwhile [ ! -e '" + dir + "/go' ]; do sleep 0.05; done\n");
  chmod((dir + "/engine").c_str(), 0755);
  std::string out = dir + "/child.txt";
  ASSERT_TRUE(child.Start({"/proc/self/exe"},
                          {std::string(kChildVar) + "=" + dir + "/engine", x->Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=1",
                           "SDL_AUDIODRIVER=dummy", "ZEL_EVENTS="},
                          out));
  auto output = [&] { return ReadFileBytes(out); };
  ASSERT_TRUE(WaitFor([&] { return FileExists(dir + "/running"); }, 60)) << output();
  std::string wid = x->WaitForWindow("ZEL/h", 30);
  ASSERT_FALSE(wid.empty()) << "the window is open while the engine runs";

  x->Run("xdotool windowfocus --sync " + wid);
  x->Run("xdotool key --window " + wid + " --delay 30 a b c Escape");
  WriteFileBytes(dir + "/go", "");
  ASSERT_TRUE(WaitFor([&] { return output().find("returned 1") != std::string::npos; }, 30)) << output();
  EXPECT_FALSE(x->WaitForWindow("ZEL/h", 5).empty()) << "the window is still open";

  x->Run("xdotool windowfocus --sync " + wid);
  x->Run("xdotool key --delay 30 z Escape");
  int status = -1;
  ASSERT_TRUE(child.WaitExit(30, &status)) << output();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string text = output();
  std::string keys;
  for (size_t p = 0; (p = text.find("key ", p)) != std::string::npos; p += 4) keys += text.substr(p + 4, 4) + " ";
  // Only what came after the return: z, Esc.
  EXPECT_EQ(keys, "2C7A 011B ") << text;
}

}  // namespace
