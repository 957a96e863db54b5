// The selection list, picking, box selection and the highlights.
#include <gtest/gtest.h>

#include <vector>

#include "edit_maps.h"
#include "gfx_fixture.h"
#include "level/levels.h"
#include "objects/selection.h"
#include "level/swapmem.h"
#include "core/zel.h"

namespace {

// Tests the linked list of selected object numbers, picking an object from a small box, selecting
// objects in a larger box, and drawing highlights. The list tests build lists through SelectObject
// and compare them as plain vectors. The picking tests install a small map into the global level
// tables, call the function under test and forget the level afterwards; damaged maps and tables
// put out to disk go through the same calls. The highlight tests read single pixels or whole
// snapshots of the headless screen, relying on XOR drawing over a known background.
std::vector<int> Numbers(SelPtr list) {
  std::vector<int> out;
  for (SelPtr cur = list; cur; cur = cur->next) out.push_back(cur->objnum);
  return out;
}

// Selects the numbers in the order given, and as SelectObject puts a number in front, the list
// comes out reversed: {3, 7, 0, 12} reads back as 12, 0, 7, 3. The caller owns the result and
// releases it with ForgetSelection.
SelPtr ListOf(std::initializer_list<int16_t> numbers) {
  SelPtr list = nullptr;
  for (int16_t n : numbers) SelectObject(&list, n);
  return list;
}

}  // namespace

TEST(SelectionList, NewestFirstAndUnselectAnywhere) {
  SelPtr list = ListOf({3, 7, 0, 12});
  EXPECT_EQ(Numbers(list), (std::vector<int>{12, 0, 7, 3}));
  // The cases share one list and each starts from what the one before left, so their order
  // matters: 12 is the head only because 0 went from the middle first, and the second 7 meets a
  // list that is already null.
  struct Case {
    int16_t gone;
    std::vector<int> left;
  } cases[] = {
      {0, {12, 7, 3}},  // middle
      {12, {7, 3}},     // head
      {3, {7}},         // tail
      {99, {7}},        // not held: unchanged
      {7, {}},          // last one
      {7, {}},          // on the empty list
  };
  for (const Case &c : cases) {
    UnSelectObject(&list, c.gone);
    EXPECT_EQ(Numbers(list), c.left) << "after removing " << c.gone;
  }
  EXPECT_EQ(list, nullptr);
}

TEST(SelectionList, IsSelectedAndForget) {
  SelPtr list = ListOf({5, 0, 9});
  for (int16_t n : {5, 0, 9}) EXPECT_EQ(IsSelected(list, n), 1) << n;
  for (int16_t n : {1, 4, 10, -1}) EXPECT_EQ(IsSelected(list, n), 0) << n;
  ForgetSelection(&list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(IsSelected(list, 5), 0);
  ForgetSelection(&list);  // on the empty list
  EXPECT_EQ(list, nullptr);
}

TEST(SelectionList, NegativeNumbersAreFatal) {
  SelPtr list = ListOf({2});
  // The catch blocks depend on this trap, through which a fatal error arrives as a FatalError
  // exception. ADD_FAILURE is reached only if the call returns instead of raising the error.
  FatalErrorTrap trap;
  try {
    SelectObject(&list, -1);
    ADD_FAILURE() << "SelectObject took -1";
  } catch (const FatalError &e) {
    EXPECT_STREQ(e.what(), "BUG: SelectObject called with -1");
  }
  try {
    UnSelectObject(&list, -5);
    ADD_FAILURE() << "UnSelectObject took -5";
  } catch (const FatalError &e) {
    EXPECT_STREQ(e.what(), "BUG: UnSelectObject called with -5");
  }
  // The refused numbers must leave the list as it was, with 2 still its one entry.
  EXPECT_EQ(Numbers(list), (std::vector<int>{2}));
  ForgetSelection(&list);
}

TEST(SelectionList, MaxObjectNumPerKind) {
  InstallMap(TwoRoomsMap());
  // The highest number is the table's count less one, so a kind with an empty table and a kind
  // that is not known both give -1. A caller looping from 0 to the result then does nothing in
  // either case.
  struct Case {
    int16_t kind;
    int expected;
  } cases[] = {
      {KIND_THING, NumThings - 1},
      {KIND_LINEDEF, NumLineDefs - 1},
      {KIND_SIDEDEF, NumSideDefs - 1},
      {KIND_VERTEX, NumVertexes - 1},
      {KIND_SECTOR, 1},
      {KIND_SEGMENT, 0},
      {KIND_SSECTOR, 0},
      {KIND_NODE, -1},
      {KIND_REJECT, -1},
      {0, -1},
      {-3, -1},
  };
  for (const Case &c : cases) EXPECT_EQ(GetMaxObjectNum(c.kind), c.expected) << "kind " << c.kind;
  // Forgetting the level must empty the counts as well as the tables, or the old highest numbers
  // would still be reported here.
  ForgetLevelData();
  EXPECT_EQ(GetMaxObjectNum(KIND_SECTOR), -1);
  EXPECT_EQ(GetMaxObjectNum(KIND_THING), -1);
}

// A number may be in the list once at most. {4, 8, 2} is held as 2, 8, 4; selecting 8 again gives
// 8, 2, 4, still three entries, where a plain insertion would give four and a later removal could
// leave a copy behind.
TEST(SelectionList, SelectingAHeldNumberMovesItToTheFront) {
  SelPtr list = ListOf({4, 8, 2});
  SelectObject(&list, 8);
  EXPECT_EQ(Numbers(list), (std::vector<int>{8, 2, 4}));
  SelectObject(&list, 4);
  EXPECT_EQ(Numbers(list), (std::vector<int>{4, 8, 2}));
  SelectObject(&list, 4);  // already in front
  EXPECT_EQ(Numbers(list), (std::vector<int>{4, 8, 2}));
  ForgetSelection(&list);
}

namespace {

// Builders for the picking cases: a linedef from vertex a to b with the two
// sidedefs, and a room list of vertices around which linedefs run.
LineDef Line(int16_t a, int16_t b, int16_t side1, int16_t side2 = -1, int16_t tag = 0) {
  // A sidedef number of -1 stands for a side that does not exist, which is what the second side
  // gets by default.
  return LineDef{a, b, 1, 0, tag, side1, side2};
}

// A diamond around (100, 0): left (0, 0), top (100, 100), right (200, 0),
// bottom (100, -100). Linedef 0 runs top to right (sector 0 on its facing
// side), linedef 1 right to bottom (its facing side is sector 1), so a ray
// at y 0 that ends on the right vertex tells the two apart.
EditMap DiamondMap() {
  EditMap m;
  m.vertexes = {{0, 0}, {100, 100}, {200, 0}, {100, -100}};
  // The box used with this map has its centre at (100, 0). Linedefs 2 and 3 meet y 0 at x 0,
  // behind the start of the eastward ray, so the answer rests on linedefs 0 and 1 alone.
  m.linedefs = {Line(1, 2, 0), Line(2, 3, 1), Line(3, 0, 2), Line(0, 1, 3)};
  m.sidedefs = {EditSide(0), EditSide(1), EditSide(0), EditSide(0)};
  m.sectors = {EditSector(0, 128), EditSector(0, 128)};
  return m;
}

// Two vertical linedefs on the same spot x = 256, from y 0 to 256: the
// lower number faces sector 0, the higher sector 1, both to the west.
EditMap OverlapMap() {
  EditMap m;
  m.vertexes = {{256, 0}, {256, 256}, {256, 0}, {256, 256}, {0, 0}, {0, 256}};
  // Both linedefs run north, so their second side is the one facing west, towards the ray: sidedef
  // 0 with sector 0 for the first, sidedef 1 with sector 1 for the other. They have separate
  // vertices at equal coordinates, so the tie is between crossings and not between linedefs joined
  // at a vertex.
  m.linedefs = {Line(0, 1, 2, 0), Line(2, 3, 2, 1)};
  m.sidedefs = {EditSide(0), EditSide(1), EditSide(1)};
  m.sectors = {EditSector(0, 128), EditSector(0, 128)};
  return m;
}

// A room whose east wall lies on the 16-bit edge x = 32767.
EditMap EdgeRoomMap() {
  EditMap m;
  m.vertexes = {{32000, 0}, {32767, 0}, {32767, 256}, {32000, 256}};
  // The walls run clockwise, which puts the first side of each one inside the room. The ray has to
  // reach x 32767, the largest int16_t value; a limit of one more than that would wrap to -32768
  // in 16 bits and lose the wall.
  m.linedefs = {Line(0, 3, 0), Line(3, 2, 1), Line(2, 1, 2), Line(1, 0, 3)};
  for (int i = 0; i < 4; i++) m.sidedefs.push_back(EditSide(0));
  m.sectors = {EditSector(0, 128)};
  return m;
}

// Leaves no level behind, so a test that stops half way cannot hand its map to the next one.
class PickTest : public ::testing::Test {
 protected:
  void TearDown() override { ForgetLevelData(); }
};

}  // namespace

TEST_F(PickTest, ThingsLinesAndVertexesTakeTheLowestNumberInTheBox) {
  EditMap m = TwoRoomsMap();
  // Thing 1 sits on the box centre, thing 0 near its corner; 2 lies outside.
  m.things = {{58, 58, 0, 1, 7}, {50, 50, 0, 1, 7}, {80, 80, 0, 1, 7}};
  InstallMap(m);
  // The box includes its edges and its corners may come in any order. Thing 2 at (80, 80) is found
  // by a box that merely touches it, while the box from x 257 misses the shared wall at x 256 by
  // one unit. Among several hits the lowest number wins, whatever the distance from the centre.
  struct Case {
    const char *what;
    int16_t kind, x0, y0, x1, y1;
    int expected;
  } cases[] = {
      {"thing: lower number, not the nearer", KIND_THING, 40, 40, 60, 60, 0},
      {"thing: corners reversed", KIND_THING, 60, 60, 40, 40, 0},
      {"thing: corners mixed", KIND_THING, 40, 60, 60, 40, 0},
      {"thing: on the box edge", KIND_THING, 80, 70, 90, 80, 2},
      {"thing: none", KIND_THING, 100, 100, 120, 120, -1},
      {"linedef: three meet, lowest wins", KIND_LINEDEF, 252, 252, 260, 260, 1},
      {"linedef: crossed between its ends", KIND_LINEDEF, 100, -4, 110, 4, 2},
      {"linedef: shared wall", KIND_LINEDEF, 252, 124, 260, 132, 3},
      {"linedef: corners reversed", KIND_LINEDEF, 260, 132, 252, 124, 3},
      {"linedef: just past the wall", KIND_LINEDEF, 257, 124, 265, 132, -1},
      {"vertex: two in the box", KIND_VERTEX, 250, -10, 520, 10, 1},
      {"vertex: on the edge", KIND_VERTEX, 500, 256, 512, 270, 5},
      {"vertex: corners reversed", KIND_VERTEX, 10, 10, -10, -10, 0},
      {"vertex: none", KIND_VERTEX, 1, 1, 9, 9, -1},
      {"sidedefs are never picked", KIND_SIDEDEF, -10, -10, 600, 600, -1},
      {"nor other kinds", KIND_SEGMENT, -10, -10, 600, 600, -1},
  };
  for (const Case &c : cases) EXPECT_EQ(GetCurObject(c.kind, c.x0, c.y0, c.x1, c.y1), c.expected) << c.what;
}

TEST_F(PickTest, SectorRayEast) {
  // A sector is found by a ray running east from the box's centre to the nearest linedef, whose
  // side facing back west names the sector. The box (120, 120) to (136, 136) has its centre at
  // (128, 128); the ray meets the shared wall at x 256, and the second side of that wall belongs
  // to sector 0.
  struct Case {
    const char *what;
    EditMap map;
    int16_t x0, y0, x1, y1;
    int expected;
  } cases[] = {
      {"left room: shared wall, its second side", TwoRoomsMap(), 120, 120, 136, 136, 0},
      {"right room: east wall, its first side", TwoRoomsMap(), 376, 120, 392, 136, 1},
      {"corners in any order", TwoRoomsMap(), 392, 136, 376, 120, 1},
      {"east of everything", TwoRoomsMap(), 600, 120, 616, 136, -1},
      {"vertex on the ray's y: only the line from above crosses", DiamondMap(), 96, -4, 104, 4, 0},
      {"tie goes to the lower-numbered linedef", OverlapMap(), 120, 120, 136, 136, 0},
      // (-3 + 0) / 2 is -1, not -2: the line at x = -2 lies west of the centre.
      {"centre truncates towards zero",
       [] {
         EditMap m;
         m.vertexes = {{-2, -100}, {-2, 100}};
         // The linedef has a west side only. A centre rounded down to x -2 would lie on the
         // linedef itself, whereas one at -1 has it behind and finds nothing, so the expected
         // result tells the two roundings apart.
         m.linedefs = {Line(0, 1, -1, 0)};
         m.sidedefs = {EditSide(0)};
         m.sectors = {EditSector(0, 128)};
         return m;
       }(),
       -3, -1, 0, 1, -1},
      {"room on the 16-bit edge", EdgeRoomMap(), 32300, 100, 32316, 116, 0},
  };
  for (const Case &c : cases) {
    InstallMap(c.map);
    EXPECT_EQ(GetCurObject(KIND_SECTOR, c.x0, c.y0, c.x1, c.y1), c.expected) << c.what;
  }
}

TEST_F(PickTest, SectorRayStopsAtTheNearestCrossing) {
  // The facing side of the nearest wall is missing: nothing, even though the
  // right room lies further along the ray.
  EditMap m = TwoRoomsMap();
  // Linedef 3 is the shared wall, and its second side is the one that faces the ray coming from
  // the left room.
  m.linedefs[3].sidedef2 = -1;
  InstallMap(m);
  EXPECT_EQ(GetCurObject(KIND_SECTOR, 120, 120, 136, 136), -1);

  // Crossings beyond MapMaxX are never taken; one exactly on it is.
  InstallMap(TwoRoomsMap());
  // The ray starts at (384, 128) and the east wall stands at x 512, one unit past this limit, so
  // no wall is found. The limit is set after InstallMap so that it applies to the map just
  // installed.
  MapMaxX = 511;
  EXPECT_EQ(GetCurObject(KIND_SECTOR, 376, 120, 392, 136), -1);
  MapMaxX = 512;
  EXPECT_EQ(GetCurObject(KIND_SECTOR, 376, 120, 392, 136), 1);
}

TEST_F(PickTest, DamagedReferencesCountAsMissing) {
  // What is damaged decides how the ray goes on. A wall with good vertices but a bad sidedef or
  // sector still stops it, and the answer is -1. A wall with a bad vertex has no position, so the
  // ray passes on to x 512 and finds sector 1. In the linedef pick the damaged linedef 1 drops out
  // and the next lowest number there, 3, takes its place.
  struct Case {
    const char *what;
    void (*damage)(EditMap &);
    int16_t kind, x0, y0, x1, y1;
    int expected;
  } cases[] = {
      {"facing sidedef beyond the table", [](EditMap &m) { m.linedefs[3].sidedef2 = 99; }, KIND_SECTOR, 120, 120, 136,
       136, -1},
      {"facing sidedef's sector beyond the table", [](EditMap &m) { m.sidedefs[4].sector = 7; }, KIND_SECTOR, 120, 120,
       136, 136, -1},
      {"negative sector in the sidedef", [](EditMap &m) { m.sidedefs[4].sector = -3; }, KIND_SECTOR, 120, 120, 136, 136,
       -1},
      // The shared wall has no known ends, so the ray reaches the east wall.
      {"ray skips a linedef with a vertex beyond the table", [](EditMap &m) { m.linedefs[3].start = 500; }, KIND_SECTOR,
       120, 120, 136, 136, 1},
      {"pick skips a linedef with a vertex beyond the table", [](EditMap &m) { m.linedefs[1].end = -7; }, KIND_LINEDEF,
       252, 252, 260, 260, 3},
  };
  for (const Case &c : cases) {
    // A fresh map for each case, so that the damage of one does not add to that of the next.
    EditMap m = TwoRoomsMap();
    c.damage(m);
    InstallMap(m);
    EXPECT_EQ(GetCurObject(c.kind, c.x0, c.y0, c.x1, c.y1), c.expected) << c.what;
  }
}

TEST_F(PickTest, BoxSelectionOfEveryKind) {
  EditMap two = TwoRoomsMap();
  // Thing 2 stands exactly on the corner of the left room, where it must count as inside; thing 3
  // is one unit west of it and must not. Thing 1 is in the right room.
  two.things = {{10, 10, 0, 1, 7}, {300, 10, 0, 1, 7}, {256, 256, 0, 1, 7}, {-1, 0, 0, 1, 7}};
  // A sector that no linedef borders stays selected by any box.
  EditMap lonely = two;
  lonely.sectors.push_back(EditSector(0, 64));
  // A linedef needs both ends in the box. A sector is in unless one of its linedefs has an end
  // outside: the box (0, 0) to (256, 256) drops sector 1 because its east wall is at x 512, and a
  // box away from the map drops both rooms.
  struct Case {
    const char *what;
    EditMap map;
    int16_t kind, x0, y0, x1, y1;
    std::vector<int> expected;  // the list, newest (highest number) first
  } cases[] = {
      {"things in the left room, edges included", two, KIND_THING, 0, 0, 256, 256, {2, 0}},
      {"things, corners reversed", two, KIND_THING, 256, 256, 0, 0, {2, 0}},
      {"linedefs with both ends in the box, ends on its edge", two, KIND_LINEDEF, 0, 0, 256, 256, {3, 2, 1, 0}},
      {"one end on the edge and one outside: left out", two, KIND_LINEDEF, 256, 0, 400, 256, {3}},
      {"vertices", two, KIND_VERTEX, 256, 0, 512, 0, {4, 1}},
      {"vertices, corners mixed", two, KIND_VERTEX, 512, 0, 256, 0, {4, 1}},
      {"sectors: whole map", two, KIND_SECTOR, -10, -10, 600, 600, {1, 0}},
      {"sectors: the left room only", two, KIND_SECTOR, 0, 0, 256, 256, {0}},
      {"sectors: empty box", two, KIND_SECTOR, 1000, 1000, 1000, 1000, {}},
      {"sectors: empty box keeps an unbordered one", lonely, KIND_SECTOR, 1000, 1000, 1000, 1000, {2}},
      {"sectors: whole map with an unbordered one", lonely, KIND_SECTOR, -10, -10, 600, 600, {2, 1, 0}},
      {"sidedefs are never box-selected", two, KIND_SIDEDEF, -10, -10, 600, 600, {}},
  };
  for (const Case &c : cases) {
    InstallMap(c.map);
    SelPtr list = SelectObjectsInBox(c.kind, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(Numbers(list), c.expected) << c.what;
    ForgetSelection(&list);
  }
}

TEST_F(PickTest, BoxSelectionWithDamagedReferences) {
  // The box surrounds the whole map, so a number missing from the expected list is missing because
  // of the damage and not because of its position.
  struct Case {
    const char *what;
    void (*damage)(EditMap &);
    int16_t kind;
    std::vector<int> expected;  // for a box around the whole map
  } cases[] = {
      {"linedef with a vertex beyond the table",
       [](EditMap &m) { m.linedefs[5].end = 40; },
       KIND_LINEDEF,
       {6, 4, 3, 2, 1, 0}},
      // Its ends are unknown, so it may reach outside: its sector goes.
      {"sector bordered by such a linedef", [](EditMap &m) { m.linedefs[5].end = 40; }, KIND_SECTOR, {0}},
      {"sidedef beyond the table",
       [](EditMap &m) {
         m.linedefs[5].end = 40;
         // The end stays unknown as in the case before, but linedef 5 no longer leads to sector 1
         // through its sidedef, so it cannot rule that sector out and both stay selected.
         m.linedefs[5].sidedef1 = 300;
       },
       KIND_SECTOR,
       {1, 0}},
      {"sector beyond the table",
       [](EditMap &m) {
         m.linedefs[5].end = 40;
         // Sidedef 6 is the first side of linedef 5. With its sector number out of range the link
         // to sector 1 is cut one step later, with the same result.
         m.sidedefs[6].sector = 300;
       },
       KIND_SECTOR,
       {1, 0}},
  };
  for (const Case &c : cases) {
    EditMap m = TwoRoomsMap();
    c.damage(m);
    InstallMap(m);
    SelPtr list = SelectObjectsInBox(c.kind, -10, -10, 600, 600);
    EXPECT_EQ(Numbers(list), c.expected) << c.what;
    ForgetSelection(&list);
  }
}

TEST_F(PickTest, TablesOnDiskAreBroughtBack) {
  // The swapper must be ready before FreeSomeMemory can put tables out to disk.
  InitSwap();
  EditMap m = TwoRoomsMap();
  m.things = {{10, 10, 0, 1, 7}};
  InstallMap(m);
  struct Case {
    int16_t kind;
    int picked;
    std::vector<int> boxed;
  } cases[] = {
      {KIND_THING, 0, {0}},
      {KIND_LINEDEF, 0, {3, 2, 1, 0}},
      {KIND_VERTEX, 0, {3, 2, 1, 0}},
      {KIND_SECTOR, 0, {0}},
  };
  for (const Case &c : cases) {
    // Declares no table as needed, which lets FreeSomeMemory put them out; the assertions below
    // confirm that they are gone, since the case would prove nothing with the tables still in
    // memory.
    ObjectsNeeded(0);
    FreeSomeMemory();
    ASSERT_EQ(Things, nullptr);
    ASSERT_EQ(LineDefs, nullptr);
    EXPECT_EQ(GetCurObject(c.kind, 0, 0, 20, 20), c.picked) << "kind " << c.kind;
    // The pick has brought tables back into memory, so they are put out again to give the box
    // selection the same start.
    ObjectsNeeded(0);
    FreeSomeMemory();
    SelPtr list = SelectObjectsInBox(c.kind, 0, 0, 256, 256);
    EXPECT_EQ(Numbers(list), c.boxed) << "kind " << c.kind;
    ForgetSelection(&list);
  }
}

namespace {

// The highlights on the headless screen: TwoRoomsMap at scale 2 centred on
// (256, 128), so that the whole map lies inside the map area.
class HighlightTest : public GfxScreen {
 protected:
  void SetUp() override {
    GfxScreen::SetUp();
    // With these values map point (0, 0) is drawn (0 - 256) / 2 = 128 pixels left of the centre
    // and (128 - 0) / 2 = 64 pixels below it. Screen y grows downwards while map y grows north,
    // hence the opposite subtraction in MapPx, which also adds the 19 rows above the map area.
    Scale = 2;
    OrigX = 256;
    OrigY = 128;
  }
  void TearDown() override {
    ForgetLevelData();
    GfxScreen::TearDown();
  }
  // The pixel where the map point is drawn.
  static int MapPx(int x, int y) { return Px(ScrCenterX + (x - OrigX) / Scale, 19 + ScrCenterY + (OrigY - y) / Scale); }
  // A pattern over the whole screen, so that XOR has something to change.
  static void Noise() {
    // Neighbouring pixels differ, so a second drawing that painted a plain background colour
    // instead of inverting could not bring the pattern back.
    for (int y = 0; y <= ScrMaxY; y++)
      for (int x = 0; x <= ScrMaxX; x++) I_PutPixel(x, y, (x * 7 + y * 13) % 251);
  }
};

// The tags link each room with something in the other: linedef 0 on the west wall with sector 1 by
// 5, and sector 0 with linedef 5 on the east wall by 7. A pixel on a wall can thus show whether it
// was lit as a border or through a tag.
EditMap TaggedRooms() {
  EditMap m = TwoRoomsMap();
  m.things = {{128, 128, 0, 3001, 7}, {400, 100, 0, 1, 7}};
  m.linedefs[0].tag = 5;
  m.sectors[1].tag = 5;
  m.sectors[0].tag = 7;
  m.linedefs[5].tag = 7;
  return m;
}

}  // namespace

TEST_F(HighlightTest, DrawingTwiceRestoresTheScreen) {
  InstallMap(TaggedRooms());
  struct Case {
    int16_t kind, objnum;
  } cases[] = {{KIND_THING, 0},  {KIND_THING, 1},  {KIND_LINEDEF, 0}, {KIND_LINEDEF, 3},
               {KIND_VERTEX, 2}, {KIND_SECTOR, 0}, {KIND_SECTOR, 1}};
  Noise();
  const std::vector<uint8_t> before = Snapshot();
  for (const Case &c : cases) {
    HighlightObject(c.kind, c.objnum, YELLOW);
    // Without this check a highlight that draws nothing would pass the comparison after the second
    // call.
    EXPECT_NE(Snapshot(), before) << "kind " << c.kind << " #" << c.objnum << " drew nothing";
    HighlightObject(c.kind, c.objnum, YELLOW);
    EXPECT_EQ(Snapshot(), before) << "kind " << c.kind << " #" << c.objnum;
    // The drawing state must come back too, with copy mode and a clipped viewport over the full
    // screen, or whatever is drawn next would be inverted or cut to the map area.
    EXPECT_EQ(I_GetWriteMode(), I_COPY_PUT);
    int x0, y0, x1, y1, clip;
    I_GetViewport(&x0, &y0, &x1, &y1, &clip);
    EXPECT_EQ(std::vector<int>({x0, y0, x1, y1, clip}), std::vector<int>({0, 0, ScrMaxX, ScrMaxY, 1}));
  }
  // Linedefs 0 and 2 meet in a corner, where pixels may be inverted more than once in a pass. The
  // second pass repeats the same inversions, so the total still cancels out.
  SelPtr list = ListOf({0, 2, 5});
  HighlightSelection(KIND_LINEDEF, list);
  EXPECT_NE(Snapshot(), before);
  HighlightSelection(KIND_LINEDEF, list);
  EXPECT_EQ(Snapshot(), before);
  ForgetSelection(&list);
}

TEST_F(HighlightTest, SelectionIsGreen) {
  InstallMap(TwoRoomsMap());
  SelPtr list = ListOf({0, 5});
  HighlightSelection(KIND_LINEDEF, list);
  // Over a background of 0, XOR leaves the drawing colour itself, so it can be compared directly.
  // The probes at y 64 stay clear of the middle of the walls, where the tick starts.
  EXPECT_EQ(MapPx(0, 64), Index(GREEN));
  EXPECT_EQ(MapPx(512, 64), Index(GREEN));
  EXPECT_EQ(MapPx(256, 64), 0);  // linedef 3 is not selected
  // Green and background pixels together fill the screen, so no third colour was drawn anywhere.
  EXPECT_EQ(CountColor(Index(GREEN)) + CountColor(0), (ScrMaxX + 1) * (ScrMaxY + 1));
  ForgetSelection(&list);
}

TEST_F(HighlightTest, DrawingStaysInsideTheMapArea) {
  EditMap m = TwoRoomsMap();
  m.things = {{700, 400, 0, 7, 7}};  // a square of half-side 192 over the right and top edges
  InstallMap(m);
  // At scale 1 the square spans x 508 to 892 and y 208 to 592 on the map, enough to run over the
  // edges of the map area.
  Scale = 1;
  Noise();
  const std::vector<uint8_t> before = Snapshot();
  HighlightObject(KIND_THING, 0, YELLOW);
  HighlightObject(KIND_SECTOR, 1, YELLOW);
  const std::vector<uint8_t> after = Snapshot();
  int changed_inside = 0;
  for (int y = 0; y <= ScrMaxY; y++)
    for (int x = 0; x <= ScrMaxX; x++) {
      size_t i = size_t(y) * (ScrMaxX + 1) + x;
      // The map area leaves out 186 columns on the right and 19 rows at both the top and the
      // bottom.
      bool inside = x <= ScrMaxX - 186 && y >= 19 && y <= ScrMaxY - 19;
      if (inside)
        changed_inside += after[i] != before[i];
      else
        ASSERT_EQ(after[i], before[i]) << "outside the map area at (" << x << "," << y << ")";
    }
  // An untouched border means something only if the highlights did draw inside.
  EXPECT_GT(changed_inside, 0);
}

TEST_F(HighlightTest, ThingSquareIsOneAndAHalfRadii) {
  // The half-sides are one and a half times the radius of the type: 24 from 16, 30 from 20 and 192
  // from 128.
  struct Case {
    int16_t type;
    int half;  // map units, drawn at scale 1
  } cases[] = {{1, 24}, {3001, 30}, {7, 192}};
  for (const Case &c : cases) {
    EditMap m;
    m.things = {{0, 0, 0, c.type, 7}};
    InstallMap(m);
    Scale = 1, OrigX = 0, OrigY = 0;
    ClearScreen();
    HighlightObject(KIND_THING, 0, YELLOW);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MapPx(0, c.half), Index(YELLOW));
    EXPECT_EQ(MapPx(0, -c.half), Index(YELLOW));
    EXPECT_EQ(MapPx(-c.half, 5), Index(YELLOW));
    EXPECT_EQ(MapPx(c.half, 5), Index(YELLOW));
    // One unit outside and one unit inside the top edge are blank, so the square is an outline one
    // pixel wide and not a filled area.
    EXPECT_EQ(MapPx(0, c.half + 1), 0);
    EXPECT_EQ(MapPx(0, c.half - 1), 0);
    EXPECT_EQ(MapPx(c.half + 1, 5), 0);
  }
}

TEST_F(HighlightTest, VertexSquareGrowsAtScaleFive) {
  InstallMap(RoomMap());
  // The sizes fit 12 / scale up to scale 4 and 20 / scale from 5 on: 12 / 4 gives 3 pixels, then
  // 20 / 5 gives 4 where 12 / 5 would give 2.
  struct Case {
    int16_t scale;
    int pixels;  // half-side on the screen
  } cases[] = {{1, 12}, {4, 3}, {5, 4}, {10, 2}};
  for (const Case &c : cases) {
    Scale = c.scale, OrigX = 0, OrigY = 0;
    ClearScreen();
    HighlightObject(KIND_VERTEX, 0, YELLOW);
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(Px(ScrCenterX, 19 + ScrCenterY - c.pixels), Index(YELLOW));
    EXPECT_EQ(Px(ScrCenterX + c.pixels, 19 + ScrCenterY), Index(YELLOW));
    EXPECT_EQ(Px(ScrCenterX, 19 + ScrCenterY - c.pixels - 1), 0);
    EXPECT_EQ(Px(ScrCenterX + c.pixels + 1, 19 + ScrCenterY), 0);
  }
}

TEST_F(HighlightTest, LineDefIsThickWithATickToItsRight) {
  InstallMap(RoomMap());
  Scale = 1, OrigX = 128, OrigY = 128;
  // Linedef 0 runs north along x = 0: three pixels wide, tick to the east.
  HighlightObject(KIND_LINEDEF, 0, YELLOW);
  // Map y 50 lies 128 - 50 = 78 units south of the centre, so 78 rows below it at scale 1. It is
  // well away from y 128, where the tick leaves the linedef and would widen it.
  int sx = ScrCenterX - 128, sy = 19 + ScrCenterY + 78;  // map (0, 50)
  for (int dx = -1; dx <= 1; dx++) EXPECT_EQ(Px(sx + dx, sy), Index(YELLOW)) << dx;
  EXPECT_EQ(Px(sx - 2, sy), 0);
  EXPECT_EQ(Px(sx + 2, sy), 0);
  EXPECT_EQ(MapPx(40, 128), Index(YELLOW));
  EXPECT_EQ(MapPx(85, 128), Index(YELLOW));  // a third of 256
  EXPECT_EQ(MapPx(87, 128), 0);
  EXPECT_EQ(MapPx(-40, 128), 0);
  // Drawing linedef 0 a second time erases it, so that its pixels near the shared corner cannot
  // mix with those of linedef 1.
  HighlightObject(KIND_LINEDEF, 0, YELLOW);
  // Linedef 1 runs east along y = 256: thick across y, tick to the south.
  HighlightObject(KIND_LINEDEF, 1, YELLOW);
  for (int dy = -1; dy <= 1; dy++) EXPECT_EQ(Px(ScrCenterX + 50 - 128, 19 + ScrCenterY - 128 + dy), Index(YELLOW));
  // The tick is 256 / 3 = 85 units long and runs from y 256 down to about 171, so 200 lies on it
  // and 300, on the other side of the linedef, must be blank.
  EXPECT_EQ(MapPx(128, 200), Index(YELLOW));
  EXPECT_EQ(MapPx(128, 300), 0);
}

TEST_F(HighlightTest, TagsLightUpTheOtherKindInLightRed) {
  // An object drawn in light red does not look for tagged partners, which ends the chain: linedef
  // 0 lights sector 1, which must not search again for linedefs with tag 5. Tag 0 has to be
  // skipped because with the tags cleared it would match every linedef and sector.
  struct Case {
    const char *what;
    int16_t kind, objnum, color;
    bool untag;                       // clear every tag first
    int at_west, at_shared, at_east;  // colour numbers at linedefs 0, 3 and 5 (-1: nothing)
  } cases[] = {
      {"linedef tag 5 lights sector 1", KIND_LINEDEF, 0, YELLOW, false, YELLOW, LIGHTRED, LIGHTRED},
      {"light red linedef lights nothing more", KIND_LINEDEF, 0, LIGHTRED, false, LIGHTRED, -1, -1},
      {"tag 0 lights nothing", KIND_LINEDEF, 0, YELLOW, true, YELLOW, -1, -1},
      {"sector tag 7 lights linedef 5", KIND_SECTOR, 0, YELLOW, false, YELLOW, YELLOW, LIGHTRED},
      {"light red sector lights nothing more", KIND_SECTOR, 0, LIGHTRED, false, LIGHTRED, LIGHTRED, -1},
      {"sector 1: its own borders, and linedef 0 by tag 5", KIND_SECTOR, 1, YELLOW, false, LIGHTRED, YELLOW, YELLOW},
      {"sector 1 untagged: its own borders only", KIND_SECTOR, 1, YELLOW, true, -1, YELLOW, YELLOW},
  };
  for (const Case &c : cases) {
    EditMap m = TaggedRooms();
    if (c.untag) {
      for (LineDef &ld : m.linedefs) ld.tag = 0;
      for (Sector &s : m.sectors) s.tag = 0;
    }
    InstallMap(m);
    // Highlights are XORed, so anything left from the case before would change the colours read
    // below.
    ClearScreen();
    HighlightObject(c.kind, c.objnum, c.color);
    auto want = [](int color) { return color < 0 ? 0 : Index(color); };
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MapPx(0, 64), want(c.at_west));
    EXPECT_EQ(MapPx(256, 64), want(c.at_shared));
    EXPECT_EQ(MapPx(512, 64), want(c.at_east));
  }
}

TEST_F(HighlightTest, DamagedReferencesDrawNothingForTheirPart) {
  // Damage to one border takes only that border away: sector 1 still shows the shared wall in
  // yellow while the east wall stays blank. A linedef highlighted by itself with a missing vertex
  // has nothing else to show.
  struct Case {
    const char *what;
    void (*damage)(EditMap &);
    int16_t kind, objnum;
    int at_shared, at_east;  // colour numbers at linedefs 3 and 5 (-1: nothing)
  } cases[] = {
      {"linedef with a vertex beyond the table", [](EditMap &m) { m.linedefs[3].start = 500; }, KIND_LINEDEF, 3, -1,
       -1},
      {"sector border whose vertex is missing", [](EditMap &m) { m.linedefs[5].end = -9; }, KIND_SECTOR, 1, YELLOW, -1},
      {"sector border whose sidedef is beyond the table", [](EditMap &m) { m.linedefs[5].sidedef1 = 300; }, KIND_SECTOR,
       1, YELLOW, -1},
      {"sector border whose sidedef's sector is beyond it", [](EditMap &m) { m.sidedefs[6].sector = 300; }, KIND_SECTOR,
       1, YELLOW, -1},
  };
  for (const Case &c : cases) {
    EditMap m = TwoRoomsMap();
    c.damage(m);
    InstallMap(m);
    ClearScreen();
    HighlightObject(c.kind, c.objnum, YELLOW);
    auto want = [](int color) { return color < 0 ? 0 : Index(color); };
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MapPx(256, 64), want(c.at_shared));
    EXPECT_EQ(MapPx(512, 64), want(c.at_east));
  }
  // Numbers outside the tables draw nothing at all.
  InstallMap(TaggedRooms());
  ClearScreen();
  for (int16_t kind : {KIND_THING, KIND_LINEDEF, KIND_VERTEX, KIND_SECTOR, KIND_SIDEDEF})
    for (int16_t n : {-1, 99}) HighlightObject(kind, n, YELLOW);
  // A full count of background pixels covers the whole screen, so a stray pixel anywhere would
  // fail the test.
  EXPECT_EQ(CountColor(0), (ScrMaxX + 1) * (ScrMaxY + 1));
}
