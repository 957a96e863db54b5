// The file side of saving a level, for both editions' saves: where the
// temporary file goes, telling the user that a save failed, the 32-bit
// fields of the file, and the backup of an open file that a save replaces.
#ifndef ZEL_SAVEFILE_H
#define ZEL_SAVEFILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "wad/wads.h"
#include "wad/wadutils.h"

// The directory part of a file name as the host spells it, with its
// separator ("" for none): the temporary file is made there.
std::string SaveDirectoryOf(const char *filename);
// Tells the user that the save into filename failed and why: a notice in
// graphics mode, a line on the text screen otherwise; beeps.
void ReportSaveFailure(const char *filename, const char *reason);
// Writes a level file: write fills a temporary file beside filename, which
// then takes filename's place (PlaceSavedLevel: what else a file of that
// name held stays). Fatal errors and running out of memory inside write end
// the writing, not the program. Returns "" when the file is in place, else
// why not; the target is then untouched and the temporary file removed.
std::string WriteLevelFileInPlace(const char *filename, const std::function<void(FILE *)> &write);

// The ending (".R0" ... ".R99") of the next revision copy of wadname: one
// past the number of the most recently modified NAME.R?? file beside it,
// or ".R0" past MaxNumberOfRevisions. Endings that are not numbers are ignored.
void RevisionEnding(const char *wadname, char ending[8]);
// wadname with its extension (a "." in the last component and what follows)
// replaced by ending, or with ending appended when it has none.
void ReplaceEnding(const char *wadname, const char *ending, char *result, size_t result_size);

// The fatal messages of a backup that cannot be made (printf formats: the
// backup's name; the file's name and the backup's name).
struct BackupMessages {
  const char *delete_failed;
  const char *rename_failed;
};
// zelh's texts.
extern const BackupMessages kBackupMessages;
// Renames the open WAD file wad to its backup name (.BAK, or the next
// revision with RevisionTrack; another free name when an open file reads
// that one, see ChooseBackupName) and reopens it there, so that the entries
// it supplies are read from the backup. False, with nothing moved, when no
// backup name is free.
bool MoveWadFileAside(WadFileInfo *wad, const BackupMessages &messages = kBackupMessages);

#endif
