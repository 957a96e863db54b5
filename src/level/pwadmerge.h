// Putting a saved level into place when the file it replaces holds more
// than that level (other levels, other lumps): every other entry is kept.
#ifndef ZEL_PWADMERGE_H
#define ZEL_PWADMERGE_H

#include <string>

// Puts the finished one-level PWAD temp in place as filename (a host path).
// When the PWAD on disk under that name holds more than this level, the new
// file is its entries in their order with temp's eleven in place of the old
// level's (appended when it had none), and the entries kept go to the debug
// log; otherwise temp itself is used. The old file becomes the backup only
// then (PutInPlaceWithBackup). Returns "" when done, else why not; the
// target is then untouched and temp is left for the caller to remove.
std::string PlaceSavedLevel(const std::string &temp, const char *filename);

#endif
