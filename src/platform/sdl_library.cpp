#include "platform/sdl_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char kDefaultName[] = "libSDL2-2.0.so.0";

SdlLibrary table;
bool tried = false, loaded = false;
char error_text[512] = "";

// Fills the table from the handle; false with the missing name in error_text.
bool Resolve(void *handle) {
#define ZEL_SDL_RESOLVE(name)                                                                        \
  table.name = reinterpret_cast<decltype(table.name)>(dlsym(handle, "SDL_" #name));                  \
  if (!table.name) {                                                                                 \
    const char *why = dlerror();                                                                     \
    snprintf(error_text, sizeof error_text, "%s", why ? why : "SDL_" #name " not found in libSDL2"); \
    return false;                                                                                    \
  }
  ZEL_SDL_FUNCTIONS(ZEL_SDL_RESOLVE)
  ZEL_SDL_RESOLVE(GetWindowWMInfo)
#undef ZEL_SDL_RESOLVE
  return true;
}

}  // namespace

const SdlLibrary *I_SdlLibrary() {
  // A failure is final too: retrying cannot succeed within one process, and
  // the first reason is the one worth reporting.
  if (tried) return loaded ? &table : nullptr;
  tried = true;
  const char *name = getenv("ZEL_SDL_LIBRARY");
  if (!name || !*name) name = kDefaultName;
  void *handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char *why = dlerror();
    snprintf(error_text, sizeof error_text, "%s", why ? why : name);
    return nullptr;
  }
  if (!Resolve(handle)) {
    dlclose(handle);
    return nullptr;
  }
  loaded = true;
  return &table;
}

const char *I_SdlLibraryError() { return error_text; }
