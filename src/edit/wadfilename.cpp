// Asking for the name of the file a level is saved into, with zelh's rules.
#include "edit/wadfilename.h"

#include <cstdlib>
#include <string>

#include "edit/remembered.h"
#include "level/savetemp.h"
#include "session/savename.h"
#include "core/zel.h"

char *GetWadFileName(int16_t episode, int16_t level) {
  // The last save's folder is offered when it is not the current one, so
  // that a save here is offered under the level's name alone.
  std::string offered = Remembered.savedir;
  if (char *here = realpath(".", nullptr)) {
    if (offered == here) offered.clear();
    free(here);
  }
  SaveNameRules rules = {"E%dM%d.WAD", true, offered.c_str()};
  if (MaxNumberOfRevisions > 99) MaxNumberOfRevisions = 99;
  char *name = AskSaveFileName(episode, level, rules);
  // The folder is kept whole, so that a run started elsewhere finds it.
  if (name) {
    std::string folder = SaveDirectoryOf(name);
    char *real = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (real) {
      Remembered.savedir = real;
      free(real);
    }
  }
  return name;
}
