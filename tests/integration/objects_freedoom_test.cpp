// The object operations through the real editor on Freedoom's E1M1: each
// session makes one change with the editor's keys and menus, saves with a
// rebuild, and the file must pass the structural check and show the change;
// the door and the lift levels are also played in a real game engine
// (chocolate-doom in an X server of its own) as timed demos.
//
// The sessions run without a mouse, so that the pointer stays where Jump
// puts it (on the object, at the screen's centre) and moves by the arrow
// keys, one pixel (8 map units at the editor's scale 1:8) after Space.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "bsp_check.h"
#include "engine_run.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// Q, the offered file name, yes to the rebuild, and the key that closes the
// builder's last box; the builder polls the keyboard all along, so it is
// given plenty of idle polls.
std::string SaveWithRebuild() {
  std::string keys = "key q\nidle 3\nkey Enter\nidle 3\nkey y\n";
  for (int i = 0; i < 20; i++) keys += "idle 60000\n";
  return keys + "key Space\n";
}

// Jump (J) to object number n of the current mode.
std::string JumpTo(int n) { return "key j\ntype " + std::to_string(n) + "\nkey Enter\nidle 3\n"; }

struct Session {
  std::string dir;
  RunResult run;
  BspLevel level;
  std::string wad;  // the saved file's bytes
};

// Runs zelh on Freedoom with the keys, editing E1M1, and reads the saved
// E1M1.WAD back.
Session RunSession(const std::string &keys) {
  Session s;
  s.dir = MakeScratchDir();
  WriteFileBytes(s.dir + "/session.events", "idle 5\n" + keys + SaveWithRebuild());
  s.run = RunProgram("zelh", {"-w", Freedoom1Path()}, "e 1 1\nq\n", s.dir,
                     {"ZEL_VIDEO=headless", "ZEL_MOUSE=0", "ZEL_EVENTS=" + s.dir + "/session.events"});
  s.wad = ReadFileBytes(s.dir + "/E1M1.WAD");
  std::string why;
  if (!ReadBspLevel(s.dir + "/E1M1.WAD", "E1M1", &s.level, &why)) s.level = BspLevel();
  return s;
}

std::vector<Sector> SectorsOf(const std::string &wad) {
  std::string bytes = WadLump(wad, "SECTORS");
  std::vector<Sector> sectors(bytes.size() / sizeof(Sector));
  if (!sectors.empty()) memcpy(sectors.data(), bytes.data(), sectors.size() * sizeof(Sector));
  return sectors;
}

// E1M1 as Freedoom has it (its vertex table also holds the node builder's
// vertices, so vertices are compared by position).
const BspLevel &Original() {
  static BspLevel level;
  static bool read = false;
  if (!read) {
    std::string why;
    read = ReadBspLevel(Freedoom1Path(), "E1M1", &level, &why);
  }
  return level;
}

struct Point {
  int x, y;
  bool operator==(const Point &o) const { return x == o.x && y == o.y; }
};
std::ostream &operator<<(std::ostream &o, const Point &p) { return o << "(" << p.x << ", " << p.y << ")"; }

Point Start(const BspLevel &l, int line) {
  return {l.vertexes[l.linedefs[line].start].x, l.vertexes[l.linedefs[line].start].y};
}
Point End(const BspLevel &l, int line) {
  return {l.vertexes[l.linedefs[line].end].x, l.vertexes[l.linedefs[line].end].y};
}
int SectorOf(const BspLevel &l, int sidedef) { return sidedef < 0 ? -1 : l.sidedefs[sidedef].sector; }

bool SameTextures(const SideDef &a, const SideDef &b) {
  return a.xoff == b.xoff && a.yoff == b.yoff && memcmp(a.tex1, b.tex1, 24) == 0;
}

// The session ran, saved E1M1.WAD with a rebuild, and the file passes the
// structural check.
void ExpectSavedAndSound(const Session &s) {
  ASSERT_EQ(s.run.exit_code, 0) << s.run.output;
  EXPECT_NE(s.run.output.find("Loading patch WAD file: E1M1.WAD"), std::string::npos) << s.run.output;
  ASSERT_FALSE(s.level.linedefs.empty()) << "no level in " << s.dir << "/E1M1.WAD";
  ASSERT_FALSE(s.level.nodes.empty()) << "the save has no nodes";
  static const std::string original_nodes = WadLump(ReadFileBytes(Freedoom1Path()), "NODES");
  EXPECT_NE(WadLump(s.wad, "NODES"), original_nodes) << "the save copied the old nodes instead of a rebuild";
  BspCheckResult check = CheckBsp(s.level);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();
}

void ExpectPlays(const Session &s) {
  if (!EngineAvailable()) {
    GTEST_SKIP() << "chocolate-doom or Xvfb is missing";
  }
  EngineRun run = PlayWalk(s.dir, "E1M1.WAD");
  EXPECT_NE(run.output.find("timed 200 gametics"), std::string::npos) << "exit status " << run.status << "\n"
                                                                      << run.output;
  EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
}

class ObjectsFreedoomTest : public testing::Test {
 protected:
  void SetUp() override {
    if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
    ASSERT_EQ(Original().linedefs.size(), 812u) << "not the E1M1 these sessions were written for";
  }
};

// LineDef 663 is the north edge of sector 113, a 64 x 64 raised block in
// sector 117, from (1088, -512) to (1152, -512).
TEST_F(ObjectsFreedoomTest, SplitALineDef) {
  Session s = RunSession("key l\nidle 3\n" + JumpTo(663) + "key .\nidle 3\n");
  ExpectSavedAndSound(s);
  const BspLevel &o = Original(), &l = s.level;
  ASSERT_EQ(l.linedefs.size(), 813u);
  EXPECT_EQ(Start(l, 663), (Point{1088, -512}));
  EXPECT_EQ(End(l, 663), (Point{1120, -512}));
  EXPECT_EQ(Start(l, 812), (Point{1120, -512}));
  EXPECT_EQ(End(l, 812), (Point{1152, -512}));
  bool seen = false;
  for (const SegEntry &seg : l.segs) seen = seen || seg.linedef == 812;
  EXPECT_TRUE(seen) << "no seg of the new linedef";
  ASSERT_EQ(l.sidedefs.size(), o.sidedefs.size() + 2);
  EXPECT_EQ(l.linedefs[812].flags, o.linedefs[663].flags);
  for (int side = 0; side < 2; side++) {
    int16_t copy = side ? l.linedefs[812].sidedef2 : l.linedefs[812].sidedef1;
    int16_t orig = side ? o.linedefs[663].sidedef2 : o.linedefs[663].sidedef1;
    ASSERT_GE(copy, int16_t(o.sidedefs.size()));
    EXPECT_TRUE(SameTextures(l.sidedefs[copy], o.sidedefs[orig])) << "side " << side;
    EXPECT_EQ(l.sidedefs[copy].sector, o.sidedefs[orig].sector) << "side " << side;
  }
}

// Sector 56 is a 192 x 768 block inside sector 13, with linedef 357 its
// west side and 355 its east side; the misc menu's "Split LineDefs and
// Sector" cuts it between their midpoints.
TEST_F(ObjectsFreedoomTest, SplitASectorBetweenTwoLineDefs) {
  Session s = RunSession("key l\nidle 3\n" + JumpTo(357) + "key m\nidle 3\n" + JumpTo(355) +
                         "key m\nidle 3\nkey F8\nidle 3\nkey 4\nidle 3\n");
  ExpectSavedAndSound(s);
  const BspLevel &o = Original(), &l = s.level;
  ASSERT_EQ(l.linedefs.size(), 815u);
  ASSERT_EQ(l.num_sectors, 134);
  const LineDef &cut = l.linedefs[814];
  EXPECT_EQ(Start(l, 814), (Point{960, 1024}));
  EXPECT_EQ(End(l, 814), (Point{768, 1024}));
  EXPECT_EQ(cut.flags, 4);
  EXPECT_EQ(SectorOf(l, cut.sidedef1), 56) << "the north half keeps the sector";
  EXPECT_EQ(SectorOf(l, cut.sidedef2), 133) << "the south half is the new one";
  // The south half's sides (the south edge and the lower halves of both
  // long sides) face the new sector; the north half's face sector 56.
  int south = 0, north = 0;
  for (size_t n = 0; n < l.linedefs.size(); n++) {
    for (int16_t sd : {l.linedefs[n].sidedef1, l.linedefs[n].sidedef2}) {
      int sec = SectorOf(l, sd);
      if (sec != 56 && sec != 133) continue;
      int y = (Start(l, int(n)).y + End(l, int(n)).y) / 2;
      if (int(n) == 814) continue;
      EXPECT_EQ(sec, y < 1024 ? 133 : 56) << "linedef " << n;
      (y < 1024 ? south : north)++;
    }
  }
  EXPECT_EQ(south, 3);
  EXPECT_EQ(north, 3);
  std::vector<Sector> sectors = SectorsOf(s.wad);
  ASSERT_EQ(sectors.size(), 134u);
  EXPECT_EQ(memcmp(&sectors[133], &sectors[56], sizeof(Sector)), 0) << "the new sector copies the old one";
  (void)o;
}

// Sector 104 (896..1024 x -64..-32) lies between sector 100 and sector 101,
// through linedefs 602 and 625; 600 and 607 are its walls.
TEST_F(ObjectsFreedoomTest, MakeADoor) {
  Session s = RunSession("key s\nidle 3\n" + JumpTo(104) + "key F8\nidle 3\nkey 3\nidle 3\n");
  ExpectSavedAndSound(s);
  const BspLevel &l = s.level;
  ASSERT_EQ(l.linedefs.size(), 812u);
  std::vector<Sector> sectors = SectorsOf(s.wad);
  ASSERT_EQ(sectors.size(), 133u);
  EXPECT_EQ(sectors[104].ceilh, sectors[104].floorh) << "the door is closed";
  for (int n : {602, 625}) {
    EXPECT_EQ(l.linedefs[n].type, 1) << n;
    EXPECT_EQ(l.linedefs[n].flags, 4) << n;
    EXPECT_EQ(SectorOf(l, l.linedefs[n].sidedef2), 104) << n << ": the door is on the left";
    const SideDef &out = l.sidedefs[l.linedefs[n].sidedef1];
    EXPECT_NE(std::string(out.tex1, 8).substr(0, 1), "-") << n << ": the outer side has an upper texture";
  }
  for (int n : {600, 607}) EXPECT_EQ(l.linedefs[n].flags, 0x11) << n;
  ExpectPlays(s);
}

// Sector 29 (floor -96) borders sectors 19 (-152), 27 (-96) and 28 (-160)
// through linedefs 116, 118 and 172; 171 is its wall.
TEST_F(ObjectsFreedoomTest, MakeALift) {
  Session s = RunSession("key s\nidle 3\n" + JumpTo(29) + "key F8\nidle 3\nkey 4\nidle 3\n");
  ExpectSavedAndSound(s);
  const BspLevel &l = s.level;
  std::vector<Sector> before = SectorsOf(ReadFileBytes(Freedoom1Path())), sectors = SectorsOf(s.wad);
  ASSERT_EQ(sectors.size(), 133u);
  int16_t tag = sectors[29].tag;
  EXPECT_GT(tag, 0);
  EXPECT_EQ(sectors[29].floorh, -96) << "no neighbour is higher";
  for (const Sector &sec : before) EXPECT_NE(sec.tag, tag) << "the tag was free";
  for (int n : {116, 118, 172}) {
    const LineDef &ld = l.linedefs[n];
    EXPECT_EQ(ld.tag, tag) << n;
    EXPECT_EQ(ld.flags, 4) << n;
    // Type 88 lowers the lift from the side of a neighbour as high as it.
    int outer = SectorOf(l, ld.type == 88 ? ld.sidedef2 : ld.sidedef1);
    EXPECT_EQ(SectorOf(l, ld.type == 88 ? ld.sidedef1 : ld.sidedef2), 29) << n;
    EXPECT_EQ(ld.type, outer == 27 ? 88 : 62) << n;
  }
  EXPECT_EQ(l.linedefs[171].flags, 1);
  ExpectPlays(s);
}

// Sector 113, the raised block, is copied and the copy dragged 128 units
// east, into free floor of sector 117.
TEST_F(ObjectsFreedoomTest, CopyAndDragARoom) {
  std::string keys = "key s\nidle 3\n" + JumpTo(113) + "key o\nidle 3\nkey Space\n";
  for (int i = 0; i < 16; i++) keys += "key Right\nidle 2\n";
  Session s = RunSession(keys + "key d\nidle 3\n");
  ExpectSavedAndSound(s);
  const BspLevel &l = s.level;
  ASSERT_EQ(l.linedefs.size(), 816u);
  ASSERT_EQ(l.num_sectors, 134);
  std::vector<Point> corners;
  for (int n = 812; n < 816; n++) {
    const LineDef &ld = l.linedefs[n];
    corners.push_back(Start(l, n));
    EXPECT_EQ(SectorOf(l, ld.sidedef1) + SectorOf(l, ld.sidedef2), 133 + 117) << n << ": the copy in sector 117";
  }
  for (const Point &p : {Point{1216, -576}, Point{1280, -576}, Point{1280, -512}, Point{1216, -512}})
    EXPECT_NE(std::find(corners.begin(), corners.end(), p), corners.end()) << p;
  // The original stays.
  EXPECT_EQ(Start(l, 663), (Point{1088, -512}));
  EXPECT_EQ(End(l, 663), (Point{1152, -512}));
}

// The raised block 113 turned by 45 degrees about its centre (1120, -543,
// the mean of its corners with truncation) through the misc menu: its
// corners go near the four axes, on multiples of 8.
TEST_F(ObjectsFreedoomTest, RotateASelection) {
  Session s = RunSession("key s\nidle 3\n" + JumpTo(113) +
                         "key F8\nidle 3\nkey 2\nidle 3\ntype 45\nkey Tab\nkey Enter\nidle 3\n");
  ExpectSavedAndSound(s);
  const BspLevel &l = s.level;
  ASSERT_EQ(l.linedefs.size(), 812u);
  std::vector<Point> corners;
  for (int n = 663; n <= 666; n++) corners.push_back(Start(l, n));
  // Worked by hand: the offsets (-32, 31), (32, 31), (32, -33), (-32, -33)
  // about the centre (1120, -543) turn to (-45, -1), (1, 45), (46, -1),
  // (1, -46) (rounded to the nearest), and the centre plus each, plus 4, is
  // rounded down to a multiple of 8.
  EXPECT_EQ(corners, (std::vector<Point>{{1072, -544}, {1120, -496}, {1168, -544}, {1120, -592}}));
  for (const Point &p : corners) {
    EXPECT_EQ(p.x % 8, 0) << p;
    EXPECT_EQ(p.y % 8, 0) << p;
  }
}

// Deleting sector 113 deletes the sidedefs that face it; its linedefs stay
// with the side that faces sector 117, renumbered 116. That side is their
// second, which the game cannot load, so they are flipped before the save.
TEST_F(ObjectsFreedoomTest, DeleteASectorWithItsCascade) {
  std::string flips = "key l\nidle 3\n";
  for (int n = 663; n <= 666; n++) flips += JumpTo(n) + "key f\nidle 3\n";
  Session s = RunSession("key s\nidle 3\n" + JumpTo(113) + "key Del\nidle 3\nkey y\nidle 3\n" + flips);
  ExpectSavedAndSound(s);
  const BspLevel &o = Original(), &l = s.level;
  ASSERT_EQ(l.linedefs.size(), 812u);
  EXPECT_EQ(l.num_sectors, 132);
  EXPECT_EQ(l.sidedefs.size(), o.sidedefs.size() - 4);
  for (int n = 663; n <= 666; n++) {
    EXPECT_EQ(SectorOf(l, l.linedefs[n].sidedef1), 116) << n;
    EXPECT_EQ(l.linedefs[n].sidedef2, -1) << n;
  }
  for (const SideDef &sd : l.sidedefs) EXPECT_LT(sd.sector, 132);
}

}  // namespace
