// A linedef without a first sidedef: the game cannot load such a level, so
// neither the save with a rebuild nor test-play may pass it on, and the
// editor stays open with the level. F on a one-sided wall no longer makes
// one: the wall turns round and keeps its sidedef, and the level plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bsp_check.h"
#include "edit_maps.h"
#include "engine_run.h"
#include "freedoom_fixture.h"
#include "gfx/gfx.h"
#include "png_image.h"
#include "scripted_run.h"
#include "shot_text.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// The patch: a room whose linedef 1 has its sidedef in the second place only,
// as F on a one-sided wall used to leave it.
void WriteWallWithoutFront(const std::string &path) {
  EditMap m = RoomMap();
  std::swap(m.linedefs[1].sidedef1, m.linedefs[1].sidedef2);
  WriteMapPatch(path, m);
}

class FirstSideDefTest : public FreedoomTest {
 protected:
  uint32_t Colour(int number) {
    if (palette.empty()) palette = ShotPalette(iwad);
    return palette[TranslateToDoomColor((int16_t)number)];
  }
  std::vector<uint32_t> palette;
};

}  // namespace

// F on linedef 0 (made current with J) makes a change that needs the nodes
// rebuilt; the rebuild then meets linedef 1.
TEST_F(FirstSideDefTest, ALevelTheGameCannotLoadIsNeitherSavedNorPlayed) {
  struct Case {
    const char *name, *keys;  // what starts the build, and the answers to its questions
    std::vector<std::string> message;
  } cases[] = {
      {"Q with a rebuild",
       "key q\nidle 3\nkey Enter\nidle 3\nkey y\n",
       {"LineDef #1 has no first SideDef", "The level was not saved; your changes are kept."}},
      {"Ctrl+T", "key t ctrl\n", {"Test-play: the level could not be built:", "LineDef #1 has no first SideDef"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    WriteWallWithoutFront(dir + "/BAD.WAD");
    const std::string before = ReadFileBytes(dir + "/BAD.WAD");
    // An engine that leaves a mark if it is ever started.
    WriteFileBytes(dir + "/engine.sh", "#!/bin/sh\ntouch \"" + dir + "/engine-ran\"\n");
    ASSERT_EQ(system(("chmod +x '" + dir + "/engine.sh'").c_str()), 0);
    RunResult r = RunScripted(
        "zelh", iwad_path, dir,
        std::string("idle 5\nkey l\nidle 3\nkey j\ntype 0\nkey Enter\nidle 3\nkey f\nidle 3\n") + c.keys +
            "idle 50\nshot refused.png\nkey Space\nidle 5\nshot open.png\nkey Esc\nidle 3\nshot quit.png\nkey y\n",
        "e 1 1\nq\n", {"-pw", "BAD.WAD"}, {"ZEL_MOUSE=0", "ZEL_TEST_ENGINE=" + dir + "/engine.sh"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    PngImage refused, open, quit;
    ASSERT_TRUE(ReadPng(dir + "/refused.png", &refused));
    for (const std::string &line : c.message) EXPECT_TRUE(TextSomewhere(refused, line, Colour(WHITE)));
    // The editor is still there with the level and its change.
    ASSERT_TRUE(ReadPng(dir + "/open.png", &open));
    EXPECT_TRUE(TextAt(open, 10, 479 - 13, "Editing: BAD.WAD", Colour(BLACK)));
    ASSERT_TRUE(ReadPng(dir + "/quit.png", &quit));
    EXPECT_TRUE(TextSomewhere(quit, "You have unsaved changes.  Do you really want to quit?", Colour(WHITE)));
    EXPECT_EQ(ReadFileBytes(dir + "/BAD.WAD"), before) << "the file is as it was";
    EXPECT_FALSE(FileExists(dir + "/engine-ran")) << "no engine was started";
  }
}

// A room from F9 on a new level, a player start, F on its west wall, and a
// save with a rebuild: the wall keeps its sidedef as the first, and the
// game plays the level.
TEST_F(FirstSideDefTest, AOneSidedWallFlippedKeepsItsFrontAndTheLevelPlays) {
  // A new level is centred on (0, 0) at 1:8; the pointer at (227, 267) is
  // that point, so (195, 267) is on the west wall of the 512 x 512 room.
  const std::string script =
      "idle 5\nmouse 227 267\nidle 5\nkey F9\nidle 3\nkey 1\nidle 3\ntype 512\nkey Tab\ntype 512\nkey Enter\n"
      "idle 5\nmouse 200 267\nidle 3\nkey t\nidle 3\nkey Ins\nidle 5\n"
      "key Enter\nidle 3\nkey 1\nidle 3\nkey 1\nidle 3\nkey 1\nidle 5\n"
      "key l\nidle 3\nmouse 195 267\nidle 5\nkey f\nidle 5\n"
      "key q\nidle 3\nkey Enter\nidle 3\nkey y\nidle 500\nkey Space\n";
  RememberGrid(dir, 0);
  RunResult r = RunScripted("zelh", iwad_path, dir, script, "c 1 7\nq\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  BspLevel level;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/E1M7.WAD", "E1M7", &level, &why)) << why;
  ASSERT_EQ(level.linedefs.size(), 4u);
  int west = -1;
  for (int n = 0; n < 4; n++) {
    const LineDef &l = level.linedefs[n];
    EXPECT_GE(l.sidedef1, 0) << "linedef " << n << " has its first sidedef";
    EXPECT_EQ(l.sidedef2, -1) << "linedef " << n;
    if (level.vertexes[l.start].x == -256 && level.vertexes[l.end].x == -256) west = n;
  }
  ASSERT_GE(west, 0);
  // The room's walls run clockwise; the flipped west wall now runs north to
  // south, against the others.
  const LineDef &w = level.linedefs[west];
  EXPECT_GT(level.vertexes[w.start].y, level.vertexes[w.end].y) << "the west wall was turned round";
  BspCheckResult check = CheckBsp(level);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();

  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom or Xvfb is missing";
  EngineRun run = PlayWalk(dir, "E1M7.WAD", 1, 7);
  EXPECT_NE(run.output.find("timed 200 gametics"), std::string::npos) << "exit status " << run.status << "\n"
                                                                      << run.output;
}
