// The editor's key '3' and the Modes menu's "3D Preview": the preview of
// the level in place of the map, and back to the map where the camera is.
#ifndef ZEL_PREVIEW3D_H
#define ZEL_PREVIEW3D_H

#include "edit/editstate.h"

bool Preview3DCommand(EditorState &st);

#endif
