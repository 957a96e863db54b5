// The game of new levels kept in the remembered settings: read, refused
// when it names no game, written back as the preferences left it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "edit/remembered.h"
#include "vocab/games.h"
#include "wad_builder.h"
#include "zel_fixture.h"

namespace {

// Checks that a game named in zelh.ini reaches GameSetting in lower case, that a file naming an
// unknown game leaves it null, and that saving writes the name back or omits the line when it is
// null. SetUp points XDG_CONFIG_HOME into the test's own directory before any settings are read;
// TearDown restores the variable and resets the two globals, which would otherwise carry over to
// later tests.
class RememberedGameTest : public ZelTest {
 protected:
  void SetUp() override {
    ZelTest::SetUp();
    const char *old = getenv("XDG_CONFIG_HOME");
    had = old != nullptr;
    // Copied before setenv runs, since that call may invalidate the pointer getenv returned.
    if (had) saved = old;
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    (void)!system(("mkdir -p '" + dir + "/config/zel'").c_str());
  }
  void TearDown() override {
    if (had)
      setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    GameSetting = nullptr;
    Remembered = RememberedSettings();
    ZelTest::TearDown();
  }
  bool had = false;
  std::string saved;
};

}  // namespace

TEST_F(RememberedGameTest, ReadAndWrittenBack) {
  const struct {
    const char *line;
    const char *setting;  // null: automatic
  } cases[] = {
      {"game = boom\n", "boom"},
      {"game = MBF21\n", "mbf21"},
      {"game = hexen\n", nullptr},  // the whole file is ignored
      {"grid = 32\n", nullptr},
  };
  for (const auto &c : cases) {
    GameSetting = nullptr;
    Remembered = RememberedSettings();
    WriteFileBytes(dir + "/config/zel/zelh.ini", c.line);
    ReadRememberedSettings();
    if (c.setting)
      EXPECT_STREQ(GameSetting, c.setting) << c.line;
    else
      EXPECT_EQ(GameSetting, nullptr) << c.line;
  }

  GameSetting = const_cast<char *>("doom2");
  WriteRememberedSettings();
  // The newline before the key ties the match to the start of a line.
  EXPECT_NE(ReadFileBytes(dir + "/config/zel/zelh.ini").find("\ngame = doom2\n"), std::string::npos);
  GameSetting = nullptr;
  WriteRememberedSettings();
  EXPECT_EQ(ReadFileBytes(dir + "/config/zel/zelh.ini").find("game ="), std::string::npos) << "automatic: no line";
}
