// The keys every map editor of today has, which the editor's own command
// keys leave unbound: drawing, saving, selecting, the clipboard, zooming to
// the whole map and playing from the pointer.
#ifndef ZEL_SHORTCUTS_H
#define ZEL_SHORTCUTS_H

#include "edit/editstate.h"

// Runs the command of st.key when it is one of these keys; false otherwise.
bool ShortcutCommand(EditorState &st);

#endif
