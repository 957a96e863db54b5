// Numbered and pull-down menus driven by event scripts.
#include <string>

#include "gfx/menus.h"
#include "menus_fixture.h"

namespace {

const char *const Twelve[12] = {"Alpha", "Bravo", "Charlie", "Delta",  "Echo", "Foxtrot",
                                "Golf",  "Hotel", "India",   "Juliet", "Kilo", "Lima"};

class MenuTest : public ScreenTest {
 protected:
  // A titled numbered menu of the twelve items, centred.
  int16_t Numbered(const std::string &script) {
    Script(script);
    return DisplayMenuArray(-1, -1, "Pick one", 12, nullptr, Twelve, nullptr);
  }
};

// The Modes menu of the editor in small: two items share the hotkey L.
const PullDownItem Modes[] = {
    {"  Things              T", 'T', 'T', 3},    {"  Linedefs+Sidedefs   L", 'L', 'L', 3},
    {"  Vertexes            V", 'V', 'V', 3},    {"  Sectors             S", 'S', 'S', 3},
    {"  Next mode         Tab", 0x0F09, 'N', 3}, {"  Last mode   Shift+Tab", 0x0F00, 'L', 3},
    {"  3D Preview          3", '3', '3', -1},
};

}  // namespace

TEST_F(MenuTest, NumberedMenuChoosesByLabelKeyAndMovesWithCursorKeys) {
  struct Case {
    const char *script;
    int16_t chosen;
    int beeps;
  } cases[] = {
      {"key b\n", 11, 0},                                             // the eleventh item is labelled B
      {"key C\n", 12, 0},                                             //
      {"key 9\n", 9, 0},                                              //
      {"key 1\n", 1, 0},                                              //
      {"key D\nkey Enter\n", 1, 1},                                   // no thirteenth item: beep, highlight stays
      {"key Enter\n", 1, 0},                                          // the first item starts highlighted
      {"key Up\nkey Enter\n", 12, 0},                                 // wraps from the first to the last
      {"key End\nkey Down\nkey Enter\n", 1, 0},                       // and from the last to the first
      {"key Down\nkey Down\nkey Down\nkey PgUp\nkey Enter\n", 1, 0},  // five up, stops at the first
      {"key PgDn\nkey Enter\n", 6, 0},
      {"key PgDn\nkey PgDn\nkey PgDn\nkey Enter\n", 12, 0},  // stops at the last
      {"key End\nkey Home\nkey Enter\n", 1, 0},
      {"key Down\nkey Esc\n", 0, 0},
      {"key Space\nkey Down\nkey Enter\n", 2, 1},
  };
  for (const Case &c : cases) {
    int before = Beeps();
    EXPECT_EQ(Numbered(c.script), c.chosen) << c.script;
    EXPECT_EQ(Beeps() - before, c.beeps) << c.script;
  }
}

TEST_F(MenuTest, NumberedMenuLayout) {
  Numbered("key Down\nkey Down\nkey Esc\n");
  // Title "Pick one" is 8 characters (6 after the -2), the longest item 7.
  int x0 = (639 - 7 * 8 - 53) / 2, y0 = (479 - 12 * 10 - 28) / 2;
  EXPECT_TRUE(PanelAt(x0, y0, x0 + 7 * 8 + 53, y0 + 12 * 10 + 28));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 8, "Pick one", Index(YELLOW)));
  int row0 = y0 + 16 + 8;
  EXPECT_TRUE(TextAt(x0 + 10, row0, "1", Index(WHITE)));
  EXPECT_TRUE(TextAt(x0 + 26, row0, "- Alpha", Index(BLACK)));
  // The highlight is item 2 after the two Downs: drawn white.
  EXPECT_TRUE(TextAt(x0 + 26, row0 + 20, "- Charlie", Index(WHITE)));
  EXPECT_TRUE(TextAt(x0 + 26, row0 + 10, "- Bravo", Index(BLACK)));
  EXPECT_TRUE(TextAt(x0 + 10, row0 + 80, "9", Index(WHITE)));
  EXPECT_TRUE(TextAt(x0 + 10, row0 + 90, "A", Index(WHITE)));
  EXPECT_TRUE(TextAt(x0 + 10, row0 + 110, "C", Index(WHITE)));
  EXPECT_TRUE(TextAt(x0 + 26, row0 + 110, "- Lima", Index(BLACK)));
}

TEST_F(MenuTest, UntitledMenuAndGivenCorner) {
  Script("key 2\n");
  EXPECT_EQ(DisplayMenu(100, 50, nullptr, "One", "Two", "Three", nullptr), 2);
  // Without a title: width 5 characters, height 3 rows + 12, items from y0 + 8.
  EXPECT_TRUE(PanelAt(100, 50, 100 + 5 * 8 + 53, 50 + 30 + 12));
  EXPECT_TRUE(TextAt(126, 58, "- One", Index(WHITE)));  // still highlighted: '2' chose at once
  EXPECT_TRUE(TextAt(126, 68, "- Two", Index(BLACK)));
  EXPECT_TRUE(TextAt(110, 78, "3", Index(WHITE)));
}

TEST_F(MenuTest, MenuIsPulledBackFromTheRightEdge) {
  Script("key Esc\n");
  EXPECT_EQ(DisplayMenu(ScrMaxX, 19, nullptr, "Keyboard", nullptr), 0);
  int x0 = ScrMaxX - 8 * 8 - 53;
  EXPECT_TRUE(PanelAt(x0, 19, ScrMaxX, 19 + 10 + 12));
}

TEST_F(MenuTest, PullDownHotkeysDigitsAndBeeps) {
  struct Case {
    const char *script;
    uint16_t key;
    int beeps;
  } cases[] = {
      {"key v\n", 'V', 0},
      {"key S\n", 'S', 0},
      {"key l\n", 'L', 0},                       // the first of the two L items wins
      {"key n\n", 0x0F09, 0},                    //
      {"key Down\nkey x\nkey Enter\n", 'L', 1},  // no such hotkey: beep, highlight kept
      {"key 3\n", 'V', 0},                       // a digit picks by position, as in numbered menus
      {"key End\nkey Enter\n", '3', 0},          // the greyed item still returns its key
      {"key Esc\n", 0, 0},
  };
  for (const Case &c : cases) {
    int before = Beeps();
    Script(c.script);
    EXPECT_EQ(PullDownMenuItems(178, 19, Modes, 7), c.key) << c.script;
    EXPECT_EQ(Beeps() - before, c.beeps) << c.script;
  }
}

TEST_F(MenuTest, PullDownLayoutUnderlinesAndGreysItems) {
  Script("key Esc\n");
  EXPECT_EQ(PullDownMenuItems(178, 19, Modes, 7), 0);
  int x1 = 178 + 23 * 8 + 19, y1 = 19 + 7 * 10 + 12;
  EXPECT_TRUE(PanelAt(178, 19, x1, y1));
  // Item 0 is highlighted (white body), its third letter 'T' white too.
  EXPECT_TRUE(TextAt(188, 27, "  Things              T", Index(WHITE)));
  EXPECT_TRUE(TextAt(188 + 2 * 8, 37, "L", Index(WHITE)));
  EXPECT_TRUE(TextAt(188 + 3 * 8, 37, "inedefs+Sidedefs   L", Index(BLACK)));
  EXPECT_TRUE(TextAt(188, 87, "  3D Preview          3", Index(DARKGRAY)));
}

TEST_F(MenuTest, PullDownVariadicFormMatchesTheTable) {
  Script("key Down\nkey Enter\n");
  EXPECT_EQ(PullDownMenu(18, 19, "Save         F2", 0x3C00, 'S', 1, "Save As ExMx F3", 0x3D00, 'A', 6,
                         "Print          ", 0xFFFF, 'P', -1, "Quit          Q", 'q', 'Q', 1, nullptr),
            0x3D00);
  Script("key p\n");
  EXPECT_EQ(PullDownMenu(18, 19, "Save         F2", 0x3C00, 'S', 1, "Print          ", 0xFFFF, 'P', -1, nullptr),
            0xFFFF);
}

TEST_F(MenuTest, PullDownWithAZeroMemberIsAProgrammingError) {
  const PullDownItem bad[][2] = {
      {{"Save", 0x3C00, 'S', 1}, {"Quit", 0, 'Q', 1}},
      {{"Save", 0x3C00, 'S', 1}, {"Quit", 'q', 0, 1}},
      {{"Save", 0x3C00, 'S', 1}, {"Quit", 'q', 'Q', 0}},
  };
  for (const auto &items : bad) {
    FatalErrorTrap trap;
    Script("key Enter\n");
    try {
      PullDownMenuItems(18, 19, items, 2);
      ADD_FAILURE() << "accepted " << items[1].key << " " << items[1].hotkey << " " << items[1].underline;
    } catch (const FatalError &e) {
      EXPECT_STREQ(e.what(), "BUG: PullDownMenu() called with invalid arguments");
    }
  }
}

TEST_F(MenuTest, MouseHighlightsChoosesAndCancels) {
  ASSERT_EQ(UseMouse, 1);
  // Titled menu of twelve items: the first item's row band starts at y0 + 24.
  int x0 = (639 - 7 * 8 - 53) / 2, y0 = (479 - 12 * 10 - 28) / 2;
  auto at = [&](int item, int buttons, int x = -1) {
    return "mouse " + std::to_string(x < 0 ? x0 + 30 : x) + " " + std::to_string(y0 + 24 + item * 10 + 4) + " " +
           std::to_string(buttons) + "\nidle 4\n";
  };
  // The buttons are a state, sampled by every poll (drawing the arrow
  // polls too): "idle 4" after each event keeps it long enough for the
  // menu's own poll to see. "idle 1" first: the menu opens by waiting for
  // the buttons to be up.
  struct Case {
    std::string script;
    int16_t chosen;
  } cases[] = {
      {"idle 1\n" + at(3, 1) + at(3, 0), 4},               // press and release over the fourth item
      {"idle 1\n" + at(1, 1) + at(5, 1) + at(5, 0), 6},    // drag from the second to the sixth
      {"idle 1\nmouse 5 5 2\nidle 4\n", 0},                // the right button cancels anywhere
      {"idle 1\n" + at(2, 3), 0},                          // so do both buttons
      {"idle 1\n" + at(2, 1) + at(14, 1) + at(14, 0), 0},  // released below the items: nothing
      {"idle 1\n" + at(4, 1, 5) + at(4, 0, 5), 1},         // pressed left of the menu: highlight kept
      {at(7, 1) + at(7, 0) + "key Down\nkey Enter\n", 2},  // a button held at opening is waited out
  };
  for (const Case &c : cases) {
    CheckMouseDriver();  // the buttons of the case before are still down
    try {
      EXPECT_EQ(Numbered(c.script), c.chosen) << c.script;
    } catch (const FatalError &e) {
      ADD_FAILURE() << e.what() << "\n" << c.script;
    }
  }
}

TEST_F(MenuTest, MouseHighlightIsDrawn) {
  int x0 = (639 - 7 * 8 - 53) / 2, y0 = (479 - 12 * 10 - 28) / 2;
  int y = y0 + 24 + 4 * 10 + 4;
  EXPECT_EQ(Numbered("idle 1\nmouse " + std::to_string(x0 + 30) + " " + std::to_string(y) + " 1\nidle 4\nkey Esc\n"),
            0);
  HideMousePointer();
  EXPECT_TRUE(TextAt(x0 + 26, y0 + 24 + 40, "- Echo", Index(WHITE)));
  EXPECT_TRUE(TextAt(x0 + 26, y0 + 24, "- Alpha", Index(BLACK)));
}

TEST_F(MenuTest, AMenuOpenWhenTheScriptEndsStopsTheProgram) {
  for (int16_t mouse : {1, 0}) {
    UseMouse = mouse;
    try {
      Numbered("key Down\n");
      ADD_FAILURE() << "the menu returned with no key to end it";
    } catch (const FatalError &e) {
      EXPECT_STREQ(e.what(), "The event script test script has ended while the program waits for a key");
    }
  }
}
