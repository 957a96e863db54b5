// Choosing the game of a level from what it uses.
#include "vocab/games.h"

#include <strings.h>

#include "level/levels.h"
#include "level/swapmem.h"
#include "vocab/extended.h"
#include "wad/levelnames.h"
#include "wad/masterlevels.h"

// Derives the game for a level in two steps: LevelStandard scans the loaded objects for the
// highest standard they need, and ChooseLevelGame raises the game of the setting or the main WAD
// to it. The result is returned, not stored in Game.
int16_t Game = GAME_DOOM;
char *GameSetting = nullptr;

namespace {

const char *const kGameNames[GAME_COUNT] = {"doom", "doom2", "boom", "mbf21"};
const char *const kGameTitles[GAME_COUNT] = {"DOOM", "DOOM II", "Boom", "MBF21"};

int16_t Higher(int16_t a, int16_t b) { return a > b ? a : b; }

}  // namespace

const char *GetGameName(int16_t game) { return game >= 0 && game < GAME_COUNT ? kGameNames[game] : "?"; }

const char *GetGameTitle(int16_t game) { return game >= 0 && game < GAME_COUNT ? kGameTitles[game] : "?"; }

// A null name matches nothing and gives -1, so an unset GameSetting makes ChooseLevelGame ask the
// main WAD.
int16_t ParseGameName(const char *name) {
  for (int16_t g = 0; g < GAME_COUNT; g++)
    if (name && strcasecmp(name, kGameNames[g]) == 0) return g;
  return -1;
}

bool GamePlays(int16_t game, int16_t standard) {
  switch (standard) {
    case STANDARD_DOOM: return true;
    case STANDARD_BOOM: return game >= GAME_BOOM;
    case STANDARD_MBF21: return game >= GAME_MBF21;
    default: return false;
  }
}

int16_t LevelStandard() {
  int16_t standard = STANDARD_DOOM;
  auto raise = [&standard](int16_t s) {
    // STANDARD_OTHER is 3, above STANDARD_MBF21, so without this test one such type would hide
    // what the level needs.
    if (s != STANDARD_OTHER) standard = Higher(standard, s);
  };
  // One table at a time: with little memory the others may be swapped out.
  ObjectsNeeded(KIND_LINEDEF, 0);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    raise(LineDefTypeStandard(LineDefs[n].type));
    raise(LineDefFlagsStandard(LineDefs[n].flags));
  }
  ObjectsNeeded(KIND_SECTOR, 0);
  for (int16_t n = 0; n < NumSectors; n++) raise(SectorTypeStandard(Sectors[n].special));
  ObjectsNeeded(KIND_THING, 0);
  for (int16_t n = 0; n < NumThings; n++) {
    raise(ThingFlagsStandard(Things[n].when));
    raise(ThingTypeStandard(Things[n].type));
  }
  return standard;
}

int16_t ChooseLevelGame() {
  int16_t setting = ParseGameName(GameSetting);
  int16_t game = setting >= 0 ? setting : (MainWadIsDoom2() ? int16_t(GAME_DOOM2) : int16_t(GAME_DOOM));
  switch (LevelStandard()) {
    // Only ever raises: a Boom level set to "doom2" gives GAME_BOOM, but one set to "mbf21" stays
    // GAME_MBF21.
    case STANDARD_BOOM: return Higher(game, GAME_BOOM);
    case STANDARD_MBF21: return GAME_MBF21;
    default: return game;
  }
}
