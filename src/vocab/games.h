// The game a level is made for: the final games, or one of the later
// standards that add types and flag bits. The editor chooses it from the
// level; a setting chooses it for new levels.
#ifndef ZEL_GAMES_H
#define ZEL_GAMES_H

#include <cstdint>

// In the order in which each plays what the one before plays.
enum {
  GAME_DOOM = 0,
  GAME_DOOM2 = 1,
  GAME_BOOM = 2,
  GAME_MBF21 = 3,
  GAME_COUNT = 4,
};

// The game of the level being edited.
extern int16_t Game;
// The setting ("doom", "doom2", "boom", "mbf21"), or null for "as the
// level and the main WAD say". Read from the settings file.
extern char *GameSetting;

// "doom", "doom2", "boom", "mbf21"; "?" for any other number.
const char *GetGameName(int16_t game);
// "DOOM", "DOOM II", "Boom", "MBF21": how messages say it.
const char *GetGameTitle(int16_t game);
// The game of a name (any case); -1 when it names none.
int16_t ParseGameName(const char *name);

// The highest standard (STANDARD_*) the loaded level's types and flag bits
// need; STANDARD_OTHER counts as nothing (no game plays it).
int16_t LevelStandard();
// The game to edit the loaded level in: the setting (or else the main WAD's
// final game) raised to what the level needs.
int16_t ChooseLevelGame();
// True when game plays the types and bits of standard.
bool GamePlays(int16_t game, int16_t standard);

#endif
