// The settings zelh remembers between runs, through the real program: the
// file written on leaving the editor and read at the next start, a first
// run's grid, a damaged file, and ZELH.INI and the command line still
// winning.
#include <gtest/gtest.h>

#include <string>

#include "session_fixture.h"
#include "wad_builder.h"

namespace {

class RememberedSettings : public SessionTest {
 protected:
  RememberedSettings() : SessionTest("zelh") {}
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    unlink(SettingsPath().c_str());  // a first run
  }
  std::string SettingsPath() const { return dir + "/.config/zel/zelh.ini"; }
  // The grid the info box shows in the shot.
  testing::AssertionResult ShowsGrid(const std::string &shot, int grid) {
    return TextAt(Shot(shot), 639 - 180, 479 - 52 + 20, "Grid  : " + std::to_string(grid), BLACK);
  }
};

const char kLook[] = "idle 10\nshot look.png\n";

TEST_F(RememberedSettings, TheGridAndModeAreKeptAcrossRuns) {
  // A first run starts with grid 64 and writes it on leaving.
  RunOk(std::string(kLook) + "key t\nkey q\n");
  EXPECT_TRUE(ShowsGrid("look.png", 64));
  std::string file = ReadFileBytes(SettingsPath());
  EXPECT_NE(file.find("grid = 64\n"), std::string::npos) << file;
  EXPECT_NE(file.find("mode = 1\n"), std::string::npos) << file;
  // The second run starts with it and in Things mode; a finer grid is kept.
  RunOk(std::string(kLook) + "key g\nkey q\n");
  EXPECT_TRUE(ShowsGrid("look.png", 64));
  EXPECT_TRUE(TextSomewhere(Shot("look.png"), "select a thing.", YELLOW)) << "the editor opened in Things mode";
  RunOk(std::string(kLook) + "key q\n");
  EXPECT_TRUE(ShowsGrid("look.png", 32));
}

TEST_F(RememberedSettings, TheDefaultsOfNewObjectsAreKept) {
  WriteFileBytes(SettingsPath(), "grid = 16\nwalltexture = brick1\nfloorheight = -24\nceilingheight = 200\n");
  RunOk("key q\n");
  std::string file = ReadFileBytes(SettingsPath());
  for (const char *line : {"grid = 16\n", "walltexture = BRICK1\n", "floorheight = -24\n", "ceilingheight = 200\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line << file;
}

TEST_F(RememberedSettings, ADamagedFileIsToldInOneLineAndIgnored) {
  struct Case {
    const char *name, *text, *line;
  } cases[] = {
      {"a line without =", "grid = 16\nthis is not a setting\n",
       "Warning: the remembered settings in %s are ignored: line 2 has no '='."},
      {"a value out of range", "grid = 17\n",
       "Warning: the remembered settings in %s are ignored: line 1 is not understood."},
      {"an unknown name", "# fine\ncolour = red\n",
       "Warning: the remembered settings in %s are ignored: line 2 is not understood."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(SettingsPath(), c.text);
    RunResult r = RunOk(std::string(kLook) + "key q\n");
    char expected[512];
    snprintf(expected, sizeof expected, c.line, SettingsPath().c_str());
    EXPECT_NE(r.output.find(std::string(expected) + "\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Warning: the remembered"), r.output.rfind("Warning: the remembered")) << "one line";
    EXPECT_TRUE(ShowsGrid("look.png", 64)) << "as on a first run";
  }
}

TEST_F(RememberedSettings, ZelhIniAndTheCommandLineWin) {
  WriteFileBytes(SettingsPath(), "grid = 16\n");
  WriteFileBytes(dir + "/ZELH.INI", "grid = 128\n");
  RunOk(std::string(kLook) + "key q\n");
  EXPECT_TRUE(ShowsGrid("look.png", 128));
  WriteFileBytes(SettingsPath(), "grid = 16\n");
  RunOk(std::string(kLook) + "key q\n", "e 1 1\nq\n", {"-g", "0"});
  EXPECT_TRUE(ShowsGrid("look.png", 0));
}

// A new file is offered in the folder of the last save, kept as a whole
// path; a folder that is gone, or the current one, offers the level's name
// alone.
TEST_F(RememberedSettings, ANewFileIsOfferedWhereTheLastSaveWent) {
  ASSERT_EQ(system(("mkdir -p '" + dir + "/maps'").c_str()), 0);
  char *real = realpath(dir.c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  const std::string here = real;
  free(real);
  struct Case {
    const char *what;
    std::string savedir, expected;
  } cases[] = {
      {"the last save's folder", here + "/maps", dir + "/maps/E1M1.WAD"},
      {"a folder that is gone", here + "/gone", dir + "/E1M1.WAD"},
      {"the current folder", here, dir + "/E1M1.WAD"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    unlink((dir + "/maps/E1M1.WAD").c_str());
    unlink((dir + "/E1M1.WAD").c_str());
    WriteFileBytes(SettingsPath(), "savedir = " + c.savedir + "\n");
    RunOk("key F2\nkey Enter\nkey q\n");
    EXPECT_TRUE(FileExists(c.expected));
  }
  // A save into a folder is remembered as that folder's whole path.
  WriteFileBytes(SettingsPath(), "");
  RunOk("key F2\ntype maps/one.wad\nkey Enter\nkey q\n");
  EXPECT_TRUE(FileExists(dir + "/maps/one.wad"));
  std::string file = ReadFileBytes(SettingsPath());
  EXPECT_NE(file.find("savedir = " + here + "/maps\n"), std::string::npos) << file;
}

}  // namespace
