/*
 * Plays a generated demo in a game engine and returns the exit status with the captured log.
 * WalkDemo builds the bytes, PlayWalkOn and PlayWalkIn write them to walk.lmp in dir, and their
 * shell command enters dir first, so the relative demo and log names resolve there.
 */
#include "engine_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "wad_builder.h"
#include "xvfb.h"

static const char kEngine[] = "/usr/games/chocolate-doom";

bool EngineAvailable() { return FileExists(kEngine) && HaveProgram("Xvfb") && !Freedoom1Path().empty(); }

std::string WalkDemo(int episode, int mission, int tics) {
  // The 13 header bytes are version, skill counted from 0, episode, map, deathmatch, respawn,
  // fast, no monsters, the viewed player and four player-present flags.
  const unsigned char header[] = {109, 2, (unsigned char)episode, (unsigned char)mission, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  std::string demo(reinterpret_cast<const char *>(header), sizeof header);
  for (int t = 0; t < tics; t++) {
    // Each 70 tics hold 50 of walking and 20 of turning on the spot: 200 tics give 150 forward and
    // 50 turning, the last turn cut short at 10.
    bool turning = t % 70 >= 50;
    demo += (char)(turning ? 0 : 25);  // forward
    demo += (char)0;                   // side
    demo += (char)(turning ? 6 : 0);   // turn
    demo += (char)0;                   // buttons
  }
  demo += (char)0x80;
  return demo;
}

EngineRun PlayWalk(const std::string &dir, const std::string &patch, int episode, int mission) {
  return PlayWalkOn(Freedoom1Path(), dir, patch, episode, mission, kWalkTics);
}

EngineRun PlayWalkOn(const std::string &iwad, const std::string &dir, const std::string &patch, int episode,
                     int mission, int tics) {
  // The server lives until the function returns, so it outlasts the blocking system call below.
  XServer x("640x480x24");
  if (!x.Running()) return {-1, "Xvfb did not start"};
  WriteFileBytes(dir + "/walk.lmp", WalkDemo(episode, mission, tics));
  std::string cmd = "cd '" + dir + "' && HOME='" + dir + "' " + x.Env() + " SDL_AUDIODRIVER=dummy timeout 300 " +
                    kEngine + " -iwad '" + iwad + "' -file '" + patch +
                    "' -timedemo walk.lmp -nosound -nomusic -nograbmouse -nogui -window > engine.log 2>&1";
  // A run stopped by timeout after 300 seconds comes back as status 124.
  int status = system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir + "/engine.log")};
}

EngineRun PlayWalkIn(const std::string &engine, const std::string &dir, const std::string &patch, int tics, int episode,
                     int mission) {
  const std::string path = "/usr/games/" + engine;
  if (!FileExists(path)) return {-1, "not installed"};
  XServer x("640x480x24");
  if (!x.Running()) return {-1, "Xvfb did not start"};
  WriteFileBytes(dir + "/walk.lmp", WalkDemo(episode, mission, tics));
  // Not every engine knows -nogui; none needs it with -timedemo.
  std::string cmd = "cd '" + dir + "' && HOME='" + dir + "' " + x.Env() + " SDL_AUDIODRIVER=dummy timeout 300 " + path +
                    " -iwad '" + Freedoom1Path() + "' -file '" + patch +
                    "' -timedemo walk.lmp -nosound -nomusic -window > engine.log 2>&1";
  int status = system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir + "/engine.log")};
}
