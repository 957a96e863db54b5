// Boom and MBF21 work on a real level in scripted sessions: the game chosen
// in the preferences, a generalized locked door built in the dialog, a
// generalized sector type, an MBF21 flag bit; the numbers in the saved file,
// the test-play command line through a recording engine, the checker's
// verdict by game, and the file played in dsda-doom.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bsp_check.h"
#include "gfx/gfx.h"
#include "png_image.h"
#include "processes.h"
#include "scripted_run.h"
#include "shot_text.h"
#include "wad_builder.h"
#include "xvfb.h"

namespace {

int32_t Get32(const std::string &b, size_t at) {
  return (int32_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 |
                   (uint32_t)(uint8_t)b[at + 3] << 24);
}
int16_t Get16(const std::string &b, size_t at) { return (int16_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8); }

// The lump of level E1M1 (or of a one-level PWAD) by name; "" when missing.
std::string E1M1Lump(const std::string &wad, const std::string &name) {
  int32_t count = Get32(wad, 4), dir = Get32(wad, 8);
  bool in_level = false;
  for (int32_t n = 0; n < count; n++) {
    size_t at = (size_t)dir + 16 * (size_t)n;
    std::string entry(wad.data() + at + 8, strnlen(wad.data() + at + 8, 8));
    if (entry == "E1M1") in_level = true;
    if (in_level && entry == name) return wad.substr((size_t)Get32(wad, at), (size_t)Get32(wad, at + 4));
  }
  return "";
}

std::vector<std::string> Lines(const std::string &path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

std::string JumpTo(int n) { return "key j\ntype " + std::to_string(n) + "\nkey Enter\nidle 3\n"; }
std::string Keys(const std::vector<std::string> &keys) {
  std::string s;
  for (const std::string &k : keys) s += "key " + k + "\n";
  return s + "idle 3\n";
}

// E1M1's door (type 1, back sector 10), a plain two-sided linedef, a plain sector.
const int kDoor = 55, kLine = 100, kSector = 20;
// D1, Open Only, Fast, Blue Keycard, keycard and skull the same.
const int kLockedDoor = 0x3800 + 6 + 32 + 16 + 128 + 512;
// Damage 10 per second, secret, on base type 0.
const int kSecretDamage = 64 + 128;

// The session: F5 sets the game to mbf21; the door's type from the dialog;
// "Block players" on a linedef; the sector's type from its dialog; Ctrl+T;
// a vertex nudged (so Q rebuilds), then Q with the rebuild.
std::string Session() {
  std::string s = "idle 5\n";
  s += Keys({"F5", "6", "4"});
  s += "key l\nidle 3\n" + JumpTo(kDoor);
  // Edit the LineDef, Change Type, Generalized... (the 15th class).
  s += Keys({"Enter", "1", "2", "F"});
  // Category: Door -> Locked Door; trigger W1 -> DR -> D1; Open Only; Fast;
  // Blue Keycard; the combination.
  s += Keys({"Left", "Down", "Left", "Left", "Down", "Right", "Down", "Right", "Right", "Down", "Right", "Right",
             "Down", "Right"});
  s += "shot dialog.png\nkey Enter\nidle 3\nshot door.png\n";
  // Flags: the 12th item, C, is "Block players".
  s += JumpTo(kLine) + Keys({"Enter", "1", "1", "C"});
  // The sector's type: the 16th item, G, is "Generalized...".
  s += "key s\nidle 3\n" + JumpTo(kSector) + Keys({"Enter", "6", "G", "Down", "Right", "Right", "Down", "Right"});
  s += "shot sdialog.png\nkey Enter\nidle 3\nshot sector.png\n";
  s += "key t ctrl\nidle 30000\nidle 5\n";
  s += "key v\nidle 3\n" + JumpTo(kLine) + "key d\nidle 2\nkey Right\nidle 2\nkey d\nidle 3\n";
  s += "key q\ntype BOOM.WAD\nkey Enter\nkey y\nidle 30000\nkey Space\n";
  return s;
}

class BoomSession : public testing::Test {
 protected:
  void SetUp() override {
    iwad_path = Freedoom1Path();
    if (iwad_path.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
    dir = MakeScratchDir();
    mkdir((dir + "/bin").c_str(), 0755);
    // A stand-in named as the engine it stands for, which records its
    // arguments one a line.
    WriteFileBytes(dir + "/bin/dsda-doom", "#!/bin/sh\n: > '" + dir +
                                               "/args.txt'\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                               dir + "/args.txt'; done\n");
    chmod((dir + "/bin/dsda-doom").c_str(), 0755);
    palette = ShotPalette(ReadFileBytes(iwad_path));
    ASSERT_EQ(palette.size(), 256u);
  }
  void TearDown() override {
    if (!dir.empty()) (void)!system(("rm -rf '" + dir + "'").c_str());
  }
  testing::AssertionResult Shows(const std::string &shot, const std::string &text, int colour) {
    PngImage img;
    if (!ReadPng(dir + "/" + shot, &img)) return testing::AssertionFailure() << "no shot " << shot;
    return TextSomewhere(img, text, palette[TranslateToDoomColor((int16_t)colour)]);
  }

  std::string iwad_path, dir;
  std::vector<uint32_t> palette;
};

TEST_F(BoomSession, TypesAndFlagsMadeInTheMenusAreSavedCheckedAndPlayed) {
  const std::string iwad = ReadFileBytes(iwad_path);
  RunResult r = RunScripted("zelh", iwad_path, dir, Session(), "e 1 1\nq\n", {},
                            {"ZEL_TEST_ENGINE=" + dir + "/bin/dsda-doom", "TMPDIR=" + dir});
  ASSERT_EQ(r.exit_code, 0) << r.output;

  // The dialog shows the number and its name as the fields stand; the
  // panels name what was made.
  EXPECT_TRUE(Shows("dialog.png", "Type: " + std::to_string(kLockedDoor), YELLOW));
  EXPECT_TRUE(Shows("dialog.png", "D1 Door (Blue Card or Skull) Open Only, fast", BLUE));
  EXPECT_TRUE(Shows("dialog.png", "< Keycard and Skullkey are same >", WHITE));
  EXPECT_TRUE(Shows("door.png", "Type : D1 Gen Locked", BLACK));
  EXPECT_TRUE(Shows("door.png", "Game: mbf21", BLACK));
  EXPECT_TRUE(Shows("sdialog.png", "Type: " + std::to_string(kSecretDamage), YELLOW));
  EXPECT_TRUE(Shows("sector.png", "Type : Gen 0 +D10 S", BLACK));
  EXPECT_TRUE(Shows("sector.png", "Damage 10/s, secret", BLUE));

  // Test-play chose the engine for the game and gave it MBF21's level.
  std::vector<std::string> args = Lines(dir + "/args.txt");
  ASSERT_GE(args.size(), 4u) << r.output;
  EXPECT_EQ(args[0], dir + "/bin/dsda-doom");
  EXPECT_EQ(std::vector<std::string>(args.end() - 5, args.end()),
            (std::vector<std::string>{"-warp", "1", "1", "-complevel", "21"}));

  // The numbers in the file, and a tree the rebuild made.
  std::string saved = ReadFileBytes(dir + "/BOOM.WAD");
  std::string lines = E1M1Lump(saved, "LINEDEFS"), sectors = E1M1Lump(saved, "SECTORS");
  std::string old_lines = E1M1Lump(iwad, "LINEDEFS");
  ASSERT_EQ(lines.size(), old_lines.size());
  EXPECT_EQ(Get16(lines, 14 * kDoor + 6), kLockedDoor);
  EXPECT_EQ(Get16(lines, 14 * kLine + 4), Get16(old_lines, 14 * kLine + 4) | 0x2000);
  EXPECT_EQ(Get16(sectors, 26 * kSector + 22), kSecretDamage);
  EXPECT_NE(E1M1Lump(saved, "NODES"), E1M1Lump(iwad, "NODES")) << "the save rebuilt the nodes";
  BspLevel bsp;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/BOOM.WAD", "E1M1", &bsp, &why)) << why;
  EXPECT_TRUE(CheckBsp(bsp, 32, false).errors.empty());

  // The checker chooses MBF21 from the flag and finds nothing to say of
  // these; checked as DOOM it names each and the engine it needs.
  RunResult as_chosen = RunProgram("zelcheck", {"-w", iwad_path, "-pw", "BOOM.WAD", "E1M1"}, "", dir);
  EXPECT_EQ(as_chosen.output.find(": types: "), std::string::npos) << as_chosen.output;
  RunResult as_doom = RunProgram("zelcheck", {"-w", iwad_path, "-pw", "BOOM.WAD", "E1M1", "--game", "doom"}, "", dir);
  for (const std::string &want :
       {"LineDef #" + std::to_string(kDoor) + " uses type " + std::to_string(kLockedDoor) +
            ", which DOOM does not define: play it with a Boom engine",
        "LineDef #" + std::to_string(kLine) +
            " uses the flag \"Block players\" (0x2000), which DOOM does not define: play it with an MBF21 engine",
        "Sector #" + std::to_string(kSector) + " uses type " + std::to_string(kSecretDamage) +
            ", which DOOM does not define: play it with a Boom engine"})
    EXPECT_NE(as_doom.output.find(want), std::string::npos) << want << "\n" << as_doom.output;
  RunResult as_boom = RunProgram("zelcheck", {"-w", iwad_path, "-pw", "BOOM.WAD", "E1M1", "--game", "boom"}, "", dir);
  EXPECT_EQ(as_boom.output.find("uses type"), std::string::npos) << as_boom.output;
  EXPECT_NE(as_boom.output.find("which Boom does not define: play it with an MBF21 engine"), std::string::npos);

  // dsda-doom at MBF21's level starts the level and quits when asked.
  if (!FileExists("/usr/games/dsda-doom") || !HaveProgram("Xvfb") || !HaveProgram("xdotool"))
    GTEST_SKIP() << "dsda-doom, Xvfb or xdotool is not installed";
  XServer x("640x480x24");
  ASSERT_TRUE(x.Running());
  ChildProcess engine;
  ASSERT_TRUE(engine.Start({"/usr/games/dsda-doom", "-iwad", iwad_path, "-file", dir + "/BOOM.WAD", "-warp", "1", "1",
                            "-complevel", "21", "-nosound", "-nomusic", "-window", "-geom", "640x480"},
                           {x.Env(), "HOME=" + dir, "SDL_AUDIODRIVER=dummy"}, dir + "/dsda.log"));
  ASSERT_NE(x.WaitForWindow(".", 30), "") << ReadFileBytes(dir + "/dsda.log");
  // The level is on the screen: most of it lit, as the start menu's and
  // the loading screen's black is not.
  auto drawn = [&]() {
    x.Run("import -window root '" + dir + "/play.png'");
    PngImage play;
    if (!ReadPng(dir + "/play.png", &play)) return false;
    int lit = 0;
    for (int y = 0; y < play.height; y++)
      for (int x0 = 0; x0 < play.width; x0++) lit += play.At(x0, y) != 0;
    return lit > play.width * play.height / 2;
  };
  EXPECT_TRUE(WaitFor(drawn, 30)) << "the engine drew the level";
  x.Run("xdotool key F10");
  x.Run("sleep 1; xdotool key y");
  int status = 0;
  ASSERT_TRUE(engine.WaitExit(30, &status)) << ReadFileBytes(dir + "/dsda.log");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(dir + "/dsda.log");
  EXPECT_NE(ReadFileBytes(dir + "/dsda.log").find("adding " + dir + "/BOOM.WAD"), std::string::npos);
}

}  // namespace

namespace {

// Every stock level: no type goes unnamed under the game it is chosen as,
// and the levels that use what only Boom defines are chosen as Boom.
TEST(StockLevelGames, EveryTypeIsKnownUnderTheChosenGame) {
  const std::string doom = Freedoom1Path(), doom2 = Freedoom2Path();
  if (doom.empty() || doom2.empty()) GTEST_SKIP() << "freedoom1.wad and freedoom2.wad are needed";
  // Found by reading the lumps: the extended types, the pass-use bit and
  // the things' deathmatch and co-op bits.
  const std::vector<std::string> boom = {"E1M8", "E2M1",  "E2M2",  "E2M4",  "E2M5",  "E2M8",  "E2M9", "E3M7",
                                         "E3M9", "MAP02", "MAP05", "MAP15", "MAP20", "MAP22", "MAP26"};
  std::vector<std::pair<std::string, std::string>> levels;
  for (int e = 1; e <= 4; e++)
    for (int m = 1; m <= 9; m++) levels.push_back({doom, "E" + std::to_string(e) + "M" + std::to_string(m)});
  for (int m = 1; m <= 32; m++) levels.push_back({doom2, (m < 10 ? "MAP0" : "MAP") + std::to_string(m)});
  ASSERT_EQ(levels.size(), 68u);
  const std::string dir = MakeScratchDir();
  for (const auto &[wad, level] : levels) {
    RunResult r = RunProgram("zelcheck", {"-w", wad, level}, "", dir);
    EXPECT_EQ(r.output.find("unknown type"), std::string::npos) << level << "\n" << r.output;
    bool is_boom = std::find(boom.begin(), boom.end(), level) != boom.end();
    EXPECT_EQ(r.output.find(level + ": game: boom\n") != std::string::npos, is_boom) << level << "\n" << r.output;
    if (!is_boom) {
      EXPECT_EQ(r.output.find(": game: "), std::string::npos) << level;
    }
  }
  (void)!system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
