// Inserting objects, deleting them with everything bound to them, and the
// representative point of an object.
#include <gtest/gtest.h>

#include "objects_fixture.h"

namespace {

class InsertDeleteTest : public ObjectsTest {};

// Shorthand for expected linedefs with type and tag 0. Leaving out sd2 gives -1, the number for no
// sidedef.
LineDef L(int16_t start, int16_t end, int16_t flags, int16_t sd1, int16_t sd2 = -1) {
  return LineDef{start, end, flags, 0, 0, sd1, sd2};
}

TEST_P(InsertDeleteTest, Insert) {
  // The closure copies its arguments because it runs only after this helper has returned. A from
  // of -1 asks for a new object; any other value is the number of the object to copy.
  auto insert = [](int16_t kind, int16_t from, int16_t x, int16_t y) {
    return [=](SelPtr *) { InsertObject(kind, from, x, y); };
  };
  // In the last case the table holds 32767 things, the largest int16_t value. One more could not
  // be counted in that type, so the insert has to refuse and leave the map alone.
  std::vector<OpCase> cases = {
      {"new thing",
       RoomMap,
       nullptr,
       0,
       {},
       insert(KIND_THING, -1, 13, -3),
       [](EditMap &m) {
         m.things.push_back({13, -3, 0, 3004, 7});
       },
       1,
       0,
       {}},
      {"copied thing takes the new position",
       RoomMap,
       nullptr,
       0,
       {},
       insert(KIND_THING, 0, 300, 40),
       [](EditMap &m) {
         m.things.push_back({300, 40, 90, 1, 7});
       },
       1,
       0,
       {}},
      {"new vertex rounded down to multiples of 8",
       RoomMap,
       nullptr,
       0,
       {},
       insert(KIND_VERTEX, -1, 13, -3),
       [](EditMap &m) {
         // Rounding goes toward minus infinity, not toward zero: 13 gives 8 and -3 gives -8, where
         // truncation would give 0. Things, by contrast, keep the exact position.
         m.vertexes.push_back({8, -8});
       },
       1,
       1,
       {}},
      {"copied vertex rounded down too",
       RoomMap,
       nullptr,
       0,
       {},
       insert(KIND_VERTEX, 2, -1, -9),
       [](EditMap &m) {
         // The copy takes nothing from vertex 2, which stands at 256, 256: the -1 and -9 of the
         // call become -8 and -16.
         m.vertexes.push_back({-8, -16});
       },
       1,
       1,
       {}},
      {"new linedef joins vertex 0 to the last one",
       PillarMap,
       nullptr,
       0,
       {},
       insert(KIND_LINEDEF, -1, 0, 0),
       [](EditMap &m) { m.linedefs.push_back(L(0, 7, 1, -1)); },
       1,
       0,
       {}},
      {"copied linedef without its sidedefs",
       TwoRoomsMap,
       [](EditMap &m) {
         m.linedefs[3].type = 1;
         m.linedefs[3].tag = 5;
       },
       0,
       {},
       insert(KIND_LINEDEF, 3, 0, 0),
       [](EditMap &m) {
         // Everything but the sidedef numbers comes from linedef 3. Copying those too would leave
         // two linedefs sharing sidedefs 3 and 4.
         m.linedefs.push_back(LineDef{1, 2, 4, 1, 5, -1, -1});
       },
       1,
       0,
       {}},
      {"new sidedef faces the last sector",
       TwoRoomsMap,
       nullptr,
       0,
       {},
       insert(KIND_SIDEDEF, -1, 0, 0),
       [](EditMap &m) { m.sidedefs.push_back(EditSide(1, "STARTAN3")); },
       1,
       1,
       {}},
      {"copied sidedef copies its names as whole fields",
       TwoRoomsMap,
       [](EditMap &m) {
         // A name is a field of 8 bytes that needs no terminator. The bytes after the first NUL
         // belong to the copy as well; a string copy would stop after AB, and would run past the
         // end of LONGNAME, which fills its field.
         memcpy(m.sidedefs[5].tex1, "AB\0XYZ\0Q", 8);
         memcpy(m.sidedefs[5].tex2, "LONGNAME", 8);
         m.sidedefs[5].xoff = -7;
         m.sidedefs[5].yoff = 33;
       },
       0,
       {},
       insert(KIND_SIDEDEF, 5, 0, 0),
       [](EditMap &m) { m.sidedefs.push_back(m.sidedefs[5]); },
       1,
       1,
       {}},
      {"new sector from the defaults",
       RoomMap,
       nullptr,
       0,
       {},
       insert(KIND_SECTOR, -1, 0, 0),
       [](EditMap &m) {
         Sector s = EditSector(0, 400);
         s.light = 255;
         m.sectors.push_back(s);
       },
       1,
       0,
       {}},
      {"copied sector",
       TwoRoomsMap,
       [](EditMap &m) {
         m.sectors[1].special = 9;
         m.sectors[1].tag = 3;
       },
       0,
       {},
       insert(KIND_SECTOR, 1, 0, 0),
       [](EditMap &m) { m.sectors.push_back(m.sectors[1]); },
       1,
       0,
       {}},
      {"a kind that cannot be inserted beeps",
       RoomMap,
       nullptr,
       0,
       {},
       insert(KIND_SEGMENT, -1, 0, 0),
       nullptr,
       0,
       0,
       {},
       false,
       1},
      {"a full table refuses",
       RoomMap,
       [](EditMap &m) { m.things.resize(32767, m.things[0]); },
       0,
       {},
       insert(KIND_THING, -1, 8, 8),
       nullptr,
       0,
       0,
       {},
       false,
       1},
  };
  RunAll(cases, false);
}

TEST_P(InsertDeleteTest, InsertTakesTheDefaultsAsTheyStand) {
  OpCase c = {"preferences changed",
              TwoRoomsMap,
              nullptr,
              0,
              {},
              [](SelPtr *) {
                strcpy(DefaultWallTexture, "BROWN1");
                strcpy(DefaultFloorTexture, "FLAT1");
                DefaultFloorHeight = -16;
                // The order matters: a new sidedef faces the last sector, which is still 1 here.
                // Inserted after the sector, it would face 2.
                InsertObject(KIND_SIDEDEF, -1, 0, 0);
                InsertObject(KIND_SECTOR, -1, 0, 0);
                // The defaults are globals that outlive this test, so they are put back for the
                // cases that expect STARTAN3 and a floor of 0.
                strcpy(DefaultWallTexture, "STARTAN3");
                strcpy(DefaultFloorTexture, "FLOOR4_8");
                DefaultFloorHeight = 0;
              },
              [](EditMap &m) {
                m.sidedefs.push_back(EditSide(1, "BROWN1"));
                Sector s = EditSector(-16, 400);
                SetTex(s.floort, "FLAT1");
                s.light = 255;
                m.sectors.push_back(s);
              },
              1,
              1,
              {}};
  Run(c);
}

TEST_P(InsertDeleteTest, Delete) {
  // DeleteObjects gets the address of the selection because it empties it: after a deletion the
  // expected selection is {}, while the refused kind keeps {0, 1}.
  auto del = [](int16_t kind) { return [=](SelPtr *list) { DeleteObjects(kind, list); }; };
  std::vector<OpCase> cases = {
      {"the last thing leaves an empty table",
       RoomMap,
       nullptr,
       KIND_THING,
       {0},
       del(KIND_THING),
       [](EditMap &m) { m.things.clear(); },
       1,
       0,
       {}},
      {"a vertex takes its linedefs and their sidedefs",
       RoomMap,
       nullptr,
       KIND_VERTEX,
       {3},
       del(KIND_VERTEX),
       [](EditMap &m) {
         // Vertex 3 is the last, so no vertex number changes. Linedefs 0 and 1 meet at it and go
         // with sidedefs 0 and 1; old sidedefs 2 and 3 become 0 and 1.
         m.vertexes.pop_back();
         m.linedefs = {L(2, 1, 1, 0), L(1, 0, 1, 1)};
         m.sidedefs = Pick(m.sidedefs, {2, 3});
       },
       1,
       1,
       {}},
      {"vertices above the deleted one move down",
       RoomMap,
       nullptr,
       KIND_VERTEX,
       {0},
       del(KIND_VERTEX),
       [](EditMap &m) {
         // Linedefs 0 and 3 meet at vertex 0 and go. The other two ran 3 to 2 and 2 to 1; each end
         // drops by one, giving 2 to 1 and 1 to 0.
         m.vertexes = Pick(m.vertexes, {1, 2, 3});
         m.linedefs = {L(2, 1, 1, 0), L(1, 0, 1, 1)};
         m.sidedefs = Pick(m.sidedefs, {1, 2});
       },
       1,
       1,
       {}},
      {"linedefs 2 and 5: the second is 4 by then",
       TwoRoomsMap,
       nullptr,
       KIND_LINEDEF,
       {2, 5},
       del(KIND_LINEDEF),
       [](EditMap &m) {
         // The number still waiting in the selection has to drop from 5 to 4 once linedef 2 is
         // gone, or the wrong linedef would go. Sidedefs 2 and 6 go too, so old 3, 4 and 5 become
         // 2, 3 and 4, and old 7 becomes 5.
         m.linedefs = {L(0, 3, 1, 0), L(3, 2, 1, 1), L(1, 2, 4, 2, 3), L(2, 5, 1, 4), L(4, 1, 1, 5)};
         m.sidedefs = Pick(m.sidedefs, {0, 1, 3, 4, 5, 7});
       },
       1,
       1,
       {}},
      {"a sector takes its sidedefs; its linedefs stay",
       RowOfThreeMap,
       nullptr,
       KIND_SECTOR,
       {0},
       del(KIND_SECTOR),
       [](EditMap &m) {
         // Sector 0 owns sidedefs 0, 1, 2 and 4. Linedefs 0 to 2 lose their only side, and linedef
         // 3 keeps just old sidedef 3, now 0. Linedef 6 had 7 and 8; with four lower numbers gone
         // it has 3 and 4.
         int16_t sides[10][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {0, -1}, {1, -1},
                                 {2, -1},  {3, 4},   {5, -1},  {6, -1}, {7, -1}};
         for (int i = 0; i < 10; i++) {
           m.linedefs[i].sidedef1 = sides[i][0];
           m.linedefs[i].sidedef2 = sides[i][1];
         }
         m.sidedefs = Pick(m.sidedefs, {3, 5, 6, 7, 8, 9, 10, 11});
         for (SideDef &s : m.sidedefs) s.sector--;
         m.sectors = Pick(m.sectors, {1, 2});
       },
       1,
       1,
       {}},
      {"a sidedef leaves its linedef one side short",
       TwoRoomsMap,
       nullptr,
       KIND_SIDEDEF,
       {3},
       del(KIND_SIDEDEF),
       [](EditMap &m) {
         // The second side is not promoted to first: it stays second and is only renumbered from 4
         // to 3.
         m.linedefs[3].sidedef1 = -1;
         m.linedefs[3].sidedef2 = 3;
         for (int i = 4; i < 7; i++) m.linedefs[i].sidedef1--;
         m.sidedefs.erase(m.sidedefs.begin() + 3);
       },
       1,
       1,
       {}},
      {"a shared sidedef stays with the other linedef",
       LeftoversMap,
       nullptr,
       KIND_LINEDEF,
       {0},
       del(KIND_LINEDEF),
       [](EditMap &m) { m.linedefs.erase(m.linedefs.begin()); },
       1,
       1,
       {}},
      {"a missing second sidedef is passed over",
       LeftoversMap,
       nullptr,
       KIND_LINEDEF,
       {2},
       del(KIND_LINEDEF),
       [](EditMap &m) {
         m.linedefs.erase(m.linedefs.begin() + 2);
         // After the erase, 2 to 5 are old linedefs 3 to 6. The last linedef is left out because
         // its -1 means no sidedef and must not be lowered.
         for (int i = 2; i < 6; i++) m.linedefs[i].sidedef1--;
         m.linedefs[2].sidedef2--;
         m.sidedefs.erase(m.sidedefs.begin() + 1);
       },
       1,
       1,
       {}},
      {"a linedef without sidedefs",
       LeftoversMap,
       nullptr,
       KIND_LINEDEF,
       {7},
       del(KIND_LINEDEF),
       [](EditMap &m) { m.linedefs.pop_back(); },
       1,
       1,
       {}},
      {"a vertex of the linedef without sidedefs",
       LeftoversMap,
       nullptr,
       KIND_VERTEX,
       {6},
       del(KIND_VERTEX),
       [](EditMap &m) {
         m.linedefs.pop_back();
         m.vertexes.erase(m.vertexes.begin() + 6);
       },
       1,
       1,
       {}},
      {"the orphan sector",
       LeftoversMap,
       nullptr,
       KIND_SECTOR,
       {2},
       del(KIND_SECTOR),
       [](EditMap &m) { m.sectors.pop_back(); },
       1,
       1,
       {}},
      {"a sector whose sidedef is shared, beside a missing one",
       LeftoversMap,
       nullptr,
       KIND_SECTOR,
       {0},
       del(KIND_SECTOR),
       [](EditMap &m) {
         // Linedefs 0 and 1 share sidedef 0, so both lose it. The 96 still lies past the four
         // sidedefs left: a second number that names no sidedef is not turned into -1.
         int16_t sides[8][2] = {{-1, -1}, {-1, -1}, {-1, 96}, {0, -1}, {1, -1}, {2, -1}, {3, -1}, {-1, -1}};
         for (int i = 0; i < 8; i++) {
           m.linedefs[i].sidedef1 = sides[i][0];
           m.linedefs[i].sidedef2 = sides[i][1];
         }
         m.sidedefs = Pick(m.sidedefs, {2, 4, 5, 6});
         for (SideDef &s : m.sidedefs) s.sector = 0;
         m.sectors = Pick(m.sectors, {1, 2});
       },
       1,
       1,
       {}},
      {"a kind that cannot be deleted beeps once",
       RoomMap,
       nullptr,
       0,
       {0, 1},
       del(KIND_SEGMENT),
       nullptr,
       0,
       0,
       {0, 1},
       false,
       1},
      {"one object",
       TwoRoomsMap,
       nullptr,
       0,
       {},
       [](SelPtr *) { DeleteObject(KIND_SIDEDEF, 7); },
       [](EditMap &m) {
         m.linedefs[6].sidedef1 = -1;
         m.sidedefs.pop_back();
       },
       1,
       1,
       {}},
  };
  RunAll(cases);
}

// In FarRoomMap the ends of linedef 0 have y values that add up to 40256, above the int16_t limit
// of 32767, so the sum needs a wider type before it is halved.
TEST_P(InsertDeleteTest, ObjectCoords) {
  struct Case {
    const char *name;
    EditMap (*map)();
    std::function<void(EditMap &)> prepare;
    int16_t kind, num;
    int16_t x, y;
  } cases[] = {
      {"thing", RoomMap, nullptr, KIND_THING, 0, 128, 128},
      {"vertex", RoomMap, nullptr, KIND_VERTEX, 2, 256, 256},
      {"linedef midpoint", RoomMap, nullptr, KIND_LINEDEF, 1, 128, 256},
      {"linedef midpoint truncates", RoomMap,
       [](EditMap &m) {
         // Linedef 0 joins vertices 0 and 3, so the sums are -3 and 257. Halving drops the
         // fraction toward zero, giving -1 and 128; rounding down would give -2 for x.
         m.vertexes[3] = {-3, 257};
       },
       KIND_LINEDEF, 0, -1, 128},
      {"linedef midpoint past 16-bit sums", FarRoomMap, nullptr, KIND_LINEDEF, 0, 20000, 20128},
      {"sidedef: its linedef's midpoint", TwoRoomsMap, nullptr, KIND_SIDEDEF, 4, 256, 128},
      {"sidedef no linedef uses: map centre", RowOfThreeMap, [](EditMap &m) { m.sidedefs.push_back(EditSide(0)); },
       KIND_SIDEDEF, 12, 384, 128},
      {"sector: mean of its linedefs' ends", RowOfThreeMap, nullptr, KIND_SECTOR, 0, 128, 128},
      {"sector: a shared vertex counts twice", TwoRoomsMap,
       [](EditMap &m) {
         // Four linedefs give eight ends, with each vertex counted twice: x is 2 * (256 + 256 +
         // 520 + 512) / 8 = 386 and y is 2 * (0 + 256 + 264 + 0) / 8 = 130.
         m.vertexes[5] = {520, 264};
       },
       KIND_SECTOR, 1, 386, 130},
      {"sector far out", FarRoomMap, nullptr, KIND_SECTOR, 0, 20128, 20128},
      {"orphan sector: map centre", LeftoversMap, nullptr, KIND_SECTOR, 2, 256, 128},
      {"another kind leaves the results", RoomMap, nullptr, KIND_SEGMENT, 0, -77, -77},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EditMap m = c.map();
    if (c.prepare) c.prepare(m);
    InstallMap(m);
    SqueezeHeap();
    // No case that sets the results expects -77, so the last case can tell that they were left
    // alone.
    int16_t x = -77, y = -77;
    GetObjectCoords(c.kind, c.num, &x, &y);
    ReleaseHeap();
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(DescribeMap(CurrentMap()), DescribeMap(m));
    EXPECT_EQ(MadeChanges, 0);
  }
}

// Each test above runs twice, with the fixture's parameter false and then true.
INSTANTIATE_TEST_SUITE_P(Heap, InsertDeleteTest, ::testing::Bool(), HeapName);

// Programming errors in the callers end the program with a "BUG: " message.
class ObjectsGuardTest : public ObjectsTest {};

// RoomMap has one thing, one sector, four vertexes and four linedefs, so 1, 1, 4 and 4 are the
// first numbers past the end. In the selection {1, 4} vertex 1 exists, yet it must survive too:
// the whole list has to be checked before the first deletion.
TEST_P(ObjectsGuardTest, BadNumbersAreBugs) {
  struct Case {
    const char *name;
    EditMap (*map)();
    std::vector<int16_t> list;
    std::function<void(SelPtr *)> run;
  } cases[] = {
      {"copy of a thing that does not exist", RoomMap, {}, [](SelPtr *) { InsertObject(KIND_THING, 1, 0, 0); }},
      {"new linedef without vertices",
       [] { return EditMap(); },
       {},
       [](SelPtr *) { InsertObject(KIND_LINEDEF, -1, 0, 0); }},
      {"new sidedef without sectors",
       [] { return EditMap(); },
       {},
       [](SelPtr *) { InsertObject(KIND_SIDEDEF, -1, 0, 0); }},
      {"deleting a vertex that does not exist",
       RoomMap,
       {1, 4},
       [](SelPtr *list) { DeleteObjects(KIND_VERTEX, list); }},
      {"copying a sector that does not exist", RoomMap, {1}, [](SelPtr *list) { CopyObjects(KIND_SECTOR, *list); }},
      {"moving a thing that does not exist",
       RoomMap,
       {3},
       [](SelPtr *list) {
         MoveObjectsToCoords(KIND_THING, nullptr, 0, 0, 0);
         MoveObjectsToCoords(KIND_THING, *list, 64, 0, 0);
       }},
      {"coordinates of a linedef that does not exist",
       RoomMap,
       {},
       [](SelPtr *) {
         int16_t x, y;
         GetObjectCoords(KIND_LINEDEF, 4, &x, &y);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    InstallMap(c.map());
    EditMap before = CurrentMap();
    SelPtr list = ListOf(c.list);
    SqueezeHeap();
    std::string message = FatalMessageOf([&] { c.run(&list); });
    ReleaseHeap();
    // The error cuts the operation short, so the test lets go of the selection itself.
    ForgetSelection(&list);
    // With position 0, rfind can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(message.rfind("BUG: ", 0), 0u) << message;
    EXPECT_EQ(DescribeMap(CurrentMap()), DescribeMap(before)) << "nothing changes before the error";
  }
}

INSTANTIATE_TEST_SUITE_P(Heap, ObjectsGuardTest, ::testing::Bool(), HeapName);

}  // namespace
