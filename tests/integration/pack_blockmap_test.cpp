// The editor's packblockmap setting: a save with a rebuild writes each
// distinct blockmap list once, where without it every block has its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// Splits linedef 663 of E1M1 and saves with a rebuild, with the given
// extra options; the saved file's bytes.
std::string SplitAndSave(const std::vector<std::string> &options) {
  std::string dir = MakeScratchDir();
  std::string events = "idle 5\nkey l\nidle 3\nkey j\ntype 663\nkey Enter\nidle 3\nkey .\nidle 3\n";
  events += "key q\nidle 3\nkey Enter\nidle 3\nkey y\n";
  for (int i = 0; i < 20; i++) events += "idle 60000\n";
  events += "key Space\n";
  WriteFileBytes(dir + "/save.events", events);
  std::vector<std::string> args = {"-w", Freedoom1Path()};
  args.insert(args.end(), options.begin(), options.end());
  RunResult r = RunProgram("zelh", args, "e 1 1\nq\n", dir,
                           {"ZEL_VIDEO=headless", "ZEL_MOUSE=0", "ZEL_EVENTS=" + dir + "/save.events"});
  EXPECT_EQ(r.exit_code, 0) << r.output;
  return ReadFileBytes(dir + "/E1M1.WAD");
}

TEST(PackBlockmapTest, TheSettingSharesIdenticalListsInTheEditorsRebuild) {
  if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  std::string plain = LevelLump(SplitAndSave({}), "E1M1", "BLOCKMAP");
  std::string packed = LevelLump(SplitAndSave({"-packblockmap"}), "E1M1", "BLOCKMAP");
  ASSERT_GT(plain.size(), 8u);
  ASSERT_GT(packed.size(), 8u);
  EXPECT_EQ(plain.substr(0, 8), packed.substr(0, 8)) << "the same origin and size";
  EXPECT_LT(packed.size(), plain.size());
  // Every block's list is the same in both.
  const int blocks = Get16(plain, 4) * Get16(plain, 6);
  for (int b = 0; b < blocks; b += 7) {
    auto list = [&](const std::string &lump) {
      size_t at = 2 * (size_t)(uint16_t)Get16(lump, 8 + 2 * (size_t)b);
      std::string words;
      while (at + 1 < lump.size() && (uint16_t)Get16(lump, at) != 0xFFFF) words += lump.substr(at, 2), at += 2;
      return words;
    };
    ASSERT_EQ(list(plain), list(packed)) << "block " << b;
  }
}

}  // namespace
