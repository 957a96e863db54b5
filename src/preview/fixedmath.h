// The game's arithmetic: 16.16 fixed point, 32-bit binary angles and the
// fine sine, tangent and arctangent tables its renderer looks angles up in.
#ifndef ZEL_PREVIEW_FIXEDMATH_H
#define ZEL_PREVIEW_FIXEDMATH_H

#include <cstdint>

typedef int32_t fixed_t;
typedef uint32_t angle_t;

const int FRACBITS = 16;
const fixed_t FRACUNIT = 1 << FRACBITS;
// Whole numbers become fixed point by a multiplication by FRACUNIT, never a
// left shift: shifting a negative number left is undefined in C++17.

const angle_t ANG45 = 0x20000000u;
const angle_t ANG90 = 0x40000000u;
const angle_t ANG180 = 0x80000000u;
const angle_t ANG270 = 0xc0000000u;

// The fine tables split the circle into 8192 steps.
const int FINEANGLES = 8192;
const int FINEMASK = FINEANGLES - 1;
const int ANGLETOFINESHIFT = 19;
// Arctangent lookups cover slopes 0..1 in 2048 steps.
const int SLOPERANGE = 2048;
const int SLOPEBITS = 11;

// finesine has a quarter turn more than a circle so that finecosine is the
// same table read 2048 entries on.
extern fixed_t finesine[FINEANGLES * 5 / 4];
extern const fixed_t *const finecosine;
extern fixed_t finetangent[FINEANGLES / 2];
extern angle_t tantoangle[SLOPERANGE + 1];

// Fills the tables; cheap and idempotent, called before any render.
void InitFixedTables();

// A whole number of map units as fixed point; negative values shift as
// their two's complement bits do.
inline fixed_t ToFixed(int v) { return (fixed_t)((uint32_t)v << FRACBITS); }

inline fixed_t FixedMul(fixed_t a, fixed_t b) { return (fixed_t)(((int64_t)a * b) >> FRACBITS); }
// Saturates to the largest value of the right sign when the quotient would
// not fit, as the game's own division does.
inline fixed_t FixedDiv(fixed_t a, fixed_t b) {
  if (((a < 0 ? -(int64_t)a : a) >> 14) >= (b < 0 ? -(int64_t)b : b)) return (a ^ b) < 0 ? INT32_MIN : INT32_MAX;
  return (fixed_t)(((int64_t)a * FRACUNIT) / b);
}
// The arctangent index of num/den (both unsigned), at most SLOPERANGE.
inline int SlopeDiv(uint32_t num, uint32_t den) {
  if (den < 512) return SLOPERANGE;
  uint32_t ans = (num << 3) / (den >> 8);
  return ans <= (uint32_t)SLOPERANGE ? (int)ans : SLOPERANGE;
}

// The angle of the vector (dx, dy), by octant and the arctangent table.
angle_t VectorToAngle(fixed_t dx, fixed_t dy);

#endif
