// The map editor through the real zelh on Freedoom's E1M1, headless, driven
// by event scripts: what it draws (checked in the pixels of its shots
// against the level decoded here on its own), what it sounds, and the files
// it saves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bsp_check.h"
#include "engine_run.h"
#include "gfx/gfx.h"
#include "png_image.h"
#include "session_fixture.h"
#include "vocab/things.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// A level as the editor numbers it: vertices that no linedef uses dropped.
struct Level {
  struct V {
    int x, y;
  };
  struct L {
    int start, end, flags, type, tag, side1, side2;
  };
  struct S {
    int sector;
  };
  struct Sec {
    int floorh, ceilh, light, special, tag;
  };
  struct T {
    int x, y, angle, type, when;
  };
  std::vector<V> vertexes;
  std::vector<L> linedefs;
  std::vector<S> sidedefs;
  std::vector<Sec> sectors;
  std::vector<T> things;
  int minx = 32767, miny = 32767, maxx = -32768, maxy = -32768;
};

Level DecodeLevel(const std::string &wad, const std::string &marker) {
  Level lv;
  std::string t = LevelLump(wad, marker, "THINGS"), l = LevelLump(wad, marker, "LINEDEFS"),
              s = LevelLump(wad, marker, "SIDEDEFS"), v = LevelLump(wad, marker, "VERTEXES"),
              sec = LevelLump(wad, marker, "SECTORS");
  for (size_t at = 0; at + 10 <= t.size(); at += 10)
    lv.things.push_back({Get16(t, at), Get16(t, at + 2), Get16(t, at + 4), Get16(t, at + 6), Get16(t, at + 8)});
  std::vector<Level::V> all;
  for (size_t at = 0; at + 4 <= v.size(); at += 4) all.push_back({Get16(v, at), Get16(v, at + 2)});
  std::vector<int> number(all.size(), -1);
  for (size_t at = 0; at + 14 <= l.size(); at += 14) {
    number[Get16(l, at)] = 0;
    number[Get16(l, at + 2)] = 0;
  }
  for (size_t n = 0; n < all.size(); n++) {
    if (number[n] < 0) continue;
    number[n] = (int)lv.vertexes.size();
    lv.vertexes.push_back(all[n]);
    lv.minx = std::min(lv.minx, all[n].x), lv.maxx = std::max(lv.maxx, all[n].x);
    lv.miny = std::min(lv.miny, all[n].y), lv.maxy = std::max(lv.maxy, all[n].y);
  }
  for (size_t at = 0; at + 14 <= l.size(); at += 14)
    lv.linedefs.push_back({number[Get16(l, at)], number[Get16(l, at + 2)], Get16(l, at + 4), Get16(l, at + 6),
                           Get16(l, at + 8), Get16(l, at + 10), Get16(l, at + 12)});
  for (size_t at = 0; at + 30 <= s.size(); at += 30) lv.sidedefs.push_back({Get16(s, at + 28)});
  for (size_t at = 0; at + 26 <= sec.size(); at += 26)
    lv.sectors.push_back(
        {Get16(sec, at), Get16(sec, at + 2), Get16(sec, at + 20), Get16(sec, at + 22), Get16(sec, at + 24)});
  return lv;
}

// The 640 x 480 screen's geometry and the view the editor opens a level with.
const int kCentreX = (639 - 185) / 2, kCentreY = (479 - 18) / 2 + 18;
struct View {
  int origx, origy, scale;
  // Map to screen: the map area starts 19 rows down.
  int Sx(int x) const { return (x - origx) / scale + kCentreX; }
  int Sy(int y) const { return (origy - y) / scale + kCentreY + 19; }
};
View OpeningView(const Level &lv) { return {(lv.minx + lv.maxx) / 2, (lv.miny + lv.maxy) / 2, 8}; }

double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
  double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

class EditorSession : public SessionTest {
 protected:
  EditorSession() : SessionTest("zelh") {}
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    e1m1 = DecodeLevel(iwad, "E1M1");
  }

  // Text centred between x0 and x1 as CenterScreenText places it.
  testing::AssertionResult CentredTextAt(const PngImage &img, int x0, int x1, int y, const std::string &text,
                                         int colour) {
    return TextAt(img, x0 + (x1 - x0) / 2 - (int)text.size() * 8 / 2, y, text, colour);
  }

  int Count(const std::vector<std::string> &lines, const std::string &line) {
    return (int)std::count(lines.begin(), lines.end(), line);
  }

  Level e1m1;
};

// Lines that settle the screen before a shot: the loop draws what a key
// changed in the next iteration, after its one poll, and the boxes a
// command opened use up a poll each as they show the pointer again.
const char kSettle[] = "idle 10\n";
// Answers the rebuild question yes and waits out the build's own polls for
// Esc, then the key that closes its box.
const char kRebuildYes[] = "key y\nidle 30000\nkey Space\n";

TEST_F(EditorSession, OpenedByTheShellAndByTheLevelList) {
  RunResult r = RunOk(std::string(kSettle) + "shot e1m1.png\nkey q\n");
  EXPECT_NE(r.output.find("Switching to graphics mode..."), std::string::npos);
  PngImage img = Shot("e1m1.png");
  EXPECT_TRUE(TextAt(img, 20, 4, "File  Edit  Search  Modes  Misc  Objects  Check", WHITE));
  EXPECT_TRUE(TextAt(img, 639 - 45, 4, "Help", WHITE));
  EXPECT_TRUE(TextAt(img, 10, 479 - 13, "Editing: E1M1.WAD", BLACK));
  EXPECT_TRUE(TextAt(img, 639 - 180, 479 - 42, "Scale : 1:8", BLACK));
  EXPECT_TRUE(TextAt(img, 639 - 180, 479 - 32, "Grid  : 0", BLACK));
  EXPECT_TRUE(TextAt(img, 639 - 180, 479 - 22, "LMode : [Mark/Unmark]", BLACK));
  EXPECT_TRUE(TextAt(img, 639 - 180, 479 - 12, "RMode : [Drag & Drop]", BLACK));

  // E without numbers lists the levels; the name typed chooses E1M3.
  r = RunOk(std::string("shot list.png\ntype e1m3\nkey Enter\n") + kSettle + "shot e1m3.png\nkey q\n", "e\nq\n");
  img = Shot("list.png");
  // The list box: 27 text columns for the long prompt, centred; the
  // current level offered.
  EXPECT_TRUE(TextAt(img, 166, 205, "Select an episode and a mission number:", WHITE));
  EXPECT_TRUE(TextAt(img, 156 + 13, 197 + 31, "E1M1", WHITE));
  PngImage e1m3 = Shot("e1m3.png");
  EXPECT_TRUE(TextAt(e1m3, 10, 479 - 13, "Editing: E1M3.WAD", BLACK));
  // A cancelled choice goes back to the shell without opening anything.
  r = RunOk("key Esc\n", "e\nq\n");
  EXPECT_NE(r.output.find("Goodbye..."), std::string::npos);
}

// Where the map of a level is drawn, in screen pixels, with the places that
// other drawings may cover: the pointer's arrow and the current object's
// highlight.
struct MapPicture {
  const Level &lv;
  View view;
  struct Seg {
    double x0, y0, x1, y1;
  };
  std::vector<Seg> lines;        // every linedef on the screen
  std::vector<Seg> highlighted;  // drawn over by the current object's highlight
  double pointer_x = kCentreX, pointer_y = kCentreY;

  MapPicture(const Level &l, View v) : lv(l), view(v) {
    for (const Level::L &ld : lv.linedefs)
      lines.push_back({(double)view.Sx(lv.vertexes[ld.start].x), (double)view.Sy(lv.vertexes[ld.start].y),
                       (double)view.Sx(lv.vertexes[ld.end].x), (double)view.Sy(lv.vertexes[ld.end].y)});
  }
  int SectorOf(int side) const {
    if (side < 0 || side >= (int)lv.sidedefs.size()) return -1;
    int s = lv.sidedefs[side].sector;
    return s >= 0 && s < (int)lv.sectors.size() ? s : -1;
  }
  void HighlightSector(int sector, bool with_tags) {
    for (size_t n = 0; n < lv.linedefs.size(); n++)
      if (SectorOf(lv.linedefs[n].side1) == sector || SectorOf(lv.linedefs[n].side2) == sector)
        highlighted.push_back(lines[n]);
    if (with_tags && lv.sectors[sector].tag > 0)
      for (size_t n = 0; n < lv.linedefs.size(); n++)
        if (lv.linedefs[n].tag == lv.sectors[sector].tag) highlighted.push_back(lines[n]);
  }
  void HighlightLineDef(int n) {
    highlighted.push_back(lines[n]);
    if (lv.linedefs[n].tag > 0)
      for (size_t s = 0; s < lv.sectors.size(); s++)
        if (lv.sectors[s].tag == lv.linedefs[n].tag) HighlightSector((int)s, false);
  }
  bool InMapArea(double x, double y) const { return x >= 3 && x <= 639 - 189 && y >= 22 && y <= 479 - 22; }
  bool Covered(double x, double y, double margin) const {
    if (x >= pointer_x - margin && x <= pointer_x + 10 + margin && y >= pointer_y - margin &&
        y <= pointer_y + 16 + margin)
      return true;
    for (const Seg &h : highlighted)
      if (SegmentDistance(x, y, h.x0, h.y0, h.x1, h.y1) < margin + 2) return true;
    return false;
  }
  // Midpoints of linedefs that no other drawing comes near: things' crosses
  // and circles (radius in map units, 0 for the small crosses), vertex
  // circles when drawn, other linedefs.
  std::vector<int> ClearLineDefs(bool vertex_circles, bool thing_radii) const {
    std::vector<int> out;
    for (size_t n = 0; n < lines.size(); n++) {
      const Seg &l = lines[n];
      double mx = (l.x0 + l.x1) / 2, my = (l.y0 + l.y1) / 2;
      if (std::hypot(l.x1 - l.x0, l.y1 - l.y0) < 10 || !InMapArea(mx, my) || Covered(mx, my, 4)) continue;
      bool clear = true;
      for (size_t k = 0; k < lines.size() && clear; k++)
        if (k != n && SegmentDistance(mx, my, lines[k].x0, lines[k].y0, lines[k].x1, lines[k].y1) < 3) clear = false;
      for (const Level::T &t : lv.things) {
        if (!clear) break;
        double r = (thing_radii ? GetThingRadius((int16_t)t.type) : 10) / (double)view.scale;
        if (std::hypot(mx - view.Sx(t.x), my - view.Sy(t.y)) < r + 3) clear = false;
      }
      if (vertex_circles)
        for (const Level::V &v : lv.vertexes)
          if (clear && std::hypot(mx - view.Sx(v.x), my - view.Sy(v.y)) < 6) clear = false;
      if (clear) out.push_back((int)n);
    }
    return out;
  }
  bool Near(const PngImage &img, double x, double y, uint32_t rgb) const {
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++)
        if (img.At((int)std::lround(x) + dx, (int)std::lround(y) + dy) == rgb) return true;
    return false;
  }
};

// For each colour, how many clear linedefs should show it and how many do.
struct ColourTally {
  std::map<int, int> expected, shown;
  void Add(int colour, bool ok) {
    expected[colour]++;
    if (ok) shown[colour]++;
  }
};

TEST_F(EditorSession, EveryModeDrawnWithItsColours) {
  const int colours[] = {WHITE, LIGHTGRAY, LIGHTMAGENTA, LIGHTGREEN, LIGHTRED, LIGHTCYAN, YELLOW, GREEN};
  for (int a : colours)
    for (int b : colours) ASSERT_TRUE(a == b || Colour(a) != Colour(b)) << "the palette tells the colours apart";
  // The pointer goes where no object lies, so that each mode keeps the
  // object it starts with as the current one.
  RunOk(std::string("mouse 440 30\n") + kSettle + "shot vertices.png\nkey t\n" + kSettle + "shot things.png\nkey l\n" +
        kSettle + "shot linedefs.png\nkey s\n" + kSettle + "shot sectors.png\nkey q\n");
  const Level &lv = e1m1;
  View view = OpeningView(lv);
  auto line_colour = [&](const MapPicture &pic, int mode, const Level::L &ld) {
    int plain = (ld.flags & 1) ? WHITE : LIGHTGRAY;
    if (mode == 'T') return plain;
    if (mode == 'V') return (int)LIGHTGRAY;
    if (mode == 'L')
      return ld.type > 0 && ld.tag > 0 ? LIGHTMAGENTA : ld.type > 0 ? LIGHTGREEN : ld.tag > 0 ? LIGHTRED : plain;
    int s1 = pic.SectorOf(ld.side1), colour;
    colour = s1 < 0 ? LIGHTRED : lv.sectors[s1].tag > 0 ? LIGHTGREEN : lv.sectors[s1].special > 0 ? LIGHTCYAN : plain;
    if (ld.side2 >= 0 && ld.side2 < (int)lv.sidedefs.size()) {
      int s2 = pic.SectorOf(ld.side2);
      if (s2 < 0)
        colour = LIGHTRED;
      else if (lv.sectors[s2].tag > 0)
        colour = LIGHTGREEN;
      else if (lv.sectors[s2].special > 0)
        colour = LIGHTCYAN;
    }
    return colour;
  };
  struct Mode {
    int key;
    const char *shot;
    std::vector<int> colours_seen;  // colours each at least a few clear linedefs show
  } modes[] = {
      {'V', "vertices.png", {LIGHTGRAY}},
      {'T', "things.png", {WHITE, LIGHTGRAY}},
      {'L', "linedefs.png", {WHITE, LIGHTGRAY, LIGHTGREEN, LIGHTMAGENTA}},  // E1M1 has no tag without a type
      {'S', "sectors.png", {WHITE, LIGHTGRAY, LIGHTGREEN, LIGHTCYAN}},
  };
  for (const Mode &m : modes) {
    SCOPED_TRACE(m.shot);
    PngImage img = Shot(m.shot);
    MapPicture pic(lv, view);
    pic.pointer_x = 440, pic.pointer_y = 30;
    // A mode change makes object 0 current (nothing lies under the pointer).
    if (m.key == 'L') pic.HighlightLineDef(0);
    if (m.key == 'S') pic.HighlightSector(0, true);
    if (m.key == 'T') {
      double r = GetThingRadius((int16_t)lv.things[0].type) * 1.5 / view.scale;
      double x = view.Sx(lv.things[0].x), y = view.Sy(lv.things[0].y);
      pic.highlighted.push_back({x - r, y - r, x + r, y - r});
      pic.highlighted.push_back({x - r, y + r, x + r, y + r});
      pic.highlighted.push_back({x - r, y - r, x - r, y + r});
      pic.highlighted.push_back({x + r, y - r, x + r, y + r});
    }
    ColourTally tally;
    for (int n : pic.ClearLineDefs(m.key == 'V', m.key == 'T')) {
      const MapPicture::Seg &l = pic.lines[n];
      int colour = line_colour(pic, m.key, lv.linedefs[n]);
      tally.Add(colour, pic.Near(img, (l.x0 + l.x1) / 2, (l.y0 + l.y1) / 2, Colour(colour)));
    }
    for (int c : m.colours_seen) EXPECT_GE(tally.expected[c], 2) << "too few clear linedefs of colour " << c;
    for (const auto &e : tally.expected) EXPECT_EQ(tally.shown[e.first], e.second) << "linedefs of colour " << e.first;

    if (m.key == 'V') {
      // A light green circle of 20 map units (2 pixels at 1:8) round each vertex.
      int checked = 0, shown = 0;
      for (const Level::V &v : lv.vertexes) {
        double x = view.Sx(v.x), y = view.Sy(v.y);
        if (!pic.InMapArea(x + 2, y) || !pic.InMapArea(x - 2, y) || pic.Covered(x, y, 4)) continue;
        bool clear = true;
        for (const Level::T &t : lv.things)
          if (std::hypot(x - view.Sx(t.x), y - view.Sy(t.y)) < 5) clear = false;
        if (!clear) continue;
        checked++;
        if (img.At((int)x + 2, (int)y) == Colour(LIGHTGREEN) && img.At((int)x - 2, (int)y) == Colour(LIGHTGREEN))
          shown++;
      }
      EXPECT_GT(checked, 100);
      EXPECT_EQ(shown, checked) << "vertex circles";
    }
    // Things: in Things mode the centre of each cross in the type's colour;
    // elsewhere small light grey crosses.
    int checked = 0, shown = 0;
    for (size_t n = 0; n < lv.things.size(); n++) {
      const Level::T &t = lv.things[n];
      double x = view.Sx(t.x), y = view.Sy(t.y);
      if (!pic.InMapArea(x, y) || pic.Covered(x, y, 3)) continue;
      bool clear = true;
      for (size_t k = n + 1; k < lv.things.size(); k++) {
        double r = (m.key == 'T' ? GetThingRadius((int16_t)lv.things[k].type) : 10) / (double)view.scale;
        if (std::hypot(x - view.Sx(lv.things[k].x), y - view.Sy(lv.things[k].y)) < r + 2) clear = false;
      }
      if (!clear) continue;
      checked++;
      int colour = m.key == 'T' ? GetThingColour((int16_t)t.type) : int(LIGHTGRAY);
      if (img.At((int)x, (int)y) == Colour(colour)) shown++;
    }
    EXPECT_GT(checked, 20);
    EXPECT_EQ(shown, checked) << "thing crosses";
  }
}

TEST_F(EditorSession, HelpScreenAndInfoBox) {
  RunOk(std::string("key t\n") + kSettle + "key F1\nidle 1\nshot help.png\nkey Space\nmouse 100 100\n" + kSettle +
        "shot info.png\nkey Backspace\n" + kSettle + "shot stamp.png\nkey q\n");
  PngImage help = Shot("help.png");
  const int xr = 639 - 196;
  const std::string title = "ZEL/h: DOOM level editor, version 1.0";
  EXPECT_TRUE(TextAt(help, 10 + (xr - 10) / 2 - (int)title.size() * 4, 29 + 6 - 4, title, WHITE));
  EXPECT_EQ(help.At(12, 30), Colour(BLUE));
  EXPECT_TRUE(TextAt(help, 10 + (xr - 10) / 2 - 13 * 4, 41 + 6 - 4, "(Help Screen)", YELLOW));
  EXPECT_TRUE(CentredTextAt(help, 10, xr, 64, "Use the mouse to move around.  The map will scroll", BLACK));
  EXPECT_TRUE(CentredTextAt(help, 10, xr, 89, "Other useful keys are...", WHITE));
  EXPECT_TRUE(TextAt(help, 10, 104, " Q  : Save and Exit        ESC : Exit w/o Saving      ", BLUE));
  // The Enter line of Things mode, with the drawn Enter key.
  EXPECT_TRUE(
      TextAt(help, 10, 144, std::string("<\xC4\xD9") + " : Edit an object       BSK : Toggle Stamp         ", BLUE));
  EXPECT_TRUE(TextAt(help, 10, 204, "        SPACE : Change Movement / Scroll Speed        ", BLUE));
  EXPECT_TRUE(CentredTextAt(help, 10, xr, 254, " shift+Left Mouse Button : Stretch a selection box", BLACK));
  EXPECT_TRUE(CentredTextAt(help, 10, xr, 349, "quickly set the scale to 1:11 through 1:20!           ", YELLOW));
  EXPECT_TRUE(CentredTextAt(help, 10, xr, 364 + 7 - 4, "If you need more help, READ THE DAMN DOCUMENTATION!", YELLOW));
  EXPECT_TRUE(CentredTextAt(help, 10, xr, 479 - 39, "Press any key to return to the map...", RED));

  // The info box follows the pointer: the map point under (100, 100).
  const View view = OpeningView(e1m1);
  PngImage info = Shot("info.png");
  std::string xy = "X,Y   : " + std::to_string(view.origx + (100 - kCentreX) * 8) + "," +
                   std::to_string(view.origy + (kCentreY - 100 + 19) * 8);
  EXPECT_TRUE(TextAt(info, 639 - 180, 479 - 52, xy, BLACK));
  EXPECT_TRUE(TextAt(info, 639 - 180, 479 - 22, "LMode : [Mark/Unmark]", BLACK));
  EXPECT_TRUE(TextAt(info, 10, 479 - 13, "Editing: E1M1.WAD", BLACK));
  // Backspace in Things mode turns the left button into a stamp at once.
  EXPECT_TRUE(TextAt(Shot("stamp.png"), 639 - 180, 479 - 22, "LMode : [Stamp]", BLACK));
}

TEST_F(EditorSession, NextPreviousAndJumpPutThePointerOnTheObject) {
  RunOk(std::string("key j\ntype 100\nkey Enter\n") + kSettle + "shot j100.png\nkey n\n" + kSettle +
        "shot n101.png\nkey p\nkey p\n" + kSettle + "shot p99.png\nkey j\ntype 694\nkey Enter\n" + kSettle +
        "shot last.png\nkey n\n" + kSettle + "shot wrapped.png\nkey q\n");
  auto at_vertex = [&](const char *shot, int n) {
    std::string xy = "X,Y   : " + std::to_string(e1m1.vertexes[n].x) + "," + std::to_string(e1m1.vertexes[n].y);
    return TextAt(Shot(shot), 639 - 180, 479 - 52, xy, BLACK);
  };
  EXPECT_TRUE(at_vertex("j100.png", 100));
  EXPECT_TRUE(at_vertex("n101.png", 101));
  EXPECT_TRUE(at_vertex("p99.png", 99));
  EXPECT_TRUE(at_vertex("last.png", 694));
  // N on the last vertex makes vertex 0 current without moving the view.
  EXPECT_TRUE(at_vertex("wrapped.png", 694));
}

TEST_F(EditorSession, ZoomAndGridKeys) {
  RunOk(std::string("key +\n") + kSettle + "shot plus.png\nkey -\nkey -\n" + kSettle + "shot minus.png\n" +
        "key 5 alt\n" + kSettle + "shot alt5.png\nkey 2 alt shift\n" + kSettle + "shot alt12.png\nkey 0 alt\n" +
        "key 8 alt\nkey g\n" + kSettle + "shot g256.png\nkey g\n" + kSettle + "shot g128.png\nkey G shift\n" +
        "key G shift\n" + kSettle + "shot g0.png\nkey g\nkey g alt\n" + kSettle + "shot hidden.png\nkey q\n");
  auto scale = [&](const char *shot, const char *text) { return TextAt(Shot(shot), 639 - 180, 479 - 42, text, BLACK); };
  auto grid = [&](const char *shot, const char *text) { return TextAt(Shot(shot), 639 - 180, 479 - 32, text, BLACK); };
  EXPECT_TRUE(scale("plus.png", "Scale : 1:7"));
  EXPECT_TRUE(scale("minus.png", "Scale : 1:9"));
  EXPECT_TRUE(scale("alt5.png", "Scale : 1:5"));
  EXPECT_TRUE(scale("alt12.png", "Scale : 1:12"));
  EXPECT_TRUE(grid("g256.png", "Grid  : 256"));
  EXPECT_TRUE(grid("g128.png", "Grid  : 128"));
  EXPECT_TRUE(grid("g0.png", "Grid  : 0"));
  EXPECT_TRUE(grid("hidden.png", "Grid  : 256"));

  // The grid lines: every 256 map units in dark grey (the grid colour 8), so
  // every 32 pixels at 1:8; Alt+0 and Alt+8 zoomed about the same point.
  auto grid_columns = [&](const PngImage &img) {
    int best = 0;
    for (int x = 5; x < 440; x++) {
      int n = 0;
      for (int y = 25; y < 455; y++)
        if (img.At(x, y) == Colour(DARKGRAY)) n++;
      best = std::max(best, n);
    }
    return best;
  };
  PngImage g256 = Shot("g256.png");
  EXPECT_GT(grid_columns(g256), 100) << "a column drawn along a grid line";
  std::vector<int> columns;
  for (int x = 5; x < 440; x++) {
    int n = 0;
    for (int y = 25; y < 455; y++)
      if (g256.At(x, y) == Colour(DARKGRAY)) n++;
    if (n > 100) columns.push_back(x);
  }
  ASSERT_GE(columns.size(), 5u);
  for (size_t i = 1; i < columns.size(); i++) EXPECT_EQ(columns[i] - columns[i - 1], 32);
  EXPECT_LT(grid_columns(Shot("g0.png")), 20) << "grid 0 draws none";
  EXPECT_LT(grid_columns(Shot("hidden.png")), 20) << "Alt+G hides the grid";
}

// The map point under a screen point, as the editor computes it.
struct MapPoint {
  int x, y;
};
MapPoint UnderPointer(const View &v, int px, int py) {
  return {v.origx + (px - kCentreX) * v.scale, v.origy + (kCentreY - py + 19) * v.scale};
}

// Script lines: a box stretched with Shift and the left button.
std::string BoxLines(int x0, int y0, int x1, int y1) {
  std::ostringstream o;
  o << "shift shift\nmouse " << x0 << " " << y0 << " 1\nidle 1\nmouse " << x1 << " " << y1 << " 1\nidle 1\nmouse " << x1
    << " " << y1 << " 0\nidle 1\nshift\nidle 1\n";
  return o.str();
}
// Script lines: the pointer onto (x, y), then a right-drag by (dx, dy).
std::string DragLines(int x, int y, int dx, int dy) {
  std::ostringstream o;
  o << "mouse " << x << " " << y << " 0\nidle 1\nmouse " << x << " " << y << " 2\nidle 1\nmouse " << x + dx << " "
    << y + dy << " 2\nidle 1\nmouse " << x + dx << " " << y + dy << " 0\nidle 1\n";
  return o.str();
}
// Script lines: Q, the file name, and the answer to the rebuild question.
std::string QuitSaving(const std::string &name, bool rebuild) {
  return "key q\ntype " + name + "\nkey Enter\n" + (rebuild ? std::string(kRebuildYes) : std::string("key n\n"));
}

// What a box selects in each mode, by the rules of box selection.
struct BoxRules {
  const Level &lv;
  MapPoint a, b;
  bool Inside(const Level::V &v) const {
    return v.x >= std::min(a.x, b.x) && v.x <= std::max(a.x, b.x) && v.y >= std::min(a.y, b.y) &&
           v.y <= std::max(a.y, b.y);
  }
  std::set<int> Vertices() const {
    std::set<int> out;
    for (size_t n = 0; n < lv.vertexes.size(); n++)
      if (Inside(lv.vertexes[n])) out.insert((int)n);
    return out;
  }
  std::set<int> LineDefs() const {
    std::set<int> out;
    for (size_t n = 0; n < lv.linedefs.size(); n++)
      if (Inside(lv.vertexes[lv.linedefs[n].start]) && Inside(lv.vertexes[lv.linedefs[n].end])) out.insert((int)n);
    return out;
  }
  std::set<int> Sectors() const {
    std::set<int> out;
    for (size_t s = 0; s < lv.sectors.size(); s++) out.insert((int)s);
    for (size_t n = 0; n < lv.linedefs.size(); n++) {
      const Level::L &ld = lv.linedefs[n];
      if (Inside(lv.vertexes[ld.start]) && Inside(lv.vertexes[ld.end])) continue;
      for (int side : {ld.side1, ld.side2})
        if (side >= 0) out.erase(lv.sidedefs[side].sector);
    }
    return out;
  }
};

// The vertex the loop picks with the pointer at (px, py): the lowest number
// in the 9 x 9 pixel box around it.
int PickedVertex(const Level &lv, const View &v, int px, int py) {
  MapPoint a = UnderPointer(v, px - 4, py - 4), b = UnderPointer(v, px + 4, py + 4);
  BoxRules box{lv, a, b};
  std::set<int> in = box.Vertices();
  return in.empty() ? -1 : *in.begin();
}

// A vertex of the set that the loop picks when the pointer is put on it,
// away from the screen's edges; -1 when there is none.
int DraggableVertex(const Level &lv, const View &v, const std::set<int> &among, int *px, int *py) {
  for (int n : among) {
    int x = v.Sx(lv.vertexes[n].x), y = v.Sy(lv.vertexes[n].y);
    if (x < 40 || x > 400 || y < 60 || y > 420) continue;
    if (PickedVertex(lv, v, x, y) == n) {
      *px = x, *py = y;
      return n;
    }
  }
  return -1;
}

// The vertices of the saved level as the linedefs use them: linedef n's
// start and end positions.
std::vector<std::pair<MapPoint, MapPoint>> LineDefEnds(const std::string &wad, const std::string &marker) {
  std::string l = LevelLump(wad, marker, "LINEDEFS"), v = LevelLump(wad, marker, "VERTEXES");
  std::vector<std::pair<MapPoint, MapPoint>> out;
  auto at = [&](int n) { return MapPoint{Get16(v, 4 * (size_t)n), Get16(v, 4 * (size_t)n + 2)}; };
  for (size_t p = 0; p + 14 <= l.size(); p += 14) out.push_back({at(Get16(l, p)), at(Get16(l, p + 2))});
  return out;
}

// Checks the saved level: each linedef's ends are where the moved set says.
void ExpectMoved(const Level &lv, const std::string &wad, const std::set<int> &moved, int dx, int dy) {
  auto ends = LineDefEnds(wad, "E1M1");
  ASSERT_EQ(ends.size(), lv.linedefs.size());
  int wrong = 0;
  for (size_t n = 0; n < ends.size(); n++) {
    for (int side = 0; side < 2; side++) {
      int vn = side == 0 ? lv.linedefs[n].start : lv.linedefs[n].end;
      MapPoint got = side == 0 ? ends[n].first : ends[n].second;
      int wx = lv.vertexes[vn].x + (moved.count(vn) ? dx : 0), wy = lv.vertexes[vn].y + (moved.count(vn) ? dy : 0);
      if (got.x != wx || got.y != wy) {
        if (wrong++ < 5)
          ADD_FAILURE() << "linedef " << n << " vertex " << vn << " at " << got.x << "," << got.y << ", expected " << wx
                        << "," << wy;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(EditorSession, BoxSelectionsAreWhatADragMoves) {
  const View view = OpeningView(e1m1);
  // Two boxes over the buildings on the left of the opening view.
  const int A[4] = {20, 90, 110, 200}, B[4] = {120, 300, 200, 380};
  BoxRules box_a{e1m1, UnderPointer(view, A[0], A[1]), UnderPointer(view, A[2], A[3])};
  BoxRules box_b{e1m1, UnderPointer(view, B[0], B[1]), UnderPointer(view, B[2], B[3])};
  std::set<int> in_a = box_a.Vertices(), in_b = box_b.Vertices();
  ASSERT_GE(in_a.size(), 5u);
  ASSERT_GE(in_b.size(), 5u);
  std::set<int> both = in_a;
  both.insert(in_b.begin(), in_b.end());

  struct Case {
    const char *name;
    std::vector<std::string> args;
    std::set<int> selected;
  } cases[] = {
      {"a second box replaces the first", {}, in_b},
      {"with -a the second box adds to the first", {"-a"}, both},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    int px, py;
    ASSERT_GE(DraggableVertex(e1m1, view, in_b, &px, &py), 0);
    RunOk(BoxLines(A[0], A[1], A[2], A[3]) + BoxLines(B[0], B[1], B[2], B[3]) + DragLines(px, py, 12, -6) +
              QuitSaving("OUT.WAD", true),
          "e 1 1\nq\n", c.args);
    MapPoint from = {e1m1.vertexes[PickedVertex(e1m1, view, px, py)].x,
                     e1m1.vertexes[PickedVertex(e1m1, view, px, py)].y};
    MapPoint to = UnderPointer(view, px + 12, py - 6);
    ExpectMoved(e1m1, ReadFileBytes(dir + "/OUT.WAD"), c.selected, to.x - from.x, to.y - from.y);
    remove((dir + "/OUT.WAD").c_str());
  }
  // The box selection sounds its tone; moving onto objects sounds theirs.
  std::vector<std::string> tones = Tones();
  EXPECT_GE(Count(tones, "tone 440 10"), 4);
  EXPECT_GE(Count(tones, "tone 50 10"), 1);
}

TEST_F(EditorSession, ModeChangesConvertTheSelection) {
  const View view = OpeningView(e1m1);
  const int A[4] = {20, 90, 110, 200};
  BoxRules box{e1m1, UnderPointer(view, A[0], A[1]), UnderPointer(view, A[2], A[3])};

  // Vertices to linedefs: the linedefs with both ends in the box are flipped.
  // Sectors to linedefs: every linedef bordering a sector wholly in the box.
  std::set<int> from_sectors;
  for (int s : box.Sectors())
    for (size_t n = 0; n < e1m1.linedefs.size(); n++) {
      const Level::L &ld = e1m1.linedefs[n];
      if ((ld.side1 >= 0 && e1m1.sidedefs[ld.side1].sector == s) ||
          (ld.side2 >= 0 && e1m1.sidedefs[ld.side2].sector == s))
        from_sectors.insert((int)n);
    }
  ASSERT_GE(box.LineDefs().size(), 5u);
  ASSERT_GE(from_sectors.size(), 4u);
  ASSERT_NE(from_sectors, box.LineDefs());
  struct Case {
    const char *name, *mode_key;
    std::set<int> flipped;
  } cases[] = {
      {"vertices to linedefs", "", box.LineDefs()},
      {"sectors to linedefs", "key s\n", from_sectors},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunOk(std::string(c.mode_key) + BoxLines(A[0], A[1], A[2], A[3]) + "key l\nkey f\n" + kSettle +
          QuitSaving("OUT.WAD", false));
    std::string saved = LevelLump(ReadFileBytes(dir + "/OUT.WAD"), "E1M1", "LINEDEFS");
    ASSERT_EQ(saved.size(), e1m1.linedefs.size() * 14);
    std::set<int> flipped;
    for (size_t n = 0; n < e1m1.linedefs.size(); n++) {
      const Level::L &ld = e1m1.linedefs[n];
      int start = Get16(saved, n * 14), end = Get16(saved, n * 14 + 2);
      int side1 = Get16(saved, n * 14 + 10), side2 = Get16(saved, n * 14 + 12);
      // A flip turns the linedef round; a one-sided one keeps its sidedef first.
      bool two_sided = ld.side2 >= 0;
      int want1 = two_sided ? ld.side2 : ld.side1, want2 = two_sided ? ld.side1 : ld.side2;
      if (start == ld.end && end == ld.start && side1 == want1 && side2 == want2)
        flipped.insert((int)n);
      else
        EXPECT_TRUE(start == ld.start && end == ld.end && side1 == ld.side1 && side2 == ld.side2) << "linedef " << n;
    }
    EXPECT_EQ(flipped, c.flipped);
    remove((dir + "/OUT.WAD").c_str());
  }

  // Linedefs to vertices: a drag moves the ends of the linedefs in the box.
  std::set<int> ends;
  for (int n : box.LineDefs()) ends.insert({e1m1.linedefs[n].start, e1m1.linedefs[n].end});
  int px, py;
  ASSERT_GE(DraggableVertex(e1m1, view, ends, &px, &py), 0);
  RunOk(std::string("key l\n") + BoxLines(A[0], A[1], A[2], A[3]) + "key v\n" + DragLines(px, py, -8, 10) +
        QuitSaving("OUT.WAD", true));
  MapPoint from = {e1m1.vertexes[PickedVertex(e1m1, view, px, py)].x,
                   e1m1.vertexes[PickedVertex(e1m1, view, px, py)].y};
  MapPoint to = UnderPointer(view, px - 8, py + 10);
  ExpectMoved(e1m1, ReadFileBytes(dir + "/OUT.WAD"), ends, to.x - from.x, to.y - from.y);
}

TEST_F(EditorSession, DraggedVertexSavedRebuiltReloadedAndPlayed) {
  // J puts the pointer on vertex 100 at the largest scale, up to 1:8, at
  // which the loop picks it; the right button then drags it 2 pixels to the
  // north-east, a move that makes no linedef cross another.
  const int n = 100, steps = 2;
  const Level::V v = e1m1.vertexes[n];
  int scale = 8;
  for (; scale > 1; scale--) {
    BoxRules box{e1m1, {v.x - 4 * scale, v.y - 4 * scale}, {v.x + 4 * scale, v.y + 4 * scale}};
    if (*box.Vertices().begin() == n) break;
  }
  const int dx = steps * scale, dy = steps * scale;
  {
    auto cross = [](double ax, double ay, double bx, double by, double cx, double cy, double ex, double ey) {
      auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        double d = (qx - px) * (ry - py) - (qy - py) * (rx - px);
        return d > 0 ? 1 : d < 0 ? -1 : 0;
      };
      return side(ax, ay, bx, by, cx, cy) * side(ax, ay, bx, by, ex, ey) < 0 &&
             side(cx, cy, ex, ey, ax, ay) * side(cx, cy, ex, ey, bx, by) < 0;
    };
    Level moved = e1m1;
    moved.vertexes[n].x += dx, moved.vertexes[n].y += dy;
    for (const Level::L &a : moved.linedefs) {
      if (a.start != n && a.end != n) continue;
      for (const Level::L &b : moved.linedefs) {
        const Level::V &a0 = moved.vertexes[a.start], &a1 = moved.vertexes[a.end];
        const Level::V &b0 = moved.vertexes[b.start], &b1 = moved.vertexes[b.end];
        ASSERT_FALSE(cross(a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y)) << "the move would break the level";
      }
    }
  }
  const int px = kCentreX, py = kCentreY + 19;
  RunResult r = RunOk("key j\ntype 100\nkey Enter\n" + std::string(kSettle) + DragLines(px, py, steps, -steps) +
                          kSettle + "shot moved.png\n" + QuitSaving("OUT.WAD", true),
                      "e 1 1\nw\nq\n");
  EXPECT_NE(r.output.find("OUT.WAD               PWAD  (Patch wad file for episode 1 level 1)"), std::string::npos)
      << r.output;
  EXPECT_TRUE(TextAt(Shot("moved.png"), 639 - 180, 479 - 52,
                     "X,Y   : " + std::to_string(v.x + dx) + "," + std::to_string(v.y + dy), BLACK));

  const std::string out = ReadFileBytes(dir + "/OUT.WAD");
  ASSERT_EQ(out.substr(0, 4), "PWAD");
  std::vector<WadEntry> entries = WadDirectory(out);
  const char *names[] = {"E1M1",     "THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                         "SSECTORS", "NODES",  "SECTORS",  "REJECT",   "BLOCKMAP"};
  ASSERT_EQ(entries.size(), 11u);
  for (int i = 0; i < 11; i++) EXPECT_EQ(entries[i].name, names[i]);
  ExpectMoved(e1m1, out, {n}, dx, dy);
  EXPECT_EQ(LevelLump(out, "E1M1", "THINGS"), LevelLump(iwad, "E1M1", "THINGS"));
  EXPECT_EQ(LevelLump(out, "E1M1", "SECTORS"), LevelLump(iwad, "E1M1", "SECTORS"));
  EXPECT_NE(LevelLump(out, "E1M1", "NODES"), LevelLump(iwad, "E1M1", "NODES")) << "the nodes were rebuilt";

  // The project's own structural check of the rebuilt tree.
  BspLevel bsp;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/OUT.WAD", "E1M1", &bsp, &why)) << why;
  BspCheckResult check = CheckBsp(bsp);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();

  // The saved file loads back: the editor opens E1M1 from it with the vertex
  // where it was left.
  r = RunOk("key j\ntype 100\nkey Enter\n" + std::string(kSettle) + "shot reloaded.png\nkey q\n", "e 1 1\nq\n",
            {"-pw", dir + "/OUT.WAD"});
  PngImage reloaded = Shot("reloaded.png");
  // The file's real spelling.
  std::string shown = dir + "/OUT.WAD";
  EXPECT_TRUE(TextAt(reloaded, 10, 479 - 13, "Editing: " + shown, BLACK));
  EXPECT_TRUE(TextAt(reloaded, 639 - 180, 479 - 52,
                     "X,Y   : " + std::to_string(v.x + dx) + "," + std::to_string(v.y + dy), BLACK));

  // And it plays in a real engine.
  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom or Xvfb is missing";
  EngineRun run = PlayWalk(dir, "OUT.WAD");
  EXPECT_NE(run.output.find("adding OUT.WAD"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("timed 200 gametics"), std::string::npos) << "status " << run.status << "\n" << run.output;
}

// A change that needs no rebuild: thing 0 dragged in Things mode.
std::string ThingDragLines(const Level &lv, const View &view) {
  return "key t\n" + DragLines(view.Sx(lv.things[0].x), view.Sy(lv.things[0].y), 3, 0);
}

TEST_F(EditorSession, LeavingWithAndWithoutChanges) {
  const View view = OpeningView(e1m1);
  const std::string change = ThingDragLines(e1m1, view);
  struct Case {
    const char *name;
    std::string script;
    bool saved;
  } cases[] = {
      // Without changes neither key asks anything (a question would find
      // the script ended and stop the program).
      {"Q without changes leaves without a file name", "key q\n", false},
      {"Esc without changes leaves", "key Esc\n", false},
      {"Esc with changes asks; no stays, yes leaves",
       change + "key Esc\nkey n\n" + kSettle + "shot stayed.png\nkey Esc\nkey y\n", false},
      {"Q with changes and the name cancelled stays",
       change + "key q\nkey Esc\n" + kSettle + "shot stayed.png\nkey Esc\nkey y\n", false},
      // The directory does not exist: the save fails, the editor stays open
      // with the change, and Esc still asks about it.
      {"Q whose save fails stays",
       change + "key q\ntype NODIR\\OUT.WAD\nkey Enter\nidle 1\nkey Space\n" + kSettle +
           "shot stayed.png\nkey Esc\nkey y\n",
       false},
      {"Q with changes saves and leaves", change + QuitSaving("OUT.WAD", false), true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    remove((dir + "/stayed.png").c_str());
    RunResult r = RunOk(c.script, "e 1 1\nw\nq\n");
    EXPECT_NE(r.output.find("Goodbye..."), std::string::npos);
    EXPECT_EQ(FileExists(dir + "/OUT.WAD"), c.saved);
    if (c.script.find("stayed.png") != std::string::npos) {
      PngImage img = Shot("stayed.png");
      EXPECT_TRUE(TextAt(img, 20, 4, "File  Edit  Search  Modes  Misc  Objects  Check", WHITE)) << "the map is back";
    }
    if (c.saved) {
      std::string out = ReadFileBytes(dir + "/OUT.WAD");
      std::string things = LevelLump(out, "E1M1", "THINGS");
      ASSERT_EQ(things.size(), LevelLump(iwad, "E1M1", "THINGS").size());
      EXPECT_EQ(Get16(things, 0), e1m1.things[0].x + 3 * 8) << "the thing moved 3 pixels east";
      // Nothing structural changed: the node lumps are the main WAD's.
      EXPECT_EQ(LevelLump(out, "E1M1", "NODES"), LevelLump(iwad, "E1M1", "NODES"));
      remove((dir + "/OUT.WAD").c_str());
    }
  }
}

TEST_F(EditorSession, SaveStaysAndSaveAsAnotherLevel) {
  const View view = OpeningView(e1m1);
  // F2 saves and stays; Q then has nothing left to save.
  RunOk(ThingDragLines(e1m1, view) + "key F2\ntype ONE.WAD\nkey Enter\n" + kSettle + "shot after.png\nkey q\n");
  ASSERT_TRUE(FileExists(dir + "/ONE.WAD"));
  EXPECT_TRUE(TextAt(Shot("after.png"), 20, 4, "File  Edit  Search  Modes  Misc  Objects  Check", WHITE));
  EXPECT_EQ(Get16(LevelLump(ReadFileBytes(dir + "/ONE.WAD"), "E1M1", "THINGS"), 0), e1m1.things[0].x + 24);

  // F3: E1M1 saved as E1M2; a later F2 in the same run saves as E1M2 too,
  // and the first file becomes its backup.
  RunOk(ThingDragLines(e1m1, view) + "key F3\ntype TWO.WAD\nkey Enter\ntype e1m2\nkey Enter\n" + kSettle +
        "key F2\nkey Enter\n" + kSettle + "key q\n");
  for (const char *file : {"/TWO.WAD", "/TWO.BAK"}) {
    SCOPED_TRACE(file);
    std::string out = ReadFileBytes(dir + file);
    ASSERT_FALSE(out.empty());
    std::vector<WadEntry> e = WadDirectory(out);
    ASSERT_EQ(e.size(), 11u);
    EXPECT_EQ(e[0].name, "E1M2");
    std::string things = LevelLump(out, "E1M2", "THINGS");
    EXPECT_EQ(things.size(), LevelLump(iwad, "E1M1", "THINGS").size()) << "E1M1's things";
    EXPECT_EQ(Get16(things, 0), e1m1.things[0].x + 24);
    EXPECT_EQ(LevelLump(out, "E1M2", "LINEDEFS"), LevelLump(iwad, "E1M1", "LINEDEFS"));
    EXPECT_EQ(LevelLump(out, "E1M2", "NODES"), LevelLump(iwad, "E1M1", "NODES"));
  }

  // Choosing no level, or the current one, saves under the current level.
  RunOk("key F3\ntype THREE.WAD\nkey Enter\nkey Esc\n" + std::string(kSettle) + "key q\n");
  EXPECT_EQ(WadDirectory(ReadFileBytes(dir + "/THREE.WAD"))[0].name, "E1M1");
  // A cancelled file name saves nothing.
  RunOk("key F3\nkey Esc\n" + std::string(kSettle) + "key F2\nkey Esc\n" + kSettle + "key q\n");
  EXPECT_FALSE(FileExists(dir + "/E1M1.WAD"));
}

TEST_F(EditorSession, SoundsOfTheEditor) {
  const View view = OpeningView(e1m1);
  // The pointer onto vertex 0 makes it current; '9' is no command.
  RunOk("mouse " + std::to_string(view.Sx(e1m1.vertexes[0].x)) + " " + std::to_string(view.Sy(e1m1.vertexes[0].y)) +
        "\n" + kSettle + "key 9\n" + BoxLines(20, 90, 110, 200) + "key q\n");
  std::vector<std::string> tones = Tones();
  EXPECT_EQ(Count(tones, "tone 640 100"), 1) << "the beep of the unknown key";
  EXPECT_GE(Count(tones, "tone 50 10"), 1) << "a new current object";
  EXPECT_EQ(Count(tones, "tone 440 10"), 1) << "the box selection";
  for (const std::string &t : tones) EXPECT_TRUE(t == "tone 640 100" || t == "tone 50 10" || t == "tone 440 10") << t;
}

// A level of our own in a small main WAD: a square room whose VERTEXES lump
// starts with a vertex no linedef uses, so the loader renumbers the others
// and the node lumps no longer fit; E1M2 is a marker with only three lumps.
std::string SmallMainWad() {
  std::string vertexes = Le16(999) + Le16(999);
  const int corners[4][2] = {{0, 0}, {0, 256}, {256, 256}, {256, 0}};
  for (const auto &c : corners) vertexes += Le16(c[0]) + Le16(c[1]);
  std::string linedefs, sidedefs;
  for (int n = 0; n < 4; n++) {
    // Clockwise, the room on each linedef's right.
    linedefs += Le16(1 + n) + Le16(1 + (n + 1) % 4) + Le16(1) + Le16(0) + Le16(0) + Le16(n) + Le16(-1);
    sidedefs += Le16(0) + Le16(0) + Name8("-") + Name8("-") + Name8("STARTAN3") + Le16(0);
  }
  std::string sectors = Le16(0) + Le16(128) + Name8("FLOOR4_8") + Name8("CEIL3_5") + Le16(160) + Le16(0) + Le16(0);
  std::string things = Le16(128) + Le16(128) + Le16(90) + Le16(1) + Le16(7);
  WadBuilder w("IWAD");
  w.Add("E1M1").Add("THINGS", things).Add("LINEDEFS", linedefs).Add("SIDEDEFS", sidedefs).Add("VERTEXES", vertexes);
  w.Add("SEGS", "stale segs").Add("SSECTORS", "stale").Add("NODES", "stale nodes").Add("SECTORS", sectors);
  w.Add("REJECT", std::string(1, '\0')).Add("BLOCKMAP", "stale blockmap");
  w.Add("E1M2").Add("THINGS", things).Add("LINEDEFS", linedefs).Add("SIDEDEFS", sidedefs);
  return w.Bytes();
}

TEST_F(EditorSession, RenumberedVerticesAreRebuiltAndAShortLevelIsRefused) {
  WriteFileBytes(dir + "/SMALL.WAD", SmallMainWad());
  iwad_path = dir + "/SMALL.WAD";
  // No change at all, yet F2 asks for the rebuild: the old nodes name the
  // vertices by their old numbers.
  RunOk("key F2\ntype OUT.WAD\nkey Enter\n" + std::string(kRebuildYes) + kSettle + "key q\n");
  std::string out = ReadFileBytes(dir + "/OUT.WAD");
  ASSERT_FALSE(out.empty());
  EXPECT_NE(LevelLump(out, "E1M1", "NODES"), "stale nodes");
  EXPECT_EQ(LevelLump(out, "E1M1", "VERTEXES").substr(0, 16),
            Le16(0) + Le16(0) + Le16(0) + Le16(256) + Le16(256) + Le16(256) + Le16(256) + Le16(0));
  BspLevel bsp;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/OUT.WAD", "E1M1", &bsp, &why)) << why;
  BspCheckResult check = CheckBsp(bsp, 16);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();

  // F3 to E1M2, whose marker lacks its lumps: refused with a notice, and the
  // level is saved as E1M1.
  RunOk("key F3\ntype TWO.WAD\nkey Enter\ntype e1m2\nkey Enter\nidle 1\nshot refused.png\nkey Space\n" +
        std::string(kRebuildYes) + kSettle + "key q\n");
  std::string two = ReadFileBytes(dir + "/TWO.WAD");
  ASSERT_FALSE(two.empty());
  EXPECT_EQ(WadDirectory(two)[0].name, "E1M1");
  EXPECT_EQ(Count(Tones(), "tone 640 100"), 1) << "the refusal beeps";
}

}  // namespace
