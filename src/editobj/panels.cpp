// Interim bodies until the module is written.
#include "editobj/panels.h"

#include "gfx/menus.h"


void DisplayObjectInfo(int16_t kind, int16_t number) { NotImplemented(); }
void DisplaySideDef(int16_t linedef, int16_t sidedef, int16_t first, int16_t top, int16_t sector1, int16_t sector2) { NotImplemented(); }
