// Test-play: the level being edited, built into a temporary PWAD and played
// in a game engine; the editor waits for the game to end.
#ifndef ZEL_EDIT_TESTPLAY_H
#define ZEL_EDIT_TESTPLAY_H

#include <cstdint>
#include <string>
#include <vector>

#include "vocab/games.h"

// Why test-play could not go on, in the two lines of a notice.
struct TestPlayProblem {
  std::string what, detail;
};

// The engines looked for, in order, when ZEL_TEST_ENGINE is not set.
extern const char *const kTestEngineNames[4];

// The engines that play Boom and MBF21 levels, in order.
extern const char *const kBoomEngineNames[3];

// The game engine's path: the program that setting names (ZEL_TEST_ENGINE;
// null or empty: not set), else the first of kTestEngineNames (for a Boom
// or MBF21 game, of kBoomEngineNames) on PATH or in extra_dirs. Empty, with
// *problem filled, when there is none.
std::string LocateTestEngine(const char *setting, const std::vector<std::string> &extra_dirs, TestPlayProblem *problem,
                             int16_t game = GAME_DOOM);
// LocateTestEngine as the programs use it: ZEL_TEST_ENGINE, and /usr/games,
// for the global Game.
std::string FindTestEngine(TestPlayProblem *problem);

// The engine's argument list for level ExMy of pwad, on the open main WAD
// and the open patch WADs in the order they were opened (pwad itself left
// out): engine -iwad MAIN -file PATCHES... PWAD -warp E M, and for dsda-doom
// in a Boom or MBF21 game (GAME_*) -complevel 9 or 21. A name that starts
// with "-" is given as "./name", so it cannot be taken for an option.
std::vector<std::string> TestPlayArguments(const std::string &engine, const char *pwad, int16_t episode,
                                           int16_t mission, int16_t game = GAME_DOOM);

// Runs the engine for the global Game on level ExMy of pwad and waits for it; true when it ran
// (its exit status is its own business: engines report their errors
// themselves), false with *problem filled when it was not found or did not
// start.
bool PlayLevelFile(const char *pwad, int16_t episode, int16_t mission, TestPlayProblem *problem);

// The editor's Ctrl+T: builds the loaded level as a save with a rebuild
// would, into a temporary file (the change flags, the master directory and
// the user's files stay as they are), plays it, deletes it. What failed is
// told in a notice; the editor goes on in every case.
void TestPlayLevel(int16_t episode, int16_t mission);

// How a play from the pointer or the Alt+T menu goes: the skill passed as
// -skill (1-5) and the engine chosen there ("" for the one found first).
struct TestPlayChoice {
  int16_t skill = 3;
  std::string engine;
};
// Ctrl+Shift+T: as Ctrl+T, with the player 1 start moved, in the temporary
// file only, to map point (x, y), facing the way it faced, and -skill.
void TestPlayFromPoint(int16_t episode, int16_t mission, int16_t x, int16_t y, const TestPlayChoice &choice);
// The engines of kTestEngineNames (or ZEL_TEST_ENGINE's) that are installed.
std::vector<std::string> InstalledTestEngines();
// The Alt+T menu: a skill or an engine chosen goes into *choice; false
// when the menu was left without a choice.
bool TestPlayMenu(int16_t x0, int16_t y0, TestPlayChoice *choice);

#endif
