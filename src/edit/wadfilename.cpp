// Asking for the name of the file a level is saved into, with zelh's rules.
#include "edit/wadfilename.h"

#include "session/savename.h"
#include "core/zel.h"

char *GetWadFileName(int16_t episode, int16_t level) {
  static const SaveNameRules kRules = {"E%dM%d.WAD", true};
  if (MaxNumberOfRevisions > 99) MaxNumberOfRevisions = 99;
  return AskSaveFileName(episode, level, kRules);
}
