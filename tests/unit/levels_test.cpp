// Loading a level into the five tables and freeing it.
#include "level/levels.h"

#include <gtest/gtest.h>

#include "level_fixture.h"

namespace {

TEST_F(LevelTest, LoadsTablesAsTheLumpRecords) {
  LevelSpec l = Room();
  OpenMainWith(l);
  ReadLevelData(1, 1);
  ASSERT_NE(Level, nullptr);
  EXPECT_EQ(std::string(Level->dir.name, 4), "E1M1");
  ASSERT_EQ(NumThings, 2);
  ASSERT_EQ(NumLineDefs, 4);
  ASSERT_EQ(NumSideDefs, 4);
  ASSERT_EQ(NumVertexes, 4);
  ASSERT_EQ(NumSectors, 1);
  // Comparing the raw bytes of the five tables catches a field that was shifted or swapped, which
  // the counts above would miss.
  EXPECT_EQ(TableBytes(), RecordBytes(l.things) + RecordBytes(l.linedefs) + RecordBytes(l.sidedefs) +
                              RecordBytes(l.vertexes) + RecordBytes(l.sectors));
  // The box comes from the vertices that were loaded: the room spans 0 to 256 across and 0 to 128
  // up.
  EXPECT_EQ(MapMinX, 0);
  EXPECT_EQ(MapMinY, 0);
  EXPECT_EQ(MapMaxX, 256);
  EXPECT_EQ(MapMaxY, 128);
  EXPECT_EQ(MadeMapChanges, 0);
  EXPECT_EQ(VertexesRenumbered, 0);
}

TEST_F(LevelTest, DropsUnusedVertexesAndRenumbersLinedefs) {
  OpenMainWith(RoomWithUnusedVertexes());
  ReadLevelData(1, 1);
  ASSERT_EQ(NumVertexes, 4);
  // The pointer range is copied into a vector because RecordBytes takes one; the used vertices
  // must keep their order as the gaps close.
  EXPECT_EQ(RecordBytes(std::vector<Vertex>(Vertexes, Vertexes + 4)), RecordBytes(Room().vertexes));
  for (int i = 0; i < 4; i++) {
    // Linedef i runs from vertex i to the next, and the modulo closes the room: linedef 3 goes
    // from vertex 3 back to vertex 0.
    EXPECT_EQ(LineDefs[i].start, i);
    EXPECT_EQ(LineDefs[i].end, (i + 1) % 4);
  }
  // The dropped vertices (9999, 9999) and (-5000, 7000) do not widen the box.
  EXPECT_EQ(MapMinX, 0);
  EXPECT_EQ(MapMaxX, 256);
  EXPECT_EQ(MapMaxY, 128);
  // The copied node lumps no longer fit, so the level counts as restructured.
  EXPECT_EQ(VertexesRenumbered, 1);
  EXPECT_EQ(MadeMapChanges, 1);
}

TEST_F(LevelTest, UnusedVertexesAtTheEndChangeNoNumbers) {
  LevelSpec l = Room();
  // This vertex gets number 4, behind the used ones 0 to 3. Dropping it shifts no other number, so
  // the linedefs and the copied node lumps still agree and no change is flagged.
  l.vertexes.push_back({3000, 3000});
  OpenMainWith(l);
  ReadLevelData(1, 1);
  EXPECT_EQ(NumVertexes, 4);
  EXPECT_EQ(MapMaxX, 256);
  EXPECT_EQ(VertexesRenumbered, 0);
  EXPECT_EQ(MadeMapChanges, 0);
}

TEST_F(LevelTest, NoLinedefsMeansNoVertexesAndAnUntouchedBox) {
  LevelSpec l = Room();
  l.linedefs.clear();
  OpenMainWith(l);
  // Four different values, so a box that was reset or recomputed from no vertices would be
  // noticed.
  MapMinX = 11, MapMinY = 12, MapMaxX = 13, MapMaxY = 14;
  ReadLevelData(1, 1);
  EXPECT_EQ(NumVertexes, 0);
  EXPECT_EQ(Vertexes, nullptr);
  EXPECT_EQ(MapMinX, 11);
  EXPECT_EQ(MapMaxY, 14);
  EXPECT_EQ(NumThings, 2);
}

// Each tail is shorter than one record of its lump: 3 bytes against 10 for a thing, 13 against 14
// for a linedef, 1 against 30 for a sidedef, 2 against 4 for a vertex and 25 against 26 for a
// sector. The count must therefore round down.
TEST_F(LevelTest, PartialRecordsAtTheEndOfALumpAreIgnored) {
  LevelSpec l = Room();
  WadBuilder main("IWAD");
  main.Add("E1M1")
      .Add("THINGS", RecordBytes(l.things) + "xyz")
      .Add("LINEDEFS", RecordBytes(l.linedefs) + std::string(13, '\x7f'))
      .Add("SIDEDEFS", RecordBytes(l.sidedefs) + "1")
      .Add("VERTEXES", RecordBytes(l.vertexes) + "ab")
      .Add("SEGS")
      .Add("SSECTORS")
      .Add("NODES")
      .Add("SECTORS", RecordBytes(l.sectors) + std::string(25, 'S'))
      .Add("REJECT")
      .Add("BLOCKMAP");
  main.Write("MAIN.WAD");
  CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  ReadLevelData(1, 1);
  EXPECT_EQ(NumThings, 2);
  EXPECT_EQ(NumLineDefs, 4);
  EXPECT_EQ(NumSideDefs, 4);
  EXPECT_EQ(NumVertexes, 4);
  EXPECT_EQ(NumSectors, 1);
  EXPECT_EQ(TableBytes(), RecordBytes(l.things) + RecordBytes(l.linedefs) + RecordBytes(l.sidedefs) +
                              RecordBytes(l.vertexes) + RecordBytes(l.sectors));
}

TEST_F(LevelTest, EmptyLumpsLeaveEmptyTables) {
  OpenMainWith(LevelSpec{});
  ReadLevelData(1, 1);
  EXPECT_EQ(NumThings + NumLineDefs + NumSideDefs + NumVertexes + NumSectors, 0);
  // An empty lump leaves a null pointer and not a zero-length block, so code that walks a table
  // has to go by the count.
  EXPECT_EQ(Things, nullptr);
  EXPECT_EQ(Sectors, nullptr);
}

// The room has four sidedefs and one sector, so 77, 3000 and 12 point past the tables. Loading
// keeps them as they are, unlike a bad vertex number, which stops the load; code that follows
// these references must check them itself.
TEST_F(LevelTest, MissingSidedefAndSectorReferencesAreKept) {
  LevelSpec l = Room();
  l.linedefs[0].sidedef1 = 77;
  l.linedefs[1].sidedef2 = 3000;
  l.sidedefs[2].sector = 12;
  OpenMainWith(l);
  ReadLevelData(1, 1);
  EXPECT_EQ(LineDefs[0].sidedef1, 77);
  EXPECT_EQ(LineDefs[1].sidedef2, 3000);
  EXPECT_EQ(SideDefs[2].sector, 12);
}

TEST_F(LevelTest, APatchLevelIsReadFromThePatch) {
  OpenMainWith(Room());
  LevelSpec patched = Room();
  // One thing instead of the room's two tells the patch level from the main one, and the last
  // field, 5, is read back as when.
  patched.things = {Thing{1, 2, 3, 4, 5}};
  WadBuilder patch;
  AddLevel(patch, "E1M1", patched);
  patch.Write("NEW.WAD");
  CapturedOutput([] { OpenPatchWad("NEW.WAD"); });
  ReadLevelData(1, 1);
  ASSERT_EQ(NumThings, 1);
  EXPECT_EQ(Things[0].when, 5);
  EXPECT_STREQ(Level->wadfile->filename, "NEW.WAD");
}

TEST_F(LevelTest, AnyEpisodeDigitLoads) {
  OpenMainWith(Room(), "E4M9");
  ReadLevelData(4, 9);
  EXPECT_EQ(NumLineDefs, 4);
}

TEST_F(LevelTest, ForgetFreesEverythingAndIsSafeTwice) {
  OpenMainWith(Room());
  // Taken after the WAD is open, so the difference covers what loading the level allocates and not
  // the directory.
  uint32_t before = HeapBytesInUse();
  ReadLevelData(1, 1);
  EXPECT_GT(HeapBytesInUse(), before);
  ForgetLevelData();
  EXPECT_EQ(HeapBytesInUse(), before);
  EXPECT_EQ(NumThings + NumLineDefs + NumSideDefs + NumVertexes + NumSectors, 0);
  EXPECT_EQ(Things, nullptr);
  EXPECT_EQ(LineDefs, nullptr);
  ForgetLevelData();
  EXPECT_EQ(HeapBytesInUse(), before);
}

TEST_F(LevelTest, ForgetWithNothingLoadedResetsStaleCounts) {
  // Counts without tables behind them: forgetting has to zero the counts even when there is
  // nothing to free.
  NumThings = 3;
  NumSectors = 2;
  ForgetLevelData();
  EXPECT_EQ(NumThings, 0);
  EXPECT_EQ(NumSectors, 0);
}

// Damaged levels stop with a message naming what is wrong, and a trapped
// stop leaves nothing allocated once the level is forgotten.
struct BadLevelCase {
  const char *what;
  void (*damage)(WadBuilder &wad);
  const char *message;
};

// The room's own linedefs are 0 to 3, so the added one is number 4, the number the messages quote.
void AddRoomWithLinedef(WadBuilder &wad, LineDef bad) {
  LevelSpec l = Room();
  l.linedefs.push_back(bad);
  AddLevel(wad, "E1M1", l);
}

const BadLevelCase kBadLevels[] = {
    {"no marker", [](WadBuilder &wad) { AddLevel(wad, "E1M2", Room()); }, "level data not found"},
    {"vertex beyond the lump",
     [](WadBuilder &wad) {
       // Vertex 4 is the first number past the end, since the lump's four vertices are 0 to 3.
       AddRoomWithLinedef(wad, LineDef{0, 4, 0, 0, 0, 0, -1});
     },
     "linedef 4 of level E1M1 names vertex 4, but the VERTEXES lump holds only 4 vertices"},
    {"negative vertex",
     [](WadBuilder &wad) {
       AddRoomWithLinedef(wad, LineDef{-2, 1, 0, 0, 0, 0, -1});
     },
     "linedef 4 of level E1M1 names vertex -2, but the VERTEXES lump holds only 4 vertices"},
    {"lump missing",
     [](WadBuilder &wad) {
       LevelSpec l = Room();
       // LINEDEFS is left out here, but the complete E1M2 that follows has one. The load must not
       // pick it up from there: the entry right after THINGS is SECTORS, and that is what the
       // message names.
       wad.Add("E1M1").Add("THINGS", RecordBytes(l.things)).Add("SECTORS", RecordBytes(l.sectors));
       AddLevel(wad, "E1M2", l);
     },
     "level E1M1 is not followed by its ten lumps in order (SECTORS where LINEDEFS was expected)"},
    {"directory ends", [](WadBuilder &wad) { wad.Add("E1M1").Add("THINGS"); },
     "level E1M1 is not followed by its ten lumps in order (the end of the directory where LINEDEFS was expected)"},
    {"too many things",
     [](WadBuilder &wad) {
       LevelSpec l = Room();
       // 32768 is one more than the largest signed 16-bit number, so this is the smallest count
       // that is refused.
       l.things.assign(32768, Thing{});
       AddLevel(wad, "E1M1", l);
     },
     "level E1M1 has too many THINGS records (32768, at most 32767)"},
};

class BadLevelTest : public LevelTest, public testing::WithParamInterface<BadLevelCase> {};

TEST_P(BadLevelTest, StopsWithAClearMessage) {
  WadBuilder main("IWAD");
  GetParam().damage(main);
  main.Write("MAIN.WAD");
  // Opening accepts the damaged WAD; the damage is found when the level is read.
  CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  uint32_t before = HeapBytesInUse();
  EXPECT_EQ(FatalMessageOf([] { ReadLevelData(1, 1); }), GetParam().message);
  ForgetLevelData();
  EXPECT_EQ(HeapBytesInUse(), before);
}

INSTANTIATE_TEST_SUITE_P(Levels, BadLevelTest, testing::ValuesIn(kBadLevels),
                         [](const testing::TestParamInfo<BadLevelCase> &info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "no marker" becomes "no_marker". Two texts that differ just
                           // in punctuation would clash.
                           std::string name = info.param.what;
                           for (char &c : name)
                             if (!isalnum((unsigned char)c)) c = '_';
                           return name;
                         });

TEST_F(LevelTest, ALumpOutsideTheFileIsAReadError) {
  OpenMainWith(Room());
  MasterDirectory *things = FindMasterDir(MasterDir, "THINGS");
  // The entry is changed in memory after the file was opened, so opening has nothing to object to.
  // The start is now 1048576, far past the end of the small file, and the read fails.
  things->dir.start = 1 << 20;
  EXPECT_EQ(FatalMessageOf([] { ReadLevelData(1, 1); }), "error reading from \"MAIN.WAD\"");
}

}  // namespace
