// The extended linedef types (below 8192) that Boom and MBF21 add to the
// final game's, the flag bits they give a meaning, and which standard
// defines a linedef or sector type, so that the editor and the checker can
// tell what a level needs.
#ifndef ZEL_EXTENDED_H
#define ZEL_EXTENDED_H

#include <cstdint>

// The standard that first defines a type or a bit, in the order in which
// each includes the one before (MBF's few additions count as MBF21's).
enum {
  STANDARD_DOOM = 0,  // the final games (or nothing the editor knows: see below)
  STANDARD_BOOM = 1,
  STANDARD_MBF21 = 2,
  STANDARD_OTHER = 3,  // named, but no standard the editor plays defines it
};

struct ExtendedLineDefType {
  int16_t type;
  const char *trigger;  // "W1" ... ; "" for a type that acts by being there
  const char *action;
  const char *group;  // the type menu's group
  int16_t standard;
};

// The table, in increasing type order.
const ExtendedLineDefType *GetExtendedLineDefTypes(int16_t *count);
// The entry of type, or nullptr when it is not an extended type.
const ExtendedLineDefType *FindExtendedLineDefType(int16_t type);
// "W1 Floor Raise by 512" ("-- " for no trigger) and a 16-character form;
// nullptr when type is not an extended type. Constant texts.
const char *GetExtendedLineDefLongName(int16_t type);
const char *GetExtendedLineDefShortName(int16_t type);

// STANDARD_BOOM or STANDARD_MBF21 for an extended or generalized linedef
// type, STANDARD_OTHER for the named types beyond them, STANDARD_DOOM for
// anything else (a final-game type, or one no table knows).
int16_t LineDefTypeStandard(int16_t type);
// STANDARD_BOOM or STANDARD_MBF21 for a sector type with generalized bits,
// STANDARD_OTHER when it sets a bit neither names, else STANDARD_DOOM.
int16_t SectorTypeStandard(int16_t type);

// STANDARD_BOOM for Boom's pusher and puller things (5001, 5002),
// STANDARD_MBF21 for MBF's helper dog (888), else STANDARD_DOOM.
int16_t ThingTypeStandard(int16_t type);

// The flag bits Boom, MBF and MBF21 name.
struct ExtendedFlag {
  int16_t bit;
  const char *code;  // two letters, for compact texts
  const char *name;
  int16_t standard;
};
// Linedef bits: pass use, block land monsters, block players.
const ExtendedFlag *GetExtendedLineDefFlags(int16_t *count);
// Thing bits: not in deathmatch, not in co-op, friendly.
const ExtendedFlag *GetExtendedThingFlags(int16_t *count);
// The highest standard of the named bits set in flags (STANDARD_DOOM: none).
int16_t LineDefFlagsStandard(int16_t flags);
int16_t ThingFlagsStandard(int16_t flags);

#endif
