// The dialog that builds a generalized linedef or sector type from its
// fields: one list per field, the number shown as it changes.
#ifndef ZEL_GENERALIZED_DIALOG_H
#define ZEL_GENERALIZED_DIALOG_H

#include <cstdint>

// Opens at (x0, y0) (-1 centres) with the fields of current when it is a
// generalized type (else the first category's first values). Up and Down
// choose a field, Left, Right and Space its value, Enter sets the number:
// returned (0 to 65535), or -1 when cancelled.
int32_t GeneralizedTypeDialog(int16_t x0, int16_t y0, bool sector, int16_t current);

#endif
