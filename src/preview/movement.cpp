// The camera walks as the player does: momentum thrust by the command each
// tic, friction on the ground, moves checked against the lines its box
// touches (one-sided and blocking lines stop it, so do steps above 24 units
// and openings below 56), gravity pulling it down to the floor.
#include "preview/movement.h"

#include <algorithm>
#include <cstdlib>

#include "level/levels.h"

namespace {

const fixed_t FRICTION = 0xe800;
const fixed_t STOPSPEED = 0x1000;
const fixed_t GRAVITY = FRACUNIT;
const fixed_t MAXSTEPMOVE = 15 * FRACUNIT;  // a longer move is checked in pieces
const fixed_t FLYSPEED = 8 * FRACUNIT;
const int ML_BLOCKING = 1;

int PointOnLineSide(fixed_t x, fixed_t y, const RVertex &v1, const RVertex &v2) {
  fixed_t dx = v2.x - v1.x, dy = v2.y - v1.y;
  if (!dx) return x <= v1.x ? dy > 0 : dy < 0;
  if (!dy) return y <= v1.y ? dx < 0 : dx > 0;
  fixed_t left = FixedMul(dy >> FRACBITS, x - v1.x);
  fixed_t right = FixedMul(y - v1.y, dx >> FRACBITS);
  return right < left ? 0 : 1;
}

// -1 when the box crosses the line, else the side it lies on.
int BoxOnLineSide(fixed_t top, fixed_t bottom, fixed_t left, fixed_t right, const RVertex &v1, const RVertex &v2) {
  fixed_t dx = v2.x - v1.x, dy = v2.y - v1.y;
  int p1, p2;
  if (dy == 0) {
    p1 = top > v1.y;
    p2 = bottom > v1.y;
    if (dx < 0) p1 ^= 1, p2 ^= 1;
  } else if (dx == 0) {
    p1 = right < v1.x;
    p2 = left < v1.x;
    if (dy < 0) p1 ^= 1, p2 ^= 1;
  } else if ((dy ^ dx) >= 0) {
    p1 = PointOnLineSide(left, top, v1, v2);
    p2 = PointOnLineSide(right, bottom, v1, v2);
  } else {
    p1 = PointOnLineSide(right, top, v1, v2);
    p2 = PointOnLineSide(left, bottom, v1, v2);
  }
  return p1 == p2 ? p1 : -1;
}

bool TryMove(const RenderWorld &w, Camera *c, fixed_t x, fixed_t y) {
  fixed_t floorz, ceilingz;
  if (!CameraFits(w, x, y, c->z, &floorz, &ceilingz)) return false;
  c->x = x;
  c->y = y;
  return true;
}

}  // namespace

bool CameraFits(const RenderWorld &w, fixed_t x, fixed_t y, fixed_t z, fixed_t *floorz, fixed_t *ceilingz) {
  Camera at;
  at.x = x;
  at.y = y;
  int sec = CameraSector(w, at);
  if (sec < 0) return false;
  *floorz = w.sectors[sec].floorheight;
  *ceilingz = w.sectors[sec].ceilingheight;
  fixed_t top = y + kCameraRadius, bottom = y - kCameraRadius;
  fixed_t left = x - kCameraRadius, right = x + kCameraRadius;
  for (const RLine &l : w.lines) {
    if (l.v1 < 0 || l.v2 < 0 || l.v1 >= (int)w.vertices.size() || l.v2 >= (int)w.vertices.size()) continue;
    const RVertex &v1 = w.vertices[l.v1], &v2 = w.vertices[l.v2];
    if (right <= std::min(v1.x, v2.x) || left >= std::max(v1.x, v2.x) || top <= std::min(v1.y, v2.y) ||
        bottom >= std::max(v1.y, v2.y))
      continue;
    if (BoxOnLineSide(top, bottom, left, right, v1, v2) != -1) continue;
    bool two = l.side[0] >= 0 && l.side[1] >= 0 && l.side[0] < (int)w.sides.size() && l.side[1] < (int)w.sides.size();
    if (!two || (l.flags & ML_BLOCKING)) return false;
    const RSector &a = w.sectors[w.sides[l.side[0]].sector], &b = w.sectors[w.sides[l.side[1]].sector];
    fixed_t opentop = std::min(a.ceilingheight, b.ceilingheight);
    fixed_t openbottom = std::max(a.floorheight, b.floorheight);
    if (opentop < *ceilingz) *ceilingz = opentop;
    if (openbottom > *floorz) *floorz = openbottom;
  }
  if (*ceilingz - *floorz < kCameraHeight) return false;  // does not fit
  if (*ceilingz - z < kCameraHeight) return false;        // the head would hit
  if (*floorz - z > kMaxStep) return false;               // too high a step
  return true;
}

void CameraTic(const RenderWorld &w, Camera *c, const MoveCommand &cmd) {
  c->angle += (angle_t)cmd.turn << 16;
  fixed_t floorz = 0, ceilingz = 0;
  Camera here = *c;
  int sec = CameraSector(w, here);
  if (sec < 0) return;
  floorz = w.sectors[sec].floorheight;
  ceilingz = w.sectors[sec].ceilingheight;
  if (!c->flying) CameraFits(w, c->x, c->y, c->z, &floorz, &ceilingz);
  bool onground = c->flying || c->z <= floorz;
  if (onground) {
    angle_t a = c->angle >> ANGLETOFINESHIFT;
    angle_t s = (c->angle - ANG90) >> ANGLETOFINESHIFT;
    c->momx += FixedMul(cmd.forward * 2048, finecosine[a]) + FixedMul(cmd.side * 2048, finecosine[s]);
    c->momy += FixedMul(cmd.forward * 2048, finesine[a]) + FixedMul(cmd.side * 2048, finesine[s]);
  }
  if (c->flying) {
    c->x += c->momx;
    c->y += c->momy;
    c->z += cmd.up * FLYSPEED;
  } else if (c->momx || c->momy) {
    // Long moves are taken in pieces so that no thin wall is jumped over.
    fixed_t mx = c->momx, my = c->momy;
    while (mx || my) {
      fixed_t sx = mx, sy = my;
      while (std::abs(sx) > MAXSTEPMOVE || std::abs(sy) > MAXSTEPMOVE) {
        sx /= 2;
        sy /= 2;
      }
      mx -= sx;
      my -= sy;
      if (TryMove(w, c, c->x + sx, c->y + sy)) continue;
      // Blocked: slide along whichever axis still moves.
      if (sx && TryMove(w, c, c->x + sx, c->y)) {
        c->momy = 0;
        my = 0;
      } else if (sy && TryMove(w, c, c->x, c->y + sy)) {
        c->momx = 0;
        mx = 0;
      } else {
        c->momx = c->momy = 0;
        break;
      }
    }
  }
  if (onground) {
    if (!cmd.forward && !cmd.side && std::abs(c->momx) < STOPSPEED && std::abs(c->momy) < STOPSPEED) {
      c->momx = c->momy = 0;
    } else {
      c->momx = FixedMul(c->momx, FRICTION);
      c->momy = FixedMul(c->momy, FRICTION);
    }
  }
  if (c->flying) {
    c->momz = 0;
    return;
  }
  CameraFits(w, c->x, c->y, c->z, &floorz, &ceilingz);
  // Gravity, and standing on the floor stepped onto.
  if (c->z > floorz) {
    c->momz = c->momz == 0 ? -2 * GRAVITY : c->momz - GRAVITY;
    c->z += c->momz;
  }
  if (c->z <= floorz) {
    c->z = floorz;
    c->momz = 0;
  }
  if (c->z + kCameraHeight > ceilingz && ceilingz - kCameraHeight >= floorz) c->z = ceilingz - kCameraHeight;
}
