// The panels of the current object, read back from the headless screen.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "edit_maps.h"
#include "editobj/panels.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "menus_fixture.h"
#include "vocab/names.h"
#include "vocab/things.h"
#include "wad/wads.h"
#include "zel_fixture.h"

namespace {

// Installs small maps, has DisplayObjectInfo draw the panel of one object, and reads text, boxes
// and single pixels back from the screen. Expected places are computed from ScrMaxX and ScrMaxY
// through X0 and X1, so the helpers follow the screen size in use. SetUp opens a small main WAD
// with two solid sprites in a scratch directory, and TearDown undoes this. A test changes its
// EditMap, installs it, then draws; it clears the screen first wherever leftovers of an earlier
// drawing could satisfy or spoil a check.
const int kSpriteColour = 51;  // the palette index of the test sprite

// A 6 x 6 picture lump of one colour.
std::string SolidPicture() {
  // The header is width, height and two offsets, 8 bytes, followed by six 4-byte column offsets.
  std::string lump = Le16(6) + Le16(6) + Le16(0) + Le16(0);
  // One post: top row 0, length 6, a padding byte, six pixels, another padding byte, then 0xff to
  // end the column. The lengths 3 and 2 are passed explicitly because the literals contain zero
  // bytes, at which a plain conversion would stop.
  std::string column = std::string("\0\6\0", 3) + std::string(6, char(kSpriteColour)) + std::string("\0\xff", 2);
  // Column data starts after the header and the offset table, at 8 + 24 = 32. A column has 3 + 6 +
  // 2 = 11 bytes, so the offsets are 32, 43, 54, 65, 76 and 87.
  for (int i = 0; i < 6; i++) lump += Le32(8 + 4 * 6 + i * int32_t(column.size()));
  for (int i = 0; i < 6; i++) lump += column;
  return lump;
}

class ObjectPanelTest : public ScreenTest {
 protected:
  std::string dir, old_cwd;

  void SetUp() override {
    setenv("ZEL_MOUSE", "0", 1);  // no arrow over the pixels under test
    ScreenTest::SetUp();
    // Tests that read the compass depend on this: at 640 x 480 the sprite takes the compass's
    // place when ShowSprites is 1.
    ShowSprites = 0;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) old_cwd = cwd;
    dir = MakeScratchDir();
    // A failed ASSERT leaves SetUp here, so MAIN.WAD is not written into the directory the tests
    // were started from.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // The sprites of the imp and of the player start.
    WadBuilder("IWAD").Add("TROOF1", SolidPicture()).Add("PLAYC1", SolidPicture()).Write("MAIN.WAD");
    CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  }
  void TearDown() override {
    ForgetLevelData();
    CloseWadFiles();
    ShowSprites = 0;
    // old_cwd is empty if getcwd failed in SetUp, and there is then no directory to go back to.
    // The cast and the '!' discard the result without a compiler warning.
    if (!old_cwd.empty()) (void)!chdir(old_cwd.c_str());
    ScreenTest::TearDown();
    unsetenv("ZEL_MOUSE");
  }

  // Opens the headless screen at another size, as a switch to that mode would.
  static void UseScreen(int width, int height) {
    I_CloseScreen();
    ASSERT_EQ(I_OpenScreen(width, height), 0);
    // These globals have to match the new screen, since both the panels and the checks here
    // measure from them. The centre is that of the area left of the panel and below the top 18
    // rows: for 640 x 480, (639 - 185) / 2 = 227 and (479 - 18) / 2 + 18 = 248.
    ScrMaxX = int16_t(width - 1), ScrMaxY = int16_t(height - 1);
    ScrCenterX = int16_t((ScrMaxX - 185) / 2);
    ScrCenterY = int16_t((ScrMaxY - 18) / 2 + 18);
  }

  // The panel is 186 pixels wide and touches the right edge: columns 454 to 639 on a 640-pixel
  // screen. It is a function, not a constant, because UseScreen changes ScrMaxX.
  static int X0() { return ScrMaxX - 185; }
  static int X1() { return ScrMaxX; }
  static int Px(int x, int y) { return I_ScreenPixel(x, y); }

  // Text centred between xa and xb at row y.
  static ::testing::AssertionResult CenteredAt(int xa, int xb, int y, const std::string &text, int color) {
    // A character is 8 pixels wide, so half the text is 4 pixels per character. For "(512,0)"
    // between 459 and 634 the start is 459 + 87 - 28 = 518. The integer division comes before the
    // subtraction, and changing that order could move the result by a pixel.
    return TextAt(xa + (xb - xa) / 2 - int(text.size()) * 4, y, text.c_str(), Index(color));
  }
  // A filled box of boxcolor with the text centred in it in textcolor.
  static ::testing::AssertionResult BoxedAt(int xa, int ya, int xb, int yb, const std::string &text, int boxcolor,
                                            int textcolor) {
    // Two opposite corners stand for the whole box. The text is 8 pixels high, hence the 4 below:
    // a box from row 28 to 44 has its text at 28 + 8 - 4 = 32.
    if (Px(xa, ya) != Index(boxcolor) || Px(xb, yb) != Index(boxcolor))
      return ::testing::AssertionFailure() << "no box of colour " << boxcolor << " for \"" << text << "\"";
    return TextAt(xa + (xb - xa) / 2 - int(text.size()) * 4, ya + (yb - ya) / 2 - 4, text.c_str(), Index(textcolor));
  }
  // Whether nothing outside the panel's rectangle was drawn on a cleared screen.
  static ::testing::AssertionResult NothingOutsideThePanel() {
    // A nonzero pixel outside the rectangle counts as drawn, so the screen must be blank before
    // the panel is displayed. The panel covers rows 18 to ScrMaxY - 58, up to the right edge.
    for (int y = 0; y <= ScrMaxY; y++)
      for (int x = 0; x <= ScrMaxX; x++) {
        bool inside = x >= X0() && y >= 18 && y <= ScrMaxY - 58;
        if (!inside && Px(x, y) != 0)
          return ::testing::AssertionFailure() << "drawn outside the panel at (" << x << "," << y << ")";
      }
    return ::testing::AssertionSuccess();
  }
  // With ZEL_PANEL_SHOTS set to a directory, the screen is also written there.
  static void Shot(const std::string &name) {
    // Unless the variable is set this does nothing; when it is set, a picture that cannot be
    // written fails the test.
    const char *shots = getenv("ZEL_PANEL_SHOTS");
    if (shots) {
      EXPECT_TRUE(I_WriteShot((std::string(shots) + "/" + name + ".png").c_str()));
    }
  }
};

// Tests refer to these things by position, and NoObjectAsksForOne takes 4 as the first number past
// the end, so add or reorder with care. The last field holds flag bits: 0x0D is 1 + 4 + 8, easy,
// hard and deaf, and 0x12 is 2 + 0x10, medium and multi-player.
EditMap ThingMap() {
  EditMap m = TwoRoomsMap();
  m.things = {
      {128, 128, 0, 1, 0x07},      // player start
      {-64, 128, 90, 3001, 0x0D},  // imp: deaf, easy and hard skills
      {300, 40, 30, 3001, 0x02},   // imp at an angle with no arrow
      {400, 100, 45, 2011, 0x12},  // a stimpack: medium skill and multi-player
  };
  return m;
}

}  // namespace

TEST_F(ObjectPanelTest, NoObjectAsksForOne) {
  InstallMap(ThingMap());
  // Both ends of the range are tried: -1, and the first number past each table. The map has 4
  // things, 7 linedefs, 6 vertices and 2 sectors, so these numbers must change if the map does.
  struct Case {
    int16_t kind, number;
    const char *second;
  } cases[] = {
      {KIND_THING, -1, "select a thing."},   {KIND_LINEDEF, -1, "select a linedef."},
      {KIND_VERTEX, -1, "select a vertex."}, {KIND_SECTOR, -1, "select a sector."},
      {KIND_THING, 4, "select a thing."},    {KIND_LINEDEF, 7, "select a linedef."},
      {KIND_VERTEX, 6, "select a vertex."},  {KIND_SECTOR, 2, "select a sector."},
  };
  for (const Case &c : cases) {
    ClearScreen();
    DisplayObjectInfo(c.kind, c.number);
    SCOPED_TRACE(c.second);
    EXPECT_TRUE(PanelAt(X0(), 18, X1(), ScrMaxY - 58));
    EXPECT_TRUE(BoxedAt(X0() + 5, 28, X1() - 5, 38, "Use the cursor to", RED, YELLOW));
    EXPECT_TRUE(BoxedAt(X0() + 5, 38, X1() - 5, 48, c.second, RED, YELLOW));
    Shot("none-" + std::to_string(c.kind) + "-" + std::to_string(c.number));
  }
  // Other kinds leave the panel empty.
  for (int kind : {int(KIND_SIDEDEF), 0, int(KIND_SEGMENT)}) {
    ClearScreen();
    DisplayObjectInfo(int16_t(kind), 0);
    EXPECT_TRUE(PanelAt(X0(), 18, X1(), ScrMaxY - 58));
    EXPECT_EQ(Px(X0() + 5, 28), Index(LIGHTGRAY)) << kind;
    EXPECT_EQ(Px(X1() - 6, 47), Index(LIGHTGRAY)) << kind;
  }
}

// The last object the pointer left is still shown, its heading drawn as a
// disabled menu item: dark grey on light grey.
TEST_F(ObjectPanelTest, AnObjectNoLongerUnderThePointerHasADisabledHeading) {
  struct Case {
    int16_t kind, number;
    int bottom;
    const char *heading;
  } cases[] = {{KIND_THING, 0, 44, "Thing #0"},
               {KIND_LINEDEF, 3, 42, "LineDef #3"},
               {KIND_VERTEX, 1, 44, "Vertex #1"},
               {KIND_SECTOR, 1, 44, "Sector #1"}};
  // A map with a single thing is enough here, as the headings show just the kind and number.
  EditMap m = TwoRoomsMap();
  m.things = {{64, 64, 90, 1, 7}};
  InstallMap(m);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.heading);
    // The other tests leave out the third argument and expect the highlighted heading, the same as
    // true gives here.
    for (bool under : {true, false}) {
      ClearScreen();
      DisplayObjectInfo(c.kind, c.number, under);
      if (under) {
        EXPECT_TRUE(BoxedAt(X0() + 5, 28, X1() - 5, c.bottom, c.heading, DARKGRAY, YELLOW));
      } else {
        // The light grey box is the panel's own colour: only the text shows it.
        EXPECT_TRUE(CenteredAt(X0() + 5, X1() - 5, 28 + (c.bottom - 28) / 2 - 4, c.heading, DARKGRAY));
        // One pixel inside the heading's corner, which would be dark grey if the highlighted box
        // had been filled.
        EXPECT_EQ(Px(X0() + 6, 29), Index(LIGHTGRAY));
      }
    }
  }
}

TEST_F(ObjectPanelTest, ThingPanelTexts) {
  InstallMap(ThingMap());
  int a = X0() + 5, b = X1() - 5;
  DisplayObjectInfo(KIND_THING, 1);
  Shot("thing-imp");
  EXPECT_TRUE(BoxedAt(a, 28, b, 44, "Thing #1", DARKGRAY, YELLOW));
  EXPECT_TRUE(BoxedAt(a, 44, b, 54, "(Imp)", DARKGRAY, WHITE));
  EXPECT_TRUE(CenteredAt(a, b, 63, "-- Attributes --", BLUE));
  EXPECT_TRUE(CenteredAt(a, b, 83, "Coordinates...", WHITE));
  EXPECT_TRUE(CenteredAt(a, b, 93, "(-64,128)", BLACK));
  EXPECT_TRUE(CenteredAt(a, b, 113, "Attitude...", WHITE));
  EXPECT_TRUE(CenteredAt(a, b, 123, "(Monster is DEAF)", RED));
  EXPECT_TRUE(CenteredAt(a, b, 143, "Monster appears in...", WHITE));
  // The skill lines are packed from row 158 down, with no gap for a skill that is not set. Flags
  // 0x0D give two easy and two hard lines, so the hard ones follow directly at 178; medium would
  // have its single line in between.
  EXPECT_TRUE(CenteredAt(a, b, 158, "I'm Too Young To Die", YELLOW));
  EXPECT_TRUE(CenteredAt(a, b, 168, "Hey Not Too Rough", YELLOW));
  EXPECT_TRUE(CenteredAt(a, b, 178, "Ultra Violence", RED));
  EXPECT_TRUE(CenteredAt(a, b, 188, "N I G H T M A R E", RED));
  // From here on rows are counted from the bottom of the screen, while the texts above have fixed
  // rows from the top.
  EXPECT_TRUE(CenteredAt(a, b, ScrMaxY - 246, "Monster Faces...90", WHITE));
  int cx = X0() + 93;
  struct Label {
    int x, y;
    const char *text;
  } labels[] = {{X0() + 10, ScrMaxY - 229, "NW"}, {cx - 3, ScrMaxY - 229, "N"},    {X1() - 24, ScrMaxY - 229, "NE"},
                {X0() + 10, ScrMaxY - 152, "W"},  {X1() - 16, ScrMaxY - 152, "E"}, {X0() + 10, ScrMaxY - 76, "SW"},
                {cx - 3, ScrMaxY - 76, "S"},      {X1() - 24, ScrMaxY - 76, "SE"}};
  for (const Label &l : labels) EXPECT_TRUE(TextAt(l.x, l.y, l.text, Index(WHITE)));
  EXPECT_EQ(Px(X0() + 7, ScrMaxY - 150), Index(RED));  // the compass's frame
  EXPECT_EQ(Px(cx - 10, ScrMaxY - 148), Index(RED));   // its centre circle

  ClearScreen();
  DisplayObjectInfo(KIND_THING, 3);
  Shot("thing-item");
  EXPECT_TRUE(BoxedAt(a, 28, b, 44, "Thing #3", DARKGRAY, YELLOW));
  EXPECT_TRUE(BoxedAt(a, 44, b, 54, std::string("(") + GetThingName(2011) + ")", DARKGRAY, WHITE));
  EXPECT_TRUE(CenteredAt(a, b, 93, "(400,100)", BLACK));
  // The attitude is shown for monsters only, and the other headings change from "Monster" to
  // "Thing" or "Item".
  EXPECT_FALSE(CenteredAt(a, b, 113, "Attitude...", WHITE));
  EXPECT_TRUE(CenteredAt(a, b, 143, "Thing appears in...", WHITE));
  EXPECT_TRUE(CenteredAt(a, b, 158, "Hurt Me Plenty", MAGENTA));
  // Medium takes the one line at 158, so the multi-player line comes next at 168.
  EXPECT_TRUE(CenteredAt(a, b, 168, "DEATHMATCH (multi)", BLACK));
  EXPECT_TRUE(CenteredAt(a, b, ScrMaxY - 246, "Item Faces...45", WHITE));

  ClearScreen();
  DisplayObjectInfo(KIND_THING, 2);
  // The same imp type without the deaf bit, so the other attitude text is expected.
  EXPECT_TRUE(CenteredAt(a, b, 123, "(Monster will AMBUSH)", RED));
  EXPECT_TRUE(CenteredAt(a, b, 158, "Hurt Me Plenty", MAGENTA));
}

TEST_F(ObjectPanelTest, CompassArrowForTheEightAnglesOnly) {
  EditMap m = ThingMap();
  int cx = X0() + 93, cy = ScrMaxY - 148;
  struct Tip {
    int16_t angle;
    int x, y;
  } const tips[] = {
      {0, X1() - 25, cy},   {45, X1() - 30, ScrMaxY - 212}, {90, cx, ScrMaxY - 213}, {135, X0() + 30, ScrMaxY - 212},
      {180, X0() + 25, cy}, {225, X0() + 30, ScrMaxY - 85}, {270, cx, ScrMaxY - 84}, {315, X1() - 30, ScrMaxY - 85}};
  // Besides 30, which has no arrow, 360 and -90 are tried: they point the same way as 0 and 270
  // but must draw no arrow, because the angle is matched exactly. For these three, every tip below
  // has to be absent.
  std::vector<int16_t> angles = {30, 360, -90};
  for (const Tip &t : tips) angles.push_back(t.angle);
  for (int16_t angle : angles) {
    m.things[1].angle = angle;
    InstallMap(m);
    ClearScreen();
    DisplayObjectInfo(KIND_THING, 1);
    for (const Tip &t : tips) {
      // Half-way along each shaft, and just inside each tip's circle.
      int mx = (cx + t.x) / 2, my = (cy + t.y) / 2;
      bool red = Px(mx, my) == Index(RED) || Px(mx + 1, my) == Index(RED) || Px(mx, my + 1) == Index(RED);
      EXPECT_EQ(red, t.angle == angle) << "angle " << angle << ", arrow of " << t.angle;
      EXPECT_EQ(Px(t.x, t.y - 4) == Index(RED), t.angle == angle) << "angle " << angle << ", tip of " << t.angle;
    }
  }
}

TEST_F(ObjectPanelTest, SpriteAndCompassWhereTheScreenHasRoom) {
  InstallMap(ThingMap());
  struct Case {
    int width, height;
    int16_t show_sprites;
    // At 640 x 480 there is room for one of the two, and ShowSprites chooses the sprite. At 800 x
    // 600 and above both are drawn whatever ShowSprites says, and at 320 x 200 neither is.
    bool sprite, compass;
  } cases[] = {
      {640, 480, 0, false, true}, {640, 480, 1, true, false},  {800, 600, 0, true, true},
      {1024, 768, 1, true, true}, {320, 200, 0, false, false}, {320, 200, 1, false, false},
  };
  for (const Case &c : cases) {
    // The newly opened screen is blank, which NothingOutsideThePanel below relies on, so no
    // ClearScreen is needed.
    UseScreen(c.width, c.height);
    ShowSprites = c.show_sprites;
    DisplayObjectInfo(KIND_THING, 1);
    std::string name = "thing-" + std::to_string(c.width) + "x" + std::to_string(c.height) + "-sprites" +
                       std::to_string(c.show_sprites);
    Shot(name);
    SCOPED_TRACE(name);
    // On a tall screen the sprite's frame ends above the compass, otherwise it runs on towards the
    // panel's bottom. The frame starts at row 223, so its middle is 223 + (416 - 223) / 2 = 319 at
    // height 480 and 223 + (346 - 223) / 2 = 284 at height 600.
    int bottom = c.height > 481 ? ScrMaxY - 253 : ScrMaxY - 63;
    int sx = X0() + 5 + (X1() - X0() - 10) / 2, sy = 223 + (bottom - 223) / 2;
    // Compared without Index, because the bytes of a picture are palette indices already. The
    // sprite is only 6 pixels square, so this point must be close to its centre.
    EXPECT_EQ(Px(sx, sy) == kSpriteColour, c.sprite);
    if (c.sprite) {
      EXPECT_EQ(Px(X0() + 5, 230), Index(BLACK));  // the frame
      EXPECT_EQ(Px(X0() + 6, 230), Index(LIGHTGRAY));
    }
    // Both sides of the compass's frame must be red, so that a single stray red pixel does not
    // pass for a compass.
    bool compass = Px(X0() + 7, ScrMaxY - 150) == Index(RED) && Px(X1() - 7, ScrMaxY - 150) == Index(RED);
    EXPECT_EQ(compass, c.compass);
    EXPECT_TRUE(NothingOutsideThePanel());
  }
}

TEST_F(ObjectPanelTest, LineDefPanelTexts) {
  EditMap m = TwoRoomsMap();
  // Linedef 3 is the two-sided one, with sidedefs 3 and 4. Tag 5 is given to sector 1 as well, so
  // that the panel can print "5 (#1)". 0x1FF sets the nine lowest flag bits, one for each of the
  // nine lines expected below.
  m.linedefs[3].tag = 5;
  m.linedefs[3].flags = 0x1FF;
  m.sectors[1].tag = 5;
  m.sidedefs[3].xoff = 16;
  m.sidedefs[3].yoff = -8;
  InstallMap(m);
  DisplayObjectInfo(KIND_LINEDEF, 3);
  Shot("linedef-two-sided");
  int margin = ScrMaxX - 180;
  EXPECT_TRUE(BoxedAt(X0() + 5, 28, X1() - 5, 42, "LineDef #3", DARKGRAY, YELLOW));
  EXPECT_TRUE(TextAt(margin, 48, "Vert.  : (#1,#2)", Index(BLACK)));
  EXPECT_TRUE(TextAt(margin, 58, "S. Tag : 5 (#1)", Index(BLACK)));
  EXPECT_TRUE(TextAt(margin, 73, (std::string("Type : ") + GetLineDefTypeName(0)).c_str(), Index(BLACK)));
  EXPECT_TRUE(CenteredAt(X0(), X1(), 88, "Attributes (flags)...", WHITE));
  const char *flags[] = {"Impassible",     "Monster Impassible", "2 Sided",
                         "Upper Unpegged", "Lower Unpegged",     "Secret (credit it)",
                         "Blocks Sound",   "Invisible on Map",   "Already on Map"};
  for (int i = 0; i < 9; i++) EXPECT_TRUE(CenteredAt(X0(), X1(), 98 + 10 * i, flags[i], MAGENTA));

  // The two sidedef blocks have the same layout, 115 rows apart and counted from the bottom of the
  // screen. At height 480 they begin at rows 196 and 311.
  int c1 = ScrMaxY - 283, c2 = ScrMaxY - 168, sx0 = ScrMaxX - 180, sx1 = ScrMaxX - 5;
  EXPECT_TRUE(BoxedAt(sx0, c1, sx1, c1 + 12, "1st Sidedef (#3)", BLUE, WHITE));
  EXPECT_TRUE(TextAt(margin, c1 + 20, "Tex. W ofs:  16", Index(WHITE)));
  EXPECT_TRUE(TextAt(margin, c1 + 30, "Tex. H ofs:  -8", Index(WHITE)));
  EXPECT_TRUE(TextAt(margin, c1 + 40, "Sector Ref:  #1", Index(WHITE)));
  EXPECT_TRUE(TextAt(margin, c1 + 55, "Textures..", Index(BLUE)));
  EXPECT_EQ(Px(sx0, c1 + 65), Index(DARKGRAY));
  EXPECT_EQ(Px(sx1, c1 + 100), Index(DARKGRAY));
  EXPECT_TRUE(TextAt(sx0 + 3, c1 + 68, "Normal : -", Index(WHITE)));
  EXPECT_TRUE(BoxedAt(sx0, c2, sx1, c2 + 12, "2nd Sidedef (#4)", BLUE, WHITE));
  // The second block's lines start 3 pixels further right.
  EXPECT_TRUE(TextAt(margin + 3, c2 + 40, "Sector Ref:  #0", Index(WHITE)));
  EXPECT_TRUE(TextAt(margin + 3, c2 + 55, "Textures..", Index(BLUE)));
  EXPECT_TRUE(TextAt(sx0 + 3, c2 + 68, "Normal : -", Index(WHITE)));

  m.linedefs[3].tag = 9;  // no sector has it
  InstallMap(m);
  ClearScreen();
  DisplayObjectInfo(KIND_LINEDEF, 3);
  EXPECT_TRUE(TextAt(margin, 58, "S. Tag : 9 (none)", Index(BLACK)));
  m.linedefs[3].tag = 0;  // sector 0 has tag 0 too, but 0 names no sector
  InstallMap(m);
  ClearScreen();
  DisplayObjectInfo(KIND_LINEDEF, 3);
  EXPECT_TRUE(TextAt(margin, 58, "S. Tag : 0 (none)", Index(BLACK)));
}

TEST_F(ObjectPanelTest, UpperAndLowerTextureColours) {
  // Linedef 3 of the two rooms: its first side faces sector 1 (floor 16),
  // its second sector 0 (floor 0); both ceilings 128 unless changed.
  struct Case {
    // A line is white when that part of the wall can be seen and has a texture, light red when it
    // can be seen but the name is "-", and light grey when it cannot be seen. With floors 0 and
    // 16, the step is visible from sector 0, so the second block's lower line is red. With a
    // ceiling of 96 behind 128, the first block's upper line is the one that matters. An invalid
    // sector leaves nothing to compare, and so all four are grey.
    const char *what;
    void (*change)(EditMap &);
    int upper1, lower1, upper2, lower2;  // colours of the two blocks' lines
  } cases[] = {
      {"same ceilings; the step up is seen from sector 0 only", [](EditMap &) {}, LIGHTGRAY, LIGHTGRAY, LIGHTGRAY,
       LIGHTRED},
      {"lower ceiling behind the first side, upper \"-\"", [](EditMap &m) { m.sectors[0].ceilh = 96; }, LIGHTRED,
       LIGHTGRAY, LIGHTGRAY, LIGHTRED},
      {"lower ceiling behind the first side, upper named",
       [](EditMap &m) {
         m.sectors[0].ceilh = 96;
         memcpy(m.sidedefs[3].tex1, "STARTAN3", 8);
       },
       WHITE, LIGHTGRAY, LIGHTGRAY, LIGHTRED},
      {"lower named", [](EditMap &m) { memcpy(m.sidedefs[4].tex2, "BROWN1", 6); }, LIGHTGRAY, LIGHTGRAY, LIGHTGRAY,
       WHITE},
      {"a side's sector beyond the table",
       [](EditMap &m) {
         m.sectors[0].ceilh = 96;
         m.sidedefs[4].sector = 40;
       },
       LIGHTGRAY, LIGHTGRAY, LIGHTGRAY, LIGHTGRAY},
  };
  int c1 = ScrMaxY - 283, c2 = ScrMaxY - 168, x = ScrMaxX - 177;
  for (const Case &c : cases) {
    EditMap m = TwoRoomsMap();
    c.change(m);
    InstallMap(m);
    ClearScreen();
    DisplayObjectInfo(KIND_LINEDEF, 3);
    SCOPED_TRACE(c.what);
    // A texture name fills up to 8 bytes and has no terminator when it uses them all, as
    // "STARTAN3" does, so its length is bounded with strnlen.
    std::string up1 = std::string("Upper  : ") + std::string(m.sidedefs[3].tex1, strnlen(m.sidedefs[3].tex1, 8));
    std::string lo2 = std::string("Lower  : ") + std::string(m.sidedefs[4].tex2, strnlen(m.sidedefs[4].tex2, 8));
    EXPECT_TRUE(TextAt(x, c1 + 78, up1.c_str(), Index(c.upper1)));
    EXPECT_TRUE(TextAt(x, c1 + 88, "Lower  : -", Index(c.lower1)));
    EXPECT_TRUE(TextAt(x, c2 + 78, "Upper  : -", Index(c.upper2)));
    EXPECT_TRUE(TextAt(x, c2 + 88, lo2.c_str(), Index(c.lower2)));
  }
}

TEST_F(ObjectPanelTest, MissingAndDamagedSideDefs) {
  int c1 = ScrMaxY - 283, c2 = ScrMaxY - 168, sx0 = ScrMaxX - 180, sx1 = ScrMaxX - 5, margin = ScrMaxX - 180;
  // A one-sided wall: no second block, and the first block's upper and
  // lower lines grey (there is nothing on the other side to see them by).
  InstallMap(TwoRoomsMap());
  DisplayObjectInfo(KIND_LINEDEF, 0);
  Shot("linedef-one-sided");
  EXPECT_TRUE(BoxedAt(sx0, c1, sx1, c1 + 12, "1st Sidedef (#0)", BLUE, WHITE));
  EXPECT_TRUE(BoxedAt(sx0, c2, sx1, c2 + 12, "No 2nd Sidedef", BLUE, WHITE));
  EXPECT_EQ(Px(sx0 + 10, c2 + 30), Index(LIGHTGRAY));  // nothing below it
  EXPECT_TRUE(TextAt(sx0 + 3, c1 + 78, "Upper  : -", Index(LIGHTGRAY)));
  EXPECT_TRUE(TextAt(sx0 + 3, c1 + 88, "Lower  : -", Index(LIGHTGRAY)));

  struct Case {
    const char *what;
    void (*damage)(EditMap &);
    const char *first, *second, *line;  // the two block titles and one more line
    // A sidedef number outside the table, too high or negative, counts as no sidedef, and the
    // other block is still drawn. A bad sector number is printed as it stands, but in light red,
    // and a bad vertex is shown as #-1.
    int line_x, line_y, line_color;
  } cases[] = {
      {"second sidedef beyond the table", [](EditMap &m) { m.linedefs[3].sidedef2 = 99; }, "1st Sidedef (#3)",
       "No 2nd Sidedef", "Sector Ref:  #1", margin, c1 + 40, WHITE},
      {"first sidedef negative", [](EditMap &m) { m.linedefs[3].sidedef1 = -2; }, "No 1st Sidedef", "2nd Sidedef (#4)",
       "Sector Ref:  #0", margin + 3, c2 + 40, WHITE},
      {"sidedef's sector beyond the table", [](EditMap &m) { m.sidedefs[3].sector = 300; }, "1st Sidedef (#3)",
       "2nd Sidedef (#4)", "Sector Ref:  #300", margin, c1 + 40, LIGHTRED},
      {"sidedef's sector negative", [](EditMap &m) { m.sidedefs[4].sector = -3; }, "1st Sidedef (#3)",
       "2nd Sidedef (#4)", "Sector Ref:  #-3", margin + 3, c2 + 40, LIGHTRED},
      {"vertex beyond the table", [](EditMap &m) { m.linedefs[3].start = 500; }, "1st Sidedef (#3)", "2nd Sidedef (#4)",
       "Vert.  : (#-1,#2)", margin, 48, BLACK},
  };
  for (const Case &c : cases) {
    EditMap m = TwoRoomsMap();
    c.damage(m);
    InstallMap(m);
    ClearScreen();
    DisplayObjectInfo(KIND_LINEDEF, 3);
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(BoxedAt(sx0, c1, sx1, c1 + 12, c.first, BLUE, WHITE));
    EXPECT_TRUE(BoxedAt(sx0, c2, sx1, c2 + 12, c.second, BLUE, WHITE));
    EXPECT_TRUE(TextAt(c.line_x, c.line_y, c.line, Index(c.line_color)));
  }
  // Called on its own with a negative linedef: the block says there is none.
  ClearScreen();
  DisplaySideDef(-1, 0, 1, int16_t(c1), 0, -1);
  EXPECT_TRUE(BoxedAt(sx0, c1, sx1, c1 + 12, "No 1st Sidedef", BLUE, WHITE));
}

TEST_F(ObjectPanelTest, VertexPanelTexts) {
  InstallMap(TwoRoomsMap());
  DisplayObjectInfo(KIND_VERTEX, 4);
  Shot("vertex");
  EXPECT_TRUE(BoxedAt(X0() + 5, 28, X1() - 5, 44, "Vertex #4", DARKGRAY, YELLOW));
  EXPECT_TRUE(CenteredAt(X0() + 5, X1() - 5, 68, "Coordinates...", WHITE));
  EXPECT_TRUE(CenteredAt(X0() + 5, X1() - 5, 78, "(512,0)", BLACK));
}

TEST_F(ObjectPanelTest, SectorPanelTexts) {
  EditMap m = TwoRoomsMap();
  m.sectors[1].special = 9;
  m.sectors[1].light = 200;
  // All eight bytes are used, so a panel that printed the field as a C string would run on into
  // whatever follows it.
  memcpy(m.sectors[1].floort, "ABCDEFGH", 8);  // a full field: no terminator
  InstallMap(m);
  DisplayObjectInfo(KIND_SECTOR, 1);
  Shot("sector-untagged");
  int a = X0() + 5;
  EXPECT_TRUE(BoxedAt(a, 28, X1() - 5, 44, "Sector #1", DARKGRAY, YELLOW));
  EXPECT_TRUE(TextAt(a, 53, "Floor height  : 16", Index(BLACK)));
  EXPECT_TRUE(TextAt(a, 63, "Ceiling height: 128", Index(BLACK)));
  EXPECT_TRUE(TextAt(a, 73, "Light level   : 200", Index(BLACK)));
  EXPECT_TRUE(TextAt(a, 88, (std::string("Type : ") + GetSectorTypeName(9)).c_str(), Index(BLACK)));
  EXPECT_TRUE(TextAt(a, 113, "Textures", Index(WHITE)));
  EXPECT_EQ(Px(a, 123), Index(DARKGRAY));
  EXPECT_TRUE(TextAt(X0() + 7, 127, "Floor   : ABCDEFGH", Index(WHITE)));
  // The text is 10 characters of label and 8 of name, so cell 18, eight pixels wide, is the first
  // after it. Any pixel there that is not the box's colour would mean a ninth character was
  // printed.
  for (int x = X0() + 7 + 18 * 8; x < X0() + 7 + 19 * 8; x++)
    for (int y = 127; y < 135; y++) ASSERT_EQ(Px(x, y), Index(DARKGRAY)) << "past the name at " << x;
  EXPECT_TRUE(TextAt(X0() + 7, 137, "Ceiling : CEIL3_5", Index(WHITE)));
  // The sector's tag is 0, which ties it to no linedef, so the effects box is left out as well.
  EXPECT_TRUE(TextAt(a, 163, "LineDef tag : (none)", Index(WHITE)));
  EXPECT_NE(Px(a, 183), Index(BLUE));  // no effects box
}

TEST_F(ObjectPanelTest, SectorEffectsListAtMostFifteen) {
  struct Case {
    int tagged;          // linedefs carrying the sector's tag
    int tagline_colour;  // the tag line takes the colour last used
  } cases[] = {{2, WHITE}, {15, WHITE}, {20, BLACK}};
  for (const Case &c : cases) {
    EditMap m = TwoRoomsMap();
    m.sectors[0].tag = 3;
    // The map already has linedefs 0 to 6, so the added ones are numbered from 7, which the
    // expected lines use. Types 62 and 1 alternate, so a line listed out of order or twice would
    // show the wrong name.
    for (int i = 0; i < c.tagged; i++) m.linedefs.push_back({0, 1, 0, int16_t(i % 2 ? 1 : 62), 3, 0, -1});
    InstallMap(m);
    ClearScreen();
    DisplayObjectInfo(KIND_SECTOR, 0);
    Shot("sector-tagged-" + std::to_string(c.tagged));
    SCOPED_TRACE(c.tagged);
    int a = X0() + 5;
    EXPECT_TRUE(BoxedAt(a, 183, X1() - 5, 198, "Effects...", BLUE, WHITE));
    int listed = c.tagged < 15 ? c.tagged : 15;
    for (int i = 0; i < listed; i++) {
      std::string line = "(#" + std::to_string(7 + i) + ") " + GetLineDefTypeName(i % 2 ? 1 : 62);
      EXPECT_TRUE(TextAt(a, 205 + 10 * i, line.c_str(), Index(WHITE)));
    }
    // The row after the last listed line: 205 + 150 = 355 when fifteen are shown. It is checked in
    // the other cases too, where the text must be absent.
    EXPECT_EQ(bool(TextAt(a, 205 + 10 * listed, "etc...", Index(BLACK))), c.tagged > 15);
    EXPECT_TRUE(TextAt(a, 163, "LineDef tag : 3", Index(c.tagline_colour)));
  }
}

TEST_F(ObjectPanelTest, TablesOnDiskAreBroughtBack) {
  // Swapping has to be set up before the tables are filled, or there would be nowhere to put them
  // when memory is freed.
  InitSwap();
  EditMap m = ThingMap();
  m.sectors[0].tag = 4;
  m.linedefs[2].tag = 4;
  InstallMap(m);
  struct Case {
    int16_t kind, number;
    int x, y;  // x -1: centred
    std::string text;
    int color;
  } cases[] = {
      {KIND_THING, 1, -1, 93, "(-64,128)", BLACK},
      {KIND_LINEDEF, 3, ScrMaxX - 180, ScrMaxY - 283 + 40, "Sector Ref:  #1", WHITE},
      {KIND_VERTEX, 5, -1, 78, "(512,256)", BLACK},
      {KIND_SECTOR, 0, X0() + 5, 205, std::string("(#2) ") + GetLineDefTypeName(0), WHITE},
  };
  for (const Case &c : cases) {
    // The list of kinds ends with 0, so this names none and leaves the tables free to be swapped
    // out. It is repeated for each case, since displaying an object brings tables back. The two
    // ASSERTs prove that they are gone; otherwise the panel could pass by reading data still in
    // memory.
    ObjectsNeeded(0);
    FreeSomeMemory();
    ASSERT_EQ(Things, nullptr);
    ASSERT_EQ(SideDefs, nullptr);
    ClearScreen();
    DisplayObjectInfo(c.kind, c.number);
    if (c.x < 0)
      EXPECT_TRUE(CenteredAt(X0() + 5, X1() - 5, c.y, c.text, c.color)) << c.text;
    else
      EXPECT_TRUE(TextAt(c.x, c.y, c.text.c_str(), Index(c.color)));
  }
}

TEST_F(ObjectPanelTest, LongNamesAndSmallScreensStayInsideThePanel) {
  EditMap m = ThingMap();
  m.linedefs[3].type = 1;  // a long type name
  m.linedefs[3].flags = 0x1FF;
  m.sectors[0].tag = 3;
  for (int i = 0; i < 20; i++) m.linedefs.push_back({0, 1, 0, 1, 3, 0, -1});
  InstallMap(m);
  // At height 200 the panel ends at row 199 - 58 = 141, but linedef 3's flag lines run from 98 to
  // 178 and its first sidedef block would begin at 199 - 283 = -84. The parts that do not fit must
  // not be drawn over the rest of the screen.
  for (int height : {480, 200}) {
    UseScreen(height == 200 ? 320 : 640, height);
    for (int16_t kind : {KIND_THING, KIND_LINEDEF, KIND_VERTEX, KIND_SECTOR}) {
      ClearScreen();
      DisplayObjectInfo(kind, kind == KIND_THING ? 1 : 3);
      EXPECT_TRUE(NothingOutsideThePanel()) << "kind " << kind << " at height " << height;
      if (height == 200) Shot("small-" + std::to_string(kind));
    }
  }
}

TEST_F(ObjectPanelTest, PanelsOfARealLevel) {
  std::string wad = Freedoom1Path();
  if (wad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  // SetUp has opened the small test WAD, which has to be closed before the real one takes its
  // place.
  CloseWadFiles();
  CapturedOutput([&] { OpenMainWad(wad.c_str()); });
  CapturedOutput([] { ReadLevelData(1, 1); });
  SetDoomPalette(0);
  ASSERT_GT(NumThings, 0);
  // Things and LineDefs are read directly below, so both are asked for first. The thing is copied,
  // so the comparison after the display call does not depend on the table staying where it is.
  ObjectsNeeded(KIND_THING, KIND_LINEDEF, 0);
  const Thing thing = Things[0];
  int16_t two_sided = -1;
  for (int16_t n = 0; n < NumLineDefs && two_sided < 0; n++)
    if (LineDefs[n].sidedef2 >= 0) two_sided = n;
  // -1 is left when the loop finds no two-sided linedef, and it must not be passed on as a number
  // to display.
  ASSERT_GE(two_sided, 0);
  ShowSprites = 1;
  DisplayObjectInfo(KIND_THING, 0);
  Shot("e1m1-thing0");
  EXPECT_TRUE(BoxedAt(X0() + 5, 28, X1() - 5, 44, "Thing #0", DARKGRAY, YELLOW));
  std::string at = "(" + std::to_string(thing.xpos) + "," + std::to_string(thing.ypos) + ")";
  EXPECT_TRUE(CenteredAt(X0() + 5, X1() - 5, 93, at, BLACK));
  ShowSprites = 0;
  ClearScreen();
  DisplayObjectInfo(KIND_THING, 0);
  Shot("e1m1-thing0-compass");
  ClearScreen();
  DisplayObjectInfo(KIND_LINEDEF, two_sided);
  Shot("e1m1-linedef");
  EXPECT_TRUE(BoxedAt(X0() + 5, 28, X1() - 5, 42, "LineDef #" + std::to_string(two_sided), DARKGRAY, YELLOW));
  // The flag lines are packed from row 98 in a fixed order with "Impassible" before "2 Sided", so
  // the first line depends on whether this linedef also blocks movement.
  EXPECT_TRUE(CenteredAt(X0(), X1(), 98, "2 Sided", MAGENTA) || CenteredAt(X0(), X1(), 98, "Impassible", MAGENTA));
  ClearScreen();
  DisplayObjectInfo(KIND_SECTOR, 0);
  Shot("e1m1-sector");
  EXPECT_TRUE(BoxedAt(X0() + 5, 28, X1() - 5, 44, "Sector #0", DARKGRAY, YELLOW));
  ClearScreen();
  DisplayObjectInfo(KIND_VERTEX, 0);
  Shot("e1m1-vertex");
  EXPECT_TRUE(BoxedAt(X0() + 5, 28, X1() - 5, 44, "Vertex #0", DARKGRAY, YELLOW));
}
