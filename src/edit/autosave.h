// Autosave: while the level has unsaved changes, every few minutes (a
// remembered setting; 0 turns it off) the level is written, as the rescue
// file is, to NAME.autosave.wad beside the file it would be saved to (or in
// $XDG_STATE_HOME/zel/ when that folder cannot be written), replacing the
// previous autosave of that level at once. A clean save or leaving without
// changes removes it; opening a level whose autosave is newer than its file
// offers the autosave.
#ifndef ZEL_AUTOSAVE_H
#define ZEL_AUTOSAVE_H

#include <cstdint>
#include <string>

#include "edit/editstate.h"

// The autosave of the level that would be saved to workfile.
std::string AutosavePath(const std::string &workfile);
// At the start of an editing run: asks whether to open a newer autosave
// instead (Y loads it, the level marked changed) and starts the clock.
void AutosaveOnOpen(EditorState &st);
// Once an iteration: writes the autosave when it is due, removes it after a
// clean save, and asks for the info box to be redrawn when the status
// line's "Autosaved" comes or goes.
void AutosaveTick(EditorState &st);
// On leaving the editor: the autosave goes when nothing is left unsaved.
void AutosaveOnLeave();
// Whether the status line says "Autosaved" now (for two seconds after one).
bool AutosaveNoticeShown();

#endif
