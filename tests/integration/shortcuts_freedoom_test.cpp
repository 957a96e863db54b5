// The keys of today's editors through the real zelh on Freedoom's E1M1,
// headless: the mouse wheel, Ctrl+wheel, Ctrl+Home and the Modes menu's
// "Zoom to fit", Ctrl+S and Ctrl+A.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_run.h"
#include "session_fixture.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

class ShortcutSession : public SessionTest {
 protected:
  ShortcutSession() : SessionTest("zelh") {}
  testing::AssertionResult Shows(const std::string &shot, int line, const std::string &text) {
    return TextAt(Shot(shot), 639 - 180, 479 - 52 + 10 * line, text, BLACK);
  }
};

const char kSettle[] = "idle 10\n";
// The screen row and column of the view's centre.
const int kCentreX = (639 - 185) / 2, kCentreY = (479 - 18) / 2 + 18 + 19;

struct MapBounds {
  int minx = 32767, miny = 32767, maxx = -32768, maxy = -32768;
};
// E1M1's bounds over the vertices its linedefs use, as the editor opens it.
MapBounds LevelBounds(const std::string &wad) {
  std::string l = LevelLump(wad, "E1M1", "LINEDEFS"), v = LevelLump(wad, "E1M1", "VERTEXES");
  MapBounds b;
  for (size_t at = 0; at + 14 <= l.size(); at += 14)
    for (int end : {0, 2}) {
      int n = Get16(l, at + end), x = Get16(v, 4 * n), y = Get16(v, 4 * n + 2);
      b.minx = std::min(b.minx, x), b.maxx = std::max(b.maxx, x);
      b.miny = std::min(b.miny, y), b.maxy = std::max(b.maxy, y);
    }
  return b;
}

TEST_F(ShortcutSession, TheWheelZoomsAboutThePointerAndWithCtrlChangesTheGrid) {
  RememberGrid(dir, 64);
  // The pointer rests on map point (p, q); each zoom keeps it there.
  RunOk(std::string("mouse 120 160\n") + kSettle + "shot before.png\nwheel 1\n" + kSettle + "shot in.png\n" +
        "wheel -3\n" + kSettle + "shot out.png\nshift ctrl\nwheel -1\n" + kSettle + "shot coarser.png\nwheel 5\n" +
        kSettle + "shot finest.png\nshift\nkey q\n");
  struct Case {
    const char *shot;
    int line;
    const char *text;
  } cases[] = {
      {"before.png", 1, "Scale : 1:8"}, {"in.png", 1, "Scale : 1:7"},      {"out.png", 1, "Scale : 1:10"},
      {"out.png", 2, "Grid  : 64"},     {"coarser.png", 2, "Grid  : 128"}, {"coarser.png", 1, "Scale : 1:10"},
      {"finest.png", 2, "Grid  : 8"},  // stops at 8 rather than passing to no grid
  };
  for (const Case &c : cases) EXPECT_TRUE(Shows(c.shot, c.line, c.text)) << c.shot << ": " << c.text;
  // The map point under the pointer stays where it was at every scale.
  MapBounds b = LevelBounds(iwad);
  int x = (b.minx + b.maxx) / 2 + (120 - kCentreX) * 8, y = (b.miny + b.maxy) / 2 + (kCentreY - 160) * 8;
  std::string xy = "X,Y   : " + std::to_string(x) + "," + std::to_string(y);
  for (const char *shot : {"before.png", "in.png", "out.png"}) EXPECT_TRUE(Shows(shot, 0, xy)) << shot;
}

TEST_F(ShortcutSession, CtrlHomeAndZoomToFitShowTheWholeMap) {
  // Zoomed in far, then fitted; the menu item does the same.
  RunOk(std::string("mouse 300 300\nkey 1 alt\n") + kSettle + "key Home ctrl\n" + kSettle + "shot key.png\n" +
        "key 1 alt\n" + kSettle + "key m alt\ntype z\n" + kSettle + "shot menu.png\nkey q\n");
  // E1M1 is about 3650 x 3200 units: 1:9 is the closest scale at which it fits.
  MapBounds b = LevelBounds(iwad);
  int scale = 1;
  while ((b.maxx - b.minx) / scale > 454 - 16 || (b.maxy - b.miny) / scale > 442 - 16) scale++;
  EXPECT_EQ(scale, 9);
  PngImage key = Shot("key.png"), menu = Shot("menu.png");
  EXPECT_TRUE(Shows("key.png", 1, "Scale : 1:9"));
  EXPECT_TRUE(Shows("menu.png", 1, "Scale : 1:9"));
  // Every corner of the map is inside the map area: lines reach near each
  // edge of the bounds' box but not past the area.
  auto drawn_columns = [&](const PngImage &img, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; x++)
      for (int y = 19; y < 479 - 19; y++)
        if (img.At(x, y) != Colour(BLACK)) n++;
    return n;
  };
  EXPECT_EQ(drawn_columns(key, 0, 4), 0) << "nothing cut at the left edge";
  EXPECT_EQ(drawn_columns(key, 450, 454), 0) << "nothing cut at the right edge";
  EXPECT_GT(drawn_columns(key, 4, 40), 0);
  EXPECT_GT(drawn_columns(key, 410, 450), 0);
  for (int x = 0; x < 454; x++)
    for (int y = 19; y < 479 - 19; y++) ASSERT_EQ(key.At(x, y), menu.At(x, y)) << x << "," << y;
}

TEST_F(ShortcutSession, CtrlSSavesAsF2Does) {
  // A thing dragged, then Ctrl+S with the file name: the file is the one F2
  // writes for the same drag.
  // J puts the pointer on thing 0 at the view's centre; the right button
  // drags it 3 pixels east.
  const std::string drag =
      "key t\nkey j\ntype 0\nkey Enter\nidle 10\nmouse 227 267 0\nidle 1\nmouse 227 267 2\nidle 1\n"
      "mouse 230 267 2\nidle 1\nmouse 230 267 0\nidle 1\n";
  RunOk(drag + "key s ctrl\ntype CTRL.WAD\nkey Enter\n" + kSettle + "key q\n");
  RunOk(drag + "key F2\ntype F2.WAD\nkey Enter\n" + kSettle + "key q\n");
  ASSERT_TRUE(FileExists(dir + "/CTRL.WAD"));
  EXPECT_EQ(ReadFileBytes(dir + "/CTRL.WAD"), ReadFileBytes(dir + "/F2.WAD"));
  EXPECT_NE(LevelLump(ReadFileBytes(dir + "/CTRL.WAD"), "E1M1", "THINGS"), LevelLump(iwad, "E1M1", "THINGS"))
      << "the drag moved the thing";
}

TEST_F(ShortcutSession, CtrlASelectsEveryObjectOfTheMode) {
  // Every thing selected and deleted: the saved level has none left, and
  // its linedefs are untouched.
  RunOk("key t\n" + std::string(kSettle) + "key a ctrl\n" + kSettle + "key Del\n" + kSettle +
        "key q\ntype OUT.WAD\nkey Enter\n" + kSettle);
  std::string out = ReadFileBytes(dir + "/OUT.WAD");
  ASSERT_EQ(out.substr(0, 4), "PWAD");
  EXPECT_EQ(LevelLump(out, "E1M1", "THINGS").size(), 0u);
  EXPECT_EQ(LevelLump(out, "E1M1", "LINEDEFS"), LevelLump(iwad, "E1M1", "LINEDEFS"));
}

TEST_F(ShortcutSession, ASectorCopiedInE1M1IsPastedWholeIntoE1M2) {
  // Sector 56 of E1M1 (192 x 768, four walls) copied with Ctrl+C; in the
  // same run E1M2 is opened and the copy pasted into its void east of the
  // opening view's centre (map point 2228, -876 on E1M2).
  const int sectors = (int)LevelLump(iwad, "E1M2", "SECTORS").size() / 26;
  const int linedefs = (int)LevelLump(iwad, "E1M2", "LINEDEFS").size() / 14;
  RunResult r = RunOk("key s\nkey j\ntype 56\nkey Enter\n" + std::string(kSettle) + "key c ctrl\nkey q\n" +
                          "mouse 355 267 0\n" + kSettle + "key v ctrl\n" + kSettle + "shot pasted.png\n" +
                          "key q\ntype OUT.WAD\nkey Enter\nkey y\nidle 30000\nkey Space\n",
                      "e 1 1\ne 1 2\nq\n");
  std::string out = ReadFileBytes(dir + "/OUT.WAD");
  ASSERT_EQ(out.substr(0, 4), "PWAD") << r.output;
  EXPECT_EQ((int)LevelLump(out, "E1M2", "SECTORS").size() / 26, sectors + 1);
  EXPECT_EQ((int)LevelLump(out, "E1M2", "LINEDEFS").size() / 14, linedefs + 4);
  // The pasted sector is closed and the level as sound as before.
  RunResult check = RunProgram("zelcheck", {"-w", iwad_path, "-pw", "OUT.WAD", "E1M2"}, "", dir);
  EXPECT_NE(check.output.find("E1M2: 0 fatal, 0 warnings"), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("not closed"), std::string::npos) << check.output;
  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom or Xvfb is missing";
  EngineRun run = PlayWalk(dir, "OUT.WAD", 1, 2);
  EXPECT_NE(run.output.find("timed 200 gametics"), std::string::npos) << "status " << run.status << "\n" << run.output;
}

}  // namespace
