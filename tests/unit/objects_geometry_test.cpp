// Flips, joins, merges and splits of vertices, linedefs and sectors, and
// the free tag.
#include <gtest/gtest.h>

#include "objects/geometry.h"
#include "objects_fixture.h"

namespace {

// Runs the editing operations on vertices, linedefs and sectors through tables of OpCase, where
// each expected result is written as edits to the map before and compared record by record. RunAll
// installs a case's map, builds its selection, runs the operation and checks the counters, the
// list left over, the beeps and the message box. Deleting a record shifts the numbers above it
// down, so the expected maps and lists use the numbers after the operation. FindFreeTag only
// returns a value and has a loop of its own. The test parameter repeats everything under a small
// heap, where tables go to disk between uses.
class GeometryTest : public ObjectsTest {};

// Type and tag are 0. The callers pass flags 1 for a linedef without a second side and 4 for a
// two-sided one; -1 stands for no sidedef.
LineDef L(int16_t start, int16_t end, int16_t flags, int16_t sd1, int16_t sd2 = -1) {
  return LineDef{start, end, flags, 0, 0, sd1, sd2};
}

// Works on a copy, so a sidedef of the map can be passed in and keeps its own sector.
SideDef WithSector(SideDef s, int16_t sector) {
  s.sector = sector;
  return s;
}

// A 256 x 256 room with a vertex at the middle of each wall: corners 0, 2,
// 4, 6 and midpoints 1, 3, 5, 7, counter-clockwise from (0, 0); linedef n
// and sidedef n on the wall clockwise from vertex 8 - n.
EditMap RoomWithMidpointsMap() {
  EditMap m;
  m.vertexes = {{0, 0}, {128, 0}, {256, 0}, {256, 128}, {256, 256}, {128, 256}, {0, 256}, {0, 128}};
  // The ring runs clockwise, so each first side, on the right of its linedef, faces into the room.
  // Linedef 0 goes up the west wall from (0, 0) to (0, 128) with the room to its east.
  m.linedefs = {L(0, 7, 1, 0), L(7, 6, 1, 1), L(6, 5, 1, 2), L(5, 4, 1, 3),
                L(4, 3, 1, 4), L(3, 2, 1, 5), L(2, 1, 1, 6), L(1, 0, 1, 7)};
  for (int i = 0; i < 8; i++) m.sidedefs.push_back(EditSide(0));
  m.sectors = {EditSector(0, 128)};
  return m;
}

// The free tag is the lowest positive number that neither a linedef nor a sector carries. With 2
// and 5 taken the answer is 1, not 6; with -1 and 1 taken it is 2.
TEST_P(GeometryTest, FindFreeTag) {
  struct Case {
    const char *name;
    std::function<void(EditMap &)> prepare;
    int16_t tag;
  } cases[] = {
      {"no tags in use", nullptr, 1},
      {"linedefs use 1 and 2, a sector 3",
       [](EditMap &m) {
         m.linedefs[0].tag = 1;
         m.linedefs[5].tag = 2;
         m.sectors[2].tag = 3;
       },
       4},
      {"a gap is taken", [](EditMap &m) { m.linedefs[1].tag = 2, m.sectors[0].tag = 5; }, 1},
      {"negative tags take nothing", [](EditMap &m) { m.linedefs[1].tag = -1, m.sectors[0].tag = 1; }, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EditMap m = RowOfThreeMap();
    if (c.prepare) c.prepare(m);
    InstallMap(m);
    // With the small heap this sends the tables to disk first, so the search has to bring back
    // both linedefs and sectors itself. With the whole heap it does nothing.
    SqueezeHeap();
    EXPECT_EQ(FindFreeTag(), c.tag);
    ReleaseHeap();
    // A search for a tag must not mark the level as changed.
    EXPECT_EQ(MadeChanges, 0);
  }
}

// The second argument of FlipLineDefs chooses between swapping the sides only (0) and swapping the
// ends as well (1). Swapping both leaves each side facing the sector it faced before, so that case
// also checks that sectors stay closed; swapping the sides alone makes them face the wrong rooms,
// so that one does not.
TEST_P(GeometryTest, Flip) {
  std::vector<OpCase> cases = {
      {"sidedefs only",
       TwoRoomsMap,
       nullptr,
       KIND_LINEDEF,
       {3},
       [](SelPtr *l) { FlipLineDefs(*l, 0); },
       [](EditMap &m) { std::swap(m.linedefs[3].sidedef1, m.linedefs[3].sidedef2); },
       1,
       1,
       {3}},
      {"with the vertices",
       RowOfThreeMap,
       nullptr,
       KIND_LINEDEF,
       {3, 6},
       [](SelPtr *l) { FlipLineDefs(*l, 1); },
       [](EditMap &m) {
         // Linedef 3 ran from 1 to 5 with sides 3 and 4, and linedef 6 from 6 to 2 with sides 7
         // and 8. Both ends and sides trade places, and the flags stay.
         m.linedefs[3] = L(5, 1, 4, 4, 3);
         m.linedefs[6] = L(2, 6, 4, 8, 7);
       },
       1,
       1,
       {3, 6},
       true},
      // A one-sided wall turns round and keeps its sidedef as the first.
      {"one-sided, with the vertices",
       RoomMap,
       nullptr,
       KIND_LINEDEF,
       {1},
       [](SelPtr *l) { FlipLineDefs(*l, 1); },
       [](EditMap &m) { std::swap(m.linedefs[1].start, m.linedefs[1].end); },
       1,
       1,
       {1}},
      {"one-sided, sidedefs only: nothing to swap",
       RoomMap,
       nullptr,
       KIND_LINEDEF,
       {1},
       [](SelPtr *l) { FlipLineDefs(*l, 0); },
       nullptr,
       0,
       0,
       {1}},
      {"only a second sidedef: it becomes the first",
       RoomMap,
       [](EditMap &m) { std::swap(m.linedefs[1].sidedef1, m.linedefs[1].sidedef2); },
       KIND_LINEDEF,
       {1},
       [](SelPtr *l) { FlipLineDefs(*l, 1); },
       [](EditMap &m) {
         // The sidedef sat on the left of the linedef. Turning the ends round puts the same place
         // on the right, so moving it to the first slot keeps it facing the same room.
         std::swap(m.linedefs[1].start, m.linedefs[1].end);
         std::swap(m.linedefs[1].sidedef1, m.linedefs[1].sidedef2);
       },
       1,
       1,
       {1}},
  };
  RunAll(cases, false);  // a flip needs only the linedefs
}

// A vertex can go only if one linedef ends there and one other starts there. The one ending there
// survives and takes over the far end of the other, which is deleted with its sidedef.
TEST_P(GeometryTest, DeleteVerticesJoinLineDefs) {
  auto join = [](SelPtr *l) { DeleteVerticesJoinLineDefs(*l); };
  // The menu forgets the list afterwards, so its numbers are not checked
  // against the level: the selection kind is left 0.
  std::vector<OpCase> cases = {
      {"a vertex on a straight wall",
       RoomMap,
       [](EditMap &m) {
         // Cuts the south wall, 1 to 0, into 1 to 4 and 4 to 0. The join extends linedef 3 back to
         // vertex 0 and drops the last vertex, linedef and sidedef, which gives exactly RoomMap
         // again.
         m.vertexes.push_back({128, 0});
         m.linedefs[3].end = 4;
         m.linedefs.push_back(L(4, 0, 1, 4));
         m.sidedefs.push_back(EditSide(0));
       },
       0,
       {4},
       join,
       [](EditMap &m) { m = RoomMap(); },
       1,
       1,
       {4},
       true},
      {"vertices 3 and 7: the second is 6 by then",
       RoomWithMidpointsMap,
       nullptr,
       0,
       {3, 7},
       join,
       [](EditMap &m) {
         // Removing vertex 3 turns 7 into 6 while the list is still being worked through, so the
         // list must be renumbered on the way or the wrong vertex would go next. It ends as 3, 6,
         // the numbers each vertex had when its turn came.
         m.vertexes = Pick(m.vertexes, {0, 1, 2, 4, 5, 6});
         m.linedefs = {L(0, 5, 1, 0), L(5, 4, 1, 1), L(4, 3, 1, 2), L(3, 2, 1, 3), L(2, 1, 1, 4), L(1, 0, 1, 5)};
         // All eight sidedefs are alike, so cutting two off the end equals removing the two that
         // belonged to the deleted linedefs.
         m.sidedefs.resize(6);
       },
       1,
       1,
       {3, 6},
       true},
      {"three linedefs at a vertex: refused, the next one still joined",
       TwoRoomsMap,
       nullptr,
       0,
       {1, 0},
       join,
       [](EditMap &m) {
         // Vertex 1 has three linedefs and is refused with a beep and a box, but vertex 0 is still
         // joined. Linedef 2 (1 to 0) absorbs linedef 0 (0 to 3), and as vertex 0 goes, every
         // vertex number drops by one: 1 to 3 is written as 0 to 2.
         m.vertexes.erase(m.vertexes.begin());
         m.linedefs = {L(2, 1, 1, 0), L(0, 2, 1, 1), L(0, 1, 4, 2, 3), L(1, 4, 1, 4), L(4, 3, 1, 5), L(3, 0, 1, 6)};
         m.sidedefs.erase(m.sidedefs.begin());
       },
       1,
       1,
       {1, 0},
       true,
       1,
       "key Enter",
       "Cannot delete Vertex #1 and join the LineDefs",
       "The Vertex must be the start of one LineDef and the end of another one"},
      {"a join of a to v with v to a is refused",
       RoomMap,
       [](EditMap &m) {
         // Linedefs 0 to 4 and 4 to 0 meet the rule of one start and one end, but joined they
         // would run from 0 to 0. They have no sidedefs, so the room itself stays closed.
         m.vertexes.push_back({128, 128});
         m.linedefs.push_back(L(0, 4, 1, -1));
         m.linedefs.push_back(L(4, 0, 1, -1));
       },
       0,
       {4},
       join,
       nullptr,
       0,
       0,
       {4},
       true,
       1,
       "key Enter",
       "Cannot delete Vertex #4 and join the LineDefs",
       "LineDef #4 would have no length"},
  };
  // With the small heap, RunAll also demands that at least one table went to disk in the course of
  // these cases.
  RunAll(cases);
}

// The front of the list is the vertex that stays; the others are deleted and their linedefs moved
// to it. A linedef whose two ends become the same vertex is deleted. The list comes back empty,
// even when the merge is refused for having a single vertex.
TEST_P(GeometryTest, MergeVertices) {
  auto merge = [](SelPtr *l) { MergeVertices(l); };
  std::vector<OpCase> cases = {
      {"into the first listed",
       RoomMap,
       [](EditMap &m) {
         m.vertexes.insert(m.vertexes.end(), {{64, 64}, {96, 64}, {64, 96}, {200, 200}});
         m.linedefs.push_back(L(5, 6, 1, -1));  // both ends listed: deleted
         m.linedefs.push_back(L(4, 5, 1, -1));  // kept vertex to a listed one: deleted
         m.linedefs.push_back(L(6, 7, 1, -1));  // becomes 4 to 7, which is 5 by then
       },
       KIND_VERTEX,
       {4, 5, 6},
       merge,
       [](EditMap &m) {
         // Vertices 5 and 6 go, so 7 becomes 5. The linedef from 6 to 7 therefore ends up as 4 to
         // 5, the only one of the three added that is left.
         m.vertexes = Pick(m.vertexes, {0, 1, 2, 3, 4, 7});
         m.linedefs = {m.linedefs[0], m.linedefs[1], m.linedefs[2], m.linedefs[3], L(4, 5, 1, -1)};
       },
       1,
       1,
       {}},
      {"two corners of a room leave a triangle",
       RoomMap,
       nullptr,
       KIND_VERTEX,
       {1, 0},
       merge,
       [](EditMap &m) {
         // Vertex 0 is merged into 1, which then becomes number 0. Linedef 3 joined the two and
         // goes with its sidedef 3, the last, and linedef 0 (0 to 3) becomes 1 to 3, renumbered 0
         // to 2.
         m.vertexes = Pick(m.vertexes, {1, 2, 3});
         m.linedefs = {L(0, 2, 1, 0), L(2, 1, 1, 1), L(1, 0, 1, 2)};
         m.sidedefs.resize(3);
       },
       1,
       1,
       {},
       true},
      {"one vertex is not enough",
       RoomMap,
       nullptr,
       KIND_VERTEX,
       {2},
       merge,
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "You must select at least two vertices"},
  };
  RunAll(cases);
}

// The return value says whether vertices shared a position, not whether they were merged:
// answering no still gives 1. In expert mode the merge goes ahead without the question.
TEST_P(GeometryTest, CheckMergedVertices) {
  auto check = [](int16_t expected, bool expert = false) {
    return [=](SelPtr *l) {
      // Set just before the call, because Expert is global; RunAll puts it back to 0 after each
      // case.
      Expert = expert;
      EXPECT_EQ(CheckMergedVertices(l), expected);
    };
  };
  auto onto_vertex0 = [](EditMap &m) { m.vertexes[1] = {0, 0}; };
  // Vertex 1 is merged into 0, the one it was dragged onto. The wall between them, linedef 3,
  // disappears with its sidedef, and old vertices 2 and 3 become 1 and 2.
  auto triangle = [](EditMap &m) {
    m.vertexes = Pick(m.vertexes, {0, 2, 3});
    m.linedefs = {L(0, 2, 1, 0), L(2, 1, 1, 1), L(1, 0, 1, 2)};
    m.sidedefs.resize(3);
  };
  const char *q1 = "Some Vertices occupy the same position", *q2 = "Do you want to merge them into one?";
  std::vector<OpCase> cases = {
      {"a vertex dragged onto another is merged into it",
       RoomMap,
       onto_vertex0,
       KIND_VERTEX,
       {1},
       check(1),
       triangle,
       1,
       1,
       {0},
       false,
       0,
       "key y",
       q1,
       q2,
       true},
      {"no: nothing changes",
       RoomMap,
       onto_vertex0,
       KIND_VERTEX,
       {1},
       check(1),
       nullptr,
       0,
       0,
       {1},
       false,
       0,
       "key n",
       q1,
       q2,
       true},
      {"expert: no question", RoomMap, onto_vertex0, KIND_VERTEX, {1}, check(1, true), triangle, 1, 1, {0}},
      {"no vertex shares a position", RoomMap, nullptr, KIND_VERTEX, {1, 2}, check(0), nullptr, 0, 0, {1, 2}},
      {"later pairs without asking; the list follows the numbers",
       RoomMap,
       [](EditMap &m) {
         // Vertex 4 lies on corner 1 and vertex 5 on corner 3, two pairs at once. The script holds
         // a single y, so a second question would find no answer.
         m.vertexes.insert(m.vertexes.end(), {{256, 0}, {0, 256}});
         m.linedefs.push_back(L(4, 5, 1, -1));
       },
       KIND_VERTEX,
       {4, 5},
       check(1),
       [](EditMap &m) {
         m.vertexes.resize(4);
         // The linedef follows its ends to the surviving corners, 4 to 5 becoming 1 to 3, and the
         // selected vertices are replaced in the list by the same corners.
         m.linedefs.back() = L(1, 3, 1, -1);
       },
       1,
       1,
       {3, 1},
       true,
       0,
       "key y",
       q1,
       q2,
       true},
  };
  RunAll(cases);
}

// The first half keeps the linedef's number and gets a new end; the second half is appended with
// sidedefs of its own, so the two halves never share one.
TEST_P(GeometryTest, SplitLineDefs) {
  auto split = [](SelPtr *l) { SplitLineDefs(*l); };
  std::vector<OpCase> cases = {
      {"(0, 0) to (100, 30) splits at (48, 8)",
       RoomMap,
       [](EditMap &m) {
         m.vertexes[1] = {100, 30};
       },
       KIND_LINEDEF,
       {3},
       split,
       [](EditMap &m) {
         // The exact middle is (50, 15). Each coordinate is brought down to a multiple of 8, so 50
         // gives 48 and 15 gives 8.
         m.vertexes.push_back({48, 8});
         m.linedefs[3].end = 4;
         m.linedefs.push_back(L(4, 0, 1, 4));
         m.sidedefs.push_back(m.sidedefs[3]);
       },
       1,
       1,
       {3},
       true},
      {"a two-sided linedef copies both sides",
       TwoRoomsMap,
       nullptr,
       KIND_LINEDEF,
       {3},
       split,
       [](EditMap &m) {
         m.vertexes.push_back({256, 128});
         m.linedefs[3].end = 6;
         m.linedefs.push_back(L(6, 2, 4, 8, 9));
         // Both sides are copied, as sidedefs 8 and 9. The braces copy the records before the
         // vector grows, so inserting its own elements is sound.
         m.sidedefs.insert(m.sidedefs.end(), {m.sidedefs[3], m.sidedefs[4]});
       },
       1,
       1,
       {3},
       true},
      {"far out: the midpoint takes wide sums",
       FarRoomMap,
       nullptr,
       KIND_LINEDEF,
       {0},
       split,
       [](EditMap &m) {
         // The two y coordinates add up to 40256, more than the 32767 an int16_t can hold, so the
         // sum must be taken in a wider type before it is halved.
         m.vertexes.push_back({20000, 20128});
         m.linedefs[0].end = 4;
         m.linedefs.push_back(L(4, 3, 1, 4));
         m.sidedefs.push_back(m.sidedefs[0]);
       },
       1,
       1,
       {0},
       true},
      {"two linedefs in list order",
       RoomMap,
       nullptr,
       KIND_LINEDEF,
       {0, 1},
       split,
       [](EditMap &m) {
         m.vertexes.insert(m.vertexes.end(), {{0, 128}, {128, 256}});
         m.linedefs[0].end = 4;
         m.linedefs[1].end = 5;
         m.linedefs.push_back(L(4, 3, 1, 4));
         m.linedefs.push_back(L(5, 2, 1, 5));
         m.sidedefs.insert(m.sidedefs.end(), {m.sidedefs[0], m.sidedefs[1]});
       },
       1,
       1,
       {0, 1},
       true},
      {"a linedef without sidedefs",
       LeftoversMap,
       nullptr,
       KIND_LINEDEF,
       {7},
       split,
       [](EditMap &m) {
         m.vertexes.push_back({96, 96});
         m.linedefs[7].end = 8;
         m.linedefs.push_back(L(8, 7, 1, -1));
       },
       1,
       1,
       {7},
       true},
      {"a missing second side is not copied",
       LeftoversMap,
       nullptr,
       KIND_LINEDEF,
       {2},
       split,
       [](EditMap &m) {
         m.vertexes.push_back({128, 0});
         m.linedefs[2].end = 8;
         m.linedefs.push_back(L(8, 0, 1, 7));
         m.sidedefs.push_back(m.sidedefs[1]);
       },
       1,
       1,
       {2},
       true},
      {"an 8-unit linedef is refused, and so is the whole list",
       RoomMap,
       [](EditMap &m) {
         // Linedef 3 now runs from (8, 0) to (0, 0). Its middle, 4, comes down to 0 and would fall
         // on vertex 0. Linedef 0 comes first in the list and is long enough, yet it stays whole
         // too.
         m.vertexes[1] = {8, 0};
       },
       KIND_LINEDEF,
       {0, 3},
       split,
       nullptr,
       0,
       0,
       {0, 3},
       true,
       1,
       "key Enter",
       "Cannot split LineDef #3:",
       "it is too short, a half would have no length"},
  };
  RunAll(cases);
}

// The two vertices become the ends of a new two-sided linedef, and the sidedefs on the walk from
// the first vertex to the second go to a copy of the sector. The sector is sought between the
// vertices, so opposite corners of a pillar have none. In the open room the walk goes from 0 to 3
// and stops, because the wall starting at 3 has lost its side.
TEST_P(GeometryTest, SplitSector) {
  auto split = [](int16_t v1, int16_t v2) { return [=](SelPtr *) { SplitSector(v1, v2); }; };
  std::vector<OpCase> cases = {
      {"a room cut along its diagonal",
       RoomMap,
       [](EditMap &m) {
         // A special and a tag are set so that the comparison shows whether the new sector takes
         // them over as well.
         m.sectors[0].special = 9;
         m.sectors[0].tag = 4;
       },
       0,
       {},
       split(0, 2),
       [](EditMap &m) {
         m.sectors.push_back(m.sectors[0]);
         m.linedefs.push_back(L(0, 2, 4, 4, 5));
         // Walls 0 and 1, from vertex 0 by way of 3 to 2, go to the new sector. The cut runs from
         // (0, 0) to (256, 256): its first side faces the south-east half, still sector 0, and its
         // second faces sector 1.
         m.sidedefs[0].sector = m.sidedefs[1].sector = 1;
         m.sidedefs.insert(m.sidedefs.end(), {EditSide(0, "-"), EditSide(1, "-")});
       },
       1,
       1,
       {},
       true},
      {"a sector touching itself, cut on one side",
       TouchingSquaresMap,
       nullptr,
       0,
       {},
       split(0, 2),
       [](EditMap &m) {
         m.sectors.push_back(m.sectors[0]);
         m.linedefs.push_back(L(0, 2, 4, 8, 9));
         // Both squares belong to sector 0. Only these two sidedefs change, and the rest stay with
         // the old sector, which remains closed.
         m.sidedefs[4].sector = m.sidedefs[5].sector = 1;
         m.sidedefs.insert(m.sidedefs.end(), {EditSide(0, "-"), EditSide(1, "-")});
       },
       1,
       1,
       {},
       true},
      {"a walk sent round the other loop gives up",
       TouchingSquaresMap,
       nullptr,
       0,
       {},
       split(3, 1),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "Cannot find a closed path from Vertex #3 to Vertex #1",
       "Check if Sector #0 is closed (cannot go past Vertex #4)"},
      {"vertices already joined",
       RoomMap,
       nullptr,
       0,
       {},
       split(0, 1),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "Vertex #0 and Vertex #1 are already joined",
       "by LineDef #3"},
      {"two vertices at one position",
       RoomMap,
       [](EditMap &m) {
         // The vertices have different numbers but the same coordinates, so the linedef between
         // them would have no length; positions decide this, not numbers.
         m.vertexes.push_back({0, 0});
       },
       0,
       {},
       split(0, 4),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "Cannot join Vertex #0 and Vertex #4:",
       "they are at the same position"},
      {"one vertex twice",
       RoomMap,
       nullptr,
       0,
       {},
       split(2, 2),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "Cannot join Vertex #2 and Vertex #2:",
       "they are at the same position"},
      {"the midpoint inside a pillar",
       PillarMap,
       nullptr,
       0,
       {},
       split(4, 6),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "There is no Sector between Vertex #4 and Vertex #6"},
      {"the pillar is not on the outer boundary",
       PillarMap,
       nullptr,
       0,
       {},
       split(0, 4),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "Vertex #4 is not on the same Sector (#0) as Vertex #0"},
      {"no side of the sector at the first vertex",
       LeftoversMap,
       nullptr,
       0,
       {},
       split(6, 0),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "Cannot find a closed path from Vertex #6 to Vertex #0",
       "There is no SideDef starting from Vertex #6 on Sector #0"},
      {"an open sector",
       RoomMap,
       [](EditMap &m) { m.linedefs[1].sidedef1 = -1; },
       0,
       {},
       split(0, 2),
       nullptr,
       0,
       0,
       {},
       false,
       1,
       "key Enter",
       "Cannot find a closed path from Vertex #0 to Vertex #2",
       "Check if Sector #0 is closed (cannot go past Vertex #3)"},
  };
  RunAll(cases);
}

// Splits both linedefs at their middles and then cuts the sector between the two new vertices. The
// second linedef is split first, so its new vertex, linedef and sidedefs get the lower numbers.
TEST_P(GeometryTest, SplitLineDefsAndSector) {
  auto split = [](int16_t l1, int16_t l2) { return [=](SelPtr *) { SplitLineDefsAndSector(l1, l2); }; };
  std::vector<OpCase> cases = {
      {"a room cut between its west and east walls",
       RoomMap,
       nullptr,
       0,
       {},
       split(0, 2),
       [](EditMap &m) {
         // Vertex 4 is the middle of the east wall, linedef 2, and vertex 5 that of the west wall,
         // linedef 0. The cut then runs from 5 to 4.
         m.vertexes.insert(m.vertexes.end(), {{256, 128}, {0, 128}});
         m.linedefs[0].end = 5;
         m.linedefs[2].end = 4;
         m.linedefs.insert(m.linedefs.end(), {L(4, 1, 1, 4), L(5, 3, 1, 5), L(5, 4, 4, 6, 7)});
         // The copies are taken before the next line changes sidedef 2: its copy is the lower east
         // wall, which stays in sector 0. The other way round it would be copied with sector 1.
         // The copy of side 0 is the upper west wall and belongs to the new sector.
         m.sidedefs.insert(m.sidedefs.end(),
                           {m.sidedefs[2], WithSector(m.sidedefs[0], 1), EditSide(0, "-"), EditSide(1, "-")});
         m.sidedefs[1].sector = m.sidedefs[2].sector = 1;
         m.sectors.push_back(m.sectors[0]);
       },
       1,
       1,
       {},
       true},
      {"not adjacent to one sector",
       TwoRoomsMap,
       nullptr,
       0,
       {},
       split(0, 5),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "LineDefs #0 and #5 are not adjacent to the same Sector"},
      {"the sector split refused: the linedef splits stay",
       PillarMap,
       nullptr,
       0,
       {},
       split(0, 5),
       [](EditMap &m) {
         // Vertex 8 is on the pillar and vertex 9 on the outer wall, so no path along the boundary
         // leads from one to the other. Two boxes need an Enter: the refusal of the sector split,
         // then the notice checked here. The splits remain and count as a change.
         m.vertexes.insert(m.vertexes.end(), {{320, 256}, {0, 256}});
         m.linedefs[5].end = 8;
         m.linedefs[0].end = 9;
         m.linedefs.insert(m.linedefs.end(), {L(8, 6, 1, 8), L(9, 3, 1, 9)});
         m.sidedefs.insert(m.sidedefs.end(), {m.sidedefs[5], m.sidedefs[0]});
       },
       1,
       1,
       {},
       true,
       1,
       "key Enter\nkey Enter",
       "The two LineDefs have been split,",
       "but the Sector has not been split."},
      {"a linedef too short to split: nothing changes",
       RoomMap,
       [](EditMap &m) {
         // Only linedef 3 is too short. Linedef 1 would be split before it, so finding it whole
         // means both lengths are tested before anything is changed.
         m.vertexes[1] = {8, 0};
       },
       0,
       {},
       split(3, 1),
       nullptr,
       0,
       0,
       {},
       true,
       1,
       "key Enter",
       "Cannot split LineDef #3:",
       "it is too short, a half would have no length"},
  };
  RunAll(cases);
}

// Each test runs twice, with false as WholeHeap and true as SmallHeap.
INSTANTIATE_TEST_SUITE_P(Heap, GeometryTest, ::testing::Bool(), HeapName);

}  // namespace
