// The clipboard's copies: taken from one level, written as text and read
// back, and pasted into another level with their sector references kept
// where both sides were copied.
#include <gtest/gtest.h>

#include "checks_fixture.h"
#include "objects/clipboard.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "objects_fixture.h"

namespace {

class ClipboardTest : public CheckTest {};

Clip CopyOf(EditMap (*map)(), int16_t kind, const std::vector<int16_t> &numbers) {
  InstallMap(map());
  SelPtr list = ListOf(numbers);
  Clip clip;
  EXPECT_TRUE(CopyToClip(kind, list, &clip));
  ForgetSelection(&list);
  ForgetLevelData();
  return clip;
}

std::vector<std::string> OnlySecondSides() {
  std::vector<std::string> out;
  for (int16_t l = 0; l < NumLineDefs; l++)
    if (LineDefs[l].sidedef1 < 0 && LineDefs[l].sidedef2 >= 0) out.push_back("linedef " + std::to_string(l));
  return out;
}

TEST_F(ClipboardTest, TextHoldsTheWholeClip) {
  Clip clip = CopyOf(TwoRoomsMap, KIND_SECTOR, {1});
  Clip back;
  ASSERT_TRUE(ClipFromText(ClipToText(clip), &back));
  EXPECT_EQ(ClipToText(back), ClipToText(clip));
  EXPECT_EQ(back.sectors.size(), 1u);
  EXPECT_EQ(back.linedefs.size(), 4u) << "the room's three walls and the shared line";
  // Text that is not a whole clip is refused and leaves the clip alone.
  std::string text = ClipToText(clip);
  struct Case {
    const char *name;
    std::string text;
  } bad[] = {
      {"another program's text", "hello"},
      {"cut short", text.substr(0, text.size() / 2)},
      {"a vertex number out of range", "ZEL clipboard 1\nkind 2\nref 0 0\nvertex 0 0\nlinedef 0 5 1 0 0 -1 -1\nend\n"},
      {"a sector number out of range", "ZEL clipboard 1\nkind 8\nref 0 0\nsidedef 0 0 - - WALL 3\nend\n"},
  };
  for (const Case &c : bad) {
    SCOPED_TRACE(c.name);
    Clip kept = back;
    EXPECT_FALSE(ClipFromText(c.text, &kept));
    EXPECT_EQ(ClipToText(kept), ClipToText(back));
  }
}

TEST_F(ClipboardTest, PastedSectorsAreWholeInAnotherLevel) {
  struct Case {
    const char *name;
    std::vector<int16_t> sectors;
    int16_t x, y;
    std::function<void(int16_t first_new_linedef)> expect;
    // Whether every sector is closed after: a copy whose far side faces the
    // room under it gives that room one side more, as a copy in place does,
    // until the copy is moved against a wall.
    bool all_closed = true;
  } cases[] = {
      {"both rooms: the shared line keeps both sides",
       {0, 1},
       4000,
       4000,
       [](int16_t first) {
         int two = 0;
         for (int16_t l = first; l < NumLineDefs; l++) two += LineDefs[l].sidedef2 >= 0;
         EXPECT_EQ(two, 1);
         EXPECT_EQ(NumSectors, 3);
       }},
      {"one room in the void: the shared line becomes a wall",
       {1},
       4000,
       4000,
       [](int16_t first) {
         for (int16_t l = first; l < NumLineDefs; l++) {
           EXPECT_EQ(LineDefs[l].sidedef2, -1);
           EXPECT_EQ(LineDefs[l].flags & 1, 1);
           EXPECT_NE(std::string(SideDefs[LineDefs[l].sidedef1].tex3, 1), "-");
         }
       }},
      {"one room inside a room: the far side faces the room under it",
       {1},
       128,
       128,
       [](int16_t first) {
         int facing = 0;
         for (int16_t l = first; l < NumLineDefs; l++)
           if (LineDefs[l].sidedef2 >= 0) facing += SideDefs[LineDefs[l].sidedef2].sector == 0;
         EXPECT_EQ(facing, 1);
       },
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Clip clip = CopyOf(TwoRoomsMap, KIND_SECTOR, c.sectors);
    EditMap target = RoomMap();
    // The target is a bigger room so that a paste inside it stays inside.
    for (Vertex &v : target.vertexes) v.x = int16_t(v.x * 4), v.y = int16_t(v.y * 4);
    InstallMap(target);
    int16_t first = NumLineDefs;
    SelPtr pasted = nullptr;
    ASSERT_TRUE(PasteClip(clip, c.x, c.y, &pasted));
    EXPECT_EQ(ListLength(pasted), (int32_t)c.sectors.size());
    EXPECT_EQ(AllSectorsClosed(CurrentMap()), c.all_closed) << DescribeMap(CurrentMap());
    EXPECT_EQ(OnlySecondSides(), std::vector<std::string>{});
    InvariantContext context;
    EXPECT_EQ(CheckMapInvariants(context), std::vector<std::string>{});
    c.expect(first);
    ForgetSelection(&pasted);
    ForgetLevelData();
  }
}

TEST_F(ClipboardTest, ThingsAndVerticesKeepTheirShape) {
  Clip clip = CopyOf(RoomMap, KIND_VERTEX, {0, 2});
  InstallMap(RoomMap());
  SelPtr pasted = nullptr;
  ASSERT_TRUE(PasteClip(clip, 1000, 1000, &pasted));
  ASSERT_EQ(NumVertexes, 6);
  EXPECT_EQ(Vertexes[5].x - Vertexes[4].x, 256);
  EXPECT_EQ(Vertexes[5].y - Vertexes[4].y, 256);
  EXPECT_EQ(Vertexes[4].x, 1000 - 128);
  ForgetSelection(&pasted);
}

}  // namespace
