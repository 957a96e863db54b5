// The map transform near the ends of the 16-bit range: computed in 32 bits
// and clamped, so that far points neither wrap onto the screen nor make the
// pointer jump to the other side of the map.
#include "gfx_fixture.h"

namespace {

class MapTransformTest : public GfxScreen {};

}  // namespace

TEST_F(MapTransformTest, FarPointsClampInsteadOfWrapping) {
  struct Case {
    const char *what;
    int16_t origx, origy, scale, x, y;
    int sx, sy;  // viewport coordinates
  } cases[] = {
      // In 16 bits the difference -60000 wraps to 5536 and lands on the screen.
      {"far west at 1:1", 30000, 0, 1, -30000, 0, -32768, 248},
      {"far east at 1:1", -30000, 0, 1, 30000, 0, 32767, 248},
      {"far north", 0, -30000, 1, 0, 30000, 227, -32768},
      {"far south", 0, 30000, 1, 0, -30000, 227, 32767},
      // No clamping needed once divided, but the 16-bit difference still wraps.
      {"far west at 1:20", 30000, 0, 20, -30000, 0, 227 - 3000, 248},
      {"far north at 1:20", 0, -30000, 20, 0, 30000, 227, 248 - 3000},
      // Nothing wraps: the same as the 16-bit formulas.
      {"near the edge", 32000, 32000, 1, 32767, 31000, 227 + 767, 248 + 1000},
      {"ordinary", 1000, -2000, 3, 1006, -2006, 229, 250},
      {"truncating towards zero", 0, 0, 3, -5, 5, 226, 247},
  };
  for (const Case &c : cases) {
    OrigX = c.origx, OrigY = c.origy, Scale = c.scale;
    EXPECT_EQ(MapToScreenX(c.x), c.sx) << c.what;
    EXPECT_EQ(MapToScreenY(c.y), c.sy) << c.what;
  }
}

TEST_F(MapTransformTest, PointerBeyondTheMapRangeClamps) {
  struct Case {
    const char *what;
    int16_t origx, origy, scale, px, py;
    int mx, my;
  } cases[] = {
      {"east at 1:20", 0, 0, 20, int16_t(227 + 2000), int16_t(248 + 19), 32767, 0},
      {"west of the map's edge", -32000, 0, 10, int16_t(227 - 100), int16_t(248 + 19), -32768, 0},
      {"above the top", 0, 32700, 4, 227, int16_t(248 + 19 - 100), 0, 32767},
      {"below the bottom", 0, -32700, 4, 227, int16_t(248 + 19 + 100), 0, -32768},
      {"nothing wraps", 512, -768, 4, int16_t(227 + 10), int16_t(248 + 19 - 3), 552, -756},
  };
  for (const Case &c : cases) {
    OrigX = c.origx, OrigY = c.origy, Scale = c.scale;
    EXPECT_EQ(ScreenToMapX(c.px), c.mx) << c.what;
    EXPECT_EQ(ScreenToMapY(c.py), c.my) << c.what;
  }
}

TEST_F(MapTransformTest, FarLinesDrawNoPhantom) {
  // Lines 64000 units west of the view: in 16 bits the difference wraps to
  // 1536 and they would be drawn 76 pixels east of the centre.
  OrigX = 32000, OrigY = 0, Scale = 20;
  I_SetViewport(0, 19, ScrMaxX - 186, ScrMaxY - 19, 1);
  SetColor(WHITE);
  DrawMapLine(-32000, 0, -31900, 0);
  DrawMapLine(-32000, -100, -32000, 100);
  EXPECT_EQ(CountColor(Index(WHITE)), 0);
  // A line from the view's centre to that far point runs west to the edge.
  DrawMapLine(32000, 0, -32000, 0);
  EXPECT_EQ(Px(0, ScrCenterY + 19), Index(WHITE));
  EXPECT_EQ(Px(ScrCenterX, ScrCenterY + 19), Index(WHITE));
  EXPECT_EQ(Px(ScrCenterX + 1, ScrCenterY + 19), 0);
}
