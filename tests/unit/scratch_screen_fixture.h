// The headless screen with the program's state reset, run in a scratch
// working directory of its own where the swapper keeps its files.
#ifndef ZEL_TESTS_SCRATCH_SCREEN_FIXTURE_H
#define ZEL_TESTS_SCRATCH_SCREEN_FIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "level/levels.h"
#include "level/swapmem.h"
#include "menus_fixture.h"
#include "core/zel.h"
#include "wad_builder.h"
#include "zel_fixture.h"

class ScratchScreenTest : public ScreenTest {
 protected:
  std::string dir, old_cwd;

  void SetUp() override {
    ResetProgramState();
    ScreenTest::SetUp();
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) old_cwd = cwd;
    dir = MakeScratchDir();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    InitSwap();
  }
  // The level goes, and with it the swap files, before the directory.
  void TearDown() override {
    ForgetLevelData();
    MadeChanges = MadeMapChanges = 0;
    ScreenTest::TearDown();
    if (!old_cwd.empty()) (void)!chdir(old_cwd.c_str());
    (void)!system(("rm -rf '" + dir + "'").c_str());
  }
};

#endif
