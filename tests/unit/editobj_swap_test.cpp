// The editing menus, the shapes and the miscellaneous menu under a heap so
// small that every table starts on disk and growing one sends the others
// out again: each must declare what it reads, and again after every insert.
#include "editobj/misc.h"
#include "editobj_fixture.h"
#include "objects_fixture.h"

namespace {

class EditSwapTest : public ObjectsTest {
 protected:
  std::unique_ptr<TextureLists> lists;

  void SetUp() override {
    ObjectsTest::SetUp();
    lists = std::make_unique<TextureLists>(std::vector<std::string>{"-", "BIGDOOR2", "STARTAN3"},
                                           std::vector<std::string>{"CEIL3_5", "FLAT1", "FLOOR4_8"});
  }
  void TearDown() override {
    lists.reset();
    ObjectsTest::TearDown();
  }
};

std::function<void(SelPtr *)> Edit(int16_t kind) {
  return [kind](SelPtr *list) { EditObjectsInfo(0, 30, kind, *list); };
}

EditMap ThreeThings() {
  EditMap m = RoomMap();
  m.things = {{100, 100, 0, 3004, 7}, {150, 40, 90, 9, 28}, {20, 200, 180, 2001, 3}};
  return m;
}

// The room with 132 unused sidedefs more, so that its 136 sidedefs fill
// 4080 bytes and the next one makes the table need a larger block, and with
// 300 linedefs without sides along its south wall, so that the linedefs
// take a block as large: with the heap at its least, growing the sidedefs
// sends the linedefs to disk.
void FillTables(EditMap &m) {
  for (int n = 0; n < 132; n++) m.sidedefs.push_back(EditSide(0));
  for (int n = 0; n < 300; n++) m.linedefs.push_back({0, 1, 1, 0, 0, -1, -1});
}

// The sidedef a shape adds.
SideDef NewSide(int16_t sector) { return EditSide(sector, "STARTAN3"); }

TEST_P(EditSwapTest, MenusDeclareWhatTheyRead) {
  std::vector<OpCase> cases = {
      {"thing type",
       ThreeThings,
       nullptr,
       KIND_THING,
       {0, 1, 2},
       Edit(KIND_THING),
       [](EditMap &m) {
         for (Thing &t : m.things) t.type = 3001;
       },
       1,
       0,
       {0, 1, 2},
       false,
       0,
       Keys("1 2 3")},
      {"thing move",
       ThreeThings,
       nullptr,
       KIND_THING,
       {0, 1},
       Edit(KIND_THING),
       [](EditMap &m) {
         m.things[0].xpos = 150;
         m.things[1].xpos = 200;
       },
       1,
       0,
       {0, 1},
       false,
       0,
       Keys("4 =150 Enter")},
      {"linedef flags",
       TwoRoomsMap,
       nullptr,
       KIND_LINEDEF,
       {3, 0},
       Edit(KIND_LINEDEF),
       [](EditMap &m) {
         m.linedefs[3].flags ^= 1;
         m.linedefs[0].flags ^= 1;
       },
       1,
       0,
       {3, 0},
       true,
       0,
       Keys("1 1 1")},
      {"second sidedefs' offsets through a temporary list",
       TwoRoomsMap,
       nullptr,
       KIND_LINEDEF,
       {3, 0},
       Edit(KIND_LINEDEF),
       [](EditMap &m) { m.sidedefs[4].yoff = m.sidedefs[0].yoff = -8; },
       1,
       0,
       {3, 0},
       true,
       0,
       Keys("3 5 =-8 Enter")},
      {"normal textures from the browser",
       TwoRoomsMap,
       nullptr,
       KIND_LINEDEF,
       {3, 0},
       Edit(KIND_LINEDEF),
       [](EditMap &m) {
         SetTex(m.sidedefs[3].tex3, "BIGDOOR2");
         SetTex(m.sidedefs[0].tex3, "BIGDOOR2");
       },
       1,
       0,
       {3, 0},
       true,
       0,
       Keys("2 1 =BIGDOOR2 Enter")},
      {"three second sidedefs added one after the other",
       RoomMap,
       nullptr,
       KIND_LINEDEF,
       {0, 1, 2},
       Edit(KIND_LINEDEF),
       [](EditMap &m) {
         for (int16_t n = 0; n < 3; n++) {
           m.sidedefs.push_back(EditSide(0, "-"));
           SetTex(m.sidedefs[n].tex3, "-");
           m.linedefs[n].sidedef2 = int16_t(4 + n);
           m.linedefs[n].flags = 4;
         }
       },
       1,
       1,
       {0, 1, 2},
       false,
       0,
       Keys("3")},
      {"a second sidedef while the tables are large",
       RoomMap,
       FillTables,
       KIND_LINEDEF,
       {0},
       Edit(KIND_LINEDEF),
       [](EditMap &m) {
         m.sidedefs.push_back(EditSide(0, "-"));
         SetTex(m.sidedefs[0].tex3, "-");
         m.linedefs[0].sidedef2 = 136;
         m.linedefs[0].flags = 4;
       },
       1,
       1,
       {0},
       false,
       0,
       Keys("3")},
      {"sector flats",
       TwoRoomsMap,
       nullptr,
       KIND_SECTOR,
       {1, 0},
       Edit(KIND_SECTOR),
       [](EditMap &m) {
         for (Sector &s : m.sectors) SetTex(s.floort, "FLAT1");
       },
       1,
       0,
       {1, 0},
       true,
       0,
       Keys("3 =FLAT1 Enter")},
      {"vertex move",
       TwoRoomsMap,
       nullptr,
       KIND_VERTEX,
       {2, 5},
       Edit(KIND_VERTEX),
       [](EditMap &m) {
         m.vertexes[2].x = 300;
         m.vertexes[5].x = 556;
       },
       1,
       1,
       {2, 5},
       true,
       0,
       Keys("1 =300 Enter")},
      {"a new room beside the room",
       RoomMap,
       nullptr,
       0,
       {},
       [](SelPtr *) { InsertStandardObject(-1, -1, 600, 100); },
       [](EditMap &m) {
         m.vertexes.insert(m.vertexes.end(), {{568, 64}, {632, 64}, {632, 128}, {568, 128}});
         m.sectors.push_back(m.sectors[0]);
         Sector &s = m.sectors[1];
         s.floorh = 0;
         s.ceilh = 400;
         s.light = 255;
         // Clockwise: corner 4 to 3, 3 to 2, 2 to 1, 1 to 4.
         m.linedefs.insert(
             m.linedefs.end(),
             {{7, 6, 1, 0, 0, 4, -1}, {6, 5, 1, 0, 0, 5, -1}, {5, 4, 1, 0, 0, 6, -1}, {4, 7, 1, 0, 0, 7, -1}});
         for (int n = 0; n < 4; n++) m.sidedefs.push_back(NewSide(1));
       },
       1,
       1,
       {},
       true,
       0,
       Keys("1 =64 Tab =64 Enter")},
      {"a hexagon column in the room",
       RoomMap,
       nullptr,
       0,
       {},
       [](SelPtr *) { InsertStandardObject(-1, -1, 128, 128); },
       [](EditMap &m) {
         m.vertexes.insert(m.vertexes.end(), {{192, 128}, {160, 176}, {96, 176}, {64, 128}, {96, 72}, {152, 72}});
         for (int16_t n = 0; n < 6; n++) {
           m.linedefs.push_back({int16_t(4 + n), int16_t(4 + (n + 1) % 6), 1, 0, 0, int16_t(4 + n), -1});
           m.sidedefs.push_back(NewSide(0));
         }
       },
       1,
       1,
       {},
       true,
       0,
       Keys("2 =6 Tab =64 Enter")},
      {"aligning the sides of the selected linedefs",
       TwoRoomsMap,
       [](EditMap &m) {
         m.sectors[1].ceilh = 96;
         for (SideDef &s : m.sidedefs) s.yoff = 5;
       },
       KIND_LINEDEF,
       {3, 0},
       [](SelPtr *list) { MiscOperations(-1, -1, KIND_LINEDEF, list); },
       [](EditMap &m) {
         m.sidedefs[0].yoff = 0;
         m.sidedefs[3].yoff = m.sidedefs[4].yoff = 32;
       },
       1,
       0,
       {3, 0},
       true,
       0,
       Keys("7")},
  };
  RunAll(cases);
}

// With the least heap a shape can be built with, its inserts send the
// linedefs and sidedefs it is linking to disk: it must bring them back (a
// shape that failed to would only run with more heap, and not swap).
class ShapeSwapTest : public EditSwapTest {};

TEST_P(ShapeSwapTest, InsertsInTheMiddleOfAShapeSwap) {
  std::vector<OpCase> cases = {
      {"a column",
       RoomMap,
       FillTables,
       0,
       {},
       [](SelPtr *) { InsertStandardObject(-1, -1, 128, 128); },
       [](EditMap &m) {
         m.vertexes.insert(m.vertexes.end(), {{96, 112}, {160, 112}, {160, 144}, {96, 144}});
         for (int16_t n = 0; n < 4; n++) {
           m.linedefs.push_back({int16_t(4 + n), int16_t(4 + (n + 1) % 4), 1, 0, 0, int16_t(136 + n), -1});
           m.sidedefs.push_back(NewSide(0));
         }
       },
       1,
       1,
       {},
       false,
       0,
       Keys("1 =64 Tab =32 Enter")},
  };
  for (const OpCase &c : cases) {
    int before = Squeezes();
    Run(c);
    EXPECT_GT(Squeezes(), before) << c.name;
    ForgetLevelData();
    MadeChanges = MadeMapChanges = 0;
  }
}

INSTANTIATE_TEST_SUITE_P(Heap, EditSwapTest, ::testing::Bool(), HeapName);
INSTANTIATE_TEST_SUITE_P(Heap, ShapeSwapTest, ::testing::Values(true), HeapName);

}  // namespace
