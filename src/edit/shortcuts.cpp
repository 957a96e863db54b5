// The keys every map editor of today has.
#include "edit/shortcuts.h"

#include "edit/drawmode.h"

bool DrawLinesCommand(EditorState &st) {
  ToggleDrawing(st);
  return true;
}
