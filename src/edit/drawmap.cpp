// Interim bodies until the module is written.
#include "edit/drawmap.h"

#include "gfx/menus.h"


void DrawMap(int16_t editmode, int16_t grid) { NotImplemented(); }
void InfoBox(int16_t editmode, int16_t grid) { NotImplemented(); }
void DisplayHelp(int16_t objtype) { NotImplemented(); }
void CenterMapAroundCoords(int16_t x, int16_t y) { NotImplemented(); }
void GoToObject(int16_t objtype, int16_t objnum) { NotImplemented(); }
