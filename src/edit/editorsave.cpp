#include "edit/editorsave.h"

#include "gfx/menus.h"
#include "nodes/nodes.h"
#include "nodes/nodes_progress.h"
#include "session/savename.h"

namespace {

int16_t AskWithConfirmBox() {
  return Confirm(-1, 270, "The changes you made require that your PWAD be rebuilt.  If you do not",
                 "do this, will may not be able to use this level.  Rebuild?         ");
}

int16_t AskThroughHook() { return AskRebuildNodes(); }

int16_t BuildForSave(int16_t episode, int16_t level, const char *temp, const char *shown_name,
                     const std::function<std::string()> &place) {
  // The user is told the target's name, not the temporary one, and hears
  // of a file that could not be put in place as the build's failure.
  return BSP_BuildPWADAs(episode, level, temp, nullptr, shown_name, [&]() {
    std::string why = place();
    return why.empty() ? why : SaveFailureLine(shown_name) + " " + why;
  });
}

void ShowSaving(const char *filename) { DisplayMessage(-1, -1, "Saving data to \"%s\"...", filename); }

}  // namespace

int16_t (*AskRebuildNodes)() = AskWithConfirmBox;

LevelSaveCalls EditorSaveCalls() { return LevelSaveCalls{AskThroughHook, BuildForSave, ShowSaving, ReportSaveFailure}; }

int16_t SaveLevelData(int16_t episode, int16_t level, const char *filename) {
  return SaveLevelData(episode, level, filename, EditorSaveCalls());
}
