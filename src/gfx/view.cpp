/*
 * Holds the shared screen and view state, with starting values for scale and margins.
 */
#include "gfx/view.h"

int16_t GfxMode = 0;
int16_t ScrMaxX = 0, ScrMaxY = 0;
int16_t ScrCenterX = 0, ScrCenterY = 0;
int16_t PointerX = 0, PointerY = 0;
int16_t OrigX = 0, OrigY = 0;
int16_t Scale = 1;
int16_t MapViewTop = 19;
int16_t MapViewRightMargin = 186, MapViewBottomMargin = 19;
