// The checker as the editor runs it: its menu, the statistics box, the
// failure dialog, each check's dialogs and log lines, and every repair
// answered yes, no and under Expert.
#include <functional>
#include <string>
#include <vector>

#include "checks_fixture.h"
#include "gfx/gfx.h"
#include "core/memory.h"

namespace {

class CheckDialogTest : public CheckTest {
 protected:
  // The panel of CheckFailed centred on the 640 x 480 screen.
  struct Box {
    int x0, y0, x1, y1;
  };
  // The box is 22 pixels wider than its text; a second message line and the crash warning add 10
  // rows each, and y0 moves up by half of that. For 27 characters, one line and no warning: x0 =
  // (639 - 216 - 22) / 2 = 200, y0 = 213, and the far corner is (438, 266).
  static Box FailedBox(int textlen, bool fatal, bool two) {
    int w = textlen * 8;
    int x0 = (639 - w - 22) / 2, y0 = (479 + (fatal ? 0 : 10) + (two ? 0 : 10) - 73) / 2;
    return Box{x0, y0, x0 + w + 22, y0 + (two ? 63 : 53) + (fatal ? 10 : 0)};
  }
};

// Only the linedef goes. Its sidedef stays behind with nothing using it, so the cross-reference
// check has something to ask about as well.
EditMap OpenRoom() {
  EditMap m = RoomMap();
  m.linedefs.erase(m.linedefs.begin() + 1);  // without its north wall: open at vertices 2 and 3
  return m;
}

}  // namespace

TEST_F(CheckDialogTest, FailureDialogLayoutLogAndAnswer) {
  // Longer than the 44 characters of the crash warning, so here the message itself sets the width.
  const std::string wide(50, 'W');
  struct Case {
    bool fatal;
    const char *p1, *p2;
    // Characters in the widest line, which may be one the dialog adds itself: "Press Esc to see
    // the object" has 27 and the crash warning 44, more than the 39 of the error above it.
    int textlen;
  } cases[] = {
      {false, "Sector #0 is not closed!", "There is no SideDef ending at Vertex #2", 39},
      {false, "Short", nullptr, 27},
      {true, "ERROR: LineDef #0 has no first SideDef!", nullptr, 44},
      {true, "ERROR: LineDef #0 has no first SideDef!", "second", 44},
      {true, wide.c_str(), nullptr, 50},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.p1);
    bool two = c.p2 != nullptr;
    Box b = FailedBox(c.textlen, c.fatal, two);
    // Without a second message the lines below it move up one row of 10 pixels.
    int below = two ? 0 : -10;
    // The log keeps growing from case to case, so each one compares against what was there before
    // it.
    std::string logged = Log();

    // Esc: the dialog stays on the screen for the caller to redraw.
    ClearScreen();
    int beeps = Beeps();
    Script("key Esc\n");
    // The answer depends on the key alone, for fatal errors too: 1 for Esc, 0 for another key.
    EXPECT_EQ(CheckFailed(-1, -1, c.p1, c.p2, c.fatal), 1);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_TRUE(PanelAt(b.x0, b.y0, b.x1, b.y1));
    EXPECT_TRUE(TextAt(b.x0 + 10, b.y0 + 8, "Verification failed:", Index(RED)));
    EXPECT_TRUE(TextAt(b.x0 + 10, b.y0 + 18, c.p1, Index(WHITE)));
    if (two) {
      EXPECT_TRUE(TextAt(b.x0 + 10, b.y0 + 28, c.p2, Index(WHITE)));
    }
    if (c.fatal) {
      EXPECT_TRUE(TextAt(b.x0 + 10, b.y0 + 38 + below, "DOOM will crash if you play with this level.", Index(WHITE)));
      EXPECT_TRUE(TextAt(b.x0 + 10, b.y0 + 58 + below, "Press any key to see the object", Index(YELLOW)));
    } else {
      EXPECT_TRUE(TextAt(b.x0 + 10, b.y0 + 48 + below, "Press Esc to see the object", Index(YELLOW)));
    }
    // Each message is logged on a line of its own behind a tab, and a fatal error adds an empty
    // line.
    std::string lines =
        "\t" + std::string(c.p1) + "\n" + (two ? "\t" + std::string(c.p2) + "\n" : "") + (c.fatal ? "\n" : "");
    EXPECT_EQ(Log(), logged + lines);

    // Any other key: the box is emptied to say the check goes on.
    ClearScreen();
    Script("key Space\n");
    EXPECT_EQ(CheckFailed(-1, -1, c.p1, c.p2, c.fatal), 0);
    EXPECT_TRUE(PanelAt(b.x0, b.y0, b.x1, b.y1));
    EXPECT_TRUE(TextAt(b.x0 + 10, b.y0 + 28, "Verifying other objects...", Index(BLACK)));
    // Text checks look only at the pixels the glyphs set, so the old title has to be tested for
    // separately.
    EXPECT_FALSE(TextAt(b.x0 + 10, b.y0 + 8, "Verification failed:", Index(RED)));
  }
  // A given position is used as it is.
  ClearScreen();
  Script("key Esc\n");
  CheckFailed(30, 40, "Short", nullptr, 0);
  EXPECT_TRUE(PanelAt(30, 40, 30 + 27 * 8 + 22, 40 + 53));
}

TEST_F(CheckDialogTest, StatisticsShowCountsSizesAndWhatIsInMemory) {
  EditMap m = RoomMap();
  // Together with the room's own 4 this makes 1000 sidedefs of 30 bytes: 30000 / 1024 shows as 29
  // K, while the few other objects round down to 0 K.
  for (int n = 0; n < 996; n++) m.sidedefs.push_back(EditSide(0));
  m.sectors.clear();  // empty: no table in memory
  InstallMap(m);
  Script("key x\n");
  Statistics(-1, -1);
  int x0 = (639 - 270) / 2, y0 = (479 - 100) / 2;
  EXPECT_TRUE(PanelAt(x0, y0, x0 + 270, y0 + 100));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 5, "Statistics", Index(WHITE)));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 25, "Number of Things:      1 (0 K)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 35, "Number of Vertices:    4 (0 K)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 45, "Number of LineDefs:    4 (0 K)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 55, "Number of SideDefs: 1000 (29 K)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 65, "Number of Sectors:     0 (0 K)", Index(DARKGRAY)));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 85, "Press any key to continue...", Index(YELLOW)));

  // Tables swapped out to disk are grey too, and are not read back for it.
  ObjectsNeeded(0);
  // The call above names no kind as needed (0 ends the list), so the tables may leave memory here;
  // the assertion makes sure they did, or the grey text would prove nothing.
  FreeSomeMemory();
  ASSERT_EQ(LineDefs, nullptr);
  ClearScreen();
  Script("key x\n");
  Statistics(20, 30);
  // The same offsets as in the centred box, now from its corner at (20, 30): 30 + 35 = 65.
  EXPECT_TRUE(TextAt(30, 65, "Number of Vertices:    4 (0 K)", Index(DARKGRAY)));
  EXPECT_TRUE(TextAt(30, 75, "Number of LineDefs:    4 (0 K)", Index(DARKGRAY)));
  EXPECT_EQ(LineDefs, nullptr);
  // Names all five kinds, so that the tables are back in memory when the test ends.
  ObjectsNeeded(KIND_THING, KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, 0);
}

TEST_F(CheckDialogTest, MenuRunsTheChosenCheckAndEscRunsNothing) {
  struct Case {
    const char *script;
    const char *log;
  } cases[] = {
      {"key Esc\n", ""},
      {"key 2\nkey Space\nkey Space\n", "\nVerifying Sectors...\n"},
      // The open room's unused sidedef and the linedef without Im: two questions.
      {"key 3\nkey n\nkey n\n", "\nVerifying cross-references...\n"},
      // A check that finds nothing says so and waits for a key.
      {"key Down\nkey Down\nkey Down\nkey Enter\nkey Esc\n", "\nVerifying textures...\n"},
      {"key 5\nkey Esc\n", "\nVerifying texture names...\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.script);
    EditMap m = OpenRoom();
    m.linedefs[0].flags = 0;  // a repair the cross-reference check would offer
    InstallMap(m);
    std::string before = Log();
    Script(c.script);
    CheckLevel(-1, -1, RecordJump);
    // Only the start of the new text is compared, as a check may go on to log what it found: the
    // sector check adds its two open ends after the heading.
    EXPECT_EQ(Log().substr(0, before.size() + strlen(c.log)), before + c.log);
    EXPECT_EQ(RecordBytesOf(CurrentMap()), RecordBytesOf(m)) << "only a yes repairs";
    EXPECT_TRUE(Jumps().empty());
    // Every key must have been used, which ties the number of boxes shown to the number of keys in
    // the script.
    EXPECT_TRUE(I_ScriptEnded());
  }
}

TEST_F(CheckDialogTest, MenuTitleOnlyWhenCentredHorizontally) {
  InstallMap(RoomMap());
  Script("key Esc\n");
  CheckLevel(-1, -1, RecordJump);
  // The widest item is 31 characters.
  int x0 = (639 - 31 * 8 - 53) / 2, y0 = (479 - 5 * 10 - 28) / 2;
  EXPECT_TRUE(PanelAt(x0, y0, x0 + 31 * 8 + 53, y0 + 5 * 10 + 28));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 8, "Check level consistency", Index(YELLOW)));
  // The second item, pushed down by the 16 pixels the title takes: with it the panel is 28 pixels
  // higher than its five rows, without it 12.
  EXPECT_TRUE(TextAt(x0 + 26, y0 + 16 + 18, "- Check if all Sectors are closed", Index(BLACK)));

  ClearScreen();
  Script("key 1\nkey x\n");  // Statistics from a menu at (100, 50)
  CheckLevel(100, 50, RecordJump);
  EXPECT_TRUE(PanelAt(100, 50, 100 + 31 * 8 + 53, 50 + 5 * 10 + 12));
  // The statistics box is centred on the screen even when the menu that opened it was placed
  // elsewhere.
  int sx = (639 - 270) / 2, sy = (479 - 100) / 2;
  EXPECT_TRUE(TextAt(sx + 10, sy + 5, "Statistics", Index(WHITE)));
}

// The missing wall leaves two open ends, reported one dialog at a time. Esc ends the check there
// and jumps to the vertex just shown; any other key, Enter included, goes on to the next end.
TEST_F(CheckDialogTest, SectorCheckShowsEachOpenEndAndEscGoesToIt) {
  const std::string first = "\tSector #0 is not closed!\n\tThere is no SideDef ending at Vertex #2\n";
  const std::string second = "\tSector #0 is not closed!\n\tThere is no SideDef starting at Vertex #3\n";
  struct Case {
    const char *script;
    std::string log;
    std::vector<std::pair<int, int>> jumps;
    // One beep for each dialog shown, so this also counts how far the check got.
    int beeps;
  } cases[] = {
      {"key Space\nkey Enter\n", first + second, {}, 2},
      {"key Esc\n", first, {{KIND_VERTEX, 2}}, 1},
      {"key n\nkey Esc\n", first + second, {{KIND_VERTEX, 3}}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.script);
    InstallMap(OpenRoom());
    // RecordJump adds to a list that outlives the case, so it is emptied before each run.
    Jumps().clear();
    std::string before = Log();
    int beeps = Beeps();
    Script(c.script);
    CheckSectors(RecordJump);
    EXPECT_EQ(Log(), before + "\nVerifying Sectors...\n" + c.log);
    EXPECT_EQ(Jumps(), c.jumps);
    EXPECT_EQ(Beeps(), beeps + c.beeps);
  }
}

TEST_F(CheckDialogTest, AFatalReferenceErrorShowsTheFirstAndGoesThereWhateverTheKey) {
  for (const char *script : {"key Space\n", "key Esc\n"}) {
    for (int16_t expert : {0, 1}) {
      SCOPED_TRACE(std::string(script) + (expert ? " expert" : ""));
      EditMap m = RoomMap();
      // Four things are wrong with this map, and the fatal one must end the check: the linedef of
      // no length, the missing flag and the unused vertex may be neither reported nor repaired.
      m.linedefs[0].sidedef1 = -1;  // the first fault
      m.linedefs[2].end = m.linedefs[2].start;
      m.linedefs[3].flags = 0;  // a repair that must not be made
      m.vertexes.push_back({64, 64});
      InstallMap(m);
      Expert = expert;
      Jumps().clear();
      std::string before = Log();
      Script(script);
      CheckCrossReferences(RecordJump);
      EXPECT_EQ(Log(), before + "\nVerifying cross-references...\n\tERROR: LineDef #0 has no first SideDef!\n\n");
      EXPECT_EQ(Jumps(), (std::vector<std::pair<int, int>>{{KIND_LINEDEF, 0}}));
      // Under Expert a repair is made without asking, so an unchanged map shows that the check
      // stopped before it reached any.
      EXPECT_EQ(RecordBytesOf(CurrentMap()), RecordBytesOf(m));
      EXPECT_EQ(MadeChanges, 0);
      EXPECT_EQ(MadeMapChanges, 0);
    }
  }
  Expert = 0;
  // The fatal dialog on the screen.
  Box b = FailedBox(44, true, false);
  // The last pass answered with Esc, which leaves the dialog as drawn; after Space its text would
  // be gone.
  EXPECT_TRUE(TextAt(b.x0 + 10, b.y0 + 18, "ERROR: LineDef #0 has no first SideDef!", Index(WHITE)));
}

// Each case damages a good map in one way and names the map that the repairs must give back,
// compared record by record. Every case runs three times: with yes to each question, with no to
// each, and under Expert, which must reach the same result as yes without a question.
TEST_F(CheckDialogTest, EveryRepairAnsweredYesNoAndUnderExpert) {
  struct Case {
    const char *name;
    std::function<EditMap()> broken;
    std::function<EditMap()> repaired;  // after yes to every question
    // Kept apart because the answer to one question can decide whether another follows.
    int yes_questions, no_questions;
    // Stays 0 when only flags were changed and becomes 1 when an object was deleted, while
    // MadeChanges is set by both.
    int16_t map_changes;  // MadeMapChanges after the repair
  };
  auto room_with = [](std::function<void(EditMap &)> change) {
    // Captured by value, because the returned function is called long after the parameter has
    // gone.
    return [change] {
      EditMap m = RoomMap();
      change(m);
      return m;
    };
  };
  auto rooms_with = [](std::function<void(EditMap &)> change) {
    return [change] {
      EditMap m = TwoRoomsMap();
      change(m);
      return m;
    };
  };
  std::vector<Case> cases = {
      {"set the impassible bit", room_with([](EditMap &m) { m.linedefs[1].flags = 0; }), RoomMap, 1, 1, 0},
      {"clear the two-sided bit", room_with([](EditMap &m) { m.linedefs[2].flags = 0x0005; }), RoomMap, 1, 1, 0},
      {"one-sided with only 2S: Im set, then 2S cleared", room_with([](EditMap &m) { m.linedefs[2].flags = 0x0004; }),
       RoomMap, 2, 2, 0},
      {"set the two-sided bit", rooms_with([](EditMap &m) { m.linedefs[3].flags = 0; }), TwoRoomsMap, 1, 1, 0},
      {"delete a redundant linedef and its sidedef", room_with([](EditMap &m) {
         m.sidedefs.push_back(EditSide(0));
         // Joins vertices 1 and 2 as linedef 2 already does, on the new sidedef 4. Its sidedef has
         // to go with it: if it stayed behind, the check would ask a second question about an
         // unused sidedef.
         m.linedefs.push_back({2, 1, 1, 0, 0, 4, -1});
       }),
       RoomMap, 1, 1, 1},
      {"delete an unused vertex; the others are renumbered", room_with([](EditMap &m) {
         // Put in front, so that every vertex number in the linedefs is one too high until the
         // repair takes it down again.
         m.vertexes.insert(m.vertexes.begin(), Vertex{500, 500});
         for (LineDef &ld : m.linedefs) ld.start++, ld.end++;
       }),
       RoomMap, 1, 1, 1},
      {"delete an unused sidedef", room_with([](EditMap &m) {
         m.sidedefs.insert(m.sidedefs.begin() + 1, EditSide(0));
         // Makes room for the new sidedef 1, which nothing uses: a linedef on sidedef 0 keeps it,
         // one on sidedef 1 moves to 2.
         for (LineDef &ld : m.linedefs)
           if (ld.sidedef1 >= 1) ld.sidedef1++;
       }),
       RoomMap, 1, 1, 1},
      {"delete an unused sector; the sidedefs follow its renumbering", room_with([](EditMap &m) {
         m.sectors.insert(m.sectors.begin(), EditSector(8, 64));
         // The room's own sector is now number 1, which leaves the new sector 0 without a sidedef;
         // deleting it must bring these back to 0.
         for (SideDef &sd : m.sidedefs) sd.sector = 1;
       }),
       RoomMap, 1, 1, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (const char *answer : {"y", "n", "expert"}) {
      SCOPED_TRACE(answer);
      EditMap broken = c.broken();
      InstallMap(broken);
      bool expert = std::string(answer) == "expert";
      Expert = expert ? 1 : 0;
      std::string script;
      int questions = expert ? 0 : std::string(answer) == "y" ? c.yes_questions : c.no_questions;
      for (int q = 0; q < questions; q++) script += std::string("key ") + answer + "\n";
      Script(script);  // a question more than expected finds no key and fails
      std::string before = Log();
      CheckCrossReferences(RecordJump);
      EXPECT_TRUE(I_ScriptEnded()) << "fewer questions than expected";
      // Repairs are asked about, not logged: the heading is all that a run adds, whatever the
      // answer.
      EXPECT_EQ(Log(), before + "\nVerifying cross-references...\n");
      EXPECT_TRUE(Jumps().empty());
      if (std::string(answer) == "n") {
        EXPECT_EQ(RecordBytesOf(CurrentMap()), RecordBytesOf(broken));
        EXPECT_EQ(MadeChanges, 0);
        EXPECT_EQ(MadeMapChanges, 0);
      } else {
        EXPECT_EQ(RecordBytesOf(CurrentMap()), RecordBytesOf(c.repaired()));
        EXPECT_EQ(MadeChanges, 1);
        EXPECT_EQ(MadeMapChanges, c.map_changes);
        // Once repaired, the check finds nothing more to offer, and says so.
        Script("key Space\n");
        // Off for the second look in the expert pass too, since Expert would repair anything left
        // over without a word.
        Expert = 0;
        CheckCrossReferences(RecordJump);
        EXPECT_TRUE(I_ScriptEnded()) << "no \"No problems found.\" box";
      }
    }
  }
  Expert = 0;
}

// A linedef over a room's wall with a sector of its own behind it: deleting
// it would open that sector, so it is shown and kept; Esc goes to it.
TEST_F(CheckDialogTest, ADuplicateFacingOtherSectorsIsShownAndKept) {
  EditMap m = RoomMap();
  m.sectors.push_back(EditSector(0, 64));
  m.sidedefs.push_back(EditSide(1));
  // Lies on the same two vertices as linedef 2, but its sidedef 4 belongs to the new sector 1.
  // That difference is what separates it from the redundant linedef that the check offers to
  // delete.
  m.linedefs.push_back({1, 2, 1, 0, 0, 4, -1});
  struct Case {
    const char *script;
    std::vector<std::pair<int, int>> jumps;
  } cases[] = {{"key Space\n", {}}, {"key Esc\n", {{KIND_LINEDEF, 4}}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.script);
    InstallMap(m);
    Jumps().clear();
    Script(c.script);
    std::string before = Log();
    CheckCrossReferences(RecordJump);
    EXPECT_TRUE(I_ScriptEnded());
    EXPECT_EQ(Log(), before +
                         "\nVerifying cross-references...\n\tLineDefs #2 and #4 join the same Vertices\n"
                         "\tbut face different Sectors: both are kept\n");
    EXPECT_EQ(RecordBytesOf(CurrentMap()), RecordBytesOf(m));
    EXPECT_EQ(MadeChanges, 0);
    EXPECT_EQ(Jumps(), c.jumps);
  }
}

TEST_F(CheckDialogTest, RepairQuestionsAreAskedInOrderOneBoxEach) {
  // Im bit missing and the 2S bit set on a one-sided linedef: two questions.
  EditMap m = RoomMap();
  m.linedefs[2].flags = 0x0004;
  struct Case {
    const char *script;
    // From 0x0004, the first yes sets bit 1 and the second clears bit 4: yes and yes gives 5, then
    // 1; yes and no stays at 5; no and yes ends at 0. Esc and Enter both count as no.
    int16_t flags;
  } cases[] = {{"key y\nkey y\n", 0x0001},
               {"key y\nkey n\n", 0x0005},
               {"key n\nkey y\n", 0x0000},
               {"key Esc\nkey Enter\n", 0x0004}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.script);
    InstallMap(m);
    Script(c.script);
    CheckCrossReferences(RecordJump);
    EXPECT_EQ(LineDefs[2].flags, c.flags);
    EXPECT_EQ(MadeMapChanges, 0);
  }
  // The last question's box is left on the screen.
  const char *p1 = "Some LineDefs have only one side but their 2S bit is set";
  // The widest line has 56 characters, so x0 = (639 - 22 - 448) / 2 = 84 and y0 = 213.
  int len = strlen(p1), x0 = (639 - 22 - len * 8) / 2, y0 = (479 - 53) / 2;
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 8, p1, Index(WHITE)));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 18, "Do you want to clear the 'two-sided' flag?", Index(WHITE)));
}

TEST_F(CheckDialogTest, TextureChecksGoToTheLineDefSectorOrSideDef) {
  // Two faults are added here. The third in the logs below, the missing lower texture of sidedef
  // 4, is in the two-room map already.
  EditMap m = TwoRoomsMap();
  SetName(m.sectors[0].ceilt, "-");
  SetName(m.sidedefs[2].tex3, "BADWALL");
  const std::string sector =
      "\tError: Sector #0 has no ceiling texture\n\tYou probaly used a brain-damaged editor to do that...\n";
  const std::string wall = "\tError in second SideDef of Linedef #3:\n\tSideDef #4 has no lower texture\n";
  struct Case {
    std::function<void()> check;
    const char *header;
    const char *script;
    std::string log;
    // The same kind of object is reached in two ways: the check for missing textures goes to the
    // linedef that carries the sidedef, the check of names to the sidedef itself. BADWALL concerns
    // only the second, as the first merely asks whether a texture is there.
    std::vector<std::pair<int, int>> jumps;
  } cases[] = {
      {[] { CheckTextures(RecordJump); }, "\nVerifying textures...\n", "key Esc\n", sector, {{KIND_SECTOR, 0}}},
      {[] { CheckTextures(RecordJump); },
       "\nVerifying textures...\n",
       "key Space\nkey Esc\n",
       sector + wall,
       {{KIND_LINEDEF, 3}}},
      {[] { CheckTextures(RecordJump); }, "\nVerifying textures...\n", "key Space\nkey Space\n", sector + wall, {}},
      // "-" is a wall texture but not a flat.
      {[] { CheckTextureNames(RecordJump); },
       "\nVerifying texture names...\n",
       "key Space\nkey Esc\n",
       "\tInvalid ceiling texture in Sector #0\n\tThe name \"-\" is not a floor/ceiling texture\n"
       "\tInvalid normal texture in SideDef #2\n\tThe name \"BADWALL\" is not a wall texture\n",
       {{KIND_SIDEDEF, 2}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.script);
    InstallMap(m);
    Jumps().clear();
    std::string before = Log();
    Script(c.script);
    c.check();
    EXPECT_EQ(Log(), before + c.header + c.log);
    EXPECT_EQ(Jumps(), c.jumps);
    // Neither texture check repairs anything, whichever key is pressed.
    EXPECT_EQ(RecordBytesOf(CurrentMap()), RecordBytesOf(m));
  }
}

TEST_F(CheckDialogTest, NothingIsLoggedWithoutDebug) {
  Debug = 0;
  InstallMap(OpenRoom());
  // Both open ends still put up their dialog and wait for a key; it is only the log that stays
  // empty.
  Script("key Space\nkey Space\n");
  CheckSectors(RecordJump);
  EXPECT_EQ(Log(), "");
}
