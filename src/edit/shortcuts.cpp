// The keys every map editor of today has.
#include "edit/shortcuts.h"

#include "edit/drawmode.h"

namespace {

const uint16_t kCtrlD = 0x2004;

}  // namespace

bool ShortcutCommand(EditorState &st) {
  switch (st.key) {
    case kCtrlD:
      ToggleDrawing(st);
      return true;
    default:
      return false;
  }
}
