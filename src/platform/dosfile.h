// The DOS file services that differ from the host: names are matched without
// regard to case, and "\" separates directories as well as "/".
#ifndef ZEL_PLATFORM_DOSFILE_H
#define ZEL_PLATFORM_DOSFILE_H

#include <cstdio>
#include <string>

// The name with every "\" turned into "/".
std::string I_HostPath(const char *name);

// The path of an existing file for name: the exact name if it exists, else
// the first entry of each directory level that matches ignoring case.
// Empty when no such file exists.
std::string I_FindFile(const char *name);

// fopen for the program's files: a file opened for reading (mode "r" or "rb")
// is found case-insensitively; a file created is created under the name as
// given (with "\" as a separator).
FILE *I_OpenFile(const char *name, const char *mode);

// Whether a file can be found for reading.
bool I_FileExists(const char *name);

// Whether two names refer to the same existing file (same device and inode).
bool I_SameFile(const char *a, const char *b);

// Whether the stream is a terminal (listings page only then).
bool I_IsTerminal(FILE *stream);

// Reads one key from the terminal without echo; -1 when there is none.
int I_ReadTerminalKey();

#endif
