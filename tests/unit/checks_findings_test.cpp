// What each check finds on a small map with one fault, in the words of its
// dialog; the objects each repair would change; nothing is changed.
#include <functional>
#include <string>
#include <vector>

#include "checks_fixture.h"
#include "vocab/games.h"

namespace {

// Builds small maps with known faults, loads them as the current level, runs the finding functions
// over them and compares the described findings with exact lists of strings, order included. A
// case starts from a one-room or two-room base map and a small edit, so the expected text follows
// from that edit alone. Most tests share a runner that also compares the level's records before
// and after the search. The others load their maps directly, because they need two finders on one
// map, a game number, or fields such as position and severity. The level is global state, so a map
// has to be installed before a finder is called.
class FindingsTest : public CheckTest {};

// One row of a table for RunCases. An empty found list is a real expectation: the check must stay
// silent on that map.
struct MapCase {
  const char *name;
  // A function rather than a finished map, so a row costs nothing until it runs and its edit
  // starts from a fresh base.
  std::function<EditMap()> map;
  // Compared as a whole vector, so a finding that is extra, missing or out of order fails the
  // case.
  std::vector<std::string> found;
};

// A base map with one change made to it, built when its case runs.
std::function<EditMap()> Changed(EditMap (*base)(), std::function<void(EditMap &)> change) {
  // Both values are captured by copy because the returned function is called later, after the
  // parameters of Changed are gone. The base map is built anew at each call, so an edit in one
  // case cannot leak into the next.
  return [base, change] {
    EditMap m = base();
    change(m);
    return m;
  };
}

// Runs each case through the same steps: install the map, snapshot it, search, then compare
// findings and level. The finder is a parameter so that one runner serves several checks; it takes
// no map because it reads the installed level.
void RunCases(const std::vector<MapCase> &cases, const std::function<CheckFindings()> &find) {
  for (const MapCase &c : cases) {
    SCOPED_TRACE(c.name);
    InstallMap(c.map());
    // The snapshot is read back from the installed level rather than taken from c.map(), so any
    // difference that installing makes is not blamed on the finder.
    EditMap before = CurrentMap();
    EXPECT_EQ(Describe(find()), c.found);
    EditMap after = CurrentMap();
    // Comparing the raw records catches a write that leaves the two change counters below at 0.
    // All three expectations are needed to show that looking for faults edits nothing.
    EXPECT_EQ(RecordBytesOf(after), RecordBytesOf(before)) << "a finding function changed the level";
    EXPECT_EQ(MadeChanges, 0);
    EXPECT_EQ(MadeMapChanges, 0);
  }
}

}  // namespace

// A sector is closed when its sides join up, so one missing side gives two findings: one at the
// vertex where nothing ends, one where nothing starts. A left side counts as running from the
// linedef's end to its start. That is why dropping the second side of linedef 3 (1 -> 2) takes
// away the run 2 -> 1 around sector 0: nothing ends at vertex 1 and nothing starts at vertex 2.
TEST_F(FindingsTest, OpenSectorsAreReportedAtEachOpenEnd) {
  RunCases(
      {
          {"closed room", RoomMap, {}},
          {"closed rooms with a two-sided linedef between them", TwoRoomsMap, {}},
          {"room without its north wall",
           Changed(RoomMap,
                   [](EditMap &m) {
                     // The wall ran 3 -> 2, so vertex 2 loses the side ending there and vertex 3
                     // the side starting there. Erasing it shifts later linedefs down by one, but
                     // these findings name vertices, whose numbers do not move.
                     m.linedefs.erase(m.linedefs.begin() + 1);  // 3 -> 2
                   }),
           {"Vertex #2: Sector #0 is not closed! / There is no SideDef ending at Vertex #2",
            "Vertex #3: Sector #0 is not closed! / There is no SideDef starting at Vertex #3"}},
          {"the shared linedef loses its second side",
           Changed(TwoRoomsMap, [](EditMap &m) { m.linedefs[3].sidedef2 = -1; }),
           {"Vertex #1: Sector #0 is not closed! / There is no SideDef ending at Vertex #1",
            "Vertex #2: Sector #0 is not closed! / There is no SideDef starting at Vertex #2"}},
          {"a wall facing a sector that does not exist counts for none",
           Changed(RoomMap, [](EditMap &m) { m.sidedefs[2].sector = 7; }),
           {"Vertex #1: Sector #0 is not closed! / There is no SideDef ending at Vertex #1",
            "Vertex #2: Sector #0 is not closed! / There is no SideDef starting at Vertex #2"}},
      },
      FindUnclosedSectors);
}

// The limits are tested at their edge: the room has four sidedefs and one sector, so SideDef #4
// and Sector #1 are the first numbers past their tables. A negative number is a fault for a first
// sidedef or a sector, but for a second sidedef it just means the line is one-sided.
TEST_F(FindingsTest, BrokenReferencesAreFatalOncePerLineDef) {
  RunCases(
      {
          {"sound room", RoomMap, {}},
          {"sound rooms", TwoRoomsMap, {}},
          {"no first sidedef",
           Changed(RoomMap, [](EditMap &m) { m.linedefs[0].sidedef1 = -1; }),
           {"LineDef #0: ERROR: LineDef #0 has no first SideDef!"}},
          {"the same sidedef twice",
           Changed(RoomMap, [](EditMap &m) { m.linedefs[2].sidedef2 = 2; }),
           {"LineDef #2: ERROR: LineDef #2 uses the same SideDef twice (#2)"}},
          {"the same vertex twice",
           Changed(RoomMap, [](EditMap &m) { m.linedefs[1].end = 3; }),
           {"LineDef #1: ERROR: LineDef #1 uses the same Vertex twice (#3)"}},
          {"first sidedef past the table",
           Changed(RoomMap, [](EditMap &m) { m.linedefs[3].sidedef1 = 9; }),
           {"LineDef #3: ERROR: LineDef #3 uses SideDef #9, which does not exist"}},
          {"second sidedef past the table",
           Changed(RoomMap, [](EditMap &m) { m.linedefs[3].sidedef2 = 4; }),
           {"LineDef #3: ERROR: LineDef #3 uses SideDef #4, which does not exist"}},
          {"a negative second sidedef means none",
           Changed(RoomMap, [](EditMap &m) { m.linedefs[3].sidedef2 = -2; }),
           {}},
          {"a sidedef's sector past the table",
           Changed(RoomMap, [](EditMap &m) { m.sidedefs[2].sector = 1; }),
           {"SideDef #2: ERROR: SideDef #2 uses Sector #1, which does not exist"}},
          {"a sidedef without a sector",
           Changed(RoomMap, [](EditMap &m) { m.sidedefs[1].sector = -1; }),
           {"SideDef #1: ERROR: SideDef #1 uses Sector #-1, which does not exist"}},
          {"an unused sidedef's sector is not looked at",
           Changed(RoomMap, [](EditMap &m) { m.sidedefs.push_back(EditSide(5)); }),
           {}},
          {"several faults: the first of each linedef, a shared sidedef once",
           Changed(RoomMap,
                   [](EditMap &m) {
                     // Linedefs 0 and 2 both end up using sidedef 0, whose sector is bad. The
                     // finding is attached to the sidedef and appears once, though two lines lead
                     // to it.
                     m.sidedefs[0].sector = 5;
                     m.linedefs[2].sidedef1 = 0;
                     m.linedefs[3].sidedef1 = -1;
                     // Linedef 3 now has two faults, no first sidedef and equal ends. Only the
                     // missing sidedef is expected, which fixes the order in which a line's faults
                     // are tested.
                     m.linedefs[3].start = m.linedefs[3].end;
                   }),
           {"SideDef #0: ERROR: SideDef #0 uses Sector #5, which does not exist",
            "LineDef #3: ERROR: LineDef #3 has no first SideDef!"}},
      },
      FindBadReferences);
}

// Linedef 3 of the two rooms runs 1 -> 2 with sector 1 on its right and 0 on
// its left; linedef 7 runs back 2 -> 1 with the sides swapped and linedef 8
// runs 1 -> 2 as 3 does: both face the same sectors as 3.
void DuplicatesOfTheSharedLineDef(EditMap &m) {
  // The two rooms already hold sidedefs 0 to 7, so these become 8 and 9. The linedefs below refer
  // to them by those numbers, so the order of the pushes matters.
  m.sidedefs.push_back(EditSide(0, "-"));  // 8
  m.sidedefs.push_back(EditSide(1, "-"));  // 9
  // Running 2 -> 1, its right side lies where linedef 3 has its left. Sidedef 8 (sector 0)
  // therefore comes first and 9 (sector 1) second, which gives the same sector on each side of the
  // line as linedef 3 does.
  m.linedefs.push_back({2, 1, 4, 0, 0, 8, 9});
  m.linedefs.push_back({1, 2, 4, 0, 0, 9, 8});
}

// Lines joining the same two vertices are split between two finders: those that can be deleted
// without changing which sectors are faced, and those that cannot. Both run on the same installed
// map, and a duplicate listed by one must be absent from the other.
TEST_F(FindingsTest, DuplicatesAreDeletedOnlyWhenTheyFaceTheSameSectors) {
  struct Case {
    const char *name;
    std::function<EditMap()> map;
    std::vector<std::string> redundant, kept;
  };
  // The text is the same for every redundant line, so the cases add just the object in front of
  // it.
  const char *repair =
      "There are multiple LineDefs between the same Vertices / Do you want to delete the redundant "
      "LineDefs? [delete-linedefs]";
  std::vector<Case> cases = {
      {"same sectors, either direction",
       Changed(TwoRoomsMap, DuplicatesOfTheSharedLineDef),
       {std::string("LineDef #7: ") + repair, std::string("LineDef #8: ") + repair},
       {}},
      {"a wall doubled the wrong way round faces the void: kept",
       Changed(RoomMap,
               [](EditMap &m) {
                 m.sidedefs.push_back(EditSide(0));
                 m.sidedefs.push_back(EditSide(0));
                 // Linedef 2 has sector 0 on its right while running 2 -> 1. This one has sector 0
                 // on its right while running 1 -> 2, which is the opposite side of the same line,
                 // so the two do not match and it is kept.
                 m.linedefs.push_back({1, 2, 1, 0, 0, 4, -1});  // linedef 2 runs 2 -> 1
                 // Same direction and same sector as linedef 2, hence redundant. Having both kinds
                 // in one map shows that a kept duplicate does not hide a deletable one.
                 m.linedefs.push_back({2, 1, 1, 0, 0, 5, -1});
               }),
       {std::string("LineDef #5: ") + repair},
       {"LineDef #4: LineDefs #2 and #4 join the same Vertices / but face different Sectors: both are kept"}},
      {"a second room's wall over the shared one: kept",
       Changed(TwoRoomsMap,
               [](EditMap &m) {
                 // The new sector is number 2. The added wall shows it on the side where linedef 3
                 // shows sector 0, and has nothing on the side where linedef 3 shows sector 1, so
                 // deleting it would lose a boundary.
                 m.sectors.push_back(EditSector(0, 64));
                 m.sidedefs.push_back(EditSide(2));
                 m.linedefs.push_back({2, 1, 1, 0, 0, 8, -1});
               }),
       {},
       {"LineDef #7: LineDefs #3 and #7 join the same Vertices / but face different Sectors: both are kept"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    InstallMap(c.map());
    EXPECT_EQ(Describe(FindRepairObjects(REPAIR_DELETE_LINEDEFS)), c.redundant);
    EXPECT_EQ(Describe(FindSeparatingDuplicates()), c.kept);
  }
}

// Gives each repair a map with something for it to change and expects exactly the objects
// concerned. For duplicates the lowest number survives: of linedefs 3, 7 and 8 joining the same
// vertices, 7 and 8 are named.
TEST_F(FindingsTest, EachRepairNamesTheObjectsItWouldChange) {
  struct Case {
    const char *name;
    int16_t repair;
    std::function<EditMap()> map;
    std::vector<std::string> found;
  };
  std::vector<Case> cases = {
      {"redundant linedefs, either direction: all but the lowest",
       REPAIR_DELETE_LINEDEFS,
       Changed(TwoRoomsMap, DuplicatesOfTheSharedLineDef),
       {"LineDef #7: There are multiple LineDefs between the same Vertices / Do you want to delete the redundant "
        "LineDefs? [delete-linedefs]",
        "LineDef #8: There are multiple LineDefs between the same Vertices / Do you want to delete the redundant "
        "LineDefs? [delete-linedefs]"}},
      {"one-sided without Im; the two-sided linedef is left alone",
       REPAIR_SET_IMPASSIBLE,
       Changed(TwoRoomsMap, [](EditMap &m) { m.linedefs[1].flags = 0; }),
       {"LineDef #1: Some LineDefs have only one side but their Im bit is not set / Do you want to set the "
        "'Impassible' flag? [set-impassible]"}},
      {"one-sided with 2S",
       REPAIR_CLEAR_TWOSIDED,
       Changed(RoomMap, [](EditMap &m) { m.linedefs[2].flags = 0x0005; }),
       {"LineDef #2: Some LineDefs have only one side but their 2S bit is set / Do you want to clear the 'two-sided' "
        "flag? [clear-two-sided]"}},
      {"two-sided without 2S",
       REPAIR_SET_TWOSIDED,
       Changed(TwoRoomsMap, [](EditMap &m) { m.linedefs[3].flags = 0; }),
       {"LineDef #3: Some LineDefs have two sides but their 2S bit is not set / Do you want to set the 'two-sided' "
        "flag? [set-two-sided]"}},
      {"a vertex no linedef uses",
       REPAIR_DELETE_VERTICES,
       Changed(RoomMap,
               [](EditMap &m) {
                 m.vertexes.push_back({128, 128});
               }),
       {"Vertex #4: Some Vertices are not bound to any LineDef / Do you want to delete these unused Vertices? "
        "[delete-vertices]"}},
      {"a sidedef no linedef uses",
       REPAIR_DELETE_SIDEDEFS,
       Changed(RoomMap,
               [](EditMap &m) {
                 // Inserted at the front so that the unused sidedef is number 0 and not the last
                 // one. A finder that only noticed surplus entries at the end of the table would
                 // fail here.
                 m.sidedefs.insert(m.sidedefs.begin(), EditSide(0));
                 // Each existing sidedef moved up by one, so the references must follow or the
                 // walls would use the wrong sides. Second sides need no shift because the room's
                 // walls are one-sided.
                 for (LineDef &ld : m.linedefs) ld.sidedef1++;
               }),
       {"SideDef #0: Some SideDefs are not bound to any LineDef / Do you want to delete these unused SideDefs? "
        "[delete-sidedefs]"}},
      {"a sector faced only by an unused sidedef",
       REPAIR_DELETE_SECTORS,
       Changed(RoomMap,
               [](EditMap &m) {
                 m.sectors.push_back(EditSector(0, 64));
                 // Sidedef 4 faces the new sector, but no linedef uses sidedef 4. The sector still
                 // counts as unused, so use has to be traced from the linedefs and not from the
                 // sidedef table alone.
                 m.sidedefs.push_back(EditSide(1));
               }),
       {"Sector #1: Some Sectors are not bound to any SideDef / Do you want to delete these unused Sectors? "
        "[delete-sectors]"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    InstallMap(c.map());
    EXPECT_EQ(Describe(FindRepairObjects(c.repair)), c.found);
    // A sound room gives nothing to any repair.
    InstallMap(RoomMap());
    // Checks the same repair on the plain room, so a finder that reports regardless of the map
    // cannot pass its case.
    EXPECT_TRUE(FindRepairObjects(c.repair).empty());
  }
  InstallMap(TwoRoomsMap());
  // Walks the repair numbers from just after REPAIR_NONE to REPAIR_LAST, so a repair added within
  // that range is covered without a new case. The two rooms do lack a lower texture, but no repair
  // deals with that.
  for (int16_t r = REPAIR_NONE + 1; r <= REPAIR_LAST; r++) EXPECT_TRUE(FindRepairObjects(r).empty()) << r;
}

// For a two-sided line, a side needs an upper or lower texture where its own sector is taller or
// deeper than the one across. Linedef 3 has sidedef 3 facing sector 1 and sidedef 4 facing sector
// 0. With sector 1's floor higher, the step is seen from sector 0, so sidedef 4 is the one lacking
// a lower texture.
TEST_F(FindingsTest, MissingTexturesOfSectorsAndOfWallsBetweenHeights) {
  const std::string careless = " / You probaly used a brain-damaged editor to do that...";
  // The plain two-room map already has a finding for its floor step. Cases about ceilings remove
  // the step first, so that the ceiling is the one thing left to report.
  auto level_floors = [](EditMap &m) { m.sectors[1].floorh = 0; };
  RunCases(
      {
          {"sound room", RoomMap, {}},
          {"no ceiling texture",
           Changed(RoomMap, [](EditMap &m) { SetName(m.sectors[0].ceilt, "-"); }),
           {"Sector #0: Error: Sector #0 has no ceiling texture" + careless}},
          {"no floor texture",
           Changed(RoomMap, [](EditMap &m) { SetName(m.sectors[0].floort, "-"); }),
           {"Sector #0: Error: Sector #0 has no floor texture" + careless}},
          {"ceiling below the floor",
           Changed(RoomMap, [](EditMap &m) { m.sectors[0].ceilh = -8; }),
           {"Sector #0: Error: Sector #0 has its ceiling lower than its floor / The textures will never be displayed "
            "if you cannot go there"}},
          {"one-sided without a normal texture",
           Changed(RoomMap, [](EditMap &m) { SetName(m.sidedefs[1].tex3, "-"); }),
           {"LineDef #1: Error in one-sided Linedef #1: / SideDef #1 has no normal texture"}},
          {"the right room's floor is higher: the second side needs a lower texture",
           TwoRoomsMap,
           {"LineDef #3: Error in second SideDef of Linedef #3: / SideDef #4 has no lower texture"}},
          {"level floors", Changed(TwoRoomsMap, level_floors), {}},
          {"first side's ceiling higher",
           Changed(TwoRoomsMap,
                   [&](EditMap &m) {
                     level_floors(m);
                     // Raises sector 1's ceiling above sector 0's. The strip above the opening is
                     // seen from sector 1, so the fault belongs to sidedef 3, the first side.
                     m.sectors[1].ceilh = 160;
                   }),
           {"LineDef #3: Error in first SideDef of Linedef #3: / SideDef #3 has no upper texture"}},
          {"... but the other sector has a sky",
           Changed(TwoRoomsMap,
                   [&](EditMap &m) {
                     level_floors(m);
                     m.sectors[1].ceilh = 160;
                     // A sky ceiling in either of the two sectors drops the demand for an upper
                     // texture. This case puts it on the lower sector, the next one on the taller.
                     SetName(m.sectors[0].ceilt, "F_SKY1");
                   }),
           {}},
          {"... or its own",
           Changed(TwoRoomsMap,
                   [&](EditMap &m) {
                     level_floors(m);
                     m.sectors[1].ceilh = 160;
                     SetName(m.sectors[1].ceilt, "F_SKY1");
                   }),
           {}},
          {"... a lower-case sky is no sky here",
           Changed(TwoRoomsMap,
                   [&](EditMap &m) {
                     level_floors(m);
                     m.sectors[1].ceilh = 160;
                     // The sky name is matched with case here, unlike the lookup of names in the
                     // texture lists, where "f_sky1" is accepted. Making the two agree would
                     // change this result.
                     SetName(m.sectors[0].ceilt, "f_sky1");
                   }),
           {"LineDef #3: Error in first SideDef of Linedef #3: / SideDef #3 has no upper texture"}},
          {"first side's floor lower",
           Changed(TwoRoomsMap, [](EditMap &m) { m.sectors[1].floorh = -16; }),
           {"LineDef #3: Error in first SideDef of Linedef #3: / SideDef #3 has no lower texture"}},
          {"second side's ceiling higher",
           Changed(TwoRoomsMap,
                   [&](EditMap &m) {
                     level_floors(m);
                     // The mirror of the earlier case: sector 0 is now the taller one, so the
                     // second side, sidedef 4, needs the upper texture.
                     m.sectors[0].ceilh = 160;
                   }),
           {"LineDef #3: Error in second SideDef of Linedef #3: / SideDef #4 has no upper texture"}},
          {"a texture where one is needed is no fault",
           Changed(TwoRoomsMap, [](EditMap &m) { SetName(m.sidedefs[4].tex2, "STEP1"); }),
           {}},
          {"sectors come before linedefs",
           Changed(TwoRoomsMap, [](EditMap &m) { SetName(m.sectors[1].ceilt, "-"); }),
           {"Sector #1: Error: Sector #1 has no ceiling texture" + careless,
            "LineDef #3: Error in second SideDef of Linedef #3: / SideDef #4 has no lower texture"}},
      },
      FindMissingTextures);
}

// Wall names and floor/ceiling names are looked up in separate lists. "-" is valid on a wall,
// where it stands for no texture, but is reported as an invalid name on a floor or ceiling.
TEST_F(FindingsTest, NamesMissingFromTheTextureLists) {
  RunCases(
      {
          {"sound room: \"-\" is a wall texture", RoomMap, {}},
          {"ceiling",
           Changed(RoomMap, [](EditMap &m) { SetName(m.sectors[0].ceilt, "BOGUS"); }),
           {"Sector #0: Invalid ceiling texture in Sector #0 / The name \"BOGUS\" is not a floor/ceiling texture"}},
          {"floor, after the ceiling",
           Changed(RoomMap,
                   [](EditMap &m) {
                     // The floor is set before the ceiling, yet the ceiling is expected first: the
                     // order comes from the finder, not from the order of the edits.
                     SetName(m.sectors[0].floort, "NUKAGE1");
                     SetName(m.sectors[0].ceilt, "-");
                   }),
           {"Sector #0: Invalid ceiling texture in Sector #0 / The name \"-\" is not a floor/ceiling texture",
            "Sector #0: Invalid floor texture in Sector #0 / The name \"NUKAGE1\" is not a floor/ceiling texture"}},
          {"case is ignored",
           Changed(RoomMap,
                   [](EditMap &m) {
                     SetName(m.sectors[0].ceilt, "f_sky1");
                     SetName(m.sectors[0].floort, "floor4_8");
                     SetName(m.sidedefs[0].tex3, "startan3");
                   }),
           {}},
          {"upper, lower, normal",
           Changed(RoomMap,
                   [](EditMap &m) {
                     SetName(m.sidedefs[2].tex1, "BIGDOOR1");
                     // One letter short of STARTAN3, which is a known wall texture. A lookup that
                     // accepted a prefix would wrongly let it through.
                     SetName(m.sidedefs[2].tex2, "STARTAN");
                     SetName(m.sidedefs[2].tex3, "STEP1X");
                   }),
           {"SideDef #2: Invalid upper texture in SideDef #2 / The name \"BIGDOOR1\" is not a wall texture",
            "SideDef #2: Invalid lower texture in SideDef #2 / The name \"STARTAN\" is not a wall texture",
            "SideDef #2: Invalid normal texture in SideDef #2 / The name \"STEP1X\" is not a wall texture"}},
          {"a full 8-character field is read and printed as 8 characters",
           Changed(RoomMap,
                   [](EditMap &m) {
                     SetName(m.sidedefs[1].tex1, "STARTAN3");  // no terminator: the lower name follows at once
                     // Also fills its field to the last character, so the message must stop after
                     // eight characters and not run on into the name behind it.
                     SetName(m.sidedefs[1].tex2, "ABCDEFGH");
                     SetName(m.sidedefs[1].tex3, "STARTAN3");
                   }),
           {"SideDef #1: Invalid lower texture in SideDef #1 / The name \"ABCDEFGH\" is not a wall texture"}},
          {"sectors come before sidedefs",
           Changed(RoomMap,
                   [](EditMap &m) {
                     SetName(m.sidedefs[0].tex3, "NOPE");
                     SetName(m.sectors[0].floort, "NOPE");
                   }),
           {"Sector #0: Invalid floor texture in Sector #0 / The name \"NOPE\" is not a floor/ceiling texture",
            "SideDef #0: Invalid normal texture in SideDef #0 / The name \"NOPE\" is not a wall texture"}},
      },
      FindBadTextureNames);
}

// Tests the lookup alone on a short list. "BROWN12" differs from "BROWN1" within the first eight
// characters and is rejected, while "STARTAN3XYZ" agrees in all eight and is found. A count of 2
// hides the third entry, and a count of 0 finds nothing.
TEST_F(FindingsTest, NameListLookupComparesEightCharactersIgnoringCase) {
  // The casts fit string literals to a list of plain char pointers. Literals must not be written
  // to, so this list is only good for a function that reads.
  char *list[] = {const_cast<char *>("-"), const_cast<char *>("BROWN1"), const_cast<char *>("STARTAN3")};
  struct Case {
    const char *name;
    int16_t count;
    int16_t found;
  } cases[] = {
      {"BROWN1", 3, 1},   {"brown1", 3, 1},  {"Startan3", 3, 1},    {"-", 3, 1},
      {"BROWN", 3, 0},    {"BROWN12", 3, 0}, {"STARTAN3XYZ", 3, 1},  // only 8 characters count
      {"STARTAN3", 2, 0},                                            // past the count
      {"-", 0, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsTextureNameInList(c.name, list, c.count), c.found) << c.name << " " << c.count;
}

// Checks the fields that the described text leaves out: where a finding lies, which check made it
// and whether it is fatal. One map carries an open sector and a missing flag, so both kinds of
// position come from a single install.
TEST_F(FindingsTest, FindingsCarryTheirObjectsMapPoint) {
  auto Point = [](const CheckFinding &f) { return std::to_string(f.x) + "," + std::to_string(f.y); };
  EditMap m = RoomMap();
  m.linedefs.erase(m.linedefs.begin() + 1);
  m.linedefs[1].flags = 0;  // 2 -> 1, the east wall
  InstallMap(m);
  CheckFindings open = FindUnclosedSectors();
  ASSERT_EQ(open.size(), 2u);
  // A vertex finding takes the vertex's own position. These are the corners left open by the
  // erased north wall, numbers 2 and 3.
  EXPECT_EQ(Point(open[0]), "256,256");
  EXPECT_EQ(Point(open[1]), "0,256");
  CheckFindings flags = FindRepairObjects(REPAIR_SET_IMPASSIBLE);
  ASSERT_EQ(flags.size(), 1u);
  // A linedef finding takes the middle of the line: the wall runs from (256,256) to (256,0), so
  // its point is (256,128).
  EXPECT_EQ(Point(flags[0]), "256,128");
  for (const CheckFinding &f : open) {
    EXPECT_EQ(f.check, CHECK_SECTORS);
    EXPECT_EQ(f.fatal, 0);
  }
  EXPECT_EQ(flags[0].check, CHECK_CROSSREFS);
}

// Pins the order in which the checks are joined: open sectors, cross references, missing textures,
// then bad names. It also pins the rule that a fatal finding replaces the rest of the list.
TEST_F(FindingsTest, LevelFaultsAreTheFatalOnesAloneOrEverythingElse) {
  // Every check has something to say about this map...
  EditMap m = TwoRoomsMap();
  m.linedefs[1].flags = 0;
  // Becomes vertex 6, after the six the two rooms use, and no linedef touches it.
  m.vertexes.push_back({999, 999});
  SetName(m.sidedefs[0].tex3, "NOPE");
  // One erased wall causes three of the expected findings: sector 1 is open at vertices 4 and 5,
  // and sidedef 6 is left without a linedef. It is erased last, so the indexes used in the edits
  // above are still those of the base map.
  m.linedefs.erase(m.linedefs.begin() + 5);  // the right room's east wall
  InstallMap(m);
  std::vector<std::string> all = Describe(FindLevelFaults());
  std::vector<std::string> expected = {
      "Vertex #4: Sector #1 is not closed! / There is no SideDef ending at Vertex #4",
      "Vertex #5: Sector #1 is not closed! / There is no SideDef starting at Vertex #5",
      "LineDef #1: Some LineDefs have only one side but their Im bit is not set / Do you want to set the "
      "'Impassible' flag? [set-impassible]",
      "Vertex #6: Some Vertices are not bound to any LineDef / Do you want to delete these unused Vertices? "
      "[delete-vertices]",
      "SideDef #6: Some SideDefs are not bound to any LineDef / Do you want to delete these unused SideDefs? "
      "[delete-sidedefs]",
      "LineDef #3: Error in second SideDef of Linedef #3: / SideDef #4 has no lower texture",
      "SideDef #0: Invalid normal texture in SideDef #0 / The name \"NOPE\" is not a wall texture",
  };
  EXPECT_EQ(all, expected);
  // ... until one reference is broken: then only that is told.
  LineDefs[4].sidedef1 = -1;
  EXPECT_EQ(Describe(FindLevelFaults()),
            std::vector<std::string>{"LineDef #4: ERROR: LineDef #4 has no first SideDef!"});
  EXPECT_EQ(FindLevelFaults()[0].fatal, 1);
}

// Runs the type check with a level name and a matching game. The same thing type can be a fault in
// one game and fine in another: 82 is reported for E1M1 and accepted for MAP01, whereas 4321 is
// unknown whatever the level.
TEST_F(FindingsTest, TypesNoTableNamesAndDoom2ThingsInADoomLevel) {
  struct Case {
    const char *marker;  // the loaded level's name; "" for none
    std::function<void(EditMap &)> change;
    std::vector<std::string> found;
  } cases[] = {
      {"E1M1", [](EditMap &) {}, {}},
      {"E1M1",
       [](EditMap &m) { m.things[0].type = 82; },
       {"Thing #0: Thing #0 (Super Shotgun) is a DOOM II thing / DOOM has no such thing: it is not in the game"}},
      {"MAP01", [](EditMap &m) { m.things[0].type = 82; }, {}},
      {"", [](EditMap &m) { m.things[0].type = 88; }, {}},
      {"MAP01", [](EditMap &m) { m.things[0].type = 4321; }, {"Thing #0: Thing #0 has an unknown type (4321)"}},
      {"E1M1",
       [](EditMap &m) {
         m.linedefs[2].type = 141;  // the final games'
         m.sectors[0].special = 17;
       },
       {}},
  };
  MasterDirectory marker{};
  // Level is global and the loop points it at the local marker, so the earlier pointer is kept and
  // put back after the loop.
  MasterDirectory *was = Level;
  for (const Case &c : cases) {
    // Several cases share a marker, so the index, taken as the distance from the start of the
    // array, tells them apart in a failure message.
    SCOPED_TRACE(std::string(c.marker) + " " + std::to_string(&c - cases));
    EditMap m = RoomMap();
    ASSERT_FALSE(m.things.empty());
    c.change(m);
    InstallMap(m);
    SetName(marker.dir.name, c.marker);
    Level = c.marker[0] ? &marker : nullptr;
    // A name starting with E selects DOOM and anything else DOOM II. The empty marker therefore
    // runs as DOOM II with no level loaded.
    int16_t game = c.marker[0] == 'E' ? GAME_DOOM : GAME_DOOM2;
    EXPECT_EQ(Describe(FindTypesForGame(game)), c.found);
    for (const CheckFinding &f : FindTypesForGame(game)) EXPECT_EQ(f.check, CHECK_TYPES);
  }
  Level = was;
}

// What each game does not define is told with the engine that plays it;
// what the game defines is not; unknown numbers are unknown in every game.
TEST_F(FindingsTest, TypesAndBitsJudgedByTheGame) {
  // Cases come in pairs where possible: a number is reported for one game and accepted for a later
  // one, such as linedef type 242 for DOOM II and Boom. Type 340 and type 300 differ in wording:
  // the first is recognised though no known game defines it, the second is simply unknown.
  struct Case {
    int16_t game;
    std::function<void(EditMap &)> change;
    std::vector<std::string> found;
  } cases[] = {
      {GAME_DOOM2,
       [](EditMap &m) { m.linedefs[2].type = 242; },
       {"LineDef #2: LineDef #2 uses type 242, which DOOM II does not define: / play it with a Boom engine"}},
      {GAME_BOOM, [](EditMap &m) { m.linedefs[2].type = 242; }, {}},
      {GAME_DOOM,
       [](EditMap &m) { m.linedefs[1].type = 0x3C00 + 3; },
       {"LineDef #1: LineDef #1 uses type 15363, which DOOM does not define: / play it with a Boom engine"}},
      {GAME_BOOM,
       [](EditMap &m) { m.linedefs[1].type = 1024; },
       {"LineDef #1: LineDef #1 uses type 1024, which Boom does not define: / play it with an MBF21 engine"}},
      {GAME_MBF21, [](EditMap &m) { m.linedefs[1].type = 1024; }, {}},
      {GAME_MBF21,
       [](EditMap &m) { m.linedefs[0].type = 340; },
       {"LineDef #0: LineDef #0 uses type 340, which no game the editor knows defines: / Boom and MBF21 engines "
        "ignore it"}},
      {GAME_MBF21, [](EditMap &m) { m.linedefs[0].type = 300; }, {"LineDef #0: LineDef #0 has an unknown type (300)"}},
      {GAME_BOOM,
       [](EditMap &m) { m.linedefs[3].flags |= 0x2000 | 0x0200; },
       {"LineDef #3: LineDef #3 uses the flag \"Block players\" (0x2000), which Boom does not define: / play it "
        "with an MBF21 engine"}},
      {GAME_DOOM,
       [](EditMap &m) { m.sectors[0].special = 72; },
       {"Sector #0: Sector #0 uses type 72, which DOOM does not define: / play it with a Boom engine"}},
      {GAME_BOOM,
       [](EditMap &m) { m.sectors[0].special = 4096 + 9; },
       {"Sector #0: Sector #0 uses type 4105, which Boom does not define: / play it with an MBF21 engine"}},
      {GAME_MBF21,
       [](EditMap &m) { m.sectors[0].special = 0x0400 + 9; },
       {"Sector #0: Sector #0 has an unknown type (1033)"}},
      {GAME_DOOM2,
       [](EditMap &m) { m.things[0].type = 5001; },
       {"Thing #0: Thing #0 uses type 5001, which DOOM II does not define: / play it with a Boom engine"}},
      {GAME_BOOM,
       [](EditMap &m) { m.things[0].when |= 0x80 | 0x20; },
       {"Thing #0: Thing #0 uses the flag \"Friendly\" (0x0080), which Boom does not define: / play it with an "
        "MBF21 engine"}},
  };
  MasterDirectory *was = Level;
  // No level is loaded for any of these cases, so they differ only in the game passed in and the
  // edit made.
  Level = nullptr;
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    EditMap m = RoomMap();
    c.change(m);
    InstallMap(m);
    EXPECT_EQ(Describe(FindTypesForGame(c.game)), c.found);
  }
  Level = was;
}
