// Walking the preview's camera through Freedoom's E1M1 at the game's speed:
// from the start down into the hall's pit, up to its first door, which is
// closed and stops the camera, and then up the staircase east of it, one
// step of 8 units after another. Each leg is walked as a player steers:
// facing the leg's end and pressing forward every tic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "level/levels.h"
#include "preview/camera.h"
#include "preview/gamegraphics.h"
#include "preview/movement.h"
#include "preview/world.h"
#include "wad/wads.h"
#include "wad_builder.h"
#include "zel_fixture.h"

namespace {

class PreviewWalkTest : public ZelTest {
 protected:
  GameGraphics g;
  RenderWorld world;
  Camera camera;

  void SetUp() override {
    ZelTest::SetUp();
    std::string iwad = Freedoom1Path();
    if (iwad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
    CapturedOutput([&] { OpenMainWad(iwad.c_str()); });
    ReadLevelData(1, 1);
    LoadGameGraphics(&g);
    ASSERT_EQ(BuildWorldFromLumps(&world, g, SpawnOptions{}), "");
    camera = CameraAtPlayerStart(world);
  }
  void TearDown() override {
    ForgetLevelData();
    ZelTest::TearDown();
  }

  struct Leg {
    double x, y;  // where it ended
    double z;     // feet
    int tics;
    bool arrived;  // within 8 units of the aim
  };
  // Steers towards (x, y), forward every tic, until there, stuck for a
  // second, or out of time; prints where each tic's z changed.
  Leg WalkTo(int x, int y, int most = 35 * 20) {
    int still = 0, t = 0;
    fixed_t lastz = camera.z;
    for (; t < most && still < 35; t++) {
      fixed_t dx = ToFixed(x) - camera.x, dy = ToFixed(y) - camera.y;
      if (std::hypot((double)dx, (double)dy) < 8.0 * FRACUNIT) break;
      camera.angle = VectorToAngle(dx, dy);
      MoveCommand cmd;
      cmd.forward = kWalkForward;
      fixed_t ox = camera.x, oy = camera.y;
      CameraTic(world, &camera, cmd);
      still = camera.x == ox && camera.y == oy ? still + 1 : 0;
      if (camera.z != lastz)
        printf("  tic %d: (%.1f, %.1f) z %.1f\n", t, camera.x / 65536.0, camera.y / 65536.0, camera.z / 65536.0);
      lastz = camera.z;
    }
    Leg leg{camera.x / 65536.0, camera.y / 65536.0, camera.z / 65536.0, t,
            std::hypot(camera.x / 65536.0 - x, camera.y / 65536.0 - y) < 8.5};
    printf("walk to (%d, %d): %s at (%.1f, %.1f) z %.1f after %d tics\n", x, y, leg.arrived ? "arrived" : "stopped",
           leg.x, leg.y, leg.z, leg.tics);
    return leg;
  }
};

TEST_F(PreviewWalkTest, ThroughTheHallToItsClosedDoorAndUpTheStairs) {
  ASSERT_EQ(camera.x >> FRACBITS, -160);
  ASSERT_EQ(camera.y >> FRACBITS, 304);
  EXPECT_EQ(camera.z, 0);

  EXPECT_TRUE(WalkTo(-100, 420).arrived);
  EXPECT_TRUE(WalkTo(700, 420).arrived);
  // Off the ledge into the pit: the camera falls to its floor, 128 below.
  EXPECT_TRUE(WalkTo(832, 440).arrived);
  for (int t = 0; t < 35; t++) CameraTic(world, &camera, MoveCommand{});
  EXPECT_EQ(camera.z, -128 * FRACUNIT);
  // The door north of the pit (y 512 to 544) is closed: the camera stops
  // with its 16-unit radius short of it and opens nothing.
  Leg door = WalkTo(832, 620);
  EXPECT_FALSE(door.arrived);
  EXPECT_NEAR(door.y, 512 - 16, 1.0);
  EXPECT_EQ(door.z, -128);
  EXPECT_EQ(Sectors[10].ceilh, Sectors[10].floorh) << "the door stays closed";

  // The staircase: from the low room east of it (floor -168) west, up
  // steps of 8 to the floor of -128.
  camera = CameraAt(world, 1300 << FRACBITS, 1000 << FRACBITS);
  EXPECT_EQ(camera.z, -168 * FRACUNIT);
  std::vector<double> heights;
  fixed_t lastz = camera.z;
  for (int x = 1280; x >= 960; x -= 8) {
    WalkTo(x, 1000, 35);
    if (camera.z != lastz) heights.push_back(camera.z / 65536.0);
    lastz = camera.z;
  }
  EXPECT_EQ(heights, (std::vector<double>{-160, -152, -144, -136, -128}));
}

// A step above 24 units stops the camera; flying passes walls and steps.
TEST_F(PreviewWalkTest, ATallStepStopsTheWalkButNotTheFlight) {
  // The lift in the pit stands 128 above the pit's floor.
  camera = CameraAt(world, 400 << FRACBITS, 250 << FRACBITS);
  ASSERT_EQ(camera.z, -128 * FRACUNIT);
  Leg blocked = WalkTo(150, 250, 35 * 3);
  EXPECT_FALSE(blocked.arrived);
  EXPECT_GT(blocked.x, 192);
  camera.flying = true;
  EXPECT_TRUE(WalkTo(150, 250, 35 * 3).arrived);
}

}  // namespace
