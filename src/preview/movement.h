// Moving the camera one game tic (1/35 s) at the game's speeds: thrust and
// friction, walls and steps for a walking camera, gravity, and flight.
#ifndef ZEL_PREVIEW_MOVEMENT_H
#define ZEL_PREVIEW_MOVEMENT_H

#include "preview/camera.h"
#include "preview/world.h"

// What the player asks for in one tic, in the game's units.
struct MoveCommand {
  int forward = 0;  // forwardmove: 25 walking, 50 running; negative backwards
  int side = 0;     // sidemove: 24 walking, 40 running; positive to the right
  int turn = 0;     // angleturn: 640 walking, 1280 running; positive to the left
  int up = 0;       // flying only: +1 up, -1 down
};

// The game's speeds for a key held this tic.
const int kWalkForward = 25, kRunForward = 50;
const int kWalkSide = 24, kRunSide = 40;
const int kWalkTurn = 640, kRunTurn = 1280;

// Units a walking camera may step up, and the height it needs.
const fixed_t kMaxStep = 24 * FRACUNIT;
const fixed_t kCameraHeight = 56 * FRACUNIT;
const fixed_t kCameraRadius = 16 * FRACUNIT;

// One tic of movement.
void CameraTic(const RenderWorld &world, Camera *camera, const MoveCommand &cmd);

// Whether a walking camera may stand at (x, y) with its feet at z; the floor
// and ceiling it would have there.
bool CameraFits(const RenderWorld &world, fixed_t x, fixed_t y, fixed_t z, fixed_t *floorz, fixed_t *ceilingz);

#endif
