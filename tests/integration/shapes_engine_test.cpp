// A level drawn from nothing with the standard shapes in the real editor (a
// room, a pillar in it and a player start), saved with a rebuild, checked by
// the structural check and played in a real game engine (chocolate-doom
// under Xvfb) as a timed demo.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bsp_check.h"
#include "engine_run.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// The editor's session. A new level is centred on (0, 0) at scale 1:8; the
// pointer at (227, 267) is that point, and 20 pixels left of it is x -160.
// F9 there makes a 512 x 512 room, F9 again a 128 x 128 pillar inside it;
// in Things mode Ins puts a thing left of the pillar and its menu makes it
// the player 1 start; Q saves under the offered name with a rebuild.
const char kSession[] =
    "idle 5\n"
    "mouse 227 267\n"
    "idle 5\n"
    "key F9\n"
    "idle 3\n"
    "shot menu_outside.png\n"
    "key 1\n"
    "idle 3\n"
    "shot room_size.png\n"
    "type 512\nkey Tab\ntype 512\nkey Enter\n"
    "idle 5\n"
    "key F9\n"
    "idle 3\n"
    "shot menu_inside.png\n"
    "key 1\n"
    "type 128\nkey Tab\ntype 128\nkey Enter\n"
    "idle 5\n"
    "mouse 207 267\n"
    "idle 3\n"
    "key t\n"
    "idle 3\n"
    "key Ins\n"
    "idle 5\n"
    "key Enter\nidle 3\nkey 1\nidle 3\nkey 1\nidle 3\n"
    "shot player_menu.png\n"
    "key 1\n"
    "idle 5\n"
    "shot drawn.png\n"
    "key q\nidle 3\nkey Enter\nidle 3\nkey y\n"
    "idle 500\n"
    "key Space\n";

std::string KeptShot(const std::string &dir, const std::string &name) {
  std::string keep = std::string(ZEL_BUILD_DIR) + "/shots";
  (void)!system(("mkdir -p '" + keep + "'").c_str());
  WriteFileBytes(keep + "/shapes_" + name, ReadFileBytes(dir + "/" + name));
  return keep + "/shapes_" + name;
}

// Twice the signed area of the loop of linedefs first..first+3.
long LoopArea2(const BspLevel &l, int first) {
  long a = 0;
  for (int n = first; n < first + 4; n++) {
    const Vertex &s = l.vertexes[l.linedefs[n].start], &e = l.vertexes[l.linedefs[n].end];
    a += long(s.x) * e.y - long(e.x) * s.y;
  }
  return a;
}

}  // namespace

TEST(ShapesEngineTest, RoomAndPillarFromTheShapeMenuPlay) {
  if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/session.events", kSession);
  RememberGrid(dir, 0);  // the corners below are placed without a grid
  RunResult r = RunProgram("zelh", {"-w", Freedoom1Path()}, "c 1 1\nq\n", dir,
                           {"ZEL_VIDEO=headless", "ZEL_EVENTS=" + dir + "/session.events"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("Loading patch WAD file: E1M1.WAD"), std::string::npos) << r.output;
  for (const char *shot : {"menu_outside.png", "room_size.png", "menu_inside.png", "player_menu.png", "drawn.png"})
    EXPECT_TRUE(FileExists(KeptShot(dir, shot))) << shot;

  // The room, then the pillar: corners on multiples of 8, one sector.
  BspLevel level;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/E1M1.WAD", "E1M1", &level, &why)) << why;
  ASSERT_EQ(level.linedefs.size(), 8u);
  ASSERT_EQ(level.sidedefs.size(), 8u);
  EXPECT_EQ(level.num_sectors, 1);
  for (const SideDef &s : level.sidedefs) EXPECT_EQ(s.sector, 0);
  for (const LineDef &l : level.linedefs) EXPECT_EQ(l.sidedef2, -1);
  std::vector<std::pair<int, int>> corners;
  for (int n = 0; n < 8; n++) {
    const LineDef &l = level.linedefs[n];
    corners.push_back({level.vertexes[l.start].x, level.vertexes[l.start].y});
  }
  std::vector<std::pair<int, int>> room(corners.begin(), corners.begin() + 4),
      pillar(corners.begin() + 4, corners.end());
  std::sort(room.begin(), room.end());
  std::sort(pillar.begin(), pillar.end());
  EXPECT_EQ(room, (std::vector<std::pair<int, int>>{{-256, -256}, {-256, 256}, {256, -256}, {256, 256}}));
  EXPECT_EQ(pillar, (std::vector<std::pair<int, int>>{{-64, -64}, {-64, 64}, {64, -64}, {64, 64}}));
  EXPECT_LT(LoopArea2(level, 0), 0) << "the room's walls face in: clockwise";
  EXPECT_GT(LoopArea2(level, 4), 0) << "the pillar's walls face out: counter-clockwise";
  BspCheckResult check = CheckBsp(level);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();

  std::string things = WadLump(ReadFileBytes(dir + "/E1M1.WAD"), "THINGS");
  ASSERT_EQ(things.size(), 10u);
  Thing t;
  memcpy(&t, things.data(), sizeof t);
  EXPECT_EQ(t.type, 1);
  EXPECT_EQ(t.xpos, -160);
  EXPECT_EQ(t.ypos, 0);

  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom or Xvfb is missing";
  EngineRun run = PlayWalk(dir, "E1M1.WAD");
  EXPECT_NE(run.output.find("timed 200 gametics"), std::string::npos) << "exit status " << run.status << "\n"
                                                                      << run.output;
  EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
}
