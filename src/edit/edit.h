// The editing run and the editor loop.
#ifndef ZEL_EDIT_H
#define ZEL_EDIT_H

#include <cstdint>

#include "session/session.h"

// Editor state shared by the loop, the map display and the commands.
extern int16_t MoveSpeed;   // keyboard pointer step in pixels (20 or 1)
extern int16_t HideGrid;    // the grid is not drawn (snapping still applies)
extern char *WorkFilename;  // the file name shown in the status line

// Runs the editor until the user leaves.
void EditorLoop(int16_t episode, int16_t level);

#endif
