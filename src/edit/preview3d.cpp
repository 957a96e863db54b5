#include "edit/preview3d.h"

#include "edit/drawmap.h"
#include "edit/undo.h"
#include "level/levels.h"
#include "objects/selection.h"
#include "preview/previewloop.h"

bool Preview3DCommand(EditorState &st) {
  // The loop opened a step for this key; each edit in the preview is a step
  // of its own instead.
  PreviewHooks hooks;
  hooks.step = [&](const std::function<void()> &edit) {
    UndoEndStep(st);
    UndoRecordStep(st, edit);
    UndoBeginStep(st);
  };
  hooks.undo = [&] {
    UndoEndStep(st);
    bool done = UndoStep(st);
    UndoBeginStep(st);
    return done;
  };
  hooks.redo = [&] {
    UndoEndStep(st);
    bool done = RedoStep(st);
    UndoBeginStep(st);
    return done;
  };
  int16_t x = PointerMapX(), y = PointerMapY();
  PreviewPlace start{x, y, GetCurObject(KIND_SECTOR, x, y, x, y) >= 0};
  PreviewPlace end{x, y, false};
  if (RunPreview(hooks, start, &end)) CenterMapAroundCoords(end.x, end.y);
  st.gesture.Clear();
  st.RedrawMap = true;
  return true;
}
