// The shell's dump of an entry whose directory size is damaged.
#include <gtest/gtest.h>

#include <string>

#include "wad/wads.h"
#include "wad/wadutils.h"
#include "wad_builder.h"
#include "zel_fixture.h"

namespace {

class DumpDamagedTest : public ZelTest {};

TEST_F(DumpDamagedTest, NegativeSizeIsReportedNotDumpedEmpty) {
  WadBuilder main("IWAD");
  main.Add("GOOD", "ab").Add("BAD", "cd");
  std::string bytes = main.Bytes();
  // The second directory entry's size field, 16 bytes per entry after the data.
  size_t dir = 12 + 4;
  size_t size_field = dir + 16 + 4;
  bytes.replace(size_field, 4, Le32(-5));
  WriteFileBytes("MAIN.WAD", bytes);
  CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  EXPECT_EQ(CapturedOutput([] { DumpDirectoryEntry(stdout, "BAD"); }),
            "Contents of entry BAD (size = -5 bytes):\n[Entry size is negative: nothing to dump]\n");
  EXPECT_EQ(CapturedOutput([] { DumpDirectoryEntry(stdout, "GOOD"); }),
            "Contents of entry GOOD (size = 2 bytes):\n0000:  61 62   ab\n");
}

}  // namespace
