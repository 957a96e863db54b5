// Undo and redo of the editor's steps on small maps with a headless screen:
// each command is dispatched as the loop dispatches it, inside a step, and
// the tables, the selection and the change flags are compared whole.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "edit/edit.h"
#include "edit/editstate.h"
#include "edit/undo.h"
#include "edit_maps.h"
#include "editor_keys_fixture.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/swapmem.h"
#include "menus_fixture.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "zel_fixture.h"

namespace {

const uint16_t kCtrlZ = 0x2C1A, kCtrlY = 0x1519;

// The five tables as bytes; under a small heap the budget is lifted for the
// reading and put back afterwards.
std::string MapBytes() {
  uint32_t left = FarCoreLeft();
  uint32_t budget = left == 0x7fffffffu ? 0 : left + HeapBytesInUse();
  SetHeapBudget(0);
  std::string out;
  EditMap m = CurrentMap();
  auto add = [&](const void *p, size_t n) { out.append(static_cast<const char *>(p), n); };
  out += std::to_string(m.things.size()) + "/" + std::to_string(m.linedefs.size()) + "/" +
         std::to_string(m.sidedefs.size()) + "/" + std::to_string(m.vertexes.size()) + "/" +
         std::to_string(m.sectors.size()) + ":";
  add(m.things.data(), m.things.size() * sizeof(Thing));
  add(m.linedefs.data(), m.linedefs.size() * sizeof(LineDef));
  add(m.sidedefs.data(), m.sidedefs.size() * sizeof(SideDef));
  add(m.vertexes.data(), m.vertexes.size() * sizeof(Vertex));
  add(m.sectors.data(), m.sectors.size() * sizeof(Sector));
  ObjectsNeeded(0);
  SetHeapBudget(budget);
  return out;
}

struct EditorSnapshot {
  std::string tables;
  int16_t mode, cur;
  std::vector<int16_t> selected;
};

class UndoTest : public EditorKeysTest {
 protected:
  void SetUp() override {
    EditorKeysTest::SetUp();
    Expert = 1;  // deletes without asking
  }
  void TearDown() override {
    UndoForget();
    SetHeapBudget(0);
    Expert = 0;
    EditorKeysTest::TearDown();
  }

  void Start(const EditMap &map, int16_t mode) {
    InstallMap(map);
    st = EditorState();
    st.EditMode = mode;
    UndoReset();
  }

  // A key as the loop runs it: inside a step that a drag keeps open.
  void Command(uint16_t key, uint16_t shifts = 0) {
    UndoBeginStep(st);
    Press(key, shifts);
    if (!st.gesture.DragObject) UndoEndStep(st);
  }

  EditorSnapshot Take() const { return {MapBytes(), st.EditMode, st.CurObject, Entries(st.Selected)}; }
  void ExpectState(const EditorSnapshot &s, const char *what) {
    EXPECT_EQ(MapBytes(), s.tables) << what;
    EXPECT_EQ(st.EditMode, s.mode) << what;
    EXPECT_EQ(st.CurObject, s.cur) << what;
    EXPECT_EQ(Entries(st.Selected), s.selected) << what;
  }
};

struct StepCase {
  const char *name;
  std::function<EditMap()> map;
  int16_t mode;
  std::function<void(EditorState &)> prepare;  // current object, selection, pointer
  std::function<void()> run;                   // the commands of one step
};

TEST_F(UndoTest, EachCommandIsOneStepThatComesBackExactly) {
  auto select = [](EditorState &s, std::vector<int16_t> objs) {
    for (int16_t n : objs) SelectObject(&s.Selected, n);
    s.CurObject = objs.empty() ? (int16_t)-1 : objs.back();
  };
  StepCase cases[] = {
      {"insert a vertex", RoomMap, KIND_VERTEX, [&](EditorState &) { PointAt(96, 160); }, [&] { Command(I_KEY_INS); }},
      {"delete a vertex and its linedefs", RoomMap, KIND_VERTEX, [&](EditorState &s) { s.CurObject = 1; },
       [&] { Command(I_KEY_DEL); }},
      {"delete selected linedefs", TwoRoomsMap, KIND_LINEDEF,
       [&](EditorState &s) {
         select(s, {0, 3});
       },
       [&] { Command(I_KEY_DEL); }},
      {"flip a linedef", TwoRoomsMap, KIND_LINEDEF, [&](EditorState &s) { s.CurObject = 3; },
       [&] { Command(Key("f")); }},
      {"split two linedefs", RoomMap, KIND_LINEDEF,
       [&](EditorState &s) {
         select(s, {0, 2});
       },
       [&] { Command(Key(".")); }},
      {"link selected vertices", RoomMap, KIND_VERTEX,
       [&](EditorState &s) {
         select(s, {0, 2});
       },
       [&] { Command(I_KEY_INS); }},
      {"drag a vertex from press to release", RoomMap, KIND_VERTEX, [&](EditorState &s) { s.CurObject = 2; },
       [&] {
         PointAt(256, 256);
         Command(Key("d"));
         EXPECT_EQ(UndoCount(), 0) << "a drag in progress is not a step yet";
         MoveObjectsToCoords(KIND_VERTEX, nullptr, 256, 256, 0);
         SelectObject(&st.Selected, 2);
         MoveObjectsToCoords(KIND_VERTEX, st.Selected, 300, 280, 0);
         MoveObjectsToCoords(KIND_VERTEX, st.Selected, 320, 296, 0);
         ForgetSelection(&st.Selected);
         Command(Key("d"));
       }},
      {"copy a thing and drag the copy", RoomMap, KIND_THING, [&](EditorState &s) { s.CurObject = 0; },
       [&] {
         PointAt(128, 128);
         Command(Key("o"));
         MoveObjectsToCoords(KIND_THING, st.Selected, 160, 100, 0);
         Command(I_KEY_ESC);
       }},
  };
  for (const StepCase &c : cases) {
    Start(c.map(), c.mode);
    c.prepare(st);
    EditorSnapshot before = Take();
    c.run();
    ASSERT_EQ(UndoCount(), 1) << c.name;
    EditorSnapshot after = Take();
    EXPECT_NE(after.tables, before.tables) << c.name;
    EXPECT_EQ(MadeChanges, 1) << c.name;

    Press(kCtrlZ);
    ExpectState(before, c.name);
    EXPECT_EQ(MadeChanges, 0) << c.name << ": back at the level as loaded";
    EXPECT_EQ(MadeMapChanges, 0) << c.name;
    EXPECT_TRUE(st.RedrawMap) << c.name;
    EXPECT_EQ(st.gesture.DragObject, 0) << c.name;

    Press(kCtrlY);
    ExpectState(after, c.name);
    EXPECT_EQ(MadeChanges, 1) << c.name;
    EXPECT_EQ(UndoCount(), 1) << c.name;
    EXPECT_EQ(RedoCount(), 0) << c.name;
    ForgetSelection(&st.Selected);
  }
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(UndoTest, CommandsThatChangeNothingPushNoStep) {
  Start(TwoRoomsMap(), KIND_LINEDEF);
  st.CurObject = 1;
  const uint16_t keys[] = {Key("m"), Key("n"), Key("g"), I_KEY_TAB, Key("c"), Key("+")};
  for (uint16_t k : keys) Command(k);
  EXPECT_EQ(UndoCount(), 0);
  // Nothing to undo or redo: a beep each, and nothing changes.
  EditorSnapshot s = Take();
  int beeps = Beeps();
  Press(kCtrlZ);
  Press(kCtrlY);
  EXPECT_EQ(Beeps(), beeps + 2);
  ExpectState(s, "after the beeps");
  EXPECT_EQ(MadeChanges, 0);
}

TEST_F(UndoTest, ANewChangeAfterAnUndoDropsTheRedoSteps) {
  Start(RoomMap(), KIND_VERTEX);
  for (int16_t x : {32, 64, 96}) {
    PointAt(x, 200);
    Command(I_KEY_INS);
  }
  ASSERT_EQ(UndoCount(), 3);
  Press(kCtrlZ);
  Press(kCtrlZ);
  EXPECT_EQ(RedoCount(), 2);
  EXPECT_EQ(NumVertexes, 5);
  PointAt(128, 40);
  Command(I_KEY_INS);
  EXPECT_EQ(UndoCount(), 2);
  EXPECT_EQ(RedoCount(), 0);
  int beeps = Beeps();
  Press(kCtrlY);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(Vertexes[5].x, 128);
}

// The flags against the last load or save: exact at that state, set past
// it, and the structure flag when a structural step lies between.
TEST_F(UndoTest, ChangeFlagsFollowTheSavedState) {
  Start(RoomMap(), KIND_THING);
  st.CurObject = 0;
  PointAt(100, 100);
  Command(I_KEY_INS);  // a thing: not structural
  EXPECT_EQ(MadeMapChanges, 0);
  ChangeEditMode(st, KIND_VERTEX);
  st.CurObject = 1;
  Command(I_KEY_DEL);  // a vertex with its linedefs: structural
  EXPECT_EQ(MadeMapChanges, 1);

  struct Expect {
    const char *when;
    int undo;  // + undo, - redo
    int16_t changes, map_changes;
  };
  // Saved after the thing, before the delete; the save kept the structure flag 0.
  Press(kCtrlZ);
  MadeChanges = 1;  // what the step's own command left
  UndoMarkSaved();
  MadeChanges = 0;
  const Expect steps[] = {
      {"undo past the save", 1, 1, 0},  // the thing only: no structural step between
      {"redo to the save", -1, 0, 0},     {"redo the delete", -1, 1, 1},
      {"undo back to the save", 1, 0, 0}, {"undo to the load", 1, 1, 0},
  };
  for (const Expect &e : steps) {
    Press(e.undo > 0 ? kCtrlZ : kCtrlY);
    EXPECT_EQ(MadeChanges, e.changes) << e.when;
    EXPECT_EQ(MadeMapChanges, e.map_changes) << e.when;
  }

  // A save with the structure flag set (not rebuilt) keeps it everywhere.
  Start(RoomMap(), KIND_VERTEX);
  st.CurObject = 1;
  Command(I_KEY_DEL);
  UndoMarkSaved();
  MadeChanges = 0;
  Press(kCtrlZ);
  EXPECT_EQ(MadeChanges, 1);
  EXPECT_EQ(MadeMapChanges, 1);
  Press(kCtrlY);
  EXPECT_EQ(MadeChanges, 0);
  EXPECT_EQ(MadeMapChanges, 1);

  // A saved state on a dropped redo branch is never reached again.
  Start(RoomMap(), KIND_THING);
  st.CurObject = 0;
  PointAt(100, 100);
  Command(I_KEY_INS);
  UndoMarkSaved();
  Press(kCtrlZ);
  PointAt(120, 120);
  Command(I_KEY_INS);
  Press(kCtrlZ);
  EXPECT_EQ(MadeChanges, 1) << "the level as loaded is not what the file holds";
}

TEST_F(UndoTest, HundredsOfStepsWithinTheBudget) {
  Start(RoomMap(), KIND_THING);
  st.CurObject = 0;
  EditorSnapshot loaded = Take();
  const int kSteps = 150;
  for (int n = 0; n < kSteps; n++) {
    PointAt((int16_t)(8 * n), 64);
    Command(I_KEY_INS);
  }
  EXPECT_EQ(UndoCount(), kSteps);
  for (int n = 0; n < kSteps; n++) Press(kCtrlZ);
  ExpectState(loaded, "every step undone");
  EXPECT_EQ(MadeChanges, 0);
  for (int n = 0; n < kSteps; n++) Press(kCtrlY);
  EXPECT_EQ(NumThings, 1 + kSteps);
  EXPECT_EQ(Beeps(), 0);

  // A tiny budget keeps the least number of steps, and the level as loaded
  // can no longer be reached: the flag stays set.
  SetUndoBudget(1);
  EXPECT_EQ(UndoCount(), kUndoMinSteps);
  for (int n = 0; n < kUndoMinSteps; n++) Press(kCtrlZ);
  EXPECT_EQ(NumThings, 1 + kSteps - kUndoMinSteps);
  EXPECT_EQ(MadeChanges, 1);
  int beeps = Beeps();
  Press(kCtrlZ);
  EXPECT_EQ(Beeps(), beeps + 1);
  SetUndoBudget(64u << 20);
}

// With a heap too small to hold every table, steps are found and undone
// while tables are out on disk.
TEST_F(UndoTest, StepsWithTablesSwappedOut) {
  EditMap big = PillarMap();
  for (int n = 0; n < 400; n++) big.things.push_back(Thing{(int16_t)(n % 500), (int16_t)(n / 2), 0, 3004, 7});
  Start(big, KIND_THING);
  EditorSnapshot loaded = Take();
  SetHeapBudget(HeapBytesInUse() + 2048);
  FreeSomeMemory();
  ASSERT_EQ(Things, nullptr) << "the things are on disk";
  st.CurObject = 3;
  Command(I_KEY_DEL);
  ChangeEditMode(st, KIND_VERTEX);
  st.CurObject = 5;
  Command(I_KEY_DEL);
  ASSERT_EQ(UndoCount(), 2);
  FreeSomeMemory();
  EditorSnapshot after = Take();
  Press(kCtrlZ);
  Press(kCtrlZ);
  FreeSomeMemory();
  EXPECT_EQ(MapBytes(), loaded.tables);
  Press(kCtrlY);
  Press(kCtrlY);
  EXPECT_EQ(MapBytes(), after.tables);
}

}  // namespace
