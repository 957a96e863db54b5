// Levels rebuilt by zelbsp, played in a real game engine (Debian's
// chocolate-doom under Xvfb): a recorded walk is played back as a timed
// demo, which loads the level, runs its play code and renders every tic.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine_run.h"
#include "wad_builder.h"

namespace {

bool RanTheWholeDemo(const EngineRun &run) { return run.output.find("timed 200 gametics") != std::string::npos; }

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
  int32_t dir_at = get32(8);
  int32_t nodes_start = get32(dir_at + 16 * 7), nodes_size = get32(dir_at + 16 * 7 + 4);
  ASSERT_GE(nodes_size, 28);
  std::string broken = sample;
  size_t root_right = (size_t)nodes_start + nodes_size - 28 + 24;
  broken[root_right] = (char)0x20;
  broken[root_right + 1] = (char)0xCE;  // 0x8000 | 20000
  WriteFileBytes(dir + "/BROKEN.WAD", broken);
  EngineRun bad = PlayWalk(dir, "BROKEN.WAD", 1, 1);
  EXPECT_FALSE(RanTheWholeDemo(bad)) << bad.output;
}

// DOOM II maps rebuilt under their MAPxx names play a long walk.
class Doom2EngineTest : public testing::TestWithParam<int> {};

TEST_P(Doom2EngineTest, RebuiltMapPlaysALongWalk) {
  if (!EngineAvailable() || Freedoom2Path().empty()) GTEST_SKIP() << "chocolate-doom, Xvfb or a Freedoom WAD is missing";
  char marker[8];
  snprintf(marker, sizeof marker, "MAP%02d", GetParam());
  std::string dir = MakeScratchDir();
  RunResult r = RunProgram("zelbsp", {"-w", Freedoom2Path(), marker, "OUT.WAD"}, "", dir);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EngineRun run = PlayWalkOn(Freedoom2Path(), dir, "OUT.WAD", 1, GetParam(), 2100);
  EXPECT_NE(run.output.find("adding OUT.WAD"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("timed 2100 gametics"), std::string::npos) << "exit status " << run.status << "\n"
                                                                        << run.output;
  EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Freedoom2, Doom2EngineTest, testing::Values(1, 12, 28),
                         [](const testing::TestParamInfo<int> &info) { return "MAP" + std::to_string(info.param); });

}  // namespace
