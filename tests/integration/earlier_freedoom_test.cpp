// Every level of Freedoom saved with a rebuild by the earlier edition's save.
// The builder writes truncated split vertices but goes on with the exact
// points of its cuts, so pieces stay on their linedefs and on the partition
// lines that made them. Every level is sound: the project's structural check
// passes (convex subsectors counted apart, as this builder only looks for
// left turns between joined segs). Where no seg of a list has segs on both sides, the line of a
// linedef or a line between two of the list's end vertices divides it, and
// two segs drawn over each other from two sectors are parted by putting one
// behind its line.
// A few of the levels play in a real engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "bsp_check.h"
#include "earlier/save.h"
#include "engine_run.h"
#include "level/levels.h"
#include "wad/wads.h"
#include "wad_builder.h"
#include "zel_fixture.h"

namespace {

struct Marker {
  int episode, mission;
  std::string Name() const { return "E" + std::to_string(episode) + "M" + std::to_string(mission); }
};

struct LevelCase {
  Marker level;
  // The check lists its first 40 findings only, and they are all convexity
  // findings, so it ends with a count of the rest.
  bool capped = false;
};

const LevelCase kLevels[] = {
    {{1, 1}},
    {{1, 2}},
    {{1, 3}},
    {{1, 4}},
    {{1, 5}},
    // Sector 390, whose lines have it on both sides, is drawn 4 units inside
    // sector 60: the strip between x = 80 and x = 84 faces both, and is
    // divided along a line from one of its corners to another.
    {{1, 6}},
    {{1, 7}},
    {{1, 8}},
    {{1, 9}},
    {{2, 1}},
    {{2, 2}},
    {{2, 3}},
    {{2, 4}},
    // Its 50 concave subsectors fill the check's list of findings.
    {{2, 5}, true},
    {{2, 6}},
    {{2, 7}},
    {{2, 8}},
    {{2, 9}},
    {{3, 1}},
    {{3, 2}},
    {{3, 3}},
    {{3, 4}},
    {{3, 5}},
    // Linedefs 845 and 863 are drawn over each other and face one side from
    // sectors 110 and 108: the seg of 845 goes behind its line.
    {{3, 6}},
    {{3, 7}},
    {{3, 8}},
    {{3, 9}},
    {{4, 1}},
    {{4, 2}},
    // Linedefs 729 and 732 meet at vertex 558 almost in line, facing sectors
    // 144 and 143: the sliver between their lines is divided along the line
    // of the wall between the sectors, whose segs lie outside it.
    {{4, 3}},
    {{4, 4}},
    {{4, 5}},
    {{4, 6}},
    {{4, 7}},
    {{4, 8}},
    {{4, 9}},
};

void PrintTo(const LevelCase &c, std::ostream *os) { *os << c.level.Name(); }
void PrintTo(const Marker &m, std::ostream *os) { *os << m.Name(); }

// Loads a level of Freedoom's main WAD; saves go to dir/OUT.WAD.
class EarlierSaveOfFreedoom : public ZelTest {
 protected:
  void SetUp() override {
    ZelTest::SetUp();
    if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
    std::string iwad = Freedoom1Path();
    CapturedOutput([&] { OpenMainWad(iwad.c_str()); });
    Expert = 1;
  }
  void TearDown() override {
    ForgetLevelData();
    Level = nullptr;
    MadeChanges = MadeMapChanges = 0;
    ZelTest::TearDown();
  }
  void Load(const Marker &level) {
    CapturedOutput([&] { ReadLevelData((int16_t)level.episode, (int16_t)level.mission); });
  }
  // Saves the loaded level with a rebuild; the output of the save.
  std::string SaveRebuilt(int16_t *result) {
    MadeChanges = MadeMapChanges = 1;
    return CapturedOutput([&] { *result = earlier::SaveLevelData("OUT.WAD"); });
  }
};

class EarlierSaveOfEachLevel : public EarlierSaveOfFreedoom, public testing::WithParamInterface<LevelCase> {};

// The loaded tables as bytes.
std::string Tables() {
  std::string t;
  t.append(reinterpret_cast<const char *>(LineDefs), NumLineDefs * sizeof(LineDef));
  t.append(reinterpret_cast<const char *>(SideDefs), NumSideDefs * sizeof(SideDef));
  t.append(reinterpret_cast<const char *>(Vertexes), NumVertexes * sizeof(Vertex));
  return t;
}

TEST_P(EarlierSaveOfEachLevel, PassesTheStructuralCheck) {
  const LevelCase &c = GetParam();
  const std::string name = c.level.Name();
  Load(c.level);
  const std::string tables = Tables();
  int16_t result = 1;
  std::string out = SaveRebuilt(&result);
  EXPECT_TRUE(Tables() == tables) << "the split vertices leave the table, whatever the outcome";

  ASSERT_EQ(result, 0) << out;
  EXPECT_EQ(MadeMapChanges, 0);
  EXPECT_STREQ(LevelLump(LUMP_NODES)->wadfile->filename, "OUT.WAD");

  BspLevel built;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/OUT.WAD", name, &built, &why)) << why;
  BspCheckResult check = CheckBsp(built);
  std::vector<std::string> faults;
  int concave = 0;
  bool capped = false;
  for (const std::string &e : check.errors) {
    if (e.find("not convex") != std::string::npos)
      concave++;
    else if (e.rfind("... and ", 0) == 0 && faults.empty())
      capped = true;
    else
      faults.push_back(e);
  }
  std::string listed;
  for (size_t i = 0; i < faults.size() && i < 10; i++) listed += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << listed;
  EXPECT_EQ(capped, c.capped) << "whether the check stopped listing its findings";
  EXPECT_GT(check.points_checked, 0);
  EXPECT_GT(built.nodes.size(), 0u);
  RecordProperty("concave_subsectors", concave);
  printf("%s: %zu segs, %zu subsectors, %zu nodes, %d concave, %zu faults\n", name.c_str(), built.segs.size(),
         built.ssectors.size(), built.nodes.size(), concave, faults.size());
}

TEST_F(EarlierSaveOfFreedoom, TheSameLevelGivesTheSameFile) {
  // Levels whose build uses each of the dividing lines found beyond the segs.
  for (const Marker &level : {Marker{1, 6}, Marker{3, 6}, Marker{4, 8}}) {
    SCOPED_TRACE(level.Name());
    std::string files[2];
    for (std::string &file : files) {
      Load(level);
      int16_t result = 1;
      std::string out = SaveRebuilt(&result);
      ASSERT_EQ(result, 0) << out;
      file = ReadFileBytes(dir + "/OUT.WAD");
      ForgetLevelData();
      CloseWadFiles();
      std::string iwad = Freedoom1Path();
      CapturedOutput([&] { OpenMainWad(iwad.c_str()); });
    }
    EXPECT_GT(files[0].size(), 0u);
    EXPECT_TRUE(files[0] == files[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, EarlierSaveOfEachLevel, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase> &info) { return info.param.level.Name(); });

// --- A real engine ---

class EarlierSaveInEngine : public EarlierSaveOfFreedoom, public testing::WithParamInterface<Marker> {};

TEST_P(EarlierSaveInEngine, RebuiltLevelPlaysAWholeDemo) {
  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom, Xvfb or freedoom1.wad is missing";
  const Marker level = GetParam();
  Load(level);
  int16_t result = 1;
  std::string out = SaveRebuilt(&result);
  ASSERT_EQ(result, 0) << out;

  EngineRun run = PlayWalk(dir, "OUT.WAD", level.episode, level.mission);
  const std::string &log = run.output;
  EXPECT_NE(log.find("adding OUT.WAD"), std::string::npos) << log;
  EXPECT_NE(log.find("timed 200 gametics"), std::string::npos) << "exit status " << run.status << "\n" << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

// Levels of each episode; E4M8 was divided along a linedef's line, E1M6
// along a line between two end vertices, E3M6 has an overlap put behind.
INSTANTIATE_TEST_SUITE_P(Freedoom, EarlierSaveInEngine,
                         testing::Values(Marker{1, 1}, Marker{2, 1}, Marker{3, 2}, Marker{4, 1}, Marker{4, 8},
                                         Marker{1, 6}, Marker{3, 6}),
                         [](const testing::TestParamInfo<Marker> &info) { return info.param.Name(); });

}  // namespace
