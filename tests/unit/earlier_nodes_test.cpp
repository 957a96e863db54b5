// The earlier edition's node builder on hand-computed levels: the lumps of
// whole saves, the partition counts, the division test, the refusals, and
// the REJECT and BLOCKMAP with its line-in-box test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "earlier/nodes.h"
#include "earlier/nodes_blockmap.h"
#include "earlier/nodes_classify.h"
#include "earlier_fixture.h"

using namespace earlier_test;

namespace {

// One SEGS entry: start, end, angle, linedef, flip, dist.
std::vector<int> SegWords(const std::vector<std::vector<int>> &segs) {
  std::vector<int> w;
  for (const auto &s : segs)
    for (int v : s) w.push_back((int16_t)v);
  return w;
}

// A linedef between two new vertices, numbered in this order.
int16_t Line(TestMap &m, int x1, int y1, int x2, int y2, int16_t front = -1, int16_t back = -1) {
  int16_t a = m.AddVertex(x1, y1);
  int16_t b = m.AddVertex(x2, y2);
  return front < 0 ? m.AddBareLine(a, b) : m.AddLine(a, b, front, back);
}

constexpr int kSS = (int16_t)0x8000;   // a subsector child, as a signed word
constexpr int kDown = (int16_t)49153;  // straight down: -16384 rounded up by the half

TEST(EarlierGeometry, AnglesAddAHalfAndTruncateTowardsZero) {
  struct Case {
    int dx, dy;
    uint16_t angle;
  } cases[] = {
      {256, 0, 0},    {0, 256, 16384},   {-256, 0, 32768}, {0, -256, 49153},  // -16384 + 0.5 truncates to -16383
      {64, 64, 8192}, {-64, -64, 40961}, {3, -1, 62181},                      // -3355.98 + 0.5 gives -3355
  };
  for (const Case &c : cases) EXPECT_EQ(earlier::ComputeAngle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
  struct Dist {
    int dx, dy, dist;
  } dists[] = {{3, 4, 5}, {1, 1, 1}, {1, 2, 2}, {2, 3, 4}, {-128, 0, 128}};
  for (const Dist &d : dists) EXPECT_EQ(earlier::ComputeDist(d.dx, d.dy), d.dist) << d.dx << "," << d.dy;
}

// Whole levels saved with every part rebuilt.
class EarlierNodesTest : public EarlierSaveTest {};

TEST_F(EarlierNodesTest, TwoSectorsGiveTheirSegsSubsectorsNodeRejectAndBlockmap) {
  Load(RoomsInARow(2));
  ASSERT_EQ(SaveRebuilt(), 0) << output;
  // The shared wall's first side (x = 256, downwards) splits nothing and
  // leaves four segs on each side: the first such candidate wins.
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "SEGS")), SegWords({{1, 0, 16384, 0, 0, 0},
                                                        {0, 2, 0, 1, 0, 0},
                                                        {2, 3, kDown, 2, 0, 0},
                                                        {3, 1, 32768, 3, 0, 0},
                                                        {3, 2, 16384, 2, 1, 0},
                                                        {2, 4, 0, 4, 0, 0},
                                                        {4, 5, kDown, 5, 0, 0},
                                                        {5, 3, 32768, 6, 0, 0}}));
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "SSECTORS")), (std::vector<int>{4, 0, 4, 4}));
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "NODES")),
            (std::vector<int>{256, 256, 0, -256, 256, 0, 0, 256, 256, 0, 256, 512, kSS, kSS + 1}));
  EXPECT_EQ(LumpOf("OUT.WAD", "REJECT"), std::string(1, '\0'));
  EXPECT_EQ(LumpOf("OUT.WAD", "VERTEXES"), RecordBytes(RoomsInARow(2).vertices));

  // Origin (-8, -8); 5 x 3 blocks. Lines: 0 west, 1 top left, 2 shared,
  // 3 bottom left, 4 top right, 5 east, 6 bottom right.
  const std::vector<std::vector<int>> lists = {{0, 3}, {3}, {2, 3, 6}, {6}, {5, 6},   // row 0
                                               {0},    {},  {2},       {},  {5},      // row 1
                                               {0, 1}, {1}, {1, 2, 4}, {4}, {4, 5}};  // row 2
  std::vector<int> expected = {-8, -8, 5, 3}, body;
  for (const auto &l : lists) {
    expected.push_back(4 + 15 + (int)body.size());
    body.push_back(0);
    body.insert(body.end(), l.begin(), l.end());
    body.push_back(-1);
  }
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "BLOCKMAP")), expected);
}

TEST_F(EarlierNodesTest, AnLShapedRoomIsSplitAtAnExactNewVertex) {
  Load(LShapedRoom());
  ASSERT_EQ(SaveRebuilt(), 0) << output;
  // Every candidate with segs on both sides splits one seg; line 2 (x = 128,
  // downwards) is the first of the two that balance best, and cuts the
  // bottom wall at exactly (128, 0).
  std::vector<Vertex> vertices = LShapedRoom().vertices;
  vertices.push_back({128, 0});
  EXPECT_EQ(LumpOf("OUT.WAD", "VERTEXES"), RecordBytes(vertices));
  // The bottom wall's far part goes right and carries its offset of 128.
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "SEGS")), SegWords({{0, 1, 16384, 0, 0, 0},
                                                        {1, 2, 0, 1, 0, 0},
                                                        {2, 3, kDown, 2, 0, 0},
                                                        {6, 0, 32768, 5, 0, 128},
                                                        {3, 4, 0, 3, 0, 0},
                                                        {4, 5, kDown, 4, 0, 0},
                                                        {5, 6, 32768, 5, 0, 0}}));
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "SSECTORS")), (std::vector<int>{4, 0, 3, 4}));
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "NODES")),
            (std::vector<int>{128, 256, 0, -128, 256, 0, 0, 128, 128, 0, 128, 256, kSS, kSS + 1}));
  // The split vertex is in the file only.
  EXPECT_EQ(NumVertexes, 6);
}

TEST_F(EarlierNodesTest, RightHalvesAreBuiltFirstAndChildrenNumberedBeforeParents) {
  Load(RoomsInARow(4));
  ASSERT_EQ(SaveRebuilt(), 0) << output;
  // The root is the wall at x = 512; the rooms left of it (the right half
  // of a downward line) become subsectors 0 and 1, under node 0.
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "NODES")),
            (std::vector<int>{256, 256, 0, -256, 256, 0, 0,   256, 256, 0, 256, 512,  kSS,     kSS + 1,
                              768, 256, 0, -256, 256, 0, 512, 768, 256, 0, 768, 1024, kSS + 2, kSS + 3,
                              512, 256, 0, -256, 256, 0, 0,   512, 256, 0, 512, 1024, 0,       1}));
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "SSECTORS")), (std::vector<int>{4, 0, 4, 4, 4, 8, 4, 12}));
  std::vector<int> linedefs;
  std::vector<int> segs = Words(LumpOf("OUT.WAD", "SEGS"));
  for (size_t i = 3; i < segs.size(); i += 6) linedefs.push_back(segs[i]);
  EXPECT_EQ(linedefs, (std::vector<int>{0, 1, 2, 3, 2, 4, 5, 6, 5, 7, 8, 9, 8, 10, 11, 12}));
}

TEST_F(EarlierNodesTest, ASingleRoomIsOneSubsectorWithoutANode) {
  TestMap m;
  m.AddSector();
  m.AddRoom({{0, 0}, {0, 128}, {192, 128}, {192, 0}}, 0);
  Load(m);
  ASSERT_EQ(SaveRebuilt(), 0) << output;
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "SSECTORS")), (std::vector<int>{4, 0}));
  EXPECT_EQ(LumpOf("OUT.WAD", "NODES"), "");
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "SEGS")),
            SegWords({{0, 1, 16384, 0, 0, 0}, {1, 2, 0, 1, 0, 0}, {2, 3, kDown, 2, 0, 0}, {3, 0, 32768, 3, 0, 0}}));
}

// The builder run on the loaded tables, without a save.
class EarlierBuildTest : public EarlierSaveTest {
 protected:
  // The message of the build's fatal error, or "".
  std::string BuildFailure() {
    return FatalMessageOf([] { earlier::CreateNodes(earlier::CreateSegList()); });
  }
  // Seg n of the initial list.
  earlier::Seg *SegAt(earlier::Seg *list, int n) {
    while (n-- > 0) list = list->next;
    return list;
  }
};

TEST_F(EarlierBuildTest, ATwoSidedLinedefGivesSegsAlongAndAgainstIt) {
  TestMap m;
  m.AddSector();
  m.AddSector();
  Line(m, 0, 64, 128, 64, 0, 1);
  Line(m, 0, 0, 64, 0);
  m.Load();
  earlier::Seg *list = earlier::CreateSegList();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->next->next, nullptr) << "a linedef without sides gives no seg";
  const earlier::Seg &a = *list, &b = *list->next;
  EXPECT_EQ(std::vector<int>({a.start, a.end, a.angle, a.linedef, a.flip, a.dist}),
            std::vector<int>({0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>({b.start, b.end, b.angle, b.linedef, b.flip, b.dist}),
            std::vector<int>({1, 0, 32768, 0, 1, 0}));
  EXPECT_EQ(earlier::SectorOfSeg(&a), 0);
  EXPECT_EQ(earlier::SectorOfSeg(&b), 1);
}

TEST_F(EarlierBuildTest, ACrossingAtAnEndPointCountsOnNeitherSide) {
  // Candidate 0 runs from (0, 0) to (3, 1). Seg 1 crosses its line at
  // (1, 1/3), which truncates to its own start; seg 2 crosses at the
  // candidate's end (3, 1), inside itself; seg 3 crosses in the open.
  TestMap m;
  m.AddSector();
  Line(m, 0, 0, 3, 1, 0);
  Line(m, 1, 0, 1, 5, 0);
  Line(m, 3, 4, 3, -4, 0);
  Line(m, -30, 20, -30, -20, 0);
  m.Load();
  earlier::Seg *list = earlier::CreateSegList();
  earlier::Counts k = earlier::CountNodeline(list, list);
  EXPECT_EQ(k.splits, 2);
  EXPECT_EQ(k.num1, 3);  // itself, segs 2 and 3
  EXPECT_EQ(k.num2, 2);  // segs 2 and 3

  int16_t x = 0, y = 0;
  EXPECT_EQ(earlier::ComputeIntersection(&x, &y, SegAt(list, 0), SegAt(list, 1)), 0);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(int16_t(1), int16_t(0)));
  EXPECT_EQ(earlier::ComputeIntersection(&x, &y, SegAt(list, 0), SegAt(list, 2)), 0);
  EXPECT_EQ(earlier::ComputeIntersection(&x, &y, SegAt(list, 0), SegAt(list, 3)), 1);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(int16_t(-30), int16_t(-10)));
  EXPECT_EQ(earlier::ComputeIntersection(&x, &y, SegAt(list, 1), SegAt(list, 1)), 0) << "parallel";

  // Divided along the candidate, seg 1 stays whole on the side of its end,
  // where all but a third of a unit of it lies; segs 2 and 3 are cut at new
  // vertices, their parts from the start going left.
  earlier::Seg *right, *left;
  earlier::DivideSegs(list, SegAt(list, 0), &right, &left);
  std::vector<int> r, l;
  for (earlier::Seg *s = right; s; s = s->next) r.push_back(s->linedef);
  for (earlier::Seg *s = left; s; s = s->next) l.push_back(s->linedef);
  EXPECT_EQ(r, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(l, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(NumVertexes, 10);
  EXPECT_EQ(std::make_pair(Vertexes[8].x, Vertexes[8].y), std::make_pair(int16_t(3), int16_t(1)));
  EXPECT_EQ(std::make_pair(Vertexes[9].x, Vertexes[9].y), std::make_pair(int16_t(-30), int16_t(-10)));
}

TEST_F(EarlierBuildTest, APieceOfACutEndsOnThePartitionLineNotAtItsTruncatedVertex) {
  // The partition runs from (-432, -200) by (28, 60); it crosses linedef 1
  // at (-393.04, -116.52), whose truncation (-393, -116) lies left of it.
  TestMap m;
  m.AddSector();
  Line(m, -432, -200, -404, -140, 0);
  Line(m, -416, -128, -352, -96, 0);
  m.Load();
  earlier::Seg *list = earlier::CreateSegList();
  earlier::Seg *nodeline = list, *right, *left;
  earlier::DivideSegs(list, nodeline, &right, &left);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(right->next, nullptr);
  const earlier::Seg *rest = right->next;
  EXPECT_EQ(std::make_pair(Vertexes[rest->start].x, Vertexes[rest->start].y),
            std::make_pair(int16_t(-393), int16_t(-116)));
  earlier::Sides sd = earlier::SidesOf(earlier::LineOf(nodeline), rest);
  EXPECT_EQ(sd.a, sd.b) << "the piece starts on the line";
  EXPECT_GT(sd.c, sd.d);
  earlier::Counts k = earlier::CountNodeline(nodeline, right);
  EXPECT_EQ(k.num2, 0) << "the half holds nothing left of its own partition";
  EXPECT_EQ(k.splits, 0);
}

TEST_F(EarlierBuildTest, APieceKeepsItsLinedefsLineAndItsTurn) {
  // Linedef 0 falls from (0, 8) to (72, 0) and turns left into linedef 1
  // along y = 0. Cut by x = 64 at (64, 0.89), its piece ends at the written
  // vertex (64, 0), in line with linedef 1: the turn is only seen at the
  // exact start of the piece.
  TestMap m;
  m.AddSector();
  Line(m, 0, 8, 72, 0, 0);
  m.AddLine(1, m.AddVertex(224, 0), 0);
  Line(m, 64, -64, 64, 64, 0);
  m.Load();
  earlier::Seg *list = earlier::CreateSegList();
  earlier::Seg *cutter = list->next->next;
  list->next->next = nullptr;
  earlier::Seg *right, *left;
  earlier::DivideSegs(list, cutter, &right, &left);
  ASSERT_NE(right, nullptr);
  earlier::Seg *piece = right;
  ASSERT_EQ(piece->linedef, 0);
  EXPECT_EQ(std::make_pair(Vertexes[piece->start].x, Vertexes[piece->start].y),
            std::make_pair(int16_t(64), int16_t(0)));
  EXPECT_EQ(earlier::NeedFurtherDivision(right), 1) << "a left turn";
  EXPECT_EQ(earlier::PickNodeline(right), piece);
  earlier::Line line = earlier::LineOf(piece);
  EXPECT_EQ(std::vector<int>({line.x, line.y, line.dx, line.dy}), std::vector<int>({0, 8, 72, -8}))
      << "a piece divides along its linedef, and its node is written so";
}

TEST_F(EarlierBuildTest, ASliverOfTwoSectorsIsDividedAlongTheLineOfALinedefAndAnOverlapFromBehind) {
  // Walls of sectors 0 and 1 in line along y = 0, meeting at (64, 0) where
  // the wall between the sectors (linedef 2) starts: without that wall's
  // segs, no seg of the list has segs on both sides.
  TestMap m;
  m.AddSector();
  m.AddSector();
  Line(m, 0, 0, 64, 0, 0);
  m.AddLine(1, m.AddVertex(128, 0), 1);
  m.AddLine(1, m.AddVertex(64, 64), 0, 1);
  // Two walls drawn over each other, facing one side from both sectors.
  Line(m, 0, 200, 64, 200, 0);
  Line(m, 0, 200, 64, 200, 1);
  m.Load();
  earlier::Seg *list = earlier::CreateSegList();
  earlier::Seg *a = list, *b = list->next, *over1 = b->next->next->next, *over2 = over1->next;
  b->next = nullptr;
  over1->next = nullptr;
  ASSERT_EQ(earlier::NeedFurtherDivision(a), 1);
  EXPECT_EQ(earlier::PickNodeline(a), nullptr);
  earlier::Line line{};
  ASSERT_TRUE(earlier::PickDividingLine(a, &line));
  EXPECT_EQ(std::vector<int>({line.x, line.y, line.dx, line.dy}), std::vector<int>({64, 0, 0, 64}));
  earlier::Seg *right, *left;
  earlier::DivideSegs(a, line, &right, &left);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(std::make_pair(right->linedef, right->next), std::make_pair(int16_t(1), (earlier::Seg *)nullptr));
  EXPECT_EQ(std::make_pair(left->linedef, left->next), std::make_pair(int16_t(0), (earlier::Seg *)nullptr));
  // No line parts what lies in one place: the first of the two goes behind
  // its own line.
  over1->next = over2;
  EXPECT_EQ(earlier::PickNodeline(over1), nullptr);
  EXPECT_FALSE(earlier::PickDividingLine(over1, &line));
  ASSERT_EQ(earlier::PickOverlap(over1), over1);
  EXPECT_EQ(earlier::PickOverlap(a), nullptr);
  earlier::DivideSegs(over1, earlier::LineOf(over1), &right, &left, earlier::SectorOfSeg(over1));
  EXPECT_EQ(std::make_pair(right, right ? right->next : nullptr), std::make_pair(over2, (earlier::Seg *)nullptr));
  EXPECT_EQ(std::make_pair(left, left ? left->next : nullptr), std::make_pair(over1, (earlier::Seg *)nullptr));
}

TEST_F(EarlierBuildTest, AStripBetweenWallsOfTwoSectorsIsDividedFromCornerToCorner) {
  // x = 0 faces east into sector 0, x = 4 faces west into sector 1; no
  // linedef's line lies between them.
  TestMap m;
  m.AddSector();
  m.AddSector();
  Line(m, 0, 0, 0, 64, 0);
  Line(m, 4, 64, 4, 0, 1);
  m.Load();
  earlier::Seg *list = earlier::CreateSegList();
  ASSERT_EQ(earlier::PickNodeline(list), nullptr);
  earlier::Line line{};
  ASSERT_TRUE(earlier::PickDividingLine(list, &line));
  // The first line from an end to another with segs on both sides.
  EXPECT_EQ(std::vector<int>({line.x, line.y, line.dx, line.dy}), std::vector<int>({0, 0, 4, 64}));
  earlier::Counts k = earlier::CountLine(line, list);
  EXPECT_EQ(std::vector<int>({k.splits, k.num1, k.num2}), std::vector<int>({0, 1, 1}));
}

TEST_F(EarlierBuildTest, FurtherDivisionForAnotherSectorOrALeftTurn) {
  struct Case {
    const char *what;
    TestMap map;
    int16_t expected;
  };
  TestMap convex;
  convex.AddSector();
  convex.AddRoom({{0, 0}, {0, 128}, {128, 128}, {128, 0}}, 0);
  TestMap mixed = convex;
  mixed.AddSector();
  mixed.sides[2].sector = 1;
  TestMap apart;  // two walls facing one sector, not joined
  apart.AddSector();
  Line(apart, 0, 0, 0, 64, 0);
  Line(apart, 64, 64, 64, 0, 0);
  const Case cases[] = {{"one convex sector", convex, 0},
                        {"two sectors", mixed, 1},
                        {"the L's inner corner turns left", LShapedRoom(), 1},
                        {"segs not joined", apart, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.map.Load();
    EXPECT_EQ(earlier::NeedFurtherDivision(earlier::CreateSegList()), c.expected);
    earlier::FreeBuild();
  }
  EXPECT_EQ(earlier::NeedFurtherDivision(nullptr), 0);
}

TEST_F(EarlierBuildTest, RefusedLevelsNameTheirFault) {
  struct Case {
    const char *what;
    void (*damage)(TestMap &);
    const char *message;
  } cases[] = {
      {"zero length", [](TestMap &m) { m.vertices[2] = m.vertices[1]; }, "LineDef #1 has zero length"},
      {"missing vertex", [](TestMap &m) { m.lines[3].end = 40; }, "LineDef #3 refers to a vertex that does not exist"},
      {"missing sidedef", [](TestMap &m) { m.lines[2].sidedef1 = 9; },
       "LineDef #2 refers to a SideDef that does not exist"},
      {"no sides at all",
       [](TestMap &m) {
         for (LineDef &ld : m.lines) ld.sidedef1 = -1;
       },
       "nodeline not found (check if all sectors are closed)"},
      // A closed room whose sides face two sectors has no nodeline either,
      // and cannot be one subsector.
      {"one room, two sectors",
       [](TestMap &m) {
         m.AddSector();
         m.sides[0].sector = 1;
       },
       "nodeline not found (check if all sectors are closed)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TestMap m;
    m.AddSector();
    m.AddRoom({{0, 0}, {0, 128}, {128, 128}, {128, 0}}, 0);
    c.damage(m);
    m.Load();
    EXPECT_EQ(BuildFailure(), c.message);
    earlier::FreeBuild();
    EXPECT_EQ(NumVertexes, (int16_t)m.vertices.size());
  }
}

TEST_F(EarlierBuildTest, SplitVerticesStopAtTheTableLimitAndLeaveAgain) {
  TestMap m = LShapedRoom();
  m.Load();
  // Fill the table up to one below the limit with copies of vertex 0.
  Vertexes = static_cast<Vertex *>(ResizeFarMemory(Vertexes, 32766u * sizeof(Vertex)));
  for (int i = 6; i < 32766; i++) Vertexes[i] = Vertexes[0];
  NumVertexes = 32766;
  earlier::CreateSegList();  // starts the build
  EXPECT_EQ(earlier::AddSplitVertex(5, 5), 32766);
  EXPECT_EQ(FatalMessageOf([] { earlier::AddSplitVertex(6, 6); }),
            "too many Vertexes after splitting Segs (at most 32767)");
  earlier::FreeBuild();
  EXPECT_EQ(NumVertexes, 32766);
}

TEST(EarlierReject, AllZeroBitsRoundedUpToBytes) {
  struct Case {
    int32_t sectors, bytes;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {8, 8}, {9, 11}, {511, 32641}, {725, 65704}};
  for (const Case &c : cases) {
    FILE *f = tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(earlier::WriteReject(f, c.sectors), c.bytes) << c.sectors;
    EXPECT_EQ(ftell(f), c.bytes);
    rewind(f);
    int nonzero = 0, ch;
    while ((ch = fgetc(f)) != EOF) nonzero += ch != 0;
    EXPECT_EQ(nonzero, 0);
    fclose(f);
  }
}

TEST(EarlierBlockmap, OriginRoundsTowardsZeroThenDropsEight) {
  struct Case {
    int16_t minx, maxx;
    int32_t origin, columns;
  } cases[] = {
      {0, 255, -8, 3},   {-100, 300, -104, 4}, {-3, 0, -8, 1},
      {-8, 100, -16, 1}, {-9, 0, -16, 1},      {7, 120, -8, 2},
      {8, 120, 0, 1},    {8, 128, 0, 2},       {-32760, 32767, -32768, 512},
  };
  for (const Case &c : cases) {
    earlier::BlockGrid g = earlier::BlockGridOf(c.minx, c.minx, c.maxx, c.maxx);
    EXPECT_EQ(g.x, c.origin) << c.minx;
    EXPECT_EQ(g.y, c.origin) << c.minx;
    EXPECT_EQ(g.columns, c.columns) << c.minx << ".." << c.maxx;
    EXPECT_EQ(g.rows, c.columns) << c.minx << ".." << c.maxx;
  }
}

TEST_F(EarlierBuildTest, LineInBoxCountsTheEdgesAsInside) {
  // The box (0, 0)-(127, 127) against one linedef at a time.
  struct Case {
    int x1, y1, x2, y2;
    int16_t inside;
  } cases[] = {
      {0, -50, 0, 300, 1},        // along the left edge
      {-1, -50, -1, 300, 0},      // just left of it
      {127, -50, 127, 300, 1},    // along the right edge
      {128, -50, 128, 300, 0},    // just right of it
      {-50, 127, 300, 127, 1},    // along the top edge
      {-50, 128, 300, 128, 0},    // just above it
      {-50, 0, 300, 0, 1},        // along the bottom edge
      {40, 40, 60, 60, 1},        // wholly inside
      {200, 0, 0, 200, 1},        // diagonal through, both ends outside
      {127, 127, 200, 300, 1},    // from the corner out
      {128, -10, 300, 200, 0},    // outside to the right
      {-50, 100, 50, 300, 0},     // passes the top-left corner outside
      {-100, -100, 300, 300, 1},  // the long diagonal
  };
  for (const Case &c : cases) {
    TestMap m;
    Line(m, c.x1, c.y1, c.x2, c.y2);
    m.Load();
    EXPECT_EQ(earlier::IsLineDefInside(0, 0, 0, 127, 127), c.inside)
        << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

// The bounding box of the loaded vertices: min x, min y, max x, max y.
std::vector<int16_t> BoundsOfLoaded() {
  std::vector<int16_t> b = {32767, 32767, -32768, -32768};
  for (int i = 0; i < NumVertexes; i++) {
    b[0] = std::min(b[0], Vertexes[i].x);
    b[1] = std::min(b[1], Vertexes[i].y);
    b[2] = std::max(b[2], Vertexes[i].x);
    b[3] = std::max(b[3], Vertexes[i].y);
  }
  return b;
}

// The blockmap of the loaded tables over their bounding box, as words; or
// the message of its refusal.
std::vector<int> BlockmapOfLoaded(std::string *failure = nullptr) {
  std::vector<int16_t> b = BoundsOfLoaded();
  FILE *f = tmpfile();
  int32_t size = 0;
  std::string message = FatalMessageOf([&] { size = earlier::WriteBlockmap(f, b[0], b[1], b[2], b[3]); });
  if (failure) *failure = message;
  EXPECT_EQ(ftell(f), message.empty() ? size : 0) << "the size returned is the size written";
  std::string bytes((size_t)ftell(f), '\0');
  rewind(f);
  size_t got = fread(&bytes[0], 1, bytes.size(), f);
  fclose(f);
  bytes.resize(got);
  return Words(bytes);
}

TEST_F(EarlierBuildTest, ALongDiagonalIsListedInEveryBlockItPasses) {
  TestMap m;
  Line(m, 0, 0, 510, 255);
  m.Load();
  std::vector<int> w = BlockmapOfLoaded();
  ASSERT_GE(w.size(), 4u + 15u);
  ASSERT_EQ(std::vector<int>(w.begin(), w.begin() + 4), (std::vector<int>{-8, -8, 5, 3}));
  // y = x / 2 from (0, 0): columns 0-1 of row 0, 1-3 of row 1 (it enters
  // at x = 240 and leaves at x = 494) and 3-4 of row 2.
  std::vector<int> holding;
  for (int b = 0; b < 15; b++) {
    int at = w[4 + b];
    ASSERT_LT((size_t)at + 1, w.size());
    EXPECT_EQ(w[at], 0);
    bool listed = w[at + 1] == 0;
    if (listed) holding.push_back(b);
    ASSERT_LT((size_t)at + 1 + listed, w.size());
    EXPECT_EQ(w[at + 1 + listed], -1) << "block " << b;
  }
  EXPECT_EQ(holding, (std::vector<int>{0, 1, 6, 7, 8, 13, 14}));
}

TEST_F(EarlierBuildTest, BlockmapsBeyondTheLumpAreRefusedBeforeWriting) {
  struct Case {
    int x1, y1, x2, y2;
    const char *message;
  } cases[] = {
      {-32000, -32000, 32000, 32000, "the BLOCKMAP is too large (501 x 501 blocks, list offsets pass 65535 words)"},
      {-32768, 0, 0, 100, "the BLOCKMAP origin (-32776, -8) lies outside the 16-bit map"},
  };
  for (const Case &c : cases) {
    TestMap m;
    Line(m, c.x1, c.y1, c.x2, c.y2);
    m.Load();
    std::string failure;
    EXPECT_TRUE(BlockmapOfLoaded(&failure).empty());
    EXPECT_EQ(failure, c.message);
  }
  // 16 x 16 blocks, each row crossed by many full-width lines: the lists
  // push the later blocks' offsets past 16 bits.
  TestMap crowded;
  for (int i = 0; i < 4200; i++) Line(crowded, 0, i % 2000, 2000, i % 2000);
  crowded.Load();
  std::string failure;
  EXPECT_TRUE(BlockmapOfLoaded(&failure).empty());
  EXPECT_EQ(failure, "the BLOCKMAP is too large (list offsets pass 65535 words)");
}

}  // namespace
