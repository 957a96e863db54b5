// The DOS directory services the level saver and the swapper need: new
// temporary files with a name prefix, and the wildcard search that reports
// each match's modification date and time.
#ifndef ZEL_PLATFORM_DOSSEARCH_H
#define ZEL_PLATFORM_DOSSEARCH_H

#include <cstdint>
#include <string>
#include <vector>

// Creates a new empty file named prefix plus unique characters plus suffix
// in dir (empty: the current directory), private to the user, and returns
// its name; the name is reserved by the creation itself, so no other program
// can take it. Empty when no file can be created.
std::string I_MakeTempFile(const char *dir, const char *prefix, const char *suffix = "");

// Gives a file the permissions a newly created file would have under the
// user's umask (temporary files are created private).
void I_SetDefaultFileMode(const char *name);

// One match of a directory search.
struct I_FoundFile {
  std::string name;  // the file's name without its directory
  uint16_t date;     // DOS date: (year - 1980) << 9 | month << 5 | day
  uint16_t time;     // DOS time: hour << 11 | minute << 5 | second / 2
  int64_t mtime_ns;  // the full modification time, for ordering within a DOS time step
};

// The ordinary files matching a DOS wildcard pattern such as "LEVELS\\MY.R??":
// the directory part is searched; in the name and the extension "?" matches
// any one character or none at the end, "*" the rest; case is ignored.
std::vector<I_FoundFile> I_FindFiles(const char *pattern);

// Whether a name matches a DOS wildcard pattern (both without a directory).
bool I_WildcardMatch(const char *pattern, const char *name);

#endif
