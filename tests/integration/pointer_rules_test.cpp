// The real editor on a small room: commands act only on the object under
// the pointer (with a mouse), or on the selection; N, P and J make an
// object current where they put the pointer, even over one stacked on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "edit_maps.h"
#include "freedoom_fixture.h"
#include "scripted_run.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// The room with three things told apart by type: 0 alone, 1 and 2 four map
// units apart.
EditMap Room() {
  EditMap m = RoomMap();
  m.things = {{64, 64, 0, 1, 7}, {192, 192, 0, 2001, 7}, {196, 192, 0, 2002, 7}};
  return m;
}

void WritePatch(const std::string &path, const EditMap &m) { WriteMapPatch(path, m); }

// A spot of the map area far from the room, which the view centres.
const char kFar[] = "mouse 60 420 0\nidle 5\n";

std::string Jump(int n) { return "key j\ntype " + std::to_string(n) + "\nkey Enter\nidle 5\n"; }

class PointerRulesTest : public FreedoomTest {};

}  // namespace

TEST_F(PointerRulesTest, DelActsOnlyOnWhatThePointerIsOn) {
  struct Case {
    const char *name;
    bool mouse;
    std::string keys;          // in Things mode
    std::vector<int> deleted;  // the things gone from the saved level
    long beeps;
  } cases[] = {
      {"far from everything", true, std::string(kFar) + "key Del\n", {}, 1},
      {"on a thing after J", true, Jump(0) + "key Del\n", {0}, 0},
      {"moved off it", true, Jump(0) + "key Right\nidle 5\nkey Del\n", {}, 1},
      {"off it and back on", true, Jump(0) + "key Right\nidle 5\nkey Left\nidle 5\nkey Del\n", {0}, 0},
      {"near it, within the pick distance",
       true,
       Jump(0) + "key Space\nkey Right\nkey Right\nidle 5\nkey Del\n",
       {0},
       0},
      {"off it with a selection", true, Jump(1) + "key m\n" + Jump(0) + "key Right\nidle 5\nkey Del\n", {1}, 0},
      {"without a mouse the last object stays", false, Jump(0) + "key Right\nidle 5\nkey Del\n", {0}, 0},
      // At the start the pointer rests on no thing: N makes thing 0 current.
      {"on a thing after N", true, "key n\nidle 5\nkey Del\n", {0}, 0},
      {"J to a thing stacked on another", true, Jump(2) + "key Del\n", {2}, 0},
      {"J to the other one", true, Jump(1) + "key Del\n", {1}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    WritePatch(dir + "/ROOM.WAD", Room());
    remove((dir + "/sound.log").c_str());
    // Q saves under the patch's own name; without changes it leaves at once.
    const std::string quit = c.deleted.empty() ? "key q\n" : "key q\nidle 3\nkey Enter\nidle 10\n";
    RunResult r = RunScripted("zelh", iwad_path, dir, "idle 5\nkey t\nidle 5\n" + c.keys + "idle 5\n" + quit,
                              "e 1 1\nq\n", {"-pw", "ROOM.WAD"},
                              {"ZEL_SOUNDLOG=" + dir + "/sound.log", c.mouse ? "ZEL_MOUSE=1" : "ZEL_MOUSE=0"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::string things = LevelLump(ReadFileBytes(dir + "/ROOM.WAD"), "E1M1", "THINGS");
    std::vector<int> left;
    for (size_t at = 0; at + 10 <= things.size(); at += 10) left.push_back(Get16(things, at + 6));
    std::vector<int> deleted;
    const int types[] = {1, 2001, 2002};
    for (int n = 0; n < 3; n++)
      if (std::find(left.begin(), left.end(), types[n]) == left.end()) deleted.push_back(n);
    EXPECT_EQ(deleted, c.deleted);
    std::ifstream log(dir + "/sound.log");
    long beeps = 0;
    for (std::string line; std::getline(log, line);) beeps += line == "tone 640 100";
    EXPECT_EQ(beeps, c.beeps);
  }
}

// A right drag that starts on an empty spot moves nothing, and a
// vertex under the pointer still follows it.
TEST_F(PointerRulesTest, ARightDragMovesOnlyWhatItStartsOn) {
  struct Case {
    const char *name;
    std::string keys;  // in Vertices mode
    bool moved;
  } cases[] = {
      {"on an empty spot",
       "mouse 60 420 0\nidle 5\nmouse 60 420 2\nidle 5\nmouse 100 380 2\nidle 5\n"
       "mouse 100 380 0\nidle 5\n",
       false},
      {"on vertex 0 after J", Jump(0) + "key d\nidle 5\nkey Up\nidle 5\nkey d\nidle 5\n", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    WritePatch(dir + "/ROOM.WAD", Room());
    const std::string before = LevelLump(ReadFileBytes(dir + "/ROOM.WAD"), "E1M1", "VERTEXES");
    // Q leaves at once without changes; with them it saves with a rebuild.
    const std::string quit = c.moved ? "key q\nidle 3\nkey Enter\nidle 3\nkey y\nidle 200\nkey Space\n" : "key q\n";
    RunResult r = RunScripted("zelh", iwad_path, dir, "idle 5\nkey v\nidle 5\n" + c.keys + quit, "e 1 1\nq\n",
                              {"-pw", "ROOM.WAD"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(LevelLump(ReadFileBytes(dir + "/ROOM.WAD"), "E1M1", "VERTEXES") != before, c.moved);
  }
}

// A press held on the menu bar off its words beeps once, however many polls
// it lasts; a press on a word still opens its menu.
TEST_F(PointerRulesTest, AHeldPressOffTheMenuWordsBeepsOnce) {
  struct Case {
    const char *name, *press;
    long beeps;
  } cases[] = {
      {"left of File", "mouse 5 5 1\nidle 8\nmouse 5 5 0\nidle 5\n", 1},
      {"on File, then Esc", "mouse 30 5 1\nidle 3\nmouse 30 5 0\nidle 3\nkey Esc\nidle 5\n", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    remove((dir + "/sound.log").c_str());
    RunResult r = RunScripted("zelh", iwad_path, dir, std::string("idle 5\n") + c.press + "key q\n", "e 1 1\nq\n", {},
                              {"ZEL_SOUNDLOG=" + dir + "/sound.log"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::ifstream log(dir + "/sound.log");
    long beeps = 0;
    for (std::string line; std::getline(log, line);) beeps += line == "tone 640 100";
    EXPECT_EQ(beeps, c.beeps);
  }
}
