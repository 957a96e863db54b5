// Saving the loaded level into a one-level PWAD, with the backup or numbered
// revision copy of the file that the save replaces.
#ifndef ZEL_LEVELSAVE_H
#define ZEL_LEVELSAVE_H

#include <cstdint>
#include <functional>
#include <string>

// What the save needs from the program above it: the user's question, the
// node builder, and how the user is told things.
struct LevelSaveCalls {
  // Whether to rebuild the nodes of a structurally changed level; 1 for yes.
  int16_t (*ask_rebuild)();
  // Builds the level's PWAD into the file temp; shown_name is the name the
  // user is told. Before the user is told it is saved, place puts the file
  // in its place and returns why it could not (empty when it did), which
  // the build then tells as its failure. 0 when written and placed;
  // otherwise the user has been told why.
  int16_t (*build)(int16_t episode, int16_t level, const char *temp, const char *shown_name,
                   const std::function<std::string()> &place);
  // Shows that the save has begun ("Saving data to ...").
  void (*show_saving)(const char *filename);
  // Tells the user that the save into filename failed and why.
  void (*report_failure)(const char *filename, const char *reason);
};

// Saves the loaded level into filename (a host path): through calls.build
// when the structure changed and the rebuild is wanted (Expert skips the
// question), else the edited tables with the level's other lumps copied.
// The file is written beside the target; when it is complete the old file
// becomes its backup and the new one takes its name; then it is opened as a
// patch WAD. Returns 0 when saved; otherwise the user has been told, any
// previous file of that name is untouched and MadeChanges is set.
int16_t SaveLevelData(int16_t episode, int16_t level, const char *filename, const LevelSaveCalls &calls);

#endif
