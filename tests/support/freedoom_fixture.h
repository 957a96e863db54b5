// A test of the real programs on Debian's freedoom1.wad, in a scratch
// directory of its own; skipped when the WAD is not installed.
#ifndef ZEL_TESTS_FREEDOOM_FIXTURE_H
#define ZEL_TESTS_FREEDOOM_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "wad_builder.h"

class FreedoomTest : public testing::Test {
 protected:
  std::string iwad_path, dir;
  std::string iwad;  // the main WAD's bytes

  // A fixture that adds to this returns when IsSkipped().
  void SetUp() override {
    iwad_path = Freedoom1Path();
    if (iwad_path.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
    dir = MakeScratchDir();
    iwad = ReadFileBytes(iwad_path);
  }
  void TearDown() override {
    if (!dir.empty()) (void)!system(("rm -rf '" + dir + "'").c_str());
  }
};

#endif
