// Levels played in a real game engine (Debian's chocolate-doom) in an X
// server of the run's own: a recorded walk played back as a timed demo
// loads the level, runs its play code and renders every tic.
#ifndef ZEL_TESTS_ENGINE_RUN_H
#define ZEL_TESTS_ENGINE_RUN_H

#include <string>

// Whether the engine, Xvfb and freedoom1.wad are installed.
bool EngineAvailable();

// A demo of the game's version 1.9 format: tics tics on level ExMy walking
// forward with turns, without monsters so that the run is the same every
// time.
std::string WalkDemo(int episode, int mission, int tics);

struct EngineRun {
  int status;          // the engine's exit status; -1 when it did not end normally
  std::string output;  // what it printed
};

const int kWalkTics = 200;

// Plays a walk of kWalkTics tics on ExMy of freedoom1.wad plus the patch
// (a path, or a name in dir), in dir; the engine prints "timed 200
// gametics" when the whole demo has run.
EngineRun PlayWalk(const std::string &dir, const std::string &patch, int episode = 1, int mission = 1);
// The same on any main WAD, for any length: a DOOM II map n is episode 1,
// mission n; the engine prints "timed TICS gametics".
EngineRun PlayWalkOn(const std::string &iwad, const std::string &dir, const std::string &patch, int episode,
                     int mission, int tics);

// The same walk of tics tics in another engine of /usr/games (its name, as
// "crispy-doom"); status -1 and "not installed" when it is missing. The
// engines print "timed N gametics" (some with a capital T) at the end.
EngineRun PlayWalkIn(const std::string &engine, const std::string &dir, const std::string &patch, int tics,
                     int episode = 1, int mission = 1);

#endif
