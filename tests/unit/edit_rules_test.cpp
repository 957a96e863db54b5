// The editor's state rules without a screen: grid steps, zoom and scroll
// arithmetic (also where 16 bits would wrap), snapping, mode cycling, the
// selection conversions, the rewrite of a vertex chain into linedefs, the
// guard against vanished numbers and the map bounds.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "edit/editrules.h"
#include "edit_maps.h"
#include "level/levels.h"
#include "core/memory.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "zel_fixture.h"

namespace {

// A list whose entries read front first as given.
SelPtr ListOf(const std::vector<int16_t> &numbers) {
  SelPtr list = nullptr;
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) SelectObject(&list, *it);
  return list;
}

std::vector<int16_t> Entries(SelPtr list) {
  std::vector<int16_t> v;
  for (; list; list = list->next) v.push_back(list->objnum);
  return v;
}

TEST(EditGridTest, FinerAndCoarserSequences) {
  std::vector<int16_t> finer, coarser;
  int16_t g = 0;
  for (int i = 0; i < 7; i++) finer.push_back(g = FinerGrid(g));
  g = 0;
  for (int i = 0; i < 7; i++) coarser.push_back(g = CoarserGrid(g));
  EXPECT_EQ(finer, (std::vector<int16_t>{256, 128, 64, 32, 16, 8, 0}));
  EXPECT_EQ(coarser, (std::vector<int16_t>{8, 16, 32, 64, 128, 256, 0}));
  // A grid from the settings that is no power of two still ends at 0.
  EXPECT_EQ(FinerGrid(12), 6);
  EXPECT_EQ(FinerGrid(6), 0);
  EXPECT_EQ(CoarserGrid(200), 400);
  EXPECT_EQ(CoarserGrid(400), 0);
}

TEST(EditArithmeticTest, SnapAndMidpoints) {
  struct Case {
    int16_t c, grid, snapped;
  } snaps[] = {
      {100, 64, 128}, {-30, 64, 0},       {-33, 64, -64},       {31, 64, 0},       {5, 0, 5},
      {5, -8, 5},     {32760, 64, 32767}, {-32768, 64, -32768}, {32767, 8, 32767},
  };
  for (const Case &c : snaps) EXPECT_EQ(SnapToGrid(c.c, c.grid), c.snapped) << c.c << " grid " << c.grid;
  EXPECT_EQ(MapMidpoint(-4000, 4000), 0);
  EXPECT_EQ(MapMidpoint(-7, 0), -3);            // truncating, as the 16-bit division
  EXPECT_EQ(MapMidpoint(30000, 32000), 31000);  // the 16-bit sum would wrap
  EXPECT_EQ(MapMidpoint(-32768, -32000), -32384);
  EXPECT_EQ(ClampToMap(40000), 32767);
  EXPECT_EQ(ClampToMap(-40000), -32768);
  EXPECT_EQ(ClampToMap(1234), 1234);
}

TEST(EditArithmeticTest, ZoomKeepsThePointUnderThePointer) {
  // Map area centre (227, 249) as in 640 x 480.
  const int16_t cx = 227, cy = 249;
  struct Case {
    MapView before;
    int16_t px, py, d;
    MapView after;
  } cases[] = {
      {{0, 0, 8}, cx, cy, -1, {0, 0, 7}},         // at the centre only the scale changes
      {{0, 0, 8}, cx + 10, cy, -1, {10, 0, 7}},   // 10 pixels east: 80 units at 1:8, 70 at 1:7
      {{0, 0, 8}, cx, cy - 10, +1, {0, -10, 9}},  // 10 pixels north, zooming out
      {{100, -50, 2}, cx - 3, cy + 4, +1, {103, -46, 3}},
      // Near the edge of the map the 16-bit result would wrap to the far
      // side: it stops at the edge.
      {{32700, -32700, 19}, cx - 200, cy - 200, +1, {32767, -32768, 20}},
  };
  for (const Case &c : cases) {
    MapView v = ZoomedView(c.before, c.px, c.py, cx, cy, c.d);
    EXPECT_EQ(v.origx, c.after.origx) << c.before.origx << " pointer " << c.px;
    EXPECT_EQ(v.origy, c.after.origy) << c.before.origy << " pointer " << c.py;
    EXPECT_EQ(v.scale, c.after.scale);
    if (c.before.origx < 30000) {
      // The map point under the pointer is the same before and after.
      EXPECT_EQ(c.before.origx + (c.px - cx) * c.before.scale, v.origx + (c.px - cx) * v.scale);
      EXPECT_EQ(c.before.origy + (cy - c.py) * c.before.scale, v.origy + (cy - c.py) * v.scale);
    }
  }
}

TEST(EditArithmeticTest, ScrollTestsAndSteps) {
  struct Case {
    MapView v;
    ScrollDir dir;
    bool allowed;
    MapView after;  // with speed 20
  } cases[] = {
      // The centre row shows origy + 19 * scale.
      {{0, 0, 8}, SCROLL_NORTH, true, {0, 320, 8}},
      {{0, 3847, 8}, SCROLL_NORTH, true, {0, 4167, 8}},   // 3847 + 152 is below 4000
      {{0, 3848, 8}, SCROLL_NORTH, false, {0, 3848, 8}},  // 3848 + 152 has reached it
      {{0, -4152, 8}, SCROLL_SOUTH, false, {0, -4152, 8}},
      {{0, -4151, 8}, SCROLL_SOUTH, true, {0, -4471, 8}},
      {{-4000, 0, 8}, SCROLL_WEST, false, {-4000, 0, 8}},
      {{4000, 0, 8}, SCROLL_EAST, false, {4000, 0, 8}},
      {{3999, 0, 8}, SCROLL_EAST, true, {4319, 0, 8}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(CanScroll(c.v, c.dir, -4000, -4000, 4000, 4000), c.allowed)
        << c.dir << " at " << c.v.origx << "," << c.v.origy;
    if (!c.allowed) continue;
    MapView v = ScrolledView(c.v, c.dir, 20);
    EXPECT_EQ(v.origx, c.after.origx);
    EXPECT_EQ(v.origy, c.after.origy);
  }
  // A map that reaches the top of the 16-bit range: the test does not wrap
  // (32700 + 19 * 20 would read as negative and scroll on for ever), and the
  // step stops at the edge instead of jumping to the far side.
  EXPECT_FALSE(CanScroll({0, 32700, 20}, SCROLL_NORTH, -100, -100, 100, 32767));
  EXPECT_TRUE(CanScroll({0, 32000, 20}, SCROLL_NORTH, -100, -100, 100, 32767));
  EXPECT_EQ(ScrolledView({0, 32000, 20}, SCROLL_NORTH, 20).origy, 32767);
  EXPECT_EQ(ScrolledView({-32000, 0, 20}, SCROLL_WEST, 20).origx, -32768);
  EXPECT_EQ(ScrolledView({0, 0, 20}, SCROLL_SOUTH, 1).origy, -40);
}

TEST(EditModeTest, KeysChooseTheNextMode) {
  struct Case {
    int16_t mode;
    uint16_t key;
    uint8_t keychar;
    int16_t next;
  } cases[] = {
      {KIND_THING, I_KEY_TAB, 0, KIND_VERTEX},         {KIND_VERTEX, I_KEY_TAB, 0, KIND_LINEDEF},
      {KIND_LINEDEF, I_KEY_TAB, 0, KIND_SECTOR},       {KIND_SECTOR, I_KEY_TAB, 0, KIND_THING},
      {KIND_THING, I_KEY_SHIFT_TAB, 0, KIND_SECTOR},   {KIND_SECTOR, I_KEY_SHIFT_TAB, 0, KIND_LINEDEF},
      {KIND_LINEDEF, I_KEY_SHIFT_TAB, 0, KIND_VERTEX}, {KIND_VERTEX, I_KEY_SHIFT_TAB, 0, KIND_THING},
      {KIND_SECTOR, 0x1474, 'T', KIND_THING},          {KIND_THING, 0x264C, 'L', KIND_LINEDEF},
      {KIND_THING, 0x2F56, 'V', KIND_VERTEX},          {KIND_THING, 0x1F53, 'S', KIND_SECTOR},
      {KIND_THING, 0x1454, 'T', KIND_THING},
  };
  for (const Case &c : cases) EXPECT_EQ(NextEditMode(c.mode, c.key, c.keychar), c.next) << c.mode << " " << c.key;
}

class EditMapTest : public ZelTest {
 protected:
  void TearDown() override {
    ForgetLevelData();
    ZelTest::TearDown();
  }
};

TEST_F(EditMapTest, SelectionConversions) {
  InstallMap(TwoRoomsMap());
  struct Case {
    const char *name;
    int16_t from, to;
    std::vector<int16_t> selection, converted;
  } cases[] = {
      // Linedef 3 borders both sectors and is taken once.
      {"two sectors to their linedefs", KIND_SECTOR, KIND_LINEDEF, {1, 0}, {6, 5, 4, 3, 2, 1, 0}},
      {"the right sector to its linedefs", KIND_SECTOR, KIND_LINEDEF, {1}, {6, 5, 4, 3}},
      {"linedefs to their vertices once each", KIND_LINEDEF, KIND_VERTEX, {3, 4}, {5, 2, 1}},
      {"all linedefs of the left room to its sector", KIND_LINEDEF, KIND_SECTOR, {0, 1, 2, 3}, {0}},
      {"one linedef short of a sector", KIND_LINEDEF, KIND_SECTOR, {0, 1, 2}, {}},
      {"vertices to the linedefs between them", KIND_VERTEX, KIND_LINEDEF, {1, 2, 4}, {6, 3}},
      {"one vertex makes no linedef", KIND_VERTEX, KIND_LINEDEF, {1}, {}},
      {"things to sectors is dropped", KIND_THING, KIND_SECTOR, {0}, {}},
      {"to the same mode is dropped", KIND_LINEDEF, KIND_LINEDEF, {2}, {}},
      {"vertices to sectors is dropped", KIND_VERTEX, KIND_SECTOR, {0, 1, 2, 3}, {}},
  };
  for (const Case &c : cases) {
    SelPtr sel = ListOf(c.selection);
    SelPtr converted = ConvertSelection(c.from, c.to, sel);
    EXPECT_EQ(Entries(converted), c.converted) << c.name;
    EXPECT_EQ(Entries(sel), c.selection) << c.name << ": the old selection is left alone";
    ForgetSelection(&converted);
    ForgetSelection(&sel);
  }
}

TEST_F(EditMapTest, ConversionsTreatDamagedReferencesAsMissing) {
  EditMap m = TwoRoomsMap();
  m.linedefs[4].sidedef1 = 99;             // north of the right room: no such sidedef
  m.sidedefs[6].sector = 77;               // east wall's side names no sector
  m.linedefs[2].start = 50;                // south of the left room names no vertex
  m.sectors.push_back(EditSector(0, 64));  // sector 2: bordered by nothing
  InstallMap(m);
  struct Case {
    const char *name;
    int16_t from, to;
    std::vector<int16_t> selection, converted;
  } cases[] = {
      {"sector 1 keeps only its sound sides", KIND_SECTOR, KIND_LINEDEF, {1}, {6, 3}},
      {"a missing vertex is no vertex", KIND_LINEDEF, KIND_VERTEX, {2}, {0}},
      // The unselected north wall's missing side does not count for the right room.
      {"the right room from its sound linedefs", KIND_LINEDEF, KIND_SECTOR, {3, 5, 6}, {2, 1}},
      {"a selected number past the table", KIND_SECTOR, KIND_LINEDEF, {40}, {}},
      {"a linedef number past the table", KIND_LINEDEF, KIND_VERTEX, {40}, {}},
      {"vertices with a linedef naming a missing one", KIND_VERTEX, KIND_LINEDEF, {0, 1}, {}},
  };
  for (const Case &c : cases) {
    SelPtr sel = ListOf(c.selection);
    SelPtr converted = ConvertSelection(c.from, c.to, sel);
    EXPECT_EQ(Entries(converted), c.converted) << c.name;
    ForgetSelection(&converted);
    ForgetSelection(&sel);
  }
}

// A linker that records the pairs it is given and answers from a table.
struct FakeLinker {
  std::vector<std::pair<int16_t, int16_t>> calls;
  std::vector<int16_t> answers;
  static int16_t Link(int16_t e, int16_t f, void *context) {
    FakeLinker *self = static_cast<FakeLinker *>(context);
    self->calls.push_back({e, f});
    size_t n = self->calls.size() - 1;
    return n < self->answers.size() ? self->answers[n] : int16_t(-1);
  }
};

TEST(EditLinkTest, ChainIsRewrittenByPosition) {
  using Pairs = std::vector<std::pair<int16_t, int16_t>>;
  struct Case {
    const char *name;
    std::vector<int16_t> vertices;  // newest first
    bool ring;
    std::vector<int16_t> answers;
    Pairs calls;
    std::vector<int16_t> result;
  } cases[] = {
      {"two vertices, one linedef", {7, 3}, false, {20}, {{7, 3}}, {20}},
      {"two vertices never close a ring", {7, 3}, true, {20}, {{7, 3}}, {20}},
      {"three, open", {2, 1, 0}, false, {10, 11}, {{2, 1}, {1, 0}}, {10, 11}},
      // The ring pairs the last vertex with the first, read before the walk
      // had turned the first entry into linedef 10.
      {"three, closed", {2, 1, 0}, true, {10, 11, 12}, {{2, 1}, {1, 0}, {0, 2}}, {10, 11, 12}},
      // Answers that are also vertex numbers of the list: a rewrite by value
      // would confuse them with entries still to be walked.
      {"answers that look like vertices", {2, 1, 0}, true, {1, 0, 2}, {{2, 1}, {1, 0}, {0, 2}}, {1, 0, 2}},
      {"a pair that makes no linedef is dropped",
       {5, 6, 7, 8},
       false,
       {30, -1, 32},
       {{5, 6}, {6, 7}, {7, 8}},
       {30, 32}},
      {"the ring's pair may make none", {5, 6, 7}, true, {30, 31, -1}, {{5, 6}, {6, 7}, {7, 5}}, {30, 31}},
      {"the same linedef twice is held once", {4, 5, 6}, false, {9, 9}, {{4, 5}, {5, 6}}, {9}},
      {"nothing made at all", {4, 5}, false, {-1}, {{4, 5}}, {}},
  };
  for (const Case &c : cases) {
    SelPtr list = ListOf(c.vertices);
    FakeLinker linker;
    linker.answers = c.answers;
    LinkVertexChain(&list, c.ring, FakeLinker::Link, &linker);
    EXPECT_EQ(linker.calls, c.calls) << c.name;
    EXPECT_EQ(Entries(list), c.result) << c.name;
    ForgetSelection(&list);
  }
}

TEST_F(EditMapTest, LinkingOnTheMap) {
  // Vertices 0..3 of a room and two free vertices outside it.
  EditMap m = RoomMap();
  m.vertexes.push_back({512, 0});    // 4
  m.vertexes.push_back({512, 256});  // 5
  InstallMap(m);
  // An existing linedef is reused whichever way it runs.
  EXPECT_EQ(LinkVerticesOnMap(3, 0, nullptr), 0);
  EXPECT_EQ(LinkVerticesOnMap(0, 3, nullptr), 0);
  EXPECT_EQ(NumLineDefs, 4);
  // Outside any sector: a new linedef from the later entry to the earlier.
  EXPECT_EQ(LinkVerticesOnMap(5, 4, nullptr), 4);
  ASSERT_EQ(NumLineDefs, 5);
  EXPECT_EQ(LineDefs[4].start, 4);
  EXPECT_EQ(LineDefs[4].end, 5);
  // The same vertex twice, or a vertex past the table, makes nothing.
  EXPECT_EQ(LinkVerticesOnMap(4, 4, nullptr), -1);
  EXPECT_EQ(LinkVerticesOnMap(4, 60, nullptr), -1);
  EXPECT_EQ(NumLineDefs, 5);
  // Across the room: the sector is split, and its new linedef is the answer.
  int16_t sectors = NumSectors;
  EXPECT_EQ(LinkVerticesOnMap(0, 2, nullptr), 5);
  EXPECT_EQ(NumLineDefs, 6);
  EXPECT_EQ(NumSectors, sectors + 1);
}

TEST_F(EditMapTest, StaleNumbersAreDropped) {
  InstallMap(TwoRoomsMap());  // 6 vertices, 7 linedefs, 2 sectors, no things
  struct Case {
    int16_t mode, cur, old;
    std::vector<int16_t> sel;
    int16_t cur_after, old_after;
    std::vector<int16_t> sel_after;
  } cases[] = {
      {KIND_VERTEX, 5, 4, {5, 0}, 5, 4, {5, 0}},  {KIND_VERTEX, 6, 9, {6, 2, 7, 1}, -1, -1, {2, 1}},
      {KIND_SECTOR, 1, 2, {2, 1, 2}, 1, -1, {1}}, {KIND_THING, 0, -1, {0}, -1, -1, {}},
      {KIND_LINEDEF, -1, -1, {}, -1, -1, {}},
  };
  for (const Case &c : cases) {
    int16_t cur = c.cur, old = c.old;
    SelPtr sel = ListOf(c.sel);
    DropStaleObjects(c.mode, &cur, &old, &sel);
    EXPECT_EQ(cur, c.cur_after) << c.mode;
    EXPECT_EQ(old, c.old_after) << c.mode;
    EXPECT_EQ(Entries(sel), c.sel_after) << c.mode;
    ForgetSelection(&sel);
  }
}

TEST_F(EditMapTest, BoundsGrowToHoldEveryObjectAndNeverShrink) {
  EditMap m = RoomMap();
  m.things.push_back({-700, 900, 0, 1, 7});  // a thing outside the vertices
  InstallMap(m);
  KeepMapBoundsAroundObjects();
  EXPECT_EQ(MapMinX, -700);
  EXPECT_EQ(MapMaxY, 900);
  EXPECT_EQ(MapMaxX, 256);
  EXPECT_EQ(MapMinY, 0);
  // A vertex moved far out widens them; moving it back narrows nothing.
  Vertexes[2].x = 30000;
  KeepMapBoundsAroundObjects();
  EXPECT_EQ(MapMaxX, 30000);
  Vertexes[2].x = 256;
  KeepMapBoundsAroundObjects();
  EXPECT_EQ(MapMaxX, 30000);

  // A level without vertices: the bounds of a new level, also when a save
  // has left them empty.
  InstallMap(EditMap());
  MapMinX = MapMinY = 32767;
  MapMaxX = MapMaxY = -32768;
  KeepMapBoundsAroundObjects();
  EXPECT_EQ(MapMinX, -4000);
  EXPECT_EQ(MapMaxX, 4000);
  EXPECT_EQ(MapMinY, -4000);
  EXPECT_EQ(MapMaxY, 4000);
}

TEST(EditListTest, DuplicatesAndLength) {
  // Built by hand: SelectObject itself never holds a number twice.
  SelPtr list = nullptr;
  const int16_t numbers[] = {3, 1, 2, 3, 1, 3};
  for (int16_t n : numbers) {
    SelPtr node = static_cast<SelPtr>(GetMemory(sizeof(SelectionList)));
    node->objnum = n;
    node->next = list;
    list = node;
  }
  EXPECT_EQ(SelectionLength(list), 6);
  RemoveDuplicateEntries(&list);
  EXPECT_EQ(Entries(list), (std::vector<int16_t>{3, 1, 2}));
  EXPECT_EQ(SelectionLength(nullptr), 0);
  ForgetSelection(&list);
}

}  // namespace
