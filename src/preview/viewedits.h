// Edits of what the centre of the preview shows: heights, light, texture
// copy and paste, and horizontal alignment along a run of walls. Each
// changes the editor's tables as the same edit from the 2-D map does and
// sets MadeChanges; none changes the map's structure.
#ifndef ZEL_PREVIEW_VIEWEDITS_H
#define ZEL_PREVIEW_VIEWEDITS_H

#include <string>

#include "preview/viewhit.h"
#include "preview/world.h"

// What T copied: a wall texture and a flat are kept apart.
struct ViewClipboard {
  std::string texture, flat;
};

// The sidedef a wall hit shows, or -1.
int HitSidedef(const RenderWorld &world, const ViewHit &hit);
// The linedef of a wall hit, or -1.
int HitLinedef(const RenderWorld &world, const ViewHit &hit);

// Raises (delta > 0) or lowers the floor or ceiling in view; a wall's upper
// part moves the ceiling beyond it, its lower part the floor beyond it.
// False when the hit has no such height.
bool ChangeHitHeight(const RenderWorld &world, const ViewHit &hit, int delta);
// Changes the light of the sector in view (the wall's own side), kept to
// 0..255. False when there is no sector.
bool ChangeHitLight(const RenderWorld &world, const ViewHit &hit, int delta);
// T and P: false when there is nothing to copy or paste.
bool CopyHitTexture(const RenderWorld &world, const ViewHit &hit, ViewClipboard *clip);
bool PasteHitTexture(const RenderWorld &world, const ViewHit &hit, const ViewClipboard &clip);
// Sets the x offsets of the walls that follow the one in view to the
// right (same texture in the same part), so that its texture runs on
// without a seam. Returns the number of sidedefs changed; 0 also when the
// hit is no wall.
int AlignHitRun(const RenderWorld &world, const ViewHit &hit, const GameGraphics &graphics);

// The status line's words for the hit.
std::string DescribeHit(const RenderWorld &world, const ViewHit &hit);

#endif
