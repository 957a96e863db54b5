// Levels of every kind in the editor: DOOM II's MAPxx levels on Debian's
// freedoom2.wad, and the fourth episode of freedoom1.wad.
#include <gtest/gtest.h>

#include <string>

#include "gfx/gfx.h"
#include "png_image.h"
#include "scripted_run.h"
#include "shot_text.h"
#include "wad_builder.h"

namespace {

const char kSettle[] = "idle 10\n";

class LevelKindsSession : public testing::Test {
 protected:
  void SetUp() override { dir = MakeScratchDir(); }
  void TearDown() override { (void)!system(("rm -rf '" + dir + "'").c_str()); }

  // zelh on the main WAD with the shell lines and the event script; a shot
  // of the script read back.
  bool Run(const std::string &iwad, const std::string &script, const std::string &shell) {
    palette = ShotPalette(ReadFileBytes(iwad));
    RunResult r = RunScripted("zelh", iwad, dir, script, shell);
    output = r.output;
    EXPECT_EQ(r.exit_code, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    return r.exit_code == 0;
  }
  PngImage Shot(const std::string &name) {
    PngImage img;
    EXPECT_TRUE(ReadPng(dir + "/" + name, &img)) << name;
    return img;
  }
  testing::AssertionResult TextAt(const PngImage &img, int x, int y, const std::string &text, int colour) {
    return ::TextAt(img, x, y, text, palette[TranslateToDoomColor((int16_t)colour)]);
  }

  std::string dir, output;
  std::vector<uint32_t> palette;
};

TEST_F(LevelKindsSession, Doom2MapsAreOpenedByNumberAndByTheList) {
  const std::string iwad = Freedoom2Path();
  if (iwad.empty()) GTEST_SKIP() << "freedoom2.wad is not installed";
  ASSERT_TRUE(Run(iwad, std::string(kSettle) + "shot map07.png\nkey q\n", "e 7\nq\n"));
  EXPECT_TRUE(TextAt(Shot("map07.png"), 10, 479 - 13, "Editing: MAP07.WAD", BLACK));

  // E alone offers the maps, MAP01 first; the name typed chooses MAP03.
  ASSERT_TRUE(Run(iwad, std::string("shot list.png\ntype map03\nkey Enter\n") + kSettle + "shot map03.png\nkey q\n",
                  "e\nq\n"));
  PngImage list = Shot("list.png");
  EXPECT_TRUE(TextAt(list, 166, 205, "Select an episode and a mission number:", WHITE));
  EXPECT_TRUE(TextAt(list, 156 + 13, 197 + 31, "MAP01", WHITE));
  EXPECT_TRUE(TextAt(list, 156 + 110, 197 + 30, "MAP01", BLACK));
  EXPECT_TRUE(TextAt(list, 156 + 110, 197 + 40, "MAP02", BLACK));
  EXPECT_TRUE(TextAt(Shot("map03.png"), 10, 479 - 13, "Editing: MAP03.WAD", BLACK));

  // A MAPxx name works too.
  ASSERT_TRUE(Run(iwad, std::string(kSettle) + "shot map12.png\nkey q\n", "e MAP12\nq\n"));
  EXPECT_TRUE(TextAt(Shot("map12.png"), 10, 479 - 13, "Editing: MAP12.WAD", BLACK));
}

TEST_F(LevelKindsSession, FourthEpisodeOfADoomGame) {
  const std::string iwad = Freedoom1Path();
  if (iwad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  ASSERT_TRUE(Run(iwad, std::string(kSettle) + "shot e4m1.png\nkey q\n", "e 4 1\nq\n"));
  EXPECT_TRUE(TextAt(Shot("e4m1.png"), 10, 479 - 13, "Editing: E4M1.WAD", BLACK));
}

}  // namespace
