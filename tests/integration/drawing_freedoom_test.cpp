// Drawing mode through the real zelh on Freedoom's E1M1, headless: a room
// off an existing wall, a line across a sector, a shape inside a sector and
// a room in the void, drawn with clicks, saved with a rebuild, then checked
// by the level checker, the structural check of the tree and a real engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "bsp_check.h"
#include "engine_run.h"
#include "png_image.h"
#include "session_fixture.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

struct MapLevel {
  struct V {
    int x, y;
  };
  struct L {
    int start, end, side1, side2;
  };
  std::vector<V> vertexes;
  std::vector<L> linedefs;
  std::vector<int> side_sector;
  int sectors = 0;
  int minx = 32767, miny = 32767, maxx = -32768, maxy = -32768;

  // The sector around a point: the side facing it of the first linedef a
  // ray to the east meets; -1 in the void.
  int SectorAt(double px, double py) const {
    double best = 1e18;
    int sector = -1;
    for (const L &l : linedefs) {
      const V &a = vertexes[l.start], &b = vertexes[l.end];
      if ((a.y > py) == (b.y > py)) continue;
      double cx = a.x + (py - a.y) * (b.x - a.x) / double(b.y - a.y);
      if (cx <= px || cx >= best) continue;
      best = cx;
      bool right = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x) < 0;
      int sd = right ? l.side1 : l.side2;
      sector = sd >= 0 && sd < (int)side_sector.size() ? side_sector[sd] : -1;
    }
    return sector;
  }
};

MapLevel ReadLevel(const std::string &wad, const std::string &marker) {
  MapLevel lv;
  std::string l = LevelLump(wad, marker, "LINEDEFS"), s = LevelLump(wad, marker, "SIDEDEFS"),
              v = LevelLump(wad, marker, "VERTEXES");
  for (size_t at = 0; at + 4 <= v.size(); at += 4) lv.vertexes.push_back({Get16(v, at), Get16(v, at + 2)});
  for (size_t at = 0; at + 14 <= l.size(); at += 14) {
    MapLevel::L ld{Get16(l, at), Get16(l, at + 2), Get16(l, at + 10), Get16(l, at + 12)};
    lv.linedefs.push_back(ld);
    for (int n : {ld.start, ld.end}) {
      lv.minx = std::min(lv.minx, lv.vertexes[n].x), lv.maxx = std::max(lv.maxx, lv.vertexes[n].x);
      lv.miny = std::min(lv.miny, lv.vertexes[n].y), lv.maxy = std::max(lv.maxy, lv.vertexes[n].y);
    }
  }
  for (size_t at = 0; at + 30 <= s.size(); at += 30) lv.side_sector.push_back(Get16(s, at + 28));
  lv.sectors = (int)LevelLump(wad, marker, "SECTORS").size() / 26;
  return lv;
}

// The editor's view of the 640 x 480 screen: map point (ox, oy) at the map
// area's centre, scale map units a pixel.
const int kCentreX = (639 - 185) / 2, kCentreY = (479 - 18) / 2 + 18 + 19;
struct View {
  int ox, oy, scale;
  int Sx(int x) const { return (x - ox) / scale + kCentreX; }
  int Sy(int y) const { return (oy - y) / scale + kCentreY; }
  bool OnMap(int x, int y) const { return Sx(x) > 8 && Sx(x) < 639 - 194 && Sy(y) > 27 && Sy(y) < 479 - 27; }
};

// Builds the event script of a session: the view is followed as the script
// moves it, so that clicks land on exact map points.
class Script {
 public:
  explicit Script(View v) : view_(v) {}
  // Centres the view on map point (x, y) at scale 2 (Alt+2 zooms about the
  // pointer), from the view at scale 8.
  bool ZoomTo(int x, int y) {
    if (!view_.OnMap(x, y)) return false;
    int sx = view_.Sx(x), sy = view_.Sy(y);
    o_ << "mouse " << sx << " " << sy << " 0\nidle 2\nkey 2 alt\nidle 5\n";
    view_ = {view_.ox + (sx - kCentreX) * view_.scale, view_.oy + (kCentreY - sy) * view_.scale, 2};
    return view_.ox == x && view_.oy == y;
  }
  // Back to scale 8 about the centre.
  void ZoomOut() {
    o_ << "mouse " << kCentreX << " " << kCentreY << " 0\nidle 2\nkey 8 alt\nidle 5\n";
    view_.scale = 8;
  }
  void Click(int x, int y) {
    o_ << "mouse " << view_.Sx(x) << " " << view_.Sy(y) << " 0\nidle 2\nmouse " << view_.Sx(x) << " " << view_.Sy(y)
       << " 1\nidle 2\nmouse " << view_.Sx(x) << " " << view_.Sy(y) << " 0\nidle 2\n";
  }
  void Move(int x, int y) { o_ << "mouse " << view_.Sx(x) << " " << view_.Sy(y) << " 0\nidle 5\n"; }
  void Line(const std::string &line) { o_ << line << "\n"; }
  std::string Text() const { return o_.str(); }

 private:
  View view_;
  std::ostringstream o_;
};

class DrawingSession : public SessionTest {
 protected:
  DrawingSession() : SessionTest("zelh") {}
};

// The checker's report on a level of the main WAD plus a patch.
std::string CheckerReport(const std::string &dir, const std::string &iwad_path, const std::string &patch) {
  RunResult r = RunProgram("zelcheck", {"-w", iwad_path, "-pw", patch, "E1M1"}, "", dir);
  return r.output;
}

TEST_F(DrawingSession, FourShapesDrawnOnE1M1SaveCheckAndPlay) {
  const MapLevel before = ReadLevel(iwad, "E1M1");
  ASSERT_GT(before.sectors, 106);
  // The places, found on E1M1 beforehand: the east wall at x = 2560 (y -448
  // to 320) of sector 53 with the void east of it; sector 56, from (768,
  // 640) to (960, 1408); the void east of x = 2700.
  ASSERT_EQ(before.SectorAt(2500.5, 96.5), 53);
  ASSERT_EQ(before.SectorAt(2624.5, 96.5), -1);
  ASSERT_EQ(before.SectorAt(864.5, 1000.5), 56);
  ASSERT_EQ(before.SectorAt(2816.5, -288.5), -1);
  View opening{(before.minx + before.maxx) / 2, (before.miny + before.maxy) / 2, 8};
  Script s(opening);
  s.Line("mouse 200 200 0\nidle 5\nkey d ctrl\nidle 5");
  // A room in the void: four corners, then the first again.
  ASSERT_TRUE(s.ZoomTo(2816, -288));
  for (auto p : {MapLevel::V{2752, -352}, {2880, -352}, {2880, -224}, {2752, -224}}) s.Click(p.x, p.y);
  s.Move(2752, -352);
  s.Line("shot rubber.png");
  s.Click(2752, -352);
  s.ZoomOut();
  // A room off the wall: two clicks on the wall, two in the void.
  ASSERT_TRUE(s.ZoomTo(2560, 96));
  for (auto p : {MapLevel::V{2560, 0}, {2688, 0}, {2688, 192}, {2560, 192}}) s.Click(p.x, p.y);
  s.ZoomOut();
  // A line across sector 56, from wall to wall.
  ASSERT_TRUE(s.ZoomTo(864, 1088));
  s.Click(768, 1024);
  s.Click(960, 1024);
  // A shape inside the northern part: a platform.
  for (auto p : {MapLevel::V{832, 1152}, {896, 1152}, {896, 1216}, {832, 1216}, {832, 1152}}) s.Click(p.x, p.y);
  s.Line("idle 5\nshot inside.png");
  s.Line("key d ctrl\nidle 5\nshot drawn.png");
  s.Line("key q\ntype OUT.WAD\nkey Enter\nkey y\nidle 30000\nkey Space");
  RunResult r = RunOk(s.Text());

  // While drawing, the info box said so and the rubber line's length showed
  // (from the last corner back to the first, 128).
  PngImage rubber = Shot("rubber.png");
  EXPECT_TRUE(TextSomewhere(rubber, "128", LIGHTCYAN));
  EXPECT_TRUE(TextAt(rubber, 639 - 180, 479 - 52 + 30, "LMode : [Draw]", BLACK));
  PngImage drawn = Shot("drawn.png");
  EXPECT_TRUE(TextAt(drawn, 639 - 180, 479 - 52 + 30, "LMode : [Mark/Unmark]", BLACK));

  const std::string out = ReadFileBytes(dir + "/OUT.WAD");
  ASSERT_EQ(out.substr(0, 4), "PWAD") << r.output;
  const MapLevel after = ReadLevel(out, "E1M1");
  EXPECT_EQ(after.sectors, before.sectors + 4);
  struct Place {
    const char *what;
    double x, y;
    int sector;  // -2: a sector added by the drawing
  } places[] = {
      {"the room off the wall", 2624.5, 96.5, -2},
      {"the old room beside it", 2500.5, 96.5, 53},
      {"the south part of sector 56", 864.5, 900.5, 56},
      {"the north part of sector 56", 864.5, 1100.5, -2},
      {"the platform", 864.5, 1184.5, -2},
      {"the room in the void", 2816.5, -288.5, -2},
      {"the void beside it", 2950.5, -288.5, -1},
  };
  std::vector<int> added;
  for (const Place &p : places) {
    SCOPED_TRACE(p.what);
    int sector = after.SectorAt(p.x, p.y);
    if (p.sector == -2) {
      EXPECT_GE(sector, before.sectors);
      added.push_back(sector);
    } else {
      EXPECT_EQ(sector, p.sector);
    }
  }
  std::sort(added.begin(), added.end());
  EXPECT_EQ(std::unique(added.begin(), added.end()), added.end()) << "each shape is a sector of its own";
  // A one-sided linedef has its sidedef first.
  for (size_t l = 0; l < after.linedefs.size(); l++)
    EXPECT_FALSE(after.linedefs[l].side1 < 0 && after.linedefs[l].side2 >= 0) << "linedef " << l;

  // The checker finds nothing, closed sectors included, as on E1M1 itself.
  std::string report = CheckerReport(dir, iwad_path, "OUT.WAD");
  EXPECT_NE(report.find("E1M1: 0 fatal, 0 warnings"), std::string::npos) << report;
  EXPECT_EQ(report.find("not closed"), std::string::npos) << report;

  BspLevel bsp;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/OUT.WAD", "E1M1", &bsp, &why)) << why;
  BspCheckResult check = CheckBsp(bsp);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();

  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom or Xvfb is missing";
  EngineRun run = PlayWalk(dir, "OUT.WAD");
  EXPECT_NE(run.output.find("timed 200 gametics"), std::string::npos) << "status " << run.status << "\n" << run.output;
}

TEST_F(DrawingSession, BackspaceTakesAPointBackAndTheDrawingIsOneUndoStep) {
  const MapLevel before = ReadLevel(iwad, "E1M1");
  View opening{(before.minx + before.maxx) / 2, (before.miny + before.maxy) / 2, 8};
  // A stray third point taken back with Backspace; the room still has four
  // walls. Saved, it is one sector more.
  auto room = [&](Script &s) {
    ASSERT_TRUE(s.ZoomTo(2816, -288));
    s.Line("key d ctrl\nidle 5");
    s.Click(2752, -352);
    s.Click(2880, -352);
    s.Click(2944, -160);
    s.Line("key Backspace\nidle 5");
    for (auto p : {MapLevel::V{2880, -224}, {2752, -224}, {2752, -352}}) s.Click(p.x, p.y);
    s.Line("key d ctrl\nidle 5");
  };
  Script drawn(opening);
  room(drawn);
  drawn.Line("key q\ntype ROOM.WAD\nkey Enter\nkey y\nidle 30000\nkey Space");
  RunOk(drawn.Text());
  const MapLevel after = ReadLevel(ReadFileBytes(dir + "/ROOM.WAD"), "E1M1");
  EXPECT_EQ(after.sectors, before.sectors + 1);
  EXPECT_EQ(after.linedefs.size(), before.linedefs.size() + 4);
  // One Ctrl+Z takes the whole room back: the level is as loaded, so Q
  // leaves without a question (the script would otherwise run out).
  Script undone(opening);
  room(undone);
  undone.Line("key z ctrl\nidle 5\nkey q");
  RunOk(undone.Text());
}

}  // namespace
