// BSP_BuildPWAD: the file it writes, the lines it shows, and how it fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gfx/gfx.h"
#include "core/memory.h"
#include "gfx/mouse.h"
#include "nodes/nodes.h"
#include "nodes/nodes_blockmap.h"
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_context.h"
#include "nodes_maps.h"
#include "nodes/nodes_progress.h"
#include "nodes/nodes_reject.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "wad_builder.h"
#include "core/zel.h"

namespace {

// One directory entry of a WAD: the name cut at its first NUL, the byte offset of the data from
// the start of the file, and its length in bytes.
struct Lump {
  std::string name;
  int32_t start, size;
};

// Joins four little-endian bytes. Each goes through uint8_t so that a byte of 0x80 or more is not
// sign-extended over the others, and the top one is widened to uint32_t so the shift by 24 stays
// out of a sign bit. The caller makes sure that at + 3 is inside the string.
int32_t Get32(const std::string &b, size_t at) {
  return (int32_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 |
                   (uint32_t)(uint8_t)b[at + 3] << 24);
}
// The result is signed: a stored 0xFFFF comes back as -1, so callers that expect values above
// 32767 cast it to uint16_t.
int Get16(const std::string &b, size_t at) { return (int16_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8); }

// The directory of a written file, checking its header against it.
std::vector<Lump> Directory(const std::string &file) {
  std::vector<Lump> lumps;
  // An EXPECT does not leave the function, so the return below is what keeps the header reads
  // inside a short file.
  EXPECT_GE(file.size(), 12u);
  if (file.size() < 12) return lumps;
  EXPECT_EQ(file.substr(0, 4), "PWAD");
  // The 12-byte header is the magic, the lump count and the directory's offset. A directory entry
  // takes 16 bytes: offset, size and an 8-byte name.
  int32_t count = Get32(file, 4), at = Get32(file, 8);
  EXPECT_EQ((size_t)at + 16u * count, file.size()) << "the directory ends the file";
  // The second condition stops at the last entry that fits in the file, so a count that is too
  // large gives a failed check above and a short list, not a read past the end.
  for (int32_t i = 0; i < count && (size_t)at + 16 * (i + 1) <= file.size(); i++) {
    std::string name = file.substr(at + 16 * i + 8, 8);
    // An eight-letter name such as BLOCKMAP has no NUL; find then gives npos and substr keeps the
    // whole name.
    name = name.substr(0, name.find('\0'));
    lumps.push_back({name, Get32(file, at + 16 * i), Get32(file, at + 16 * i + 4)});
  }
  return lumps;
}

// substr shortens a size that runs past the end of the file, but throws if start itself lies
// beyond it.
std::string LumpData(const std::string &file, const Lump &lump) { return file.substr(lump.start, lump.size); }

// Gives the table's memory as it stands, so comparing it with a lump works only while T has the
// lump's exact layout, without padding, on a little-endian host.
template <typename T>
std::string Bytes(const std::vector<T> &table) {
  return std::string(reinterpret_cast<const char *>(table.data()), table.size() * sizeof(T));
}

class BuildPWADTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = MakeScratchDir();
    out = dir + "/OUT.WAD";
    StartRecording();
  }
  // bsp_reporter is a global that ProgressBoxTest points elsewhere, so it is put back here for
  // whichever test runs next.
  void TearDown() override {
    UnloadTestMap();
    bsp_reporter = &BspTextReporter;
  }
  // Two rooms of different sectors joined by a two-sided line, so that
  // the tree needs more than one node.
  void TwoRooms() {
    // Three sectors make the reject table 3 x 3 = 9 bits, which does not fill whole bytes; a test
    // below relies on that.
    int16_t a = map.AddSector(0, 128), b = map.AddSector(16, 112), c = map.AddSector(8, 120);
    int16_t v0 = map.AddVertex(0, 0), v1 = map.AddVertex(0, 128), v2 = map.AddVertex(128, 128),
            v3 = map.AddVertex(128, 0), v4 = map.AddVertex(256, 128), v5 = map.AddVertex(256, 0),
            v6 = map.AddVertex(200, 64), v7 = map.AddVertex(210, 64);
    map.AddLine(v0, v1, a);
    map.AddLine(v1, v2, a);
    // The shared wall is the one line with two sides. It runs downwards, so its right side faces
    // the first room (a) and its left side the second (b).
    map.AddLine(v2, v3, a, b);
    map.AddLine(v3, v0, a);
    map.AddLine(v2, v4, b);
    map.AddLine(v4, v5, b);
    map.AddLine(v5, v3, b);
    // A free-standing one-sided line inside the second room.
    map.AddLine(v6, v7, c);
    map.AddThing(64, 64, 1, 90);
    map.AddThing(192, 64, 3004);
  }
  std::string dir, out;
  TestMap map;
};

TEST_F(BuildPWADTest, WritesTheLevelAndItsNewLumpsInTheGamesOrder) {
  TwoRooms();
  map.Load();
  // ASSERT rather than EXPECT, because everything after it reads the file; the recorded reason is
  // printed if the build fails.
  ASSERT_EQ(BSP_BuildPWAD(2, 7, out.c_str()), 0) << recorded_build.failure;
  std::string file = ReadFileBytes(out);
  std::vector<Lump> lumps = Directory(file);
  const char *names[] = {"E2M7",     "THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                         "SSECTORS", "NODES",  "SECTORS",  "REJECT",   "BLOCKMAP"};
  ASSERT_EQ(lumps.size(), 11u);
  // Lump data starts right after the 12-byte header. Adding up the sizes leaves offset just past
  // the last lump, which is where the directory must begin.
  int32_t offset = 12;
  for (int i = 0; i < 11; i++) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(lumps[i].name, names[i]);
    EXPECT_EQ(lumps[i].start, offset) << "lumps follow one another without gaps";
    offset += lumps[i].size;
  }
  // The level marker holds no data, so THINGS starts at the same offset, 12.
  EXPECT_EQ(lumps[0].size, 0);
  EXPECT_EQ(Get32(file, 8), offset);

  EXPECT_EQ(LumpData(file, lumps[1]), Bytes(map.things));
  EXPECT_EQ(LumpData(file, lumps[2]), Bytes(map.lines));
  EXPECT_EQ(LumpData(file, lumps[3]), Bytes(map.sides));
  EXPECT_EQ(LumpData(file, lumps[8]), Bytes(map.sectors));
  // Splitting segs may add vertices, so only the front of the lump is compared with the map's
  // table; each vertex is two 16-bit numbers, 4 bytes.
  std::string vertexes = LumpData(file, lumps[4]);
  ASSERT_GE(vertexes.size(), Bytes(map.vertices).size());
  EXPECT_EQ(vertexes.substr(0, map.vertices.size() * 4), Bytes(map.vertices))
      << "the editor's vertices come first, split vertices after them";
  EXPECT_EQ(vertexes.size() % 4, 0u);
  // Record sizes in bytes: a seg is six 16-bit numbers (12), a subsector two (4), a node fourteen
  // (28).
  EXPECT_EQ(lumps[5].size % 12, 0);
  EXPECT_GT(lumps[5].size, 0);
  EXPECT_EQ(lumps[6].size % 4, 0);
  EXPECT_EQ(lumps[7].size % 28, 0);
  EXPECT_EQ(LumpData(file, lumps[9]), std::string(2, '\0')) << "3 sectors: 9 bits, 2 clear bytes";

  // Blockmap: segs span x 0..256, y 0..128: origin (0, 0), 3 x 2 blocks.
  std::string blockmap = LumpData(file, lumps[10]);
  // Four 16-bit header words (8 bytes) and one 16-bit offset for each of the 6 blocks (12 bytes)
  // must be there before any block list.
  ASSERT_GE(blockmap.size(), 8u + 12u);
  EXPECT_EQ(Get16(blockmap, 0), 0);
  EXPECT_EQ(Get16(blockmap, 2), 0);
  // Blocks are 128 units wide, and a coordinate on the far edge opens another block: 256 / 128 + 1
  // = 3 columns and 128 / 128 + 1 = 2 rows.
  EXPECT_EQ(Get16(blockmap, 4), 3);
  EXPECT_EQ(Get16(blockmap, 6), 2);
  // Block offsets count 16-bit words, not bytes: the first list follows the 4 header words and 6
  // offsets, at word 10.
  EXPECT_EQ(Get16(blockmap, 8), 4 + 6);
  // Every block list ends with 0xFFFF, so the last word of the lump is one. Get16 would give -1,
  // hence the cast.
  EXPECT_EQ((uint16_t)Get16(blockmap, blockmap.size() - 2), 0xFFFF);
}

TEST_F(BuildPWADTest, ShowsTheActivityLinesInOrder) {
  TwoRooms();
  map.Load();
  ASSERT_EQ(BSP_BuildPWAD(1, 3, out.c_str()), 0) << recorded_build.failure;
  std::vector<std::pair<int16_t, std::string>> expected = {
      {15, "Building Episode (1) Mission (3)"},
      {1, "Creating SSEGS...."},
      {1, "Map goes from X (0,256) Y (0,128)"},
      {4, "Creating NODES (may take awhile:  Go get a drink)..."},
      {4, ""},   // the counts, from the file below
      {15, ""},  // the vertex count, likewise
      {5, "Creating Reject Data.."},
      {0, "Creating Blockmap (may take some time)..."},
  };
  ASSERT_EQ(recorded_build.lines.size(), expected.size());
  std::vector<Lump> lumps = Directory(ReadFileBytes(out));
  ASSERT_EQ(lumps.size(), 11u);
  // These counts depend on how the builder splits the segs, so they are worked out from the lump
  // sizes instead of being fixed in the table.
  expected[4].second =
      std::to_string(lumps[7].size / 28) + " NODES created, with " + std::to_string(lumps[6].size / 4) + " SSECTORS";
  expected[5].second = "Found " + std::to_string(lumps[4].size / 4) + " used vertices";
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_EQ(recorded_build.lines[i].first, expected[i].first) << i;
    EXPECT_EQ(recorded_build.lines[i].second, expected[i].second) << i;
  }
  EXPECT_EQ(recorded_build.begun, 1);
  EXPECT_EQ(recorded_build.saved, out);
  EXPECT_TRUE(recorded_build.failure.empty());
  EXPECT_GT(recorded_build.steps, (uint32_t)(lumps[7].size / 28)) << "one step per node and one per block";
}

TEST_F(BuildPWADTest, ConvexRoomGivesOneNodeWithTheFirstSegAloneOnTheLeft) {
  // A square room, clockwise: segs 0 (west wall) .. 3 (south wall).
  map.AddRoom({{0, 0}, {0, 64}, {64, 64}, {64, 0}}, map.AddSector());
  map.Load();
  ASSERT_EQ(BSP_BuildPWAD(1, 1, out.c_str()), 0) << recorded_build.failure;
  std::string file = ReadFileBytes(out);
  std::vector<Lump> lumps = Directory(file);
  ASSERT_EQ(lumps.size(), 11u);
  // SEGS: subsector 0 is the left child (seg 0 alone), subsector 1 the rest.
  std::string segs = LumpData(file, lumps[5]);
  ASSERT_EQ(segs.size(), 4u * 12);
  // Angles are 16-bit fractions of a full turn: 16384 is a quarter, so the west wall points up,
  // 49152 down and 32768 west. flip and dist are 0 because each seg runs along its linedef from
  // that line's start.
  struct Seg {
    int start, end, angle, linedef, flip, dist;
  } expected_segs[] = {{0, 1, 16384, 0, 0, 0}, {1, 2, 0, 1, 0, 0}, {2, 3, 49152, 2, 0, 0}, {3, 0, 32768, 3, 0, 0}};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Get16(segs, 12 * i), expected_segs[i].start);
    EXPECT_EQ(Get16(segs, 12 * i + 2), expected_segs[i].end);
    // 49152 and 32768 do not fit a signed 16-bit number and would read as negative without the
    // cast.
    EXPECT_EQ((uint16_t)Get16(segs, 12 * i + 4), expected_segs[i].angle);
    EXPECT_EQ(Get16(segs, 12 * i + 6), expected_segs[i].linedef);
    EXPECT_EQ(Get16(segs, 12 * i + 8), expected_segs[i].flip);
    EXPECT_EQ(Get16(segs, 12 * i + 10), expected_segs[i].dist);
  }
  // Each subsector is a seg count and its first seg: one seg from 0, then three from 1, which
  // covers all four segs without overlap.
  EXPECT_EQ(LumpData(file, lumps[6]), Le16(1) + Le16(0) + Le16(3) + Le16(1));
  // NODES: partition (0,0) up 64; right box the room, left box the west wall.
  EXPECT_EQ(LumpData(file, lumps[7]), Le16(0) + Le16(0) + Le16(0) + Le16(64) +       // partition
                                          Le16(64) + Le16(0) + Le16(0) + Le16(64) +  // right: top bottom left right
                                          Le16(64) + Le16(0) + Le16(0) + Le16(0) +   // left
                                          Le16(0x8001) + Le16(0x8000));
  EXPECT_EQ(LumpData(file, lumps[4]), Bytes(map.vertices)) << "nothing split, no vertex added";
}

TEST_F(BuildPWADTest, SameLevelAlwaysGivesTheSameFileAndNothingOfABuildLeaks) {
  TwoRooms();
  map.Load();
  ASSERT_EQ(BSP_BuildPWAD(1, 1, out.c_str()), 0);
  std::string first = ReadFileBytes(out);
  // Measured with this level loaded and one build done. The later reading is taken in the same
  // state, so the level's own tables do not show up as a difference.
  uint32_t in_use = HeapBytesInUse();

  // Another level in between must leave nothing behind for the next build.
  TestMap other;
  other.AddRoom({{-500, -500}, {-500, 900}, {900, 900}, {900, -500}}, other.AddSector());
  other.AddRoom({{0, 0}, {100, 50}, {200, 0}, {100, -50}}, other.AddSector());
  other.Load();
  ASSERT_EQ(BSP_BuildPWAD(1, 1, out.c_str()), 0);
  // Shows that the build in between really was of another level; otherwise the comparison at the
  // end would prove little.
  EXPECT_NE(ReadFileBytes(out), first);

  // The other level took this one's place as the loaded map, so it has to be loaded again before
  // the rebuild.
  map.Load();
  ASSERT_EQ(BSP_BuildPWAD(1, 1, out.c_str()), 0);
  EXPECT_EQ(ReadFileBytes(out), first);
  EXPECT_EQ(HeapBytesInUse(), in_use) << "seg lists, tree and tables are freed after each build";
  EXPECT_EQ(bsp_build.psegs, nullptr);
  EXPECT_EQ(bsp_build.pnodes, nullptr);
  EXPECT_EQ(blockptrs, nullptr);
  EXPECT_EQ(reject, nullptr);
  EXPECT_EQ(bsp_build.num_psegs, 0);
}

// A build that cannot finish tells the user, returns non-zero, leaves no
// file of its own behind and frees what it made.
// "Saved" is said only of a file already in its place: the finishing step
// runs on the whole, closed file before the user is told, and a reason it
// gives is told as the build's failure instead.
TEST_F(BuildPWADTest, TheFinishingStepRunsBeforeTheFileIsSaidToBeSaved) {
  TwoRooms();
  map.Load();
  const std::string placed = dir + "/PLACED.WAD";
  struct Case {
    const char *what;
    bool place_fails;
  } cases[] = {{"put in place", false}, {"could not be put in place", true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    StartRecording();
    remove(placed.c_str());
    // Both start at values the checks below reject, so a finishing step that is never called fails
    // the test.
    size_t entries_then = 0;
    std::string saved_then = "not run";
    // An empty string means success and any other text is the reason for failure. It reads the
    // file back from disk while the build call is still running, which is how the test sees what
    // was written and said by then.
    auto finish = [&]() {
      entries_then = Directory(ReadFileBytes(out)).size();
      saved_then = recorded_build.saved;
      if (c.place_fails) return std::string("the new file could not be renamed to that name.");
      return rename(out.c_str(), placed.c_str()) == 0 ? std::string() : std::string("rename failed");
    };
    // The file is written to out but announced as SHOWN.WAD: the name shown to the user is
    // separate from the path used.
    int16_t result = BSP_BuildPWADAs(2, 7, out.c_str(), nullptr, "SHOWN.WAD", finish);
    EXPECT_EQ(entries_then, 11u) << "the file is whole and closed when it is put in place";
    EXPECT_EQ(saved_then, "") << "nothing was said to be saved before";
    if (c.place_fails) {
      EXPECT_NE(result, 0);
      EXPECT_EQ(recorded_build.failure, "the new file could not be renamed to that name.");
      EXPECT_EQ(recorded_build.saved, "");
      EXPECT_TRUE(FileExists(out)) << "the written file is left to the caller";
      // A failed finishing step leaves the written file there, so the test clears it away itself.
      remove(out.c_str());
    } else {
      EXPECT_EQ(result, 0) << recorded_build.failure;
      EXPECT_EQ(recorded_build.saved, "SHOWN.WAD");
      EXPECT_EQ(Directory(ReadFileBytes(placed)).size(), 11u);
    }
  }
}

TEST_F(BuildPWADTest, FailuresAreReportedAndLeaveNoFile) {
  enum Shape { kRoom, kNoLines, kOneSeg };
  struct Case {
    const char *what;
    Shape shape;
    bool missing_dir;
    uint32_t abort_at;
    std::string message;
    // Breaks the finished map just before it is loaded; null leaves it whole. The room has
    // linedefs, sidedefs and vertices 0 to 3 and only sector 0, so index 4, or sector 1, is the
    // first that does not exist.
    void (*damage)(TestMap &) = nullptr;
  } cases[] = {
      {"no linedef at all", kNoLines, false, 0, "Couldn't pick nodeline!"},
      {"the file cannot be created", kRoom, true, 0, "Error: Could not open output PWAD file "},
      {"abort while building nodes", kRoom, false, 1, "aborted"},
      {"abort while building the blockmap", kRoom, false, 0, "aborted"},
      // Its one node would have an empty subsector on the right.
      {"a single one-sided linedef", kOneSeg, false, 0, "a single seg"},
      // The game cannot load these: each is named, the first of its kind.
      {"a linedef with only a second side", kRoom, false, 0, "LineDef #2 has no first SideDef",
       [](TestMap &m) { std::swap(m.lines[2].sidedef1, m.lines[2].sidedef2); }},
      {"a linedef with neither side", kRoom, false, 0, "LineDef #4 has no first SideDef",
       [](TestMap &m) { m.AddBareLine(0, 2); }},
      {"a sidedef naming a missing sector", kRoom, false, 0, "SideDef #1 refers to a sector that does not exist",
       [](TestMap &m) {
         // Two sidedefs are bad, one above the range and one below it; the message must name the
         // lower-numbered, #1.
         m.sides[1].sector = 1;
         m.sides[3].sector = -1;
       }},
      {"a linedef naming a missing sidedef", kRoom, false, 0, "LineDef #3 refers to a SideDef that does not exist",
       [](TestMap &m) {
         // A sidedef is broken as well, yet the linedef is the one expected in the message:
         // linedef references are reported ahead of sidedef sectors.
         m.lines[3].sidedef2 = 4;
         m.sides[0].sector = 7;
       }},
      {"a linedef naming a missing vertex", kRoom, false, 0, "LineDef #1 refers to a vertex that does not exist",
       [](TestMap &m) { m.lines[1].end = 4; }},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.what);
    TestMap m;
    if (c.shape == kNoLines) {
      m.AddVertex(0, 0);
    } else if (c.shape == kOneSeg) {
      m.AddLine(m.AddVertex(0, 0), m.AddVertex(0, 64), m.AddSector());
    } else {
      m.AddRoom({{0, 0}, {0, 64}, {64, 64}, {64, 0}}, m.AddSector());
    }
    if (c.damage) c.damage(m);
    m.Load();
    std::string target = c.missing_dir ? dir + "/missing/OUT.WAD" : out;
    WriteFileBytes(out, "old contents");
    uint32_t abort_at = c.abort_at;
    // This case is picked out by the word "blockmap" in its description, here and in the
    // StopEverything check below, so rewording the description changes what is tested. A full
    // trial build counts the steps, as the number depends on the level.
    if (std::string(c.what).find("blockmap") != std::string::npos) {
      StartRecording();
      ASSERT_EQ(BSP_BuildPWAD(1, 1, out.c_str()), 0);
      abort_at = recorded_build.steps;  // the last step: the last block
      // The trial build replaced the file, so the old contents go back before the build that is
      // meant to fail.
      WriteFileBytes(out, "old contents");
    }
    StartRecording(abort_at);
    EXPECT_NE(BSP_BuildPWAD(1, 1, target.c_str()), 0);
    // The message is looked for as a part of the text, since some reasons carry more, such as the
    // file name after "Could not open output PWAD file".
    EXPECT_NE(recorded_build.failure.find(c.message), std::string::npos) << recorded_build.failure;
    EXPECT_TRUE(recorded_build.saved.empty());
    EXPECT_EQ(ReadFileBytes(out), "old contents") << "an existing file is not touched";
    EXPECT_FALSE(FileExists(dir + "/missing"));
    EXPECT_EQ(bsp_build.psegs, nullptr);
    EXPECT_EQ(bsp_build.pnodes, nullptr);
    EXPECT_EQ(bsp_build.nodelist, nullptr);
    EXPECT_EQ(blockptrs, nullptr);
    EXPECT_EQ(reject, nullptr);
    // || binds tighter than ?:, so this expects 1 for the two abort cases and 0 for the rest: an
    // ordinary failure must not look like an abort by the user.
    EXPECT_EQ(StopEverything, c.abort_at || std::string(c.what).find("blockmap") != std::string::npos ? 1 : 0);
  }
  // The next build after a failure starts afresh.
  TwoRooms();
  map.Load();
  StartRecording();
  EXPECT_EQ(BSP_BuildPWAD(1, 1, out.c_str()), 0);
  EXPECT_EQ(StopEverything, 0);
}

// The editor's box on a headless screen, driven by an event script.
class ProgressBoxTest : public BuildPWADTest {
 protected:
  // The base SetUp runs first and bsp_reporter is set after it, so the box reporter is the one in
  // force. The video settings and the empty script are in place before InitGfx; each test then
  // loads its own script.
  void SetUp() override {
    BuildPWADTest::SetUp();
    setenv("ZEL_VIDEO", "headless", 1);
    Quiet = Quieter = 1;
    VideoMode = 2;
    I_LoadScriptText("", "empty");
    InitGfx();
    bsp_reporter = &BspBoxReporter;
    TwoRooms();
    map.Load();
  }
  void TearDown() override {
    TermGfx();
    StopEverything = 0;  // a confirmed abort must not reach the next test's build
    BuildPWADTest::TearDown();
  }
};

TEST_F(ProgressBoxTest, OtherKeysAndANegativeAnswerLetTheBuildGoOn) {
  // 'a' is dropped, Escape asks, 'n' declines; idle lets the build finish,
  // and Enter is the key the final screen waits for.
  I_LoadScriptText("key a\nkey Esc\nkey n\nidle 30000\nkey Enter\n", "box script");
  ASSERT_EQ(BSP_BuildPWAD(1, 1, out.c_str()), 0);
  // Escape alone must not stop the build; only a confirmed one sets this flag, as the next test
  // shows.
  EXPECT_EQ(StopEverything, 0);
  EXPECT_EQ(Directory(ReadFileBytes(out)).size(), 11u);
  EXPECT_EQ(I_ScreenPixel(a0 + 6, b0 - 16), TranslateToDoomColor(BLUE)) << "the final message box";
  EXPECT_EQ(I_ScreenPixel(21 + 3, ScrMaxY / 4 + 100), TranslateToDoomColor(LIGHTGRAY)) << "the progress box";
  EXPECT_EQ(I_TestKey(), 0) << "every key of the script was used";
}

TEST_F(ProgressBoxTest, ConfirmedEscapeAbortsAndWritesNothing) {
  // Escape, 'y' confirms; Enter closes the notice of the failed save.
  I_LoadScriptText("key Esc\nkey y\nkey Enter\n", "box script");
  EXPECT_NE(BSP_BuildPWAD(1, 1, out.c_str()), 0);
  EXPECT_EQ(StopEverything, 1);
  // The scratch directory is new and no earlier build ran in this test, so a file here could only
  // come from the aborted build.
  EXPECT_FALSE(FileExists(out));
  EXPECT_EQ(bsp_build.psegs, nullptr);
}

}  // namespace
