// The preview's camera: where it starts, how it walks (the game's speeds,
// 35 steps a second, gravity, steps of at most 24 units, 56 units of
// headroom) or flies, and the view it gives the renderer.
#ifndef ZEL_PREVIEW_CAMERA_H
#define ZEL_PREVIEW_CAMERA_H

#include "preview/renderer.h"
#include "preview/world.h"

const fixed_t VIEWHEIGHT = 41 * FRACUNIT;

struct Camera {
  fixed_t x = 0, y = 0;
  fixed_t z = 0;  // feet
  angle_t angle = 0;
  fixed_t momx = 0, momy = 0, momz = 0;
  int look = 0;
  bool flying = false;
};

// The camera on the player 1 start, facing its angle; at (0, 0) facing east
// when the level has none.
Camera CameraAtPlayerStart(const RenderWorld &world);
// The camera at a map point facing up the map (north), on its floor.
Camera CameraAt(const RenderWorld &world, fixed_t x, fixed_t y);
// The view: eye height above the feet, kept 4 units under the ceiling as
// the game keeps it.
ViewPoint CameraView(const RenderWorld &world, const Camera &camera);
// The sector under the camera.
int CameraSector(const RenderWorld &world, const Camera &camera);

#endif
