// Asking for the name of the file zel saves a level into.
#include "earlier/editor.h"
#include "session/savename.h"

namespace earlier {

char *GetWadFileName(int16_t episode, int16_t level) {
  // ProgError ends its own line: the texts are kept without their line ends.
  static const BackupMessages kMessages = {"cannot delete file \"%s\"", "cannot rename \"%s\" to \"%s\""};
  static const SaveNameRules kRules = {"E%dL%d.WAD", false, &kMessages};
  return AskSaveFileName(episode, level, kRules);
}

}  // namespace earlier
