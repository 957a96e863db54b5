// The miscellaneous operations menu of each mode, and the preferences.
#include "editobj/misc.h"
#include "editobj_fixture.h"
#include "vocab/names.h"

namespace {

// Feeds scripted key strings to the miscellaneous operations menu and the preferences menu, then
// checks the map, the change counters, the beeps and the text on the screen. In the menu tests a
// map is installed first; Run then builds the selection, starts the script, calls MiscOperations
// and returns the selection as the menu left it. Expected maps come from making the same edit by
// hand on a second copy of the starting map. The preference tests need no map, but put the global
// defaults back by hand before every case, since the menu writes straight to them.
class MiscMenuTest : public EditObjTest {
 protected:
  // Runs the menu of kind centred (with its title) on the selection; the
  // selection afterwards.
  std::vector<int16_t> Run(int16_t kind, std::initializer_list<int16_t> sel, const std::string &keys) {
    // The menu gets the address of this list, so the numbers are read back from it afterwards
    // instead of being taken from sel.
    SelPtr list = SelectionOf(sel);
    Start(keys);
    MiscOperations(-1, -1, kind, &list);
    // Keys left over would mean that an expected box or notice never opened, which the map
    // comparison alone could miss.
    EXPECT_TRUE(I_ScriptEnded()) << keys << ": the menu closed before every key was read";
    // The numbers must be copied out before ForgetSelection gives the list up.
    std::vector<int16_t> after = ListNumbers(list);
    ForgetSelection(&list);
    return after;
  }
  // The notice's first line, centred as Notify centres it.
  ::testing::AssertionResult Notice(const std::string &line) {
    // The notice is at least 30 characters wide, at 8 pixels each. A line of 24 characters still
    // counts as 30 and starts at x = (617 - 240) / 2 + 10 = 198; one of 36 characters starts at
    // (617 - 288) / 2 + 10 = 174.
    int len = int(line.size()) > 30 ? int(line.size()) : 30;
    return TextAt((639 - 22 - len * 8) / 2 + 10, (479 - 43) / 2 + 8, line.c_str(), Index(WHITE));
  }
};

// The two rooms with a thing in each.
EditMap Rooms() {
  // Built anew on every call, so a test can install one copy and edit another into the expected
  // result.
  EditMap m = TwoRoomsMap();
  m.things = {{128, 128, 90, 1, 7}, {384, 128, 0, 3004, 7}};
  return m;
}

}  // namespace

// Samples items of the four kinds with nothing selected: the notice must name the kind, and the
// map must stay as it was.
TEST_F(MiscMenuTest, EveryItemButTheFirstNeedsASelection) {
  struct Case {
    int16_t kind;
    int16_t item;
  } cases[] = {
      {KIND_THING, 2},   {KIND_THING, 3},  {KIND_THING, 4},  {KIND_LINEDEF, 2}, {KIND_LINEDEF, 5},
      {KIND_LINEDEF, 7}, {KIND_VERTEX, 3}, {KIND_VERTEX, 5}, {KIND_SECTOR, 3},  {KIND_SECTOR, 5},
  };
  for (const Case &c : cases) {
    InstallMap(Rooms());
    // The item's number is the key that chooses it; the Space is there for the notice, and Run
    // fails if it is not consumed.
    std::string keys = std::to_string(c.item) + " Space";
    Run(c.kind, {}, keys);
    std::string line = std::string("You must select at least one ") + GetObjectTypeName(c.kind);
    EXPECT_TRUE(Notice(line)) << keys << " kind " << c.kind;
    EXPECT_EQ(NewBeeps(), 1) << keys;
    EXPECT_TRUE(MapMatches(CurrentMap(), Rooms())) << keys;
    EXPECT_EQ(MadeChanges, 0);
  }
}

// Tries counts on both sides of a limit: item 4 on linedefs is refused with three and with one, so
// a test for "at least two" would not pass.
TEST_F(MiscMenuTest, SelectionCountRefusals) {
  struct Case {
    int16_t kind;
    // The numbers stay valid because the braces below initialise the member directly, which keeps
    // their array alive as long as cases; a Case copied out of this function would point at a dead
    // array.
    std::initializer_list<int16_t> sel;
    const char *keys;
    const char *line;
  } cases[] = {
      {KIND_THING, {1}, "2 Space", "You must select more than one Thing"},
      {KIND_VERTEX, {3}, "2 Space", "You must select more than one Vertex"},
      {KIND_LINEDEF, {0, 1, 2}, "4 Space", "You must select exactly two LineDefs"},
      {KIND_LINEDEF, {0}, "4 Space", "You must select exactly two LineDefs"},
      {KIND_VERTEX, {0}, "5 Space", "You must select exactly two Vertices"},
      {KIND_SECTOR, {0, 1}, "3 Space", "You must select exactly one Sector"},
      {KIND_SECTOR, {0, 1}, "4 Space", "You must select exactly one Sector"},
  };
  for (const Case &c : cases) {
    InstallMap(Rooms());
    std::vector<int16_t> after = Run(c.kind, c.sel, c.keys);
    EXPECT_TRUE(Notice(c.line)) << c.keys;
    // A refusal must also leave the selection alone, in the same order, so that the user can
    // correct it.
    EXPECT_EQ(after, std::vector<int16_t>(c.sel)) << c.keys;
    EXPECT_EQ(NewBeeps(), 1) << c.keys;
    EXPECT_TRUE(MapMatches(CurrentMap(), Rooms())) << c.keys;
    EXPECT_EQ(MadeChanges, 0) << c.keys;
  }
}

// The used tags are split between the two tables: a search that skipped the sectors would answer
// 3, one that skipped the linedefs 1.
TEST_F(MiscMenuTest, FirstFreeTag) {
  EditMap m = Rooms();
  m.linedefs[0].tag = 1;
  m.linedefs[2].tag = 2;
  m.sectors[1].tag = 3;
  InstallMap(m);
  // The empty selection is deliberate: this item works without one.
  Run(KIND_SECTOR, {}, "1 Space");
  EXPECT_TRUE(Notice("First free tag number: 4"));
  EXPECT_EQ(NewBeeps(), 1);
  EXPECT_EQ(MadeChanges, 0);
}

TEST_F(MiscMenuTest, TitleOnlyFromTheKeyboard) {
  InstallMap(Rooms());
  SelPtr list = nullptr;
  Start("Esc");
  MiscOperations(-1, -1, KIND_LINEDEF, &list);
  // "Rotate and scale LineDefs & SideDefs" is the widest of seven items.
  int w = 36 * 8 + 53, x = (639 - w) / 2, y = (479 - 70 - 28) / 2;
  // The box is 341 wide, so x is 149 and y is 190. Items start 24 below the top in steps of 10,
  // which puts the second at y + 34 and the seventh at y + 84.
  EXPECT_TRUE(TextAt(x + 10, y + 8, "Misc. Operations", Index(YELLOW)));
  EXPECT_TRUE(TextAt(x + 26, y + 34, "- Rotate and scale LineDefs & SideDefs", Index(BLACK)));
  EXPECT_TRUE(TextAt(x + 26, y + 84, "- Align textures (Y offset)", Index(BLACK)));

  // Without this, text left by the centred menu could satisfy the checks on the second one.
  ClearScreen();
  Start("Esc");
  // A menu given a place has no title, so its first item moves up to 8 below the top: 19 + 8 = 27,
  // and the fourth is at 57. The text starts 26 to the right, at 234 + 26 = 260.
  MiscOperations(234, 19, KIND_THING, &list);
  EXPECT_TRUE(TextAt(260, 27, "- Find first free tag number", Index(WHITE)));
  EXPECT_TRUE(TextAt(260, 37, "- Rotate and scale Things", Index(BLACK)));
  EXPECT_TRUE(TextAt(260, 57, "- Show Sprite for Item", Index(BLACK)));
}

TEST_F(MiscMenuTest, ShowSpritesToggles) {
  InstallMap(Rooms());
  Run(KIND_THING, {0}, "4");
  EXPECT_EQ(ShowSprites, 1);
  // Opens the menu again just to have it drawn with the setting on; Esc leaves the setting as it
  // is.
  Run(KIND_THING, {0}, "Esc");
  // The widest item is now "Find first free tag number" with 26 characters, and there are four
  // rows, so x is 189 and y is 205. The fourth item is the one whose wording follows ShowSprites.
  int x = (639 - 26 * 8 - 53) / 2, y = (479 - 40 - 28) / 2;
  EXPECT_TRUE(TextAt(x + 26, y + 54, "- Show Directory of Item", Index(BLACK)));
  Run(KIND_THING, {0}, "4");
  EXPECT_EQ(ShowSprites, 0);
  EXPECT_EQ(MadeChanges, 0);
}

// With Expert off the swap waits for an answer, and n must leave the map untouched; with Expert on
// the script holds no answer, and the swap must happen all the same.
TEST_F(MiscMenuTest, SwapSideDefsAsksUnlessExpert) {
  struct Case {
    int16_t expert;
    const char *keys;
    bool swapped;
  } cases[] = {{0, "6 n", false}, {0, "6 y", true}, {1, "6", true}};
  for (const Case &c : cases) {
    Expert = c.expert;
    InstallMap(Rooms());
    Run(KIND_LINEDEF, {3}, c.keys);
    EditMap want = Rooms();
    // The start and end vertices stay as they are, unlike in the flip below.
    if (c.swapped) std::swap(want.linedefs[3].sidedef1, want.linedefs[3].sidedef2);
    EXPECT_TRUE(MapMatches(CurrentMap(), want)) << c.keys;
    EXPECT_EQ(MadeChanges, c.swapped ? 1 : 0) << c.keys;
  }
}

TEST_F(MiscMenuTest, FlipSwapsVerticesAndSides) {
  InstallMap(Rooms());
  Run(KIND_LINEDEF, {3, 0}, "5");
  EditMap want = Rooms();
  for (int n : {3, 0}) std::swap(want.linedefs[n].start, want.linedefs[n].end);
  // Linedef 3 is two-sided: its sides swap; one-sided 0 keeps its sidedef first.
  std::swap(want.linedefs[3].sidedef1, want.linedefs[3].sidedef2);
  EXPECT_TRUE(MapMatches(CurrentMap(), want));
  // Reversing the vertices counts as a map change, whereas moving things further down leaves this
  // counter at 0.
  EXPECT_EQ(MadeMapChanges, 1);
}

TEST_F(MiscMenuTest, RotateAndScaleFromTheDialog) {
  // Things 0 and 1 at (128, 128) and (384, 128): the centre is (256, 128).
  // Offsets are rounded to the nearest, so -127.99... (a half turn of +128
  // by the slightly large factor) becomes -128, and a half of -128 is -64.
  struct Case {
    const char *keys;
    // The expected angles equal the starting ones: the operation turns the positions about the
    // centre, not the things themselves.
    Thing t0, t1;
    int16_t changes;
  } cases[] = {
      {"2 =180 Tab =100 Enter", {384, 128, 90, 1, 7}, {128, 128, 0, 3004, 7}, 1},
      {"2 Tab =50 Enter", {192, 128, 90, 1, 7}, {320, 128, 0, 3004, 7}, 1},
      {"2 Tab =0 Enter", {256, 128, 90, 1, 7}, {256, 128, 0, 3004, 7}, 1},  // a scale of 0 is valid on things
      {"2 Esc", {128, 128, 90, 1, 7}, {384, 128, 0, 3004, 7}, 0},
  };
  for (const Case &c : cases) {
    InstallMap(Rooms());
    Run(KIND_THING, {0, 1}, c.keys);
    EditMap want = Rooms();
    want.things = {c.t0, c.t1};
    EXPECT_TRUE(MapMatches(CurrentMap(), want)) << c.keys;
    EXPECT_EQ(MadeChanges, c.changes) << c.keys;
    EXPECT_EQ(MadeMapChanges, 0) << c.keys;
  }
}

TEST_F(MiscMenuTest, ScaleThatCollapsesLineDefsIsRefused) {
  // A scale of 0 on linedefs pulls every vertex onto the centre.
  InstallMap(Rooms());
  // Enter accepts the numbers, so the refusal comes after the dialog, and the final Space goes to
  // its notice.
  Run(KIND_LINEDEF, {0, 1}, "2 Tab =0 Enter Space");
  EXPECT_TRUE(MapMatches(CurrentMap(), Rooms()));
  EXPECT_EQ(MadeMapChanges, 0);
  EXPECT_EQ(NewBeeps(), 1);
}

TEST_F(MiscMenuTest, RotateThatWouldLeaveThe16BitRangeIsRefused) {
  EditMap m = Rooms();
  m.things = {{32000, 0, 0, 1, 7}, {32600, 0, 0, 1, 7}};
  InstallMap(m);
  // Three times the distance from the centre (32300) would put one thing at 33200.
  Run(KIND_THING, {0, 1}, "2 Tab =300 Enter Space");
  EXPECT_TRUE(MapMatches(CurrentMap(), m));
  EXPECT_EQ(MadeChanges, 0);
  EXPECT_EQ(NewBeeps(), 1);
}

TEST_F(MiscMenuTest, AlignTexturesOnTheSidesOfTheSelection) {
  // Reference heights: the rooms' ceilings are both 128, so every offset is
  // 0 except where the lower room's ceiling cuts the wall; make room 1's
  // ceiling 96 so that the shared linedef's sides differ.
  EditMap m = Rooms();
  m.sectors[1].ceilh = 96;
  // A starting offset that no aligned side ends up with shows both that the 0 below was really
  // written and that the sides not selected keep their 5.
  for (SideDef &s : m.sidedefs) s.yoff = 5;
  InstallMap(m);
  // Linedef 0 selected first (the list's last entry): its sidedef leads.
  Run(KIND_LINEDEF, {3, 0}, "7");
  EditMap want = m;
  // The new offset is the reference height less the side's own height: 128 - 128 = 0 here, and 128
  // - 96 = 32 for the two sides of linedef 3.
  want.sidedefs[0].yoff = 0;   // the reference: 128
  want.sidedefs[3].yoff = 32;  // its own sector 1: 96
  want.sidedefs[4].yoff = 32;  // sector 0 faces sector 1's lower ceiling: 96
  EXPECT_TRUE(MapMatches(CurrentMap(), want));
  EXPECT_EQ(MadeChanges, 1);
}

TEST_F(MiscMenuTest, EscapeChangesNothing) {
  const int16_t kinds[] = {KIND_THING, KIND_LINEDEF, KIND_VERTEX, KIND_SECTOR};
  for (int16_t kind : kinds)
    for (const char *keys : {"Esc", "2 Esc"}) {
      InstallMap(Rooms());
      // Two objects, so that rotating asks its numbers in every mode.
      Run(kind, {1, 0}, keys);
      EXPECT_TRUE(MapMatches(CurrentMap(), Rooms())) << keys << " kind " << kind;
      EXPECT_EQ(MadeChanges, 0) << keys << " kind " << kind;
      // Cancelling is not an error, so it must be silent, unlike the refusals above.
      EXPECT_EQ(NewBeeps(), 0) << keys << " kind " << kind;
    }
}

namespace {

class PreferencesTest : public EditObjTest {};

}  // namespace

// Runs the items for textures and heights, with accepted, cancelled and refused input. -600 is
// accepted but -32769 is not, since a height has to fit 16 bits; after that beep the box is still
// open, which is why the script goes on with Esc.
TEST_F(PreferencesTest, ChangesTheDefaults) {
  struct Case {
    const char *keys;
    const char *wall, *floor, *ceiling;
    int16_t floorh, ceilh;
    int beeps;
  } cases[] = {
      {"1 =BIGDOOR2 Enter", "BIGDOOR2", "FLOOR4_8", "CEIL3_5", 0, 400, 0},
      {"1 Esc", "STARTAN3", "FLOOR4_8", "CEIL3_5", 0, 400, 0},
      {"2 =NUKAGE1 Enter", "STARTAN3", "NUKAGE1", "CEIL3_5", 0, 400, 0},
      {"3 Down Enter", "STARTAN3", "FLOOR4_8", "FLAT1", 0, 400, 0},
      {"3 Esc", "STARTAN3", "FLOOR4_8", "CEIL3_5", 0, 400, 0},
      {"4 =-512 Enter", "STARTAN3", "FLOOR4_8", "CEIL3_5", -512, 400, 0},
      {"4 =-600 Enter", "STARTAN3", "FLOOR4_8", "CEIL3_5", -600, 400, 0},
      {"4 =-32769 Enter Esc", "STARTAN3", "FLOOR4_8", "CEIL3_5", 0, 400, 1},
      {"5 =511 Enter", "STARTAN3", "FLOOR4_8", "CEIL3_5", 0, 511, 0},
      {"5 Esc", "STARTAN3", "FLOOR4_8", "CEIL3_5", 0, 400, 0},
      {"Esc", "STARTAN3", "FLOOR4_8", "CEIL3_5", 0, 400, 0},
  };
  for (const Case &c : cases) {
    // Earlier cases change these globals, so they are set again each time. The names have eight
    // characters, so the arrays need a ninth for the terminator.
    strcpy(DefaultWallTexture, "STARTAN3");
    strcpy(DefaultFloorTexture, "FLOOR4_8");
    strcpy(DefaultCeilingTexture, "CEIL3_5");
    DefaultFloorHeight = 0;
    DefaultCeilingHeight = 400;
    Start(c.keys);
    Preferences(-1, -1);
    EXPECT_TRUE(I_ScriptEnded()) << c.keys;
    EXPECT_STREQ(DefaultWallTexture, c.wall) << c.keys;
    EXPECT_STREQ(DefaultFloorTexture, c.floor) << c.keys;
    EXPECT_STREQ(DefaultCeilingTexture, c.ceiling) << c.keys;
    EXPECT_EQ(DefaultFloorHeight, c.floorh) << c.keys;
    EXPECT_EQ(DefaultCeilingHeight, c.ceilh) << c.keys;
    EXPECT_EQ(NewBeeps(), c.beeps) << c.keys;
    // The defaults are not part of the level, so changing them must not mark it as changed.
    EXPECT_EQ(MadeChanges, 0) << c.keys;
  }
}

TEST_F(PreferencesTest, MenuShowsTheCurrentValuesAndCentres) {
  // A value other than the 400 used above shows that the menu prints the current setting, not
  // fixed text.
  DefaultCeilingHeight = 256;
  Start("Esc");
  Preferences(-1, -1);
  int x = (639 - 419) / 2, y = (479 - 78) / 2;
  EXPECT_TRUE(TextAt(x + 10, y + 8, "Preferences", Index(YELLOW)));
  EXPECT_TRUE(TextAt(x + 26, y + 24, "- Change default wall texture    (Current: STARTAN3)", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 26, y + 44, "- Change default ceiling texture (Current: CEIL3_5)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x + 26, y + 54, "- Change default floor height    (Current: 0)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x + 26, y + 64, "- Change default ceiling height  (Current: 256)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x + 26, y + 74, "- Change game                    (Current: doom)", Index(BLACK)));
  // A height box opens a step right, at its own row.
  Start("4 Esc");
  Preferences(-1, -1);
  // With the menu at (110, 200), the box's corner is at (152, 264) and its text starts at (162,
  // 272).
  EXPECT_TRUE(TextAt(x + 42 + 10, y + 64 + 8, "Enter a decimal number between -32768 and 32767:", Index(WHITE)));
}
