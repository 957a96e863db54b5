// The screen geometry and the view that the editor and the mouse layer keep.
#ifndef ZEL_GFX_VIEW_H
#define ZEL_GFX_VIEW_H

#include <cstdint>

// Non-zero exactly while graphics mode is on.
extern int16_t GfxMode;
// Largest x and y of the screen (width - 1, height - 1).
extern int16_t ScrMaxX, ScrMaxY;
// Centre of the map area: (ScrMaxX - 185) / 2 and (ScrMaxY - 18) / 2 + 18.
extern int16_t ScrCenterX, ScrCenterY;
// The pointer position in screen pixels (kept by the editor and the mouse layer).
extern int16_t PointerX, PointerY;
// The map point drawn at the map area's centre.
extern int16_t OrigX, OrigY;
// Map units per screen pixel, 1 to 20.
extern int16_t Scale;
// First screen row of the map's viewport, which map y is counted from.
extern int16_t MapViewTop;
// The pixels between the map's viewport and the screen's right and bottom
// edges (zelh's info boxes; none in zel, whose map fills the screen).
extern int16_t MapViewRightMargin, MapViewBottomMargin;

#endif
