// Moving level tables to "{ZEL}" files when the heap is full, and back.
#include "level/swapmem.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "level_fixture.h"
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_context.h"

namespace {

// The swap files in the current directory.
std::vector<std::string> SwapFiles() {
  std::vector<std::string> names;
  DIR *d = opendir(".");
  // Matching just the five-character prefix finds swap files whatever the rest of their names is.
  // The names are relative, so the tests count on running in a directory of their own.
  while (struct dirent *e = readdir(d))
    if (strncmp(e->d_name, "{ZEL}", 5) == 0) names.push_back(e->d_name);
  closedir(d);
  return names;
}

// Held by the programs that end inside a death test.
void *held_block = nullptr;

class SwapTest : public LevelTest {
 protected:
  LevelSpec level = RoomWithUnusedVertexes();
  std::string tables;  // the loaded tables' bytes

  void Load() {
    OpenMainWith(level);
    ReadLevelData(1, 1);
    // Kept as a copy taken before anything is swapped, to compare with the tables once they have
    // been to disk and back.
    tables = TableBytes();
  }
  // Leaves 100 bytes free, so that a 200-byte request only fits once the
  // tables (238 bytes in all) have gone to disk.
  void FillHeap() { SetHeapBudget(HeapBytesInUse() + 100); }
};

TEST_F(SwapTest, AllocationSucceedsAfterUnneededTablesGoToFiles) {
  Load();
  // The 0 ends the list of kinds. An empty list leaves no table marked as needed, so the next
  // allocation that does not fit may write out any of them.
  ObjectsNeeded(0);
  FillHeap();
  void *block = GetMemory(200);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(SwapFiles().size(), 5u);
  EXPECT_EQ(Things, nullptr);
  EXPECT_EQ(LineDefs, nullptr);
  EXPECT_EQ(SideDefs, nullptr);
  EXPECT_EQ(Vertexes, nullptr);
  EXPECT_EQ(Sectors, nullptr);
  // The count outlives the pointer: a swapped table is null in memory but keeps its number of
  // records. Code must therefore not take a nonzero count as proof that the table can be read.
  EXPECT_EQ(NumLineDefs, 4);
  // A file holds the table's raw records and nothing else.
  EXPECT_EQ(ReadFileBytes(SectorsH), RecordBytes(level.sectors));
  EXPECT_EQ(ReadFileBytes(ThingsH), RecordBytes(level.things));
  FreeMemory(block);
}

TEST_F(SwapTest, NeededTablesStayInMemory) {
  Load();
  ObjectsNeeded(KIND_LINEDEF, KIND_SECTOR, 0);
  FillHeap();
  // 150 bytes still exceed the 100 free, so something must be swapped, but linedefs and sectors
  // are marked as needed and the three other tables have to make the room.
  FreeMemory(GetMemory(150));
  EXPECT_EQ(SwapFiles().size(), 3u);
  EXPECT_NE(LineDefs, nullptr);
  EXPECT_NE(Sectors, nullptr);
  EXPECT_STREQ(LineDefsH, "...");
}

TEST_F(SwapTest, ObjectsNeededBringsBackExactlyTheDeclaredTables) {
  Load();
  ObjectsNeeded(0);
  FillHeap();
  // Freeing the block at once does not bring the tables back; they stay on disk until they are
  // asked for, as the count of five shows.
  FreeMemory(GetMemory(200));
  ASSERT_EQ(SwapFiles().size(), 5u);
  // Copied, because the name goes back to "..." once a table no longer has a file.
  std::string things_file = ThingsH;
  ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
  ASSERT_NE(LineDefs, nullptr);
  ASSERT_NE(Vertexes, nullptr);
  EXPECT_EQ(Things, nullptr);
  EXPECT_EQ(SideDefs, nullptr);
  EXPECT_EQ(Sectors, nullptr);
  EXPECT_EQ(SwapFiles().size(), 3u);
  EXPECT_TRUE(FileExists(things_file));
  EXPECT_STREQ(LineDefsH, "...");
  EXPECT_STREQ(VertexesH, "...");
  // Everything comes back as it was.
  SetHeapBudget(0);
  // Reading all the tables fetches the three that were still on disk, so no file is left
  // afterwards.
  EXPECT_EQ(TableBytes(), tables);
  EXPECT_TRUE(SwapFiles().empty());
}

TEST_F(SwapTest, SwapObjectBringsBackOnlyWhatIsAlreadyNeeded) {
  Load();
  ObjectsNeeded(0);
  FillHeap();
  FreeMemory(GetMemory(200));
  SetHeapBudget(0);
  // The flag is set directly, since ObjectsNeeded would also load the table and leave SwapObject
  // nothing to do.
  NeedThings = 1;
  SwapObject(KIND_LINEDEF, 0);
  EXPECT_NE(Things, nullptr);
  EXPECT_EQ(LineDefs, nullptr);
  EXPECT_EQ(NeedLineDefs, 0);
  EXPECT_EQ(NeedThings, 1);
}

TEST_F(SwapTest, EmptyTablesAreNeverSwapped) {
  // The level has to be changed before Load, which writes it out and reads it back.
  level.things.clear();
  level.sectors.clear();
  Load();
  ObjectsNeeded(0);
  FillHeap();
  FreeMemory(GetMemory(200));
  EXPECT_EQ(SwapFiles().size(), 3u);
  EXPECT_STREQ(ThingsH, "...");
  EXPECT_STREQ(SectorsH, "...");
}

TEST_F(SwapTest, NodeBuilderOutputSegsSwapLikeTheLevelTables) {
  Load();
  const SegEntry segs[2] = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
  bsp_build.psegs = static_cast<SegEntry *>(GetFarMemory(sizeof segs));
  memcpy(bsp_build.psegs, segs, sizeof segs);
  // The count must go with the pointer: a table with no records is never swapped.
  bsp_build.num_psegs = 2;
  ObjectsNeeded(0);
  FillHeap();
  FreeMemory(GetMemory(220));
  EXPECT_EQ(bsp_build.psegs, nullptr);
  EXPECT_EQ(SwapFiles().size(), 6u);
  SetHeapBudget(0);
  ObjectsNeeded(KIND_PSEGS, 0);
  ASSERT_NE(bsp_build.psegs, nullptr);
  EXPECT_EQ(memcmp(bsp_build.psegs, segs, sizeof segs), 0);
  // The test allocated this table itself, so it frees it and clears the globals; otherwise a later
  // test would find a dangling pointer with a count of 2.
  FreeFarMemory(bsp_build.psegs);
  bsp_build.psegs = nullptr;
  bsp_build.num_psegs = 0;
}

TEST_F(SwapTest, ATableEmptiedOnDiskLosesItsFile) {
  Load();
  ObjectsNeeded(0);
  FillHeap();
  FreeMemory(GetMemory(200));
  std::string file = ThingsH;
  // The records are on disk at this point, so there is no memory to free. The next ObjectsNeeded
  // call, even with an empty list, has to notice the zero count and delete the file.
  NumThings = 0;
  ObjectsNeeded(0);
  EXPECT_FALSE(FileExists(file));
  EXPECT_STREQ(ThingsH, "...");
  EXPECT_EQ(SwapFiles().size(), 4u);
}

TEST_F(SwapTest, ForgettingTheLevelLeavesNoFileAndNoMemory) {
  OpenMainWith(level);
  // Measured between opening the WAD and reading the level, which is why Load is not used: the
  // difference is then the level's memory alone.
  uint32_t before = HeapBytesInUse();
  ReadLevelData(1, 1);
  ObjectsNeeded(0);
  FillHeap();
  FreeMemory(GetMemory(200));
  ASSERT_EQ(SwapFiles().size(), 5u);
  ForgetLevelData();
  EXPECT_TRUE(SwapFiles().empty());
  EXPECT_EQ(HeapBytesInUse(), before);
}

TEST_F(SwapTest, LoadingUnderAFullHeapSwapsEarlierTables) {
  // Room for the vertex marks and a few tables, not all of them at once.
  OpenMainWith(level);
  // 150 bytes cannot hold the 238 bytes of tables, so reading the later ones pushes out some
  // already loaded.
  SetHeapBudget(HeapBytesInUse() + 150);
  ReadLevelData(1, 1);
  EXPECT_FALSE(SwapFiles().empty());
  SetHeapBudget(0);
  // Linedefs and vertexes are compared with the plain room, because loading drops the unused
  // vertexes and the linedefs then refer to the remaining ones.
  EXPECT_EQ(TableBytes(), RecordBytes(level.things) + RecordBytes(Room().linedefs) + RecordBytes(level.sidedefs) +
                              RecordBytes(Room().vertexes) + RecordBytes(level.sectors));
}

TEST_F(SwapTest, NoFileSurvivesAFatalError) {
  Load();
  // The block runs in a child process that shares this directory, so the parent can look for
  // leftovers. Status 1 means that the five files were never made; 5 comes from ProgError.
  EXPECT_EXIT(
      {
        ObjectsNeeded(0);
        FillHeap();
        held_block = GetMemory(200);
        if (SwapFiles().size() != 5) _Exit(1);
        Quiet = Quieter = 1;
        ProgError("stopped");
      },
      testing::ExitedWithCode(5), "");
  EXPECT_TRUE(SwapFiles().empty());
}

TEST_F(SwapTest, NoFileSurvivesExit) {
  Load();
  // Unlike _Exit, exit runs the registered cleanup. Status 0 proves that five files existed just
  // before it, so finding none afterwards is not an empty success.
  EXPECT_EXIT(
      {
        ObjectsNeeded(0);
        FillHeap();
        held_block = GetMemory(200);
        exit(SwapFiles().size() == 5 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(SwapFiles().empty());
}

TEST_F(SwapTest, AMissingSwapFileIsFatal) {
  Load();
  ObjectsNeeded(0);
  FillHeap();
  FreeMemory(GetMemory(200));
  SetHeapBudget(0);
  // The name is saved first, both to delete the file and to build the expected message.
  std::string file = LineDefsH;
  remove(file.c_str());
  EXPECT_EQ(FatalMessageOf([] { ObjectsNeeded(KIND_LINEDEF, 0); }), "error opening temporary file \"" + file + "\"");
}

}  // namespace
