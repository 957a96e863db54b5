// Copying a selection, dragging it, and rotating and scaling it.
#include <gtest/gtest.h>

#include "objects_fixture.h"

namespace {

// Checks copying, dragging and rotating or scaling of selected map objects through tables of
// cases. A row holds a starting map, an optional edit to it, a selection, the operation, and a
// function that edits the starting map into the expected one; RunAll works through the rows. The
// expected edits spell out new indices by hand, so they depend on the order in which the operation
// appends vertices, linedefs, sidedefs and sectors, and on the sizes of the fixture maps.
class CopyMoveTest : public ObjectsTest {};

// Degrees as the miscellaneous menu turns them into radians.
constexpr double kDegree = 0.0174533;

// Builds an expected linedef with zeros in the two fields between flags and sidedefs. Leaving out
// sd2 gives -1, a line without a second side.
LineDef L(int16_t start, int16_t end, int16_t flags, int16_t sd1, int16_t sd2 = -1) {
  return LineDef{start, end, flags, 0, 0, sd1, sd2};
}

// Takes the sidedef by value, so the changed sector lands in the copy and the map's own entry
// stays as it was.
SideDef WithSector(SideDef s, int16_t sector) {
  s.sector = sector;
  return s;
}

TEST_P(CopyMoveTest, Copy) {
  // The inner lambda captures kind by value because it outlives the call to copy that made it.
  auto copy = [](int16_t kind) { return [=](SelPtr *list) { CopyObjects(kind, *list); }; };
  std::vector<OpCase> cases = {
      {"a thing at its own position",
       RoomMap,
       nullptr,
       KIND_THING,
       {0},
       copy(KIND_THING),
       [](EditMap &m) { m.things.push_back(m.things[0]); },
       1,
       0,
       {1}},
      {"vertices, rounded down",
       RoomMap,
       [](EditMap &m) {
         m.vertexes[3] = {3, 251};
       },
       KIND_VERTEX,
       {1, 3},
       copy(KIND_VERTEX),
       [](EditMap &m) {
         // Vertex 1 is on the grid already and keeps (256, 0). Vertex 3 was set to (3, 251), so
         // its copy lands at (0, 248), both multiples of 8, while the original stays off the grid.
         m.vertexes.insert(m.vertexes.end(), {{256, 0}, {0, 248}});
       },
       1,
       1,
       {4, 5},
       true},
      {"two linedefs sharing a vertex share its copy",
       RoomMap,
       nullptr,
       KIND_LINEDEF,
       {0, 1},
       copy(KIND_LINEDEF),
       [](EditMap &m) {
         // Two lines have four ends, but only three vertices are appended, as 4, 5 and 6. Both new
         // lines name vertex 5, the copy of the corner they share.
         m.vertexes.insert(m.vertexes.end(), {{256, 256}, {0, 256}, {0, 0}});
         // Copied linedefs come without sidedefs: both sides are -1, although the flags are kept.
         m.linedefs.insert(m.linedefs.end(), {L(6, 5, 1, -1), L(5, 4, 1, -1)});
       },
       1,
       1,
       {4, 5},
       true},
      {"a sector beside an unselected one",
       TwoRoomsMap,
       nullptr,
       KIND_SECTOR,
       {0},
       copy(KIND_SECTOR),
       [](EditMap &m) {
         m.vertexes.insert(m.vertexes.end(), {{0, 256}, {0, 0}, {256, 256}, {256, 0}});
         // New vertices are numbered from 6 and new sidedefs from 8. The first line is the
         // two-sided one, with sides 8 and 9; the other three take one side each, 10 to 12.
         m.linedefs.insert(m.linedefs.end(), {L(9, 8, 4, 8, 9), L(9, 7, 1, 10), L(6, 8, 1, 11), L(7, 6, 1, 12)});
         // The copy of the side facing sector 1 still faces it.
         std::vector<SideDef> sides = Pick(m.sidedefs, {3, 4, 2, 1, 0});
         // The map had sectors 0 and 1, so the copy is number 2. Starting at index 1 leaves out
         // the copy of sidedef 3, which becomes sidedef 8.
         for (size_t i = 1; i < sides.size(); i++) sides[i].sector = 2;
         m.sidedefs.insert(m.sidedefs.end(), sides.begin(), sides.end());
         m.sectors.push_back(m.sectors[0]);
       },
       1,
       1,
       {2}},
      {"both sectors of two rooms",
       TwoRoomsMap,
       nullptr,
       KIND_SECTOR,
       {0, 1},
       copy(KIND_SECTOR),
       [](EditMap &m) {
         m.vertexes.insert(m.vertexes.end(), {{0, 256}, {0, 0}, {256, 256}, {512, 256}, {256, 0}, {512, 0}});
         m.linedefs.insert(m.linedefs.end(), {L(11, 10, 1, 8), L(9, 11, 1, 9), L(8, 9, 1, 10), L(10, 8, 4, 11, 12),
                                              L(10, 7, 1, 13), L(6, 8, 1, 14), L(7, 6, 1, 15)});
         std::vector<SideDef> sides = Pick(m.sidedefs, {7, 6, 5, 3, 4, 2, 1, 0});
         // The picked order puts the four sides of old sector 1 first and those of old sector 0
         // last, so they go to new sectors 3 and 2. The shared line's sides, 11 and 12, are
         // entries 3 and 4 of this list and therefore end up in different new sectors.
         for (size_t i = 0; i < sides.size(); i++) sides[i].sector = i < 4 ? 3 : 2;
         m.sidedefs.insert(m.sidedefs.end(), sides.begin(), sides.end());
         m.sectors.insert(m.sectors.end(), {m.sectors[0], m.sectors[1]});
       },
       1,
       1,
       {2, 3},
       true},
      {"a shared sidedef is copied for each linedef, a missing one not at all",
       LeftoversMap,
       nullptr,
       KIND_SECTOR,
       {0},
       copy(KIND_SECTOR),
       [](EditMap &m) {
         m.vertexes.insert(m.vertexes.end(), {{0, 256}, {0, 0}, {256, 256}, {256, 0}});
         LineDef south = L(11, 9, 1, 9);
         m.linedefs.insert(m.linedefs.end(), {L(11, 10, 4, 7, 8), south, L(8, 10, 1, 10), L(9, 8, 1, 11)});
         // Sidedef 0 appears twice because two of the copied lines used it; each gets its own
         // copy, 10 and 11. The braced list copies its elements before the insertion starts, so
         // growing the vector cannot disturb them.
         m.sidedefs.insert(m.sidedefs.end(), {m.sidedefs[2], WithSector(m.sidedefs[3], 3), WithSector(m.sidedefs[1], 3),
                                              WithSector(m.sidedefs[0], 3), WithSector(m.sidedefs[0], 3)});
         m.sectors.push_back(m.sectors[0]);
       },
       1,
       1,
       {3}},
      {"nothing for no selection", RoomMap, nullptr, 0, {}, copy(KIND_SECTOR), nullptr, 0, 0, {}},
      {"refused before anything when a table would pass 32767",
       RoomMap,
       [](EditMap &m) {
         // The two lines need three new vertices, and 32766 + 3 = 32769 is past the limit.
         m.vertexes.resize(32766, Vertex{8, 8});
       },
       KIND_LINEDEF,
       {0, 1},
       copy(KIND_LINEDEF),
       nullptr,
       0,
       0,
       {0, 1},
       false,
       1},
  };
  RunAll(cases);
}

TEST_P(CopyMoveTest, Move) {
  // Each step: pointer, grid, whether the list is given, the result.
  struct Step {
    int16_t x, y, grid;
    // False passes a null list, which starts a drag by setting the reference point; true moves the
    // selection by the distance from that reference.
    bool list;
    int16_t result;
  };
  auto drag = [](int16_t kind, std::vector<Step> steps) {
    return [=](SelPtr *list) {
      // The steps must run in order, since each one is measured from the reference left by those
      // before it.
      for (const Step &s : steps)
        EXPECT_EQ(MoveObjectsToCoords(kind, s.list ? *list : nullptr, s.x, s.y, s.grid), s.result)
            << "step to (" << s.x << ", " << s.y << ")";
    };
  };
  // A refused step leaves the reference alone. In the far thing's drag, 13000 and 14000 would take
  // x from 20128 past 32767; the following 12000 still counts from 0 and gives 32128.
  std::vector<OpCase> cases = {
      {"the reference snaps to the grid; a step within the grid moves nothing",
       RoomMap,
       nullptr,
       KIND_THING,
       {0},
       drag(KIND_THING, {{-3, 5, 8, false, 1}, {1, 7, 8, true, 0}, {5, 7, 8, true, 1}}),
       [](EditMap &m) { m.things[0].xpos = 136; },
       1,
       0,
       {0},
       true},
      {"a vertex without grid",
       RoomMap,
       nullptr,
       KIND_VERTEX,
       {2},
       drag(KIND_VERTEX, {{100, 100, 0, false, 1}, {117, 93, 0, true, 1}}),
       [](EditMap &m) {
         // With grid 0 the raw pointer distance counts: (117 - 100, 93 - 100) = (17, -7), so (256,
         // 256) becomes (273, 249).
         m.vertexes[2] = {273, 249};
       },
       1,
       1,
       {2},
       true},
      {"a shared vertex of two linedefs moves once",
       RoomMap,
       nullptr,
       KIND_LINEDEF,
       {0, 1},
       drag(KIND_LINEDEF, {{0, 0, 0, false, 1}, {64, 32, 0, true, 1}}),
       [](EditMap &m) {
         m.vertexes[0] = {64, 32};
         // This is the shared vertex. Moved once for each line, it would end at (128, 320).
         m.vertexes[3] = {64, 288};
         m.vertexes[2] = {320, 288};
       },
       1,
       1,
       {0, 1},
       true},
      {"a sector drags every vertex around it",
       TwoRoomsMap,
       nullptr,
       KIND_SECTOR,
       {1},
       drag(KIND_SECTOR, {{7, 7, 16, false, 1}, {20, -9, 16, true, 1}}),
       [](EditMap &m) {
         // On a grid of 16 the pointer snaps to the nearest point: (7, 7) to (0, 0), then (20, -9)
         // to (16, -16). That difference is added to all four corners.
         for (int v : {1, 2, 4, 5}) {
           m.vertexes[v].x += 16;
           m.vertexes[v].y -= 16;
         }
       },
       1,
       1,
       {1},
       true},
      {"steps off the map are refused with one beep a drag",
       FarRoomMap,
       nullptr,
       KIND_THING,
       {0},
       drag(KIND_THING, {{0, 0, 0, false, 1},
                         {13000, 0, 0, true, 0},
                         {14000, 0, 0, true, 0},
                         {12000, 0, 0, true, 1},
                         {0, 0, 0, false, 1},
                         {1000, 0, 0, true, 0}}),
       [](EditMap &m) { m.things[0].xpos = 32128; },
       1,
       0,
       {0},
       true,
       2},
      {"a sector that would leave the map stays",
       FarRoomMap,
       nullptr,
       KIND_SECTOR,
       {0},
       drag(KIND_SECTOR, {{0, 0, 8, false, 1}, {-8, 13000, 8, true, 0}}),
       nullptr,
       0,
       0,
       {0},
       true,
       1},
      {"sidedefs do not move",
       TwoRoomsMap,
       nullptr,
       KIND_SIDEDEF,
       {0},
       drag(KIND_SIDEDEF, {{0, 0, 0, false, 1}, {64, 0, 0, true, 1}}),
       nullptr,
       0,
       0,
       {0}},
  };
  RunAll(cases);
}

// Things at (64, 64) and (130, -6): their centre (97, 29) is off the grid.
void OffGridThings(EditMap &m) { m.things = {{64, 64, 0, 1, 7}, {130, -6, 0, 1, 7}}; }

std::function<void(SelPtr *)> FourQuarterTurns(int16_t kind) {
  return [=](SelPtr *list) {
    // Each turn starts from the rounded result of the one before, so a rounding error or a
    // drifting centre would add up over the four calls.
    for (int n = 0; n < 4; n++) RotateAndScaleObjects(kind, *list, 90 * kDegree, 1.0);
  };
}

TEST_P(CopyMoveTest, RotateAndScale) {
  auto rotate = [](int16_t kind, double angle, double scale) {
    return [=](SelPtr *list) { RotateAndScaleObjects(kind, *list, angle, scale); };
  };
  // The refusals follow from the numbers: at scale 100 a corner 128 from the centre at 20128 would
  // reach 32928, beyond 32767, and at scale 0 both ends of a line fall on its middle.
  std::vector<OpCase> cases = {
      {"things: rounded to the nearest",
       RoomMap,
       [](EditMap &m) {
         m.things = {{0, 0, 0, 1, 7}, {100, 0, 0, 1, 7}};
       },
       KIND_THING,
       {0, 1},
       rotate(KIND_THING, 90 * kDegree, 1.0),
       [](EditMap &m) {
         // The centre is (50, 0), and a positive angle turns counter-clockwise, taking the offset
         // (-50, 0) to (0, -50). Because kDegree is itself rounded, the sine falls just short of
         // 1, and cutting off the fraction could give -49.
         m.things[0].xpos = 50;
         m.things[0].ypos = -50;
         m.things[1].xpos = 50;
         m.things[1].ypos = 50;
       },
       1,
       0,
       {0, 1}},
      {"vertices doubled about their centre, to multiples of 8",
       RoomMap,
       nullptr,
       KIND_VERTEX,
       {0, 1, 2, 3},
       rotate(KIND_VERTEX, 0, 2.0),
       [](EditMap &m) {
         // The centre is (128, 128), so a corner offset of 128 grows to 256, giving 128 - 256 =
         // -128 and 128 + 256 = 384.
         m.vertexes = {{-128, -128}, {384, -128}, {384, 384}, {-128, 384}};
       },
       1,
       1,
       {0, 1, 2, 3},
       true},
      {"a sector far out: the centre takes 32-bit sums",
       FarRoomMap,
       nullptr,
       KIND_SECTOR,
       {0},
       rotate(KIND_SECTOR, 45 * kDegree, 1.0),
       [](EditMap &m) {
         // Offsets of 128 on both axes turn into about 181 on one. 20128 - 181 = 19947 goes to
         // 19944 and 20128 + 181 = 20309 to 20312, the nearest multiples of 8.
         m.vertexes = {{20128, 19944}, {20312, 20128}, {20128, 20312}, {19944, 20128}};
       },
       1,
       1,
       {0},
       true},
      {"a linedef turns about its middle",
       RowOfThreeMap,
       nullptr,
       KIND_LINEDEF,
       {3},
       rotate(KIND_LINEDEF, 90 * kDegree, 1.0),
       [](EditMap &m) {
         m.vertexes[1] = {384, 128};
         m.vertexes[5] = {128, 128};
       },
       1,
       1,
       {3},
       true},
      {"a scale that leaves the map is refused",
       FarRoomMap,
       nullptr,
       KIND_SECTOR,
       {0},
       rotate(KIND_SECTOR, 0, 100.0),
       nullptr,
       0,
       0,
       {0},
       true,
       1,
       "key Enter",
       "Cannot rotate or scale the selection:",
       "it would leave the map's coordinates"},
      {"a scale that pulls a linedef's ends together is refused",
       RoomMap,
       nullptr,
       KIND_LINEDEF,
       {0},
       rotate(KIND_LINEDEF, 0, 0.0),
       nullptr,
       0,
       0,
       {0},
       true,
       1,
       "key Enter",
       "Cannot rotate or scale the selection:",
       "LineDef #0 would have no length"},
      {"nothing for no selection", RoomMap, nullptr, 0, {}, rotate(KIND_VERTEX, 1.0, 2.0), nullptr, 0, 0, {}},
      // No turn moves nothing; four quarter turns come back to the start.
      {"things: 0 degrees at 100 %",
       RoomMap,
       OffGridThings,
       KIND_THING,
       {0, 1},
       rotate(KIND_THING, 0, 1.0),
       nullptr,
       0,
       0,
       {0, 1}},
      {"vertices off the grid: 0 degrees at 100 %",
       RoomMap,
       [](EditMap &m) {
         // Rounding to multiples of 8 would pull this vertex to (0, 8), so the row shows that a
         // turn of 0 at scale 1 skips it.
         m.vertexes[0] = {3, 5};
       },
       KIND_VERTEX,
       {0, 1, 2, 3},
       rotate(KIND_VERTEX, 0, 1.0),
       nullptr,
       0,
       0,
       {0, 1, 2, 3},
       true},
      {"things: four turns of 90 degrees",
       RoomMap,
       OffGridThings,
       KIND_THING,
       {0, 1},
       FourQuarterTurns(KIND_THING),
       nullptr,
       1,
       0,
       {0, 1}},
      {"vertices: four turns of 90 degrees",
       RoomMap,
       nullptr,
       KIND_VERTEX,
       {0, 1, 2, 3},
       FourQuarterTurns(KIND_VERTEX),
       nullptr,
       1,
       1,
       {0, 1, 2, 3},
       true},
      {"a sector: four turns of 90 degrees",
       RowOfThreeMap,
       nullptr,
       KIND_SECTOR,
       {1},
       FourQuarterTurns(KIND_SECTOR),
       nullptr,
       1,
       1,
       {1},
       true},
  };
  RunAll(cases);
}

// Bool() supplies false and true, so each TEST_P above runs twice, with HeapName naming the two
// variants.
INSTANTIATE_TEST_SUITE_P(Heap, CopyMoveTest, ::testing::Bool(), HeapName);

}  // namespace
