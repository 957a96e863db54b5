// The standard shapes, the per-mode miscellaneous operations and the
// preferences.
#ifndef ZEL_MISC_H
#define ZEL_MISC_H

#include <cstdint>

#include "objects/selection.h"

// The shape menu at (x, y) (-1: keyboard command); the shape is centred on (mapx, mapy).
void InsertStandardObject(int16_t x, int16_t y, int16_t mapx, int16_t mapy);
// The miscellaneous menu of the edit mode kind for the selection.
void MiscOperations(int16_t x, int16_t y, int16_t kind, SelPtr *list);
// The preferences menu (negative x or y centres it).
void Preferences(int16_t x, int16_t y);

#endif
