// The preview on a small room built in the test: the world from its nodes
// (read from the lumps, or built in memory when the lumps do not fit), what
// the view's centre shows, the walking camera against its walls, and the
// edits of what is in view.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "nodes/nodes_memory.h"
#include "preview/camera.h"
#include "preview/gamegraphics.h"
#include "preview/movement.h"
#include "preview/renderer.h"
#include "preview/viewedits.h"
#include "preview/world.h"

namespace {

// A 256 x 256 room, its walls drawn clockwise so that their first sides
// face in, split by a two-sided line at x 128 into a west half (floor 0)
// and an east half whose floor is 16 higher; the player 1 start faces east.
LevelSpec TwoStepRoom() {
  LevelSpec l;
  l.vertexes = {{0, 0}, {0, 256}, {128, 256}, {256, 256}, {256, 0}, {128, 0}};
  // West half: 0-1, 1-2, 5-0; east half: 2-3, 3-4, 4-5; the step 2-5.
  l.linedefs = {LineDef{0, 1, 1, 0, 0, 0, -1}, LineDef{1, 2, 1, 0, 0, 1, -1}, LineDef{2, 3, 1, 0, 0, 2, -1},
                LineDef{3, 4, 1, 0, 0, 3, -1}, LineDef{4, 5, 1, 0, 0, 4, -1}, LineDef{5, 0, 1, 0, 0, 5, -1},
                LineDef{5, 2, 4, 0, 0, 6, 7}};
  // The step's first side faces east (the high half), its second west.
  l.sidedefs = {EditSide(0), EditSide(0), EditSide(1),      EditSide(1),
                EditSide(1), EditSide(0), EditSide(1, "-"), EditSide(0, "-")};
  l.sectors = {EditSector(0, 128), EditSector(16, 128)};
  l.things = {Thing{64, 128, 0, 1, 7}};
  return l;
}

// A 64 x 128 patch of one post per column, all of colour 7.
std::string WallPatch() {
  std::string p = Le16(64) + Le16(128) + Le16(0) + Le16(0);
  for (int x = 0; x < 64; x++) p += Le32(8 + 4 * 64 + x * 132);
  for (int x = 0; x < 64; x++) p += std::string("\0\x80\0", 3) + std::string(128, '\7') + std::string(1, '\0');
  return p;
}

// TEXTURE1 with a dummy first texture (number 0 is "none") and STARTAN3.
std::string Textures() {
  std::string t = Le32(2) + Le32(12) + Le32(12 + 32);
  for (const char *name : {"AASHITTY", "STARTAN3"})
    t += Name8(name) + Le32(0) + Le16(64) + Le16(128) + Le32(0) + Le16(1) + Le16(0) + Le16(0) + Le16(0) + Le16(1) +
         Le16(0);
  return t;
}

class PreviewRoomTest : public LevelTest {
 protected:
  GameGraphics g;
  RenderWorld world;

  // The level in a main WAD with the graphics its walls and flats name.
  void Load(const LevelSpec &l) {
    WadBuilder main("IWAD");
    AddLevel(main, "E1M1", l);
    main.Add("PNAMES", Le32(1) + Name8("WALL")).Add("TEXTURE1", Textures()).Add("WALL", WallPatch());
    main.Add("F_START").Add("FLOOR4_8", std::string(4096, '\3')).Add("CEIL3_5", std::string(4096, '\4')).Add("F_END");
    main.Write("MAIN.WAD");
    CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
    ReadLevelData(1, 1);
    LoadGameGraphics(&g);
  }
  // The world from a tree built in memory, as for an edited level.
  void BuildInMemory() {
    BspTree tree;
    ASSERT_EQ(BSP_BuildTree(&tree), "");
    ASSERT_EQ(BuildWorldFromTree(&world, g, tree, SpawnOptions{}), "");
  }
  ViewHit CentreOf(const Camera &c) {
    PreviewRenderer r(320, 200);
    std::vector<uint8_t> frame(320 * 200);
    r.Render(world, g, CameraView(world, c), frame.data());
    return r.Probe();
  }
};

TEST_F(PreviewRoomTest, NodeLumpsThatDoNotFitTheMapAreRefusedWithAReason) {
  Load(TwoStepRoom());  // the fixture's node lumps are placeholder bytes
  EXPECT_EQ(BuildWorldFromLumps(&world, g, SpawnOptions{}), "the level's segs do not fit its map");
}

TEST_F(PreviewRoomTest, TheTreeBuiltInMemoryLeavesTheLevelAndItsFlagsAlone) {
  Load(TwoStepRoom());
  int16_t vertices = NumVertexes;
  BuildInMemory();
  EXPECT_EQ(NumVertexes, vertices);
  EXPECT_EQ(MadeChanges, 0);
  EXPECT_EQ(MadeMapChanges, 0);
  EXPECT_GE(world.subsectors.size(), 2u);
}

TEST_F(PreviewRoomTest, TheCentreOfTheViewNamesWallsFloorsAndCeilings) {
  Load(TwoStepRoom());
  BuildInMemory();
  Camera c = CameraAtPlayerStart(world);
  EXPECT_EQ(c.x, 64 << FRACBITS);
  EXPECT_EQ(c.angle, 0u);
  // The view's look is steeper here than the keys allow, to reach the
  // floor and ceiling in so small a room.
  struct Case {
    const char *what;
    angle_t angle;
    int look;
    ViewHit::Kind kind;
    int part, linedef, sector;
  } cases[] = {
      {"east, level: the far wall", 0, 0, ViewHit::WALL, ViewHit::MIDDLE, 3, 1},
      // The step's lower part has no texture: it is named all the same.
      {"east, down: the step's lower part", 0, -90, ViewHit::WALL, ViewHit::LOWER, 6, 0},
      {"east, up: the high half's ceiling", 0, 90, ViewHit::CEILING, 0, -1, 1},
      {"north, down: the floor", ANG90, -90, ViewHit::FLOOR, 0, -1, 0},
      {"west, level: the west wall", ANG180, 0, ViewHit::WALL, ViewHit::MIDDLE, 0, 0},
  };
  for (const Case &k : cases) {
    c.angle = k.angle;
    c.look = k.look;
    c.z = 0;
    ViewHit hit = CentreOf(c);
    EXPECT_EQ(hit.kind, k.kind) << k.what;
    if (k.kind == ViewHit::WALL) {
      EXPECT_EQ(hit.part, k.part) << k.what;
      EXPECT_EQ(HitLinedef(world, hit), k.linedef) << k.what;
    } else {
      EXPECT_EQ(hit.sector, k.sector) << k.what;
    }
  }
}

TEST_F(PreviewRoomTest, TheCameraClimbsTheStepAndStopsAtTheWall) {
  Load(TwoStepRoom());
  BuildInMemory();
  Camera c = CameraAtPlayerStart(world);
  MoveCommand forward;
  forward.forward = kWalkForward;
  for (int t = 0; t < 35 * 3; t++) CameraTic(world, &c, forward);
  EXPECT_EQ(c.z, 16 * FRACUNIT) << "up the 16-unit step";
  EXPECT_NEAR(c.x / 65536.0, 256 - 16, 0.5) << "stopped by the east wall, its radius away";
}

TEST_F(PreviewRoomTest, EditsInViewChangeTheTablesAndOnlyMadeChanges) {
  Load(TwoStepRoom());
  BuildInMemory();
  // The step seen from the west: its second side.
  ViewHit step{ViewHit::WALL, ViewHit::LOWER, -1, 0, -1};
  for (size_t i = 0; i < world.segs.size(); i++)
    if (world.segs[i].linedef == 6 && world.segs[i].side == 1) step.seg = (int)i;
  ASSERT_GE(step.seg, 0);
  // The lower part of the step moves the floor beyond it.
  EXPECT_TRUE(ChangeHitHeight(world, step, 8));
  EXPECT_EQ(Sectors[1].floorh, 24);
  ViewHit floor{ViewHit::FLOOR, 0, -1, 0, -1};
  EXPECT_TRUE(ChangeHitHeight(world, floor, -1));
  EXPECT_EQ(Sectors[0].floorh, -1);
  EXPECT_TRUE(ChangeHitLight(world, floor, 16));
  EXPECT_EQ(Sectors[0].light, EditSector(0, 128).light + 16);
  ViewClipboard clip;
  EXPECT_FALSE(CopyHitTexture(world, step, &clip)) << "the step's lower part has no texture yet";
  ViewHit wall{ViewHit::WALL, ViewHit::MIDDLE, -1, 0, -1};
  for (size_t i = 0; i < world.segs.size(); i++)
    if (world.segs[i].linedef == 0) wall.seg = (int)i;
  EXPECT_TRUE(CopyHitTexture(world, wall, &clip));
  EXPECT_EQ(clip.texture, "STARTAN3");
  EXPECT_TRUE(PasteHitTexture(world, step, clip));
  EXPECT_EQ(std::string(SideDefs[7].tex2, 8), std::string("STARTAN3", 8));
  EXPECT_EQ(MadeChanges, 1);
  EXPECT_EQ(MadeMapChanges, 0);
  // The light stays within 0 to 255.
  Sectors[0].light = 250;
  EXPECT_TRUE(ChangeHitLight(world, floor, 16));
  EXPECT_EQ(Sectors[0].light, 255);
  EXPECT_FALSE(ChangeHitLight(world, floor, 16));
}

TEST_F(PreviewRoomTest, AligningRunsTheOffsetsOnAlongTheWallsToTheRight) {
  Load(TwoStepRoom());
  BuildInMemory();
  // From the west wall, clockwise round the room back to it.
  ViewHit wall{ViewHit::WALL, ViewHit::MIDDLE, -1, 0, -1};
  for (size_t i = 0; i < world.segs.size(); i++)
    if (world.segs[i].linedef == 0) wall.seg = (int)i;
  SideDefs[0].xoff = 5;
  EXPECT_EQ(AlignHitRun(world, wall, g), 5);
  // Kept below the texture's width of 64.
  const int16_t lengths[] = {256, 128, 128, 256, 128};  // linedefs 0 to 4
  int16_t offset = 5;
  for (int i = 1; i <= 5; i++) {
    offset = (int16_t)((offset + lengths[i - 1]) % 64);
    EXPECT_EQ(SideDefs[i].xoff, offset) << "sidedef " << i;
  }
  EXPECT_EQ(SideDefs[7].xoff, 0) << "the step's side is not part of the run";
}

}  // namespace
