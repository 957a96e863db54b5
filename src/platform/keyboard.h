// The BIOS keyboard: 16-bit key words exactly as a PC gives them (character
// in the low byte, scan code in the high byte, US layout), and the shift
// state byte. Input comes from the event script when ZEL_EVENTS is set, else
// from the SDL window (sdl) or nothing (headless, an empty script).
#ifndef ZEL_PLATFORM_KEYBOARD_H
#define ZEL_PLATFORM_KEYBOARD_H

#include <cstdint>

#include "platform/keycodes.h"

// Waits for a key and removes it from the buffer (BIOS function 0). When an
// event script steers input and has no key left, the program stops through
// ProgError naming the script.
uint16_t I_GetKey();
// The key waiting at the head of the buffer without removing it, or 0 when
// none is waiting (BIOS function 1).
uint16_t I_TestKey();
// The shift state byte (BIOS function 2).
uint16_t I_ShiftState();
// The three BIOS functions by number: 0 wait, 1 test, 2 shift state.
uint16_t I_BiosKey(int cmd);
// Like I_GetKey, but returns 0 instead of stopping when a script has no key
// left (for the fatal-error box, which must not fail again).
uint16_t I_GetKeyOrNone();
// The shift state held when the key last taken by I_GetKey was pressed, so
// that a key read from the buffer later keeps its modifiers.
uint16_t I_KeyShifts();
// Whether the program's window has the keyboard focus; always true without
// a window (scripts, headless).
bool I_HasKeyboardFocus();
// The key waiting, as I_TestKey, but a script's idle poll is not used up:
// for a loop that takes its one poll of the iteration elsewhere.
uint16_t I_PeekKey();

// Whether the key of a PC scan code is held down now (a real keyboard
// only: scripts and headless runs hold no key).
bool I_KeyHeld(int scan);

// Backends put keys here: appends a key word with the shift state held at
// the press to the BIOS buffer (dropped when the 15-key buffer is full, as
// on a PC).
void I_PushKey(uint16_t key, uint16_t shifts = 0);
// Empties the BIOS buffer.
void I_FlushKeys();

#endif
