// The sdl backend's window: shows the framebuffer scaled by a whole number,
// turns SDL key events into BIOS key words (by physical key, so the US
// layout whatever the host's), and reports the pointer in the mode's pixels.
// libSDL2 is loaded when the window is first opened (sdl_library.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sdl_library.h"
#include "platform/x11_display.h"

namespace {

struct Window {
  SDL_Window *window = nullptr;
  SDL_Renderer *renderer = nullptr;
  SDL_Texture *texture = nullptr;
  int scale = 1;
  bool dirty = false;
  uint32_t last_present = 0;
  int mouse_x = 0, mouse_y = 0, buttons = 0;
  // Buttons pressed since the last read of the state: a click whose release
  // comes before the program looks (a quick tap) still reads as a press once.
  int pressed_unread = 0;
  int wheel = 0;  // notches not yet taken
  bool scroll_lock = false;
  bool held[128] = {};  // by PC scan code: keys down now
};
Window win;
char error_text[600] = "";
const SdlLibrary *sdl = nullptr;  // set once the window has been opened

// PC scan codes (set 1) of SDL's physical keys; 0: no BIOS key.
int PcScan(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    static const uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return letters[sc - SDL_SCANCODE_A];
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return 0x02 + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return 0x3B + (sc - SDL_SCANCODE_F1);
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return 0x01;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_RETURN: return 0x1C;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x2B;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_F11: return 0x57;
    case SDL_SCANCODE_F12: return 0x58;
    case SDL_SCANCODE_HOME: return 0x47;
    case SDL_SCANCODE_UP: return 0x48;
    case SDL_SCANCODE_PAGEUP: return 0x49;
    case SDL_SCANCODE_LEFT: return 0x4B;
    case SDL_SCANCODE_RIGHT: return 0x4D;
    case SDL_SCANCODE_END: return 0x4F;
    case SDL_SCANCODE_DOWN: return 0x50;
    case SDL_SCANCODE_PAGEDOWN: return 0x51;
    case SDL_SCANCODE_INSERT: return 0x52;
    case SDL_SCANCODE_DELETE: return 0x53;
    case SDL_SCANCODE_KP_DIVIDE: return 0x35;
    case SDL_SCANCODE_KP_ENTER: return 0x1C;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_KP_7: return I_SCAN_KEYPAD | 0x47;
    case SDL_SCANCODE_KP_8: return I_SCAN_KEYPAD | 0x48;
    case SDL_SCANCODE_KP_9: return I_SCAN_KEYPAD | 0x49;
    case SDL_SCANCODE_KP_4: return I_SCAN_KEYPAD | 0x4B;
    case SDL_SCANCODE_KP_5: return I_SCAN_KEYPAD | 0x4C;
    case SDL_SCANCODE_KP_6: return I_SCAN_KEYPAD | 0x4D;
    case SDL_SCANCODE_KP_1: return I_SCAN_KEYPAD | 0x4F;
    case SDL_SCANCODE_KP_2: return I_SCAN_KEYPAD | 0x50;
    case SDL_SCANCODE_KP_3: return I_SCAN_KEYPAD | 0x51;
    case SDL_SCANCODE_KP_0: return I_SCAN_KEYPAD | 0x52;
    case SDL_SCANCODE_KP_PERIOD: return I_SCAN_KEYPAD | 0x53;
    default: return 0;
  }
}

// The shift state for SDL's modifier bits (and the Scroll Lock kept here).
uint16_t ShiftBits(SDL_Keymod m) {
  uint16_t s = 0;
  if (m & KMOD_RSHIFT) s |= I_SHIFT_RIGHT;
  if (m & KMOD_LSHIFT) s |= I_SHIFT_LEFT;
  if (m & KMOD_CTRL) s |= I_SHIFT_CTRL;
  if (m & KMOD_ALT) s |= I_SHIFT_ALT;
  if (win.scroll_lock) s |= I_SHIFT_SCROLL;
  if (m & KMOD_NUM) s |= I_SHIFT_NUM;
  if (m & KMOD_CAPS) s |= I_SHIFT_CAPS;
  return s;
}

int ChooseScale(int width, int height) {
  const char *env = getenv("ZEL_SCALE");
  if (env && *env) {
    int s = atoi(env);
    if (s >= 1 && s <= 16) return s;
  }
  SDL_Rect bounds;
  if (sdl->GetDisplayUsableBounds(0, &bounds) != 0) return 1;
  int s = bounds.w / width < bounds.h / height ? bounds.w / width : bounds.h / height;
  return s < 1 ? 1 : s;
}

void Backend_CloseWindow();

bool Backend_OpenWindow(int width, int height) {
  sdl = I_SdlLibrary();
  if (!sdl) {
    snprintf(error_text, sizeof error_text, "%s", I_SdlLibraryError());
    return false;
  }
  // Keep Ctrl+C and termination signals as they are, not turned into quit events.
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A 256-colour frame scaled by a whole number needs no 3-D hardware, and
  // where OpenGL is itself done in software (virtual displays, remote X) it
  // costs several times what SDL's own renderer does. SDL_RENDER_DRIVER in
  // the environment still chooses another.
  sdl->SetHint(SDL_HINT_RENDER_DRIVER, "software");
  sdl->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  I_X11CatchErrors();
  if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
    snprintf(error_text, sizeof error_text, "%s", sdl->GetError());
    I_X11Attach(sdl, nullptr);
    return false;
  }
  win.scale = ChooseScale(width, height);
  win.window = sdl->CreateWindow(I_WindowTitle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * win.scale,
                                 height * win.scale, SDL_WINDOW_SHOWN);
  if (win.window) win.renderer = sdl->CreateRenderer(win.window, -1, 0);
  if (win.renderer)
    win.texture =
        sdl->CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!win.texture) {
    snprintf(error_text, sizeof error_text, "%s", sdl->GetError());
    Backend_CloseWindow();
    return false;
  }
  I_X11Attach(sdl, win.window);
  sdl->ShowCursor(SDL_DISABLE);  // the program draws its own pointer
  win.dirty = true;
  win.buttons = win.pressed_unread = 0;
  sdl->StopTextInput();  // keys come from key events alone
  return true;
}

void Backend_CloseWindow() {
  if (!sdl) return;  // nothing of SDL was ever started
  I_X11Detach();
  if (win.texture) sdl->DestroyTexture(win.texture);
  if (win.renderer) sdl->DestroyRenderer(win.renderer);
  if (win.window) sdl->DestroyWindow(win.window);
  bool had = win.window != nullptr || win.renderer != nullptr;
  win.texture = nullptr, win.renderer = nullptr, win.window = nullptr;
  if (had || sdl->WasInit(SDL_INIT_VIDEO)) sdl->QuitSubSystem(SDL_INIT_VIDEO);
}

const char *Backend_ErrorText() { return error_text; }

void Backend_MarkDirty() { win.dirty = true; }

bool Backend_WindowOpen() { return win.window != nullptr; }

void Backend_Present(bool force) {
  if (!win.texture || !win.dirty) return;
  uint32_t now = sdl->GetTicks();
  if (!force && now - win.last_present < 15) return;
  int w = Backend_Width(), h = Backend_Height();
  uint32_t lut[256];
  for (int i = 0; i < 256; i++) {
    uint8_t r, g, b;
    I_PaletteColor(i, &r, &g, &b);
    lut[i] = 0xFF000000u | (uint32_t)r << 16 | (uint32_t)g << 8 | b;
  }
  void *dst;
  int pitch;
  if (sdl->LockTexture(win.texture, nullptr, &dst, &pitch) == 0) {
    const uint8_t *src = Backend_Pixels();
    for (int y = 0; y < h; y++) {
      uint32_t *row = (uint32_t *)((uint8_t *)dst + (size_t)y * pitch);
      for (int x = 0; x < w; x++) row[x] = lut[src[(size_t)y * w + x]];
    }
    sdl->UnlockTexture(win.texture);
  }
  sdl->RenderClear(win.renderer);
  sdl->RenderCopy(win.renderer, win.texture, nullptr, nullptr);
  sdl->RenderPresent(win.renderer);
  win.dirty = false;
  win.last_present = now;
}

void Backend_PumpEvents() {
  if (!win.window) return;
  SDL_Event ev;
  while (sdl->PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        I_PushKey(I_KEY_ESC);  // closing the window is the Esc key
        break;
      case SDL_KEYDOWN: {
        if (ev.key.keysym.scancode == SDL_SCANCODE_SCROLLLOCK) {
          win.scroll_lock = !win.scroll_lock;
          break;
        }
        int scan = PcScan(ev.key.keysym.scancode);
        win.held[scan & 0x7F] = scan != 0;
        // The modifiers held when this key went down, not when it is read:
        // a Shift released before the program looks still counts.
        uint16_t shifts = ShiftBits((SDL_Keymod)ev.key.keysym.mod);
        uint16_t code = scan ? I_KeyCodeForScan(scan, shifts) : 0;
        if (code) I_PushKey(code, shifts);
        break;
      }
      case SDL_KEYUP: win.held[PcScan(ev.key.keysym.scancode) & 0x7F] = false; break;
      case SDL_MOUSEMOTION:
        win.mouse_x = ev.motion.x / win.scale;
        win.mouse_y = ev.motion.y / win.scale;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int bit = ev.button.button == SDL_BUTTON_LEFT     ? 1
                  : ev.button.button == SDL_BUTTON_RIGHT  ? 2
                  : ev.button.button == SDL_BUTTON_MIDDLE ? 4
                                                          : 0;
        if (ev.type == SDL_MOUSEBUTTONDOWN) {
          win.buttons |= bit;
          win.pressed_unread |= bit;
        } else {
          win.buttons &= ~bit;
        }
        win.mouse_x = ev.button.x / win.scale;
        win.mouse_y = ev.button.y / win.scale;
        break;
      }
      case SDL_MOUSEWHEEL: win.wheel += ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y; break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) win.dirty = true;
        break;
      default: break;
    }
  }
  Backend_Present(false);
}

void Backend_MouseState(int *x, int *y, int *buttons) {
  *x = win.mouse_x;
  *y = win.mouse_y;
  *buttons = win.buttons | win.pressed_unread;
  win.pressed_unread = 0;
}

int Backend_TakeWheel() {
  int n = win.wheel;
  win.wheel = 0;
  return n;
}

bool Backend_SetClipboard(const char *text) { return win.window && sdl->SetClipboardText(text) == 0; }

bool Backend_GetClipboard(std::string *text) {
  if (!win.window) return false;
  char *got = sdl->GetClipboardText();
  if (!got) return false;
  *text = got;
  sdl->free(got);
  return !text->empty();
}

void Backend_MousePosition(int *x, int *y) {
  *x = win.mouse_x;
  *y = win.mouse_y;
}

void Backend_WarpMouse(int x, int y) {
  if (!win.window) {
    win.mouse_x = x, win.mouse_y = y;
    return;
  }
  sdl->WarpMouseInWindow(win.window, x * win.scale + win.scale / 2, y * win.scale + win.scale / 2);
  // A desktop may ignore the warp (or a pointer grab may hold it), and the
  // motion event it causes comes later if at all: ask where the pointer is.
  int gx, gy, wx, wy;
  sdl->GetGlobalMouseState(&gx, &gy);
  sdl->GetWindowPosition(win.window, &wx, &wy);
  int px = gx - wx, py = gy - wy;
  if (px >= 0 && py >= 0 && px < Backend_Width() * win.scale && py < Backend_Height() * win.scale)
    win.mouse_x = px / win.scale, win.mouse_y = py / win.scale;
}

uint16_t Backend_ShiftState() { return win.window ? ShiftBits(sdl->GetModState()) : 0; }

bool Backend_KeyHeld(int scan) { return win.window && scan > 0 && scan < 128 && win.held[scan]; }

bool Backend_HasKeyboardFocus() { return win.window && sdl->GetKeyboardFocus() == win.window; }

bool Backend_PointerInWindow() {
  return win.window && sdl->GetMouseFocus() == win.window && sdl->GetKeyboardFocus() == win.window;
}

void Backend_WaitEvent(int ms) {
  if (!win.window) return;
  // Showing a frame can take milliseconds (a software renderer under a
  // virtual display); they count against the wait, so that loops paced by
  // it (edge scrolling) keep their rate.
  uint32_t start = sdl->GetTicks();
  Backend_Present(true);
  int left = ms - (int)(sdl->GetTicks() - start);
  if (left <= 0) return;
  if (I_X11Attached()) {
    // Under x11, SDL's own wait ends itself with a message to the window
    // sent over a second connection of its own; one still unread by the
    // server when the window is destroyed (a busy server, a key that ends
    // the program) fails as an X error. A wait on the display's connection
    // needs no such message.
    sdl->PumpEvents();
    if (!sdl->HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) I_X11WaitInput(left);
  } else {
    // A null event leaves the event queued for the next pump.
    sdl->WaitEventTimeout(nullptr, left);
  }
}

}  // namespace

const Backend SdlBackend = {
    false,
    false,
    true,
    Backend_OpenWindow,
    Backend_CloseWindow,
    Backend_ErrorText,
    Backend_MarkDirty,
    Backend_Present,
    Backend_PumpEvents,
    Backend_WindowOpen,
    Backend_MouseState,
    Backend_MousePosition,
    Backend_WarpMouse,
    Backend_PointerInWindow,
    Backend_HasKeyboardFocus,
    Backend_WaitEvent,
    Backend_ShiftState,
    Backend_TakeWheel,
    Backend_KeyHeld,
    Backend_SetClipboard,
    Backend_GetClipboard,
};
