// The undo and redo keys of the editor.
#include "edit/editrules.h"
#include "edit/editstate.h"
#include "edit/undo.h"
#include "core/zel.h"

namespace {

void UndoOrRedo(EditorState &st, bool (*step)(EditorState &)) {
  // A drag or box in progress would go on acting on the restored level.
  st.gesture.Clear();
  if (!step(st)) {
    Beep();
    return;
  }
  KeepMapBoundsAroundObjects();
  st.RedrawMap = true;
}

}  // namespace

void UndoCommand(EditorState &st) { UndoOrRedo(st, UndoStep); }
void RedoCommand(EditorState &st) { UndoOrRedo(st, RedoStep); }
