/*
 * Builds the sine, tangent and arctangent tables and turns a vector into a 32-bit binary angle
 * through the arctangent one. The tables are globals that hold zeros until InitFixedTables has
 * run, so it must come before VectorToAngle or any direct lookup.
 */
#include "preview/fixedmath.h"

#include <cmath>

fixed_t finesine[FINEANGLES * 5 / 4];
const fixed_t *const finecosine = &finesine[FINEANGLES / 4];
fixed_t finetangent[FINEANGLES / 2];
angle_t tantoangle[SLOPERANGE + 1];

void InitFixedTables() {
  static bool done = false;
  if (done) return;
  // Each entry samples the middle of its step, so no entry is exactly 0 or
  // a whole unit; values are cut towards zero.
  for (int i = 0; i < FINEANGLES * 5 / 4; i++)
    finesine[i] = (fixed_t)(std::sin((i + 0.5) * 2.0 * M_PI / FINEANGLES) * FRACUNIT);
  for (int i = 0; i < FINEANGLES / 2; i++)
    finetangent[i] = (fixed_t)(std::tan((i - FINEANGLES / 4.0 + 0.5) * 2.0 * M_PI / FINEANGLES) * FRACUNIT);
  for (int i = 0; i <= SLOPERANGE; i++)
    tantoangle[i] = (angle_t)(std::atan((double)i / SLOPERANGE) / (2.0 * M_PI) * 4294967296.0);
  done = true;
}

angle_t VectorToAngle(fixed_t x, fixed_t y) {
  if (x == 0 && y == 0) return 0;
  if (x >= 0) {
    if (y >= 0) {
      // SlopeDiv gets the smaller length over the larger, so the slope stays within the table's
      // 0..1. Octants that count back from an axis subtract: (0, FRACUNIT) gives ANG90 - 1 - 0 =
      // 0x3fffffff.
      if (x > y) return tantoangle[SlopeDiv(y, x)];
      return ANG90 - 1 - tantoangle[SlopeDiv(x, y)];
    }
    y = -y;
    if (x > y) return 0u - tantoangle[SlopeDiv(y, x)];
    return ANG270 + tantoangle[SlopeDiv(x, y)];
  }
  x = -x;
  if (y >= 0) {
    if (x > y) return ANG180 - 1 - tantoangle[SlopeDiv(y, x)];
    return ANG90 + tantoangle[SlopeDiv(x, y)];
  }
  y = -y;
  if (x > y) return ANG180 + tantoangle[SlopeDiv(y, x)];
  return ANG270 - 1 - tantoangle[SlopeDiv(x, y)];
}
