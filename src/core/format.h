// printf-style formatting into a string, for the texts of prompts and
// findings.
#ifndef ZEL_CORE_FORMAT_H
#define ZEL_CORE_FORMAT_H

#include <string>

// The text, cut at 159 characters: more than any line of a box holds.
std::string Format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

#endif
