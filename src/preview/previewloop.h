// The 3-D preview as a screen of the editor: the view in place of the map
// and panel, the status line naming what the view's centre is on, the
// camera moved by keys and mouse, and edits of what is in view.
#ifndef ZEL_PREVIEW_PREVIEWLOOP_H
#define ZEL_PREVIEW_PREVIEWLOOP_H

#include <cstdint>
#include <functional>

// What the editor lends the preview: its undo steps, which live above.
struct PreviewHooks {
  // Runs one edit as one undo step.
  std::function<void(const std::function<void()> &edit)> step;
  // Ctrl+Z and Ctrl+Y; false when there was nothing to take back or redo.
  std::function<bool()> undo, redo;
};

struct PreviewPlace {
  int16_t x, y;  // map point
  bool inside;   // when starting: whether the point is in a sector
};

// Runs the preview until Esc or '3'. The camera starts at start when it is
// inside a sector, else at the player 1 start. Returns false, after showing
// why, when the level cannot be shown (its nodes cannot be built); *end is
// where the camera stood when the preview closed.
bool RunPreview(const PreviewHooks &hooks, PreviewPlace start, PreviewPlace *end);

// Renders at 640 x 400 instead of the game's 320 x 200.
extern bool PreviewHighResolution;

#endif
