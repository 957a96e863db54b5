// The earlier edition's editor rules that need no screen: the menu bar's
// columns, the mode cycle, the drivers that install, scrolling while the
// level's box extends that way, and dragging the selection.
#include <gtest/gtest.h>

#include "earlier/edition.h"
#include "earlier/editor.h"
#include "earlier_fixture.h"
#include "gfx/gfx.h"
#include "level/levels.h"

namespace {

using earlier::EditorState;

class EarlierEditorTest : public earlier_test::EarlierSaveTest {
 protected:
  void SetUp() override {
    EarlierSaveTest::SetUp();
    saved = {ScrMaxX, ScrMaxY, ScrCenterX, ScrCenterY, MapViewTop, OrigX, OrigY, Scale};
    ScrMaxX = 639, ScrMaxY = 479, ScrCenterX = 319, ScrCenterY = 239, MapViewTop = 0;
  }
  void TearDown() override {
    ScrMaxX = saved[0], ScrMaxY = saved[1], ScrCenterX = saved[2], ScrCenterY = saved[3];
    MapViewTop = saved[4], OrigX = saved[5], OrigY = saved[6], Scale = saved[7];
    EarlierSaveTest::TearDown();
  }
  std::vector<int16_t> saved;
};

TEST_F(EarlierEditorTest, MenuBarColumnsOpenTheirMenusOrBeep) {
  struct Column {
    int16_t from, to;
    uint16_t key;  // 0: a beep
  };
  const Column columns[] = {
      {0, 11, 0},
      {12, 59, earlier::kKeyAltF},
      {60, 107, earlier::kKeyAltE},
      {108, 171, earlier::kKeyAltS},
      {172, 243, earlier::kKeyAltO},
      {244, 596, 0},
      {597, 639, earlier::kKeyAltH},  // from the screen width - 43 on
  };
  for (const Column &c : columns)
    for (int16_t x : {c.from, c.to}) EXPECT_EQ(earlier::MenuBarKey(x), c.key) << "x " << x;
}

TEST_F(EarlierEditorTest, TabCyclesThingsVertexesLineDefsSectors) {
  const int16_t order[] = {KIND_THING, KIND_VERTEX, KIND_LINEDEF, KIND_SECTOR};
  for (int n = 0; n < 4; n++) {
    EXPECT_EQ(earlier::NextMode(order[n], true), order[(n + 1) % 4]);
    EXPECT_EQ(earlier::NextMode(order[(n + 1) % 4], false), order[n]);
  }
}

TEST_F(EarlierEditorTest, OnlyKnownDriversInstall) {
  const struct {
    const char *name;
    bool installs;
  } drivers[] = {{"VESA", true},
                 {"vesa", true},
                 {"VESA.BGI", true},
                 {"C:\\BGI\\VGA256.BGI", true},
                 {"drivers/vesa.bgi", true},
                 {"EGAVGA", false},
                 {"VESAX", false},
                 {"", false},
                 {nullptr, false}};
  for (const auto &d : drivers) EXPECT_EQ(earlier::DriverInstalls(d.name), d.installs) << (d.name ? d.name : "null");
}

// The view scrolls by 2 x MoveSpeed x Scale while the level's box reaches
// past that edge of the view, and not at all once it does not.
TEST_F(EarlierEditorTest, ScrollingStopsWhereTheLevelEnds) {
  MapMinX = MapMinY = -1000, MapMaxX = MapMaxY = 1000;
  Scale = 2;
  EditorState st;
  struct Case {
    const char *what;
    int16_t origx, origy;
    int dx, dy;
    bool moves;
    int16_t newx, newy;
  };
  // The view's top is origy + 239 * 2, its bottom origy - 240 * 2, its left
  // origx - 319 * 2, its right origx + 320 * 2; a step is 2 * 20 * 2 = 80.
  const Case cases[] = {
      {"up below the top", 0, 521, 0, 1, true, 0, 601},       {"up at the top", 0, 522, 0, 1, false, 0, 522},
      {"up past the top", 0, 2000, 0, 1, false, 0, 2000},     {"down above the bottom", 0, -519, 0, -1, true, 0, -599},
      {"down at the bottom", 0, -520, 0, -1, false, 0, -520}, {"left", 0, 0, -1, 0, true, -80, 0},
      {"left at the edge", -362, 0, -1, 0, false, -362, 0},   {"right", 0, 0, 1, 0, true, 80, 0},
      {"right at the edge", 360, 0, 1, 0, false, 360, 0},
  };
  for (const Case &c : cases) {
    OrigX = c.origx, OrigY = c.origy;
    EXPECT_EQ(earlier::ScrollView(st, c.dx, c.dy), c.moves) << c.what;
    EXPECT_EQ(OrigX, c.newx) << c.what;
    EXPECT_EQ(OrigY, c.newy) << c.what;
  }
}

TEST_F(EarlierEditorTest, DraggingPutsTheFirstSelectedObjectUnderThePointer) {
  Load(earlier_test::RoomsInARow(2));
  MadeChanges = MadeMapChanges = 0;
  SelPtr sel = nullptr;
  SelectObject(&sel, 2);
  SelectObject(&sel, 4);  // first in the list
  const Vertex v2 = Vertexes[2], v4 = Vertexes[4];
  EXPECT_TRUE(earlier::MoveObjectToCoords(KIND_VERTEX, sel, (int16_t)(v4.x + 8), (int16_t)(v4.y - 16)));
  EXPECT_EQ(Vertexes[4].x, v4.x + 8);
  EXPECT_EQ(Vertexes[4].y, v4.y - 16);
  EXPECT_EQ(Vertexes[2].x, v2.x + 8) << "the others keep their place relative to it";
  EXPECT_EQ(Vertexes[2].y, v2.y - 16);
  EXPECT_EQ(MadeChanges, 1);
  EXPECT_EQ(MadeMapChanges, 1);
  EXPECT_FALSE(earlier::MoveObjectToCoords(KIND_VERTEX, sel, Vertexes[4].x, Vertexes[4].y)) << "already there";
  // Linedefs and sectors are not dragged; near the map's edge nothing wraps.
  EXPECT_FALSE(earlier::MoveObjectToCoords(KIND_LINEDEF, sel, 0, 0));
  SelectObject(&sel, 2);  // vertex 2, 256 units west of 4, goes first
  EXPECT_TRUE(earlier::MoveObjectToCoords(KIND_VERTEX, sel, 32767, 0));
  EXPECT_EQ(Vertexes[2].x, 32767);
  EXPECT_EQ(Vertexes[4].x, 32767) << "stops at the edge";
  ForgetSelection(&sel);
}

}  // namespace
