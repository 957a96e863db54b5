// Asking the user for the name of the file a level is saved into, as both
// editions ask it; what differs is data.
#ifndef ZEL_SAVENAME_H
#define ZEL_SAVENAME_H

#include <cstdint>

#include "level/savefile.h"

struct SaveNameRules {
  const char *default_pattern;     // the name offered for a level of the main WAD ("E%dM%d.WAD")
  bool append_wad;                 // ".WAD" is added to a name that holds none
  const BackupMessages *backup;    // the fatal messages of the move aside
};

// Asks for the name (the level's own PWAD, or the default pattern with the
// episode and level, proposed; the main WAD refused, however spelt) and
// moves an open WAD file of that name aside, so that the lumps the save
// copies are read from the backup. A new text (FreeMemory), or null when
// cancelled.
char *AskSaveFileName(int16_t episode, int16_t level, const SaveNameRules &rules);

#endif
