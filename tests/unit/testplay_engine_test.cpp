// Test-play's parts in process: finding the engine, its argument list from
// the open WAD files, and running a program without a shell.
#include "edit/testplay.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/process.h"
#include "wad/wads.h"
#include "wad_builder.h"
#include "zel_fixture.h"

namespace {

void WriteScript(const std::string &path, const std::string &body, mode_t mode = 0755) {
  WriteFileBytes(path, "#!/bin/sh\n" + body);
  // The mode is set after writing, so the umask cannot take bits away from it.
  chmod(path.c_str(), mode);
}

// PATH for the length of one test.
class PathSetting {
 public:
  // The old value is copied before setenv, which may invalidate the pointer that getenv returned.
  // An unset PATH is remembered apart from an empty one, so that the destructor can unset it
  // again.
  explicit PathSetting(const std::string &value) {
    const char *old = getenv("PATH");
    had = old != nullptr;
    if (had) saved = old;
    setenv("PATH", value.c_str(), 1);
  }
  ~PathSetting() {
    if (had)
      setenv("PATH", saved.c_str(), 1);
    else
      unsetenv("PATH");
  }

 private:
  bool had = false;
  std::string saved;
};

class TestEngineLookup : public ZelTest {};

TEST_F(TestEngineLookup, TheSettingThenTheEnginesInTheirOrderOnThePathThenTheExtraDirectories) {
  for (const char *sub : {"bin1", "bin2", "games", "empty"}) mkdir((dir + "/" + sub).c_str(), 0755);
  WriteScript(dir + "/bin1/chocolate-doom", "", 0644);  // not executable: passed over
  mkdir((dir + "/bin1/crispy-doom").c_str(), 0755);     // a directory: passed over
  WriteScript(dir + "/bin2/dsda-doom", "");
  WriteScript(dir + "/games/crispy-doom", "");
  WriteScript(dir + "/games/prboom-plus", "");
  WriteScript(dir + "/bin2/my engine", "");
  // The games directory is left off the path on purpose; it can be reached just through the extra
  // list or by a path that names it.
  PathSetting path(dir + "/bin1:" + dir + "/bin2");
  const std::vector<std::string> games = {dir + "/games"};
  const std::string full = dir + "/games/prboom-plus";
  // A null setting stands for an unset variable. For a successful lookup both problem texts stay
  // empty.
  struct Case {
    const char *name;
    const char *setting;
    std::vector<std::string> extra;
    std::string found, what, detail;
  } cases[] = {
      {"an earlier engine in the extra directory beats a later one on the path", nullptr, games,
       dir + "/games/crispy-doom", "", ""},
      {"without the extra directory the path's engine", nullptr, {}, dir + "/bin2/dsda-doom", "", ""},
      {"an empty setting counts as none", "", {}, dir + "/bin2/dsda-doom", "", ""},
      {"a name is looked for on the path, blanks and all", "my engine", {}, dir + "/bin2/my engine", "", ""},
      {"a path is taken as it is, off the path", "./games/prboom-plus", {}, "./games/prboom-plus", "", ""},
      {"a full path", full.c_str(), {}, full, "", ""},
      {"a named engine that is not there is not replaced by another", "no-such-engine", games, "",
       "the game engine was not found:", "ZEL_TEST_ENGINE=no-such-engine"},
  };
  // The search goes engine by engine, not directory by directory. In the first case chocolate-doom
  // is not executable and the crispy-doom on the path is a directory, so the one in games is taken
  // before dsda-doom in bin2 is considered. Without games the search moves on to dsda-doom.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh problem for each case, so that text from an earlier failure cannot show up in a
    // later success.
    TestPlayProblem problem;
    EXPECT_EQ(LocateTestEngine(c.setting, c.extra, &problem), c.found);
    EXPECT_EQ(problem.what, c.what);
    EXPECT_EQ(problem.detail, c.detail);
  }

  // This nests inside the earlier PathSetting. Destruction runs in reverse order, so the path of
  // two directories comes back first and then the original one.
  PathSetting none(dir + "/empty");
  TestPlayProblem problem;
  // The setting is null here, so the message is the general one with advice to install an engine,
  // not the one that repeats the name that was asked for.
  EXPECT_EQ(LocateTestEngine(nullptr, {dir + "/empty"}, &problem), "");
  EXPECT_EQ(problem.what, "no game engine was found.");
  EXPECT_EQ(problem.detail, "Install chocolate-doom, or name one in ZEL_TEST_ENGINE.");
}

// A Boom or MBF21 level skips the final games' engines, which leave its
// generalized types without effect.
TEST_F(TestEngineLookup, ALaterGameTakesTheFirstEngineThatPlaysIt) {
  for (const char *sub : {"bin", "games", "old"}) mkdir((dir + "/" + sub).c_str(), 0755);
  WriteScript(dir + "/bin/chocolate-doom", "");
  WriteScript(dir + "/bin/crispy-doom", "");
  WriteScript(dir + "/bin/prboom-plus", "");
  WriteScript(dir + "/games/woof", "");
  WriteScript(dir + "/old/chocolate-doom", "");
  PathSetting path(dir + "/bin");
  // For Boom, chocolate-doom and crispy-doom are passed over although they come first on the path,
  // which leaves prboom-plus. For MBF21, woof in the extra directory beats prboom-plus on the
  // path, so here too the engine order counts for more than the place.
  const struct {
    const char *name;
    int16_t game;
    std::vector<std::string> extra;
    std::string found;
  } cases[] = {
      {"doom keeps the first of the usual order", GAME_DOOM, {}, dir + "/bin/chocolate-doom"},
      {"doom2 likewise", GAME_DOOM2, {}, dir + "/bin/chocolate-doom"},
      {"boom: the last one the path has", GAME_BOOM, {}, dir + "/bin/prboom-plus"},
      {"mbf21: woof comes before prboom-plus", GAME_MBF21, {dir + "/games"}, dir + "/games/woof"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TestPlayProblem problem;
    EXPECT_EQ(LocateTestEngine(nullptr, c.extra, &problem, c.game), c.found);
    EXPECT_EQ(problem.what, "");
  }
  // The setting still wins, whatever it plays.
  TestPlayProblem problem;
  // crispy-doom is passed over for MBF21 in the search above, but a name given in the setting is
  // not checked against the game.
  EXPECT_EQ(LocateTestEngine("crispy-doom", {}, &problem, GAME_MBF21), dir + "/bin/crispy-doom");

  // An engine does exist here, but not one for Boom. The message has to say so, and the advice
  // names an engine that can play the level instead of chocolate-doom.
  PathSetting old(dir + "/old");
  EXPECT_EQ(LocateTestEngine(nullptr, {}, &problem, GAME_BOOM), "");
  EXPECT_EQ(problem.what, "no game engine that plays Boom levels was found.");
  EXPECT_EQ(problem.detail, "Install dsda-doom, or name one in ZEL_TEST_ENGINE.");
}

class TestPlayArgumentList : public ZelTest {};

TEST_F(TestPlayArgumentList, MainWadThenThePatchesInOrderThenTheLevelFileAndTheWarp) {
  WadBuilder main("IWAD");
  // A palette and one level marker are all this main WAD holds; building the arguments depends on
  // the names of the open files, not on their lumps.
  main.Add("PLAYPAL", std::string(768, '\0')).Add("E1M1");
  main.Write(dir + "/MAIN.WAD");
  for (const char *name : {"B.WAD", "-dash.wad", "LEVEL.WAD"}) {
    WadBuilder patch;
    // Gives each patch a lump name of its own: 'B' is 66, 66 % 20 is 6 and the lump is "LG"; '-'
    // gives "LF" and 'L' gives "LQ". No patch then replaces another's lump.
    patch.Add(std::string("L") + (char)('A' + name[0] % 20));
    patch.Write(dir + "/" + name);
  }
  OpenMainWad("MAIN.WAD");
  // The order of these calls is the order expected after "-file".
  OpenPatchWadFile("B.WAD");
  OpenPatchWadFile("-dash.wad");
  OpenPatchWadFile("LEVEL.WAD");
  // A patch that is the level file itself is given once, as the level file;
  // a name that starts with "-" cannot pass for an option.
  EXPECT_EQ(TestPlayArguments("/usr/games/engine", "LEVEL.WAD", 2, 7),
            (std::vector<std::string>{"/usr/games/engine", "-iwad", "MAIN.WAD", "-file", "B.WAD", "./-dash.wad",
                                      "LEVEL.WAD", "-warp", "2", "7"}));
  // With another level file, LEVEL.WAD is an ordinary patch again and keeps its place in the
  // opening order. The level file comes last and gets the same "./" as a patch when it starts with
  // a dash. It does not exist on disk, and building the list does not need it.
  EXPECT_EQ(TestPlayArguments("e", "-play.wad", 1, 1),
            (std::vector<std::string>{"e", "-iwad", "MAIN.WAD", "-file", "B.WAD", "./-dash.wad", "LEVEL.WAD",
                                      "./-play.wad", "-warp", "1", "1"}));
}

TEST_F(TestPlayArgumentList, DsdaDoomGetsTheCompatibilityLevelOfALaterGame) {
  WadBuilder main("IWAD");
  main.Add("PLAYPAL", std::string(768, '\0')).Add("E1M1");
  main.Write(dir + "/MAIN.WAD");
  OpenMainWad("MAIN.WAD");
  // The part that every case shares, between the engine and any extra options.
  const std::vector<std::string> base = {"-iwad", "MAIN.WAD", "-file", "L.WAD", "-warp", "1", "1"};
  const struct {
    const char *engine;
    int16_t game;
    std::vector<std::string> more;
  } cases[] = {
      {"/usr/games/dsda-doom", GAME_BOOM, {"-complevel", "9"}},
      {"/usr/games/dsda-doom", GAME_MBF21, {"-complevel", "21"}},
      {"dsda-doom", GAME_MBF21, {"-complevel", "21"}},
      {"/usr/games/dsda-doom", GAME_DOOM2, {}},
      {"/usr/games/woof", GAME_MBF21, {}},
      {"/usr/games/prboom-plus", GAME_BOOM, {}},
      {"/opt/dsda-doom/bin/crispy-doom", GAME_MBF21, {}},
  };
  // The engine is recognized by the last part of its path: a bare "dsda-doom" gets the option,
  // while crispy-doom inside a directory called dsda-doom does not. Doom II adds nothing even for
  // dsda-doom.
  for (const auto &c : cases) {
    // For the bare dsda-doom and MBF21 this builds dsda-doom -iwad MAIN.WAD -file L.WAD -warp 1 1
    // -complevel 21, so the extra options must come after the warp.
    std::vector<std::string> want = {c.engine};
    want.insert(want.end(), base.begin(), base.end());
    want.insert(want.end(), c.more.begin(), c.more.end());
    EXPECT_EQ(TestPlayArguments(c.engine, "L.WAD", 1, 1, c.game), want) << c.engine << " " << c.game;
  }
}

class RunProgramTest : public ZelTest {};

TEST_F(RunProgramTest, ArgumentsArriveAsTheyAreWithoutAShell) {
  // The quoted "$@" keeps every argument whole, and the brackets make an empty one visible as
  // "[]". The program's own name is not part of "$@", so "record" is missing from the expected
  // text.
  WriteScript(dir + "/record", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" + dir + "/got\"\n");
  const std::vector<std::string> args = {"record", "two words", "$(touch " + dir + "/pwned)", "; touch x", "'\"`",
                                         "",       "-warp"};
  I_ProgramRun run = I_RunProgram(dir + "/record", args);
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(ReadFileBytes(dir + "/got"),
            "[two words]\n[$(touch " + dir + "/pwned)]\n[; touch x]\n['\"`]\n[]\n[-warp]\n");
  // A shell would have created these two files while expanding the arguments: pwned through the
  // command substitution, x through the command after the semicolon.
  EXPECT_FALSE(FileExists(dir + "/pwned"));
  EXPECT_FALSE(FileExists(dir + "/x"));
}

TEST_F(RunProgramTest, HowTheProgramEndedOrWhyItDidNotStart) {
  WriteScript(dir + "/seven", "exit 7\n");
  // The script signals its own shell, so the program ends by the signal and has no exit status.
  WriteScript(dir + "/killed", "kill -TERM $$\n");
  WriteScript(dir + "/private", "exit 0\n", 0644);
  // The file is executable but has no "#!" line, so the system refuses it with ENOEXEC. A launcher
  // that falls back to a shell, as execvp does, would run it as a script and report it as started.
  WriteFileBytes(dir + "/garbage", "not a program\n");
  chmod((dir + "/garbage").c_str(), 0755);
  // The results exclude one another: error is an errno value when nothing started, exit_status is
  // -1 unless the program exited by itself, and signal is 0 unless one ended it.
  struct Case {
    const char *name;
    std::string path;
    bool started;
    int error, exit_status, signal;
  } cases[] = {
      {"an exit status", dir + "/seven", true, 0, 7, 0},
      {"a signal", dir + "/killed", true, 0, -1, SIGTERM},
      {"not there", dir + "/none", false, ENOENT, -1, 0},
      {"not executable", dir + "/private", false, EACCES, -1, 0},
      {"not a program", dir + "/garbage", false, ENOEXEC, -1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    I_ProgramRun run = I_RunProgram(c.path, {c.path});
    EXPECT_EQ(run.started, c.started);
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.exit_status, c.exit_status);
    EXPECT_EQ(run.signal, c.signal);
  }
}

TEST_F(RunProgramTest, TheProgramGetsNoneOfOurOpenFiles) {
  int fd = open((dir + "/held").c_str(), O_CREAT | O_WRONLY, 0600);  // inheritable, as fopen's are
  // Descriptors 0 to 2 are the standard streams, which a program may rightly inherit, so the check
  // needs a higher one. This also catches a failed open, which returns -1.
  ASSERT_GT(fd, 2);
  // The script looks in /proc for the descriptor number under its own process id, so this test
  // needs Linux.
  WriteScript(dir + "/probe", "if [ -e /proc/$$/fd/" + std::to_string(fd) + " ]; then r=open; else r=closed; fi\n" +
                                  "echo $r > \"" + dir + "/fd\"\n");
  I_ProgramRun run = I_RunProgram(dir + "/probe", {"probe"});
  // Closed only after the run; closing it earlier would let the test pass even if descriptors were
  // inherited.
  close(fd);
  EXPECT_TRUE(run.started);
  EXPECT_EQ(ReadFileBytes(dir + "/fd"), "closed\n");
}

}  // namespace
