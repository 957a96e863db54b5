/*
 * Copies text with its control bytes made visible; a null pointer gives an empty string.
 */
#include "platform/printable.h"

#include <cstdio>

std::string EscapedName(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, since as negative chars the bytes from 0x80 up would be escaped too.
  for (unsigned char c : text) {
    if (c >= 0x20 && c != 0x7f) {
      out += (char)c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

std::string EscapedName(const char *text) { return EscapedName(std::string(text ? text : "")); }
