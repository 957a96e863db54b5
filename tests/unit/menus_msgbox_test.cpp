// Confirm, Notify, DisplayMessage and the "not implemented" box.
#include <cstring>
#include <string>

#include "gfx/menus.h"
#include "menus_fixture.h"

namespace {

// Answers each message box with a scripted key and then measures it, since the box stays on the
// screen after the call returns. Positions are worked out from the text lengths at 8 pixels a
// character. The script has to be loaded before the call; a box that waits with no key left raises
// a fatal error, which the tests also use to tell whether a key was read.
class MessageBoxTest : public ScreenTest {};

}  // namespace

TEST_F(MessageBoxTest, ConfirmTakesOnlyY) {
  struct Case {
    const char *script;
    int16_t answer;
  } cases[] = {{"key y\n", 1},   {"key Y\n", 1},     {"key n\n", 0},
               {"key Esc\n", 0}, {"key Enter\n", 0}, {"key Y alt\n", 0}};
  for (const Case &c : cases) {
    Script(c.script);
    EXPECT_EQ(Confirm(-1, -1, "Quit now?", nullptr), c.answer) << c.script;
  }
}

// The longest line sets the text width, with a minimum of 46 for Confirm and 30 for Notify, two
// more than the characters in Notify's footer.
TEST_F(MessageBoxTest, BoxesAreAtLeastTheirFooterWide) {
  const std::string longline(50, 'W');
  struct Case {
    bool confirm;
    const char *p1, *p2;
    int textlen;  // characters of the panel's text width
  } cases[] = {
      {true, "0123456789", nullptr, 46},  // a 10-character prompt is still 46 wide
      {true, "Short", "0123456789", 46},
      {true, longline.c_str(), nullptr, 50},
      {true, "Short", longline.c_str(), 50},
      {false, "0123456789", nullptr, 30},
      {false, "Error: cannot add the new Sector", "LineDef #12 already has two SideDefs", 36},
  };
  for (const Case &c : cases) {
    // The last box is still there, and PanelAt wants black just outside the edges: a 30-character
    // box drawn over a 50-character one would fail.
    ClearScreen();
    Script("key x\n");
    if (c.confirm)
      Confirm(-1, -1, c.p1, c.p2);
    else
      Notify(-1, -1, c.p1, c.p2);
    int h = c.p2 ? 53 : 43;
    // For 46 characters and one prompt line, x0 = (639 - 22 - 368) / 2 = 124 and y0 = 218.
    int x0 = (639 - 22 - c.textlen * 8) / 2, y0 = (479 - h) / 2;
    SCOPED_TRACE(c.p1);
    EXPECT_TRUE(PanelAt(x0, y0, x0 + c.textlen * 8 + 22, y0 + h));
    EXPECT_TRUE(TextAt(x0 + 10, y0 + 8, c.p1, Index(WHITE)));
    if (c.p2) {
      EXPECT_TRUE(TextAt(x0 + 10, y0 + 18, c.p2, Index(WHITE)));
    }
    const char *footer = c.confirm ? "Press Y to confirm, or any other key to cancel" : "Press any key to continue...";
    EXPECT_TRUE(TextAt(x0 + 10, y0 + (c.p2 ? 38 : 28), footer, Index(YELLOW)));
  }
}

TEST_F(MessageBoxTest, PromptsAreTextNotFormats) {
  Script("key x\n");
  Notify(10, 100, "100% done %s %n", nullptr);
  EXPECT_TRUE(TextAt(20, 108, "100% done %s %n", Index(WHITE)));
}

TEST_F(MessageBoxTest, DisplayMessageClearsAndReturnsAtOnce) {
  SetColor(RED);
  // Covers (5, 5) in red, so that the black found there later proves the clearing.
  DrawScreenBox(0, 0, 20, 20);
  Script("");  // no key at all: waiting for one would stop the program
  DisplayMessage(-1, -1, "Reading data for level %s...", "E1M1");
  const char *text = "Reading data for level E1M1...";
  int len = strlen(text);
  int x0 = (639 - 40 - len * 8) / 2, y0 = (479 - 40) / 2;
  EXPECT_EQ(I_ScreenPixel(5, 5), 0);
  EXPECT_TRUE(PanelAt(x0, y0, x0 + len * 8 + 40, y0 + 40));
  EXPECT_TRUE(TextAt(x0 + 20, y0 + 17, text, Index(BLACK)));
}

TEST_F(MessageBoxTest, NotImplementedBeepsAndWaits) {
  Script("key Space\n");
  int before = Beeps();
  NotImplemented();
  EXPECT_EQ(Beeps() - before, 1);
  EXPECT_TRUE(PanelAt(140, 220, 500, 260));
  EXPECT_TRUE(TextAt(150, 230, "This function is not implemented... Yet!", Index(RED)));
  EXPECT_TRUE(TextAt(150, 245, "Press any key to return to the editor...", Index(YELLOW)));
  // The key was used: nothing is left for the next reader.
  FatalErrorTrap trap;
  // A Space left unread would make Confirm return 0 instead of throwing.
  EXPECT_THROW(Confirm(-1, -1, "Again?", nullptr), FatalError);
}
