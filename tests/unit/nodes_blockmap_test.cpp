// The blockmap and the reject table: origin and size, list layout, the
// closed-block touch rule, the lump limits, and the abort.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/linebox.h"
#include "nodes/nodes_blockmap.h"
#include "nodes_maps.h"
#include "nodes/nodes_progress.h"
#include "nodes/nodes_reject.h"
#include "core/zel.h"
#include "zel_fixture.h"

namespace {

// Blockmaps are built over small maps and read back from the globals that CreateBlockmap fills:
// the header words, one offset per block, and the lists of linedef numbers. A test that builds one
// first loads a map, then sets the extent by hand, then calls CreateBlockmap; ListOf turns a
// block's offset back into its linedefs. The touch test skips the build and asks about one box
// directly. All this state outlives a test, so TearDown frees and resets it. The reject table is
// checked at the end without the fixture.
class BlockmapTest : public testing::Test {
 protected:
  void SetUp() override { StartRecording(); }
  // The abort test ends with StopEverything at 1, which would carry over into later tests if it
  // were not cleared here.
  void TearDown() override {
    FreeBlockmap();
    FreeReject();
    UnloadTestMap();
    bsp_reporter = &BspTextReporter;
    StopEverything = 0;
  }
  // Takes int so that callers can pass computed bounds, but each must fit 16 bits or the cast
  // changes it.
  void SetExtent(int minx, int maxx, int miny, int maxy) {
    mapminx = (int16_t)minx;
    mapmaxx = (int16_t)maxx;
    mapminy = (int16_t)miny;
    mapmaxy = (int16_t)maxy;
  }
  // The linedef numbers listed in block (column, row), checking the list's frame.
  std::vector<int> ListOf(int column, int row) {
    // Blocks are stored row by row, so the column count from the header is needed to find a
    // block's offset.
    int columns = blockhead[2];
    uint16_t offset = blockptrs[row * columns + column];
    // Offsets count words from the start of the lump: header 4, then the offsets.
    uint32_t at = offset - 4u - blockptrs_size / 2;
    // blockptrs_size is in bytes, hence the halving above. In a 3 x 2 map the first offset is 10,
    // and 10 - 4 - 6 gives index 0. The subtraction is unsigned, so an offset pointing into the
    // header wraps to a huge index and fails here too.
    EXPECT_LT(at, blockmap_size / 2);
    EXPECT_EQ(blocklists[at], 0) << "a list starts with 0";
    std::vector<int> found;
    // Steps over the leading 0 first; a 0 met after that is linedef 0. The size bound ends the
    // loop if the end mark is absent.
    for (at++; at < blockmap_size / 2 && blocklists[at] != 0xFFFF; at++) found.push_back(blocklists[at]);
    EXPECT_LT(at, blockmap_size / 2) << "a list ends with 0xFFFF";
    return found;
  }
  TestMap map;
};

TEST_F(BlockmapTest, OriginIsRoundedDownToEightAndSizeCoversTheExtent) {
  struct Case {
    int minx, maxx, miny, maxy;
    int origin_x, origin_y, columns, rows;
  } cases[] = {
      {-100, 300, 0, 0, -104, 0, 4, 1},
      {0, 127, 7, 135, 0, 0, 1, 2},
      {8, 136, -1, 126, 8, -8, 2, 2},
      {-9, 118, -8, 120, -16, -8, 2, 2},
      {-32768, -32000, 32000, 32767, -32768, 32000, 7, 6},
  };
  // This line only gives the map something to load. The expected numbers come from the extents set
  // below, not from its vertices.
  map.AddVertex(0, 0);
  map.AddVertex(1, 1);
  map.AddBareLine(0, 1);
  map.Load();
  // Rounding goes down, not toward zero: -9 gives -16. The count is the distance from the origin
  // divided by 128, plus one: from 8 to 136 is 128 units, so 2 columns, as the first block ends at
  // 135.
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "extent x " << c.minx << ".." << c.maxx << " y " << c.miny << ".." << c.maxy);
    SetExtent(c.minx, c.maxx, c.miny, c.maxy);
    ASSERT_GE(CreateBlockmap(), 0);
    EXPECT_EQ(blockhead[0], c.origin_x);
    EXPECT_EQ(blockhead[1], c.origin_y);
    EXPECT_EQ(blockhead[2], c.columns);
    EXPECT_EQ(blockhead[3], c.rows);
    EXPECT_EQ(blockptrs_size, 2u * c.columns * c.rows);
  }
}

TEST_F(BlockmapTest, ListsAreFramedAndFollowOneAnotherInBlockOrder) {
  // A 3 x 2 block map with lines in some blocks only.
  map.AddRoom({{10, 10}, {10, 200}, {300, 200}, {300, 10}}, map.AddSector());
  map.Load();
  SetExtent(10, 300, 10, 200);  // origin (8, 8): 3 columns, 2 rows
  int32_t size = CreateBlockmap();
  ASSERT_EQ(blockhead[2], 3);
  ASSERT_EQ(blockhead[3], 2);
  EXPECT_EQ(size, (int32_t)blockmap_size);
  EXPECT_EQ(blockptrs[0], 4 + 3 * 2) << "the first list follows the header and the offsets";
  uint32_t expected = blockptrs[0];
  for (int b = 0; b < 6; b++) {
    EXPECT_EQ(blockptrs[b], expected) << "block " << b;
    std::vector<int> list = ListOf(b % 3, b / 3);
    // A list takes its entries plus the two frame words. Block 0 holds two lines, so block 1
    // starts at 10 + 4 = 14.
    expected += (uint32_t)list.size() + 2;
  }
  // blockmap_size counts the bytes of the lists alone, so the header and the six offsets are added
  // in words.
  EXPECT_EQ(expected, 4 + 6 + blockmap_size / 2) << "the last list ends the lump";
  // Left wall x=10 (line 0), top y=200 (1), right x=300 (2), bottom y=10 (3).
  EXPECT_EQ(ListOf(0, 0), (std::vector<int>{0, 3}));
  EXPECT_EQ(ListOf(1, 0), (std::vector<int>{3}));
  EXPECT_EQ(ListOf(2, 0), (std::vector<int>{2, 3}));
  EXPECT_EQ(ListOf(0, 1), (std::vector<int>{0, 1}));
  EXPECT_EQ(ListOf(1, 1), (std::vector<int>{1}));
  EXPECT_EQ(ListOf(2, 1), (std::vector<int>{1, 2}));
}

TEST_F(BlockmapTest, EmptyBlocksStillHoldTheirFrame) {
  map.AddBareLine(map.AddVertex(0, 0), map.AddVertex(0, 50));
  map.Load();
  SetExtent(0, 400, 0, 50);  // 4 columns; only the first is touched
  CreateBlockmap();
  EXPECT_EQ(ListOf(0, 0), (std::vector<int>{0})) << "a line without sides is listed too";
  for (int c = 1; c < 4; c++) EXPECT_TRUE(ListOf(c, 0).empty());
  // In words: the first list has one entry and its frame, the other three only their frames. That
  // makes 9 words, or 18 bytes.
  EXPECT_EQ(blockmap_size, 2u * (3 + 2 + 2 + 2));
}

TEST_F(BlockmapTest, BlocksAreClosedSquaresOf128Units) {
  // Blocks start at 0, 128, 256: a vertical line at x = 128 belongs to the
  // second column only, one at x = 127 to the first only.
  struct Case {
    int x;
    std::vector<int> columns;
  } cases[] = {{128, {1}}, {127, {0}}, {0, {0}}, {255, {1}}, {256, {2}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "line at x " << c.x);
    TestMap m;
    m.AddBareLine(m.AddVertex(c.x, 20), m.AddVertex(c.x, 100));
    m.Load();
    SetExtent(0, 300, 0, 100);
    CreateBlockmap();
    std::vector<int> listed;
    for (int col = 0; col < 3; col++)
      if (!ListOf(col, 0).empty()) listed.push_back(col);
    EXPECT_EQ(listed, c.columns);
  }
}

TEST_F(BlockmapTest, DiagonalIsListedInEveryBlockItPassesThrough) {
  // From (10, 10) to (500, 300): it leaves row 0 at x 207.7 and row 1 at x
  // 424, so it passes blocks (0,0) (1,0) (1,1) (2,1) (3,1) (3,2).
  map.AddBareLine(map.AddVertex(10, 10), map.AddVertex(500, 300));
  map.Load();
  SetExtent(0, 511, 0, 383);
  CreateBlockmap();
  // Comparing whole sets also proves that the other six of the twelve blocks are empty, which a
  // box test based on the line's bounding rectangle would fail.
  std::set<std::pair<int, int>> touched;
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 4; c++)
      if (!ListOf(c, r).empty()) touched.insert({c, r});
  std::set<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}};
  EXPECT_EQ(touched, expected);
}

// The box is 0 to 127 on both axes with its edges included. The slanted cases keep x + y constant:
// the top right corner has 254, so 400 passes beyond it and 250 cuts it; the bottom left has 0, so
// -5 misses and 0 touches.
TEST_F(BlockmapTest, TouchTestClipsAgainstTheClosedBox) {
  struct Case {
    int x1, y1, x2, y2;
    int16_t inside;
    const char *what;
  } cases[] = {
      {10, 10, 20, 20, 1, "wholly inside"},
      {-50, 64, 200, 64, 1, "crosses from side to side"},
      {-50, -50, -10, 200, 0, "left of the box"},
      {127, 200, 127, 127, 1, "ends on the top right corner"},
      {128, 0, 128, 127, 0, "one unit right of the box"},
      {100, 300, 300, 100, 0, "passes beyond the top right corner"},
      {100, 150, 150, 100, 1, "cuts the top right corner"},
      {-10, 5, 5, -10, 0, "misses the bottom left corner by a hair"},
      {-10, 10, 10, -10, 1, "passes through the bottom left corner"},
      {64, 64, 64, 64, 1, "a point inside"},
      {64, 200, 64, 200, 0, "a point above"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TestMap m;
    m.AddBareLine(m.AddVertex(c.x1, c.y1), m.AddVertex(c.x2, c.y2));
    m.Load();
    EXPECT_EQ(IsLineDefInside(0, 0, 0, 127, 127), c.inside);
  }
}

TEST_F(BlockmapTest, BlocksAtTheTopOfTheCoordinateRangeDoNotWrap) {
  // The last block's box reaches x 32823; in 16 bits it would wrap negative
  // and the wall on the map's edge would be missing from the blockmap.
  map.AddBareLine(map.AddVertex(32767, 32700), map.AddVertex(32767, 32767));
  map.AddBareLine(map.AddVertex(32700, 32767), map.AddVertex(32767, 32767));
  map.Load();
  // The origin rounds down to 32696, so a single block covers the extent, and its far edge is
  // 32696 + 127 = 32823.
  SetExtent(32700, 32767, 32700, 32767);
  CreateBlockmap();
  EXPECT_EQ(ListOf(0, 0), (std::vector<int>{0, 1}));
}

TEST_F(BlockmapTest, OffsetsBeyond16BitsAreRefused) {
  map.AddBareLine(map.AddVertex(-32768, -32768), map.AddVertex(32767, 32767));
  map.Load();
  SetExtent(-32768, 32767, -32768, 32767);  // 512 x 512 blocks
  // The offsets alone would take 262144 words, so even the first list would start beyond 65535.
  std::string message = FatalMessageOf([] { CreateBlockmap(); });
  EXPECT_NE(message.find("blockmap is too large"), std::string::npos) << message;
  EXPECT_EQ(blockptrs, nullptr) << "nothing is allocated for a refused blockmap";
}

// One line in block 0 and empty lists elsewhere: unshared, the last list
// starts at 4 + blocks + 1 + 2 x (blocks - 1); 172 x 127 = 21844 blocks give
// 65535. Past that the identical empty lists are written once, and the
// blocks that have one point at the first (block 1's, after block 0's list
// of 3 words); always when asked to, but then without the message.
TEST_F(BlockmapTest, ListsAreSharedOnlyWhenTheOffsetsWouldPass65535OrWhenAsked) {
  struct Case {
    int maxx, miny, maxy;
    int columns, rows;
    bool pack;
    bool shared;
  } cases[] = {
      {171 * 128, 0, 126 * 128, 172, 127, false, false},
      {85 * 128, 0, 254 * 128, 86, 255, false, true},
      {10 * 128, 0, 10 * 128, 11, 11, true, true},
      {10 * 128, 0, 10 * 128, 11, 11, false, false},
  };
  map.AddBareLine(map.AddVertex(0, 0), map.AddVertex(0, 1));
  map.Load();
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << (c.pack ? " packed" : ""));
    StartRecording();
    bsp_pack_blockmap = c.pack ? 1 : 0;
    SetExtent(0, c.maxx, c.miny, c.maxy);
    std::string message = FatalMessageOf([] { CreateBlockmap(); });
    bsp_pack_blockmap = 0;
    ASSERT_TRUE(message.empty()) << message;
    const int blocks = c.columns * c.rows;
    ASSERT_EQ(blockhead[2] * blockhead[3], blocks);
    const int first_list = 4 + blocks;
    EXPECT_EQ(blockptrs[0], first_list);
    EXPECT_EQ(blockptrs[1], first_list + 3);
    if (c.shared) {
      EXPECT_EQ(blockptrs[blocks - 1], first_list + 3);
      EXPECT_EQ(blockmap_size, 2u * 5) << "one list with the line and one empty list";
    } else {
      EXPECT_EQ(blockptrs[blocks - 1], first_list + 3 + 2 * (blocks - 2));
      EXPECT_EQ(blockmap_size, 2u * (3 + 2 * (blocks - 1)));
    }
    std::vector<std::pair<int16_t, std::string>> shown;
    if (c.shared && !c.pack) shown.push_back({0, "blockmap lists shared to fit"});
    EXPECT_EQ(recorded_build.lines, shown);
  }
}

TEST_F(BlockmapTest, ProgressRunsOncePerBlockAndAbortFreesTheBlockmap) {
  map.AddBareLine(map.AddVertex(0, 0), map.AddVertex(300, 300));
  map.Load();
  SetExtent(0, 300, 0, 300);  // 3 x 3 blocks
  ASSERT_GE(CreateBlockmap(), 0);
  EXPECT_EQ(recorded_build.steps, 9u);

  // Recording starts again from zero and now stops the build at the fourth step, so 4 is expected
  // below and not 13.
  StartRecording(4);
  EXPECT_EQ(CreateBlockmap(), -1);
  EXPECT_EQ(recorded_build.steps, 4u);
  EXPECT_EQ(StopEverything, 1);
  // The pointers must be null and not just released, because TearDown calls FreeBlockmap again.
  EXPECT_EQ(blockptrs, nullptr);
  EXPECT_EQ(blocklists, nullptr);
}

// The size is sectors squared, divided by 8 and rounded up: 9 sectors need 81 bits, so 11 bytes.
// Going from 724 to 725 takes it past 65535, and 32767 shows that the square is not cut short.
TEST(RejectTest, SizeIsOneBitPerSectorPairRoundedUpAndAllClear) {
  struct Case {
    int sectors;
    uint32_t bytes;
  } cases[] = {{0, 0}, {1, 1}, {3, 2}, {8, 8}, {9, 11}, {724, 65522}, {725, 65704}, {32767, 134209537}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sectors);
    EXPECT_EQ(CreateReject(c.sectors), c.bytes);
    EXPECT_EQ(reject_size, c.bytes);
    // One flag gathers the result, so the largest table does not cost an assertion for each of its
    // 134 million bytes.
    bool all_clear = true;
    for (uint32_t i = 0; i < reject_size; i++) all_clear &= reject[i] == 0;
    EXPECT_TRUE(all_clear);
  }
  // A plain TEST has no TearDown, so the last table is released here.
  FreeReject();
}

}  // namespace
