// The standard shapes: rectangles and polygons as new rooms outside any
// sector and as columns inside one, their sizes and clamps, the corners,
// the direction of the new linedefs and the sectors their sides face.
#include "editobj/misc.h"
#include "editobj_fixture.h"

namespace {

// One row of a table-driven test. Check installs a fresh map from the row, plays its keys into the
// menus opened at (mapx, mapy), then compares the resulting map and the beep count with the rest
// of the row.
struct ShapeCase {
  const char *what;
  EditMap (*map)();
  int16_t mapx, mapy;
  // The first key picks the menu entry. In the size dialog "=64" enters a number, Tab moves to the
  // second field, and a field passed over with Enter or Tab keeps its preset, such as 256 by 128
  // for a rectangle.
  const char *keys;
  std::vector<Vertex> corners;  // the new vertices in order; empty: nothing is built
  // It is read only when corners is not empty, because Check returns before looking at it for a
  // row that builds nothing.
  int16_t sector;               // the sector the sides face; -1: a new one
  int beeps;
};

EditMap Empty() { return EditMap(); }

// Twice the signed area of the loop the linedefs from first on make, by
// their directions: positive counter-clockwise.
long LoopArea2(const EditMap &m, size_t first) {
  long a = 0;
  // Each linedef adds the cross product of its two ends, so reversing them all only flips the
  // sign. The 64 by 32 column in the room gives +4096, while the 256 by 128 room, which runs the
  // other way, gives -65536.
  for (size_t n = first; n < m.linedefs.size(); n++) {
    const Vertex &s = m.vertexes[m.linedefs[n].start], &e = m.vertexes[m.linedefs[n].end];
    a += long(s.x) * e.y - long(e.x) * s.y;
  }
  return a;
}

class ShapeTest : public EditObjTest {
 protected:
  void Check(const ShapeCase &c) {
    // Several rows share one test, so the trace names the failing one. The ASSERT checks below
    // leave only this function, and the caller's loop still goes on to the next row.
    SCOPED_TRACE(c.what);
    EditMap before = c.map();
    InstallMap(before);
    Start(c.keys);
    InsertStandardObject(-1, -1, c.mapx, c.mapy);
    EXPECT_TRUE(I_ScriptEnded()) << "the menus closed before every key was read";
    EXPECT_EQ(NewBeeps(), c.beeps);
    EditMap after = CurrentMap();
    InvariantContext ctx;
    ctx.before = &before;
    ctx.keeps_sectors_closed = true;
    EXPECT_EQ(CheckMapInvariants(ctx), std::vector<std::string>());

    size_t n = c.corners.size();
    // A refused or escaped insertion must leave both change flags at 0 as well as the map
    // untouched. Otherwise the editor would count an edit that never happened.
    if (n == 0) {
      EXPECT_TRUE(MapMatches(after, before));
      EXPECT_EQ(MadeChanges, 0);
      EXPECT_EQ(MadeMapChanges, 0);
      return;
    }
    EXPECT_EQ(MadeChanges, 1);
    EXPECT_EQ(MadeMapChanges, 1);
    // What was there stays as it was.
    EditMap old = after;
    // New records belong at the end of each table, so cutting the result back to the old lengths
    // must give the old map again. A renumbered or altered old record shows up here.
    old.vertexes.resize(before.vertexes.size());
    old.linedefs.resize(before.linedefs.size());
    old.sidedefs.resize(before.sidedefs.size());
    old.sectors.resize(before.sectors.size());
    EXPECT_TRUE(MapMatches(old, before));

    std::vector<Vertex> added(after.vertexes.begin() + before.vertexes.size(), after.vertexes.end());
    EXPECT_TRUE(TableMatches("new vertices", added, c.corners));
    ASSERT_EQ(after.linedefs.size(), before.linedefs.size() + n);
    ASSERT_EQ(after.sidedefs.size(), before.sidedefs.size() + n);

    int16_t sector = c.sector;
    if (c.sector < 0) {
      ASSERT_EQ(after.sectors.size(), before.sectors.size() + 1);
      sector = int16_t(before.sectors.size());
      // This is what a new room gets while the preferences are at their usual values.
      // NewRoomTakesThePreferences changes some of them and sees the sector follow.
      Sector want{0, 400, {}, {}, 255, 0, 0};
      PutName(want.floort, "FLOOR4_8");
      PutName(want.ceilt, "CEIL3_5");
      EXPECT_TRUE(TableMatches("new sector", std::vector<Sector>{after.sectors.back()}, std::vector<Sector>{want}));
    } else {
      EXPECT_EQ(after.sectors.size(), before.sectors.size());
    }

    // One closed loop through every new vertex once, each linedef with a
    // new sidedef of its own facing the sector.
    size_t v0 = before.vertexes.size(), l0 = before.linedefs.size(), s0 = before.sidedefs.size();
    // Counts how often each new vertex begins and ends a linedef. In a closed loop both counts are
    // 1 for every vertex. The lower bounds checked in the loop keep the index from going negative.
    std::vector<int> starts(n, 0), ends(n, 0);
    for (size_t k = 0; k < n; k++) {
      const LineDef &l = after.linedefs[l0 + k];
      ASSERT_GE(l.start, int(v0));
      ASSERT_GE(l.end, int(v0));
      starts[l.start - v0]++;
      ends[l.end - v0]++;
      EXPECT_EQ(l.flags, 1);
      EXPECT_EQ(l.type, 0);
      EXPECT_EQ(l.tag, 0);
      EXPECT_EQ(l.sidedef1, int(s0 + k));
      EXPECT_EQ(l.sidedef2, -1);
      SideDef want = EditSide(sector, "STARTAN3");
      EXPECT_TRUE(
          TableMatches("new sidedef", std::vector<SideDef>{after.sidedefs[s0 + k]}, std::vector<SideDef>{want}));
      // Consecutive corners are joined, whichever way round.
      int a = l.start - int(v0), b = l.end - int(v0);
      // The modulo closes the ring: with four corners, the pair 3 and 0 passes because (3 + 1) % 4
      // is 0. The second half accepts the same pair in the opposite direction.
      EXPECT_TRUE((a + 1) % int(n) == b || (b + 1) % int(n) == a)
          << "linedef " << l0 + k << " joins " << a << " and " << b;
    }
    EXPECT_EQ(starts, std::vector<int>(n, 1));
    EXPECT_EQ(ends, std::vector<int>(n, 1));
    // A new room runs clockwise so that its right sides face in; a column
    // counter-clockwise so that they face out.
    long area = LoopArea2(after, l0);
    // The comparison is strict for a reason. Linedefs running back and forth between pairs of
    // neighbours would pass the counts and the joining test above, but their area cancels to 0.
    if (c.sector < 0)
      EXPECT_LT(area, 0);
    else
      EXPECT_GT(area, 0);
  }
};

}  // namespace

// Rectangle corners lie half the size either side of the point and are then rounded down to a
// multiple of 8. A width of 256 at x = 100 gives -28 and 228, which become -32 and 224. At 600 a
// width of 64 gives 568 and 632, both multiples already.
TEST_F(ShapeTest, RectanglesAndPolygons) {
  // Polygon corners start due east and go counter-clockwise. The octagon's top corner is 1120
  // because anything short of 1128 rounds down a whole step. With 8 sides and radius 8 around (0,
  // 0), three corners fall on the one before, leaving five. The square around (7, 7) loses its
  // fourth corner, which lands on (0, 0) like the third.
  const ShapeCase cases[] = {
      {"256 x 128 rectangle at (100, 100), corners rounded down to 8",
       Empty,
       100,
       100,
       "1 Enter Enter",
       {{-32, 32}, {224, 32}, {224, 160}, {-32, 160}},
       -1,
       0},
      {"a rectangle beside a room is a new room",
       RoomMap,
       600,
       100,
       "1 =64 Tab =64 Enter",
       {{568, 64}, {632, 64}, {632, 128}, {568, 128}},
       -1,
       0},
      {"width 3 and height 0 become 8",
       Empty,
       100,
       100,
       "1 =3 Tab =0 Enter",
       {{96, 96}, {104, 96}, {104, 104}, {96, 104}},
       -1,
       0},
      {"the largest rectangle",
       Empty,
       0,
       0,
       "1 =2000 Tab =2000 Enter",
       {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}},
       -1,
       0},
      {"a rectangle inside a room is a column in its sector",
       RoomMap,
       128,
       128,
       "1 =64 Tab =32 Enter",
       {{96, 112}, {160, 112}, {160, 144}, {96, 144}},
       0,
       0},
      {"an octagon of radius 128",
       Empty,
       1000,
       1000,
       "2 Enter Enter",
       {{1128, 1000}, {1088, 1088}, {1000, 1120}, {904, 1088}, {872, 1000}, {904, 904}, {1000, 872}, {1088, 904}},
       -1,
       0},
      {"2 sides and radius 0 become a triangle of radius 8",
       Empty,
       1000,
       1000,
       "2 =2 Tab =0 Enter",
       {{1008, 1000}, {992, 1000}, {992, 992}},
       -1,
       0},
      {"a corner landing on the one before is left out",
       Empty,
       0,
       0,
       "2 Tab =8 Enter",
       {{8, 0}, {0, 0}, {-8, 0}, {-8, -8}, {0, -8}},
       -1,
       0},
      {"a last corner landing on the one before it is left out",
       Empty,
       7,
       7,
       "2 =4 Tab =8 Enter",
       {{8, 0}, {0, 8}, {0, 0}},
       -1,
       0},
      {"a hexagon column in the room",
       RoomMap,
       128,
       128,
       "2 =6 Tab =64 Enter",
       {{192, 128}, {160, 176}, {96, 176}, {64, 128}, {96, 72}, {152, 72}},
       0,
       0},
  };
  for (const ShapeCase &c : cases) Check(c);
}

TEST_F(ShapeTest, RefusalsAndEscapesBuildNothing) {
  // The presets reach 128 units from the point, so 32700 + 128 = 32828 passes 32767 and -32700 -
  // 128 = -32828 passes -32768. Each refusal costs one beep, while Esc alone is silent. Rows whose
  // menu stays open after a beep need a closing Esc.
  const ShapeCase cases[] = {
      {"Esc in the menu", RoomMap, 128, 128, "Esc", {}, 0, 0},
      {"Esc in the rectangle's sizes", RoomMap, 128, 128, "1 Esc", {}, 0, 0},
      {"Esc in the polygon's sizes", Empty, 0, 0, "2 =5 Tab Esc", {}, -1, 0},
      {"more than 32 sides cannot be entered", Empty, 0, 0, "2 =33 Tab Enter Esc", {}, -1, 1},
      {"Stairs is not there yet", RoomMap, 128, 128, "3 Space", {}, 0, 1},
      {"nor Hidden stairs", RoomMap, 128, 128, "4 Space", {}, 0, 1},
      {"outside a sector there are no stairs", RoomMap, 600, 100, "3 Esc", {}, -1, 1},
      {"a rectangle past the 16-bit range", Empty, 32700, 0, "1 Enter Enter", {}, -1, 1},
      {"a polygon past the 16-bit range", Empty, -32700, 0, "2 Enter Enter", {}, -1, 1},
  };
  for (const ShapeCase &c : cases) Check(c);
}

TEST_F(ShapeTest, MenuTitleTellsInsideFromOutside) {
  InstallMap(RoomMap());
  Start("Esc");
  InsertStandardObject(-1, -1, 128, 128);
  // Title of 45 characters: the menu is 43 + 53 pixels wide... centred.
  const char *inside = "Insert a pre-defined object (inside a Sector)";
  // For 45 characters the width is 43 * 8 + 53 = 397, so x = 121. Four entries of 10 pixels each
  // make the 40 in the height, giving y = 205.
  int w = (int(strlen(inside)) - 2) * 8 + 53, x = (639 - w) / 2, y = (479 - 40 - 28) / 2;
  EXPECT_TRUE(TextAt(x + 10, y + 8, inside, Index(YELLOW)));
  EXPECT_TRUE(TextAt(x + 26, y + 24, "- Rectangle", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 26, y + 34, "- Polygon (N sides)", Index(BLACK)));
  EXPECT_TRUE(TextAt(x + 26, y + 44, "- Stairs", Index(BLACK)));
  EXPECT_TRUE(TextAt(x + 26, y + 54, "- Hidden stairs", Index(BLACK)));

  // Wipes the first menu, so that text left over from it cannot satisfy the checks on the next
  // one.
  ClearScreen();
  Start("Esc");
  InsertStandardObject(-1, -1, 600, 100);
  const char *outside = "Insert a pre-defined object (outside)";
  // Outside a sector the two stairs entries are absent, so the height term drops from 40 to 20.
  // That is also why pressing 3 there only beeps.
  w = (int(strlen(outside)) - 2) * 8 + 53, x = (639 - w) / 2, y = (479 - 20 - 28) / 2;
  EXPECT_TRUE(TextAt(x + 10, y + 8, outside, Index(YELLOW)));

  // From the menu bar: no title.
  ClearScreen();
  Start("Esc");
  InsertStandardObject(170, 19, 600, 100);
  // With a given position and no title, the first entry sits 8 pixels below the top instead of 24:
  // 19 + 8 = 27, and 170 + 26 = 196 across.
  EXPECT_TRUE(TextAt(196, 27, "- Rectangle", Index(WHITE)));
  EXPECT_TRUE(TextAt(196, 37, "- Polygon (N sides)", Index(BLACK)));
}

TEST_F(ShapeTest, SizesAreAskedWithTheirNames) {
  InstallMap(Empty());
  Start("2 Esc");
  InsertStandardObject(-1, -1, 0, 0);
  const char *prompt = "Give the Number of sides and Radius for the object:";
  // The prompt has 51 characters, so w = 433, x = 103 and y = 202. The dialog is still on the
  // screen after Esc, which lets the test read it once the call has returned.
  int w = int(strlen(prompt)) * 8 + 25, x = (639 - w) / 2, y = (479 - 75) / 2;
  EXPECT_TRUE(TextAt(x + 10, y + 8, prompt, Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 10, y + 58, "(0-32)", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 180, y + 58, "(0-2000)", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 13, y + 41, "8", Index(WHITE)));
  EXPECT_TRUE(TextAt(x + 183, y + 41, "128", Index(WHITE)));
}

TEST_F(ShapeTest, NewRoomTakesThePreferences) {
  // These must be set before the insertion, which reads them when it builds the room. The values
  // differ from those Check expects, so a fixed default would fail.
  strcpy(DefaultWallTexture, "SW1COMP");
  strcpy(DefaultFloorTexture, "NUKAGE1");
  DefaultFloorHeight = -8;
  DefaultCeilingHeight = 96;
  InstallMap(Empty());
  Start("1 Enter Enter");
  InsertStandardObject(-1, -1, 0, 0);
  EditMap m = CurrentMap();
  ASSERT_EQ(m.sectors.size(), 1u);
  EXPECT_EQ(FieldText(m.sectors[0].floort), "NUKAGE1");
  EXPECT_EQ(m.sectors[0].floorh, -8);
  EXPECT_EQ(m.sectors[0].ceilh, 96);
  ASSERT_EQ(m.sidedefs.size(), 4u);
  for (const SideDef &s : m.sidedefs) EXPECT_EQ(FieldText(s.tex3), "SW1COMP");
}
