// The rescue file: when a fatal error ends the program while the loaded
// level has unsaved changes, the level is written to a new file in the
// current directory first, as a save without a rebuild writes it.
#ifndef ZEL_RESCUE_H
#define ZEL_RESCUE_H

#include <string>

// What a rescue did: the file written (empty when none), whether its node
// lumps no longer fit the level, and the line told to the user.
struct RescueResult {
  std::string filename;
  bool needs_rebuild = false;
  std::string line;  // empty when there was nothing to rescue
};

// Writes the loaded level to RESCUE.WAD, or RESCUEn.WAD (n = 1, 2, ...) when
// that exists, never replacing a file. Uses no far memory and reads swapped
// tables from their files, so it works with the heap exhausted. Nothing is
// written (and the line is empty) without a level or without unsaved changes.
RescueResult WriteRescueFile();

// Writes the loaded level to path as the rescue file is written, through
// a temporary file beside it that then replaces path, so that path always
// holds a whole file; false with the reason in *why.
bool WriteLevelCopy(const std::string &path, std::string *why);
// Replaces the loaded level's five tables by those of a file written by
// WriteLevelCopy; false with the reason in *why, the level unchanged, when
// the file is not such a file or its references do not hold.
bool ReadLevelCopy(const std::string &path, std::string *why);

// Makes the fatal-error path write the rescue file (and print its line)
// after the error's message; cleared again by DisarmLevelRescue.
void ArmLevelRescue();
void DisarmLevelRescue();

#endif
