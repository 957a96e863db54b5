// libX11 is opened by the name SDL opens it by, so that this is the very
// library, and error handler, that SDL's x11 driver uses; no link-time
// dependency, as with SDL itself.
#include "platform/x11_display.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <cstdio>
#include <cstring>

namespace {

struct X11Library {
  decltype(&::XSetErrorHandler) SetErrorHandler;
  decltype(&::XGetErrorText) GetErrorText;
  decltype(&::XEventsQueued) EventsQueued;
  decltype(&::XFlush) Flush;
};
X11Library x11;
bool tried = false, loaded = false;

XErrorHandler previous = nullptr;  // the handler before ours, while ours is set
bool catching = false;
Display *display = nullptr;  // the open window's, under the x11 driver

bool LoadX11() {
  if (tried) return loaded;
  tried = true;
  void *h = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!h) return false;
  x11.SetErrorHandler = reinterpret_cast<decltype(x11.SetErrorHandler)>(dlsym(h, "XSetErrorHandler"));
  x11.GetErrorText = reinterpret_cast<decltype(x11.GetErrorText)>(dlsym(h, "XGetErrorText"));
  x11.EventsQueued = reinterpret_cast<decltype(x11.EventsQueued)>(dlsym(h, "XEventsQueued"));
  x11.Flush = reinterpret_cast<decltype(x11.Flush)>(dlsym(h, "XFlush"));
  loaded = x11.SetErrorHandler && x11.GetErrorText && x11.EventsQueued && x11.Flush;
  // The library stays: SDL holds it too, and the handler lives in it.
  return loaded;
}

// An error names a request that failed; what the program does next does not
// depend on it (SDL checks the results it needs), and the user's level
// must not be lost for it. XGetErrorText only looks in a local table, as
// Xlib's own report does from inside its handler.
int ReportError(Display *d, XErrorEvent *e) {
  char text[128] = "";
  x11.GetErrorText(d, e->error_code, text, sizeof text);
  fprintf(stderr, "X error ignored: %s (request %d.%d, resource 0x%lx)\n", text[0] ? text : "unknown", e->request_code,
          e->minor_code, (unsigned long)e->resourceid);
  fflush(stderr);
  return 0;
}

}  // namespace

void I_X11CatchErrors() {
  if (catching || !LoadX11()) return;
  previous = x11.SetErrorHandler(ReportError);
  catching = true;
}

void I_X11Attach(const SdlLibrary *sdl, SDL_Window *window) {
  display = nullptr;
  const char *driver = sdl->GetCurrentVideoDriver();
  if (!driver || strcmp(driver, "x11") != 0) {
    if (catching) x11.SetErrorHandler(previous);
    catching = false;
    return;
  }
  if (!loaded || !window) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl->GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
}

void I_X11Detach() { display = nullptr; }

bool I_X11Attached() { return display != nullptr; }

void I_X11WaitInput(int ms) {
  if (!display || ms <= 0) return;
  // Events Xlib read along with a reply are no longer on the socket.
  if (x11.EventsQueued(display, QueuedAlready) > 0) return;
  x11.Flush(display);
  pollfd p = {ConnectionNumber(display), POLLIN, 0};
  poll(&p, 1, ms);  // a signal ends the wait early, as an event would
}
