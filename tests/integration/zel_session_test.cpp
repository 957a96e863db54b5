// The earlier edition's editor on Freedoom's E1M1 through the real
// build/zel, driven by event scripts: each drop-down menu, the object panel
// in every mode, the help screen and the status line, checked in the shots;
// a vertex dragged and saved with and without the rebuild, then reloaded
// in the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bsp_check.h"
#include "engine_run.h"
#include "gfx/gfx.h"
#include "png_image.h"
#include "scripted_run.h"
#include "session_fixture.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// zel's screen: 640 x 480, the map about the screen centre, zoom 10.
const int kMaxX = 639, kMaxY = 479, kCentreX = 319, kCentreY = 239, kScale = 10;

struct Point {
  int x, y;
};

// E1M1's tables as the editor loads them: only the vertices the linedefs
// use, renumbered in their order.
struct Level {
  std::vector<Point> vertexes, things;
  std::vector<std::vector<int>> linedefs;  // start, end, flags, type, tag, sidedef1, sidedef2
  std::vector<std::vector<int>> sectors;   // floor, ceiling, light, special, tag
  int minx = 32767, miny = 32767, maxx = -32768, maxy = -32768;
  int OrigX() const { return (minx + maxx) / 2; }
  int OrigY() const { return (miny + maxy) / 2; }
  int Sx(int x) const { return (x - OrigX()) / kScale + kCentreX; }
  int Sy(int y) const { return (OrigY() - y) / kScale + kCentreY; }
  int Mx(int sx) const { return OrigX() + (sx - kCentreX) * kScale; }
  int My(int sy) const { return OrigY() + (kCentreY - sy) * kScale; }
};

Level DecodeLevel(const std::string &wad) {
  Level lv;
  std::string v = LevelLump(wad, "E1M1", "VERTEXES"), l = LevelLump(wad, "E1M1", "LINEDEFS");
  std::string t = LevelLump(wad, "E1M1", "THINGS"), s = LevelLump(wad, "E1M1", "SECTORS");
  std::vector<int> number(v.size() / 4, -1);
  for (size_t at = 0; at + 14 <= l.size(); at += 14) number[Get16(l, at)] = number[Get16(l, at + 2)] = 0;
  for (size_t n = 0; n < number.size(); n++) {
    if (number[n] < 0) continue;
    number[n] = (int)lv.vertexes.size();
    Point p = {Get16(v, n * 4), Get16(v, n * 4 + 2)};
    lv.vertexes.push_back(p);
    lv.minx = std::min(lv.minx, p.x), lv.maxx = std::max(lv.maxx, p.x);
    lv.miny = std::min(lv.miny, p.y), lv.maxy = std::max(lv.maxy, p.y);
  }
  for (size_t at = 0; at + 14 <= l.size(); at += 14)
    lv.linedefs.push_back({number[Get16(l, at)], number[Get16(l, at + 2)], Get16(l, at + 4), Get16(l, at + 6),
                           Get16(l, at + 8), Get16(l, at + 10), Get16(l, at + 12)});
  for (size_t at = 0; at + 10 <= t.size(); at += 10) lv.things.push_back({Get16(t, at), Get16(t, at + 2)});
  for (size_t at = 0; at + 26 <= s.size(); at += 26)
    lv.sectors.push_back({Get16(s, at), Get16(s, at + 2), Get16(s, at + 20), Get16(s, at + 22), Get16(s, at + 24)});
  return lv;
}

std::string Format(const char *fmt, int a, int b = 0) {
  char text[120];
  snprintf(text, sizeof text, fmt, a, b);
  return text;
}

// Settles the screen before a shot: the loop draws what a key changed in
// its next iteration.
const char kSettle[] = "idle 10\n";
// Somewhere on the screen with no object of E1M1 near it.
const char kEmptySpot[] = "mouse 620 100 0\n";

class ZelSession : public SessionTest {
 protected:
  ZelSession() : SessionTest("zel") {}
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    e1m1 = DecodeLevel(iwad);
  }

  // The top of the object panel's box of n lines over bottom.
  static int PanelTop(int bottom, int lines) { return bottom - std::max(60, 10 * lines + 8); }

  Level e1m1;
};

// --- Drop-down menus ---

struct MenuCase {
  const char *name;
  const char *open;  // the script lines that open it
  int x;             // its left edge
  std::vector<std::string> items;
};

const MenuCase kMenus[] = {
    {"File", "key f alt\n", 18, {"  save As...", "X Print...", "  eXit"}},
    {"Edit",
     "mouse 80 5 1\nmouse 80 5 0\n",
     66,
     {"X cuT    Shift+Del", "X Copy   Ctrl+Ins", "X Paste  Shift+Ins", "X clEar  Del", "  Next object", "  Prev object",
      "  Jump to..."}},
    {"Search", "key s alt\n", 114, {"X Find/change   F3", "X Repeat last find"}},
    {"Options",
     "mouse 200 5 1\nmouse 200 5 0\n",
     178,
     {"Things", "Linedefs+Sidedefs", "Vertexes", "Sectors", "Next Mode", "Last Mode"}},
    {"Help", "key h alt\n", 640 - 180, {"X Getting started", "  Keyboard", "  Info Box", "X About..."}},
};

TEST_F(ZelSession, EachDropDownMenuShowsItsItems) {
  std::string script = std::string(kSettle) + kEmptySpot + kSettle + "shot map.png\n";
  for (const MenuCase &m : kMenus)
    script += std::string(m.open) + kSettle + "shot menu_" + m.name + ".png\nkey Esc\n" + kSettle;
  // The bar's gaps beep and open nothing.
  script += "mouse 5 5 1\nmouse 5 5 0\nmouse 400 5 1\nmouse 400 5 0\n" + std::string(kSettle) + "key Esc\n";
  RunOk(script);

  PngImage map = Shot("map.png");
  EXPECT_TRUE(TextAt(map, 20, 4, "File  Edit  Search  Options", WHITE));
  EXPECT_TRUE(TextAt(map, 640 - 45, 4, "Help", WHITE));
  for (const MenuCase &m : kMenus) {
    PngImage img = Shot(std::string("menu_") + m.name + ".png");
    // Items after the first, which is highlighted; each item's marked
    // letter is drawn apart in white.
    for (size_t n = 1; n < m.items.size(); n++) {
      std::string body = m.items[n];
      bool found = false;
      for (size_t mark = 0; mark < body.size() && !found; mark++) {
        std::string blanked = body;
        blanked[mark] = ' ';
        found = TextAt(img, m.x + 10, 19 + (int)n * 10 + 8, blanked, BLACK);
      }
      EXPECT_TRUE(found) << m.name << ": \"" << body << "\"";
    }
  }
  std::vector<std::string> tones = Tones();
  EXPECT_GE(std::count(tones.begin(), tones.end(), "tone 640 100"), 2) << "the gaps of the bar beep";
}

// What an item does, seen in the shot after it.
TEST_F(ZelSession, MenuItemsGiveTheirKeys) {
  const std::string script =
      std::string(kSettle) + kEmptySpot + kSettle +
      // An item marked X: the not-implemented notice.
      "key f alt\nkey p\n" + kSettle + "shot print.png\nkey Space\n" +
      // Info Box: the status line, and the check mark while it is shown.
      "key h alt\nkey i\n" + kSettle + "shot infobox.png\nkey h alt\n" + kSettle + "shot checked.png\nkey Esc\n" +
      // Options: the mode; Edit: a jump to an object.
      "key o alt\nkey v\n" + kSettle + "shot vertexes.png\n" + "key e alt\nkey j\ntype 7\nkey Enter\n" + kSettle +
      "shot jumped.png\n" + "key h alt\nkey i\n" + kSettle + "shot hidden.png\nkey Esc\n";
  RunOk(script);
  EXPECT_TRUE(TextAt(Shot("print.png"), 150, 230, "This function is not implemented... Yet!", RED));

  PngImage info = Shot("infobox.png");
  EXPECT_TRUE(TextAt(info, 5, kMaxY - 9, "Editing Things on E1M1", BLACK));
  EXPECT_TRUE(TextAt(info, 640 - 140, kMaxY - 9, "Press F1 for Help", BLACK));
  EXPECT_TRUE(TextAt(info, 320, kMaxY - 9, "Free mem: ", BLACK));
  // The check mark stands before the item exactly while the line is shown.
  EXPECT_TRUE(TextAt(Shot("checked.png"), 460 + 10, 19 + 2 * 10 + 8, "\xFB", BLACK));
  EXPECT_TRUE(TextAt(Shot("vertexes.png"), 5, kMaxY - 9, "Editing Vertexes on E1M1", BLACK));
  PngImage jumped = Shot("jumped.png");
  EXPECT_TRUE(TextAt(jumped, 10, PanelTop(kMaxY - 13, 2) + 5, "Selected Vertex (#7)", YELLOW));
  // Hidden again: the panel sits on the screen's bottom once more.
  PngImage hidden = Shot("hidden.png");
  EXPECT_TRUE(TextAt(hidden, 10, PanelTop(kMaxY, 2) + 5, "Selected Vertex (#7)", YELLOW));
  EXPECT_FALSE(TextAt(hidden, 5, kMaxY - 9, "Editing Vertexes on E1M1", BLACK));
}

// --- The object panel in every mode ---

TEST_F(ZelSession, PanelShowsTheCurrentObjectInEveryMode) {
  const int n = 5;
  const std::string jump = "key j\ntype 5\nkey Enter\n" + std::string(kSettle);
  const std::string script = std::string(kSettle) + kEmptySpot + kSettle + "shot none.png\n" + jump +
                             "shot thing.png\nkey l\n" + jump + "shot linedef.png\nkey v\n" + jump +
                             "shot vertex.png\nkey s\n" + jump + "shot sector.png\n" +
                             // Deleting the current sector leaves none.
                             "key Del\n" + kSettle + "shot nosector.png\nkey Esc\nkey y\n";
  RunOk(script, "e 1 1\nq\n", {"-e"});

  PngImage none = Shot("none.png");
  EXPECT_TRUE(TextAt(none, 10, PanelTop(kMaxY, 2) + 5, "Use the cursor to", YELLOW));
  EXPECT_TRUE(TextAt(none, 10, PanelTop(kMaxY, 2) + 15, "select a Thing  ", BLACK));

  PngImage thing = Shot("thing.png");
  int top = PanelTop(kMaxY, 5);
  EXPECT_TRUE(TextAt(thing, 10, top + 5, "Selected Thing (#5)", YELLOW));
  EXPECT_TRUE(TextAt(thing, 10, top + 15, Format("Coordinates:  (%d, %d)", e1m1.things[n].x, e1m1.things[n].y), BLACK));

  PngImage linedef = Shot("linedef.png");
  const std::vector<int> &ld = e1m1.linedefs[n];
  top = PanelTop(kMaxY, 7);
  EXPECT_TRUE(TextAt(linedef, 10, top + 5, "Selected LineDef (#5)", YELLOW));
  EXPECT_TRUE(TextAt(linedef, 10, top + 15, Format("Vertexes:    (#%d, #%d)", ld[0], ld[1]), BLACK));
  EXPECT_TRUE(TextAt(linedef, 10, top + 55, Format("1st SideDef: #%d", ld[5]), BLACK));
  // The sidedef boxes stand above it, the first one lowest.
  int side1 = PanelTop(top - 1, 7);
  EXPECT_TRUE(TextAt(linedef, 10, side1 + 5, Format("First SideDef (#%d)", ld[5]), YELLOW));
  int side2 = PanelTop(side1 - 1, ld[6] < 0 ? 1 : 7);
  EXPECT_TRUE(TextAt(linedef, 10, side2 + 5, ld[6] < 0 ? "(No second SideDef)" : Format("Second SideDef (#%d)", ld[6]),
                     YELLOW));

  PngImage vertex = Shot("vertex.png");
  top = PanelTop(kMaxY, 2);
  EXPECT_TRUE(TextAt(vertex, 10, top + 5, "Selected Vertex (#5)", YELLOW));
  EXPECT_TRUE(
      TextAt(vertex, 10, top + 15, Format("Coordinates: (%d, %d)", e1m1.vertexes[n].x, e1m1.vertexes[n].y), BLACK));

  PngImage sector = Shot("sector.png");
  top = PanelTop(kMaxY, 8);
  EXPECT_TRUE(TextAt(sector, 10, top + 5, "Selected Sector (#5)", YELLOW));
  EXPECT_TRUE(TextAt(sector, 10, top + 15, Format("Floor height:    %d", e1m1.sectors[n][0]), BLACK));
  EXPECT_TRUE(TextAt(sector, 10, top + 25, Format("Ceiling height:  %d", e1m1.sectors[n][1]), BLACK));
  EXPECT_TRUE(TextAt(sector, 10, top + 55, Format("Light level:     %d", e1m1.sectors[n][2]), BLACK));

  EXPECT_TRUE(TextAt(Shot("nosector.png"), 10, PanelTop(kMaxY, 1) + 5, "(No Sector selected)", YELLOW));
}

// --- Highlights ---

// The changed pixels of two shots within 40 pixels of (x, y): their
// bounding box's centre, and whether any changed at all.
struct Changes {
  bool any = false;
  int cx = 0, cy = 0;
};
Changes ChangesNear(const PngImage &before, const PngImage &after, int x, int y) {
  int x0 = 10000, y0 = 10000, x1 = -1, y1 = -1;
  for (int py = std::max(17, y - 40); py <= std::min(kMaxY - 80, y + 40); py++)
    for (int px = std::max(0, x - 40); px <= std::min(kMaxX, x + 40); px++)
      if (before.At(px, py) != after.At(px, py))
        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
  Changes c;
  c.any = x1 >= 0;
  c.cx = (x0 + x1) / 2, c.cy = (y0 + y1) / 2;
  return c;
}

// zel maps about the whole screen: the current object's highlight and the
// selection's are drawn on the object at the left, the centre and the right.
// The pointer rests on the same empty spot in every shot; the object stays
// current when it leaves the object.
TEST_F(ZelSession, HighlightsAreDrawnOnTheObjectAcrossTheScreen) {
  // A map point well inside the map area and at least 60 pixels from the
  // mode's object 0, which is current after the mode key.
  auto usable = [&](int sx, int sy, Point zero) {
    return sy >= 60 && sy <= kMaxY - 120 && sx >= 45 && sx <= kMaxX - 45 &&
           std::max(std::abs(sx - e1m1.Sx(zero.x)), std::abs(sy - e1m1.Sy(zero.y))) > 60;
  };
  struct Target {
    std::string what, mode;
    int sx, sy;
  };
  std::vector<Target> targets;
  // Things alone within 12 pixels, so that the pick cannot take another.
  auto lonely_thing = [&](size_t n) {
    for (size_t m = 0; m < e1m1.things.size(); m++)
      if (m != n && std::abs(e1m1.Sx(e1m1.things[m].x) - e1m1.Sx(e1m1.things[n].x)) < 12 &&
          std::abs(e1m1.Sy(e1m1.things[m].y) - e1m1.Sy(e1m1.things[n].y)) < 12)
        return false;
    return true;
  };
  // Untagged linedefs at least 24 pixels long, whose midpoint is the pointer.
  auto mid = [&](const std::vector<int> &ld, int *sx, int *sy) {
    const Point &a = e1m1.vertexes[ld[0]], &b = e1m1.vertexes[ld[1]];
    *sx = e1m1.Sx((a.x + b.x) / 2), *sy = e1m1.Sy((a.y + b.y) / 2);
    return ld[4] == 0 && std::abs(e1m1.Sx(a.x) - e1m1.Sx(b.x)) + std::abs(e1m1.Sy(a.y) - e1m1.Sy(b.y)) >= 24;
  };
  Point line0 = e1m1.vertexes[e1m1.linedefs[0][0]];
  for (const char *where : {"left", "centre", "right"}) {
    int goal = std::string(where) == "left" ? 0 : std::string(where) == "centre" ? kCentreX : kMaxX;
    int best = -1, best_d = 100000, bx = 0, by = 0;
    for (size_t n = 0; n < e1m1.things.size(); n++) {
      int sx = e1m1.Sx(e1m1.things[n].x), sy = e1m1.Sy(e1m1.things[n].y);
      if (usable(sx, sy, e1m1.things[0]) && lonely_thing(n) && std::abs(sx - goal) < best_d)
        best = (int)n, best_d = std::abs(sx - goal), bx = sx, by = sy;
    }
    ASSERT_GE(best, 0) << where;
    targets.push_back({std::string("thing at the ") + where, "t", bx, by});
    best = -1, best_d = 100000;
    for (size_t n = 0; n < e1m1.linedefs.size(); n++) {
      int sx, sy;
      if (mid(e1m1.linedefs[n], &sx, &sy) && usable(sx, sy, line0) && std::abs(sx - goal) < best_d)
        best = (int)n, best_d = std::abs(sx - goal), bx = sx, by = sy;
    }
    ASSERT_GE(best, 0) << where;
    targets.push_back({std::string("linedef at the ") + where, "l", bx, by});
  }
  ASSERT_GT(targets.back().sx, 453) << "the right-hand cases lie where the highlight was missing";

  std::string script = kSettle;
  for (size_t n = 0; n < targets.size(); n++) {
    const Target &t = targets[n];
    std::string at = "mouse " + std::to_string(t.sx) + " " + std::to_string(t.sy) + " 0\n";
    std::string name = std::to_string(n);
    script += "key " + t.mode + "\n" + kEmptySpot + kSettle + "shot before" + name + ".png\n" + at + kSettle +
              kEmptySpot + kSettle + "shot current" + name + ".png\n" + at + "key m\n" + kEmptySpot + kSettle +
              "shot selected" + name + ".png\nkey c\n" + kSettle;
  }
  script += "key Esc\n";
  RunOk(script);
  for (size_t n = 0; n < targets.size(); n++) {
    const Target &t = targets[n];
    SCOPED_TRACE(t.what + " at " + std::to_string(t.sx) + "," + std::to_string(t.sy));
    PngImage before = Shot("before" + std::to_string(n) + ".png");
    for (const char *shot : {"current", "selected"}) {
      SCOPED_TRACE(shot);
      Changes c = ChangesNear(before, Shot(shot + std::to_string(n) + ".png"), t.sx, t.sy);
      ASSERT_TRUE(c.any) << "no highlight drawn";
      EXPECT_LE(std::abs(c.cx - t.sx), 6);
      EXPECT_LE(std::abs(c.cy - t.sy), 6);
    }
  }
}

// The key '0' names the not-implemented items; a press held on the menu
// bar left of its first word beeps once, however many polls it lasts.
TEST_F(ZelSession, TheZeroKeyAndAHeldClickOffTheMenuWords) {
  struct Case {
    const char *name, *script;
    bool notice;
    long beeps;
  } cases[] = {
      {"the key 0", "key 0\nidle 2\nshot zero.png\nkey Space\n", true, 1},
      {"held left of the File word", "mouse 5 5 1\nidle 8\nmouse 5 5 0\nidle 2\nshot held.png\n", false, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    remove((dir + "/sound.log").c_str());
    RunOk(std::string(kSettle) + kEmptySpot + kSettle + c.script + kSettle + "key Esc\n");
    std::vector<std::string> tones = Tones();
    EXPECT_EQ(std::count(tones.begin(), tones.end(), "tone 640 100"), c.beeps);
    PngImage shot = Shot(c.notice ? "zero.png" : "held.png");
    EXPECT_EQ(static_cast<bool>(TextAt(shot, 150, 230, "This function is not implemented... Yet!", RED)), c.notice);
  }
}

// --- The help screen ---

TEST_F(ZelSession, HelpScreenNamesTheModeAndGreysTheJumpKeysOverAnObject) {
  const Point &t = e1m1.things[5];
  const std::string script = std::string(kSettle) + kEmptySpot + kSettle + "key F1\nidle 2\nshot help.png\n" +
                             "key Space\nkey v\n" + kSettle + "key F1\nidle 2\nshot help_vertexes.png\nkey Space\n" +
                             "key t\nmouse " + std::to_string(e1m1.Sx(t.x)) + " " + std::to_string(e1m1.Sy(t.y)) +
                             " 0\n" + kSettle + "key F1\nidle 2\nshot help_over.png\nkey Space\n" + kSettle +
                             "key Esc\n";
  RunOk(script);
  PngImage help = Shot("help.png");
  const int x = 147, keys = 50 + 88;
  EXPECT_TRUE(TextAt(help, x, 50 + 40, "Use the mouse or the cursor keys to move", BLACK));
  EXPECT_TRUE(TextAt(help, x, keys, "Q     - Quit, saving changes", BLUE));
  EXPECT_TRUE(TextAt(help, x, keys + 40, "+/-   - Change the map scale (current: 10)", BLUE));
  EXPECT_TRUE(TextAt(help, x, keys + 50, "G     - Change the grid scale (cur.: 0)", BLUE));
  EXPECT_TRUE(TextAt(help, x, keys + 60, "N, >  - Jump to the next object.", BLUE));
  EXPECT_TRUE(TextAt(help, x, keys + 100, "D     - Toggle drag mode", BLUE));
  EXPECT_TRUE(TextSomewhere(help, "- Things Editor -", YELLOW));
  EXPECT_TRUE(TextSomewhere(help, "Press any key to return to the editor...", RED));

  EXPECT_TRUE(TextSomewhere(Shot("help_vertexes.png"), "- Vertexes Editor -", YELLOW));
  PngImage over = Shot("help_over.png");
  for (int line = 6; line <= 8; line++)
    EXPECT_FALSE(TextAt(over, x, keys + line * 10, "N", BLUE)) << "jump line " << line << " is grey";
  EXPECT_TRUE(TextAt(over, x, keys + 60, "N, >  - Jump to the next object.", DARKGRAY));
  EXPECT_TRUE(TextAt(over, x, keys + 90, "M     - Mark/unmark current object (select)", BLUE));
}

// --- Saving ---

// Drags vertex n by the keyboard's D to the screen point (sx, sy), then
// saves with Q and the given answers to the three questions.
std::string DragAndQuit(int n, int sx, int sy, const std::string &answers) {
  return std::string(kSettle) + "key v\nkey j\ntype " + std::to_string(n) + "\nkey Enter\n" + kSettle +
         // Shift held: the pointer's move picks no other object.
         "shift shift\nmouse " + std::to_string(sx) + " " + std::to_string(sy) + " 0\n" + kSettle + "key d\n" +
         kSettle + "key d\nshift\n" + kSettle + "key q\nkey Enter\n" + answers;
}

TEST_F(ZelSession, DraggedVertexSavedWithTheRebuildAndReloaded) {
  const int n = 100;
  const Point from = e1m1.vertexes[n];
  const int sx = e1m1.Sx(from.x) + 1, sy = e1m1.Sy(from.y) + 1;
  const Point to = {e1m1.Mx(sx), e1m1.My(sy)};
  ASSERT_TRUE(to.x != from.x || to.y != from.y);
  // After the save the shell opens the level again from the written file.
  const std::string script = DragAndQuit(n, sx, sy, "key y\nkey y\nkey y\n") + kSettle + kEmptySpot +
                             "key v\nkey j\ntype " + std::to_string(n) + "\nkey Enter\n" + kSettle +
                             "shot reloaded.png\nkey Esc\n";
  RunResult r = RunOk(script, "e 1 1\nw\ne 1 1\nq\n");

  ASSERT_TRUE(FileExists(dir + "/E1L1.WAD")) << r.output;
  std::string saved = ReadFileBytes(dir + "/E1L1.WAD");
  std::string v = LevelLump(saved, "E1M1", "VERTEXES");
  ASSERT_GE(v.size(), (size_t)(n + 1) * 4);
  EXPECT_EQ(Get16(v, n * 4), to.x);
  EXPECT_EQ(Get16(v, n * 4 + 2), to.y);
  EXPECT_EQ(LevelLump(saved, "E1M1", "REJECT"), std::string((e1m1.sectors.size() * e1m1.sectors.size() + 7) / 8, '\0'));

  BspLevel built;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/E1L1.WAD", "E1M1", &built, &why)) << why;
  BspCheckResult check = CheckBsp(built);
  int faults = 0;
  for (const std::string &e : check.errors)
    if (e.find("not convex") == std::string::npos) faults++;
  EXPECT_EQ(faults, 0) << check.Summary();

  EXPECT_NE(r.output.find("E1L1.WAD              PWAD  (Patch wad file for episode 1 level 1)"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("No changes made, nothing to save."), std::string::npos) << "the second run changed nothing";
  EXPECT_TRUE(
      TextAt(Shot("reloaded.png"), 10, PanelTop(kMaxY, 2) + 15, Format("Coordinates: (%d, %d)", to.x, to.y), BLACK));

  if (!EngineAvailable()) GTEST_SKIP() << "chocolate-doom, Xvfb or freedoom1.wad is missing";
  EngineRun play = PlayWalk(dir, "E1L1.WAD");
  EXPECT_NE(play.output.find("timed 200 gametics"), std::string::npos) << play.output;
}

TEST_F(ZelSession, DraggedVertexSavedWithoutTheRebuildAsksAgainNextTime) {
  const int n = 100;
  const Point from = e1m1.vertexes[n];
  const int sx = e1m1.Sx(from.x) - 1, sy = e1m1.Sy(from.y);
  const Point to = {e1m1.Mx(sx), e1m1.My(sy)};
  // Declined three times; F2 then asks again, and Esc leaves without a question.
  const std::string script = DragAndQuit(n, sx, sy, "key n\nkey n\nkey n\n") + kSettle;
  RunResult r = RunOk(script);
  ASSERT_TRUE(FileExists(dir + "/E1L1.WAD")) << r.output;
  std::string saved = ReadFileBytes(dir + "/E1L1.WAD");
  std::string v = LevelLump(saved, "E1M1", "VERTEXES");
  ASSERT_EQ(v.size(), e1m1.vertexes.size() * 4) << "the vertices of the table";
  EXPECT_EQ(Get16(v, n * 4), to.x);
  EXPECT_EQ(Get16(v, n * 4 + 2), to.y);
  for (const char *lump : {"SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"})
    EXPECT_TRUE(LevelLump(saved, "E1M1", lump) == LevelLump(iwad, "E1M1", lump)) << lump << " is copied";
  for (const char *lump : {"THINGS", "LINEDEFS", "SIDEDEFS", "SECTORS"})
    EXPECT_TRUE(LevelLump(saved, "E1M1", lump) == LevelLump(iwad, "E1M1", lump)) << lump;
}

TEST_F(ZelSession, ADeclinedRebuildIsAskedAgainByTheNextSave) {
  const int n = 100;
  const Point from = e1m1.vertexes[n];
  const int sx = e1m1.Sx(from.x), sy = e1m1.Sy(from.y) - 1;
  // F2 saves and stays: the nodes are still stale, so the second F2 asks again.
  std::string script = DragAndQuit(n, sx, sy, "");
  script.replace(script.rfind("key q\n"), 6, "key F2\n");
  script += "key n\nkey n\nkey n\n" + std::string(kSettle) + "key F2\nkey Enter\n" + kSettle +
            "shot asked.png\nkey n\nkey n\nkey n\n" + kSettle + "key Esc\n";
  RunResult r = RunOk(script);
  EXPECT_TRUE(TextSomewhere(Shot("asked.png"), "Do you want to rebuild the NODES, SEGS and SSECTORS?", WHITE) ||
              TextSomewhere(Shot("asked.png"), "Do you want to rebuild the NODES, SEGS and SSECTORS?", BLACK));
  EXPECT_EQ(r.output.find("No changes made"), std::string::npos);
}

// The editing menus and the shape menu in the earlier edition's words.
TEST_F(ZelSession, EditingAndShapeMenusUseTheEarlierEditionsItems) {
  const Point &t = e1m1.things[5];
  const std::vector<int> &ld = e1m1.linedefs[5];
  const std::string jump = "key j\ntype 5\nkey Enter\n" + std::string(kSettle);
  const std::string script = std::string(kSettle) + kEmptySpot + kSettle + jump +
                             // Thing 5's difficulty menu.
                             "key Enter\nkey 3\n" + kSettle + "shot when.png\nkey Esc\n" + kSettle +
                             // Linedef 5's menu, and its flip.
                             "key l\n" + jump + "key Enter\nkey 1\n" + kSettle + "shot linedef_menu.png\nkey 8\n" +
                             kSettle + "shot flipped.png\n" +
                             // The shapes inside a sector.
                             "key t\nmouse " + std::to_string(e1m1.Sx(t.x)) + " " + std::to_string(e1m1.Sy(t.y)) +
                             " 0\n" + kSettle + "key F9\n" + kSettle + "shot shapes.png\nkey Esc\n" + kSettle +
                             "key Esc\nkey y\n";
  RunOk(script);
  PngImage when = Shot("when.png");
  for (const char *item : {"D12         (Easy only)", "D4          (Hard only)", "D12, D3, D4 (Easy, Medium, Hard)"})
    EXPECT_TRUE(TextSomewhere(when, item, BLACK)) << item;
  EXPECT_TRUE(TextSomewhere(Shot("linedef_menu.png"), "Flip LineDef", BLACK));
  // Flipped: its vertices are exchanged.
  EXPECT_TRUE(
      TextAt(Shot("flipped.png"), 10, PanelTop(kMaxY, 7) + 15, Format("Vertexes:    (#%d, #%d)", ld[1], ld[0]), BLACK));
  PngImage shapes = Shot("shapes.png");
  EXPECT_TRUE(TextSomewhere(shapes, "Insert a pre-defined object (inside a Sector)", YELLOW));
  for (const char *item : {"Door |", "Door -", "Stairs |", "Hidden stairs -"})
    EXPECT_TRUE(TextSomewhere(shapes, item, BLACK)) << item;
}

// A rectangle outside every sector: the new sector's heights are asked first.
TEST_F(ZelSession, ANewRoomAsksForItsSectorsHeights) {
  const int sector = (int)e1m1.sectors.size();
  const std::string clear = "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n";
  const std::string script = std::string(kSettle) + kEmptySpot + kSettle + "key F9\nkey 1\nkey Enter\nkey Enter\n" +
                             kSettle + "shot heights.png\n" + clear + "type 24\nkey Enter\n" + clear +
                             "type 200\nkey Enter\n" + kSettle + "key s\nkey j\ntype " + std::to_string(sector) +
                             "\nkey Enter\n" + kSettle + "shot room.png\nkey Esc\nkey y\n";
  RunOk(script);
  PngImage heights = Shot("heights.png");
  EXPECT_TRUE(TextSomewhere(heights, "Give the floor height and ceiling height for the new Sector", WHITE) ||
              TextSomewhere(heights, "Give the floor height and ceiling height for the new Sector", BLACK));
  PngImage room = Shot("room.png");
  const int top = PanelTop(kMaxY, 8);
  EXPECT_TRUE(TextAt(room, 10, top + 5, Format("Selected Sector (#%d)", sector), YELLOW));
  EXPECT_TRUE(TextAt(room, 10, top + 15, "Floor height:    24", BLACK));
  EXPECT_TRUE(TextAt(room, 10, top + 25, "Ceiling height:  200", BLACK));
}

// --- Graphics and the loop's guards ---

// A driver that cannot be installed, or mode 0, gives the 16-colour mode,
// drawn in the 16 standard colours; the default driver loads the game's palette.
TEST_F(ZelSession, UnknownDriverOrModeZeroFallsBackToSixteenColours) {
  struct Case {
    std::vector<std::string> args;
    bool standard;
  };
  const Case cases[] = {{{}, false}, {{"-bgi", "EGAVGA"}, true}, {{"-v", "0"}, true}, {{"-v", "1"}, true}};
  for (const Case &c : cases) {
    RunOk(std::string(kSettle) + kEmptySpot + kSettle + "shot screen.png\nkey Esc\n", "e 1 1\nq\n", c.args);
    PngImage img = Shot("screen.png");
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 480);
    // The menu bar is light grey, its words white.
    const uint32_t grey = c.standard ? 0xAAAAAA : Colour(LIGHTGRAY);
    EXPECT_EQ(img.At(300, 8), grey) << (c.args.empty() ? "default" : c.args[0] + " " + c.args[1]);
    if (c.standard) {
      EXPECT_NE(grey, Colour(LIGHTGRAY)) << "the two palettes must differ for this check";
    }
  }
}

// An empty new level: every key that needs an object beeps and changes nothing.
TEST_F(ZelSession, KeysWithoutObjectsBeepOnAnEmptyLevel) {
  std::string script = kSettle;
  for (const char *mode : {"t", "v", "l", "s"})
    script += std::string("key ") + mode + "\nkey n\nkey p\nkey j\nkey m\nkey Del\nkey d\nkey Enter\n" + kSettle;
  script += "shot empty.png\nkey Esc\n";
  RunResult r = RunOk(script, "c 1 1\nq\n");
  EXPECT_NE(r.output.find("No changes made, nothing to save."), std::string::npos) << r.output;
  std::vector<std::string> tones = Tones();
  EXPECT_GE(std::count(tones.begin(), tones.end(), "tone 640 100"), 4 * 3) << "N, J and Del beep in each mode";
  EXPECT_TRUE(TextAt(Shot("empty.png"), 10, PanelTop(kMaxY, 1) + 5, "(No Sector selected)", YELLOW));
}

// A fatal error in graphics mode: one beep, no box to wait in, the message
// on the text screen and exit code 5.
TEST_F(ZelSession, AFatalErrorInTheEditorBeepsOnceAndNeedsNoKey) {
  RunResult r = Run(std::string(kSettle) + kEmptySpot + kSettle);
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_NE(r.output.find("\nProgram Error: *** The event script"), std::string::npos) << r.output;
  std::vector<std::string> tones = Tones();
  EXPECT_EQ(std::count(tones.begin(), tones.end(), "tone 640 100"), 1);
}

// In the 16-colour mode the sprite viewer shows the game's colours, and
// the editor opened afterwards is in the 16 colours again.
TEST_F(ZelSession, TheSpriteViewerSwitchesToTheGamesColoursAndBack) {
  RunOk(std::string(kSettle) + "shot viewer.png\nkey Esc\n" + kSettle + kEmptySpot + kSettle +
            "shot editor.png\nkey Esc\n",
        "v\ne 1 1\nq\n", {"-bgi", "EGAVGA"});
  PngImage viewer = Shot("viewer.png"), editor = Shot("editor.png");
  int game_grey = 0;
  for (int y = 0; y < viewer.height; y++)
    for (int x = 0; x < viewer.width; x++) game_grey += viewer.At(x, y) == Colour(LIGHTGRAY);
  EXPECT_GT(game_grey, 1000) << "the viewer's box in the game's light grey";
  EXPECT_EQ(editor.At(300, 8), 0xAAAAAAu) << "the editor's menu bar in the standard light grey";
}

// A fatal error with unsaved changes: the level goes to RESCUE.WAD first.
TEST_F(ZelSession, AFatalErrorWithUnsavedChangesWritesTheRescueFile) {
  const int n = 100;
  const Point from = e1m1.vertexes[n];
  const int sx = e1m1.Sx(from.x) + 1, sy = e1m1.Sy(from.y);
  std::string script = DragAndQuit(n, sx, sy, "");
  script.erase(script.rfind("key q\nkey Enter\n"));  // the script ends in the editor
  RunResult r = RunScripted("zel", iwad_path, dir, script, "e 1 1\nq\n");
  EXPECT_EQ(r.exit_code, 5) << r.output;
  ASSERT_TRUE(FileExists(dir + "/RESCUE.WAD")) << r.output;
  std::string v = LevelLump(ReadFileBytes(dir + "/RESCUE.WAD"), "E1M1", "VERTEXES");
  EXPECT_EQ(Get16(v, n * 4), e1m1.Mx(sx));
  EXPECT_EQ(Get16(v, n * 4 + 2), e1m1.My(sy));
}

}  // namespace
