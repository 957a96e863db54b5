// The node builder's segs and tree on small hand-computed maps.
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_context.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <vector>

#include "bsp_check.h"
#include "level/levels.h"
#include "core/memory.h"
#include "nodes_maps.h"
#include "zel_fixture.h"

namespace {

class BspTest : public testing::Test {
 protected:
  void TearDown() override {
    FreeBSPData();
    UnloadTestMap();
    bsp_build.bsp_node_progress = nullptr;
  }

  // The segs of a list as (linedef, flip) pairs, in list order.
  static std::vector<std::pair<int, int>> Ids(TSeg *list) {
    std::vector<std::pair<int, int>> ids;
    for (TSeg *s = list; s; s = s->next) ids.emplace_back(s->linedef, s->flip);
    return ids;
  }

  // The seg of the list on linedef ld and side flip.
  static TSeg *Find(TSeg *list, int ld, int flip) {
    for (TSeg *s = list; s; s = s->next)
      if (s->linedef == ld && s->flip == flip) return s;
    return nullptr;
  }

  // Builds the whole tree of the loaded map and numbers it.
  static void BuildTree() {
    CreateSegs();
    bsp_build.nodelist = CreateNode(bsp_build.tsegs);
    ASSERT_NE(bsp_build.nodelist, nullptr);
    ReverseNodes(bsp_build.nodelist);
  }
};

using Pairs = std::vector<std::pair<int, int>>;

TEST_F(BspTest, SegsAreMadeForEachUsedSideOfEachLinedef) {
  TestMap map;
  int16_t s0 = map.AddSector(), s1 = map.AddSector();
  int16_t a = map.AddVertex(0, 0), b = map.AddVertex(64, 0), c = map.AddVertex(64, -64), d = map.AddVertex(0, -64);
  map.AddLine(a, b, s0);      // one-sided
  map.AddLine(b, c, s0, s1);  // two-sided
  map.AddBareLine(c, d);      // no side at all
  map.Load();

  TSeg *list = CreateSegs();
  EXPECT_EQ(bsp_build.num_tsegs, 3);
  EXPECT_EQ(bsp_build.num_verts, 4);
  ASSERT_EQ(Ids(list), (Pairs{{0, 0}, {1, 0}, {1, 1}}));
  TSeg *one = list, *front = list->next, *back = list->next->next;
  EXPECT_EQ(one->start, a);
  EXPECT_EQ(one->end, b);
  EXPECT_EQ(one->angle, 0);
  EXPECT_EQ(front->start, b);
  EXPECT_EQ(front->end, c);
  EXPECT_EQ(front->angle, 49152);  // straight down
  EXPECT_EQ(back->start, c);
  EXPECT_EQ(back->end, b);
  EXPECT_EQ(back->angle, 16384);
  for (TSeg *s = list; s; s = s->next) EXPECT_EQ(s->dist, 0);
  EXPECT_EQ(front->sector, s0);
  EXPECT_EQ(back->sector, s1);
}

TEST_F(BspTest, AnglesAreBinaryUnitsCountedAnticlockwiseFromEast) {
  struct Case {
    int dx, dy;
    uint16_t angle;
  } cases[] = {{1, 0, 0},       {0, 1, 16384}, {-1, 0, 32768},   {0, -1, 49152},  {1, 1, 8192},
               {-1, -1, 40960}, {3, 4, 9672},  {-64, -1, 32930}, {100, -1, 65431}};
  for (const Case &c : cases) EXPECT_EQ(ComputeAngle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

TEST_F(BspTest, LinedefsNamingMissingObjectsAreRefused) {
  struct Case {
    int16_t start, end, side1, side2;
    const char *message;
  } cases[] = {
      {0, 5, 0, -1, "LineDef #0 refers to a vertex that does not exist"},
      {-1, 1, 0, -1, "LineDef #0 refers to a vertex that does not exist"},
      {0, 1, 3, -1, "LineDef #0 refers to a SideDef that does not exist"},
      {0, 1, 0, -2, "LineDef #0 refers to a SideDef that does not exist"},
  };
  for (const Case &c : cases) {
    TestMap map;
    map.AddSector();
    map.AddVertex(0, 0);
    map.AddVertex(64, 0);
    map.AddLine(0, 1, 0);
    map.lines[0].start = c.start;
    map.lines[0].end = c.end;
    map.lines[0].sidedef1 = c.side1;
    map.lines[0].sidedef2 = c.side2;
    map.Load();
    EXPECT_EQ(FatalMessageOf([] { CreateSegs(); }), c.message);
    FreeBSPData();
  }
}

TEST_F(BspTest, LimitsAreTheExtentOfTheListOrTheStartValuesWhenEmpty) {
  TestMap map;
  int16_t s = map.AddSector();
  map.AddRoom({{-100, -7}, {-100, 50}, {300, 50}, {300, -7}}, s);
  map.Load();
  FindLimits(CreateSegs());
  EXPECT_EQ(bsp_build.lminx, -100);
  EXPECT_EQ(bsp_build.lmaxx, 300);
  EXPECT_EQ(bsp_build.lminy, -7);
  EXPECT_EQ(bsp_build.lmaxy, 50);
  FindLimits(nullptr);
  EXPECT_EQ(bsp_build.lminx, 32767);
  EXPECT_EQ(bsp_build.lmaxx, -32767);
  EXPECT_EQ(bsp_build.lminy, 32767);
  EXPECT_EQ(bsp_build.lmaxy, -32767);
}

// The partition runs east along y = 0 from (0, 0) to (100, 0): north is left.
TEST_F(BspTest, SideTestTreatsACrossingWithinTwoUnitsOfAnEndAsTouching) {
  struct Case {
    int sx, sy, ex, ey;
    int16_t flags;
    const char *what;
  } cases[] = {
      {50, 10, 50, 20, 0x22, "wholly left"},
      {50, -10, 50, -20, 0x44, "wholly right"},
      {50, 10, 50, -10, 0x24, "crossing"},
      {50, 1, 50, -30, 0x14, "start 1 unit from the crossing"},
      {50, 2, 50, -30, 0x24, "start 2 units from the crossing"},
      {50, 30, 50, -1, 0x21, "end 1 unit from the crossing"},
      {49, 1, 52, -2, 0x14, "start 1.4 units away on a diagonal"},
      {50, 1, 50, -1, 0x11, "both ends within 2 units"},
      {20, 0, 80, 0, 0x11, "on the line"},
      {120, 0, 110, 0, 0x11, "on the line beyond the partition's end"},
      {0, 0, 0, 30, 0x12, "starting on the line"},
  };
  for (const Case &c : cases) {
    bsp_build.psx = 0, bsp_build.psy = 0, bsp_build.pex = 100, bsp_build.pey = 0,
    bsp_build.pdx = bsp_build.psx - bsp_build.pex, bsp_build.pdy = bsp_build.psy - bsp_build.pey;
    bsp_build.lsx = c.sx, bsp_build.lsy = c.sy, bsp_build.lex = c.ex, bsp_build.ley = c.ey;
    EXPECT_EQ(DoLinesIntersect(), c.flags) << c.what;
  }
}

TEST_F(BspTest, IntersectionIsRoundedHalfAwayFromZero) {
  struct Case {
    int psx, psy, pex, pey, lsx, lsy, lex, ley;
    int16_t x, y;
  } cases[] = {
      {0, 0, 10, 0, 3, -5, 4, 5, 4, 0},     // 3.5
      {0, 0, 10, 0, -3, -5, -4, 5, -4, 0},  // -3.5
      {0, 0, 10, 0, 0, -1, 10, 2, 3, 0},    // 3.33
      {0, 0, 7, 3, 1, 5, 4, -6, 2, 1},      // (2.12, 0.91)
      {0, 0, 10, 0, 5, 3, 9, 3, 5, 3},      // parallel: the line's start
  };
  for (const Case &c : cases) {
    bsp_build.psx = c.psx, bsp_build.psy = c.psy, bsp_build.pex = c.pex, bsp_build.pey = c.pey;
    bsp_build.lsx = c.lsx, bsp_build.lsy = c.lsy, bsp_build.lex = c.lex, bsp_build.ley = c.ley;
    int16_t x = 0, y = 0;
    ComputeIntersection(&x, &y);
    EXPECT_EQ(x, c.x) << c.lsx << "," << c.lsy;
    EXPECT_EQ(y, c.y) << c.lsx << "," << c.lsy;
  }
}

TEST_F(BspTest, IntersectionWithAZeroLengthLineIsFatal) {
  int16_t x, y;
  bsp_build.psx = bsp_build.pex = 5, bsp_build.psy = bsp_build.pey = 5, bsp_build.lsx = 0, bsp_build.lsy = 0,
  bsp_build.lex = 10, bsp_build.ley = 10;
  EXPECT_EQ(FatalMessageOf([&] { ComputeIntersection(&x, &y); }), "Trouble in ComputeIntersection dx,dy");
  bsp_build.psx = 0, bsp_build.psy = 0, bsp_build.pex = 10, bsp_build.pey = 0, bsp_build.lsx = bsp_build.lex = 3,
  bsp_build.lsy = bsp_build.ley = 3;
  EXPECT_EQ(FatalMessageOf([&] { ComputeIntersection(&x, &y); }), "Trouble in ComputeIntersection dx2,dy2");
}

// A: east along y = 0; B: on the same line, drawn west; E: below (right of A).
// Counted by the flip fields, B would go right of A and leave A no left half.
TEST_F(BspTest, OnLineSegsGoRightOnlyWhenPointingThePartitionsWay) {
  TestMap map;
  int16_t s = map.AddSector();
  map.AddLine(map.AddVertex(0, 0), map.AddVertex(64, 0), s);       // A
  map.AddLine(map.AddVertex(200, 0), map.AddVertex(140, 0), s);    // B
  map.AddLine(map.AddVertex(40, -50), map.AddVertex(32, -50), s);  // E
  map.Load();
  TSeg *list = CreateSegs();
  TSeg *best = PickNode(list);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->linedef, 0);
  TSeg *right, *left;
  DivideSegs(list, &right, &left);
  EXPECT_EQ(Ids(right), (Pairs{{0, 0}, {2, 0}}));
  EXPECT_EQ(Ids(left), (Pairs{{1, 0}}));
  EXPECT_EQ(bsp_build.node_x, 0);
  EXPECT_EQ(bsp_build.node_y, 0);
  EXPECT_EQ(bsp_build.node_dx, 64);
  EXPECT_EQ(bsp_build.node_dy, 0);
}

// Both sides of a two-sided line lie on the partition: the side pointing the
// partition's way goes right whatever its flip, the other one left.
TEST_F(BspTest, BothSidesOfACollinearTwoSidedLineSplitByDirection) {
  TestMap map;
  int16_t s0 = map.AddSector(), s1 = map.AddSector();
  map.AddLine(map.AddVertex(0, 0), map.AddVertex(64, 0), s0);        // A
  map.AddLine(map.AddVertex(128, 0), map.AddVertex(64, 0), s0, s1);  // B, drawn west
  map.AddLine(map.AddVertex(10, 50), map.AddVertex(20, 50), s0);     // D, left of A
  map.AddLine(map.AddVertex(40, -50), map.AddVertex(32, -50), s0);   // E, right of A
  map.Load();
  TSeg *right, *left;
  DivideSegs(CreateSegs(), &right, &left);
  EXPECT_EQ(Ids(right), (Pairs{{0, 0}, {1, 1}, {3, 0}}));
  EXPECT_EQ(Ids(left), (Pairs{{1, 0}, {2, 0}}));
}

TEST_F(BspTest, EqualCostsKeepTheCandidateMetFirst) {
  // P (north) and Q (south) on x = 0 both cost 2; X and Y leave no left half.
  struct Line {
    int x1, y1, x2, y2;
  } p = {0, 10, 0, 20}, q = {0, 40, 0, 30}, x = {-50, 0, -50, 10}, y = {50, 10, 50, 0};
  struct Case {
    std::vector<Line> lines;
    int chosen;  // linedef number
  } cases[] = {{{p, q, x, y}, 0}, {{q, p, x, y}, 0}, {{x, y, q, p}, 2}};
  for (const Case &c : cases) {
    TestMap map;
    int16_t s = map.AddSector();
    for (const Line &l : c.lines) map.AddLine(map.AddVertex(l.x1, l.y1), map.AddVertex(l.x2, l.y2), s);
    map.Load();
    TSeg *best = PickNode(CreateSegs());
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->linedef, c.chosen);
    FreeBSPData();
  }
}

// Two candidates on one line divide the others alike unless a seg meets the
// side test's rounded path near an end: here the last seg crosses x = -528
// one unit from each of its ends, so it goes left of both sides of the
// two-sided line, and the second side (cost 3) beats the first (cost 4).
TEST_F(BspTest, ASecondCandidateOnTheSameLineIsWeighedWhenTheRoundedPathWasMet) {
  TestMap map;
  int16_t s0 = map.AddSector(), s1 = map.AddSector();
  int16_t top = map.AddVertex(-528, 1464), bottom = map.AddVertex(-528, 960);
  int16_t east = map.AddVertex(-527, 960);
  map.AddLine(top, bottom, s0, s1);
  map.AddLine(bottom, east, s0);
  map.AddLine(bottom, map.AddVertex(-528, 2472), s0);
  map.AddLine(east, map.AddVertex(-529, 960), s0);
  map.Load();
  TSeg *best = PickNode(CreateSegs());
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->linedef, 0);
  EXPECT_EQ(best->flip, 1);
}

TEST_F(BspTest, PickNodeTakesTheFirstSegWhenNoCandidateHasTwoSides) {
  TestMap map;
  int16_t s = map.AddSector();
  map.AddRoom({{0, 0}, {0, 64}, {64, 64}, {64, 0}}, s);
  map.Load();
  TSeg *list = CreateSegs();
  EXPECT_EQ(PickNode(list), list);
  EXPECT_EQ(PickNode(nullptr), nullptr);
}

TEST_F(BspTest, ATouchingSegIsNotSplitAndGoesToItsOtherEndsSide) {
  TestMap map;
  int16_t s = map.AddSector();
  map.AddLine(map.AddVertex(0, 0), map.AddVertex(64, 0), s);     // partition
  map.AddLine(map.AddVertex(32, 1), map.AddVertex(32, -40), s);  // touches at its start
  map.AddLine(map.AddVertex(10, 50), map.AddVertex(20, 50), s);  // left
  map.Load();
  TSeg *right, *left;
  DivideSegs(CreateSegs(), &right, &left);
  EXPECT_EQ(bsp_build.num_verts, NumVertexes);
  EXPECT_EQ(Ids(right), (Pairs{{0, 0}, {1, 0}}));
  EXPECT_EQ(Ids(left), (Pairs{{2, 0}}));
  TSeg *touching = Find(right, 1, 0);
  EXPECT_EQ(Vertexes[touching->start].y, 1);
  EXPECT_EQ(Vertexes[touching->end].y, -40);
}

// The partition A runs east along y = 0 from (40, 0); the line L crosses its
// line at (31.75, 0) going north, so the split vertex is (32, 0). The piece
// after the split carries its offset from where its side of L starts.
TEST_F(BspTest, SplitSegsGetANewVertexAndTheirOffsetAlongTheirSide) {
  struct Case {
    bool drawn_north;  // L drawn north: its first side is split; else its second
    int dist;
  } cases[] = {{true, 10}, {false, 10}};
  for (const Case &c : cases) {
    TestMap map;
    int16_t s0 = map.AddSector(), s1 = map.AddSector();
    map.AddLine(map.AddVertex(40, 0), map.AddVertex(100, 0), s0);
    int16_t south = map.AddVertex(31, -10), north = map.AddVertex(34, 30);
    if (c.drawn_north)
      map.AddLine(south, north, s0, s1);
    else
      map.AddLine(north, south, s1, s0);
    map.Load();
    TSeg *list = CreateSegs();
    // Keep A and the side of L that points north.
    TSeg *l = Find(list, 1, c.drawn_north ? 0 : 1);
    list->next = l;
    l->next = nullptr;
    const int16_t old_start = l->start, old_end = l->end;
    const uint16_t angle = l->angle;

    TSeg *right, *left;
    DivideSegs(list, &right, &left);
    ASSERT_EQ(bsp_build.num_verts, NumVertexes + 1);
    const int16_t v = (int16_t)NumVertexes;
    EXPECT_EQ(BspVertexAt(v).x, 32);
    EXPECT_EQ(bsp_build.vertices.size(), 1u) << "the builder's own vertex, not the level's";
    EXPECT_EQ(BspVertexAt(v).y, 0);
    ASSERT_EQ(Ids(right), (Pairs{{0, 0}, {1, l->flip}}));
    ASSERT_EQ(Ids(left), (Pairs{{1, l->flip}}));
    TSeg *before = right->next, *after = left;
    EXPECT_EQ(before->start, old_start);
    EXPECT_EQ(before->end, v);
    EXPECT_EQ(before->dist, 0);
    EXPECT_EQ(after->start, v);
    EXPECT_EQ(after->end, old_end);
    EXPECT_EQ(after->dist, c.dist) << (c.drawn_north ? "first side" : "second side");
    EXPECT_EQ(after->angle, angle);
    EXPECT_EQ(before->angle, angle);
    FreeBSPData();
  }
}

TEST_F(BspTest, AConvexOneSectorRoomGivesOneNode) {
  TestMap map;
  int16_t s = map.AddSector();
  map.AddRoom({{0, 0}, {0, 64}, {64, 64}, {64, 0}}, s);
  map.Load();
  TSeg *list = CreateSegs();
  EXPECT_EQ(IsItConvex(list), 0);
  BuildTree();
  ASSERT_EQ(bsp_build.num_nodes, 1);
  ASSERT_EQ(bsp_build.num_pnodes, 1);
  ASSERT_EQ(bsp_build.num_ssectors, 2);
  const NodeEntry &n = bsp_build.pnodes[0];
  EXPECT_EQ(n.x, 0);
  EXPECT_EQ(n.y, 0);
  EXPECT_EQ(n.dx, 0);
  EXPECT_EQ(n.dy, 64);
  EXPECT_EQ(n.lchild, 0x8000);  // the first seg alone, made first
  EXPECT_EQ(n.rchild, 0x8001);
  const int16_t lbox[4] = {64, 0, 0, 0}, rbox[4] = {64, 0, 0, 64};
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(n.lbox[k], lbox[k]) << k;
    EXPECT_EQ(n.rbox[k], rbox[k]) << k;
  }
  EXPECT_EQ(bsp_build.ssectors[0].num, 1);
  EXPECT_EQ(bsp_build.ssectors[0].first, 0);
  EXPECT_EQ(bsp_build.ssectors[1].num, 3);
  EXPECT_EQ(bsp_build.ssectors[1].first, 1);
  for (int k = 0; k < 4; k++) EXPECT_EQ(bsp_build.psegs[k].linedef, k);
}

TEST_F(BspTest, AConvexAreaOfSeveralSectorsLosesOneSegPerLevel) {
  TestMap map;
  std::vector<int16_t> v = {map.AddVertex(0, 0), map.AddVertex(0, 64), map.AddVertex(64, 64), map.AddVertex(64, 0)};
  for (int k = 0; k < 4; k++) map.AddLine(v[k], v[(k + 1) % 4], map.AddSector());
  map.Load();
  BuildTree();
  ASSERT_EQ(bsp_build.num_nodes, 3);
  ASSERT_EQ(bsp_build.num_ssectors, 4);
  // Numbered children first: the deepest node is 0, the root last.
  EXPECT_EQ(bsp_build.pnodes[2].lchild, 0x8000);
  EXPECT_EQ(bsp_build.pnodes[2].rchild, 1);
  EXPECT_EQ(bsp_build.pnodes[1].lchild, 0x8001);
  EXPECT_EQ(bsp_build.pnodes[1].rchild, 0);
  EXPECT_EQ(bsp_build.pnodes[0].lchild, 0x8002);
  EXPECT_EQ(bsp_build.pnodes[0].rchild, 0x8003);
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(bsp_build.ssectors[k].num, 1);
    EXPECT_EQ(bsp_build.psegs[bsp_build.ssectors[k].first].linedef, k);
  }
}

TEST_F(BspTest, NodesAreNumberedRightSubtreeThenLeftThenParent) {
  TNode leaf_r{}, leaf_l{}, root{};
  leaf_r.x = 1, leaf_r.rchild = 0x8003, leaf_r.lchild = 0x8002;
  leaf_l.x = 2, leaf_l.rchild = 0x8001, leaf_l.lchild = 0x8000;
  root.x = 3, root.rnode = &leaf_r, root.lnode = &leaf_l;
  bsp_build.num_nodes = 3;
  ReverseNodes(&root);
  ASSERT_EQ(bsp_build.num_pnodes, 3);
  EXPECT_EQ(bsp_build.pnodes[0].x, 1);
  EXPECT_EQ(bsp_build.pnodes[1].x, 2);
  EXPECT_EQ(bsp_build.pnodes[2].x, 3);
  EXPECT_EQ(bsp_build.pnodes[2].rchild, 0);
  EXPECT_EQ(bsp_build.pnodes[2].lchild, 1);
  EXPECT_EQ(bsp_build.pnodes[0].rchild, 0x8003);
  EXPECT_EQ(root.num, 2);
}

TEST_F(BspTest, ALevelWithoutSidesHasNoNodeline) {
  TestMap map;
  map.AddBareLine(map.AddVertex(0, 0), map.AddVertex(64, 0));
  map.Load();
  EXPECT_EQ(FatalMessageOf([] { CreateNode(CreateSegs()); }), "Couldn't pick nodeline!");
}

// Vanilla lumps number 32767 of each; the extended form reaches further
// for segs and vertices only.
TEST_F(BspTest, TablesBeyondWhatTheLumpsCanNumberAreRefused) {
  // A room split by a partition: building it makes a vertex, a node and
  // subsectors; each limit in turn is reached first.
  struct Case {
    bool extended;
    int32_t *count;
    int32_t value;
    const char *message;
  } cases[] = {
      {false, &bsp_build.num_verts, BSP_MAX_VERTICES, "Level too large: more than 32767 vertices after splitting segs"},
      {false, &bsp_build.num_nodes, BSP_MAX_NODES, "Level too large: more than 32767 nodes"},
      {false, &bsp_build.num_ssectors, BSP_MAX_SSECTORS, "Level too large: more than 32767 subsectors"},
      {false, &bsp_build.num_psegs, BSP_MAX_SEGS, "Level too large: more than 32767 segs"},
      {true, &bsp_build.num_verts, BSP_MAX_EXTENDED_VERTICES,
       "Level too large: more than 65535 vertices after splitting segs"},
      {true, &bsp_build.num_nodes, BSP_MAX_NODES, "Level too large: more than 32767 nodes"},
      {true, &bsp_build.num_ssectors, BSP_MAX_SSECTORS, "Level too large: more than 32767 subsectors"},
      {true, &bsp_build.num_psegs, BSP_MAX_EXTENDED_SEGS, "Level too large: more than 65535 segs"},
  };
  for (const Case &c : cases) {
    TestMap map;
    int16_t s0 = map.AddSector(), s1 = map.AddSector();
    map.AddRoom({{0, 0}, {0, 64}, {64, 64}, {64, 0}}, s0);
    map.AddRoom({{100, 10}, {100, 50}, {140, 50}, {140, 10}}, s1);
    map.AddLine(map.AddVertex(20, 40), map.AddVertex(120, 30), s0);  // crosses both rooms' lines
    map.Load();
    bsp_extended_nodes = c.extended;
    std::string message = FatalMessageOf([&] {
      TSeg *list = CreateSegs();
      *c.count = c.value;
      CreateNode(list);
    });
    bsp_extended_nodes = true;
    EXPECT_EQ(message, c.message);
    FreeBSPData();
  }
}

TEST_F(BspTest, AnAbortStopsTheTreeAndEverythingIsFreedAfterwards) {
  TestMap map;
  for (int k = 0; k < 6; k++) {
    int16_t s = map.AddSector();
    map.AddRoom({{k * 100, 0}, {k * 100, 64}, {k * 100 + 64, 64}, {k * 100 + 64, 0}}, s);
  }
  map.Load();
  const uint32_t before = HeapBytesInUse();
  static int calls;
  calls = 0;
  bsp_build.bsp_node_progress = [] { return (int16_t)(++calls < 3 ? 1 : 0); };
  EXPECT_EQ(CreateNode(CreateSegs()), nullptr);
  EXPECT_EQ(calls, 3);
  FreeBSPData();
  EXPECT_EQ(HeapBytesInUse(), before);
}

TEST_F(BspTest, EverythingABuildMadeIsFreedAfterASuccessOrAFatalError) {
  TestMap map;
  int16_t s0 = map.AddSector(), s1 = map.AddSector();
  map.AddRoom({{0, 0}, {0, 64}, {64, 64}, {64, 0}}, s0);
  map.AddRoom({{100, 0}, {100, 64}, {164, 64}, {164, 0}}, s1);
  map.Load();
  const uint32_t before = HeapBytesInUse();
  BuildTree();
  EXPECT_GT(HeapBytesInUse(), before);
  FreeBSPData();
  EXPECT_EQ(HeapBytesInUse(), before);
  EXPECT_EQ(
      bsp_build.num_psegs + bsp_build.num_ssectors + bsp_build.num_pnodes + bsp_build.num_nodes + bsp_build.num_tsegs,
      0);

  EXPECT_NE(FatalMessageOf([] {
              CreateSegs();
              bsp_build.num_ssectors = BSP_MAX_SSECTORS;
              CreateNode(bsp_build.tsegs);
            }),
            "");
  FreeBSPData();
  EXPECT_EQ(HeapBytesInUse(), before);
}

// A square whose sides are cut into many linedefs of different sectors is
// peeled one seg per tree level; the tree is as deep as the square has segs.
TEST_F(BspTest, ADeepTreeNeedsNoDeepStack) {
  const int per_side = 250, step = 8, size = per_side * step;
  TestMap map;
  std::vector<std::pair<int, int>> corners = {{0, 0}, {0, size}, {size, size}, {size, 0}};
  std::vector<int16_t> v;
  for (int side = 0; side < 4; side++) {
    auto [x0, y0] = corners[side];
    auto [x1, y1] = corners[(side + 1) % 4];
    for (int k = 0; k < per_side; k++)
      v.push_back(map.AddVertex(x0 + (x1 - x0) / per_side * k, y0 + (y1 - y0) / per_side * k));
  }
  for (size_t k = 0; k < v.size(); k++) map.AddLine(v[k], v[(k + 1) % v.size()], map.AddSector());
  map.Load();
  CreateSegs();

  // 64 KB of stack: far less than one frame per level would take.
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 64 * 1024);
  pthread_t thread;
  auto build = [](void *) -> void * {
    bsp_build.nodelist = CreateNode(bsp_build.tsegs);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, build, nullptr), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);

  ASSERT_NE(bsp_build.nodelist, nullptr);
  EXPECT_EQ(bsp_build.num_nodes, 4 * per_side - 1);
  EXPECT_EQ(bsp_build.num_ssectors, 4 * per_side);
  ReverseNodes(bsp_build.nodelist);
  EXPECT_EQ(bsp_build.num_pnodes, bsp_build.num_nodes);
  EXPECT_EQ(bsp_build.pnodes[bsp_build.num_pnodes - 1].x, 0);  // the root is the first seg's
  EXPECT_EQ(bsp_build.pnodes[bsp_build.num_pnodes - 1].lchild, 0x8000);
}

// Two rooms joined by a two-sided line, a pillar in one: a small level of
// every kind of case, checked as a whole.
TEST_F(BspTest, ASmallLevelPassesTheStructuralCheck) {
  TestMap map;
  int16_t hall = map.AddSector(), room = map.AddSector();
  int16_t a = map.AddVertex(0, 0), b = map.AddVertex(0, 256), c = map.AddVertex(256, 256), d = map.AddVertex(256, 0);
  int16_t e = map.AddVertex(512, 256), f = map.AddVertex(512, 0);
  map.AddLine(a, b, hall);
  map.AddLine(b, c, hall);
  map.AddLine(c, d, hall, room);
  map.AddLine(d, a, hall);
  map.AddLine(c, e, room);
  map.AddLine(e, f, room);
  map.AddLine(f, d, room);
  // A pillar drawn anticlockwise, so that its sides face the hall outside.
  int16_t p = map.AddVertex(96, 96), q = map.AddVertex(160, 96), r = map.AddVertex(160, 150),
          t = map.AddVertex(96, 130);
  map.AddLine(p, q, hall);
  map.AddLine(q, r, hall);
  map.AddLine(r, t, hall);
  map.AddLine(t, p, hall);
  map.Load();
  BuildTree();
  BspCheckResult result = CheckBsp(BspLevelFromBuild(), 8);
  EXPECT_TRUE(result.errors.empty()) << result.Summary();
  EXPECT_EQ(result.slivers, 0);
  EXPECT_GT(result.points_checked, 1000);
}

}  // namespace
