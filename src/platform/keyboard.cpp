// The BIOS keyboard: the 15-key buffer the window fills, and the three BIOS
// functions on top of the event script or the window.
#include "platform/keyboard.h"
#include "platform/termsignals.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/fatal.h"

namespace {

const size_t kBufferKeys = 15;
struct BufferedKey {
  uint16_t key, shifts;
};
std::deque<BufferedKey> key_buffer;
// Set as a key is removed, so it describes that key and not the one now at the head; testing or
// peeking leaves it alone.
uint16_t last_key_shifts = 0;

// Without a window the sdl backend has no keyboard: read the terminal
// instead, one character per key, end of input as Esc.
uint16_t TerminalKey() {
  // The lookup turns a character into a full key word, so 'a' gives 0x1E61; a byte without a key,
  // such as 0xE9, is returned bare as 0x00E9 with scan code 0.
  int c = getchar();
  if (c == EOF) return I_KEY_ESC;
  if (c == '\n') return I_KEY_ENTER;
  char name[2] = {(char)c, 0};
  uint16_t code = I_KeyCodeForName(name, 0);
  return code ? code : (uint16_t)(c & 0xFF);
}

}  // namespace

void I_PushKey(uint16_t key, uint16_t shifts) {
  if (key_buffer.size() < kBufferKeys) key_buffer.push_back({key, shifts});
}

void I_FlushKeys() { key_buffer.clear(); }

uint16_t I_GetKeyOrNone() {
  I_CheckSignals();
  if (I_ScriptActive()) {
    uint16_t k = I_ScriptGetKey();
    last_key_shifts = I_ScriptKeyShifts();
    return k;
  }
  if (I_Backend().window_open()) I_Backend().present(true);
  // Signals are checked on each round because this wait has no time limit.
  for (;;) {
    I_PumpEvents();
    I_CheckSignals();
    // The buffer is looked at before the window, so keys already stored are still delivered once
    // the window has closed; only then is the terminal read.
    if (!key_buffer.empty()) {
      BufferedKey k = key_buffer.front();
      key_buffer.pop_front();
      last_key_shifts = k.shifts;
      return k.key;
    }
    if (!I_Backend().window_open()) {
      last_key_shifts = 0;
      return TerminalKey();
    }
    I_Delay(5);
  }
}

uint16_t I_KeyShifts() { return last_key_shifts; }

uint16_t I_PeekKey() {
  if (I_ScriptActive()) return I_ScriptPeekKey();
  return I_TestKey();
}

uint16_t I_GetKey() {
  I_CheckSignals();
  if (I_ScriptActive()) {
    uint16_t k = I_ScriptGetKey();
    // A 0 from the script means it has ended, not a key, and must not reach a caller that expects
    // one.
    if (!k) I_Error("The event script %s has ended while the program waits for a key", I_ScriptName());
    last_key_shifts = I_ScriptKeyShifts();
    return k;
  }
  return I_GetKeyOrNone();
}

uint16_t I_TestKey() {
  I_CheckSignals();
  if (I_ScriptActive()) return I_ScriptTestKey();
  I_PumpEvents();
  return key_buffer.empty() ? 0 : key_buffer.front().key;
}

uint16_t I_ShiftState() {
  if (I_ScriptActive()) return I_ScriptShiftState();
  I_PumpEvents();
  return I_Backend().shift_state();
}

bool I_KeyHeld(int scan) {
  if (I_ScriptActive()) return false;
  I_PumpEvents();
  return I_Backend().key_held(scan);
}

bool I_HasKeyboardFocus() {
  if (I_ScriptActive() || !I_Backend().window_open()) return true;
  return I_Backend().has_keyboard_focus();
}

// Command 0 blocks and removes the key, 1 leaves it waiting, and any other number reads the shift
// state.
uint16_t I_BiosKey(int cmd) {
  switch (cmd) {
    case 0: return I_GetKey();
    case 1: return I_TestKey();
    default: return I_ShiftState();
  }
}
