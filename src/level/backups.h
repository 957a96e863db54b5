// Every name a save gives the copy of the file it replaces (NAME.BAK, the
// next of NAME.BA1 ... NAME.BA9 when an open file reads that one, or the
// next numbered revision), and the last step of a save: the old file moved
// to that name and the new one put in its place.
#ifndef ZEL_BACKUPS_H
#define ZEL_BACKUPS_H

#include <cstddef>
#include <string>

// wadname with its extension (a "." in the last component and what follows)
// replaced by ending, or with ending appended when it has none.
void ReplaceEnding(const char *wadname, const char *ending, char *result, size_t result_size);
// The same, with the ending spelt in the case of the part it replaces: a
// last component without upper-case letters gets a lower-case ending
// ("my.wad" backs up to "my.bak"), any other keeps it as given.
std::string WithEndingInItsCase(const std::string &path, const char *ending);

// The ending (".R0" ... ".R99") of the next revision copy of wadname: one
// past the number of the most recently modified NAME.R?? file beside it,
// or ".R0" past MaxNumberOfRevisions. Endings that are not numbers are ignored.
void RevisionEnding(const char *wadname, char ending[8]);

// The backup name for the file at path: NAME.BAK (or, with RevisionTrack,
// the next revision) unless an open WAD file reads that file; then the first
// of NAME.BA1 ... NAME.BA9 (or the next revision number) that none reads.
// Spelt as WithEndingInItsCase spells it. Empty when every candidate is in use.
std::string ChooseBackupName(const char *path);
// Whether an open WAD file reads the file of that name (ignoring case, or
// the same file under another name).
bool BackupNameInUse(const char *name);

// Puts the finished file temp in place as target. When target exists, it
// first gets a second name, its backup (ChooseBackupName), and only then is
// temp renamed over it: at no moment is target absent. Open WAD records of
// the old file are renamed to the backup, whose data they keep reading.
// Returns "" when done, else why not; target is then untouched and temp
// left for the caller to remove. *backup (when given) gets the backup's
// name, empty when target did not exist.
std::string PutInPlaceWithBackup(const std::string &temp, const std::string &target, std::string *backup = nullptr);

#endif
