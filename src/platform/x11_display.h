// The X display under SDL's x11 video driver: protocol errors reported and
// survived, and a wait for input on the display's own connection.
// Internal to the sdl backend (screen_sdl.cpp).
#ifndef ZEL_PLATFORM_X11_DISPLAY_H
#define ZEL_PLATFORM_X11_DISPLAY_H

#include "platform/sdl_library.h"

// Before SDL's video starts: from now on an X protocol error writes one
// line to standard error and the program carries on, where Xlib's default
// ends the process. Set ahead of SDL so that SDL's own handler, which calls
// the one it found, passes errors on to it, and SDL puts it back when its
// video stops. Nothing happens when libX11 cannot be loaded.
void I_X11CatchErrors();
// Once the window is open (nullptr: it could not be): keeps its X display
// when SDL's driver is x11; with any other driver the handler set by
// I_X11CatchErrors is taken back, leaving SDL as it is.
void I_X11Attach(const SdlLibrary *sdl, SDL_Window *window);
// The window is about to close: its display is no longer waited on.
void I_X11Detach();
// Whether a window's X display is kept (I_X11WaitInput can wait on it).
bool I_X11Attached();
// Waits up to ms milliseconds for input on the kept display, after the
// caller has pumped SDL's events; returns at once when Xlib already holds
// some.
void I_X11WaitInput(int ms);

#endif
