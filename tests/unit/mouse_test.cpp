// The drawn mouse arrow: its pixels, its colours, and the background it saves.
#include <string>
#include <vector>

#include "menus_fixture.h"
#include "platform/keyboard.h"

namespace {

// The arrow as the driver-less eye sees it, tip at the top left: 'o' the
// black outline, '1' '2' '3' the three fill shades, '.' untouched.
const char *const ArrowPicture[16] = {
    "oo........", "o3o.......", "o31o......", "o311o.....", "o3211o....", "o32211o...", "o322211o..", "o3222211o.",
    "o32221111o", "o32321oooo", "o33o31o...", "o3o.o31o..", "oo..o31o..", ".....o31o.", ".....o31o.", "......oo..",
};

// A background that differs at every pixel of the arrow's rectangle.
int Pattern(int x, int y) { return 16 + (x * 7 + y * 3) % 60; }

class MouseTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_EQ(UseMouse, 1);
    HideMousePointer();
    for (int y = 0; y <= ScrMaxY; y++)
      for (int x = 0; x <= ScrMaxX; x++) I_PutPixel(x, y, Pattern(x, y));
  }

  // Sets the shift state through the script as a held key would.
  void Shifts(const char *words) {
    Script(std::string("shift ") + words + "\n");
    I_TestKey();
  }

  // Whether the arrow is drawn with its tip at (x, y) in the given fills,
  // leaving the rest of its rectangle as the pattern.
  ::testing::AssertionResult ArrowAt(int x, int y, int f1, int f2, int f3) {
    std::string bad;
    for (int dy = 0; dy < 16; dy++)
      for (int dx = 0; dx < 10; dx++) {
        char c = ArrowPicture[dy][dx];
        int want = c == 'o' ? 0 : c == '1' ? f1 : c == '2' ? f2 : c == '3' ? f3 : Pattern(x + dx, y + dy);
        int got = I_ScreenPixel(x + dx, y + dy);
        if (got != want && bad.size() < 200)
          bad += " (" + std::to_string(dx) + "," + std::to_string(dy) + ")=" + std::to_string(got) + " not " +
                 std::to_string(want);
      }
    if (!bad.empty()) return ::testing::AssertionFailure() << "arrow at " << x << "," << y << ":" << bad;
    return ::testing::AssertionSuccess();
  }

  // Whether the rectangle of an arrow at (x, y) shows only the pattern.
  ::testing::AssertionResult PatternAt(int x, int y) {
    for (int dy = 0; dy < 16; dy++)
      for (int dx = 0; dx < 10; dx++)
        if (I_ScreenPixel(x + dx, y + dy) != Pattern(x + dx, y + dy))
          return ::testing::AssertionFailure() << "pixel " << x + dx << "," << y + dy << " not restored";
    return ::testing::AssertionSuccess();
  }
};

}  // namespace

TEST_F(MouseTest, ArrowIsDrawnGreyOverTheSavedBackground) {
  I_MouseSet(100, 100);
  ShowMousePointer();
  EXPECT_EQ(MouseVisible, 1);
  EXPECT_TRUE(ArrowAt(100, 100, 82, 88, 102));
  HideMousePointer();
  EXPECT_TRUE(PatternAt(100, 100));
}

TEST_F(MouseTest, AltTurnsTheArrowRedOverTheMapOnly) {
  struct Case {
    int x, y;
    bool red;
  } cases[] = {
      {100, 100, true},
      {0, 19, true},                        // the map area's top-left corner
      {ScrMaxX - 186, ScrMaxY - 19, true},  // and its bottom-right corner
      {ScrMaxX - 185, 100, false},          // the panel column
      {100, 18, false},                     // the menu bar
      {100, ScrMaxY - 18, false},           // the status line
  };
  for (const Case &c : cases) {
    Shifts("");
    I_MouseSet(c.x, c.y);
    ShowMousePointer();
    EXPECT_TRUE(ArrowAt(c.x, c.y, 82, 88, 102)) << c.x << "," << c.y;
    // The shift state alone makes MouseMoved redraw.
    Shifts("alt");
    MouseMoved(c.x, c.y);
    if (c.red) {
      EXPECT_TRUE(ArrowAt(c.x, c.y, 174, 181, 185)) << c.x << "," << c.y;
    } else {
      EXPECT_TRUE(ArrowAt(c.x, c.y, 82, 88, 102)) << c.x << "," << c.y;
    }
    Shifts("");
    MouseMoved(c.x, c.y);
    EXPECT_TRUE(ArrowAt(c.x, c.y, 82, 88, 102)) << c.x << "," << c.y;
    HideMousePointer();
    EXPECT_TRUE(PatternAt(c.x, c.y));
  }
}

TEST_F(MouseTest, HidingTwiceRestoresTheBackgroundOnce) {
  I_MouseSet(200, 150);
  ShowMousePointer();
  HideMousePointer();
  EXPECT_EQ(MouseVisible, 0);
  EXPECT_TRUE(PatternAt(200, 150));
  // What is drawn after the first hide must survive the second.
  SetColor(RED);
  DrawScreenBox(200, 150, 209, 165);
  HideMousePointer();
  EXPECT_EQ(I_ScreenPixel(200, 150), Index(RED));
  EXPECT_EQ(I_ScreenPixel(205, 160), Index(RED));
}

TEST_F(MouseTest, ShowingAgainAfterAMoveLeavesTheOldPlaceAlone) {
  I_MouseSet(50, 60);
  ShowMousePointer();
  HideMousePointer();
  I_MouseSet(300, 200);
  ShowMousePointer();
  EXPECT_TRUE(PatternAt(50, 60));
  EXPECT_TRUE(ArrowAt(300, 200, 82, 88, 102));
  HideMousePointer();
  EXPECT_TRUE(PatternAt(300, 200));
}

TEST_F(MouseTest, MovingTheArrowRestoresWhereItWas) {
  I_MouseSet(100, 100);
  ShowMousePointer();
  MouseMoved(104, 108);  // overlapping the old rectangle
  EXPECT_TRUE(ArrowAt(104, 108, 82, 88, 102));
  for (int y = 100; y < 108; y++)
    for (int x = 100; x < 110; x++) EXPECT_EQ(I_ScreenPixel(x, y), Pattern(x, y)) << x << "," << y;
  SetMouseCoords(400, 300);
  EXPECT_TRUE(PatternAt(104, 108));
  EXPECT_TRUE(ArrowAt(400, 300, 82, 88, 102));
  int16_t x, y, b;
  GetMouseCoords(&x, &y, &b);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  EXPECT_EQ(b, 0);
}

TEST_F(MouseTest, ArrowKeepsToScreenCoordinatesAndPlainWrites) {
  // A caller that left the map viewport and XOR mode set.
  I_SetViewport(0, 19, ScrMaxX - 186, ScrMaxY - 19, 1);
  I_SetWriteMode(I_XOR_PUT);
  I_MouseSet(100, 100);
  ShowMousePointer();
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
  I_SetWriteMode(I_COPY_PUT);
  EXPECT_TRUE(ArrowAt(100, 100, 82, 88, 102));
  HideMousePointer();
  EXPECT_TRUE(PatternAt(100, 100));
}

TEST_F(MouseTest, InBoxIsInclusive) {
  struct Case {
    int x, y;
    int16_t inside;
  } cases[] = {
      {0, 200, 0},   {ScrMaxX, 200, 0}, {300, 0, 0}, {300, ScrMaxY, 0}, {1, 1, 1}, {ScrMaxX - 1, ScrMaxY - 1, 1},
      {300, 200, 1},
  };
  for (const Case &c : cases) {
    I_MouseSet(c.x, c.y);
    EXPECT_EQ(InBox(1, 1, ScrMaxX - 1, ScrMaxY - 1), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(MouseTest, ResetLimitsCoversTheWholeScreen) {
  I_MouseSetLimitsX(0, 10);
  I_MouseSetLimitsY(0, 10);
  ResetMouseLimits();
  I_MouseSet(ScrMaxX, ScrMaxY);
  int x, y;
  I_MouseGet(&x, &y, nullptr);
  EXPECT_EQ(x, ScrMaxX);
  EXPECT_EQ(y, ScrMaxY);
  I_MouseSet(5000, -5);
  I_MouseGet(&x, &y, nullptr);
  EXPECT_EQ(x, ScrMaxX);
  EXPECT_EQ(y, 0);
}

TEST_F(MouseTest, WithoutADriverNothingIsDrawnAndThePointerIsTheKeyboards) {
  I_MouseSet(100, 100);
  UseMouse = 0;
  ShowMousePointer();
  EXPECT_EQ(MouseVisible, 0);
  EXPECT_TRUE(PatternAt(100, 100));
  PointerX = 30;
  PointerY = 40;
  int16_t x = -1, y = -1, b = -1;
  GetMouseCoords(&x, &y, &b);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(InBox(30, 40, 30, 40), 1);
  EXPECT_EQ(InBox(31, 40, 50, 50), 0);
  SetMouseCoords(300, 300);
  int mx, my;
  I_MouseGet(&mx, &my, nullptr);
  EXPECT_EQ(mx, 100);
  EXPECT_EQ(my, 100);
  EXPECT_TRUE(PatternAt(300, 300));
}

TEST_F(MouseTest, DetectionFollowsTheDriver) {
  setenv("ZEL_MOUSE", "0", 1);
  CheckMouseDriver();
  EXPECT_EQ(UseMouse, 0);
  unsetenv("ZEL_MOUSE");
  CheckMouseDriver();
  EXPECT_EQ(UseMouse, 1);
}
