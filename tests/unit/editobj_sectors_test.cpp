// The sector and vertex menus driven by keys.
#include "editobj_fixture.h"

namespace {

// Drives the sector and vertex menus through EditObjectsInfo with scripted keys. Most tests
// describe a case as a selection, a key string, an edit that turns the starting map into the
// expected one, and the expected counts, and leave the running and comparing to RunDialogCase. The
// others call EditObjectsInfo directly and look at the text drawn. The first number in a selection
// is the reference object: the menu shows its values, and vertex moves are measured from it.
class SectorDialogTest : public EditObjTest {};

}  // namespace

TEST_F(SectorDialogTest, ChangesReachEverySelectedSector) {
  // Turns a change to one sector into an edit of the whole map. The returned function keeps its
  // own copy of f, so it stays valid after this call returns.
  auto both = [](std::function<void(Sector &)> f) {
    return [f](EditMap &m) {
      for (Sector &s : m.sectors) f(s);
    };
  };
  // The last three numbers are the expected changes, map changes and beeps; a null edit means that
  // the map must stay the same. Sector properties count as changes but not as map changes. A tag
  // of 40000 is stored as 40000 - 65536 = -25536, the same 16 bits read as signed.
  const DialogCase cases[] = {
      {"floor height", {1, 0}, "1 =-16 Enter", both([](Sector &s) { s.floorh = -16; }), 1, 0, 0},
      {"ceiling height", {1, 0}, "2 =511 Enter", both([](Sector &s) { s.ceilh = 511; }), 1, 0, 0},
      {"a ceiling of 600", {1, 0}, "2 =600 Enter", both([](Sector &s) { s.ceilh = 600; }), 1, 0, 0},
      {"a floor of -1000", {1, 0}, "1 =-1000 Enter", both([](Sector &s) { s.floorh = -1000; }), 1, 0, 0},
      {"a floor of -32768 is a height, not a cancel",
       {1},
       "1 =-32768 Enter",
       [](EditMap &m) { m.sectors[1].floorh = -32768; },
       1,
       0,
       0},
      {"a ceiling above 32767 is refused", {1, 0}, "2 =32768 Enter Esc", nullptr, 0, 0, 1},
      {"floor flat typed", {1, 0}, "3 =NUKAGE1 Enter", both([](Sector &s) { PutName(s.floort, "NUKAGE1"); }), 1, 0, 0},
      {"ceiling flat from the list",
       {1, 0},
       "4 Down Enter",
       both([](Sector &s) { PutName(s.ceilt, "FLAT1"); }),
       1,
       0,
       0},
      {"light level", {1, 0}, "5 =255 Enter", both([](Sector &s) { s.light = 255; }), 1, 0, 0},
      {"the seventh special is 7 (6 is not offered)", {1, 0}, "6 7", both([](Sector &s) { s.special = 7; }), 1, 0, 0},
      {"the fifteenth special is 16", {1, 0}, "6 F", both([](Sector &s) { s.special = 16; }), 1, 0, 0},
      {"special as a number", {1, 0}, "6 G =200 Enter", both([](Sector &s) { s.special = 200; }), 1, 0, 0},
      {"tag", {1, 0}, "7 =999 Enter", both([](Sector &s) { s.tag = 999; }), 1, 0, 0},
      {"a tag read unsigned",
       {1},
       "7 =40000 Enter",
       [](EditMap &m) { m.sectors[1].tag = int16_t(40000 - 65536); },
       1,
       0,
       0},
      {"a tag above 65535 is refused", {1}, "7 =65536 Enter Esc", nullptr, 0, 0, 1},
      {"only the selected sector", {1}, "5 =0 Enter", [](EditMap &m) { m.sectors[1].light = 0; }, 1, 0, 0},
  };
  for (const DialogCase &c : cases) RunDialogCase(KIND_SECTOR, TwoRoomsMap(), c);
}

TEST_F(SectorDialogTest, EscapeAtEveryLevelChangesNothing) {
  const char *const prefixes[] = {"", "1", "2", "3", "4", "5", "6", "6 G", "7"};
  // The prefixes walk into each item's box or list, and "6 G" goes one level further, to the
  // number box behind the specials. The empty prefix cancels the menu itself.
  for (const char *p : prefixes) {
    std::string keys = std::string(p) + " Esc";
    // The string serves as both name and script; it has to outlive the call, because the case
    // holds just pointers into it.
    RunDialogCase(KIND_SECTOR, TwoRoomsMap(), {keys.c_str(), {1, 0}, keys.c_str(), nullptr, 0, 0, 0});
  }
}

TEST_F(SectorDialogTest, MenuShowsTheReferenceSector) {
  EditMap m = TwoRoomsMap();
  // The name takes up all eight characters, so printing it must stop at the field's length or it
  // would run on into whatever follows.
  PutName(m.sectors[1].floort, "NUKAGE13");  // a full field: no terminator
  InstallMap(m);
  // Sector 1 comes first and is therefore the reference, although 0 is the lower number; the title
  // and the values below must be its own.
  SelPtr list = SelectionOf({1, 0});
  Start("Esc");
  EditObjectsInfo(0, 30, KIND_SECTOR, list);
  ForgetSelection(&list);
  EXPECT_TRUE(TextAt(10, 38, "Edit Sector #1", Index(YELLOW)));
  EXPECT_TRUE(TextAt(26, 54, "- Change Floor height     (Current: 16)", Index(WHITE)));
  EXPECT_TRUE(TextAt(26, 74, "- Change Floor texture    (Current: NUKAGE13)", Index(BLACK)));
  EXPECT_TRUE(TextAt(26, 84, "- Change Ceiling texture  (Current: CEIL3_5)", Index(BLACK)));
  EXPECT_TRUE(TextAt(26, 94, "- Change Light level      (Current: 160)", Index(BLACK)));
}

TEST_F(SectorDialogTest, VertexMovesTheSelectionAsABlock) {
  // Builds the expected map by shifting vertices 2 and 5 by the same offset, whichever of them is
  // the reference.
  auto moved = [](int dx, int dy) {
    return [dx, dy](EditMap &m) {
      for (int n : {2, 5}) {
        m.vertexes[n].x = int16_t(m.vertexes[n].x + dx);
        m.vertexes[n].y = int16_t(m.vertexes[n].y + dy);
      }
    };
  };
  // The keys give a position, the edit the resulting offset: vertex 2 goes from x 256 to 300, a
  // shift of 44, so vertex 5 goes from 512 to 556. In the second case vertex 5 leads, and y goes
  // from 256 to -9000, a shift of -9256. Moving vertices also counts as a map change.
  const DialogCase cases[] = {
      {"x of the reference to 300", {2, 5}, "1 =300 Enter", moved(44, 0), 1, 1, 0},
      {"y far past the map, within 10000", {5, 2}, "2 =-9000 Enter", moved(0, -9256), 1, 1, 0},
      {"beyond 10000 is refused", {2, 5}, "1 =10001 Enter Esc", nullptr, 0, 0, 1},
      {"Esc in the value box", {2, 5}, "2 Esc", nullptr, 0, 0, 0},
      {"Esc in the menu", {2, 5}, "Esc", nullptr, 0, 0, 0},
  };
  for (const DialogCase &c : cases) RunDialogCase(KIND_VERTEX, TwoRoomsMap(), c);
}

TEST_F(SectorDialogTest, VertexMoveThatWouldWrapChangesNothing) {
  EditMap m = TwoRoomsMap();
  // The shift is 10000 - 256 = 9744, and 32000 + 9744 = 41744 is above 32767. Vertex 2 alone would
  // fit, but it must stay put too, or the block would be torn apart.
  m.vertexes[5] = {32000, 256};
  // Vertex 2 at 256 goes to 10000: vertex 5 would reach 41744.
  RunDialogCase(KIND_VERTEX, m, {"wraps", {2, 5}, "1 =10000 Enter", nullptr, 0, 0, 1});
}

TEST_F(SectorDialogTest, VertexMenuHasItsOwnPlace) {
  InstallMap(TwoRoomsMap());
  SelPtr list = SelectionOf({4});
  Start("Esc");
  // The position passed here has no effect: the title appears at (10, 38), just where the sector
  // menu opened at (0, 30) has its own.
  EditObjectsInfo(300, 200, KIND_VERTEX, list);
  ForgetSelection(&list);
  EXPECT_TRUE(TextAt(10, 38, "Edit Vertex #4", Index(YELLOW)));
  EXPECT_TRUE(TextAt(26, 54, "- Change X position (Current: 512)", Index(WHITE)));
  EXPECT_TRUE(TextAt(26, 64, "- Change Y position (Current: 0)", Index(BLACK)));
}

TEST_F(SectorDialogTest, OtherKindsAndEmptySelectionsOpenNothing) {
  InstallMap(TwoRoomsMap());
  std::vector<int> before = Snapshot();
  SelPtr list = SelectionOf({0});
  // The script is empty, as neither call should ask for a key.
  Start("");
  // The two calls separate the reasons for doing nothing: first a kind without a menu but with a
  // selection, then a kind with a menu but a null list.
  EditObjectsInfo(0, 30, KIND_SIDEDEF, list);
  EditObjectsInfo(0, 30, KIND_SECTOR, nullptr);
  ForgetSelection(&list);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(MadeChanges, 0);
}
