// Raised and sunken panels, outlines and the text routines, pixel by pixel.
#include <cstring>
#include <string>

#include "gfx_fixture.h"
#include "platform/font8x8.h"

namespace {

struct BevelColors {
  int light, dark, interior;  // colour numbers
};

// The colour number a panel of DrawScreenBox3D (raised) or DrawScreenBoxHollow
// must leave at (x, y), or -1 outside the box.
int ExpectedPanel(int x0, int y0, int x1, int y1, bool bevel, BevelColors c, int x, int y) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return -1;
  if (y == y0 || x == x0) return c.light;  // top and left edges are drawn last
  if (y == y1 || x == x1) return c.dark;
  if (bevel) {
    if (y == y0 + 1 || x == x0 + 1) return c.light;
    if (y == y1 - 1 || x == x1 - 1) return c.dark;
  }
  return c.interior;
}

struct PanelCase {
  const char *what;
  int x0, y0, x1, y1;
  bool bevel;
};

// The inner bevel needs an extent (Xend - Xstart, Yend - Ystart) above 20 both ways.
const PanelCase kPanelCases[] = {
    {"20 wide: no bevel", 10, 10, 30, 60, false},
    {"21 wide and tall: bevel", 10, 10, 31, 31, true},
    {"21 wide but 20 tall: no bevel", 10, 10, 31, 30, false},
    {"large panel", 100, 50, 400, 300, true},
    {"tiny panel", 5, 5, 7, 7, false},
};

class PanelTest : public GfxScreen, public ::testing::WithParamInterface<PanelCase> {};

void CheckPanel(const PanelCase &pc, BevelColors colors) {
  int bad = 0;
  for (int y = pc.y0 - 1; y <= pc.y1 + 1; y++)
    for (int x = pc.x0 - 1; x <= pc.x1 + 1; x++) {
      int want = ExpectedPanel(pc.x0, pc.y0, pc.x1, pc.y1, pc.bevel, colors, x, y);
      int want_index = want < 0 ? 0 : TranslateToDoomColor(want);
      if (I_ScreenPixel(x, y) != want_index && bad++ < 5)
        ADD_FAILURE() << pc.what << ": pixel (" << x << "," << y << ") is " << I_ScreenPixel(x, y) << ", want "
                      << want_index;
    }
}

TEST_P(PanelTest, RaisedPanelBevel) {
  const PanelCase &pc = GetParam();
  DrawScreenBox3D(pc.x0, pc.y0, pc.x1, pc.y1);
  CheckPanel(pc, {WHITE, DARKGRAY, LIGHTGRAY});
  EXPECT_EQ(I_GetColor(), Index(BLACK));
}

TEST_P(PanelTest, SunkenFieldBevel) {
  const PanelCase &pc = GetParam();
  // Over a light background, so that the black interior is seen to be drawn.
  SetColor(YELLOW);
  DrawScreenBox(0, 0, ScrMaxX, ScrMaxY);
  DrawScreenBoxHollow(pc.x0, pc.y0, pc.x1, pc.y1);
  for (int y = pc.y0; y <= pc.y1; y++)
    for (int x = pc.x0; x <= pc.x1; x++) {
      int want = ExpectedPanel(pc.x0, pc.y0, pc.x1, pc.y1, pc.bevel, {DARKGRAY, WHITE, BLACK}, x, y);
      ASSERT_EQ(I_ScreenPixel(x, y), Index(want)) << pc.what << " at (" << x << "," << y << ")";
    }
  EXPECT_EQ(I_ScreenPixel(pc.x0 - 1, pc.y0), Index(YELLOW));
  EXPECT_EQ(I_ScreenPixel(pc.x1 + 1, pc.y1), Index(YELLOW));
  EXPECT_EQ(I_GetColor(), Index(WHITE));
}

INSTANTIATE_TEST_SUITE_P(Boxes, PanelTest, ::testing::ValuesIn(kPanelCases));

class ShapesTest : public GfxScreen {};

TEST_F(ShapesTest, BoxFillsInCurrentColourAndRectKeepsIt) {
  SetColor(GREEN);
  DrawScreenBox(20, 20, 10, 10);  // corners in either order
  EXPECT_EQ(CountColor(Index(GREEN)), 121);
  EXPECT_EQ(Px(10, 10), Index(GREEN));
  EXPECT_EQ(Px(20, 20), Index(GREEN));

  SetColor(YELLOW);
  DrawScreenRect(100, 100, 110, 105, RED);
  EXPECT_EQ(CountColor(Index(RED)), 2 * 11 + 2 * 4);
  EXPECT_EQ(Px(105, 102), 0);  // only the outline
  EXPECT_EQ(Px(110, 105), Index(RED));
  // The previous colour is restored as the palette index it was, not translated again.
  EXPECT_EQ(I_GetColor(), Index(YELLOW));
  I_SetColor(5);  // a palette index that is also a colour number
  DrawScreenRect(0, 0, 3, 3, WHITE);
  EXPECT_EQ(I_GetColor(), 5);
}

TEST_F(ShapesTest, ColourNumbersTranslateToPaletteIndexes) {
  const int16_t want[16] = {0, 202, 118, 194, 183, 253, 144, 93, 100, 197, 112, 193, 176, 250, 231, 4};
  for (int c = 0; c < 16; c++) EXPECT_EQ(TranslateToDoomColor(c), want[c]) << c;
  EXPECT_EQ(TranslateToDoomColor(16), 16);
  EXPECT_EQ(TranslateToDoomColor(255), 255);
  SetColor(200);
  EXPECT_EQ(I_GetColor(), 200);
}

class TextTest : public GfxScreen {
 protected:
  // Whether the text is drawn in palette index color with its top-left corner
  // at (x, y): each pixel of the 8 x 8 cells is set exactly where the glyph is.
  static ::testing::AssertionResult TextAt(int x, int y, const char *text, int color) {
    for (size_t i = 0; text[i]; i++) {
      const uint8_t *g = I_FontGlyph((unsigned char)text[i]);
      for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
          int px = x + (int)i * 8 + c, py = y + r;
          bool set = g[r] & (0x80 >> c);
          if ((I_ScreenPixel(px, py) == color) != set)
            return ::testing::AssertionFailure() << "\"" << text << "\" at (" << x << "," << y << "): pixel (" << px
                                                 << "," << py << ") is " << I_ScreenPixel(px, py);
        }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(TextTest, NegativeCoordinatesContinueBelowThePreviousLine) {
  SetColor(WHITE);
  DrawScreenText(10, 104, "First");
  DrawScreenText(-1, -1, "Second %d", 2);
  DrawScreenText(-1, 200, "Third");   // only y given: x continues
  DrawScreenText(300, -1, "Fourth");  // only x given: y continues
  EXPECT_TRUE(TextAt(10, 104, "First", Index(WHITE)));
  EXPECT_TRUE(TextAt(10, 114, "Second 2", Index(WHITE)));
  EXPECT_TRUE(TextAt(10, 200, "Third", Index(WHITE)));
  EXPECT_TRUE(TextAt(300, 210, "Fourth", Index(WHITE)));
}

TEST_F(TextTest, CenteredTextKeepsItsOwnContinuation) {
  SetColor(YELLOW);
  // x = 100 + (300 - 100) / 2 - width / 2
  CenterScreenText(100, 300, 50, "Centre");  // width 48: x = 176
  DrawScreenText(5, 5, "Left");              // does not disturb the centred line's memory
  CenterScreenText(-1, -1, -1, "Odd");       // width 24: x = 188, y = 60
  CenterScreenText(0, 21, 80, "abc");        // 0 + 10 - 12 = -2: partly off screen
  EXPECT_TRUE(TextAt(176, 50, "Centre", Index(YELLOW)));
  EXPECT_TRUE(TextAt(188, 60, "Odd", Index(YELLOW)));
  EXPECT_TRUE(TextAt(5, 5, "Left", Index(YELLOW)));
  EXPECT_EQ(Px(0, 82), Index(YELLOW)) << "the 'a' of abc starts at x = -2";
}

TEST_F(TextTest, BoxTextIsCentredBothWays) {
  BoxScreenText(0, 0, 100, 100, RED, YELLOW, "%s", "Error");
  // x = 50 - 40 / 2 = 30, y = 50 - 8 / 2 = 46
  EXPECT_TRUE(TextAt(30, 46, "Error", Index(YELLOW)));
  EXPECT_EQ(Px(0, 0), Index(RED));
  EXPECT_EQ(Px(100, 100), Index(RED));
  EXPECT_EQ(Px(101, 100), 0);
}

TEST_F(TextTest, OverlongTextIsCutAtTheBuffer) {
  ASSERT_EQ(I_OpenScreen(1024, 768), 0);  // 128 characters wide
  std::string longer(300, 'x');
  I_SetColor(15);
  DrawScreenText(0, 0, "%s", longer.c_str());
  // 119 characters fit in the 120-byte buffer; nothing is drawn past them.
  auto lit = [](int cell) {
    int n = 0;
    for (int y = 0; y < 8; y++)
      for (int x = cell * 8; x < cell * 8 + 8; x++) n += I_ScreenPixel(x, y) == 15;
    return n;
  };
  EXPECT_GT(lit(118), 0);
  EXPECT_EQ(lit(119), 0);
  EXPECT_EQ(lit(127), 0);
}

TEST_F(TextTest, FontCoversTheCharactersTheProgramDraws) {
  for (int c = 0x21; c <= 0x7E; c++) {
    const uint8_t *g = I_FontGlyph((unsigned char)c);
    int bits = 0;
    for (int r = 0; r < 8; r++) bits |= g[r];
    EXPECT_NE(bits, 0) << "character " << c;
  }
  for (unsigned char c : {0xC4, 0xD9, 0xF8, 0xFB}) {
    const uint8_t *g = I_FontGlyph(c);
    EXPECT_NE(g[0] | g[1] | g[2] | g[3] | g[4] | g[5] | g[6] | g[7], 0) << "character " << (int)c;
  }
  // Distinct glyphs: a copy-paste slip would make two characters look alike.
  for (int a = 0x21; a <= 0x7E; a++)
    for (int b = a + 1; b <= 0x7E; b++)
      EXPECT_NE(memcmp(I_FontGlyph((unsigned char)a), I_FontGlyph((unsigned char)b), 8), 0) << a << " " << b;
}

}  // namespace
