// The menus in a Boom or MBF21 game: the extended type lists, the
// generalized dialogs of linedefs and sectors, the later flag bits of
// linedefs and things, and the game in the preferences.
#include "editobj/misc.h"
#include "editobj_fixture.h"
#include "vocab/games.h"

namespace {

// Two rooms; linedef 0 a final-game door, linedef 1 E3M7's generalized
// door, sector 1 a generalized type of E3M9, thing 0 with no later bit.
EditMap Rooms() {
  EditMap m = TwoRoomsMap();
  m.linedefs[0].type = 1;
  // The low three bits hold the trigger, 1 (WR) in this number, so a single step in the dialog
  // gives 15890, which is S1.
  m.linedefs[1].type = 15889;
  // Base type 8 plus 64 in the damage bits; one damage step down gives 8 + 32.
  m.sectors[1].special = 72;
  return m;
}

// Sets the game for one test and puts the final game back.
class LaterGameTest : public EditObjTest {
 protected:
  // Both are globals that outlive a test, so a later one would otherwise open its menus in the
  // wrong game. A null GameSetting stands for automatic.
  void TearDown() override {
    Game = GAME_DOOM;
    GameSetting = nullptr;
    EditObjTest::TearDown();
  }
  // The game is set before the menus open because it decides which items they have, and so what a
  // letter means. Rooms() is built afresh for the row, so no edit carries over to the next.
  void RunIn(int16_t game, int16_t kind, const DialogCase &c) {
    Game = game;
    RunDialogCase(kind, Rooms(), c);
  }
};

// Makes the change function of a row: f applied to linedef n of the expected map. Both are
// captured by value, because the function runs long after this call has returned. Sect does the
// same for sectors.
auto Line(int n, std::function<void(LineDef &)> f) {
  return [n, f](EditMap &m) { f(m.linedefs[n]); };
}
auto Sect(int n, std::function<void(Sector &)> f) {
  return [n, f](EditMap &m) { f(m.sectors[n]); };
}

}  // namespace

// The type class menu: 1-6 the final game's, 7-E the extended lists, F the
// dialog, G the value box.
TEST_F(LaterGameTest, LineDefTypesFromTheExtendedListsAndTheDialog) {
  const struct {
    int16_t game;
    DialogCase c;
  } cases[] = {
      {GAME_BOOM, {"the first Boom floor", {0}, "1 2 8 1", Line(0, [](LineDef &l) { l.type = 142; }), 1, 0, 0}},
      {GAME_BOOM, {"the last Boom lift", {0}, "1 2 9 M", Line(0, [](LineDef &l) { l.type = 238; }), 1, 0, 0}},
      {GAME_MBF21,
       {"MBF21's scrollers follow Boom's", {0}, "1 2 D I", Line(0, [](LineDef &l) { l.type = 1024; }), 1, 0, 0}},
      {GAME_BOOM, {"Boom's scroller list ends before them", {0}, "1 2 D I Esc", nullptr, 0, 0, 1}},
      {GAME_BOOM,
       {"the dialog opens with the type's fields: Enter keeps them",
        {1},
        "1 2 F Enter",
        Line(1, [](LineDef &l) { l.type = 15889; }),
        1,
        0,
        0}},
      {GAME_BOOM,
       {"and starts on the trigger: WR becomes S1",
        {1},
        "1 2 F Right Enter",
        Line(1, [](LineDef &l) { l.type = 15890; }),
        1,
        0,
        0}},
      {GAME_BOOM,
       {"a final-game type opens on the category; another one starts from its first values",
        {0},
        "1 2 F Left Enter",
        Line(0, [](LineDef &l) { l.type = 0x3800; }),
        1,
        0,
        0}},
      {GAME_BOOM,
       {"the category wraps round: Floor before Crusher",
        {0},
        "1 2 F Right Right Right Enter",
        Line(0, [](LineDef &l) { l.type = 0x2F80; }),
        1,
        0,
        0}},
      {GAME_BOOM, {"Esc leaves the type", {1}, "1 2 F Right Esc", nullptr, 0, 0, 0}},
      {GAME_BOOM,
       {"a generalized number typed", {0}, "1 2 G =24576 Enter", Line(0, [](LineDef &l) { l.type = 24576; }), 1, 0, 0}},
      // Any number the field holds is kept, in every game, as the vocabulary's
      // unknown types are.
      {GAME_DOOM,
       {"the final game's box takes the whole field",
        {0},
        "1 2 7 =60000 Enter",
        Line(0, [](LineDef &l) { l.type = int16_t(60000 - 65536); }),
        1,
        0,
        0}},
      {GAME_DOOM, {"and stops past it", {0}, "1 2 7 =65536 Enter Esc", nullptr, 0, 0, 1}},
  };
  for (const auto &c : cases) RunIn(c.game, KIND_LINEDEF, c.c);
}

TEST_F(LaterGameTest, LaterFlagBitsFollowTheFinalGamesNine) {
  // The first nine bits use up the digits, so the later ones start at A and push the value box
  // along. In Boom, B is therefore the value box, where 4608 is 0x1200; in MBF21 the same key
  // toggles 0x1000.
  const struct {
    int16_t game;
    DialogCase c;
  } cases[] = {
      {GAME_BOOM, {"Boom: pass use", {0}, "1 1 A", Line(0, [](LineDef &l) { l.flags ^= 0x0200; }), 1, 0, 0}},
      {GAME_BOOM,
       {"Boom: the value box is next", {0}, "1 1 B =4608 Enter", Line(0, [](LineDef &l) { l.flags = 4608; }), 1, 0, 0}},
      {GAME_MBF21,
       {"MBF21: block land monsters", {0}, "1 1 B", Line(0, [](LineDef &l) { l.flags ^= 0x1000; }), 1, 0, 0}},
      {GAME_MBF21,
       {"MBF21: block players",
        {0, 1},
        "1 1 C",
        [](EditMap &m) {
          // Toggled in each record by itself, so the two linedefs keep whatever other flags they
          // have.
          m.linedefs[0].flags ^= 0x2000;
          m.linedefs[1].flags ^= 0x2000;
        },
        1,
        0,
        0}},
  };
  for (const auto &c : cases) RunIn(c.game, KIND_LINEDEF, c.c);
}

TEST_F(LaterGameTest, SectorTypesFromTheDialog) {
  // Down goes from the base type to the damage and then to the secret bit. Two steps right in the
  // damage give 64 and one in the secret bit gives 128, together 192. In MBF21, Left from no
  // damage wraps to the last value, 4096 + 96 = 4192. The dialog takes item G, so the value box
  // moves to H; without the dialog G is the box, and 40000 is stored as -25536.
  const struct {
    int16_t game;
    DialogCase c;
  } cases[] = {
      {GAME_BOOM,
       {"damage 10 and secret on base 0",
        {0},
        "6 G Down Right Right Down Right Enter",
        Sect(0, [](Sector &s) { s.special = 64 + 128; }),
        1,
        0,
        0}},
      {GAME_BOOM,
       {"an existing type keeps its fields: base 8 stays",
        {1},
        "6 G Down Left Enter",
        Sect(1, [](Sector &s) { s.special = 8 + 32; }),
        1,
        0,
        0}},
      {GAME_MBF21,
       {"MBF21's damage values come after Boom's",
        {0},
        "6 G Down Left Enter",
        Sect(0, [](Sector &s) { s.special = 4192; }),
        1,
        0,
        0}},
      {GAME_BOOM,
       {"the value box takes MBF21's numbers",
        {0},
        "6 H =8192 Enter",
        Sect(0, [](Sector &s) { s.special = 8192; }),
        1,
        0,
        0}},
      {GAME_DOOM,
       {"in the final game the 16th item is the value box, for the whole field",
        {0},
        "6 G =40000 Enter",
        Sect(0, [](Sector &s) { s.special = int16_t(40000 - 65536); }),
        1,
        0,
        0}},
  };
  for (const auto &c : cases) RunIn(c.game, KIND_SECTOR, c.c);
}

TEST_F(LaterGameTest, ThingBitsToggledAndKeptByThePresets) {
  // The rows all select thing 0, so the index is fixed here. Typing 96 sets 0x20 and 0x40 together
  // and drops the other bits, where the toggles leave them.
  auto thing = [](std::function<void(Thing &)> f) { return [f](EditMap &m) { f(m.things[0]); }; };
  const struct {
    int16_t game;
    DialogCase c;
  } cases[] = {
      {GAME_BOOM, {"not in deathmatch", {0}, "3 A", thing([](Thing &t) { t.when ^= 0x20; }), 1, 0, 0}},
      {GAME_BOOM, {"not in co-op", {0}, "3 B", thing([](Thing &t) { t.when ^= 0x40; }), 1, 0, 0}},
      {GAME_BOOM,
       {"Boom has no friendly bit: C is the value box",
        {0},
        "3 C =96 Enter",
        thing([](Thing &t) { t.when = 96; }),
        1,
        0,
        0}},
      {GAME_MBF21, {"friendly", {0}, "3 C", thing([](Thing &t) { t.when ^= 0x80; }), 1, 0, 0}},
  };
  for (const auto &c : cases) {
    EditMap m = Rooms();
    // The rows need a thing 0 to select, so one is added if the map has none.
    if (m.things.empty()) m.things.push_back({64, 64, 0, 3001, 7});
    // RunIn builds its own map and could not pass this one on, so the game is set here; TearDown
    // still puts it back.
    Game = c.game;
    RunDialogCase(KIND_THING, m, c.c);
  }
}

TEST_F(LaterGameTest, PreferencesSetTheGameUnlessTheLevelNeedsMore) {
  InstallMap(Rooms());  // generalized types: the level needs Boom
  // The steps share one level, and each starts from the game the step before it left.
  Start("6 4");
  Preferences(-1, -1);
  EXPECT_EQ(Game, GAME_MBF21);
  EXPECT_STREQ(GameSetting, "mbf21");
  // The refused choice beeps and Space is the key read after it. The game stays MBF21, as the step
  // before set it, and does not fall back to what the level needs.
  Start("6 1 Space");
  Preferences(-1, -1);
  EXPECT_EQ(Game, GAME_MBF21) << "DOOM would not play the level's types";
  EXPECT_EQ(NewBeeps(), 1);
  // Boom is just what the level needs, so this lower choice is taken although DOOM was not.
  Start("6 3");
  Preferences(-1, -1);
  EXPECT_EQ(Game, GAME_BOOM);
  // Automatic clears the setting, and the game then follows from the level's types.
  Start("6 5");
  Preferences(-1, -1);
  EXPECT_EQ(GameSetting, nullptr);
  EXPECT_EQ(Game, GAME_BOOM) << "automatic: what the level needs";
  EXPECT_TRUE(I_ScriptEnded());
}
