// The file side of saving a level, for both editions' saves: where the
// temporary file goes and how the finished file takes the target's place.
#ifndef ZEL_SAVEFILE_H
#define ZEL_SAVEFILE_H

#include <cstdio>
#include <functional>
#include <string>

// Writes a level file: write fills a temporary file beside filename (a host
// path), which then takes filename's place (PlaceSavedLevel: what else a
// file of that name held stays; the old file becomes the backup only once
// the new one is complete). Fatal errors and running out of memory inside
// write end the writing, not the program. Returns "" when the file is in
// place, else why not; the target is then untouched and the temporary file
// removed.
std::string WriteLevelFileInPlace(const char *filename, const std::function<void(FILE *)> &write);

#endif
