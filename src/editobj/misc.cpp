// Interim bodies until the module is written.
#include "editobj/misc.h"

#include "gfx/menus.h"


void InsertStandardObject(int16_t x, int16_t y, int16_t mapx, int16_t mapy) { NotImplemented(); }
void MiscOperations(int16_t x, int16_t y, int16_t kind, SelPtr *list) { NotImplemented(); }
void Preferences(int16_t x, int16_t y) { NotImplemented(); }
