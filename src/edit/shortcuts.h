// The keys every map editor of today has, which the editor's own command
// keys leave unbound: drawing, saving, selecting, the clipboard, zooming to
// the whole map and playing from the pointer. Each is a row of the
// editor's command table: true when it took the key.
#ifndef ZEL_SHORTCUTS_H
#define ZEL_SHORTCUTS_H

#include <cstdint>

#include "edit/editstate.h"

enum : uint16_t {
  KEY_CTRL_A = 0x1E01,
  KEY_CTRL_C = 0x2E03,
  KEY_CTRL_D = 0x2004,
  KEY_CTRL_S = 0x1F13,
  KEY_CTRL_V = 0x2F16,
  KEY_CTRL_X = 0x2D18,
  KEY_CTRL_HOME = 0x7700,
  KEY_ALT_T = 0x1400,
};

// Ctrl+D: drawing mode on or off.
bool DrawLinesCommand(EditorState &st);
// Ctrl+A: every object of the mode selected.
bool SelectAllCommand(EditorState &st);
// Ctrl+Home and the Modes menu's "Zoom to fit": the scale and centre that
// show every vertex and thing; false (a beep) for an empty level.
bool ZoomToFitCommand(EditorState &st);
// Ctrl+C, Ctrl+X and Ctrl+V: the selection (or the object under the
// pointer) to the clipboard of the run and, as text, the host's; cut also
// deletes it; paste adds the clipboard at the pointer, in any level of the
// run, the host's text first when it holds a clip.
bool ClipCopyCommand(EditorState &st);
bool ClipCutCommand(EditorState &st);
bool ClipPasteCommand(EditorState &st);
// Ctrl+Shift+T: test-play with the player 1 start at the pointer, with the
// skill and engine of the Alt+T menu; false for Ctrl+T without Shift.
bool PlayFromPointerCommand(EditorState &st);
// Alt+T: the menu of test-play's skill and engine (remembered).
bool TestPlayMenuCommand(EditorState &st);
// The mouse wheel, notches away from the user positive: zooms about the
// pointer as + and - do; with Ctrl, a finer or coarser grid.
void WheelCommand(EditorState &st, int notches);

#endif
