/*
 * Finds an installed game engine, builds the edited level into a temporary WAD and runs the engine
 * on it, telling failures in a notice. The editor's entry points meet in TestPlayAs, which checks
 * for an engine, builds, plays and deletes the file in that order. Lower functions fill a
 * TestPlayProblem instead of drawing, so the caller decides how to show it. PlayLevelFile plays a
 * WAD that already exists, with no choice of skill. The build reports its failure through a
 * callback into build_failure, which TestPlayAs clears before each build.
 */
#include "edit/testplay.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "nodes/nodes.h"
#include "nodes/nodes_progress.h"
#include "platform/dosfile.h"
#include "platform/dossearch.h"
#include "platform/process.h"
#include "core/zel.h"
#include "wad/wads.h"
#include "vocab/games.h"
#include "wad/levelnames.h"

const char *const kTestEngineNames[4] = {"chocolate-doom", "crispy-doom", "dsda-doom", "prboom-plus"};
// The final games' engines leave generalized types without effect.
const char *const kBoomEngineNames[3] = {"dsda-doom", "woof", "prboom-plus"};

namespace {

// Engines read every argument that starts with "-" as an option.
std::string AsFileArgument(const std::string &name) { return !name.empty() && name[0] == '-' ? "./" + name : name; }

// The file a WAD was opened as, as the host names it.
std::string HostFileOf(const char *name) {
  std::string found = I_FindFile(name);
  // A name that is not found still yields a path, so the engine itself can report the missing
  // file.
  return found.empty() ? I_HostPath(name) : found;
}

// A notice's line fits the screen; a long path keeps its end.
std::string FitLine(const std::string &text) {
  const size_t most = 76;
  // The three dots count towards the limit: of a 100-character text the last 73 are kept, which
  // makes 76 with the dots.
  return text.size() <= most ? text : "..." + text.substr(text.size() - (most - 3));
}

void Tell(const TestPlayProblem &problem) {
  Beep();
  std::string what = FitLine("Test-play: " + problem.what), detail = FitLine(problem.detail);
  Notify(-1, -1, what.c_str(), detail.empty() ? nullptr : detail.c_str());
}

// The build's failure, kept for the notice: the box's own notice speaks of
// a save, which test-play is not.
std::string build_failure;
// The text is copied into the string, so it is still there when TestPlayAs tells it after the
// build has returned.
void KeepFailure(const char *message) { build_failure = message; }

std::string TempDirectory() {
  // A TMPDIR that is set but empty counts as not set.
  const char *dir = getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

}  // namespace

std::string LocateTestEngine(const char *setting, const std::vector<std::string> &extra_dirs, TestPlayProblem *problem,
                             int16_t game) {
  // A setting that names no program ends the search here: the built-in names are not tried in its
  // place, so the user learns that the setting is wrong.
  if (setting && *setting) {
    std::string path = I_FindProgram(setting, extra_dirs);
    if (path.empty()) *problem = {"the game engine was not found:", std::string("ZEL_TEST_ENGINE=") + setting};
    return path;
  }
  // Boom and the games numbered after it search their own list and never fall through to the one
  // below.
  if (game >= GAME_BOOM) {
    for (const char *name : kBoomEngineNames) {
      std::string path = I_FindProgram(name, extra_dirs);
      if (!path.empty()) return path;
    }
    *problem = {std::string("no game engine that plays ") + GetGameTitle(game) + " levels was found.",
                "Install dsda-doom, or name one in ZEL_TEST_ENGINE."};
    return std::string();
  }
  for (const char *name : kTestEngineNames) {
    std::string path = I_FindProgram(name, extra_dirs);
    if (!path.empty()) return path;
  }
  *problem = {"no game engine was found.", "Install chocolate-doom, or name one in ZEL_TEST_ENGINE."};
  return std::string();
}

std::string FindTestEngine(TestPlayProblem *problem) {
  return LocateTestEngine(getenv("ZEL_TEST_ENGINE"), {"/usr/games"}, problem, Game);
}

std::vector<std::string> TestPlayArguments(const std::string &engine, const char *pwad, int16_t episode,
                                           int16_t mission, int16_t game) {
  // The main WAD is the one IWAD; the patch WADs are the others, in order.
  const WadFileInfo *main_wad = WadFileList;
  while (main_wad && strncmp(main_wad->type, "IWAD", 4) != 0) main_wad = main_wad->next;
  // With no IWAD in the list of open files, the global MainWad names the main file.
  std::vector<std::string> args = {engine, "-iwad", AsFileArgument(HostFileOf(main_wad ? main_wad->filename : MainWad)),
                                   "-file"};
  for (WadFileInfo *wad = WadFileList; wad; wad = wad->next) {
    // The level's own file is skipped even when it is open, so that it is loaded once, and last.
    if (wad == main_wad || I_SameFile(wad->filename, pwad)) continue;
    args.push_back(AsFileArgument(HostFileOf(wad->filename)));
  }
  // Engines let a later file replace the lumps of an earlier one, so the built level must come
  // after the patch WADs to be the one played.
  args.push_back(AsFileArgument(pwad));
  // A MAPxx level is warped to by one number, an ExMy level by episode and mission: E2M3 gives
  // -warp 2 3.
  if (IsMapLevel(episode, mission))
    args.insert(args.end(), {"-warp", std::to_string(mission)});
  else
    args.insert(args.end(), {"-warp", std::to_string(episode), std::to_string(mission)});
  // dsda-doom plays by the compatibility level it is given, and the later
  // standards' levels need theirs.
  std::string base = engine.substr(engine.find_last_of('/') + 1);
  // Only the start of the program's own name is compared, so /usr/games/dsda-doom matches, and so
  // does a name with something added after it.
  if (game >= GAME_BOOM && base.compare(0, 9, "dsda-doom") == 0)
    args.insert(args.end(), {"-complevel", game == GAME_MBF21 ? "21" : "9"});
  return args;
}

namespace {

// The engine of a choice, when it is still installed; else the usual one.
std::string ChosenEngine(const TestPlayChoice *choice, TestPlayProblem *problem) {
  // ZEL_TEST_ENGINE, when set and not empty, wins over an engine chosen in the menu. A chosen
  // engine that is no longer found is passed over without a notice.
  if (choice && !choice->engine.empty() && !(getenv("ZEL_TEST_ENGINE") && *getenv("ZEL_TEST_ENGINE"))) {
    std::string path = I_FindProgram(choice->engine.c_str(), {"/usr/games"});
    if (!path.empty()) return path;
  }
  return FindTestEngine(problem);
}

bool PlayLevelFileAs(const char *pwad, int16_t episode, int16_t mission, const TestPlayChoice *choice,
                     TestPlayProblem *problem) {
  std::string engine = ChosenEngine(choice, problem);
  if (engine.empty()) return false;
  std::vector<std::string> args = TestPlayArguments(engine, pwad, episode, mission, Game);
  // Without a choice no -skill is passed, and the engine uses its own default.
  if (choice) args.insert(args.end(), {"-skill", std::to_string(choice->skill)});
  I_ProgramRun run = I_RunProgram(engine, args);
  // Only a failure to start counts as a problem; how the game ended is not looked at.
  if (run.started) return true;
  *problem = {"the game engine could not be started:", engine + ": " + strerror(run.error)};
  return false;
}

}  // namespace

bool PlayLevelFile(const char *pwad, int16_t episode, int16_t mission, TestPlayProblem *problem) {
  std::string engine = FindTestEngine(problem);
  if (engine.empty()) return false;
  I_ProgramRun run = I_RunProgram(engine, TestPlayArguments(engine, pwad, episode, mission, Game));
  if (run.started) return true;
  *problem = {"the game engine could not be started:", engine + ": " + strerror(run.error)};
  return false;
}

namespace {

// Declared ahead because the two entry points below call it before its definition.
void TestPlayAs(int16_t episode, int16_t mission, const TestPlayChoice *choice);

}  // namespace

void TestPlayLevel(int16_t episode, int16_t mission) { TestPlayAs(episode, mission, nullptr); }

// Moves the start in the live Things table, since the build reads the level from there, and puts
// the whole record and both change flags back afterwards. TestPlayAs returns here whether or not
// the play succeeded, so the restoring lines are reached in each case.
void TestPlayFromPoint(int16_t episode, int16_t mission, int16_t x, int16_t y, const TestPlayChoice &choice) {
  // The Things table may be swapped out, and must be in memory before it is indexed.
  ObjectsNeeded(KIND_THING, 0);
  int16_t start = -1;
  for (int16_t n = 0; n < NumThings && start < 0; n++)
    if (Things[n].type == 1) start = n;
  if (start < 0) {
    Tell({"the level has no player 1 start to move.", "Insert one (thing type 1) first."});
    return;
  }
  // Moved for the build only: the level and its change flags stay as they are.
  Thing kept = Things[start];
  int16_t changes = MadeChanges, mapchanges = MadeMapChanges;
  Things[start].xpos = x;
  Things[start].ypos = y;
  TestPlayAs(episode, mission, &choice);
  // The build may have swapped the table out again, so it is asked for once more before the record
  // is written back.
  ObjectsNeeded(KIND_THING, 0);
  Things[start] = kept;
  MadeChanges = changes, MadeMapChanges = mapchanges;
}

std::vector<std::string> InstalledTestEngines() {
  std::vector<std::string> out;
  const char *setting = getenv("ZEL_TEST_ENGINE");
  // With the setting in force it is the only engine offered, or none when it cannot be found.
  if (setting && *setting) {
    if (!I_FindProgram(setting, {"/usr/games"}).empty()) out.push_back(setting);
    return out;
  }
  for (const char *name : kTestEngineNames)
    if (!I_FindProgram(name, {"/usr/games"}).empty()) out.push_back(name);
  return out;
}

bool TestPlayMenu(int16_t x0, int16_t y0, TestPlayChoice *choice) {
  static const char *const kSkills[5] = {"I'm too young to die", "Hey, not too rough", "Hurt me plenty",
                                         "Ultra-Violence", "Nightmare!"};
  std::vector<std::string> engines = InstalledTestEngines();
  std::vector<std::string> lines;
  for (int s = 1; s <= 5; s++)
    lines.push_back(std::string(choice->skill == s ? "* " : "  ") + "Skill " + std::to_string(s) + ": " +
                    kSkills[s - 1]);
  // While no engine has been chosen, the star goes to the first one in the list, found by
  // comparing addresses.
  for (const std::string &e : engines)
    lines.push_back(std::string((choice->engine == e || (choice->engine.empty() && &e == &engines[0])) ? "* " : "  ") +
                    "Engine: " + e);
  // The items point into the strings of lines, which must not change until the menu has returned.
  std::vector<const char *> items;
  items.reserve(lines.size());
  for (const std::string &l : lines) items.push_back(l.c_str());
  int16_t n = DisplayMenuArray(x0, y0, "Test-play (Ctrl+Shift+T plays from the pointer)", int16_t(items.size()),
                               nullptr, items.data(), nullptr);
  // Leaving the menu keeps *choice as it was.
  if (n <= 0) return false;
  // Rows count from 1: the first five are the skills, so row 3 is skill 3, and row 6 is
  // engines[0].
  if (n <= 5)
    choice->skill = n;
  else
    choice->engine = engines[n - 6];
  return true;
}

namespace {

void TestPlayAs(int16_t episode, int16_t mission, const TestPlayChoice *choice) {
  TestPlayProblem problem;
  // Looked for first, so that a missing engine costs no build.
  if (ChosenEngine(choice, &problem).empty()) {
    Tell(problem);
    return;
  }
  char prefix[24];
  char level_name[9];
  snprintf(prefix, sizeof prefix, "zel-%s-", LevelNameText(episode, mission, level_name));
  // Engines load a file as a WAD only by its ending.
  std::string temp = I_MakeTempFile(TempDirectory().c_str(), prefix, ".wad");
  // The file exists from here on, so each way out below has to remove it.
  if (temp.empty()) {
    Tell({"no temporary file could be made:", TempDirectory() + ": " + strerror(errno)});
    return;
  }

  // A copy of the reporter, so that changing its failure callback leaves the shared one as it is.
  BspReporter reporter = BspBoxNoWaitReporter;
  reporter.failed = KeepFailure;
  // Otherwise a message from an earlier build could be shown for this one.
  build_failure.clear();
  int16_t built = BSP_BuildPWADAs(episode, mission, temp.c_str(), &reporter, nullptr);
  if (built != 0) {
    remove(temp.c_str());
    // An abort is the user's own choice and needs no notice.
    if (!StopEverything) Tell({"the level could not be built:", build_failure});
    return;
  }
  bool played = PlayLevelFileAs(temp.c_str(), episode, mission, choice, &problem);
  // The engine has ended by now, so the file is no longer needed. Any error text is already in
  // problem, and removing the file cannot change it.
  remove(temp.c_str());
  if (!played) Tell(problem);
}

}  // namespace
