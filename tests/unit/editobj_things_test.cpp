// The thing menus driven by keys: type, angle, difficulty bits and moves,
// applied to every selected thing.
#include "editobj_fixture.h"

namespace {

// The room with three things: a trooper, a deaf multi-player sergeant, and a
// shotgun with a bit (0x20) outside the five known ones.
EditMap ThingsMap() {
  EditMap m = RoomMap();
  // The last field holds the when bits: 7 is all three difficulties, and 28 is 4 + 8 + 16, which
  // is hard, deaf and multi-player.
  m.things = {{100, 100, 0, 3004, 7}, {150, 40, 90, 9, 28}, {20, 200, 180, 2001, 0x23}};
  return m;
}

// A level reaching almost to the right edge of the 16-bit range, so that a
// move of the whole selection can overflow.
EditMap FarMap() {
  EditMap m = RoomMap();
  // The typed coordinate must lie within the map's bounds, so the walls are moved out to -200 and
  // 32700. Otherwise the box would refuse the values before the overflow check could see them.
  m.vertexes[1].x = m.vertexes[2].x = 32700;
  m.things = {{-100, 0, 0, 1, 7}, {32700, 0, 0, 2, 7}};
  m.vertexes[0].x = m.vertexes[3].x = -200;
  return m;
}

class ThingDialogTest : public EditObjTest {};

}  // namespace

TEST_F(ThingDialogTest, ChangesReachEverySelectedThing) {
  auto types = [](int16_t type) {
    return [type](EditMap &m) {
      for (Thing &t : m.things) t.type = type;
    };
  };
  const DialogCase cases[] = {
      {"class Enemy, third type", {0, 1, 2}, "1 2 3", types(3001), 1, 0, 0},
      {"class Decoration (light sources), second", {0, 1, 2}, "1 6 2", types(2028), 1, 0, 0},
      {"teleport landing needs no type menu", {0, 1, 2}, "1 9", types(14), 1, 0, 0},
      {"a typed type", {0, 1, 2}, "1 A =2035 Enter", types(2035), 1, 0, 0},
      {"a type above 9999 is refused", {0, 1, 2}, "1 A =12000 Enter Esc", nullptr, 0, 0, 1},
      {"angle NorthWest", {2, 0}, "2 8", [](EditMap &m) { m.things[2].angle = m.things[0].angle = 135; }, 1, 0, 0},
      // The bits above the skills (deaf, multi-player and the later
      // standards' 0x20 ...) are the thing's own and stay.
      {"Hard only sets the skill bits and keeps every other bit",
       {0, 1, 2},
       "3 4",
       [](EditMap &m) {
         m.things[0].when = 4;
         m.things[1].when = 4 | 0x08 | 0x10;
         m.things[2].when = 4 | 0x20;
       },
       1,
       0,
       0},
      {"toggling deaf flips each thing's own bit",
       {0, 1},
       "3 8",
       [](EditMap &m) {
         m.things[0].when = 7 | 0x08;
         m.things[1].when = 28 & ~0x08;
       },
       1,
       0,
       0},
      {"toggling multi-player",
       {1, 2},
       "3 9",
       [](EditMap &m) {
         m.things[1].when = 28 & ~0x10;
         m.things[2].when = 0x23 | 0x10;
       },
       1,
       0,
       0},
      {"a typed when, after a refused 65536",
       {1},
       "3 A =65536 Enter Backspace Backspace Backspace Backspace Backspace =17 Enter",
       [](EditMap &m) { m.things[1].when = 17; },
       1,
       0,
       1},
      {"x of the reference becomes 150, the others move with it",
       {0, 1, 2},
       "4 =150 Enter",
       [](EditMap &m) {
         m.things[0].xpos = 150;
         m.things[1].xpos = 200;
         m.things[2].xpos = 70;
       },
       1,
       0,
       0},
      {"y moves from the reference's y (the first entry)",
       {2, 1},
       "5 =0 Enter",
       [](EditMap &m) {
         m.things[2].ypos = 0;
         m.things[1].ypos = -160;
       },
       1,
       0,
       0},
      {"x outside the map's bounds cannot be entered", {0}, "4 =300 Enter Esc", nullptr, 0, 0, 1},
  };
  for (const DialogCase &c : cases) RunDialogCase(KIND_THING, ThingsMap(), c);
}

TEST_F(ThingDialogTest, MoveThatWouldLeaveThe16BitRangeChangesNothing) {
  const DialogCase cases[] = {
      {"+300 would put the far thing at 33000", {0, 1}, "4 =200 Enter", nullptr, 0, 0, 1},
      {"-100 is fine",
       {1, 0},
       "4 =32600 Enter",
       [](EditMap &m) {
         m.things[1].xpos = 32600;
         m.things[0].xpos = -200;
       },
       1,
       0,
       0},
  };
  for (const DialogCase &c : cases) RunDialogCase(KIND_THING, FarMap(), c);
}

TEST_F(ThingDialogTest, EscapeAtEveryLevelChangesNothing) {
  // "1 9" is left out because it picks a type at once, with no further menu in which to press Esc.
  const char *const prefixes[] = {"", "1", "1 1", "1 2", "1 5", "1 A", "2", "3", "3 A", "4", "5"};
  for (const char *p : prefixes) {
    std::string keys = std::string(p) + " Esc";
    RunDialogCase(KIND_THING, ThingsMap(), {keys.c_str(), {0, 1, 2}, keys.c_str(), nullptr, 0, 0, 0});
  }
}

TEST_F(ThingDialogTest, MenuShowsTheReferenceThing) {
  InstallMap(ThingsMap());
  SelPtr list = SelectionOf({1, 0});
  Start("Esc");
  EditObjectsInfo(0, 30, KIND_THING, list);
  ForgetSelection(&list);
  EXPECT_TRUE(TextAt(10, 38, "Edit Thing #1", Index(YELLOW)));
  EXPECT_TRUE(TextAt(26, 54, "- Change Type          (Current: Sargeant)", Index(WHITE)));
  EXPECT_TRUE(TextAt(26, 64, "- Change Angle         (Current: North)", Index(BLACK)));
  // The when value 28 has the hard, deaf and multi-player bits, which the menu spells as D45, Deaf
  // and Multi.
  EXPECT_TRUE(TextAt(26, 74, "- Change When Appears  (Current: D45 Deaf Multi )", Index(BLACK)));
  EXPECT_TRUE(TextAt(26, 84, "- Change X position    (Current: 150)", Index(BLACK)));
  EXPECT_TRUE(TextAt(26, 94, "- Change Y position    (Current: 40)", Index(BLACK)));
}

TEST_F(ThingDialogTest, SubMenusOpenBesideTheirItem) {
  InstallMap(ThingsMap());
  SelPtr list = SelectionOf({0});
  // The class menu opens from item 1, a step right and level with it; the
  // type menu a step further, level with its class.
  Start("1 2 Esc");
  EditObjectsInfo(0, 30, KIND_THING, list);
  ForgetSelection(&list);
  // A submenu opens 12 + 10 * item below the top of its parent: 30 + 12 + 10 = 52 for the classes,
  // then 52 + 12 + 20 = 84 for the types. Each is also 42 further right.
  const int classy = 30 + 12 + 10 * 1, typey = classy + 12 + 10 * 2;
  EXPECT_TRUE(TextAt(42 + 10, classy + 8, "Select Class", Index(YELLOW)));
  EXPECT_TRUE(TextAt(84 + 10, typey + 8, "Select Enemy", Index(YELLOW)));
  EXPECT_TRUE(TextAt(84 + 26, typey + 24, "- Trooper", Index(WHITE)));
}
