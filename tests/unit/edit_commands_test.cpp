// The editor's commands on small maps with a headless screen: each key is
// dispatched as the loop dispatches it, and the loop's state, the tables,
// the view and the sound log are checked afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "edit/drawmap.h"
#include "edit/edit.h"
#include "edit/editstate.h"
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

// Builds a selection that reads in the order given. SelectObject puts each new number at the
// front, so the vector is walked from its last entry to its first: {2, 1, 0} selects 0, then 1,
// then 2. An empty vector gives a null list.
SelPtr ListOf(const std::vector<int16_t> &front_first) {
  SelPtr list = nullptr;
  // The test looks at i before lowering it, so the body sees size - 1 down to 0 and the unsigned
  // index never has to go below zero to end the loop.
  for (size_t i = front_first.size(); i-- > 0;) SelectObject(&list, front_first[i]);
  return list;
}

// Three vertices outside any sector, at the corners of a triangle.
EditMap FreeVerticesMap() {
  EditMap m;
  // With no linedefs and no sectors to start from, linking two of these vertices has to make a new
  // linedef; it can neither reuse one nor split a sector.
  m.vertexes = {{0, 0}, {256, 0}, {256, 256}};
  return m;
}

// Each test sets up the loop state st and the global tables, sends keys through Press and reads
// the results back. The editor's globals outlive a test, so one that changes them either puts them
// back or relies on the next test setting its own.
class EditCommandTest : public EditorKeysTest {
 protected:
  void SetUp() override {
    EditorKeysTest::SetUp();
    // The colour keys leave this global at 255, so it is put back before each test.
    GridColor = 0;
  }

  // Counts the lines of the sound log that match the whole tone text. The log grows through a
  // test, so the result is a running total; a log that can't be opened counts as 0.
  int Tones(const std::string &tone) const {
    std::ifstream in(soundlog);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
      if (line == tone) n++;
    return n;
  }
};

TEST_F(EditCommandTest, InsertLinksSelectedVerticesIntoAChain) {
  struct Case {
    const char *name;
    uint16_t shifts;
    std::vector<std::pair<int16_t, int16_t>> linedefs;  // start, end of the new ones
    std::vector<int16_t> selected;
  } cases[] = {
      // Selected A (0), B (1), C (2) in that order: the list is C, B, A.
      {"open chain", 0, {{1, 2}, {0, 1}}, {0, 1}},
      {"closed with Shift", I_SHIFT_LEFT, {{1, 2}, {0, 1}, {2, 0}}, {0, 1, 2}},
  };
  for (const Case &c : cases) {
    InstallMap(FreeVerticesMap());
    st = EditorState();
    st.EditMode = KIND_VERTEX;
    st.Selected = ListOf({2, 1, 0});
    st.CurObject = 2;
    st.OldObject = 1;
    st.gesture.EditType = 1;
    Press(I_KEY_INS, c.shifts);
    EXPECT_EQ(st.EditMode, KIND_LINEDEF) << c.name;
    ASSERT_EQ(NumLineDefs, (int16_t)c.linedefs.size()) << c.name;
    for (size_t n = 0; n < c.linedefs.size(); n++) {
      EXPECT_EQ(LineDefs[n].start, c.linedefs[n].first) << c.name << " linedef " << n;
      EXPECT_EQ(LineDefs[n].end, c.linedefs[n].second) << c.name << " linedef " << n;
    }
    EXPECT_EQ(Entries(st.Selected), c.selected) << c.name;
    // No number of the old mode survives the change.
    EXPECT_EQ(st.CurObject, st.Selected->objnum) << c.name;
    EXPECT_EQ(st.OldObject, -1) << c.name;
    EXPECT_EQ(st.gesture.EditType, 0) << c.name;
    ForgetSelection(&st.Selected);
  }
}

TEST_F(EditCommandTest, AutoLinkJoinsEachClickToThePreviousOne) {
  InstallMap(FreeVerticesMap());
  st.EditMode = KIND_VERTEX;
  st.gesture.EditType = 1;
  for (int16_t v = 0; v < 3; v++) {
    st.CurObject = v;
    Press(Key("m"));
  }
  ASSERT_EQ(NumLineDefs, 2);
  EXPECT_EQ(LineDefs[0].start, 0);
  EXPECT_EQ(LineDefs[0].end, 1);
  EXPECT_EQ(LineDefs[1].start, 1);
  EXPECT_EQ(LineDefs[1].end, 2);
  EXPECT_EQ(Entries(st.Selected), (std::vector<int16_t>{2}));
  EXPECT_EQ(st.CurObject, 2);
  EXPECT_EQ(st.EditMode, KIND_VERTEX);
}

// Each selected linedef gets a second sidedef that faces the new sector. The map has 8 sidedefs
// and 2 sectors, so the new sidedefs are numbers 8 and 9 and the new sector is number 2.
TEST_F(EditCommandTest, InsertMakesASectorFromOneSidedLinedefs) {
  InstallMap(TwoRoomsMap());
  st.EditMode = KIND_LINEDEF;
  st.Selected = ListOf({0, 1});  // the left room's west and north walls, one-sided
  Press(I_KEY_INS);
  ASSERT_EQ(NumSectors, 3);
  EXPECT_EQ(st.EditMode, KIND_SECTOR);
  EXPECT_EQ(Entries(st.Selected), (std::vector<int16_t>{2}));
  EXPECT_EQ(st.CurObject, 2);
  EXPECT_EQ(st.OldObject, -1);
  ASSERT_EQ(NumSideDefs, 10);
  for (int16_t ld : {0, 1}) {
    EXPECT_EQ(LineDefs[ld].flags, 4) << ld;
    int16_t sd2 = LineDefs[ld].sidedef2;
    // Stops before a missing side, -1, is used as an index; 8 or more also proves that the sidedef
    // is one of the new ones.
    ASSERT_GE(sd2, 8) << ld;
    EXPECT_EQ(SideDefs[sd2].sector, 2);
    // Texture names are fixed fields of 8 bytes that need not end in a zero, so both strings are
    // built with an explicit length and the padding is compared too.
    EXPECT_EQ(std::string(SideDefs[sd2].tex3, 8), std::string("-\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(std::string(SideDefs[LineDefs[ld].sidedef1].tex3, 8), std::string("-\0\0\0\0\0\0\0", 8));
  }
  // The heights, flats and light come from the sector on the other side.
  EXPECT_EQ(Sectors[2].floorh, Sectors[0].floorh);
  EXPECT_EQ(Sectors[2].ceilh, Sectors[0].ceilh);
  EXPECT_EQ(Sectors[2].light, Sectors[0].light);
  EXPECT_EQ(std::string(Sectors[2].floort, 8), std::string(Sectors[0].floort, 8));
}

// Linedef 3 lies between the two rooms and has both sides taken. One such entry refuses the whole
// command: linedef 0 alone would qualify, yet it gets no sidedef either, and mode and selection
// stay as they were.
TEST_F(EditCommandTest, InsertRefusesALinedefWithTwoSides) {
  InstallMap(TwoRoomsMap());
  EditMap before = CurrentMap();
  st.EditMode = KIND_LINEDEF;
  st.Selected = ListOf({0, 3});
  Script("key Space\n");
  Press(I_KEY_INS);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(NumSectors, 2);
  EXPECT_EQ(NumSideDefs, (int16_t)before.sidedefs.size());
  EXPECT_EQ(st.EditMode, KIND_LINEDEF);
  EXPECT_EQ(Entries(st.Selected), (std::vector<int16_t>{0, 3}));
  EXPECT_EQ(I_TestKey(), 0) << "the notice waited for its key";
}

TEST_F(EditCommandTest, InsertOneObjectOnTheGrid) {
  InstallMap(RoomMap());
  st.EditMode = KIND_THING;
  st.GridScale = 64;
  st.CurObject = 0;
  PointAt(100, -30);
  Press(I_KEY_INS);
  ASSERT_EQ(NumThings, 2);
  EXPECT_EQ(Things[1].xpos, 128);
  EXPECT_EQ(Things[1].ypos, 0);
  EXPECT_EQ(Things[1].type, Things[0].type) << "a copy of the current thing";
  EXPECT_EQ(st.CurObject, 1);

  // A linedef asks for its vertices; escaping takes it back, and the
  // change flags with it.
  struct Flags {
    int16_t changes, map_changes;
  } flags[] = {{0, 0}, {1, 0}, {1, 1}};
  for (const Flags &f : flags) {
    SCOPED_TRACE(f.changes * 10 + f.map_changes);
    InstallMap(RoomMap());
    st.EditMode = KIND_LINEDEF;
    st.CurObject = -1;
    MadeChanges = f.changes, MadeMapChanges = f.map_changes;
    Script("key Esc\n");
    Press(I_KEY_INS);
    EXPECT_EQ(NumLineDefs, 4);
    EXPECT_EQ(st.CurObject, -1);
    EXPECT_EQ(MadeChanges, f.changes);
    EXPECT_EQ(MadeMapChanges, f.map_changes);
  }
  MadeChanges = MadeMapChanges = 0;

  // On a level without vertices there is nothing to join: a beep, no box.
  InstallMap(EditMap());
  int beeps = Beeps();
  Script("");
  Press(I_KEY_INS);
  EXPECT_EQ(NumLineDefs, 0);
  EXPECT_EQ(st.CurObject, -1);
  EXPECT_EQ(Beeps(), beeps + 1);
}

// The grid starts at 0, from where the finer step goes round to 256 and then halves. The beep
// counts add up over the whole test, so an expected 2 means one more beep since the last check.
TEST_F(EditCommandTest, GridZoomAndColourKeys) {
  InstallMap(RoomMap());
  Press(Key("g"));
  EXPECT_EQ(st.GridScale, 256);
  Press(Key("g"));
  EXPECT_EQ(st.GridScale, 128);
  Press(Key("G", I_SHIFT_LEFT), I_SHIFT_LEFT);
  EXPECT_EQ(st.GridScale, 256);
  Press(Key("h"));
  EXPECT_EQ(st.GridScale, 0);

  Scale = 1;
  Press(Key("+"));
  EXPECT_EQ(Scale, 1);
  EXPECT_EQ(Beeps(), 1) << "'+' at 1:1 beeps";
  Press(Key("-"));
  EXPECT_EQ(Scale, 2);
  Press(Key("0", I_SHIFT_ALT | I_SHIFT_LEFT), I_SHIFT_ALT | I_SHIFT_LEFT);
  EXPECT_EQ(Scale, 20);
  Press(Key("-"));
  EXPECT_EQ(Scale, 20);
  EXPECT_EQ(Beeps(), 2) << "'-' at 1:20 beeps";
  Press(Key("3", I_SHIFT_ALT), I_SHIFT_ALT);
  EXPECT_EQ(Scale, 3);

  // The colour wraps at both ends of 0 to 255: one key takes 255 to 0, the other takes 0 back to
  // 255.
  GridColor = 255;
  Press(Key("-", I_SHIFT_ALT), I_SHIFT_ALT);
  EXPECT_EQ(GridColor, 0);
  Press(Key("=", I_SHIFT_ALT), I_SHIFT_ALT);
  EXPECT_EQ(GridColor, 255);
  Press(Key("g", I_SHIFT_ALT), I_SHIFT_ALT);
  EXPECT_EQ(HideGrid, 1);
  Press(Key("z", I_SHIFT_ALT), I_SHIFT_ALT);
  EXPECT_EQ(Beeps(), 3) << "an Alt key without a command beeps";
}

TEST_F(EditCommandTest, ModeChangeResetsTheLoopState) {
  InstallMap(TwoRoomsMap());
  st.EditMode = KIND_SECTOR;
  st.Selected = ListOf({1, 0});
  st.CurObject = 1;
  st.OldObject = 1;
  st.gesture.EditType = 1;
  st.gesture.DragObject = 1;
  Press(Key("l"));
  EXPECT_EQ(st.EditMode, KIND_LINEDEF);
  EXPECT_EQ(Entries(st.Selected), (std::vector<int16_t>{6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(st.CurObject, 0);
  EXPECT_EQ(st.OldObject, -1);
  EXPECT_EQ(st.gesture.EditType, 0);
  EXPECT_EQ(st.gesture.DragObject, 0);
  Press(Key("t"));
  EXPECT_EQ(st.Selected, nullptr) << "linedefs to things: dropped";
  EXPECT_EQ(st.CurObject, -1) << "TwoRoomsMap has no things";
  Press(I_KEY_TAB);
  EXPECT_EQ(st.EditMode, KIND_VERTEX);
}

TEST_F(EditCommandTest, FlipBeepsOutsideLineDefsMode) {
  InstallMap(RoomMap());
  st.EditMode = KIND_THING;
  st.CurObject = 0;
  Press(Key("f"));
  EXPECT_EQ(Beeps(), 1);
  st.EditMode = KIND_LINEDEF;
  st.CurObject = 2;
  Press(Key("f"));
  // Still 1, the beep from Things mode: the flip itself adds none.
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(LineDefs[2].start, 1) << "the current linedef alone is flipped";
  EXPECT_EQ(LineDefs[2].end, 2);
  // Linedef 1 is a neighbour that must keep its direction.
  EXPECT_EQ(LineDefs[1].start, 3);
  EXPECT_EQ(st.Selected, nullptr) << "the temporary selection is gone";
}

// Things go without a question, and expert mode drops the question for the other kinds. The cases
// with an empty script show that no answer is needed; in the others the key has to be used up by
// the question.
TEST_F(EditCommandTest, DeleteAsksOutsideThingsMode) {
  struct Case {
    const char *name;
    int16_t mode, object, expert;
    const char *keys;
    int16_t things, vertices;
  } cases[] = {
      {"a thing without asking", KIND_THING, 0, 0, "", 0, 4},
      {"a vertex, answered no", KIND_VERTEX, 3, 0, "key n\n", 1, 4},
      {"a vertex, answered yes", KIND_VERTEX, 3, 0, "key y\n", 1, 3},
      {"a vertex in expert mode", KIND_VERTEX, 3, 1, "", 1, 3},
  };
  for (const Case &c : cases) {
    InstallMap(RoomMap());
    st = EditorState();
    st.EditMode = c.mode;
    st.CurObject = c.object;
    Expert = c.expert;
    Script(c.keys);
    Press(I_KEY_DEL);
    EXPECT_EQ(NumThings, c.things) << c.name;
    EXPECT_EQ(NumVertexes, c.vertices) << c.name;
    // One thing and four vertices mean that nothing was deleted, so the current object stays.
    // After a deletion its number may belong to another object or to none, so it must be -1.
    EXPECT_EQ(st.CurObject, c.things == 1 && c.vertices == 4 ? c.object : -1) << c.name;
    EXPECT_EQ(I_TestKey(), 0) << c.name;
  }
  // Expert is a global and would silence the question in later tests.
  Expert = 0;
  // Without a current object Del beeps.
  st.CurObject = -1;
  int beeps = Beeps();
  Press(I_KEY_DEL);
  EXPECT_EQ(Beeps(), beeps + 1);
}

TEST_F(EditCommandTest, NextAndPreviousPutThePointerOnTheObject) {
  InstallMap(RoomMap());
  st.EditMode = KIND_VERTEX;
  Scale = 12;
  st.CurObject = 1;
  Press(Key("n"));
  EXPECT_EQ(st.CurObject, 2);
  EXPECT_EQ(OrigX, 256);
  EXPECT_EQ(OrigY, 256);
  // The view keeps its scale: the vertex can be picked at 1:12 already.
  EXPECT_EQ(Scale, 12);
  // Four pixels either way are 48 map units at 1:12, while the room's vertices are 256 apart, so
  // only the vertex under the pointer can be picked. Screen rows grow downwards and map
  // coordinates upwards.
  int16_t picked = GetCurObject(KIND_VERTEX, ScreenToMapX(PointerX - 4), ScreenToMapY(PointerY - 4),
                                ScreenToMapX(PointerX + 4), ScreenToMapY(PointerY + 4));
  EXPECT_EQ(picked, 2) << "the loop's pick box lies over the object";
  int mx, my;
  I_MouseGet(&mx, &my, nullptr);
  EXPECT_EQ(mx, PointerX);
  EXPECT_EQ(my, PointerY);

  Press(Key("n"));
  EXPECT_EQ(st.CurObject, 3);
  Press(Key("n"));
  EXPECT_EQ(st.CurObject, 0) << "wraps";
  // These are the coordinates of vertex 3, the last one visited before the wrap to 0.
  EXPECT_EQ(OrigX, 0);
  EXPECT_EQ(OrigY, 256) << "the wrap does not move the view";
  Press(Key("p"));
  EXPECT_EQ(st.CurObject, 3);
  Press(Key("p"));
  EXPECT_EQ(st.CurObject, 2);

  // A thing's sector: the sector's reference point is its centre.
  st.EditMode = KIND_SECTOR;
  st.CurObject = -1;
  Press(Key("n"));
  EXPECT_EQ(st.CurObject, 0);
  // A box shrunk to a single point finds the sector that holds the view's centre.
  EXPECT_EQ(GetCurObject(KIND_SECTOR, OrigX, OrigY, OrigX, OrigY), 0);
}

TEST_F(EditCommandTest, BoxSelection) {
  InstallMap(TwoRoomsMap());
  st.EditMode = KIND_VERTEX;
  Scale = 4;
  PointAt(-10, -10);
  Press(Key("M", I_SHIFT_LEFT), I_SHIFT_LEFT);
  EXPECT_EQ(st.gesture.StretchSelBox, 1);
  EXPECT_EQ(st.BoxX, -10);
  EXPECT_EQ(st.BoxY, -10);
  PointAt(300, 300);
  Press(Key("m"));
  EXPECT_EQ(st.gesture.StretchSelBox, 0);
  EXPECT_EQ(Entries(st.Selected), (std::vector<int16_t>{3, 2, 1, 0}));
  EXPECT_EQ(st.CurObject, 3);
  EXPECT_EQ(Tones("tone 440 10"), 1);

  // A second box replaces the selection, or with AdditiveSelBox adds to it.
  for (int16_t additive : {0, 1}) {
    ForgetSelection(&st.Selected);
    st.Selected = ListOf({0, 3});
    AdditiveSelBox = additive;
    PointAt(500, -10);
    Press(Key("M", I_SHIFT_LEFT), I_SHIFT_LEFT);
    PointAt(520, 300);
    Press(Key("m"));
    std::vector<int16_t> got = Entries(st.Selected);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, additive ? (std::vector<int16_t>{0, 3, 4, 5}) : (std::vector<int16_t>{4, 5})) << additive;
  }
  AdditiveSelBox = 0;

  // An empty box leaves nothing current.
  PointAt(2000, 2000);
  Press(Key("M", I_SHIFT_LEFT), I_SHIFT_LEFT);
  Press(Key("m"));
  EXPECT_EQ(st.Selected, nullptr);
  EXPECT_EQ(st.CurObject, -1);
}

TEST_F(EditCommandTest, CopyStartsDraggingTheCopy) {
  InstallMap(RoomMap());
  st.EditMode = KIND_THING;
  st.CurObject = 0;
  PointAt(128, 128);
  Press(Key("o"));
  ASSERT_EQ(NumThings, 2);
  EXPECT_EQ(st.gesture.DragObject, 1);
  EXPECT_EQ(st.CurObject, 1);
  EXPECT_EQ(Entries(st.Selected), (std::vector<int16_t>{1}));
  // Moving the pointer moves the copy, not the original.
  EXPECT_EQ(MoveObjectsToCoords(KIND_THING, st.Selected, 160, 100, 0), 1);
  EXPECT_EQ(Things[1].xpos, 160);
  EXPECT_EQ(Things[1].ypos, 100);
  EXPECT_EQ(Things[0].xpos, 128);
  // Esc stops the drag and leaves the editor open.
  Press(I_KEY_ESC);
  EXPECT_EQ(st.gesture.DragObject, 0);
  EXPECT_FALSE(st.Leave);
}

// At the object limit the copy is refused with a beep: nothing is dragged,
// and a current object selected only for the copy is not left selected.
TEST_F(EditCommandTest, ACopyRefusedAtTheLimitDragsNothing) {
  EditMap full = RoomMap();
  full.things.assign(kMaxObjectsOfAKind, Thing{128, 128, 0, 1, 7});
  struct Case {
    const char *name;
    std::vector<int16_t> selected;
  } cases[] = {{"the current object", {}}, {"a selection", {1, 0}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    InstallMap(full);
    st = EditorState();
    st.EditMode = KIND_THING;
    st.CurObject = 0;
    st.Selected = ListOf(c.selected);
    int beeps = Beeps();
    Press(Key("o"));
    EXPECT_EQ(NumThings, kMaxObjectsOfAKind);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(st.gesture.DragObject, 0);
    EXPECT_EQ(Entries(st.Selected), c.selected);
    ForgetSelection(&st.Selected);
  }
}

// What Del, Enter, O, D and a left click act on: with a mouse the current
// object is the one under the pointer or none (-1), and with none and no
// selection they do nothing, only Del and Enter beeping; a selection is
// still theirs. Without a mouse the last object stays current.
TEST_F(EditCommandTest, PointerRules) {
  enum Effect { NOTHING, ON_THING_0, ON_THING_1, ON_BOTH };
  struct Case {
    const char *name;
    int16_t mouse, current;
    std::vector<int16_t> selected;
    uint16_t key;
    bool click;
    Effect effect;
    int beeps;
  } cases[] = {
      {"Del on the object", 1, 0, {}, I_KEY_DEL, false, ON_THING_0, 0},
      {"Del on nothing", 1, -1, {}, I_KEY_DEL, false, NOTHING, 1},
      {"Del on nothing, a selection", 1, -1, {1}, I_KEY_DEL, false, ON_THING_1, 0},
      {"Del, no mouse, no current object", 0, -1, {1}, I_KEY_DEL, false, NOTHING, 1},
      {"Enter on nothing", 1, -1, {}, I_KEY_ENTER, false, NOTHING, 1},
      {"Enter on nothing, a selection", 1, -1, {0, 1}, I_KEY_ENTER, false, ON_BOTH, 0},
      {"O on the object", 1, 1, {}, Key("o"), false, ON_THING_1, 0},
      {"O on nothing", 1, -1, {}, Key("o"), false, NOTHING, 0},
      {"O on nothing, a selection", 1, -1, {0}, Key("o"), false, ON_THING_0, 0},
      {"O, no mouse, no current object", 0, -1, {}, Key("o"), false, NOTHING, 1},
      {"D on nothing", 1, -1, {}, Key("d"), false, NOTHING, 0},
      {"D on the object", 1, 0, {}, Key("d"), false, ON_THING_0, 0},
      {"a click on nothing", 1, -1, {}, Key("m"), true, NOTHING, 0},
      {"M on nothing", 1, -1, {}, Key("m"), false, NOTHING, 1},
      {"a click on the object", 1, 1, {}, Key("m"), true, ON_THING_1, 0},
  };
  EditMap two = RoomMap();
  two.things.push_back({192, 64, 0, 3004, 7});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    InstallMap(two);
    st = EditorState();
    st.EditMode = KIND_THING;
    st.CurObject = c.current;
    st.Selected = ListOf(c.selected);
    st.Clicked = c.click;
    int16_t mouse = UseMouse;
    UseMouse = c.mouse;
    PointAt(1000, 1000);  // off the room: no command may reach for a thing
    int beeps = Beeps();
    // Enter's menu is left at once: the script ends only if it opened.
    Script("key Esc\n");
    Press(c.key);
    UseMouse = mouse;
    EXPECT_EQ(Beeps() - beeps, c.beeps);
    // The things acted on, told apart by their types (1 and 3004).
    auto original = [](const Thing &t) { return int16_t(t.type == 1 ? 0 : 1); };
    std::vector<int16_t> acted;
    if (c.key == I_KEY_DEL) {
      std::vector<int16_t> left;
      for (int16_t n = 0; n < NumThings; n++) left.push_back(original(Things[n]));
      for (int16_t n : {0, 1})
        if (std::find(left.begin(), left.end(), n) == left.end()) acted.push_back(n);
    } else if (c.key == Key("o")) {
      for (int16_t n = 2; n < NumThings; n++) acted.push_back(original(Things[n]));
    } else if (c.key == Key("d")) {
      if (st.gesture.DragObject) acted.push_back(st.CurObject);
    } else if (c.key == Key("m")) {
      acted = Entries(st.Selected);
    } else if (I_ScriptEnded()) {
      acted = c.selected.empty() ? std::vector<int16_t>{c.current} : c.selected;
    }
    std::sort(acted.begin(), acted.end());
    const std::vector<int16_t> want[] = {{}, {0}, {1}, {0, 1}};
    EXPECT_EQ(acted, want[c.effect]);
    ForgetSelection(&st.Selected);
    st.gesture.Clear();
  }
}

// Ins copies the current object; with a mouse resting on no object there
// is none, and the new thing gets the defaults.
TEST_F(EditCommandTest, InsCopiesOnlyTheObjectUnderThePointer) {
  struct Case {
    const char *name;
    int16_t mouse, current;
    bool copied;
  } cases[] = {{"on thing 1", 1, 1, true}, {"on nothing", 1, -1, false}, {"no mouse, thing 1 last", 0, 1, true}};
  EditMap two = RoomMap();
  two.things.push_back({192, 64, 0, 2001, 7});  // not the default type, 3004
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    InstallMap(two);
    st = EditorState();
    st.EditMode = KIND_THING;
    st.CurObject = c.current;
    int16_t mouse = UseMouse;
    UseMouse = c.mouse;
    PointAt(1000, 1000);
    Press(I_KEY_INS);
    UseMouse = mouse;
    ASSERT_EQ(NumThings, 3);
    EXPECT_EQ(Things[2].type == 2001, c.copied);
  }
}

TEST_F(EditCommandTest, LeavingWithoutChanges) {
  InstallMap(RoomMap());
  st.Selected = ListOf({1});
  Press(Key("q"));
  EXPECT_TRUE(st.Leave);
  EXPECT_EQ(st.Selected, nullptr);
  // A fresh state clears Leave, which the first key has set. The selection is already null, so no
  // list is lost.
  st = EditorState();
  Press(I_KEY_ESC);
  EXPECT_TRUE(st.Leave);

  // With changes Esc asks; no stays, yes leaves.
  MadeChanges = 1;
  // The order matters little, as st is renewed for each answer while MadeChanges stays at 1, so
  // both runs meet the question.
  for (const char *answer : {"n", "y"}) {
    st = EditorState();
    Script(std::string("key ") + answer + "\n");
    Press(I_KEY_ESC);
    EXPECT_EQ(st.Leave, answer[0] == 'y') << answer;
  }
}

TEST_F(EditCommandTest, UnknownKeysBeep) {
  InstallMap(RoomMap());
  const uint16_t keys[] = {Key("9"), Key("x"), Key("O"), I_KEY_ENTER};
  st.CurObject = -1;  // O and Enter need a current object
  // Without a mouse O beeps too; with one it does nothing (PointerRules).
  int16_t mouse = UseMouse;
  UseMouse = 0;
  for (uint16_t k : keys) Press(k);
  UseMouse = mouse;
  EXPECT_EQ(Beeps(), 4);
  // Up at the top of the screen moves nothing and beeps.
  PointerY = 5;
  Press(I_KEY_UP);
  EXPECT_EQ(PointerY, 5);
  EXPECT_EQ(Beeps(), 5);
}

}  // namespace
