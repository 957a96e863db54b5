// The editor's knowledge of thing types (names, sprites, map colours, radii,
// monster class), thing angles and the "when" flags. Pure lookups.
#ifndef ZEL_THINGS_H
#define ZEL_THINGS_H

#include <cstdint>

// Map colour of a thing type; reads Colour2 on every call to pick the
// alternate set. Unknown types are 15 (white).
int16_t GetThingColour(int16_t type);
// Sprite lump that pictures the type; "" when it has none; "<UNKNOWN %04d>"
// in a static buffer (overwritten by the next such call) for unknown types.
const char *GetThingFileName(int16_t type);
// Descriptive name; unknown types give "<UNKNOWN %04d>" in a static buffer
// of its own.
const char *GetThingName(int16_t type);
// Radius in map units; 16 for unknown types.
int16_t GetThingRadius(int16_t type);
// Compass name of one of the eight exact angles; "<ILLEGAL ANGLE>" otherwise.
const char *GetAngleName(int16_t angle);
// "D12 ", "D3 ", "D45 ", "Deaf ", "Multi " for the set low five bits, in that
// order, in a static buffer; "" when none is set.
const char *GetWhenName(int16_t when);
// 1 for a monster type, 0 otherwise.
int16_t IsMonster(int16_t type);
// Whether the vocabulary knows the type; whether only DOOM II has it (in
// either edition).
bool IsKnownThingType(int16_t type);
bool IsDoom2OnlyThing(int16_t type);

#endif
