// Which name the backup of an open WAD file takes, so that a save never
// replaces a file another open WAD record still reads, and which open
// record holds the previous contents of a file that a save replaces.
#ifndef ZEL_BACKUPS_H
#define ZEL_BACKUPS_H

#include <string>

#include "wad/wads.h"

// The backup name for the open file wad: NAME.BAK (or, with RevisionTrack,
// the next revision) unless an open WAD file reads that file; then the first
// of NAME.BA1 ... NAME.BA9 (or the next revision number) that none reads.
// Empty when every candidate is in use.
std::string ChooseBackupName(const WadFileInfo *wad);
// Whether an open WAD file reads the file of that name (ignoring case, or
// the same file under another name).
bool BackupNameInUse(const char *name);

// Remembers that wad, now open under its backup name, was moved aside from
// original.
void RememberMovedAside(const WadFileInfo *wad, const char *original);
// The open record that holds what filename held before the save that moved
// it aside (the newest such move); null when there is none or it was closed.
WadFileInfo *PreviousContentsOf(const char *filename);

#endif
