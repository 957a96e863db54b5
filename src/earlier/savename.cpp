// Asking for the name of the file zel saves a level into.
#include "earlier/editor.h"
#include "session/savename.h"

namespace earlier {

char *GetWadFileName(int16_t episode, int16_t level) {
  static const SaveNameRules kRules = {"E%dL%d.WAD", false};
  return AskSaveFileName(episode, level, kRules);
}

}  // namespace earlier
