// Test-play: the level being edited, built into a temporary PWAD and played
// in a game engine; the editor waits for the game to end.
#ifndef ZEL_EDIT_TESTPLAY_H
#define ZEL_EDIT_TESTPLAY_H

#include <cstdint>
#include <string>
#include <vector>

// Why test-play could not go on, in the two lines of a notice.
struct TestPlayProblem {
  std::string what, detail;
};

// The engines looked for, in order, when ZEL_TEST_ENGINE is not set.
extern const char *const kTestEngineNames[4];

// The game engine's path: the program that setting names (ZEL_TEST_ENGINE;
// null or empty: not set), else the first of kTestEngineNames on PATH or in
// extra_dirs. Empty, with *problem filled, when there is none.
std::string LocateTestEngine(const char *setting, const std::vector<std::string> &extra_dirs,
                             TestPlayProblem *problem);
// LocateTestEngine as the programs use it: ZEL_TEST_ENGINE, and /usr/games.
std::string FindTestEngine(TestPlayProblem *problem);

// The engine's argument list for level ExMy of pwad, on the open main WAD
// and the open patch WADs in the order they were opened (pwad itself left
// out): engine -iwad MAIN -file PATCHES... PWAD -warp E M. A name that
// starts with "-" is given as "./name", so it cannot be taken for an option.
std::vector<std::string> TestPlayArguments(const std::string &engine, const char *pwad, int16_t episode,
                                           int16_t mission);

// Runs the engine on level ExMy of pwad and waits for it; true when it ran
// (its exit status is its own business: engines report their errors
// themselves), false with *problem filled when it was not found or did not
// start.
bool PlayLevelFile(const char *pwad, int16_t episode, int16_t mission, TestPlayProblem *problem);

// The editor's Ctrl+T: builds the loaded level as a save with a rebuild
// would, into a temporary file (the change flags, the master directory and
// the user's files stay as they are), plays it, deletes it. What failed is
// told in a notice; the editor goes on in every case.
void TestPlayLevel(int16_t episode, int16_t mission);

#endif
