// zelbsp end to end: the command line, a hand-made level against its
// checked-in expected file, and every level of Freedoom rebuilt and checked
// by the project's own structural check.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bsp_check.h"
#include "nodes_maps.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// Builds small levels in memory, writes them as WADs into a scratch directory, runs zelbsp there
// as a separate program and judges the exit code, the printed text and the file left behind.
// SampleLevel is the common source: tests take it whole or damage a copy of it by line or side
// number, so the order of its AddLine calls is part of what they rely on. Levels of the installed
// Freedoom WADs go through the same kind of run, are read back with ReadBspLevel and are handed to
// CheckBsp.
template <typename T>
std::string Bytes(const std::vector<T> &table) {
  // The records go out as they lie in memory, so a lump comes out right only where the struct has
  // the WAD record's layout without padding and the machine is little-endian.
  return std::string(reinterpret_cast<const char *>(table.data()), table.size() * sizeof(T));
}

// A level of three rooms: a hall with a pillar, a raised side room through a
// two-sided opening, and a diagonal alcove, so that partitions split segs.
TestMap SampleLevel() {
  TestMap m;
  // No line uses the third sector, yet it has to stay: it makes 3 the lowest number of a missing
  // sector, which the refusal test below relies on.
  int16_t hall = m.AddSector(0, 128), side = m.AddSector(24, 128), pillar_top = m.AddSector(64, 128);
  (void)pillar_top;
  int16_t a = m.AddVertex(0, 0), b = m.AddVertex(0, 512), c = m.AddVertex(384, 512), d = m.AddVertex(384, 320),
          e = m.AddVertex(384, 192), f = m.AddVertex(384, 0), g = m.AddVertex(640, 320), h = m.AddVertex(640, 192),
          i = m.AddVertex(160, 0), j = m.AddVertex(256, -96), k = m.AddVertex(320, 0);
  // A line's first side lies on its right, walking from the first vertex to the second. The rooms
  // are therefore walked clockwise: a to b goes north along x 0 with the hall to the east.
  // Swapping the two vertices would turn the side out of the room.
  m.AddLine(a, b, hall);
  m.AddLine(b, c, hall);
  m.AddLine(c, d, hall);
  m.AddLine(d, e, hall, side);
  m.AddLine(e, f, hall);
  m.AddLine(f, k, hall);
  m.AddLine(k, j, hall);
  m.AddLine(j, i, hall);
  m.AddLine(i, a, hall);
  m.AddLine(d, g, side);
  m.AddLine(g, h, side);
  m.AddLine(h, e, side);
  // The pillar: its outer faces look into the hall, clockwise seen from it.
  int16_t p0 = m.AddVertex(96, 96), p1 = m.AddVertex(160, 96), p2 = m.AddVertex(160, 224), p3 = m.AddVertex(96, 224);
  // The pillar is walked the other way round: p0 to p1 runs east along y 96, so its right side
  // faces south, into the hall, and the inside of the pillar belongs to no sector.
  m.AddLine(p0, p1, hall);
  m.AddLine(p1, p2, hall);
  m.AddLine(p2, p3, hall);
  m.AddLine(p3, p0, hall);
  m.AddThing(288, 400, 1, 270);
  m.AddThing(512, 256, 2011);
  return m;
}

// A WAD holding the sample level as E1M1, with empty node lumps.
std::string SampleLevelWad(const std::string &type = "IWAD") {
  TestMap m = SampleLevel();
  WadBuilder w(type);
  w.Add("E1M1").Add("THINGS", Bytes(m.things)).Add("LINEDEFS", Bytes(m.lines)).Add("SIDEDEFS", Bytes(m.sides));
  w.Add("VERTEXES", Bytes(m.vertices)).Add("SEGS").Add("SSECTORS").Add("NODES").Add("SECTORS", Bytes(m.sectors));
  w.Add("REJECT").Add("BLOCKMAP");
  return w.Bytes();
}

// The path leads into the source tree, so an update run rewrites the checked-in file itself. The
// patch test further down compares with the same file.
const char kExpected[] = ZEL_SOURCE_DIR "/tests/data/zelbsp_sample_e1m1.wad";

TEST(ZelbspTest, SampleLevelGivesTheCheckedInFileByteForByte) {
  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/SAMPLE.WAD", SampleLevelWad());
  RunResult r = RunProgram("zelbsp", {"-w", "SAMPLE.WAD", "E1M1", "OUT.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::string built = ReadFileBytes(dir + "/OUT.WAD");
  // ZEL_UPDATE_EXPECTED=1 rewrites the expected file after a deliberate change.
  if (getenv("ZEL_UPDATE_EXPECTED")) WriteFileBytes(kExpected, built);
  // Read after the possible rewrite, so an updating run compares the file with itself and passes;
  // the structural check below still judges the new file.
  std::string expected = ReadFileBytes(kExpected);
  ASSERT_FALSE(expected.empty()) << "missing " << kExpected;
  EXPECT_EQ(built.size(), expected.size());
  // Compared with == inside EXPECT_TRUE because EXPECT_EQ would print both binary files on a
  // mismatch; the sizes above give the first hint.
  EXPECT_TRUE(built == expected) << "zelbsp's file differs from " << kExpected;

  BspLevel level;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(kExpected, "E1M1", &level, &why)) << why;
  BspCheckResult check = CheckBsp(level, 8);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();
  // Guards against a check that finds no error because it looked at hardly any points.
  EXPECT_GT(check.points_checked, 1000);
}

TEST(ZelbspTest, CommandLineFailuresExitNonZeroWithAMessageAndLeaveNoFile) {
  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/SAMPLE.WAD", SampleLevelWad());
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, "usage: zelbsp"},
      {{"-w", "SAMPLE.WAD", "E1M1"}, "usage: zelbsp"},
      {{"-w", "SAMPLE.WAD", "-x", "E1M1", "OUT.WAD"}, "unknown or incomplete option"},
      {{"-w", "SAMPLE.WAD", "MAP00", "OUT.WAD"}, "is not a level name"},
      {{"-w", "SAMPLE.WAD", "MAP01", "OUT.WAD"}, "level data not found"},
      {{"-w", "SAMPLE.WAD", "E1M2", "OUT.WAD"}, "level data not found"},
      {{"-w", "NOWHERE.WAD", "E1M1", "OUT.WAD"}, "NOWHERE.WAD"},
      {{"-w", "SAMPLE.WAD", "E1M1", "missing/OUT.WAD"},
       "cannot write \"missing/OUT.WAD\": the folder \"missing\" does not exist"},
  };
  for (const Case &c : cases) {
    std::string line;
    for (const auto &a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    RunResult r = RunProgram("zelbsp", c.args, "", dir);
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(FileExists(dir + "/OUT.WAD"));
  }
  // A level the builder refuses exits 1 with the first faulty object named
  // and leaves an existing output as it was.
  struct Refusal {
    const char *what;
    void (*damage)(TestMap &);
    std::string message;
  } refusals[] = {
      {"no sidedefs at all",
       [](TestMap &m) {
         m.sides.clear();
         for (LineDef &l : m.lines) l.sidedef1 = l.sidedef2 = -1;
       },
       "LineDef #0 has no first SideDef"},
      {"a wall turned to its missing side", [](TestMap &m) { std::swap(m.lines[5].sidedef1, m.lines[5].sidedef2); },
       "LineDef #5 has no first SideDef"},
      {"a sidedef of a missing sector", [](TestMap &m) { m.sides[7].sector = 3; },
       "SideDef #7 refers to a sector that does not exist"},
      {"a linedef of a missing sidedef", [](TestMap &m) { m.lines[9].sidedef1 = (int16_t)m.sides.size(); },
       "LineDef #9 refers to a SideDef that does not exist"},
  };
  for (const Refusal &c : refusals) {
    SCOPED_TRACE(c.what);
    TestMap m = SampleLevel();
    c.damage(m);
    WadBuilder w("IWAD");
    w.Add("E1M1").Add("THINGS", Bytes(m.things)).Add("LINEDEFS", Bytes(m.lines)).Add("SIDEDEFS", Bytes(m.sides));
    w.Add("VERTEXES", Bytes(m.vertices)).Add("SEGS").Add("SSECTORS").Add("NODES").Add("SECTORS", Bytes(m.sectors));
    w.Add("REJECT").Add("BLOCKMAP");
    w.Write(dir + "/BAD.WAD");
    // Written anew for each case, so that the comparison after the run shows whether this very run
    // touched the output.
    WriteFileBytes(dir + "/OUT.WAD", "old");
    RunResult r = RunProgram("zelbsp", {"-w", "BAD.WAD", "E1M1", "OUT.WAD"}, "", dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_EQ(ReadFileBytes(dir + "/OUT.WAD"), "old");
  }
}

// The sample level's ten lumps under a marker, with its nodes as given.
void AddLevel(WadBuilder &w, const std::string &marker, const TestMap &m) {
  // The SEGS and BLOCKMAP texts are no real tables but marks: a rebuilt level must lose them,
  // while a refused level must still carry them. The marker and its ten lumps make eleven entries.
  w.Add(marker).Add("THINGS", Bytes(m.things)).Add("LINEDEFS", Bytes(m.lines)).Add("SIDEDEFS", Bytes(m.sides));
  w.Add("VERTEXES", Bytes(m.vertices)).Add("SEGS", "old segs").Add("SSECTORS").Add("NODES");
  w.Add("SECTORS", Bytes(m.sectors)).Add("REJECT").Add("BLOCKMAP", "old blockmap");
}

// A patch of three levels between other entries: every level is rebuilt as
// a one-level run rebuilds it, every other entry stays in its place byte
// for byte, and a level the builder refuses is named and keeps its lumps.
TEST(ZelbspTest, AllRebuildsEveryLevelOfThePatchAndKeepsEveryOtherEntry) {
  std::string dir = MakeScratchDir();
  TestMap broken = SampleLevel();
  broken.sides[2].sector = 9;
  WadBuilder main("IWAD");
  AddLevel(main, "E1M1", SampleLevel());
  AddLevel(main, "E1M2", broken);
  AddLevel(main, "MAP01", SampleLevel());
  main.Write(dir + "/MAIN.WAD");
  WadBuilder patch("PWAD");
  patch.Add("TEXT1", "first");
  AddLevel(patch, "E1M1", SampleLevel());
  patch.Add("DEHACKED", "between levels");
  AddLevel(patch, "E1M2", broken);
  AddLevel(patch, "MAP01", SampleLevel());
  // Lies behind the levels, so its offset moves when their lumps change size; its contents must
  // survive the move.
  patch.Add("ENDOOM", std::string(4000, 'x'));
  patch.Write(dir + "/PATCH.WAD");
  const std::string input = patch.Bytes();

  // The one-level files to compare with.
  std::map<std::string, std::string> single;
  for (const char *level : {"E1M1", "MAP01"}) {
    RunResult r = RunProgram("zelbsp", {"-w", "MAIN.WAD", "-pw", "PATCH.WAD", level, "ONE.WAD"}, "", dir);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    single[level] = ReadFileBytes(dir + "/ONE.WAD");
  }

  struct Case {
    std::vector<std::string> options;
    // Whether ALL.WAD is replaced although one level is refused. The exit code is 1 both ways: a
    // plain run still writes the good levels, while --strict leaves the old file alone.
    bool written;
  } cases[] = {{{}, true}, {{"--strict"}, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.options.empty() ? "plain" : c.options[0]);
    WriteFileBytes(dir + "/ALL.WAD", "old");
    std::vector<std::string> args = {"-w", "MAIN.WAD", "-pw", "PATCH.WAD", "--all", "ALL.WAD"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    RunResult r = RunProgram("zelbsp", args, "", dir, {"ZEL_THREADS=3"});
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("zelbsp: E1M2: SideDef #2 refers to a sector that does not exist"), std::string::npos)
        << r.output;
    std::string out = ReadFileBytes(dir + "/ALL.WAD");
    if (!c.written) {
      EXPECT_EQ(out, "old");
      continue;
    }
    std::vector<WadEntry> got = WadDirectory(out), was = WadDirectory(input);
    ASSERT_EQ(got.size(), was.size());
    for (size_t i = 0; i < got.size(); i++) {
      SCOPED_TRACE(was[i].name);
      EXPECT_EQ(got[i].name, was[i].name);
      // Rebuilt levels: the entries of the one-level file.
      bool rebuilt = false;
      for (const auto &[level, file] : single) {
        for (size_t at = 0; at < got.size(); at++) {
          // Entry i belongs to a rebuilt level when it is the marker or one of the ten lumps after
          // it. MAP01's marker is entry 24 here, so entry 28 is its VERTEXES and is compared with
          // entry 4 of the one-level file, where the marker is entry 0. E1M2 is not in the map and
          // so falls through to the comparison with the input.
          if (got[at].name != level || i < at || i > at + 10) continue;
          rebuilt = true;
          EXPECT_EQ(LumpData(out, got[i]), LumpData(file, WadDirectory(file)[i - at]));
        }
      }
      if (!rebuilt) {
        EXPECT_EQ(LumpData(out, got[i]), LumpData(input, was[i])) << "kept byte for byte";
      }
    }
  }
}

TEST(ZelbspTest, PatchWadLevelReplacesTheMainWadsAndOutputMayBeThePatchItself) {
  if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/SAMPLE.WAD", SampleLevelWad("PWAD"));
  // Patch and output are the same file, so the run passes only if the level has been taken from
  // the patch before the patch is overwritten.
  RunResult r = RunProgram("zelbsp", {"-w", Freedoom1Path(), "-pw", "SAMPLE.WAD", "E1M1", "SAMPLE.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("saved PWAD as SAMPLE.WAD"), std::string::npos) << r.output;
  // The expected file was built from an IWAD with no patch, so equality also shows that neither
  // the input's type nor the main WAD leaks into the output.
  EXPECT_TRUE(ReadFileBytes(dir + "/SAMPLE.WAD") == ReadFileBytes(kExpected))
      << "the patch's level, rebuilt over the patch, is the sample level's file";
}

class FreedoomLevelTest : public testing::TestWithParam<std::string> {};

TEST_P(FreedoomLevelTest, RebuiltLevelPassesTheStructuralCheck) {
  if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  const std::string marker = GetParam();
  std::string dir = MakeScratchDir();
  RunResult r = RunProgram("zelbsp", {"-w", Freedoom1Path(), marker, "OUT.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  BspLevel level;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/OUT.WAD", marker, &level, &why)) << why;
  BspCheckResult check = CheckBsp(level);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();
  EXPECT_GT(check.points_checked, 0);
  // Slivers go into the test report and the printed line but do not fail the test.
  RecordProperty("slivers", check.slivers);
  printf("%s: %zu segs, %zu subsectors, %zu nodes, %d slivers\n", marker.c_str(), level.segs.size(),
         level.ssectors.size(), level.nodes.size(), check.slivers);
}

std::vector<std::string> FreedoomLevels() {
  std::vector<std::string> levels;
  for (int e = 1; e <= 4; e++)
    for (int m = 1; m <= 9; m++) levels.push_back("E" + std::to_string(e) + "M" + std::to_string(m));
  return levels;
}

// The list does not depend on the WAD being installed: the tests are registered either way and
// skip themselves when it is missing.
INSTANTIATE_TEST_SUITE_P(AllLevels, FreedoomLevelTest, testing::ValuesIn(FreedoomLevels()),
                         [](const testing::TestParamInfo<std::string> &info) { return info.param; });

// A DOOM II map rebuilds into a sound tree, and the tables built do not
// depend on the level's name: the same map stored as E1M1 gives the same.
class Freedoom2LevelTest : public testing::TestWithParam<std::string> {};

TEST_P(Freedoom2LevelTest, RebuiltMapIsSoundAndTheSameUnderAnotherName) {
  const std::string iwad = Freedoom2Path();
  if (iwad.empty()) GTEST_SKIP() << "freedoom2.wad is not installed";
  const std::string marker = GetParam();
  std::string dir = MakeScratchDir();
  RunResult r = RunProgram("zelbsp", {"-w", iwad, marker, "OUT.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  BspLevel level;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/OUT.WAD", marker, &level, &why)) << why;
  BspCheckResult check = CheckBsp(level);
  // Two stock maps hold sides whose sector references disagree with the
  // lines around them (MAP10: a 422|424 line across the ring of sector 423;
  // MAP20 fails the same check with its own nodes): sample points there have
  // no one right sector, so only those may differ.
  const std::map<std::string, std::string> ambiguous = {
      {"MAP10", "lies in sector 422 but the tree gives subsector 1145 of sector 423"},
      {"MAP20", "lies in sector 253 but the tree gives subsector"}};
  for (const std::string &error : check.errors) {
    auto known = ambiguous.find(marker);
    // MAP10's text pins the exact subsector, while MAP20's stops before the subsector number, so
    // the sector the tree gives, 268, is asked for separately. An error on another map, or with
    // other sectors, still fails.
    bool allowed = known != ambiguous.end() && error.find(known->second) != std::string::npos &&
                   (marker != "MAP20" || error.find("of sector 268") != std::string::npos);
    EXPECT_TRUE(allowed) << error;
  }
  EXPECT_GT(check.points_checked, 0);

  const char *lumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                         "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};
  std::string main_bytes = ReadFileBytes(iwad);
  WadBuilder renamed;
  renamed.Add("E1M1");
  for (const char *l : lumps) renamed.Add(l, LevelLump(main_bytes, marker, l));
  renamed.Write(dir + "/RENAMED.WAD");
  r = RunProgram("zelbsp", {"-w", iwad, "-pw", "RENAMED.WAD", "E1M1", "E1M1.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::string out = ReadFileBytes(dir + "/OUT.WAD"), e1m1 = ReadFileBytes(dir + "/E1M1.WAD");
  std::vector<WadEntry> entries = WadDirectory(out);
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[0].name, marker);
  EXPECT_EQ(WadDirectory(e1m1)[0].name, "E1M1");
  for (const char *l : lumps) EXPECT_EQ(LevelLump(out, marker, l), LevelLump(e1m1, "E1M1", l)) << l;
  // The loop compares the ten lumps one by one; equal file sizes also rule out extra bytes outside
  // them in one of the two files.
  EXPECT_EQ(out.size(), e1m1.size());
}

std::vector<std::string> Freedoom2Maps() {
  std::vector<std::string> maps;
  char name[8];
  // The comma expression fills name first and then yields it, so each push copies the fresh text
  // and the buffer can be reused. 7 gives MAP07; the text needs 6 of the 8 bytes.
  for (int n = 1; n <= 32; n++) maps.push_back((snprintf(name, sizeof name, "MAP%02d", n), name));
  return maps;
}

INSTANTIATE_TEST_SUITE_P(AllMaps, Freedoom2LevelTest, testing::ValuesIn(Freedoom2Maps()),
                         [](const testing::TestParamInfo<std::string> &info) { return info.param; });

}  // namespace
