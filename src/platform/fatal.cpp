/*
 * Formats a fatal message, cut to 1023 characters, and offers it to the registered handler first;
 * the print and exit code 5 are reached without a handler.
 */
#include "platform/fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
void (*error_handler)(const char *message) = nullptr;
}  // namespace

void I_SetErrorHandler(void (*handler)(const char *message)) { error_handler = handler; }

void I_Error(const char *fmt, ...) {
  char message[1024];
  va_list args;
  va_start(args, fmt);
  vsnprintf(message, sizeof message, fmt, args);
  va_end(args);
  if (error_handler) error_handler(message);
  printf("\nProgram Error: *** %s ***\n", message);
  fflush(stdout);
  exit(5);
}
