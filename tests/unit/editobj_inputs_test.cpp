// The object number, cross-reference and two-number dialogs, and the type
// menus.
#include <vector>

#include "editobj/editobj_items.h"
#include "editobj_fixture.h"

namespace {

// Feeds key scripts to the number boxes and the type menus, then checks what they return, how
// often they beep and where they draw. The room map goes in before each test because the boxes
// take their upper limits from its tables: 3 for linedefs, vertices and sidedefs, 0 for sectors
// and things. A case calls Start first, which loads the keys and notes the beeps so far, and then
// the dialog, so that NewBeeps counts that case alone. The layout tests look at the screen after
// the dialog has returned, with its box still drawn.
class InputDialogTest : public EditObjTest {
 protected:
  void SetUp() override {
    EditObjTest::SetUp();
    InstallMap(RoomMap());
  }
};

}  // namespace

// The last argument is the start value, which a bare Enter gives back. A number past the table's
// end beeps at Enter and leaves the box open, so those scripts need an Esc to finish, and -32768
// is the answer for giving up. With four linedefs, "=4 Enter Esc" makes one beep and returns
// -32768.
TEST_F(InputDialogTest, ObjectNumber) {
  struct Case {
    int16_t kind;
    const char *keys;
    int16_t result;
    int beeps;
  } cases[] = {
      {KIND_LINEDEF, "=3 Enter", 3, 0},
      {KIND_LINEDEF, "Enter", 2, 0},  // the start value
      {KIND_LINEDEF, "=4 Enter Esc", -32768, 1},
      {KIND_LINEDEF, "Tab Down =1 Enter", 1, 2},  // other keys beep, the box stays
      {KIND_VERTEX, "=3 Enter", 3, 0},
      {KIND_THING, "=1 Enter Esc", -32768, 1},  // one thing: only 0
      {KIND_THING, "=0 Enter", 0, 0},
  };
  for (const Case &c : cases) {
    Start(c.keys);
    EXPECT_EQ(InputObjectNumber(-1, -1, c.kind, 2), c.result) << c.keys;
    EXPECT_EQ(NewBeeps(), c.beeps) << c.keys;
  }
}

TEST_F(InputDialogTest, ObjectNumberLayout) {
  Start("Esc");
  InputObjectNumber(-1, -1, KIND_SECTOR, 0);
  // A position of -1, -1 centres the box, whose width follows its prompt: 38 letters of 8 pixels
  // plus 25 make 329, so x is 155 and y is 212.
  const char *prompt = "Enter a Sector number between 0 and 0:";
  int w = int(strlen(prompt)) * 8 + 25;
  int x = (639 - w) / 2, y = (479 - 55) / 2;
  EXPECT_TRUE(PanelAt(x, y, x + w, y + 55));
  EXPECT_TRUE(TextAt(x + 10, y + 8, prompt, Index(WHITE)));

  Start("Esc");
  // A given position is the box's corner, and the prompt stands 10 right of it and 8 down: 20, 40
  // puts the text at 30, 48.
  InputObjectNumber(20, 40, KIND_LINEDEF, 0);
  EXPECT_TRUE(TextAt(30, 48, "Enter a LineDef number between 0 and 3:", Index(WHITE)));
}

// The fourth argument decides whether -1 is an answer; -2 is refused even then. A refused number
// stays in the field, which is why one script has Backspace: it takes away the 4 before 0 is
// typed, and the result is 0 with one beep.
TEST_F(InputDialogTest, CrossReference) {
  struct Case {
    int16_t kind, allownone;
    const char *keys;
    int16_t result;
    int beeps;
  } cases[] = {
      {KIND_SIDEDEF, 1, "=-1 Enter", -1, 0},
      {KIND_SIDEDEF, 1, "=3 Enter", 3, 0},
      {KIND_SIDEDEF, 1, "=-2 Enter Esc", -32768, 1},
      {KIND_VERTEX, 0, "=-1 Enter Esc", -32768, 1},
      {KIND_VERTEX, 0, "=4 Enter Backspace =0 Enter", 0, 1},
      {KIND_VERTEX, 0, "Tab Enter", 1, 1},
  };
  for (const Case &c : cases) {
    Start(c.keys);
    EXPECT_EQ(InputObjectXRef(-1, -1, c.kind, c.allownone, 1), c.result) << c.keys;
    EXPECT_EQ(NewBeeps(), c.beeps) << c.keys;
  }
}

TEST_F(InputDialogTest, CrossReferenceLayout) {
  // With "none": 85 high, the second line, the field lower, the warnings at 60 and 70.
  Start("Esc");
  InputObjectXRef(-1, -1, KIND_SIDEDEF, 1, 0);
  // The longest line sets the width, here the second warning with 40 letters: 40 * 8 + 25 is 345,
  // giving x 147 and y 197.
  int w = 40 * 8 + 25, x = (639 - w) / 2, y = (479 - 85) / 2;
  EXPECT_TRUE(PanelAt(x, y, x + w, y + 85));
  EXPECT_TRUE(TextAt(x + 10, y + 8, "Enter a SideDef number between 0 and 3,", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 10, y + 18, "or -1 for none:", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 13, y + 41, "0", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 10, y + 60, "Warning: modifying the cross-references", Index(RED)));
  EXPECT_TRUE(TextAt(x + 10, y + 70, "between some objects may crash the game.", Index(RED)));

  // Without: 75 high, 5 lower when centred, everything a row up.
  ClearScreen();
  // This box lies inside the one before it, 202 to 277 within 197 to 282, so the screen is cleared
  // first to keep the old picture from answering the checks.
  Start("Esc");
  InputObjectXRef(-1, -1, KIND_SECTOR, 0, 0);
  y = (479 - 85) / 2 + 5;
  EXPECT_TRUE(PanelAt(x, y, x + w, y + 75));
  EXPECT_TRUE(TextAt(x + 10, y + 8, "Enter a Sector number between 0 and 0:", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 13, y + 31, "0", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 10, y + 50, "Warning: modifying the cross-references", Index(RED)));
  EXPECT_TRUE(TextAt(x + 10, y + 60, "between some objects may crash the game.", Index(RED)));
}

// The range is checked at the closing Enter and not on leaving a field: in "=3000 Tab Enter Esc"
// the Tab is silent and the Enter beeps. Left and Right change fields as Tab does, while Up and
// Down beep. Both variables keep 256 and 128 unless the box is accepted.
TEST_F(InputDialogTest, TwoNumbers) {
  struct Case {
    const char *keys;
    int16_t ok, v1, v2;
    int beeps;
  } cases[] = {
      {"Enter Enter", 1, 256, 128, 0},
      {"=5 Enter =6 Enter", 1, 5, 6, 0},  // Enter in the first moves to the second
      {"=300 Tab =50 Enter", 1, 300, 50, 0},
      {"Tab =50 S-Tab =7 Right Enter", 1, 7, 50, 0},
      {"Right Left =9 Tab Enter", 1, 9, 128, 0},
      {"=3000 Tab Enter Esc", 0, 256, 128, 1},  // the first is out of range
      {"Tab =2001 Enter Esc", 0, 256, 128, 1},
      {"Up Down Enter Enter", 1, 256, 128, 2},
      {"=1 Tab =2 Esc", 0, 256, 128, 0},  // Esc writes nothing back
  };
  for (const Case &c : cases) {
    Start(c.keys);
    // Set anew for each case, since an accepted box writes its numbers here and they would be the
    // next case's start values.
    int16_t v1 = 256, v2 = 128;
    EXPECT_EQ(Input2Numbers(-1, -1, "Width", "Height", 2000, 2000, &v1, &v2), c.ok) << c.keys;
    EXPECT_EQ(v1, c.v1) << c.keys;
    EXPECT_EQ(v2, c.v2) << c.keys;
    EXPECT_EQ(NewBeeps(), c.beeps) << c.keys;
    // For "Enter Enter" the values alone could not tell whether the first Enter had already closed
    // the box; a key left unread does.
    EXPECT_TRUE(I_ScriptEnded()) << c.keys;
  }
}

TEST_F(InputDialogTest, TwoNumbersLayout) {
  // The Tab leaves 3000 behind in the first field, so one picture shows both a field that was left
  // out of range and the current field.
  Start("=3000 Tab Esc");
  int16_t v1 = 256, v2 = 128;
  Input2Numbers(10, 20, "Width", "Height", 2000, 2000, &v1, &v2);
  EXPECT_TRUE(PanelAt(10, 20, 10 + 41 * 8 + 25, 95));
  EXPECT_TRUE(TextAt(20, 28, "Give the Width and Height for the object:", Index(WHITE)));
  EXPECT_TRUE(TextAt(20, 46, "Width", Index(WHITE)));
  EXPECT_TRUE(TextAt(190, 46, "Height", Index(WHITE)));
  EXPECT_TRUE(TextAt(20, 78, "(0-2000)", Index(WHITE)));
  EXPECT_TRUE(TextAt(190, 78, "(0-2000)", Index(WHITE)));
  // The field left behind shows its value dark grey when it is out of range.
  EXPECT_TRUE(TextAt(23, 61, "3000", Index(DARKGRAY)));
  EXPECT_TRUE(TextAt(193, 61, "128", Index(WHITE)));
}

// The limit comes from the vertex table instead of an argument. The pair need not be in rising
// order: 2 and 1 are returned as typed.
TEST_F(InputDialogTest, VertexPair) {
  struct Case {
    const char *keys;
    int16_t ok, v1, v2;
    int beeps;
  } cases[] = {
      {"Enter Enter", 1, 0, 3, 0},
      {"=2 Tab =1 Enter", 1, 2, 1, 0},
      {"=4 Tab Enter Esc", 0, 0, 3, 1},  // four vertices: 0 to 3
      {"Esc", 0, 0, 3, 0},
  };
  for (const Case &c : cases) {
    Start(c.keys);
    int16_t v1 = 0, v2 = 3;
    EXPECT_EQ(Input2VertexNumbers(-1, -1, "Choose the two vertices for the new LineDef", &v1, &v2), c.ok) << c.keys;
    EXPECT_EQ(v1, c.v1) << c.keys;
    EXPECT_EQ(v2, c.v2) << c.keys;
    EXPECT_EQ(NewBeeps(), c.beeps) << c.keys;
  }
}

TEST_F(InputDialogTest, VertexPairLayout) {
  Start("Esc");
  int16_t v1 = 0, v2 = 3;
  Input2VertexNumbers(-1, -1, "Choose the two vertices for the new LineDef", &v1, &v2);
  // The caller's title has 43 letters, more than the range line below it, so w is 369. That extra
  // line puts the labels and fields 10 lower than in the plain two-number box.
  int w = 43 * 8 + 25, x = (639 - w) / 2, y = (479 - 75) / 2;
  EXPECT_TRUE(PanelAt(x, y, x + w, y + 75));
  EXPECT_TRUE(TextAt(x + 10, y + 8, "Choose the two vertices for the new LineDef", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 10, y + 18, "Enter two numbers between 0 and 3:", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 10, y + 36, "From this Vertex", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 180, y + 36, "To this Vertex", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 183, y + 51, "3", Index(WHITE)));
}

TEST_F(InputDialogTest, TypeMenus) {
  // The types end with -1, and a key picks by place in the list: "2" gives the second type, 9. Esc
  // returns -1.
  Start("2");
  EXPECT_EQ(DisplayThingsMenu(-1, -1, "Pick", 3004, 9, 2001, -1), 9);
  Start("Esc");
  EXPECT_EQ(DisplayThingsMenu(-1, -1, "Pick", 3004, 9, -1), -1);
  Start("3");
  EXPECT_EQ(DisplayLineDefTypeMenu(-1, -1, nullptr, 1, 26, 27, -1), 27);
  Start("Esc");
  EXPECT_EQ(DisplayLineDefTypeMenu(-1, -1, nullptr, 1, 26, -1), -1);
}

// A list longer than a menu: pages of 29 types and "More...", the next page
// drawn in the emptied box of the one before.
TEST_F(InputDialogTest, LongTypeListsArePaged) {
  std::vector<int16_t> types;
  for (int16_t t = 105; t <= 141; t++) types.push_back(t);  // 37 types
  // Items after 9 go on with letters, so U is the 30th, "More..." on the first page. The second
  // page starts at types[29], which is 134, and its item 3 is types[31], 136.
  Start("U 3");
  EXPECT_EQ(LineDefTypeMenuArray(100, 50, nullptr, types.data(), int16_t(types.size())), types[29 + 2]);
  // Looked for in both colours, since a highlighted row is white and the others are black. The
  // second page has just 8 rows, so nothing may remain in row 30.
  EXPECT_FALSE(TextAt(126, 50 + 8 + 29 * 10, "- More...", Index(BLACK))) << "the first page's last row is gone";
  EXPECT_FALSE(TextAt(126, 50 + 8 + 29 * 10, "- More...", Index(WHITE)));
  EXPECT_TRUE(TextAt(126, 50 + 8, "- SR Open door fast (stays open), Red key", Index(WHITE)));  // 134
  EXPECT_TRUE(TextAt(126, 50 + 8 + 20, "- SR Open door fast (stays open), Yellow key", Index(BLACK)));
  Start("1");
  EXPECT_EQ(LineDefTypeMenuArray(100, 50, nullptr, types.data(), int16_t(types.size())), 105);
  Start("U Esc");
  EXPECT_EQ(LineDefTypeMenuArray(100, 50, nullptr, types.data(), int16_t(types.size())), -1);
  // A list that fits shows no "More...".
  Start("Esc");
  // Thirty is the most that fits: type 134 takes the row that "More..." has in the longer list.
  LineDefTypeMenuArray(100, 50, nullptr, types.data(), 30);
  EXPECT_FALSE(TextAt(126, 50 + 8 + 29 * 10, "- More...", Index(BLACK)));
  EXPECT_TRUE(TextAt(126, 50 + 8 + 29 * 10, "- SR Open door fast (stays open), Red key", Index(BLACK)));
}

TEST_F(InputDialogTest, TypeMenuItemsAreTheNames) {
  // Unknown types share one name buffer: each item must keep its own.
  Start("Esc");
  // With a title the items start 24 below the box's top; without one, as in the linedef menu
  // further down, they start at 8.
  DisplayThingsMenu(100, 50, "Pick", 3004, 5000, 5004, -1);
  EXPECT_TRUE(TextAt(126, 74, "- Trooper", Index(WHITE)));
  EXPECT_TRUE(TextAt(126, 84, "- <UNKNOWN 5000>", Index(BLACK)));
  EXPECT_TRUE(TextAt(126, 94, "- <UNKNOWN 5004>", Index(BLACK)));

  ClearScreen();
  Start("Esc");
  DisplayLineDefTypeMenu(100, 50, nullptr, 62, 88, -1);
  EXPECT_TRUE(TextAt(126, 58, "- WR Raise lift (also a Switch to Lower the lift)", Index(WHITE)));
}

TEST_F(InputDialogTest, TypeMenusShowAtMostThirtyTypes) {
  // The 31st number is not read: 'V' (item 31) beeps and Esc ends.
  Start("V Esc");
  EXPECT_EQ(DisplayThingsMenu(-1, -1, "Many", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                              22, 23, 24, 25, 26, 27, 28, 29, 30, 31, -1),
            -1);
  EXPECT_EQ(NewBeeps(), 1);
  // U is the 30th type itself here, not "More...": the menu that takes its types as arguments
  // stops at 30, where the array one goes on to another page.
  Start("U");
  EXPECT_EQ(DisplayThingsMenu(-1, -1, "Many", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                              22, 23, 24, 25, 26, 27, 28, 29, 30, 31, -1),
            30);
}
