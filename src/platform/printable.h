// Names printed on the console: a file or entry name may hold any byte, and
// a newline or an escape in it must not break a line or drive the terminal.
#ifndef ZEL_PLATFORM_PRINTABLE_H
#define ZEL_PLATFORM_PRINTABLE_H

#include <string>

// text with its control bytes escaped: "\n", "\r", "\t", else "\xHH" (two
// lower-case hex digits), DEL as "\x7f". Every other byte stays.
std::string EscapedName(const char *text);
std::string EscapedName(const std::string &text);

#endif
