// Key names and scan codes to BIOS key words.
#include "platform/keycodes.h"

#include <cstring>

namespace {

// What one key gives: alone, with Shift, with Ctrl, with Alt (0: nothing).
struct KeyCodes {
  uint8_t scan;
  uint16_t normal, shift, ctrl, alt;
};

// The keys other than the letters, by scan code (set 1), as the BIOS of an
// enhanced keyboard returns them through function 0.
const KeyCodes kKeys[] = {
    {0x01, 0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x02, 0x0231, 0x0221, 0x0000, 0x7800},  // 1 !
    {0x03, 0x0332, 0x0340, 0x0300, 0x7900},  // 2 @
    {0x04, 0x0433, 0x0423, 0x0000, 0x7A00},  // 3 #
    {0x05, 0x0534, 0x0524, 0x0000, 0x7B00},  // 4 $
    {0x06, 0x0635, 0x0625, 0x0000, 0x7C00},  // 5 %
    {0x07, 0x0736, 0x075E, 0x071E, 0x7D00},  // 6 ^
    {0x08, 0x0837, 0x0826, 0x0000, 0x7E00},  // 7 &
    {0x09, 0x0938, 0x092A, 0x0000, 0x7F00},  // 8 *
    {0x0A, 0x0A39, 0x0A28, 0x0000, 0x8000},  // 9 (
    {0x0B, 0x0B30, 0x0B29, 0x0000, 0x8100},  // 0 )
    {0x0C, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // - _
    {0x0D, 0x0D3D, 0x0D2B, 0x0000, 0x8300},  // = +
    {0x0E, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x0F, 0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x1A, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},  // [ {
    {0x1B, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},  // ] }
    {0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x27, 0x273B, 0x273A, 0x0000, 0x2700},  // ; :
    {0x28, 0x2827, 0x2822, 0x0000, 0x2800},  // ' "
    {0x29, 0x2960, 0x297E, 0x0000, 0x2900},  // ` ~
    {0x2B, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},  // backslash |
    {0x33, 0x332C, 0x333C, 0x0000, 0x3300},  // , <
    {0x34, 0x342E, 0x343E, 0x0000, 0x3400},  // . >
    {0x35, 0x352F, 0x353F, 0x0000, 0x3500},  // / ?
    {0x37, 0x372A, 0x372A, 0x9600, 0x3700},  // keypad *
    {0x39, 0x3920, 0x3920, 0x3920, 0x3920},  // Space
    {0x3B, 0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C, 0x3C00, 0x5500, 0x5F00, 0x6900}, {0x3D, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {0x3E, 0x3E00, 0x5700, 0x6100, 0x6B00}, {0x3F, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {0x40, 0x4000, 0x5900, 0x6300, 0x6D00}, {0x41, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {0x42, 0x4200, 0x5B00, 0x6500, 0x6F00}, {0x43, 0x4300, 0x5C00, 0x6600, 0x7000},
    {0x44, 0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x47, 0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x48, 0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x49, 0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x4A, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // keypad -
    {0x4B, 0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4C, 0x4C00, 0x4C00, 0x8F00, 0x0000},  // keypad 5
    {0x4D, 0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4E, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // keypad +
    {0x4F, 0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x50, 0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x51, 0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x52, 0x5200, 0x5200, 0x9200, 0xA200},  // Ins
    {0x53, 0x5300, 0x5300, 0x9300, 0xA300},  // Del
    {0x57, 0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x58, 0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
};

// Scan codes of the letters a ... z.
const uint8_t kLetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Characters the keypad's digit keys give with Num Lock, by scan code 0x47 ... 0x53.
const char kKeypadDigits[13] = {'7', '8', '9', 0, '4', '5', '6', 0, '1', '2', '3', '0', '.'};

// The named keys of event scripts.
struct KeyName {
  const char *name;
  uint8_t scan;
};
const KeyName kKeyNames[] = {
    {"Enter", 0x1C}, {"Esc", 0x01},  {"Tab", 0x0F},   {"Backspace", 0x0E}, {"Space", 0x39}, {"Up", 0x48},
    {"Down", 0x50},  {"Left", 0x4B}, {"Right", 0x4D}, {"PgUp", 0x49},      {"PgDn", 0x51},  {"Home", 0x47},
    {"End", 0x4F},   {"Ins", 0x52},  {"Del", 0x53},   {"F1", 0x3B},        {"F2", 0x3C},    {"F3", 0x3D},
    {"F4", 0x3E},    {"F5", 0x3F},   {"F6", 0x40},    {"F7", 0x41},        {"F8", 0x42},    {"F9", 0x43},
    {"F10", 0x44},   {"F11", 0x57},  {"F12", 0x58},
};

const KeyCodes *FindKey(int scan) {
  for (const auto &k : kKeys)
    if (k.scan == scan) return &k;
  return nullptr;
}

uint16_t ChooseCode(const KeyCodes &k, uint16_t shifts) {
  if (shifts & I_SHIFT_ALT) return k.alt;
  if (shifts & I_SHIFT_CTRL) return k.ctrl;
  if (shifts & (I_SHIFT_LEFT | I_SHIFT_RIGHT)) return k.shift;
  return k.normal;
}

// The BIOS keeps 15 keys; more are dropped until the program reads some.
}  // namespace

uint16_t I_KeyCodeForScan(int scan, uint16_t shifts) {
  bool keypad = (scan & I_SCAN_KEYPAD) != 0;
  scan &= 0xFF;
  for (int i = 0; i < 26; i++) {
    if (kLetterScans[i] != scan) continue;
    uint16_t s = (uint16_t)(scan << 8);
    if (shifts & I_SHIFT_ALT) return s;
    if (shifts & I_SHIFT_CTRL) return (uint16_t)(s | (i + 1));
    bool upper = ((shifts & (I_SHIFT_LEFT | I_SHIFT_RIGHT)) != 0) != ((shifts & I_SHIFT_CAPS) != 0);
    return (uint16_t)(s | (upper ? 'A' + i : 'a' + i));
  }
  // Num Lock turns the keypad's cursor keys into digits; Shift turns them back.
  if (keypad && scan >= 0x47 && scan <= 0x53 && kKeypadDigits[scan - 0x47] &&
      !(shifts & (I_SHIFT_ALT | I_SHIFT_CTRL))) {
    bool shifted = (shifts & (I_SHIFT_LEFT | I_SHIFT_RIGHT)) != 0;
    if (((shifts & I_SHIFT_NUM) != 0) != shifted) return (uint16_t)(scan << 8 | kKeypadDigits[scan - 0x47]);
    return (uint16_t)(scan << 8);
  }
  const KeyCodes *k = FindKey(scan);
  return k ? ChooseCode(*k, shifts) : 0;
}

uint16_t I_KeyCodeForName(const char *name, uint16_t shifts) {
  if (!name || !*name) return 0;
  if (name[1] == '\0') {
    unsigned char c = (unsigned char)name[0];
    if (c >= 'a' && c <= 'z') return I_KeyCodeForScan(kLetterScans[c - 'a'], shifts & ~I_SHIFT_CAPS);
    if (c >= 'A' && c <= 'Z') {
      // An upper-case letter is that letter whatever Shift says; Ctrl and Alt still apply.
      if (shifts & (I_SHIFT_ALT | I_SHIFT_CTRL)) return I_KeyCodeForScan(kLetterScans[c - 'A'], shifts);
      return (uint16_t)(kLetterScans[c - 'A'] << 8 | c);
    }
    if (c == ' ') return I_KeyCodeForScan(0x39, shifts);
    for (const auto &k : kKeys) {
      if (k.scan == 0x37 || k.scan == 0x4A || k.scan == 0x4E) continue;  // the main keys come first
      if ((k.normal & 0xFF) == c && k.normal != 0) return ChooseCode(k, shifts);
      if ((k.shift & 0xFF) == c && k.shift != 0) {
        if (shifts & (I_SHIFT_ALT | I_SHIFT_CTRL)) return ChooseCode(k, shifts);
        return k.shift;
      }
    }
    return 0;
  }
  for (const auto &n : kKeyNames)
    if (strcasecmp(n.name, name) == 0) return I_KeyCodeForScan(n.scan, shifts);
  return 0;
}
