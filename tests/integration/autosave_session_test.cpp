// Autosave through the real zelh on Freedoom's E1M1, headless with the
// virtual clock: a session killed with SIGKILL six minutes in leaves an
// autosave holding its edits, and the next start offers it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <string>

#include "processes.h"
#include "session_fixture.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

class AutosaveSession : public SessionTest {
 protected:
  AutosaveSession() : SessionTest("zelh") {}
};

// Thing 0 dragged 3 pixels east (24 map units at 1:8): J puts the pointer
// on it at the view's centre.
const char kDrag[] =
    "key t\nkey j\ntype 0\nkey Enter\nidle 10\nmouse 227 267 0\nidle 1\nmouse 227 267 2\nidle 1\n"
    "mouse 230 267 2\nidle 1\nmouse 230 267 0\nidle 3\n";

TEST_F(AutosaveSession, AKilledSessionLeavesAnAutosaveTheNextStartOffers) {
  const std::string things = LevelLump(iwad, "E1M1", "THINGS");
  const std::string autosave = dir + "/E1M1.autosave.wad";
  // Five minutes pass with nothing to save: no autosave. Then the drag, and
  // six minutes. The last shot goes to a pipe that nobody reads, so that
  // the session stops there, in the middle of editing, until it is killed.
  ASSERT_EQ(mkfifo((dir + "/stuck.png").c_str(), 0600), 0);
  WriteFileBytes(dir + "/events.txt", std::string("wait 300000\nidle 5\nshot early.png\n") + kDrag +
                                          "wait 360000\nidle 5\nshot autosaved.png\nshot stuck.png\nkey q\n");
  WriteFileBytes(dir + "/shell.txt", "e 1 1\nq\n");
  ChildProcess child;
  ASSERT_TRUE(child.Start(
      {"sh", "-c",
       "cd '" + dir + "' && exec '" + std::string(ZEL_BUILD_DIR) + "/zelh' -w '" + iwad_path + "' < shell.txt"},
      {"ZEL_VIDEO=headless", "ZEL_EVENTS=" + dir + "/events.txt", "XDG_CONFIG_HOME=" + dir + "/.config",
       "XDG_STATE_HOME=" + dir + "/.state"},
      dir + "/out.txt"));
  // The session is stuck once it waits to write the pipe: the shot before
  // it is whole then.
  PngImage shot;
  ASSERT_TRUE(WaitFor([&] { return ReadPng(dir + "/autosaved.png", &shot); }, 60)) << ReadFileBytes(dir + "/out.txt");
  ASSERT_TRUE(child.WaitIdle(300, 60));
  EXPECT_EQ(waitpid(child.pid(), nullptr, WNOHANG), 0) << "the session still runs";
  child.Kill(SIGKILL);
  EXPECT_TRUE(TextSomewhere(Shot("early.png"), "Editing: E1M1.WAD", BLACK));
  EXPECT_TRUE(TextSomewhere(shot, "Autosaved", BLACK));
  ASSERT_TRUE(FileExists(autosave));
  EXPECT_FALSE(FileExists(autosave + ".new")) << "no half-written file is left";
  std::string saved = ReadFileBytes(autosave);
  ASSERT_EQ(saved.substr(0, 4), "PWAD");
  std::string moved = LevelLump(saved, "E1M1", "THINGS");
  ASSERT_EQ(moved.size(), things.size());
  EXPECT_EQ(Get16(moved, 0), Get16(things, 0) + 24) << "the drag is in the autosave";

  // The next start asks; Y opens the autosave with the level changed, so
  // that Q offers to save it.
  RunResult r = RunOk(
      "idle 5\nshot question.png\nkey y\nidle 10\nkey q\ntype OUT.WAD\nkey Enter\nkey y\nidle 30000\nkey Space\n");
  EXPECT_TRUE(TextSomewhere(Shot("question.png"), "An autosave of this level is newer than the file.", WHITE));
  EXPECT_TRUE(TextSomewhere(Shot("question.png"), "Open the autosave instead?", WHITE));
  std::string out = ReadFileBytes(dir + "/OUT.WAD");
  ASSERT_EQ(out.substr(0, 4), "PWAD") << r.output;
  EXPECT_EQ(LevelLump(out, "E1M1", "THINGS"), moved);
  // A clean save took the autosave away.
  EXPECT_FALSE(FileExists(autosave));
}

TEST_F(AutosaveSession, NoChangesNoAutosaveAndZeroTurnsItOff) {
  struct Case {
    const char *name;
    std::string settings, script;
  } cases[] = {
      {"nothing changed", "grid = 0\n", "wait 700000\nidle 5\nkey q\n"},
      {"autosave = 0", "grid = 0\nautosave = 0\n", std::string(kDrag) + "wait 700000\nidle 5\nkey q\nkey Esc\nkey n\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(dir + "/.config/zel/zelh.ini", c.settings);
    Run(c.script);
    EXPECT_FALSE(FileExists(dir + "/E1M1.autosave.wad"));
  }
}

}  // namespace
