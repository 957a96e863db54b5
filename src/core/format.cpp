/*
 * Builds short texts in a fixed buffer, returned as a string.
 */
#include "core/format.h"

#include <cstdarg>
#include <cstdio>

std::string Format(const char *fmt, ...) {
  char text[160];
  va_list args;
  va_start(args, fmt);
  vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  return text;
}
