// Levels of every kind in the editor: DOOM II's MAPxx levels on Debian's
// freedoom2.wad, and the fourth episode of freedoom1.wad.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bsp_check.h"
#include "gfx/gfx.h"
#include "png_image.h"
#include "scripted_run.h"
#include "shot_text.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

const char kSettle[] = "idle 10\n";

class LevelKindsSession : public testing::Test {
 protected:
  void SetUp() override { dir = MakeScratchDir(); }
  void TearDown() override { (void)!system(("rm -rf '" + dir + "'").c_str()); }

  // zelh on the main WAD with the shell lines and the event script; a shot
  // of the script read back.
  bool Run(const std::string &iwad, const std::string &script, const std::string &shell,
           const std::vector<std::string> &args = {}) {
    palette = ShotPalette(ReadFileBytes(iwad));
    RunResult r = RunScripted("zelh", iwad, dir, script, shell, args);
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
  ASSERT_TRUE(Run(iwad, std::string(kSettle) + "shot map07.png\nkey q\n", "e 7\nq\n", {"-d"}));
  EXPECT_TRUE(TextAt(Shot("map07.png"), 10, 479 - 13, "Editing: MAP07.WAD", BLACK));
  const std::string log = ReadFileBytes(dir + "/ZELH.LOG");
  EXPECT_NE(log.find(": Editing MAP07...\n"), std::string::npos) << log;
  EXPECT_NE(log.find(": Finished editing MAP07...\n"), std::string::npos) << log;

  // E alone offers the maps, MAP01 first; the name typed chooses MAP03.
  ASSERT_TRUE(
      Run(iwad, std::string("shot list.png\ntype map03\nkey Enter\n") + kSettle + "shot map03.png\nkey q\n", "e\nq\n"));
  PngImage list = Shot("list.png");
  EXPECT_TRUE(TextAt(list, 166, 205, "Select an episode and a mission number:", WHITE));
  EXPECT_TRUE(TextAt(list, 156 + 13, 197 + 31, "MAP01", WHITE));
  EXPECT_TRUE(TextAt(list, 156 + 110, 197 + 30, "MAP01", BLACK));
  EXPECT_TRUE(TextAt(list, 156 + 110, 197 + 40, "MAP02", BLACK));
  EXPECT_TRUE(TextAt(Shot("map03.png"), 10, 479 - 13, "Editing: MAP03.WAD", BLACK));

  // F3 offers the maps too, the current one first in the box.
  ASSERT_TRUE(Run(
      iwad, std::string(kSettle) + "key F3\nidle 3\nkey Enter\nidle 3\nshot f3.png\nkey Esc\n" + kSettle + "key q\n",
      "e 7\nq\n"));
  PngImage f3 = Shot("f3.png");
  EXPECT_TRUE(TextAt(f3, 156 + 13, 197 + 31, "MAP07", WHITE));
  EXPECT_TRUE(TextAt(f3, 156 + 110, 197 + 30, "MAP07", BLACK));
  EXPECT_TRUE(TextAt(f3, 156 + 110, 197 + 40, "MAP08", BLACK));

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

// A designer's session on MAP01 of the DOOM II main WAD. The map opens
// centred on its middle at 1:8, so the pointer at (40, 100) is the map point
// (-572, 1270), well away from every line: F9 makes a 512 x 512 room there,
// Ins puts a thing in it that its menu makes a Super Shotgun, the room's
// east wall (at x 72: a pointer at the screen's edge would scroll the view)
// gets flags 0x3001 typed in its menu, and its sector a ceiling of 600 over
// a floor of -1000; Q saves MAP01.WAD with a rebuild.
const char kDesignSession[] =
    "idle 5\nmouse 40 100\nidle 5\n"
    "key F9\nidle 3\nkey 1\nidle 3\ntype 512\nkey Tab\ntype 512\nkey Enter\nidle 5\n"
    "key t\nidle 3\nkey Ins\nidle 5\n"
    "key Enter\nidle 3\nkey 1\nidle 3\nkey 3\nidle 3\nkey G\nidle 10\n"
    "shot shotgun.png\n"
    "key l\nidle 3\nmouse 72 100\nidle 5\n"
    "key Enter\nidle 3\nkey 1\nidle 3\nkey 1\nidle 3\nkey A\nidle 3\ntype 12289\nkey Enter\nidle 5\n"
    "key s\nidle 3\nmouse 40 100\nidle 5\n"
    "key Enter\nidle 3\nkey 2\nidle 3\ntype 600\nkey Enter\nidle 5\n"
    "key Enter\nidle 3\nkey 1\nidle 3\ntype -1000\nkey Enter\nidle 5\n"
    "key q\nidle 3\nshot savename.png\nkey Enter\nidle 3\nkey y\nidle 30000\nkey Space\n";

TEST_F(LevelKindsSession, Doom2MapDrawnSavedWithARebuildAndTestPlayed) {
  const std::string iwad = Freedoom2Path();
  if (iwad.empty()) GTEST_SKIP() << "freedoom2.wad is not installed";
  const std::string original = ReadFileBytes(iwad);
  ASSERT_TRUE(Run(iwad, kDesignSession, "e 1\nq\n"));
  EXPECT_NE(output.find("Loading patch WAD file: MAP01.WAD"), std::string::npos) << output;
  EXPECT_TRUE(TextSomewhere(Shot("shotgun.png"), "(Super Shotgun)", palette[TranslateToDoomColor(WHITE)]));
  EXPECT_TRUE(TextSomewhere(Shot("savename.png"), "MAP01.WAD", palette[TranslateToDoomColor(WHITE)]));

  const std::string saved = ReadFileBytes(dir + "/MAP01.WAD");
  std::vector<WadEntry> entries = WadDirectory(saved);
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[0].name, "MAP01");
  // The map's own objects come first and stay; the room's follow them.
  const std::string things = LevelLump(saved, "MAP01", "THINGS");
  const std::string old_things = LevelLump(original, "MAP01", "THINGS");
  ASSERT_EQ(things.size(), old_things.size() + 10);
  EXPECT_EQ(things.substr(0, old_things.size()), old_things);
  EXPECT_EQ(Get16(things, old_things.size() + 6), 82) << "the new thing is a Super Shotgun";
  const std::string linedefs = LevelLump(saved, "MAP01", "LINEDEFS");
  const size_t old_lines = LevelLump(original, "MAP01", "LINEDEFS").size() / 14;
  ASSERT_EQ(linedefs.size() / 14, old_lines + 4);
  int flagged = 0;
  for (size_t n = old_lines; n < old_lines + 4; n++) flagged += (uint16_t)Get16(linedefs, n * 14 + 4) == 0x3001;
  EXPECT_EQ(flagged, 1) << "one wall keeps the bits 0x1000 and 0x2000 through the rebuild";
  const std::string sectors = LevelLump(saved, "MAP01", "SECTORS");
  const size_t old_sectors = LevelLump(original, "MAP01", "SECTORS").size() / 26;
  ASSERT_EQ(sectors.size() / 26, old_sectors + 1);
  EXPECT_EQ(Get16(sectors, old_sectors * 26), -1000);
  EXPECT_EQ(Get16(sectors, old_sectors * 26 + 2), 600);
  BspLevel level;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/MAP01.WAD", "MAP01", &level, &why)) << why;
  EXPECT_TRUE(CheckBsp(level).errors.empty()) << CheckBsp(level).Summary();

  // Reopened as a patch and played with Ctrl+T: a stand-in engine records
  // its arguments.
  WriteFileBytes(dir + "/engine.sh", "#!/bin/sh\n: > '" + dir +
                                         "/args.txt'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + dir +
                                         "/args.txt'; done\n");
  chmod((dir + "/engine.sh").c_str(), 0755);
  RunResult r = RunScripted("zelh", iwad, dir, "idle 10\nkey t ctrl\nidle 30000\nshot played.png\nkey q\n", "e 1\nq\n",
                            {"-pw", "MAP01.WAD"}, {"ZEL_TEST_ENGINE=" + dir + "/engine.sh"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::vector<std::string> args;
  std::ifstream in(dir + "/args.txt");
  for (std::string line; std::getline(in, line);) args.push_back(line);
  ASSERT_GE(args.size(), 6u) << r.output;
  EXPECT_EQ(args[0], "-iwad");
  EXPECT_EQ(args[1], iwad);
  EXPECT_EQ(args[2], "-file");
  EXPECT_NE(args[3].find("MAP01.WAD"), std::string::npos) << args[3];
  EXPECT_EQ(std::vector<std::string>(args.end() - 2, args.end()), (std::vector<std::string>{"-warp", "1"}));
}

}  // namespace
