// The linedef menus driven by keys: flags, types, tags and references of
// the linedefs, the sidedef menu over the first or second sidedefs, and
// adding missing sidedefs.
#include "editobj_fixture.h"

namespace {

// Two rooms sharing linedef 3 (sidedefs 3 and 4); linedef 0 carries a type
// and a tag so that setting them shows.
EditMap Rooms() {
  EditMap m = TwoRoomsMap();
  m.linedefs[0].type = 1;
  m.linedefs[0].tag = 3;
  return m;
}

// The room with a diagonal linedef 4 that has no sidedef, linedef 2
// sharing sidedef 1 with linedef 1, and sidedef 2 moved to linedef 3's
// second side.
EditMap RoomWithLeftovers() {
  EditMap m = RoomMap();
  // Linedefs 1 and 2 now give the same sidedef, so a list made from both must hold it once.
  m.linedefs[2].sidedef1 = 1;
  m.linedefs[3].sidedef2 = 2;
  // The two -1 mean no sidedef on either side.
  m.linedefs.push_back({0, 2, 1, 0, 0, -1, -1});
  return m;
}

// Sidedef 0's textures fill their 8-byte fields, so that reading one past
// its field would run into the next.
EditMap FullNames() {
  // Names of eight letters leave no room for a closing zero, and PutName adds none. tex1 is the
  // upper texture, tex2 the lower and tex3 the normal one.
  EditMap m = RoomMap();
  PutName(m.sidedefs[0].tex1, "BIGDOOR2");
  PutName(m.sidedefs[0].tex2, "STARTAN3");
  PutName(m.sidedefs[0].tex3, "SW1COMP2");
  return m;
}

// Installs no map of its own: the tests use different ones, and RunDialogCase puts in the map it
// is given.
class LineDefDialogTest : public EditObjTest {};

}  // namespace

// The first number of a selection is the reference object, whose values the menus show; an edit
// goes to the whole selection. Flags, type and tag set MadeChanges alone, while vertex and sidedef
// references set MadeMapChanges too. A toggle flips the bit in each linedef, so two that differ
// still differ afterwards; a typed number makes them equal.
TEST_F(LineDefDialogTest, LineDefFields) {
  // Builds the expected change from an edit and the linedefs it should reach. The comparison
  // covers whole tables, so an edit that reached any other record would fail the row as well.
  auto all = [](std::function<void(LineDef &)> f, std::vector<int> which) {
    return [f, which](EditMap &m) {
      for (int n : which) f(m.linedefs[n]);
    };
  };
  // The limits are those of the two-room map: vertices 0 to 5 and sidedefs 0 to 7, so 6 and 8 are
  // refused. A sidedef may be -1 but a vertex may not. Tags are typed unsigned into 16 bits: 65535
  // is stored as -1, and 65536 beeps.
  const DialogCase cases[] = {
      {"toggling Impassible keeps two linedefs different",
       {3, 0},
       "1 1 1",
       all([](LineDef &l) { l.flags ^= 1; }, {3, 0}),
       1,
       0,
       0},
      {"toggling the ninth bit", {0}, "1 1 9", all([](LineDef &l) { l.flags ^= 0x100; }, {0}), 1, 0, 0},
      {"flags as a number", {3, 0}, "1 1 A =300 Enter", all([](LineDef &l) { l.flags = 300; }, {3, 0}), 1, 0, 0},
      // Every bit of the field, named or not, may be typed.
      {"flags 0x1000 and 0x2000 typed",
       {0},
       "1 1 A =12289 Enter",
       all([](LineDef &l) { l.flags = 0x3001; }, {0}),
       1,
       0,
       0},
      {"flags above 65535 are refused", {0}, "1 1 A =65536 Enter Esc", nullptr, 0, 0, 1},
      {"type Normal", {0, 1}, "1 2 1", all([](LineDef &l) { l.type = 0; }, {0, 1}), 1, 0, 0},
      {"third door type", {1, 2}, "1 2 2 3", all([](LineDef &l) { l.type = 27; }, {1, 2}), 1, 0, 0},
      {"second lift type", {1}, "1 2 5 2", all([](LineDef &l) { l.type = 88; }, {1}), 1, 0, 0},
      {"last special type", {1}, "1 2 6 A", all([](LineDef &l) { l.type = 104; }, {1}), 1, 0, 0},
      {"type as a number", {1}, "1 2 7 =255 Enter", all([](LineDef &l) { l.type = 255; }, {1}), 1, 0, 0},
      {"tag", {0, 4}, "1 3 =7 Enter", all([](LineDef &l) { l.tag = 7; }, {0, 4}), 1, 0, 0},
      {"a tag read unsigned", {0}, "1 3 =65535 Enter", all([](LineDef &l) { l.tag = -1; }, {0}), 1, 0, 0},
      {"a tag above 65535 is refused", {0}, "1 3 =65536 Enter Esc", nullptr, 0, 0, 1},
      {"starting vertex is structural", {4}, "1 4 =5 Enter", all([](LineDef &l) { l.start = 5; }, {4}), 1, 1, 0},
      {"ending vertex", {4, 5}, "1 5 =0 Enter", all([](LineDef &l) { l.end = 0; }, {4, 5}), 1, 1, 0},
      {"no vertex is refused", {4}, "1 4 =-1 Enter Esc", nullptr, 0, 0, 1},
      {"a vertex past the last is refused", {4}, "1 4 =6 Enter Esc", nullptr, 0, 0, 1},
      {"no first sidedef is accepted", {0}, "1 6 =-1 Enter", all([](LineDef &l) { l.sidedef1 = -1; }, {0}), 1, 1, 0},
      {"second sidedef", {3}, "1 7 =2 Enter", all([](LineDef &l) { l.sidedef2 = 2; }, {3}), 1, 1, 0},
      {"a sidedef past the last is refused", {3}, "1 7 =8 Enter Esc", nullptr, 0, 0, 1},
  };
  // A fresh map for every row, so the rows do not depend on their order.
  for (const DialogCase &c : cases) RunDialogCase(KIND_LINEDEF, Rooms(), c);
}

// Item 2 edits the first sidedefs of the selected linedefs and item 3 the second ones. For the
// selection 3, 0 item 3 reaches sidedefs 4 and 0: linedef 3 gives its second side, and linedef 0,
// having none, gives its first.
TEST_F(LineDefDialogTest, SideDefMenuWorksOnTheChosenSides) {
  // The numbers are sidedefs, not the linedefs selected in the row.
  auto sides = [](std::function<void(SideDef &)> f, std::vector<int> which) {
    return [f, which](EditMap &m) {
      for (int n : which) f(m.sidedefs[n]);
    };
  };
  // The menu's order is not the record's: item 1 is tex3, item 2 is tex1 and item 3 is tex2.
  // Offsets take the whole signed range, -32768 to 32767. A sector reference sets MadeChanges but,
  // unlike a linedef's references, not MadeMapChanges.
  const DialogCase cases[] = {
      {"1st sidedefs: x offset", {3, 0}, "2 4 =16 Enter", sides([](SideDef &s) { s.xoff = 16; }, {3, 0}), 1, 0, 0},
      {"2nd sidedefs of a mixed selection: the one-sided linedef gives its first",
       {3, 0},
       "3 5 =-8 Enter",
       sides([](SideDef &s) { s.yoff = -8; }, {4, 0}),
       1,
       0,
       0},
      {"an offset of the whole range",
       {3},
       "2 5 =-32768 Enter",
       sides([](SideDef &s) { s.yoff = -32768; }, {3}),
       1,
       0,
       0},
      {"an offset beyond 32767 is refused", {3}, "2 5 =32768 Enter Esc", nullptr, 0, 0, 1},
      {"normal texture typed",
       {3, 0},
       "2 1 =BIGDOOR2 Enter",
       sides([](SideDef &s) { PutName(s.tex3, "BIGDOOR2"); }, {3, 0}),
       1,
       0,
       0},
      {"upper texture typed",
       {0},
       "2 2 =SW1COMP Enter",
       sides([](SideDef &s) { PutName(s.tex1, "SW1COMP"); }, {0}),
       1,
       0,
       0},
      {"lower texture from the list",
       {0},
       "2 3 Down Enter",
       sides([](SideDef &s) { PutName(s.tex2, "BIGDOOR2"); }, {0}),
       1,
       0,
       0},
      {"a name not in the list cannot be chosen", {0}, "2 1 =NOSUCH Enter Esc", nullptr, 0, 0, 1},
      {"sector reference is not structural",
       {3},
       "3 6 =1 Enter",
       sides([](SideDef &s) { s.sector = 1; }, {4}),
       1,
       0,
       0},
      {"no sector is refused", {3}, "2 6 =-1 Enter Esc", nullptr, 0, 0, 1},
  };
  for (const DialogCase &c : cases) RunDialogCase(KIND_LINEDEF, Rooms(), c);
}

TEST_F(LineDefDialogTest, SideDefListsSkipMissingAndSharedSides) {
  auto sides = [](std::function<void(SideDef &)> f, std::vector<int> which) {
    return [f, which](EditMap &m) {
      for (int n : which) f(m.sidedefs[n]);
    };
  };
  // In the last row the linedefs 1, 4, 2, 0 give sidedefs 1, none, 1 and 0, which leaves 1 and 0
  // to edit. In the row before it, 3, 4, 0 give second side 2, nothing, and first side 0.
  const DialogCase cases[] = {
      {"a linedef without sidedefs adds nothing to the 1st sidedefs",
       {0, 4},
       "2 4 =12 Enter",
       sides([](SideDef &s) { s.xoff = 12; }, {0}),
       1,
       0,
       0},
      {"nor to the 2nd sidedefs", {3, 4, 0}, "3 4 =12 Enter", sides([](SideDef &s) { s.xoff = 12; }, {2, 0}), 1, 0, 0},
      {"a shared sidedef is edited once",
       {1, 4, 2, 0},
       "2 4 =20 Enter",
       sides([](SideDef &s) { s.xoff = 20; }, {1, 0}),
       1,
       0,
       0},
  };
  for (const DialogCase &c : cases) RunDialogCase(KIND_LINEDEF, RoomWithLeftovers(), c);
}

// When the reference linedef lacks the side, items 2 and 3 add it instead of opening a menu, and
// the whole selection is served. New sidedefs go to the end of the table, so with four there
// already the first new one is number 4. Both change flags are set.
TEST_F(LineDefDialogTest, AddingSideDefs) {
  const DialogCase cases[] = {
      {"Add a 1st SideDef to a linedef without any",
       {4},
       "2",
       [](EditMap &m) {
         // A first side gets the default wall texture, which is STARTAN3 here, and sector 0. The
         // linedef's flags stay as they are.
         m.sidedefs.push_back(EditSide(0, "STARTAN3"));
         m.linedefs[4].sidedef1 = 4;
       },
       1,
       1,
       0},
      {"Add a 2nd SideDef to a one-sided impassible linedef",
       {0},
       "3",
       [](EditMap &m) {
         m.sidedefs.push_back(EditSide(0, "-"));
         // The wall becomes an opening: the first side loses its normal texture, and the new side
         // gets none either.
         PutName(m.sidedefs[0].tex3, "-");
         m.linedefs[0].sidedef2 = 4;
         // Impassible, 1, goes and two-sided, 4, comes.
         m.linedefs[0].flags = 4;
       },
       1,
       1,
       0},
      {"Add a 2nd SideDef gives a linedef without sides its first",
       {0, 4},
       "3",
       [](EditMap &m) {
         // The order of these two is part of the check, since new sidedefs are numbered in
         // selection order: linedef 0 gets number 4 and linedef 4 gets number 5.
         m.sidedefs.push_back(EditSide(0, "-"));
         m.sidedefs.push_back(EditSide(0, "STARTAN3"));
         PutName(m.sidedefs[0].tex3, "-");
         m.linedefs[0].sidedef2 = 4;
         m.linedefs[0].flags = 4;
         m.linedefs[4].sidedef1 = 5;
       },
       1,
       1,
       0},
      {"Add a 1st SideDef leaves linedefs that have one",
       {4, 0},
       "2",
       [](EditMap &m) {
         // One record for two selected linedefs: linedef 0 has a first side already and keeps it.
         m.sidedefs.push_back(EditSide(0, "STARTAN3"));
         m.linedefs[4].sidedef1 = 4;
       },
       1,
       1,
       0},
  };
  for (const DialogCase &c : cases) RunDialogCase(KIND_LINEDEF, RoomWithLeftovers(), c);
}

TEST_F(LineDefDialogTest, NewSideDefsTakeTheDefaultWallTexture) {
  // The default is a global, read when the sidedef is made; TearDown sets it back to STARTAN3 for
  // the other tests.
  strcpy(DefaultWallTexture, "SW1COMP");
  RunDialogCase(KIND_LINEDEF, RoomWithLeftovers(),
                {"default texture",
                 {4},
                 "2",
                 [](EditMap &m) {
                   m.sidedefs.push_back(EditSide(0, "SW1COMP"));
                   m.linedefs[4].sidedef1 = 4;
                 },
                 1,
                 1,
                 0});
}

TEST_F(LineDefDialogTest, NoSideDefIsAddedWithoutASector) {
  EditMap m = RoomWithLeftovers();
  m.sectors.clear();
  // No sidedef may go on pointing at a sector that has just been removed.
  for (SideDef &s : m.sidedefs) s.sector = -1;
  // The request beeps once, Space is the key read after it, and neither the tables nor the change
  // flags are touched.
  RunDialogCase(KIND_LINEDEF, m, {"no sector", {4}, "2 Space", nullptr, 0, 0, 1});
}

TEST_F(LineDefDialogTest, OutOfRangeSideDefCountsAsMissing) {
  EditMap m = RoomMap();
  // The room has sidedefs 0 to 3, so 40 and 9 both point past the table without being the -1 that
  // means none.
  m.linedefs[1].sidedef1 = 40;
  m.linedefs[0].sidedef2 = 9;
  const DialogCase cases[] = {
      // Linedef 1's first side is offered to be added, and replaces the bad number.
      {"add a 1st",
       {1},
       "2",
       [](EditMap &m) {
         m.sidedefs.push_back(EditSide(0, "STARTAN3"));
         // The new record gets the next free number, 4, and takes the place of 40.
         m.linedefs[1].sidedef1 = 4;
       },
       1,
       1,
       0},
      {"edit the 1st skips the bad one", {0, 1}, "2 4 =5 Enter", [](EditMap &m) { m.sidedefs[0].xoff = 5; }, 1, 0, 0},
      {"edit the 2nd takes the first of a linedef with a bad second",
       {3, 0},
       "3 4 =6 Enter",
       [](EditMap &m) { m.sidedefs[2].xoff = m.sidedefs[0].xoff = 6; },
       1,
       0,
       0},
  };
  // The reference linedef 3 has no second side: its item reads "Add", so
  // give it one first.
  m.linedefs[3].sidedef2 = 2;
  // The rows were built before linedef 3 got its second side, but their change functions run on a
  // copy of m made inside this call, so they see the finished map.
  for (const DialogCase &c : cases) RunDialogCase(KIND_LINEDEF, m, c);
}

// Each path walks down to one menu or box and leaves it with Esc; "1 1 A" goes through the linedef
// menu and the flags to the value box. The reference linedef 3 has both sides, so the paths that
// start with 3 open the sidedef menu; with a one-sided linedef first, the same key would add a
// sidedef and change the map.
TEST_F(LineDefDialogTest, EscapeAtEveryLevelChangesNothing) {
  const char *const prefixes[] = {"",      "1",     "1 1", "1 1 A", "1 2", "1 2 2", "1 2 3", "1 2 4", "1 2 5",
                                  "1 2 6", "1 2 7", "1 3", "1 4",   "1 5", "1 6",   "1 7",   "2",     "2 1",
                                  "2 2",   "2 3",   "2 4", "2 5",   "2 6", "3",     "3 1",   "3 4",   "3 6"};
  for (const char *p : prefixes) {
    // The row keeps plain pointers into this string, so it has to live until RunDialogCase
    // returns.
    std::string keys = std::string(p) + " Esc";
    RunDialogCase(KIND_LINEDEF, Rooms(), {keys.c_str(), {3, 0}, keys.c_str(), nullptr, 0, 0, 0});
  }
}

TEST_F(LineDefDialogTest, MenusShowTheReferenceObjects) {
  InstallMap(Rooms());
  // Linedef 3 comes first and is the one named in the titles, with its own values as the current
  // ones. The list serves both runs below and is freed after them.
  SelPtr list = SelectionOf({3, 0});
  Start("Esc");
  EditObjectsInfo(0, 30, KIND_LINEDEF, list);
  EXPECT_TRUE(TextAt(10, 38, "Choose the object to edit:", Index(YELLOW)));
  EXPECT_TRUE(TextAt(26, 54, "- Edit the LineDef", Index(WHITE)));
  EXPECT_TRUE(TextAt(26, 64, "- Edit the 1st SideDef", Index(BLACK)));
  EXPECT_TRUE(TextAt(26, 74, "- Edit the 2nd SideDef", Index(BLACK)));

  // The linedef's menu opens a step right, level with its item.
  Start("1 Esc");
  EditObjectsInfo(0, 30, KIND_LINEDEF, list);
  // The y grows by 10 for each item, so the menu of item 1 opens at 52; that of item 2, in the
  // next test, opens at 62.
  const int x = 42, y = 30 + 12 + 10;
  EXPECT_TRUE(TextAt(x + 10, y + 8, "Edit LineDef #3", Index(YELLOW)));
  EXPECT_TRUE(TextAt(x + 26, y + 24, "- Change Flags            (Current: 4)", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 26, y + 54, "- Change Starting Vertex  (Current: #1)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x + 26, y + 84, "- Change 2nd SideDef ref. (Current: #4)", Index(BLACK)));
  ForgetSelection(&list);

  // A one-sided reference offers to add the second side.
  ClearScreen();
  // The same two linedefs the other way round: the reference is now linedef 0, which has no second
  // side, and the third item changes its wording.
  list = SelectionOf({0, 3});
  Start("Esc");
  EditObjectsInfo(0, 30, KIND_LINEDEF, list);
  EXPECT_TRUE(TextAt(26, 74, "- Add a 2nd SideDef", Index(BLACK)));
  ForgetSelection(&list);
}

TEST_F(LineDefDialogTest, TextureNamesStopAtTheirField) {
  InstallMap(FullNames());
  SelPtr list = SelectionOf({0});
  Start("2 Esc");
  // Reading past a field would show here as a longer name, such as BIGDOOR2 running on into
  // STARTAN3 for the upper texture.
  EditObjectsInfo(0, 30, KIND_LINEDEF, list);
  // The list can go before the checks, which look at nothing but the screen.
  ForgetSelection(&list);
  const int x = 42, y = 30 + 12 + 20;
  EXPECT_TRUE(TextAt(x + 10, y + 8, "Edit SideDef #0", Index(YELLOW)));
  EXPECT_TRUE(TextAt(x + 26, y + 24, "- Change Normal Texture   (Current: SW1COMP2)", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 26, y + 34, "- Change Upper texture    (Current: BIGDOOR2)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x + 26, y + 44, "- Change Lower texture    (Current: STARTAN3)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x + 26, y + 74, "- Change Sector ref.      (Current: #0)", Index(BLACK)));
}
