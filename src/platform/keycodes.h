// The key words and shift bits of a PC keyboard (US layout), and the
// translation of key names and scan codes into them.
#ifndef ZEL_PLATFORM_KEYCODES_H
#define ZEL_PLATFORM_KEYCODES_H

#include <cstdint>

// Shift state bits.
enum {
  I_SHIFT_RIGHT = 0x01,
  I_SHIFT_LEFT = 0x02,
  I_SHIFT_CTRL = 0x04,
  I_SHIFT_ALT = 0x08,
  I_SHIFT_SCROLL = 0x10,
  I_SHIFT_NUM = 0x20,
  I_SHIFT_CAPS = 0x40,
  I_SHIFT_INSERT = 0x80,
};

// Key words of the keys the program names.
enum : uint16_t {
  I_KEY_ENTER = 0x1C0D,
  I_KEY_ESC = 0x011B,
  I_KEY_BACKSPACE = 0x0E08,
  I_KEY_TAB = 0x0F09,
  I_KEY_SHIFT_TAB = 0x0F00,
  I_KEY_UP = 0x4800,
  I_KEY_DOWN = 0x5000,
  I_KEY_LEFT = 0x4B00,
  I_KEY_RIGHT = 0x4D00,
  I_KEY_PGUP = 0x4900,
  I_KEY_PGDN = 0x5100,
  I_KEY_HOME = 0x4700,
  I_KEY_END = 0x4F00,
  I_KEY_INS = 0x5200,
  I_KEY_DEL = 0x5300,
  I_KEY_F1 = 0x3B00,
  I_KEY_F2 = 0x3C00,
  I_KEY_F3 = 0x3D00,
  I_KEY_F4 = 0x3E00,
  I_KEY_F5 = 0x3F00,
  I_KEY_F6 = 0x4000,
  I_KEY_F7 = 0x4100,
  I_KEY_F8 = 0x4200,
  I_KEY_F9 = 0x4300,
  I_KEY_F10 = 0x4400,
  I_KEY_CTRL_T = 0x1414,
  I_KEY_CTRL_Y = 0x1519,
  I_KEY_CTRL_Z = 0x2C1A,
  I_KEY_ALT_C = 0x2E00,
  I_KEY_ALT_G = 0x2200,
  I_KEY_ALT_I = 0x1700,
  I_KEY_ALT_O = 0x1800,
  I_KEY_ALT_MINUS = 0x8200,
  I_KEY_ALT_EQUALS = 0x8300,
};

// The key word a PC gives for a named key (a printable character or one of
// Enter Esc Tab Backspace Space Up Down Left Right PgUp PgDn Home End Ins Del
// F1 ... F12) with the given shift bits held; 0 for an unknown name or a
// combination the BIOS ignores.
uint16_t I_KeyCodeForName(const char *name, uint16_t shifts);
// Marks a scan code as a key of the numeric keypad (Num Lock applies); the
// grey cursor keys carry the same scan codes without it.
enum { I_SCAN_KEYPAD = 0x100 };
// The key word for a PC scan code (set 1, maybe with I_SCAN_KEYPAD) with the
// given shift bits held, Caps Lock and Num Lock included; 0 when the BIOS
// gives nothing (modifier keys, combinations without a code).
uint16_t I_KeyCodeForScan(int scan, uint16_t shifts);

#endif
