/*
 * Gives each test default settings and a scratch working directory, and afterwards closes the WAD
 * files and removes that directory.
 */
#include "zel_fixture.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "core/memory.h"
#include "edit/edition.h"
#include "shell/startup.h"
#include "wad_builder.h"
#include "wad/wads.h"
#include "core/zel.h"

void ResetProgramState() {
  CloseWadFiles();
  CurrentEdition = &ZelhEdition;
  Debug = SwapButtons = Quiet = Quieter = Expert = 0;
  // These settings are plain char pointers set to string literals, which must be neither written
  // to nor freed.
  CfgFile = const_cast<char *>("ZELH.INI");
  InitialScale = 8;
  VideoMode = 2;
  FakeCursor = Colour2 = AdditiveSelBox = 0;
  InfoShown = 1;
  MainWad = const_cast<char *>("DOOM.WAD");
  FreeMemory(PatchWads);  // the names belong to whoever appended them
  PatchWads = nullptr;
  QuickAdd = InitialGrid = RevisionTrack = 0;
  MaxNumberOfRevisions = 99;
}

void ZelTest::SetUp() {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd)) old_cwd = cwd;
  dir = MakeScratchDir();
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ResetProgramState();
}

void ZelTest::TearDown() {
  CloseWadFiles();
  // Leaves the scratch directory before it is deleted; old_cwd is empty if getcwd failed.
  if (!old_cwd.empty()) (void)!chdir(old_cwd.c_str());
  std::string cmd = "rm -rf '" + dir + "'";
  (void)!system(cmd.c_str());
}
