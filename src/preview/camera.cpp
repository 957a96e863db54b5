/*
 * Places the preview camera in the level and derives the renderer's view from it, taking floor and
 * ceiling heights from the sector under its position.
 */
#include "preview/camera.h"

#include "level/levels.h"

int CameraSector(const RenderWorld &world, const Camera &camera) {
  // With no subsectors to search, -1 tells the callers to leave the height as it is.
  if (world.subsectors.empty()) return -1;
  return world.subsectors[PointInSubsector(world, camera.x, camera.y)].sector;
}

Camera CameraAt(const RenderWorld &world, fixed_t x, fixed_t y) {
  Camera c;
  c.x = x;
  c.y = y;
  c.angle = ANG90;
  int sec = CameraSector(world, c);
  if (sec >= 0) c.z = world.sectors[sec].floorheight;
  return c;
}

Camera CameraAtPlayerStart(const RenderWorld &world) {
  for (int i = 0; i < NumThings; i++) {
    if (Things[i].type != 1) continue;
    Camera c = CameraAt(world, ToFixed(Things[i].xpos), ToFixed(Things[i].ypos));
    // The integer division rounds down to a multiple of 45 degrees: 100 / 45 is 2, which gives
    // ANG90.
    c.angle = ANG45 * (angle_t)(Things[i].angle / 45);
    return c;
  }
  Camera c = CameraAt(world, 0, 0);
  c.angle = 0;
  return c;
}

ViewPoint CameraView(const RenderWorld &world, const Camera &camera) {
  ViewPoint v;
  v.x = camera.x;
  v.y = camera.y;
  v.z = camera.z + VIEWHEIGHT;
  v.angle = camera.angle;
  v.look = camera.look;
  int sec = CameraSector(world, camera);
  // Under a ceiling 40 units above the feet, the eye comes down from 41 to 36; a flying camera is
  // not held down.
  if (sec >= 0 && !camera.flying && v.z > world.sectors[sec].ceilingheight - 4 * FRACUNIT)
    v.z = world.sectors[sec].ceilingheight - 4 * FRACUNIT;
  return v;
}
