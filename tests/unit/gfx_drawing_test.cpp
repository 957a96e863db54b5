// Lines, circles, discs, XOR drawing, viewports and the map transform.
#include <cmath>
#include <set>
#include <utility>

#include "gfx_fixture.h"

namespace {

class DrawingTest : public GfxScreen {
 protected:
  // A busy background, so that XOR has something to disturb.
  static void PaintBackground() {
    for (int y = 0; y <= ScrMaxY; y++)
      for (int x = 0; x <= ScrMaxX; x++) I_PutPixel(x, y, (x * 7 + y * 13) & 0xFF);
  }
};

// Each drawing, done twice in XOR mode, must leave the screen as it was.
struct XorCase {
  const char *what;
  void (*draw)();
};
const XorCase kXorCases[] = {
    {"steep and shallow lines",
     [] {
       DrawScreenLine(10, 10, 300, 47);
       DrawScreenLine(300, 400, 290, 20);
       DrawScreenLine(-50, 240, 700, 239);  // crosses both screen edges
     }},
    {"rectangle", [] { DrawScreenRect(40, 40, 200, 90, CYAN); }},
    {"circle", [] { I_Circle(320, 240, 57); }},
    {"keyboard pointer", [] { DrawPointer(0); }},
    {"shape rulers", [] { DrawPointer(1); }},
    {"map lines",
     [] {
       DrawMapLine(0, 0, 100, 100);
       DrawMapVector(-300, 20, 40, -200);
       DrawMapCircle(30, 30, 64);
     }},
};

class XorTest : public DrawingTest, public ::testing::WithParamInterface<XorCase> {};

TEST_P(XorTest, DrawingTwiceRestoresTheScreen) {
  PaintBackground();
  PointerX = 321, PointerY = 222, Scale = 2;
  std::vector<uint8_t> before = Snapshot();
  SetColor(YELLOW);
  I_SetWriteMode(I_XOR_PUT);
  GetParam().draw();
  I_SetWriteMode(I_XOR_PUT);  // DrawPointer sets the mode back to normal
  EXPECT_NE(Snapshot(), before) << GetParam().what << " drew nothing";
  SetColor(YELLOW);
  GetParam().draw();
  EXPECT_EQ(Snapshot(), before) << GetParam().what;
  I_SetWriteMode(I_COPY_PUT);
}

INSTANTIATE_TEST_SUITE_P(Drawings, XorTest, ::testing::ValuesIn(kXorCases));

TEST_F(DrawingTest, XorWritesEachPixelOfALineOrCircleOnce) {
  // On black, one XOR drawing must look exactly like a plain one: a pixel
  // written twice would come out black.
  auto draw = [] {
    I_Line(5, 5, 200, 77);
    I_Line(600, 300, 601, 10);
    I_Rectangle(300, 300, 400, 350);
    int x = 50;
    for (int r : {0, 1, 2, 3, 10, 33, 40}) I_Circle(x, 400, r), x += 85;
  };
  I_SetColor(9);
  draw();
  std::vector<uint8_t> plain = Snapshot();
  I_ClearViewport();
  I_SetWriteMode(I_XOR_PUT);
  draw();
  I_SetWriteMode(I_COPY_PUT);
  EXPECT_EQ(Snapshot(), plain);
}

TEST_F(DrawingTest, LineHasBothEndsAndOnePixelPerStep) {
  SetColor(WHITE);
  DrawScreenLine(10, 20, 30, 25);
  EXPECT_EQ(Px(10, 20), Index(WHITE));
  EXPECT_EQ(Px(30, 25), Index(WHITE));
  EXPECT_EQ(CountColor(Index(WHITE)), 21);
  for (int x = 10; x <= 30; x++) {
    int n = 0;
    for (int y = 15; y <= 30; y++) n += Px(x, y) == Index(WHITE);
    EXPECT_EQ(n, 1) << "column " << x;
  }
}

TEST_F(DrawingTest, CircleLiesOnItsRadius) {
  SetColor(WHITE);
  I_Circle(200, 200, 40);
  int n = 0;
  for (int y = 150; y <= 250; y++)
    for (int x = 150; x <= 250; x++)
      if (Px(x, y) == Index(WHITE)) {
        n++;
        double d = std::hypot(x - 200, y - 200);
        EXPECT_NEAR(d, 40.0, 0.75) << x << "," << y;
      }
  EXPECT_GT(n, 200);
  for (auto [x, y] : std::set<std::pair<int, int>>{{240, 200}, {160, 200}, {200, 240}, {200, 160}})
    EXPECT_EQ(Px(x, y), Index(WHITE)) << x << "," << y;
}

TEST_F(DrawingTest, DiscIsFilledUpToItsCircleAndNoFurther) {
  SetColor(RED);
  DrawScreenBox(0, 0, 100, 100);  // a coloured background the fill must not leak into
  SetColor(GREEN);
  DrawScreenCircle(300, 200, 25);
  for (int y = 170; y <= 230; y++)
    for (int x = 270; x <= 330; x++) {
      double d = std::hypot(x - 300, y - 200);
      if (d < 24.0) {
        ASSERT_EQ(Px(x, y), Index(GREEN)) << x << "," << y;
      }
      if (d > 26.0) {
        ASSERT_EQ(Px(x, y), 0) << x << "," << y;
      }
    }
  EXPECT_EQ(Px(50, 50), Index(RED));
  EXPECT_EQ(I_GetColor(), Index(GREEN));
}

TEST_F(DrawingTest, FloodFillStopsAtTheBorderColourOnly) {
  // A white frame holding a red bar: filling inside with blue, bounded by
  // white, paints over the red as well, and stays inside the frame.
  I_SetColor(4);
  I_Rectangle(10, 10, 60, 40);
  I_SetFillColor(176);
  I_Bar(20, 20, 30, 30);
  I_SetFillColor(202);
  I_FloodFill(40, 25, 4);
  EXPECT_EQ(Px(11, 11), 202);
  EXPECT_EQ(Px(25, 25), 202);
  EXPECT_EQ(Px(10, 10), 4);
  EXPECT_EQ(Px(9, 25), 0);
  EXPECT_EQ(Px(61, 25), 0);
  EXPECT_EQ(CountColor(202), 49 * 29);
  // Seeded on the border: nothing happens.
  I_SetFillColor(100);
  I_FloodFill(10, 20, 4);
  EXPECT_EQ(CountColor(100), 0);
}

TEST_F(DrawingTest, ViewportMovesTheOriginAndClips) {
  I_SetViewport(100, 50, 199, 149, 1);
  I_SetColor(15);
  I_Line(-20, 10, 300, 10);  // runs past both sides of the viewport
  EXPECT_EQ(Px(100, 60), 15);
  EXPECT_EQ(Px(199, 60), 15);
  EXPECT_EQ(Px(99, 60), 0);
  EXPECT_EQ(Px(200, 60), 0);
  I_SetBkColor(7);
  I_ClearViewport();
  EXPECT_EQ(CountColor(7), 100 * 100);
  I_SetFillColor(9);
  I_Bar(-10, -10, 10, 10);
  EXPECT_EQ(CountColor(9), 11 * 11);
  I_SetColor(3);
  I_OutText(95, 0, "XYZ");  // only the first character's left part shows
  for (int y = 50; y < 58; y++) EXPECT_NE(Px(200, y), 3);
  EXPECT_EQ(I_GetPixel(0, 0), 9);

  // Without clipping the origin still moves but drawing reaches the whole screen.
  I_SetViewport(100, 50, 199, 149, 0);
  I_SetColor(12);
  I_Line(-100, -50, -100, -40);
  EXPECT_EQ(Px(0, 0), 12);
  EXPECT_EQ(Px(0, 10), 12);
}

TEST_F(DrawingTest, ClippingDoesNotMoveALinesPixels) {
  I_SetColor(15);
  I_Line(-400, -33, 900, 517);
  std::vector<uint8_t> whole = Snapshot();
  I_ClearViewport();
  I_SetViewport(200, 200, 260, 260, 1);
  I_Line(-600, -233, 700, 317);  // the same line in the viewport's coordinates
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 1);
  int lit = 0;
  for (int y = 200; y <= 260; y++)
    for (int x = 200; x <= 260; x++) {
      EXPECT_EQ(Px(x, y), whole[y * (ScrMaxX + 1) + x]) << x << "," << y;
      lit += Px(x, y) == 15;
    }
  EXPECT_GT(lit, 0);
}

TEST_F(DrawingTest, SavedImageIsPutBackElsewhere) {
  PaintBackground();
  std::vector<uint8_t> image(I_ImageSize(0, 0, 9, 15));
  ASSERT_EQ(image.size(), 4u + 160u);
  I_GetImage(20, 30, 29, 45, image.data());
  std::vector<uint8_t> saved;
  for (int y = 30; y <= 45; y++)
    for (int x = 20; x <= 29; x++) saved.push_back((uint8_t)Px(x, y));
  I_PutImage(635, 470, image.data());  // cut at the screen's corner
  EXPECT_EQ(Px(635, 470), saved[0]);
  EXPECT_EQ(Px(639, 479), saved[9 * 10 + 4]);
  // An image taken partly off the screen reads the missing pixels as 0.
  I_GetImage(-5, -5, 4, 10, image.data());
  EXPECT_EQ(image[4], 0);
  EXPECT_EQ(image[4 + 6 * 10 + 6], Px(1, 1));
  EXPECT_NE(Px(1, 1), 0);
}

// Map to screen: (x - OrigX) / Scale + ScrCenterX and (OrigY - y) / Scale +
// ScrCenterY, with truncating division (far points: gfx_transform_test.cpp).
struct TransformCase {
  int16_t orig_x, orig_y, scale, map_x, map_y, dx, dy;  // expected offsets from the centre
};
const TransformCase kTransformCases[] = {
    {0, 0, 3, 6, -6, 2, 2},       {0, 0, 3, 5, -6, 1, 2},        {1000, -2000, 3, 1006, -2006, 2, 2},
    {0, 0, 3, -5, 5, -1, -1},  // truncation towards zero, not down
    {0, 0, 1, 100, 50, 100, -50}, {0, 0, 20, 399, -401, 19, 20},
};

class TransformTest : public GfxScreen, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTest, MapPointToViewport) {
  const TransformCase &c = GetParam();
  OrigX = c.orig_x, OrigY = c.orig_y, Scale = c.scale;
  EXPECT_EQ(MapToScreenX(c.map_x), (int16_t)(ScrCenterX + c.dx));
  EXPECT_EQ(MapToScreenY(c.map_y), (int16_t)(ScrCenterY + c.dy));
}

INSTANTIATE_TEST_SUITE_P(Examples, TransformTest, ::testing::ValuesIn(kTransformCases));

TEST_F(DrawingTest, ScreenGeometryOfTheMode) {
  EXPECT_EQ(ScrMaxX, 639);
  EXPECT_EQ(ScrMaxY, 479);
  EXPECT_EQ(ScrCenterX, (639 - 185) / 2);
  EXPECT_EQ(ScrCenterY, (479 - 18) / 2 + 18);
}

TEST_F(DrawingTest, PointerToMapInvertsTheMapTransformAcrossTheViewport) {
  OrigX = 512, OrigY = -768, Scale = 4;
  // The pointer at screen (px, py) lies over viewport (px, py - 19).
  for (int16_t px : {(int16_t)0, (int16_t)100, ScrCenterX, (int16_t)453})
    for (int16_t py : {(int16_t)19, (int16_t)100, ScrCenterY, (int16_t)460}) {
      int16_t mx = ScreenToMapX(px), my = ScreenToMapY(py);
      EXPECT_EQ(MapToScreenX(mx), px);
      EXPECT_EQ(MapToScreenY(my), py - 19);
    }
  PointerX = ScrCenterX + 10, PointerY = ScrCenterY + 19;
  EXPECT_EQ(ScreenToMapX(PointerX), 512 + 40);
  EXPECT_EQ(ScreenToMapY(PointerY), -768);
  // Beyond the map's range the product is clamped, not wrapped.
  OrigX = 0, Scale = 20;
  EXPECT_EQ(ScreenToMapX((int16_t)(ScrCenterX + 2000)), 32767);
}

TEST_F(DrawingTest, MapDrawingGoesThroughTheTransformInTheMapViewport) {
  OrigX = 100, OrigY = 100, Scale = 2;
  I_SetViewport(0, 19, ScrMaxX - 186, ScrMaxY - 19, 1);
  SetColor(WHITE);
  DrawMapLine(100, 100, 120, 100);  // ten pixels right of the centre
  for (int i = 0; i <= 10; i++) EXPECT_EQ(Px(ScrCenterX + i, ScrCenterY + 19), Index(WHITE)) << i;
  EXPECT_EQ(CountColor(Index(WHITE)), 11);
  DrawMapCircle(100, 100, 21);  // radius 10 pixels
  EXPECT_EQ(Px(ScrCenterX, ScrCenterY + 19 - 10), Index(WHITE));
  EXPECT_EQ(Px(ScrCenterX - 10, ScrCenterY + 19), Index(WHITE));
}

TEST_F(DrawingTest, KeyboardPointerShapes) {
  PointerX = 300, PointerY = 200;
  DrawPointer(0);
  EXPECT_EQ(I_GetWriteMode(), I_COPY_PUT);
  EXPECT_EQ(Px(285, 187), Index(YELLOW));
  EXPECT_EQ(Px(315, 213), Index(YELLOW));
  EXPECT_EQ(Px(285, 213), Index(YELLOW));
  EXPECT_EQ(Px(315, 187), Index(YELLOW));
  EXPECT_EQ(Px(300, 200), 0) << "the two strokes cross there and cancel out";
  DrawPointer(0);
  EXPECT_EQ(CountColor(Index(YELLOW)), 0);

  Scale = 4;  // circles of 128, 64, 32, 16 pixels; cross 256 pixels each way
  DrawPointer(1);
  int m = Index(MAGENTA);
  for (int r : {128, 64, 32, 16}) {
    EXPECT_EQ(Px(300 + r, 200 - 1), m) << r;  // beside the cross, which cancels the circle's own pixel
    EXPECT_EQ(Px(300 - 1, 200 + r), m) << r;
  }
  EXPECT_EQ(Px(300 + 100, 200), m);
  EXPECT_EQ(Px(44, 200), m);
  EXPECT_EQ(Px(300, 199 - 150), m);
  EXPECT_EQ(Px(43, 200), 0);
}

TEST(GeometryTest, RoundedDistance) {
  EXPECT_EQ(ComputeDist(3, 4), 5);
  EXPECT_EQ(ComputeDist(1, 1), 1);
  EXPECT_EQ(ComputeDist(1, 2), 2);  // 2.236
  EXPECT_EQ(ComputeDist(-3, -4), 5);
  EXPECT_EQ(ComputeDist(0, 0), 0);
}

TEST(GeometryTest, PolygonVerticesUseTheTwoApproximationsOfTwoPi) {
  const int16_t want[4][2] = {{64, 0}, {0, 63}, {-63, 0}, {0, -63}};
  for (int16_t n = 0; n < 4; n++) {
    int16_t x, y;
    PolygonVertexCoords(0, 0, 4, 64, n, &x, &y);
    EXPECT_EQ(x, want[n][0]) << n;
    EXPECT_EQ(y, want[n][1]) << n;
  }
  int16_t x, y;
  PolygonVertexCoords(1000, -500, 8, 128, 3, &x, &y);  // cos(2.355) * 128 = -90.4, sin(2.3562) * 128 = 90.5
  EXPECT_EQ(x, 1000 - 90);
  EXPECT_EQ(y, -500 + 90);
}

struct RotateCase {
  int16_t x, y;
  double angle, scale;
  int16_t want_x, want_y;
};
const RotateCase kRotateCases[] = {
    {10, 0, M_PI / 2, 1.0, 0, 10},                             // cos is 6e-16: 0.5 truncates to 0
    {10, 0, 0.0, 2.0, 20, 0},      {-10, 0, 0.0, 1.0, -9, 0},  // -10 + 0.5 truncates towards zero
    {-10, 0, M_PI, 1.0, 10, 0},    {3, 4, 0.0, 2.0, 6, 8},    {100, 100, -M_PI / 4, 1.0, 141, 0},
};

class RotateTest : public ::testing::TestWithParam<RotateCase> {};

TEST_P(RotateTest, RotatesScalesAndRoundsByAddingAHalf) {
  const RotateCase &c = GetParam();
  int16_t x = c.x, y = c.y;
  RotateAndScaleCoords(&x, &y, c.angle, c.scale);
  EXPECT_EQ(x, c.want_x);
  EXPECT_EQ(y, c.want_y);
}

INSTANTIATE_TEST_SUITE_P(Examples, RotateTest, ::testing::ValuesIn(kRotateCases));

}  // namespace
