// What makes the program zel: its edition data and the small functions in
// which it differs from zelh.
#ifndef ZEL_EARLIER_EDITION_H
#define ZEL_EARLIER_EDITION_H

#include <cstdint>

struct Edition;
struct GfxEdition;

namespace earlier {

// The edition of zel.
extern const Edition ZelEdition;
// How zel opens graphics mode: the driver named by BGIDriver in mode
// VideoMode, or the 16-colour 640 x 480 mode; its map about the screen centre.
extern const GfxEdition ZelGfx;
// Whether a video driver of that name can be installed (the name may carry
// a directory and the ".BGI" ending).
bool DriverInstalls(const char *name);

// The editing run's loop of zel.
void EditorLoop(int16_t episode, int16_t level);

}  // namespace earlier

#endif
