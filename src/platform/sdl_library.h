// libSDL2 loaded at run time, the first time the sdl backend opens its window
// or its audio, so that headless runs and zelbsp never map SDL and the dozens
// of libraries it pulls in. SDL's headers still give the types and constants.
#ifndef ZEL_PLATFORM_SDL_LIBRARY_H
#define ZEL_PLATFORM_SDL_LIBRARY_H

#include <SDL.h>

// Every SDL function the platform layer calls, by its name without "SDL_".
#define ZEL_SDL_FUNCTIONS(X) \
  X(ClearQueuedAudio)        \
  X(CreateRenderer)          \
  X(CreateTexture)           \
  X(CreateWindow)            \
  X(DestroyRenderer)         \
  X(DestroyTexture)          \
  X(DestroyWindow)           \
  X(GetClipboardText)        \
  X(GetCurrentVideoDriver)   \
  X(GetDisplayUsableBounds)  \
  X(GetError)                \
  X(GetGlobalMouseState)     \
  X(GetKeyboardFocus)        \
  X(GetMouseFocus)           \
  X(GetModState)             \
  X(GetTicks)                \
  X(GetWindowPosition)       \
  X(HasEvents)               \
  X(InitSubSystem)           \
  X(LockTexture)             \
  X(OpenAudioDevice)         \
  X(PauseAudioDevice)        \
  X(PollEvent)               \
  X(PumpEvents)              \
  X(free)                    \
  X(QueueAudio)              \
  X(QuitSubSystem)           \
  X(RenderClear)             \
  X(RenderCopy)              \
  X(RenderPresent)           \
  X(SetClipboardText)        \
  X(SetHint)                 \
  X(ShowCursor)              \
  X(StopTextInput)           \
  X(UnlockTexture)           \
  X(WaitEventTimeout)        \
  X(WarpMouseInWindow)       \
  X(WasInit)

struct SDL_SysWMinfo;

struct SdlLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is pasted into names
#define ZEL_SDL_MEMBER(name) decltype(&::SDL_##name) name;
  ZEL_SDL_FUNCTIONS(ZEL_SDL_MEMBER)
#undef ZEL_SDL_MEMBER
  // Declared in SDL_syswm.h, which brings each window system's own headers
  // (Xlib's macros among them): only x11_display.cpp includes it.
  SDL_bool(SDLCALL *GetWindowWMInfo)(SDL_Window *window, SDL_SysWMinfo *info);
};

// The library's functions, loading it on the first call; nullptr when it
// cannot be loaded, with the reason in I_SdlLibraryError(). The library
// stays loaded to the end of the process (SDL keeps threads and handlers).
// ZEL_SDL_LIBRARY names another file to load in place of libSDL2-2.0.so.0.
const SdlLibrary *I_SdlLibrary();
// Why the library could not be loaded; "" when it was, or was not tried.
const char *I_SdlLibraryError();

#endif
