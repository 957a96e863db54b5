// The information panels of the current object, in the right-hand column.
#ifndef ZEL_PANELS_H
#define ZEL_PANELS_H

#include <cstdint>

// The panel of object number of a kind (an edit mode), or of none when number < 0;
// its heading is greyed when the object is no longer under the pointer.
void DisplayObjectInfo(int16_t kind, int16_t number, bool under_pointer = true);
// One sidedef block of the linedef panel; first is 1 for the first sidedef,
// the two sectors -1 for a missing side.
void DisplaySideDef(int16_t linedef, int16_t sidedef, int16_t first, int16_t top, int16_t sector1, int16_t sector2);

#endif
