// An X protocol error in a program with its window open: Xlib's default
// answer ends the process, which would lose an unsaved level for what is at
// worst a request that reached a window already gone. The program under
// test is this binary started again, with a window through the platform
// layer and an X connection of its own on which it provokes the errors.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/inputwait.h"
#include "platform/screen.h"
#include "processes.h"
#include "wad_builder.h"
#include "xvfb.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>

namespace {

const char kChildVar[] = "ZEL_X_ERROR_CHILD";

// The few Xlib calls the child makes, from the libX11 the window's SDL uses.
struct Xlib {
  decltype(&::XOpenDisplay) OpenDisplay;
  decltype(&::XCloseDisplay) CloseDisplay;
  decltype(&::XCreateSimpleWindow) CreateSimpleWindow;
  decltype(&::XDestroyWindow) DestroyWindow;
  decltype(&::XSendEvent) SendEvent;
  decltype(&::XSync) Sync;
  decltype(&::XFlush) Flush;
};

bool LoadXlib(Xlib *x) {
  void *h = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!h) return false;
  x->OpenDisplay = (decltype(x->OpenDisplay))dlsym(h, "XOpenDisplay");
  x->CloseDisplay = (decltype(x->CloseDisplay))dlsym(h, "XCloseDisplay");
  x->CreateSimpleWindow = (decltype(x->CreateSimpleWindow))dlsym(h, "XCreateSimpleWindow");
  x->DestroyWindow = (decltype(x->DestroyWindow))dlsym(h, "XDestroyWindow");
  x->SendEvent = (decltype(x->SendEvent))dlsym(h, "XSendEvent");
  x->Sync = (decltype(x->Sync))dlsym(h, "XSync");
  x->Flush = (decltype(x->Flush))dlsym(h, "XFlush");
  return x->OpenDisplay && x->CloseDisplay && x->CreateSimpleWindow && x->DestroyWindow && x->SendEvent && x->Sync &&
         x->Flush;
}

// A client message to a window that no longer exists: BadWindow, once the
// server has it.
void SendToGone(const Xlib &x, Display *d, ::Window gone) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = gone;
  ev.xclient.message_type = 1;
  ev.xclient.format = 8;
  x.SendEvent(d, gone, False, NoEventMask, &ev);
}

void Say(const char *line) {
  printf("%s\n", line);
  fflush(stdout);
}

// The program under test: its window open, an error read while the window
// is in use, then one sent before the window closes and read after.
int RunChild() {
  if (I_OpenScreen(320, 200) != 0) {
    printf("no window: %s\n", I_ScreenErrorText(-2));
    return 3;
  }
  Xlib x;
  if (!LoadXlib(&x)) return Say("no libX11"), 4;
  Display *d = x.OpenDisplay(nullptr);
  if (!d) return Say("no display"), 5;
  ::Window gone = x.CreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  x.DestroyWindow(d, gone);

  SendToGone(x, d, gone);
  x.Sync(d, False);
  Say("carried on");
  I_SetColor(4);
  I_Bar(10, 10, 100, 100);
  I_Present();
  I_WaitForInput(20);
  I_PumpEvents();
  Say(I_ScreenIsOpen() ? "window in use" : "window lost");

  // The case seen in practice: the request leaves while the window is open
  // and its error is read when the window system is being shut down.
  SendToGone(x, d, gone);
  x.Flush(d);
  I_CloseScreen();
  x.Sync(d, False);
  Say("closed");
  x.CloseDisplay(d);
  return 0;
}

struct ChildRunner : ::testing::Environment {
  void SetUp() override {
    if (getenv(kChildVar)) {
      int code = RunChild();
      fflush(stdout);
      fflush(stderr);
      _exit(code);
    }
  }
};
::testing::Environment *const child_runner = ::testing::AddGlobalTestEnvironment(new ChildRunner);

int CountOf(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t p = 0; (p = text.find(what, p)) != std::string::npos; p += what.size()) n++;
  return n;
}

TEST(XErrorTest, AProtocolErrorIsReportedAndTheProgramCarriesOn) {
  if (!HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  XServer server("800x600x24");
  ASSERT_TRUE(server.Running()) << "Xvfb did not start";
  const std::string dir = MakeScratchDir();
  const std::string out = dir + "/child.txt";
  ChildProcess child;
  ASSERT_TRUE(child.Start({"/proc/self/exe"},
                          {std::string(kChildVar) + "=1", server.Env(), "ZEL_VIDEO=sdl", "ZEL_SCALE=1",
                           "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ZEL_EVENTS="},
                          out));
  int status = -1;
  ASSERT_TRUE(child.WaitExit(60, &status)) << ReadFileBytes(out);
  const std::string text = ReadFileBytes(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  const size_t carried = text.find("carried on\n"), in_use = text.find("window in use\n"),
               closed = text.find("closed\n");
  EXPECT_NE(closed, std::string::npos) << text;
  EXPECT_TRUE(carried < in_use && in_use < closed) << text;
  // One line for each error, naming it; not Xlib's own report.
  EXPECT_EQ(CountOf(text, "X error"), 2) << text;
  EXPECT_EQ(CountOf(text, "BadWindow"), 2) << text;
  EXPECT_EQ(text.find("X Error of failed request"), std::string::npos) << text;
  (void)!system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
