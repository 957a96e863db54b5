// How the game places a map thing when the level starts: the sprite and
// frame of its first state, whether it hangs from the ceiling, whether it is
// a monster (left out with monsters off) or is never drawn.
#ifndef ZEL_PREVIEW_THINGSPAWN_H
#define ZEL_PREVIEW_THINGSPAWN_H

#include <cstdint>

struct ThingSpawnInfo {
  int16_t type;
  const char *sprite;  // 4 characters
  char frame;          // 'A' ...
  bool bright;
  bool monster;  // left out when monsters are off
  bool ceiling;  // hangs: placed at the ceiling minus its height
  int16_t height;
  bool shadow;
};

// The spawn record of a type, or null for a type the game places nothing
// visible for (player and deathmatch starts, teleport exits, unknown types).
const ThingSpawnInfo *FindThingSpawn(int16_t type);

#endif
