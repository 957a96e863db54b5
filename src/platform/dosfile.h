// The DOS file services that differ from the host: names are matched without
// regard to case, and "\" separates directories as well as "/".
#ifndef ZEL_PLATFORM_DOSFILE_H
#define ZEL_PLATFORM_DOSFILE_H

#include <cstdio>
#include <string>

// The name with every "\" turned into "/".
std::string I_HostPath(const char *name);

// The path of an existing file for name: the exact name if it exists, else
// the entry of each directory level that matches ignoring case (the exact
// spelling first, else the first in sorted order).
// Empty when no such file exists.
std::string I_FindFile(const char *name);

// The host path for a name the user gives (the command line, the shell, a
// box): "\" becomes "/"; a file that exists as written is used as is; else
// each component is matched without regard to case (the exact spelling
// first, else the first match in sorted order), and a last component that
// matches nothing keeps the spelling given (a new file). Empty, with *why
// saying so, when a folder on the way does not exist.
std::string I_ResolvePath(const char *name, std::string *why);

// ending (".WAD", ".BAK", ...) spelt to go with path: lower case when the
// last component of path has no upper-case letter ("my" + ".wad"), else as
// given.
std::string I_EndingInCaseOf(const std::string &path, const char *ending);
// Whether the last component of name has an extension (a "." in it).
bool I_HasExtension(const char *name);

// fopen for the program's files: a file opened for reading (mode "r" or "rb")
// is found case-insensitively; a file written is the one I_ResolvePath
// names (null, errno ENOENT, when its folder does not exist).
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
