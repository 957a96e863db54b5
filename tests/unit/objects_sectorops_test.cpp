// Doors, lifts, the staircase check and the vertical alignment of walls.
#include <gtest/gtest.h>

#include "objects/sectorops.h"
#include "objects_fixture.h"

namespace {

class SectorOpsTest : public ObjectsTest {};

// Unlike a plain wall, a door or lift linedef needs a type and a tag, so both are arguments here.
LineDef L(int16_t start, int16_t end, int16_t flags, int16_t type, int16_t tag, int16_t sd1, int16_t sd2 = -1) {
  return LineDef{start, end, flags, type, tag, sd1, sd2};
}

// The number of two-sided linedefs around the sector decides: fewer than two is refused, two goes
// ahead, and more than two asks first unless Expert is set.
TEST_P(SectorOpsTest, Door) {
  auto door = [](int16_t sector, bool expert = false) {
    return [=](SelPtr *) {
      // Set on every run, so that the expert case does not carry over into one that expects the
      // question.
      Expert = expert;
      MakeDoorFromSector(sector);
    };
  };
  // The middle sector of the row as a door whose two sides were both on
  // its right, after the flips.
  auto doored = [](EditMap &m) {
    // A flip swaps the vertexes and the sidedefs together, so each sidedef still faces its own
    // sector. Linedef 3 ran 1 to 5 with sides 3 and 4; now sidedef 4, the neighbour's, comes
    // first. Linedef 6 goes from 7 and 8 to 8 and 7 in the same way.
    m.linedefs[3] = L(5, 1, 4, 1, 0, 4, 3);
    m.linedefs[6] = L(2, 6, 4, 1, 0, 8, 7);
    SetTex(m.sidedefs[4].tex1, "BIGDOOR2");
    SetTex(m.sidedefs[8].tex1, "BIGDOOR2");
    // The door's one-sided walls had flags 1 and gain the bit 0x10.
    m.linedefs[4].flags = m.linedefs[5].flags = 0x11;
    m.sectors[1].ceilh = m.sectors[1].floorh;
  };
  const char *q1 = "The door will have more than two sides.", *q2 = "Do you still want to create it?";
  // A third side: the north wall of the middle sector faces sector 2 too.
  auto third_side = [](EditMap &m) {
    // RowOfThreeMap has sidedefs 0 to 11, so the one pushed below gets number 12.
    m.linedefs[4].sidedef2 = 12;
    m.linedefs[4].flags = 4;
    m.sidedefs.push_back(EditSide(2, "-"));
  };
  std::vector<OpCase> cases = {
      {"both sides on the door's right are flipped",
       RowOfThreeMap,
       [](EditMap &m) {
         SetTex(m.sidedefs[8].tex3, "BROWN1");  // moves up
         SetTex(m.sidedefs[6].tex3, "-");       // becomes the track
         SetTex(m.sidedefs[5].tex1, "PIPES");   // cleared
       },
       0,
       {},
       door(1),
       [&](EditMap &m) {
         // This has to come first: it puts BIGDOOR2 on both outer sides, and the next lines
         // replace that on sidedef 8, whose own middle texture moves to the upper place and leaves
         // the middle empty.
         doored(m);
         SetTex(m.sidedefs[8].tex1, "BROWN1");
         SetTex(m.sidedefs[8].tex3, "-");
         // Only a wall without a middle texture gets the track. Sidedef 5 has one and keeps it,
         // losing just its upper texture.
         SetTex(m.sidedefs[6].tex3, "DOORTRAK");
         SetTex(m.sidedefs[5].tex1, "-");
       },
       1,
       1,
       {},
       true},
      {"one side on its left, one on its right: no question",
       RowOfThreeMap,
       [](EditMap &m) { m.linedefs[3] = L(5, 1, 4, 0, 0, 4, 3); },
       0,
       {},
       door(1),
       doored,
       1,
       1,
       {},
       true},
      {"one side only is refused",
       RowOfThreeMap,
       nullptr,
       0,
       {},
       door(0),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "The door must be connected to two other Sectors."},
      {"three sides: asked, no",
       RowOfThreeMap,
       third_side,
       0,
       {},
       door(1),
       nullptr,
       0,
       0,
       {},
       true,
       0,
       "key n",
       q1,
       q2,
       true},
      {"three sides: asked, yes",
       RowOfThreeMap,
       third_side,
       0,
       {},
       door(1),
       [&](EditMap &m) {
         // This marks linedef 4 as a wall with 0x11, which the next line overwrites with the
         // flipped opening: 5 to 6 with sides 5 and 12 becomes 6 to 5 with 12 and 5.
         doored(m);
         m.linedefs[4] = L(6, 5, 4, 1, 0, 12, 5);
         SetTex(m.sidedefs[12].tex1, "BIGDOOR2");
         // Sidedef 5 belonged to a wall and still has its middle texture, which has to go now that
         // its linedef is an opening.
         SetTex(m.sidedefs[5].tex3, "-");
       },
       1,
       1,
       {},
       true,
       0,
       "key y",
       q1,
       q2,
       true},
      {"three sides, expert: no question",
       RowOfThreeMap,
       third_side,
       0,
       {},
       door(1, true),
       [&](EditMap &m) {
         doored(m);
         m.linedefs[4] = L(6, 5, 4, 1, 0, 12, 5);
         SetTex(m.sidedefs[12].tex1, "BIGDOOR2");
         SetTex(m.sidedefs[5].tex3, "-");
       },
       1,
       1,
       {},
       true},
      {"two-sided by the sidedefs present, not by the flags",
       RowOfThreeMap,
       [](EditMap &m) {
         m.linedefs[4].sidedef1 = -1;  // no first side: in no list
         m.linedefs[4].sidedef2 = 5;
         m.linedefs[5].sidedef2 = 99;  // a missing second side: a wall
         m.linedefs[5].flags = 4;
       },
       0,
       {},
       door(1),
       [&](EditMap &m) {
         doored(m);
         // Linedef 4 is passed over, so it keeps its flags of 1 in place of the 0x11 from doored.
         m.linedefs[4].flags = 1;
       },
       1,
       1,
       {},
       false},
  };
  RunAll(cases);
}

TEST_P(SectorOpsTest, Lift) {
  auto lift = [](int16_t sector) { return [=](SelPtr *) { MakeLiftFromSector(sector); }; };
  // The middle sector of the row as a lift between floors 0 and 64: raised
  // to 64; the side facing the 64-high neighbour lowers it (88) and is
  // flipped twice, back as it was.
  auto lifted = [](int16_t tag) {
    return [=](EditMap &m) {
      m.sectors[1].floorh = 64;
      m.sectors[1].tag = tag;
      // Flipped once, so that the neighbour's sidedef 4 comes first. Linedef 6 below ends with the
      // lift's own sidedef 7 first.
      m.linedefs[3] = L(5, 1, 4, 62, tag, 4, 3);
      m.linedefs[6] = L(6, 2, 4, 88, tag, 7, 8);
      SetTex(m.sidedefs[4].tex2, "SHAWN2");
      SetTex(m.sidedefs[8].tex2, "SHAWN2");
      SetTex(m.sidedefs[7].tex2, "SHAWN2");
      // The walls end with flags 1, without the bit 0x10 that a door adds.
      m.linedefs[4].flags = m.linedefs[5].flags = 1;
    };
  };
  std::vector<OpCase> cases = {
      {"neighbours at 0 and 64", RowOfThreeMap, nullptr, 0, {}, lift(1), lifted(1), 1, 1, {}, true},
      {"the outer middle texture moves down; the inner lower one goes; tags in use are passed",
       RowOfThreeMap,
       [](EditMap &m) {
         SetTex(m.sidedefs[4].tex3, "BROWN1");
         SetTex(m.sidedefs[3].tex2, "STEP1");
         SetTex(m.sidedefs[6].tex3, "-");
         // Tags are looked up in both tables: 1 is taken by a linedef and 2 by a sector, so the
         // lift gets 3.
         m.linedefs[0].tag = 1;
         m.sectors[2].tag = 2;
       },
       0,
       {},
       lift(1),
       [&](EditMap &m) {
         // The first call builds the edit for tag 3 and the second runs it. It comes before the
         // other lines because they replace the SHAWN2 it puts on sidedef 4.
         lifted(3)(m);
         SetTex(m.sidedefs[4].tex2, "BROWN1");
         SetTex(m.sidedefs[4].tex3, "-");
         SetTex(m.sidedefs[3].tex2, "-");
         // A lift's wall with no middle texture gets STARTAN3, where a door's gets DOORTRAK.
         SetTex(m.sidedefs[6].tex3, "STARTAN3");
       },
       1,
       1,
       {},
       true},
      {"a room alone is refused",
       RoomMap,
       nullptr,
       0,
       {},
       lift(0),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "The lift must be connected to at least one other Sector."},
      {"a lift above its neighbour keeps its floor",
       LeftoversMap,
       nullptr,
       0,
       {},
       lift(1),
       [](EditMap &m) {
         // Sector 1 has a single neighbour, which is enough for a lift though not for a door. With
         // no higher neighbour there is no linedef of type 88, only the flipped one of type 62.
         m.sectors[1].tag = 1;
         m.linedefs[3] = L(2, 1, 4, 62, 1, 3, 2);
         SetTex(m.sidedefs[3].tex2, "SHAWN2");
         for (int l : {4, 5, 6}) m.linedefs[l].flags = 1;
       },
       1,
       1,
       {},
       true},
  };
  // The lift ends by needing every table it touched, so its least heap
  // holds them all and nothing is sent out on the way.
  RunAll(cases, false);
}

TEST_P(SectorOpsTest, Stairs) {
  // Sectors only: the floors of the steps, first selected first.
  static std::vector<int16_t> floors;
  // The lambda returned here captures nothing and reads the static floors when it builds the map.
  // Each call to steps overwrites them, so a builder made earlier would use the newer floors as
  // well.
  auto steps = [](std::vector<int16_t> f) {
    floors = f;
    return [] {
      EditMap m;
      // Sector numbers follow the order of floors, so sector 0 is the first step. The selections
      // hold it last, as in {2, 1, 0}.
      for (int16_t h : floors) m.sectors.push_back(EditSector(h, 256));
      return m;
    };
  };
  // A result of -1 means refused, by a rule or by the answer n. A staircase that is too tall but
  // accepted, by y or by Expert, returns 1 and not its height, while 17 comes back as it is with
  // no question.
  auto check = [](int16_t expected, bool expert = false) {
    return [=](SelPtr *l) {
      Expert = expert;
      EXPECT_EQ(StairsStepHeight(*l), expected);
    };
  };
  // This does not set Expert, so it relies on the loop to have cleared it. The height shown is not
  // simply the result of StairsStepHeight: for the steps of 33 that result is 1, yet the message
  // says 33.
  auto make = [](SelPtr *l) { MakeStairsFromSectors(*l); };
  struct Case {
    std::vector<int16_t> floors;
    OpCase op;
  };
  const char *tall = "Your steps will be TOO tall to walk on. Create Anyway?";
  // The refusals break one rule each: 10, 0 falls as it should but has too few sectors; 0, 10, 20
  // has enough but rises; 1, 1, 1, 0 falls by only 1 over four sectors.
  std::vector<Case> cases = {
      {{10, 0},
       {"two sectors",
        nullptr,
        nullptr,
        KIND_SECTOR,
        {1, 0},
        check(-1),
        nullptr,
        0,
        0,
        {1, 0},
        false,
        1,
        "key Enter",
        "You must select at least 3 sectors to create stairs.",
        nullptr,
        false,
        10,
        100}},
      {{0, 10, 20},
       {"floors rising",
        nullptr,
        nullptr,
        KIND_SECTOR,
        {2, 1, 0},
        check(-1),
        nullptr,
        0,
        0,
        {2, 1, 0},
        false,
        1,
        "key Enter",
        "The floor of the first sector MUST be HIGHER than the last sector.",
        nullptr,
        false,
        10,
        100}},
      {{1, 1, 1, 0},
       {"steps of less than a unit",
        nullptr,
        nullptr,
        KIND_SECTOR,
        {3, 2, 1, 0},
        check(-1),
        nullptr,
        0,
        0,
        {3, 2, 1, 0},
        false,
        1,
        "key Enter",
        "Your steps are going nowhere, aborted.",
        nullptr,
        false,
        10,
        100}},
      {{16, 8, 0}, {"a step of 17", nullptr, nullptr, KIND_SECTOR, {2, 1, 0}, check(17), nullptr, 0, 0, {2, 1, 0}}},
      {{100, 75, 50, 25, 0},
       {"steps of 33, built anyway",
        nullptr,
        nullptr,
        KIND_SECTOR,
        {4, 3, 2, 1, 0},
        check(1),
        nullptr,
        0,
        0,
        {4, 3, 2, 1, 0},
        false,
        0,
        "key y",
        tall,
        nullptr,
        true,
        10,
        100}},
      {{100, 75, 50, 25, 0},
       {"steps of 33, not built",
        nullptr,
        nullptr,
        KIND_SECTOR,
        {4, 3, 2, 1, 0},
        check(-1),
        nullptr,
        0,
        0,
        {4, 3, 2, 1, 0},
        false,
        0,
        "key n",
        tall,
        nullptr,
        true,
        10,
        100}},
      {{100, 75, 50, 25, 0},
       {"steps of 33, expert",
        nullptr,
        nullptr,
        KIND_SECTOR,
        {4, 3, 2, 1, 0},
        check(1, true),
        nullptr,
        0,
        0,
        {4, 3, 2, 1, 0}}},
      // The menu's command shows the height of a valid staircase.
      {{16, 8, 0},
       {"the menu: a step of 17 shown",
        nullptr,
        nullptr,
        KIND_SECTOR,
        {2, 1, 0},
        make,
        nullptr,
        0,
        0,
        {2, 1, 0},
        false,
        0,
        "key Enter",
        "Step height: 17",
        nullptr,
        false,
        10,
        100}},
      {{100, 75, 50, 25, 0},
       {"the menu: steps of 33 built anyway, shown",
        nullptr,
        nullptr,
        KIND_SECTOR,
        {4, 3, 2, 1, 0},
        make,
        nullptr,
        0,
        0,
        {4, 3, 2, 1, 0},
        false,
        0,
        "key y\nkey Enter",
        "Step height: 33",
        nullptr,
        false,
        10,
        100}},
      {{0, 10, 20},
       {"the menu: a refusal shows no height",
        nullptr,
        nullptr,
        KIND_SECTOR,
        {2, 1, 0},
        make,
        nullptr,
        0,
        0,
        {2, 1, 0},
        false,
        1,
        "key Enter",
        "The floor of the first sector MUST be HIGHER than the last sector.",
        nullptr,
        false,
        10,
        100}},
  };
  for (Case &c : cases) {
    // This must happen in the same turn as Run. Setting all the maps beforehand would give every
    // case the floors of the last one.
    c.op.map = steps(c.floors);
    Run(c.op);
    ForgetLevelData();
    // The expert case is followed by the menu cases, which do not set Expert themselves; left on,
    // it would suppress the question that the steps of 33 expect.
    Expert = 0;
  }
}

// The height is the ceiling of the sidedef's own sector, unless the ceiling on the other side is
// lower than that and still above the own floor. So 96 on the other side replaces 128, but 8 does
// not. A missing sector gives 0.
TEST_P(SectorOpsTest, TextureReferenceHeight) {
  struct Case {
    const char *name;
    EditMap (*map)();
    std::function<void(EditMap &)> prepare;
    int16_t sidedef, height;
  } cases[] = {
      {"one-sided: its sector's ceiling", RoomMap, nullptr, 0, 128},
      {"the other side's ceiling is not lower", TwoRoomsMap, nullptr, 3, 128},
      {"the other side's ceiling lies between floor and ceiling", TwoRoomsMap,
       [](EditMap &m) { m.sectors[0].ceilh = 96; }, 3, 96},
      {"seen from the lower side", TwoRoomsMap, [](EditMap &m) { m.sectors[0].ceilh = 96; }, 4, 96},
      {"the other side's ceiling below this floor", TwoRoomsMap, [](EditMap &m) { m.sectors[0].ceilh = 8; }, 3, 128},
      {"a sidedef no linedef uses", RowOfThreeMap, [](EditMap &m) { m.sidedefs.push_back(EditSide(2)); }, 12, 192},
      {"its sector is missing", LeftoversMap, [](EditMap &m) { m.sidedefs[4].sector = 9; }, 4, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EditMap m = c.map();
    if (c.prepare) c.prepare(m);
    InstallMap(m);
    SqueezeHeap();
    EXPECT_EQ(GetTextureRefHeight(c.sidedef), c.height);
    ReleaseHeap();
    EXPECT_EQ(MadeChanges, 0);
  }
}

TEST_P(SectorOpsTest, AlignTextures) {
  // In the second case the difference is more than 128 and whole multiples of 128 are dropped,
  // which leaves 72, as 200 = 128 + 72.
  std::vector<OpCase> cases = {
      {"reference heights 128, 96 and 200",
       RowOfThreeMap,
       [](EditMap &m) {
         m.sectors[1].ceilh = 96;
         m.sectors[2].ceilh = 200;
       },
       KIND_SIDEDEF,
       {0, 5, 9},
       [](SelPtr *l) { AlignTextures(l); },
       [](EditMap &m) {
         // The first sidedef in the selection is the reference and gets 0. The others get its
         // height less their own: 128 - 96 = 32 and 128 - 200 = -72, where the sign is kept.
         m.sidedefs[0].yoff = 0;
         m.sidedefs[5].yoff = 32;
         m.sidedefs[9].yoff = -72;
       },
       1,
       0,
       {},
       true},
      {"a difference past 128",
       RowOfThreeMap,
       [](EditMap &m) { m.sectors[2].ceilh = -200; },
       KIND_SIDEDEF,
       {5, 9},
       [](SelPtr *l) { AlignTextures(l); },
       [](EditMap &m) { m.sidedefs[9].yoff = 72; },
       1,
       0,
       {},
       true},
      {"nothing for no selection",
       RowOfThreeMap,
       nullptr,
       0,
       {},
       [](SelPtr *l) { AlignTextures(l); },
       nullptr,
       0,
       0,
       {}},
  };
  RunAll(cases);
}

INSTANTIATE_TEST_SUITE_P(Heap, SectorOpsTest, ::testing::Bool(), HeapName);

}  // namespace
