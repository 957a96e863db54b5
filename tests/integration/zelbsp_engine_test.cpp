// Levels rebuilt by zelbsp, played in a real game engine (Debian's
// chocolate-doom under Xvfb): a recorded walk is played back as a timed
// demo, which loads the level, runs its play code and renders every tic.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "engine_run.h"
#include "level/levels.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// Rebuilds levels with zelbsp, hands the resulting WAD to a game engine and takes the engine's own
// "timed N gametics" line as proof that the demo ran to its end. Some tests use Freedoom levels as
// they are; others assemble a level in memory to reach a size limit, turning structs into lumps
// with Bytes and lumps into structs with Records. One test damages a good file on purpose, to show
// that the harness notices an engine that fails. Where the engine or game data is missing, the
// tests skip.
bool RanTheWholeDemo(const EngineRun &run) { return run.output.find("timed 200 gametics") != std::string::npos; }

// zelbsp is given the marker and the engine the two numbers, so they must name the same level:
// E2M5 goes with 2 and 5.
struct Level {
  std::string marker;
  int episode, mission;
};

class EngineTest : public testing::TestWithParam<Level> {};

TEST_P(EngineTest, RebuiltLevelPlaysAndRenders) {
  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom, Xvfb or freedoom1.wad is missing";
  const Level &level = GetParam();
  std::string dir = MakeScratchDir();
  RunResult r = RunProgram("zelbsp", {"-w", Freedoom1Path(), level.marker, "OUT.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EngineRun run = PlayWalk(dir, "OUT.WAD", level.episode, level.mission);
  // Shows that the engine loaded the rebuilt file. Without this check the demo could pass on the
  // level of the same name in the main WAD.
  EXPECT_NE(run.output.find("adding OUT.WAD"), std::string::npos) << run.output;
  EXPECT_TRUE(RanTheWholeDemo(run)) << "exit status " << run.status << "\n" << run.output;
  EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Freedoom, EngineTest,
                         testing::Values(Level{"E1M1", 1, 1}, Level{"E2M5", 2, 5}, Level{"E3M9", 3, 9},
                                         Level{"E4M7", 4, 7}),
                         [](const testing::TestParamInfo<Level> &info) { return info.param.marker; });

TEST(EngineHarnessTest, SampleLevelPlaysAndABrokenSubsectorReferenceIsCaught) {
  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom, Xvfb or freedoom1.wad is missing";
  std::string dir = MakeScratchDir();
  std::string sample = ReadFileBytes(ZEL_SOURCE_DIR "/tests/data/zelbsp_sample_e1m1.wad");
  ASSERT_FALSE(sample.empty());
  WriteFileBytes(dir + "/SAMPLE.WAD", sample);
  EngineRun good = PlayWalk(dir, "SAMPLE.WAD", 1, 1);
  EXPECT_TRUE(RanTheWholeDemo(good)) << good.output;

  // The same file with the root node's right child naming a subsector that
  // does not exist: the harness must see the engine fail.
  auto get32 = [&](size_t at) {
    return (int32_t)((uint8_t)sample[at] | (uint8_t)sample[at + 1] << 8 | (uint8_t)sample[at + 2] << 16 |
                     (uint32_t)(uint8_t)sample[at + 3] << 24);
  };
  // The WAD header keeps the directory's offset at byte 8. Entries are 16 bytes, starting with the
  // lump's position and size. Counting the level marker as entry 0, NODES is entry 7, after
  // THINGS, LINEDEFS, SIDEDEFS, VERTEXES, SEGS and SSECTORS.
  int32_t dir_at = get32(8);
  int32_t nodes_start = get32(dir_at + 16 * 7), nodes_size = get32(dir_at + 16 * 7 + 4);
  ASSERT_GE(nodes_size, 28);
  std::string broken = sample;
  // A node takes 28 bytes, the root is the last one, and its right child is the 16-bit number at
  // byte 24. For a lump of 280 bytes that is byte 276.
  size_t root_right = (size_t)nodes_start + nodes_size - 28 + 24;
  // Low byte first: 0xCE20 is 0x8000, the bit that marks a subsector, plus 0x4E20, which is 20000.
  broken[root_right] = (char)0x20;
  broken[root_right + 1] = (char)0xCE;  // 0x8000 | 20000
  WriteFileBytes(dir + "/BROKEN.WAD", broken);
  EngineRun bad = PlayWalk(dir, "BROKEN.WAD", 1, 1);
  EXPECT_FALSE(RanTheWholeDemo(bad)) << bad.output;
}

// DOOM II maps rebuilt under their MAPxx names play a long walk.
class Doom2EngineTest : public testing::TestWithParam<int> {};

TEST_P(Doom2EngineTest, RebuiltMapPlaysALongWalk) {
  if (!EngineAvailable() || Freedoom2Path().empty())
    GTEST_SKIP() << "chocolate-doom, Xvfb or a Freedoom WAD is missing";
  char marker[8];
  // Level names in DOOM II have two digits, so 1 must become MAP01.
  snprintf(marker, sizeof marker, "MAP%02d", GetParam());
  std::string dir = MakeScratchDir();
  RunResult r = RunProgram("zelbsp", {"-w", Freedoom2Path(), marker, "OUT.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The game runs 35 tics a second, so 2100 tics are one minute of play.
  EngineRun run = PlayWalkOn(Freedoom2Path(), dir, "OUT.WAD", 1, GetParam(), 2100);
  EXPECT_NE(run.output.find("adding OUT.WAD"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("timed 2100 gametics"), std::string::npos) << "exit status " << run.status << "\n"
                                                                       << run.output;
  EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Freedoom2, Doom2EngineTest, testing::Values(1, 12, 28),
                         [](const testing::TestParamInfo<int> &info) { return "MAP" + std::to_string(info.param); });

// Splits a lump into records by copying its bytes, so T must have exactly the layout of the file,
// without padding. Leftover bytes too few for a whole record are dropped, and an empty lump gives
// an empty vector.
template <typename T>
std::vector<T> Records(const std::string &lump) {
  std::vector<T> out(lump.size() / sizeof(T));
  if (!out.empty()) memcpy(out.data(), lump.data(), out.size() * sizeof(T));
  return out;
}

// The reverse of Records, with the same demand on T's layout.
template <typename T>
std::string Bytes(const std::vector<T> &table) {
  return std::string(reinterpret_cast<const char *>(table.data()), table.size() * sizeof(T));
}

// Freedoom levels placed in rows from the south-west corner of the map, as
// one level E1M1 without nodes. Identical sidedefs are written once, so
// that more segs than sidedefs can number fit; only the first level keeps
// its player starts.
std::string TiledLevel(const std::vector<std::string> &markers) {
  const std::string iwad = ReadFileBytes(Freedoom1Path());
  std::vector<Thing> things;
  std::vector<LineDef> lines;
  std::vector<SideDef> sides;
  std::vector<Vertex> vertices;
  std::string sectors;
  std::map<std::string, int16_t> side_numbers;
  int x_at = -32000, y_at = -32000, row_height = 0, sector_base = 0;
  for (const std::string &marker : markers) {
    std::vector<Vertex> vs = Records<Vertex>(LevelLump(iwad, marker, "VERTEXES"));
    int minx = 32767, maxx = -32768, miny = 32767, maxy = -32768;
    for (const Vertex &v : vs) {
      minx = std::min<int>(minx, v.x), maxx = std::max<int>(maxx, v.x);
      miny = std::min<int>(miny, v.y), maxy = std::max<int>(maxy, v.y);
    }
    // A level that would pass x 32000 starts a new row: one 5000 wide at x 28000 would end at
    // 33000, so it goes back to -32000, above the tallest level of the finished row plus a gap of
    // 256.
    if (x_at + (maxx - minx) > 32000) x_at = -32000, y_at += row_height + 256, row_height = 0;
    const int dx = x_at - minx, dy = y_at - miny;
    row_height = std::max(row_height, maxy - miny);
    // Taken before this level's vertices are added, so it is the new number of its vertex 0, the
    // amount its linedefs are shifted by.
    const int16_t vertex_base = (int16_t)vertices.size();
    for (const Vertex &v : vs) vertices.push_back({(int16_t)(v.x + dx), (int16_t)(v.y + dy)});
    for (Thing t : Records<Thing>(LevelLump(iwad, marker, "THINGS"))) {
      // Types 1 to 4 are the players' starts and 11 is a deathmatch start.
      bool start = (t.type >= 1 && t.type <= 4) || t.type == 11;
      if (start && marker != markers.front()) continue;
      t.xpos = (int16_t)(t.xpos + dx);
      t.ypos = (int16_t)(t.ypos + dy);
      things.push_back(t);
    }
    std::vector<int16_t> side_of;
    for (SideDef sd : Records<SideDef>(LevelLump(iwad, marker, "SIDEDEFS"))) {
      // The sector is renumbered before the key is made. Sides that look alike in two levels then
      // still differ by sector, and are not merged across levels.
      sd.sector = (int16_t)(sd.sector + sector_base);
      std::string key(reinterpret_cast<const char *>(&sd), sizeof sd);
      auto it = side_numbers.find(key);
      if (it == side_numbers.end()) {
        // The number is taken before the push, so it equals the index the new side is about to
        // get.
        it = side_numbers.emplace(key, (int16_t)sides.size()).first;
        sides.push_back(sd);
      }
      side_of.push_back(it->second);
    }
    for (LineDef ld : Records<LineDef>(LevelLump(iwad, marker, "LINEDEFS"))) {
      ld.start = (int16_t)(ld.start + vertex_base);
      ld.end = (int16_t)(ld.end + vertex_base);
      // A negative number means the line has no side there and stays as it is. Others go through
      // side_of, which maps the level's own numbering to the merged one.
      if (ld.sidedef1 >= 0) ld.sidedef1 = side_of[(size_t)ld.sidedef1];
      if (ld.sidedef2 >= 0) ld.sidedef2 = side_of[(size_t)ld.sidedef2];
      lines.push_back(ld);
    }
    std::string level_sectors = LevelLump(iwad, marker, "SECTORS");
    sectors += level_sectors;
    // A sector record is 26 bytes: two heights, two 8-byte texture names and three more 16-bit
    // numbers.
    sector_base += (int)(level_sectors.size() / 26);
    // The shifted east edge plus a gap of 256, so that neighbouring levels do not touch.
    x_at = maxx + dx + 256;
  }
  WadBuilder w("PWAD");
  w.Add("E1M1").Add("THINGS", Bytes(things)).Add("LINEDEFS", Bytes(lines)).Add("SIDEDEFS", Bytes(sides));
  // The empty lumps keep the level's usual lump order and leave their contents for zelbsp to
  // build.
  w.Add("VERTEXES", Bytes(vertices)).Add("SEGS").Add("SSECTORS").Add("NODES").Add("SECTORS", sectors);
  w.Add("REJECT").Add("BLOCKMAP");
  return w.Bytes();
}

// Compares in lower case, so that an engine which capitalises the line differently still counts.
bool TimedAll(const EngineRun &run, int tics) {
  std::string text = run.output;
  for (char &c : text) c = (char)tolower((unsigned char)c);
  return text.find("timed " + std::to_string(tics) + " gametics") != std::string::npos;
}

// About 40,000 segs: past what SEGS can number, so the nodes are written in
// the extended form, which the engines that read it play through.
TEST(ExtendedNodesTest, ALevelOfFortyThousandSegsPlaysInEnginesThatReadExtendedNodes) {
  if (!EngineAvailable()) GTEST_SKIP() << "Xvfb or freedoom1.wad is missing";
  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/BIG.WAD", TiledLevel({"E1M5", "E2M5", "E4M7", "E3M9", "E1M7"}));
  RunResult r = RunProgram("zelbsp", {"-w", Freedoom1Path(), "-pw", "BIG.WAD", "E1M1", "OUT.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("extended nodes written: this level needs an engine that reads them (crispy-doom, "
                          "dsda-doom); chocolate-doom does not"),
            std::string::npos)
      << r.output;
  std::string out = ReadFileBytes(dir + "/OUT.WAD");
  std::string nodes = LevelLump(out, "E1M1", "NODES");
  // The counts at bytes 4 and 8 are read below, so the lump has to be long enough first.
  ASSERT_GE(nodes.size(), 16u);
  EXPECT_EQ(nodes.substr(0, 4), "XNOD");
  EXPECT_EQ(LevelLump(out, "E1M1", "SEGS"), "");
  EXPECT_EQ(LevelLump(out, "E1M1", "SSECTORS"), "");
  // Its blockmap does not fit even shared: left for the engine to build.
  EXPECT_EQ(LevelLump(out, "E1M1", "BLOCKMAP"), "");
  EXPECT_NE(r.output.find("the blockmap does not fit even with identical lists shared: written empty"),
            std::string::npos);
  // Byte 4 holds the number of original vertices, and a vertex in VERTEXES takes 4 bytes.
  EXPECT_EQ((size_t)Get32(nodes, 4) * 4, LevelLump(out, "E1M1", "VERTEXES").size()) << "the level's own vertices";
  // The seg count follows the split vertices and the subsectors.
  size_t at = 12 + 8 * (size_t)Get32(nodes, 8);
  // Steps over the subsector count and 4 bytes for each subsector. With 100 split vertices and 50
  // subsectors, at goes from 12 + 800 = 812 to 812 + 4 + 200 = 1016, where the seg count lies.
  at += 4 + 4 * (size_t)Get32(nodes, at);
  EXPECT_GT(Get32(nodes, at), 38000);
  EXPECT_LT(Get32(nodes, at), 65536);
  // With --vanilla the level is refused as before.
  RunResult vanilla =
      RunProgram("zelbsp", {"-w", Freedoom1Path(), "-pw", "BIG.WAD", "E1M1", "VAN.WAD", "--vanilla"}, "", dir);
  EXPECT_EQ(vanilla.exit_code, 1);
  EXPECT_NE(vanilla.output.find("Level too large"), std::string::npos) << vanilla.output;
  EXPECT_FALSE(FileExists(dir + "/VAN.WAD"));

  for (const char *engine : {"crispy-doom", "dsda-doom"}) {
    SCOPED_TRACE(engine);
    EngineRun run = PlayWalkIn(engine, dir, "OUT.WAD", 2100);
    // A missing engine counts as a failure here, not a skip, and the loop still goes on to the
    // other one.
    if (run.output == "not installed") {
      ADD_FAILURE() << engine << " is not installed (.ci/packages lists it)";
      continue;
    }
    EXPECT_TRUE(TimedAll(run, 2100)) << "exit status " << run.status << "\n" << run.output;
  }
}

// A room 172 blocks across with four walls: written list by list its block
// offsets would pass 65535 words; with the empty lists written once they
// stay below 32768, which the original game reads as signed numbers.
TEST(ExtendedNodesTest, ABlockmapThatFitsOnlySharedPlaysInChocolateDoom) {
  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom, Xvfb or freedoom1.wad is missing";
  std::string dir = MakeScratchDir();
  const int16_t lo = -11000, hi = 11000;
  // Clockwise from the south-west corner, so the right side of each wall, the only one it has,
  // faces into the room.
  std::vector<Vertex> vertices = {{lo, lo}, {lo, hi}, {hi, hi}, {hi, lo}};
  std::vector<LineDef> lines;
  std::vector<SideDef> sides;
  for (int16_t n = 0; n < 4; n++) {
    // The remainder closes the room: wall 3 runs from vertex 3 back to vertex 0.
    lines.push_back({n, (int16_t)((n + 1) % 4), 1, 0, 0, n, -1});
    // Cleared first, so that the one-character names copied below are padded with zeros. STARTAN3
    // fills all 8 bytes and has no terminator.
    SideDef sd{};
    memcpy(sd.tex3, "STARTAN3", 8);
    memcpy(sd.tex1, "-", 1);
    memcpy(sd.tex2, "-", 1);
    sd.sector = 0;
    sides.push_back(sd);
  }
  std::string sector = Le16(0) + Le16(128) + Name8("FLOOR4_8") + Name8("CEIL3_5") + Le16(160) + Le16(0) + Le16(0);
  std::vector<Thing> things = {{0, 0, 90, 1, 7}};
  WadBuilder w("PWAD");
  w.Add("E1M1").Add("THINGS", Bytes(things)).Add("LINEDEFS", Bytes(lines)).Add("SIDEDEFS", Bytes(sides));
  w.Add("VERTEXES", Bytes(vertices)).Add("SEGS").Add("SSECTORS").Add("NODES").Add("SECTORS", sector);
  w.Add("REJECT").Add("BLOCKMAP");
  w.Write(dir + "/ROOM.WAD");
  RunResult r = RunProgram("zelbsp", {"-w", Freedoom1Path(), "-pw", "ROOM.WAD", "E1M1", "OUT.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("blockmap lists shared to fit"), std::string::npos) << r.output;
  std::string blockmap = LevelLump(ReadFileBytes(dir + "/OUT.WAD"), "E1M1", "BLOCKMAP");
  const int blocks = Get16(blockmap, 4) * Get16(blockmap, 6);
  // Unshared, a block costs at least 3 words: its offset, and a list holding just the opening 0
  // and closing -1. 21845 blocks make 65535 words. This room has 172 * 172 = 29584 blocks, or
  // 88752 words, but with sharing the header and offsets take only 29588.
  ASSERT_GT(blocks, 21845) << "unshared, the offsets would pass 65535 words";
  // The cast matters: an offset of 40000 read as a signed number would be -25536 and pass as
  // small.
  for (int b = 0; b < blocks; b++) ASSERT_LT((uint16_t)Get16(blockmap, 8 + 2 * (size_t)b), 32768) << b;
  EngineRun run = PlayWalk(dir, "OUT.WAD", 1, 1);
  EXPECT_TRUE(RanTheWholeDemo(run)) << "exit status " << run.status << "\n" << run.output;
}

}  // namespace
