// Drawing lines on small maps: the linedefs and sectors a chain of points
// makes, the sides' orientation and textures, and a level the checker still
// finds nothing wrong with.
#include <gtest/gtest.h>

#include <functional>

#include "checks_fixture.h"
#include "objects_fixture.h"
#include "objects/drawing.h"
#include "objects/objects.h"
#include "objects/selection.h"

namespace {

// Drives DrawLines on small installed maps and reads the result straight from the global level
// tables (LineDefs, SideDefs, Sectors). One table of cases holds the shapes: each map must be free
// of faults before the drawing and again after it, and a case can add its own checks on sectors,
// flags and textures. SectorAt answers which sector lies at a point, so the checks need not know
// which part of a split keeps the old number. Separate tests cover steps between heights, snapping
// of points, and a line closed into a room by a later call.
class LineDrawingTest : public CheckTest {};

// The sector around a point: the side facing it of the nearest linedef
// that a ray to the east meets (the picker keeps to the map's old bounds).
int16_t SectorAt(int16_t x, int16_t y) {
  // The quarter unit keeps the ray off the whole-number coordinates of vertices, so it cannot run
  // exactly through one and count two linedefs or none there.
  double px = x + 0.25, py = y + 0.25, best = 1e9;
  int16_t sector = -1;
  for (int16_t l = 0; l < NumLineDefs; l++) {
    const Vertex &a = Vertexes[LineDefs[l].start], &b = Vertexes[LineDefs[l].end];
    // Only a linedef with one end above the ray and one below can be crossed. Horizontal ones are
    // skipped here too, which keeps the division by b.y - a.y from being by zero.
    if ((a.y > py) == (b.y > py)) continue;
    double cx = a.x + (py - a.y) * (b.x - a.x) / double(b.y - a.y);
    if (cx <= px || cx >= best) continue;
    best = cx;
    // The sign of the cross product tells the side of a->b the point is on. For (256, 256)->(256,
    // 0) and the point (128, 128) it is 0 - (-256) * (128.25 - 256) = -32704, so the point is on
    // the right, where the first sidedef faces.
    bool right = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x) < 0;
    int16_t sd = right ? LineDefs[l].sidedef1 : LineDefs[l].sidedef2;
    // The result stays -1 if the ray meets nothing, and becomes -1 if the nearest linedef has no
    // sidedef facing the point. A farther linedef is not tried instead.
    sector = sd >= 0 ? SideDefs[sd].sector : int16_t(-1);
  }
  return sector;
}

// A name of eight characters fills the field and has no NUL after it, hence the bounded length.
std::string Name(const char field[8]) { return std::string(field, strnlen(field, 8)); }

EditMap EmptyMap() { return EditMap(); }

// Two rooms whose shared wall has the lower texture the step needs.
EditMap SoundTwoRoomsMap() {
  EditMap m = TwoRoomsMap();
  // Sidedef 4 is the second side of the shared linedef 3. Without the texture, the check for
  // faults made before the drawing would already stop the test.
  SetName(m.sidedefs[4].tex2, "STARTAN3");
  return m;
}

// Faults of the drawn level that no drawing should leave.
std::vector<std::string> SideFaults() {
  std::vector<std::string> out;
  for (int16_t l = 0; l < NumLineDefs; l++) {
    const LineDef &ld = LineDefs[l];
    if (ld.sidedef1 < 0 && ld.sidedef2 >= 0) out.push_back("linedef " + std::to_string(l) + " has only a second side");
    // Bit 1 is the impassible flag and 4 the two-sided one, so flags 5 on a two-sided linedef is
    // reported and 4 is not. A linedef with no sides at all passes both tests, as an open line in
    // the void needs.
    if (ld.sidedef1 >= 0 && ld.sidedef2 >= 0 && ld.flags != 4 && (ld.flags & 1))
      out.push_back("linedef " + std::to_string(l) + " is two-sided but impassible");
  }
  return out;
}

// A closed shape repeats its first point at the end of points. The map is a function so that each
// case starts from a fresh copy.
struct DrawCase {
  const char *name;
  EditMap (*map)();
  std::vector<DrawPoint> points;
  // What DrawResult must report: linedefs and sectors count those added, split the cuts made in
  // existing linedefs. A room set against a wall at (256, 64) and (256, 192) cuts that one wall
  // twice, giving split 2.
  int16_t linedefs, sectors, split;
  // Further checks on the level drawn; before is the map as installed.
  std::function<void(const EditMap &before)> expect;
};

TEST_F(LineDrawingTest, ShapesMakeClosedSectorsTheCheckerAccepts) {
  std::vector<DrawCase> cases = {
      {"a room in the void, clockwise",
       EmptyMap,
       {{0, 0}, {0, 256}, {256, 256}, {256, 0}, {0, 0}},
       4,
       1,
       0,
       [](const EditMap &) {
         ASSERT_EQ(NumSectors, 1);
         EXPECT_EQ(Sectors[0].floorh, DefaultFloorHeight);
         EXPECT_EQ(Sectors[0].ceilh, DefaultCeilingHeight);
         EXPECT_EQ(Name(Sectors[0].floort), DefaultFloorTexture);
         EXPECT_EQ(Sectors[0].light, 255);
         for (int16_t l = 0; l < NumLineDefs; l++) {
           EXPECT_EQ(LineDefs[l].flags, 1);
           EXPECT_EQ(LineDefs[l].sidedef2, -1);
           ASSERT_GE(LineDefs[l].sidedef1, 0);
           EXPECT_EQ(Name(SideDefs[LineDefs[l].sidedef1].tex3), "STARTAN3");
           EXPECT_EQ(Name(SideDefs[LineDefs[l].sidedef1].tex1), "-");
         }
         EXPECT_EQ(SectorAt(128, 128), 0);
       }},
      {"a room in the void, counter-clockwise, closed by its first point",
       EmptyMap,
       {{0, 0}, {256, 0}, {256, 256}, {0, 256}, {0, 0}},
       4,
       1,
       0,
       [](const EditMap &) { EXPECT_EQ(SectorAt(128, 128), 0); }},
      {"a room off an existing wall",
       RoomMap,
       {{256, 64}, {384, 64}, {384, 192}, {256, 192}},
       3,
       1,
       2,
       [](const EditMap &) {
         EXPECT_EQ(SectorAt(128, 128), 0);
         EXPECT_EQ(SectorAt(320, 128), 1) << DescribeMap(CurrentMap());
         // This point is level with the wall above the opening, which spans y 64 to 192, so the
         // ray must meet the upper piece and still find the old room on it.
         EXPECT_EQ(SectorAt(128, 240), 0);
         // The piece of the wall between the rooms became the door way.
         int ways = 0;
         for (int16_t l = 0; l < NumLineDefs; l++)
           if (LineDefs[l].sidedef2 >= 0) {
             ways++;
             EXPECT_EQ(LineDefs[l].flags, 4);
             EXPECT_EQ(Name(SideDefs[LineDefs[l].sidedef1].tex3), "-");
             EXPECT_EQ(Name(SideDefs[LineDefs[l].sidedef2].tex3), "-");
           }
         EXPECT_EQ(ways, 1);
       }},
      {"a line across a sector splits it, both parts alike",
       RoomMap,
       {{128, 0}, {128, 256}},
       1,
       1,
       2,
       [](const EditMap &before) {
         int16_t a = SectorAt(64, 128), b = SectorAt(192, 128);
         EXPECT_NE(a, b);
         // Which half takes the new number is left open, but one of them must keep sector 0.
         EXPECT_TRUE(a == 0 || b == 0);
         ASSERT_EQ(NumSectors, 2);
         EXPECT_EQ(memcmp(&Sectors[1], &before.sectors[0], sizeof(Sector)), 0);
         // The dividing line is expected last in the table, after the pieces that the two wall
         // cuts added.
         const LineDef &ld = LineDefs[NumLineDefs - 1];
         EXPECT_EQ(ld.flags, 4);
         ASSERT_GE(ld.sidedef2, 0);
         EXPECT_EQ(Name(SideDefs[ld.sidedef1].tex3), "-");
       }},
      {"a diagonal from corner to corner uses the vertices",
       RoomMap,
       {{0, 0}, {256, 256}},
       1,
       1,
       0,
       [](const EditMap &) {
         EXPECT_EQ(NumVertexes, 4);
         EXPECT_NE(SectorAt(200, 50), SectorAt(50, 200));
       }},
      {"a shape inside a sector is a sector within it",
       RoomMap,
       {{64, 64}, {64, 192}, {192, 192}, {192, 64}, {64, 64}},
       4,
       1,
       0,
       [](const EditMap &before) {
         EXPECT_EQ(SectorAt(128, 128), 1);
         EXPECT_EQ(SectorAt(32, 32), 0);
         EXPECT_EQ(memcmp(&Sectors[1], &before.sectors[0], sizeof(Sector)), 0);
         // RoomMap has linedefs 0 to 3, so the drawn ones start at 4.
         for (int16_t l = 4; l < NumLineDefs; l++) {
           const LineDef &ld = LineDefs[l];
           ASSERT_GE(ld.sidedef2, 0);
           EXPECT_EQ(SideDefs[ld.sidedef1].sector, 1) << "the first side faces into the new sector";
           EXPECT_EQ(SideDefs[ld.sidedef2].sector, 0);
         }
       }},
      {"a line across a room with a pillar: the pillar goes with its part",
       PillarMap,
       {{0, 96}, {512, 96}},
       1,
       1,
       2,
       [](const EditMap &) {
         int16_t north = SectorAt(64, 400), south = SectorAt(64, 48);
         EXPECT_NE(north, south);
         // The pillar's walls are linedefs 4 to 7. The drawn line never touches them, yet their
         // sidedefs must name whichever sector the northern part ended up with.
         for (int16_t l = 4; l < 8; l++) EXPECT_EQ(SideDefs[LineDefs[l].sidedef1].sector, north);
       }},
      {"a line across two rooms splits the wall between them too",
       SoundTwoRoomsMap,
       {{128, 0}, {384, 256}},
       2,
       2,
       3,
       [](const EditMap &) {
         // The line is y = x - 128. It crosses the shared wall at (256, 128), so three walls are
         // cut and two linedefs drawn; each pair of points here lies on both sides of it within
         // one room.
         EXPECT_NE(SectorAt(200, 40), SectorAt(60, 200));
         EXPECT_NE(SectorAt(300, 200), SectorAt(460, 60));
         EXPECT_EQ(NumSectors, 4);
       }},
      {"a new room around an existing one",
       RoomMap,
       {{-128, -128}, {-128, 384}, {384, 384}, {384, -128}, {-128, -128}},
       4,
       1,
       0,
       [](const EditMap &) {
         EXPECT_EQ(SectorAt(128, 128), 0);
         EXPECT_EQ(SectorAt(-64, 128), 1);
         // The old walls had no second side. Each gains one facing the new room and turns from
         // flags 1 to 4, while its first side stays with sector 0.
         for (int16_t l = 0; l < 4; l++) {
           EXPECT_EQ(LineDefs[l].flags, 4);
           ASSERT_GE(LineDefs[l].sidedef2, 0);
           EXPECT_EQ(SideDefs[LineDefs[l].sidedef2].sector, 1);
         }
       }},
      {"a line along an existing wall adds nothing", RoomMap, {{0, 0}, {256, 0}}, 0, 0, 0, nullptr},
  };
  for (const DrawCase &c : cases) {
    SCOPED_TRACE(c.name);
    EditMap before = c.map();
    InstallMap(before);
    ASSERT_EQ(Describe(FindLevelFaults()), std::vector<std::string>{});
    DrawResult r;
    ASSERT_TRUE(DrawLines(c.points, &r));
    EXPECT_EQ(r.linedefs, c.linedefs);
    EXPECT_EQ(r.sectors, c.sectors);
    EXPECT_EQ(r.split, c.split);
    // A drawing that adds nothing must not mark the map as changed.
    EXPECT_EQ(MadeMapChanges, c.linedefs > 0 ? 1 : 0);
    EXPECT_EQ(Describe(FindLevelFaults()), std::vector<std::string>{});
    EXPECT_EQ(SideFaults(), std::vector<std::string>{});
    EXPECT_TRUE(AllSectorsClosed(CurrentMap()));
    InvariantContext context;
    context.keeps_sectors_closed = true;
    EXPECT_EQ(CheckMapInvariants(context), std::vector<std::string>{});
    if (c.expect) c.expect(before);
    ForgetLevelData();
    // The counters are global, so they are cleared for the next case's check of MadeMapChanges.
    MadeChanges = MadeMapChanges = 0;
  }
}

TEST_F(LineDrawingTest, DifferentHeightsGetUpperAndLowerTextures) {
  // A room drawn off the wall of a room with other heights (a shape drawn
  // inside a sector copies it, so only here do the heights differ).
  EditMap m = RoomMap();
  m.sectors[0].floorh = 32;
  m.sectors[0].ceilh = 96;
  InstallMap(m);
  DrawResult r;
  ASSERT_TRUE(DrawLines({{256, 64}, {384, 64}, {384, 192}, {256, 192}}, &r));
  ASSERT_EQ(NumSectors, 2);
  for (int16_t l = 0; l < NumLineDefs; l++) {
    const LineDef &ld = LineDefs[l];
    if (ld.sidedef2 < 0) continue;
    // The sides are told apart by sector number, as the test does not fix which way the opening's
    // linedef runs.
    const SideDef &room = SideDefs[ld.sidedef1].sector == 0 ? SideDefs[ld.sidedef1] : SideDefs[ld.sidedef2];
    const SideDef &added = SideDefs[ld.sidedef1].sector == 0 ? SideDefs[ld.sidedef2] : SideDefs[ld.sidedef1];
    // The new room (floor 0, ceiling 400) is lower and higher: its side
    // shows both steps, with the old wall's texture.
    EXPECT_EQ(Name(added.tex1), "STARTAN3");
    EXPECT_EQ(Name(added.tex2), "STARTAN3");
    EXPECT_EQ(Name(room.tex1), "-");
    EXPECT_EQ(Name(room.tex2), "-");
  }
  EXPECT_EQ(Describe(FindLevelFaults()), std::vector<std::string>{});
}

TEST_F(LineDrawingTest, PointsSnapToVerticesAndLineDefs) {
  InstallMap(RoomMap());
  struct Case {
    const char *name;
    // x, y is the raw position, gx, gy the grid point for it, and a grid of 0 means none. (5, -4)
    // is about 6.4 units from the corner, (253, 70) is 3 from the wall, and (100, 100) is 100 from
    // the nearest wall.
    int16_t x, y, gx, gy, grid;
    DrawPoint expected;
  } cases[] = {
      {"near a vertex: the vertex", 5, -4, 0, 0, 8, {0, 0}},
      {"near a wall: the grid point along it", 253, 70, 256, 64, 64, {256, 64}},
      {"near a wall without a grid: the nearest point on it", 253, 70, 253, 70, 0, {256, 70}},
      {"in the open: the grid point", 100, 100, 96, 96, 32, {96, 96}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DrawPoint p = SnapDrawPoint(c.x, c.y, c.gx, c.gy, c.grid, 8);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

TEST_F(LineDrawingTest, AnOpenLineInTheVoidStaysWithoutSides) {
  InstallMap(EmptyMap());
  DrawResult r;
  ASSERT_TRUE(DrawLines({{0, 0}, {128, 0}}, &r));
  EXPECT_EQ(r.linedefs, 1);
  EXPECT_EQ(r.sectors, 0);
  ASSERT_EQ(NumLineDefs, 1);
  EXPECT_EQ(LineDefs[0].sidedef1, -1);
  EXPECT_EQ(LineDefs[0].sidedef2, -1);
  // Closing it later makes the room, the first line included.
  ASSERT_TRUE(DrawLines({{128, 0}, {128, 128}, {0, 128}, {0, 0}}, &r));
  EXPECT_EQ(r.sectors, 1);
  EXPECT_EQ(SideFaults(), std::vector<std::string>{});
  // The room lies to the left of linedef 0 as first drawn, from (0, 0) to (128, 0), so as a
  // one-sided wall it has to be turned round for its only side to be the first.
  EXPECT_GE(LineDefs[0].sidedef1, 0);
  EXPECT_TRUE(AllSectorsClosed(CurrentMap()));
}

}  // namespace
