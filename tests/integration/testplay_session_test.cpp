// Test-play through the real programs: Ctrl+T in zelh (headless, scripted)
// and zelbsp --play, with ZEL_TEST_ENGINE naming a stand-in engine written
// here that records its arguments and copies the file it is given, and once
// with a real engine (chocolate-doom under Xvfb) playing a timed demo.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bsp_check.h"
#include "engine_run.h"
#include "gfx/gfx.h"
#include "png_image.h"
#include "scripted_run.h"
#include "shot_text.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

int32_t Get32(const std::string &b, size_t at) {
  return (int32_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 |
                   (uint32_t)(uint8_t)b[at + 3] << 24);
}

// A lump by name (the first of that name); "" when missing.
std::string LumpOf(const std::string &wad, const std::string &name, size_t after = 0) {
  if (wad.size() < 12) return "";
  int32_t count = Get32(wad, 4), dir = Get32(wad, 8);
  for (int32_t n = (int32_t)after; n < count; n++) {
    size_t at = (size_t)dir + 16 * (size_t)n;
    if (std::string(wad.data() + at + 8, strnlen(wad.data() + at + 8, 8)) == name)
      return wad.substr((size_t)Get32(wad, at), (size_t)Get32(wad, at + 4));
  }
  return "";
}
// A lump of level E1M1 in a WAD that holds other entries too.
std::string E1M1Lump(const std::string &wad, const std::string &name) {
  int32_t count = Get32(wad, 4), dir = Get32(wad, 8);
  for (int32_t n = 0; n < count; n++)
    if (std::string(wad.data() + dir + 16 * n + 8, strnlen(wad.data() + dir + 16 * n + 8, 8)) == "E1M1")
      return LumpOf(wad, name, (size_t)n + 1);
  return "";
}

std::vector<std::string> Lines(const std::string &path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// The names in a directory, without the dot files the test harness uses.
std::set<std::string> Listing(const std::string &dir) {
  std::set<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.') names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

// The build's own polls for Esc use up idle lines; this many covers E1M1.
const char kWaitOutTheBuild[] = "idle 30000\n";
const char kCtrlT[] = "idle 10\nshot before.png\nkey t ctrl\n";

class TestPlaySession : public testing::Test {
 protected:
  void SetUp() override {
    iwad_path = Freedoom1Path();
    if (iwad_path.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
    dir = MakeScratchDir();
    tmp = dir + "/tmp";
    mkdir(tmp.c_str(), 0700);
    // The stand-in engine: its name and arguments one a line, the file
    // before -warp copied, the temporary directory listed while it runs.
    // A non-zero status: the engine's own business, no notice.
    WriteFileBytes(dir + "/engine.sh",
                   "#!/bin/sh\n"
                   "out='" +
                       dir +
                       "'\n"
                       ": > \"$out/args.txt\"\n"
                       "for a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\" >> \"$out/args.txt\"; done\n"
                       "prev=\n"
                       "for a in \"$@\"; do\n"
                       "  if [ \"$a\" = -warp ]; then cp \"$prev\" \"$out/played.wad\"; fi\n"
                       "  prev=$a\n"
                       "done\n"
                       "ls \"$TMPDIR\" > \"$out/tmp-while-playing.txt\"\n"
                       "exit 3\n");
    chmod((dir + "/engine.sh").c_str(), 0755);
    palette = ShotPalette(ReadFileBytes(iwad_path));
    ASSERT_EQ(palette.size(), 256u);
  }
  void TearDown() override {
    if (!dir.empty()) (void)!system(("rm -rf '" + dir + "'").c_str());
  }

  // zelh on the main WAD, E1M1 opened by the shell, the script's input.
  RunResult Zelh(const std::string &script, const std::string &engine, std::vector<std::string> args = {}) {
    return RunScripted("zelh", iwad_path, dir, script, "e 1 1\nq\n", args,
                       {"TMPDIR=" + tmp, "ZEL_TEST_ENGINE=" + engine});
  }

  // Whether text is drawn at (x, y) in the colour: every pixel its glyphs set.
  testing::AssertionResult TextAt(const std::string &shot, int x, int y, const std::string &text, int colour) {
    PngImage img;
    if (!ReadPng(dir + "/" + shot, &img)) return testing::AssertionFailure() << "no shot " << shot;
    return ::TextAt(img, x, y, text, palette[TranslateToDoomColor((int16_t)colour)]);
  }
  // A two-line notice as the editor places it in the middle of the screen.
  testing::AssertionResult NoticeShows(const std::string &shot, const std::string &line1, const std::string &line2) {
    size_t longest = std::max<size_t>(30, std::max(line1.size(), line2.size()));
    int x0 = (639 - 22 - (int)longest * 8) / 2, y0 = (479 - 53) / 2;
    testing::AssertionResult first = TextAt(shot, x0 + 10, y0 + 8, line1, WHITE);
    if (!first) return first;
    return TextAt(shot, x0 + 10, y0 + 18, line2, WHITE);
  }

  std::string iwad_path, dir, tmp;
  std::vector<uint32_t> palette;
};

TEST_F(TestPlaySession, CtrlTPlaysTheFileASaveWithARebuildWritesAndDeletesItAfterwards) {
  WadBuilder patch;
  patch.Add("ZELTEST", "a lump of the patch");
  patch.Write(dir + "/PATCH.WAD");
  const std::set<std::string> before = Listing(dir);
  RunResult r =
      Zelh(std::string(kCtrlT) + kWaitOutTheBuild + "shot back.png\nkey q\n", dir + "/engine.sh", {"-pw", "PATCH.WAD"});
  // A notice would have taken the Q, and the script's end would then have
  // stopped the program.
  ASSERT_EQ(r.exit_code, 0) << r.output;

  std::vector<std::string> args = Lines(dir + "/args.txt");
  ASSERT_EQ(args.size(), 9u) << r.output;
  EXPECT_EQ(args[0], dir + "/engine.sh");
  EXPECT_EQ(args[1], "-iwad");
  EXPECT_EQ(args[2], iwad_path);
  EXPECT_EQ(args[3], "-file");
  EXPECT_TRUE(args[4] == "PATCH.WAD" || args[4] == dir + "/PATCH.WAD") << args[4];
  const std::string temp = args[5];
  EXPECT_EQ(temp.rfind(tmp + "/", 0), 0u) << temp << ": not in TMPDIR";
  EXPECT_EQ(temp.substr(temp.size() - 4), ".wad") << "engines load a file as a WAD by its ending";
  EXPECT_EQ(std::vector<std::string>(args.begin() + 6, args.end()), (std::vector<std::string>{"-warp", "1", "1"}));
  EXPECT_EQ(Lines(dir + "/tmp-while-playing.txt"), std::vector<std::string>{temp.substr(tmp.size() + 1)});
  EXPECT_TRUE(Listing(tmp).empty()) << "the temporary file is deleted";

  // The played file is exactly what zelbsp (the save with a rebuild) writes.
  std::string played = ReadFileBytes(dir + "/played.wad");
  RunResult z = RunProgram("zelbsp", {"-w", iwad_path, "E1M1", "REF.WAD"}, "", tmp);
  ASSERT_EQ(z.exit_code, 0) << z.output;
  EXPECT_TRUE(played == ReadFileBytes(tmp + "/REF.WAD")) << "the played file differs from a rebuild's";
  remove((tmp + "/REF.WAD").c_str());

  // No file of the user's was written; the editor went on and Q left
  // without a question, since nothing had changed.
  std::set<std::string> after = Listing(dir);
  for (const char *ours : {"args.txt", "played.wad", "tmp-while-playing.txt", "events.txt", "before.png", "back.png"})
    after.erase(ours);
  EXPECT_EQ(after, before);
  PngImage shown, back;
  ASSERT_TRUE(ReadPng(dir + "/before.png", &shown) && ReadPng(dir + "/back.png", &back));
  EXPECT_TRUE(shown.rgb == back.rgb) << "the screen is redrawn as it was, the progress box gone";
}

TEST_F(TestPlaySession, AnEditedLevelIsPlayedAsItIsAndItsChangesStayUnsaved) {
  // A thing inserted in Things mode: a change that needs no rebuild to save.
  const std::string iwad = ReadFileBytes(iwad_path);
  RunResult r = Zelh(
      std::string("idle 5\nkey t\nidle 3\nkey Ins\n") + kCtrlT + kWaitOutTheBuild + "key q\ntype OUT.WAD\nkey Enter\n",
      dir + "/engine.sh");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::string played = ReadFileBytes(dir + "/played.wad");
  EXPECT_EQ(LumpOf(played, "THINGS").size(), E1M1Lump(iwad, "THINGS").size() + 10) << "the new thing is played";
  BspLevel bsp;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/played.wad", "E1M1", &bsp, &why)) << why;
  BspCheckResult check = CheckBsp(bsp, 16);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();

  // Q still saw the change (it asked for a file), and the save copied the
  // node lumps from the main WAD: the master directory was left alone.
  std::string out = ReadFileBytes(dir + "/OUT.WAD");
  ASSERT_FALSE(out.empty()) << "the change was still unsaved after test-play";
  EXPECT_EQ(E1M1Lump(out, "THINGS"), LumpOf(played, "THINGS"));
  EXPECT_EQ(E1M1Lump(out, "NODES"), E1M1Lump(iwad, "NODES"));
  EXPECT_EQ(E1M1Lump(out, "SEGS"), E1M1Lump(iwad, "SEGS"));
}

// A main WAD whose E1M1 has no linedef: there is nothing to divide.
std::string LevelWithoutLines(const std::string &iwad) {
  std::string things = Le16(128) + Le16(128) + Le16(90) + Le16(1) + Le16(7);
  std::string sectors = Le16(0) + Le16(128) + Name8("FLOOR4_8") + Name8("CEIL3_5") + Le16(160) + Le16(0) + Le16(0);
  WadBuilder w("IWAD");
  w.Add("PLAYPAL", LumpOf(iwad, "PLAYPAL"));
  w.Add("E1M1").Add("THINGS", things).Add("LINEDEFS").Add("SIDEDEFS");
  w.Add("VERTEXES", Le16(0) + Le16(0) + Le16(64) + Le16(64)).Add("SEGS").Add("SSECTORS").Add("NODES");
  w.Add("SECTORS", sectors).Add("REJECT", std::string(1, '\0')).Add("BLOCKMAP");
  return w.Bytes();
}

TEST_F(TestPlaySession, WhatStopsATestPlayIsToldAndTheEditorGoesOn) {
  WriteFileBytes(dir + "/NOTPROG", "not a program\n");
  chmod((dir + "/NOTPROG").c_str(), 0755);
  WriteFileBytes(dir + "/EMPTY.WAD", LevelWithoutLines(ReadFileBytes(iwad_path)));
  struct Case {
    const char *name;
    std::string engine, main_wad;
    bool builds;
    std::string line1, line2;
  } cases[] = {
      {"the engine named is not there", "no-such-engine", iwad_path, false,
       "Test-play: the game engine was not found:", "ZEL_TEST_ENGINE=no-such-engine"},
      {"the engine does not start", "./NOTPROG", iwad_path, true,
       "Test-play: the game engine could not be started:", "./NOTPROG: Exec format error"},
      {"the build fails", dir + "/engine.sh", dir + "/EMPTY.WAD", true,
       "Test-play: the level could not be built:", "Couldn't pick nodeline!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    iwad_path = c.main_wad;
    remove((dir + "/notice.png").c_str());
    std::string wait = c.builds ? kWaitOutTheBuild : "";
    // A notice takes the next key; the editor then takes Q.
    RunResult r =
        Zelh(std::string(kCtrlT) + wait + "shot notice.png\nkey Space\nidle 5\nshot back.png\nkey q\n", c.engine);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(NoticeShows("notice.png", c.line1, c.line2));
    PngImage shown, back;
    ASSERT_TRUE(ReadPng(dir + "/before.png", &shown) && ReadPng(dir + "/back.png", &back));
    EXPECT_TRUE(shown.rgb == back.rgb) << "the screen is redrawn as it was";
    EXPECT_FALSE(FileExists(dir + "/args.txt")) << "no engine ran";
    EXPECT_TRUE(Listing(tmp).empty()) << "no temporary file is left";
  }
}

TEST_F(TestPlaySession, ZelbspPlayRunsTheEngineOnTheFileItWrote) {
  RunResult r = RunProgram("zelbsp", {"-w", iwad_path, "E1M1", "OUT.WAD", "--play"}, "", dir,
                           {"ZEL_TEST_ENGINE=" + dir + "/engine.sh", "TMPDIR=" + tmp});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(Lines(dir + "/args.txt"),
            (std::vector<std::string>{dir + "/engine.sh", "-iwad", iwad_path, "-file", "OUT.WAD", "-warp", "1", "1"}));
  EXPECT_TRUE(ReadFileBytes(dir + "/played.wad") == ReadFileBytes(dir + "/OUT.WAD"));

  // Without an engine the file is still written, and the exit status says
  // that the play did not happen.
  remove((dir + "/OUT.WAD").c_str());
  r = RunProgram("zelbsp", {"-w", iwad_path, "E1M1", "OUT.WAD", "--play"}, "", dir, {"ZEL_TEST_ENGINE=no-such-engine"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("zelbsp: the game engine was not found: ZEL_TEST_ENGINE=no-such-engine"), std::string::npos)
      << r.output;
  EXPECT_TRUE(FileExists(dir + "/OUT.WAD"));
}

TEST_F(TestPlaySession, ARealEngineUnderXvfbPlaysADemoOnTheTestedLevel) {
  const char engine[] = "/usr/games/chocolate-doom";
  if (!FileExists(engine) || system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "chocolate-doom or xvfb-run is missing";
  WriteFileBytes(dir + "/walk.lmp", WalkDemo(1, 1, 200));
  // The engine as test-play starts it, with what a test run needs added.
  WriteFileBytes(dir + "/play.sh", "#!/bin/sh\ncd '" + dir + "' && HOME='" + dir +
                                       "' SDL_AUDIODRIVER=dummy exec timeout 120 xvfb-run -a -s '-screen 0 "
                                       "640x480x24' " +
                                       engine +
                                       " \"$@\" -timedemo walk.lmp -nosound -nomusic -nograbmouse -nogui -window "
                                       "> engine.log 2>&1\n");
  chmod((dir + "/play.sh").c_str(), 0755);
  RunResult r = Zelh(std::string(kCtrlT) + kWaitOutTheBuild + "key q\n", dir + "/play.sh");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::string log = ReadFileBytes(dir + "/engine.log");
  EXPECT_NE(log.find("adding " + tmp + "/zel-E1M1-"), std::string::npos) << log;
  EXPECT_NE(log.find("timed 200 gametics"), std::string::npos) << "the whole demo ran\n" << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  EXPECT_TRUE(Listing(tmp).empty()) << "the temporary file is deleted";
}

}  // namespace

namespace {

TEST_F(TestPlaySession, PlayFromThePointerMovesTheStartInThePlayedFileOnly) {
  // Alt+T chooses skill 4; Ctrl+Shift+T then plays with the player 1 start
  // at the map point under the pointer (200, 200).
  std::string iwad = ReadFileBytes(iwad_path);
  std::string l = LevelLump(iwad, "E1M1", "LINEDEFS"), v = LevelLump(iwad, "E1M1", "VERTEXES");
  int minx = 32767, miny = 32767, maxx = -32768, maxy = -32768;
  for (size_t at = 0; at + 14 <= l.size(); at += 14)
    for (int end : {0, 2}) {
      int n = Get16(l, at + end), x = Get16(v, 4 * n), y = Get16(v, 4 * n + 2);
      minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
    }
  const int px = (minx + maxx) / 2 + (200 - 227) * 8, py = (miny + maxy) / 2 + (267 - 200) * 8;
  RunResult r = Zelh(
      "idle 5\nkey t alt\nidle 5\nshot menu.png\nkey 4\nidle 5\nmouse 200 200 0\nidle 5\n"
      "key t ctrl shift\n" +
          std::string(kWaitOutTheBuild) + "idle 5\nkey q\n",
      dir + "/engine.sh");
  ASSERT_EQ(r.exit_code, 0) << "Q left without a question: the level is unchanged\n" << r.output;
  std::vector<std::string> args = Lines(dir + "/args.txt");
  ASSERT_GE(args.size(), 4u) << r.output;
  EXPECT_EQ(std::vector<std::string>(args.end() - 5, args.end()),
            (std::vector<std::string>{"-warp", "1", "1", "-skill", "4"}));
  std::string played = LevelLump(ReadFileBytes(dir + "/played.wad"), "E1M1", "THINGS");
  std::string things = LevelLump(iwad, "E1M1", "THINGS");
  ASSERT_EQ(played.size(), things.size());
  int moved = 0;
  for (size_t at = 0; at + 10 <= things.size(); at += 10) {
    if (Get16(things, at + 6) != 1) {
      EXPECT_EQ(played.substr(at, 10), things.substr(at, 10)) << "thing " << at / 10;
      continue;
    }
    moved++;
    EXPECT_EQ(Get16(played, at), px);
    EXPECT_EQ(Get16(played, at + 2), py);
    EXPECT_EQ(Get16(played, at + 4), Get16(things, at + 4)) << "facing the way it faced";
  }
  EXPECT_EQ(moved, 1);
  // The skill is remembered.
  EXPECT_NE(ReadFileBytes(dir + "/.config/zel/zelh.ini").find("skill = 4\n"), std::string::npos);
}

}  // namespace
