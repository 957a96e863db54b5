// The linedef and sector types of the final games (v1.9) beyond those of
// the editor's first tables, with the type menu group of each linedef type.
// The earlier edition does not know them.
#ifndef ZEL_FINALGAME_H
#define ZEL_FINALGAME_H

#include <cstdint>

// The linedef type menu's groups.
enum {
  LDGROUP_DOORS = 1,
  LDGROUP_CEILINGS,
  LDGROUP_FLOORS,
  LDGROUP_LIFTS,    // lifts, stairs, crushers and moving floors
  LDGROUP_SPECIAL,  // lights, exits, teleports
};

struct FinalLineDefType {
  int16_t type;
  const char *short_name;  // at most 16 characters
  const char *long_name;   // at most 58 characters
  int16_t group;           // LDGROUP_*
};

// The table, in increasing type order.
const FinalLineDefType *GetFinalLineDefTypes(int16_t *count);
// The entry of type; nullptr when the table lacks it.
const FinalLineDefType *FindFinalLineDefType(int16_t type);

struct FinalSectorType {
  int16_t type;
  const char *short_name;
  const char *long_name;
};
// The entry of a sector special the first table lacks; nullptr otherwise.
const FinalSectorType *FindFinalSectorType(int16_t type);

#endif
