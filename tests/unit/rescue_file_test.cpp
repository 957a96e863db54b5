// The rescue file written when a fatal error ends the program with unsaved
// changes: its name, its bytes against a plain save's, the line told, and
// the cases where it cannot be written or nothing needs rescuing.
#include "level/rescue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "edit/editorsave.h"
#include "level_fixture.h"
#include "nodes/nodes_progress.h"
#include "platform/dosfile.h"

namespace {

int16_t RebuildNo() { return 0; }

class RescueTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Quiet = Quieter = 1;
    AskRebuildNodes = RebuildNo;
    bsp_reporter = &BspTextReporter;
    OpenMainWith(RoomWithUnusedVertexes());
    ReadLevelData(1, 1);
    MadeMapChanges = VertexesRenumbered;
  }
  void TearDown() override {
    DisarmLevelRescue();
    bsp_reporter = &BspBoxReporter;
    LevelTest::TearDown();
  }
  // What a plain save of the level writes now, as bytes.
  std::string PlainSave() {
    int16_t result = 1;
    CapturedOutput([&] { result = SaveLevelData(1, 1, "PLAIN.WAD"); });
    EXPECT_EQ(result, 0);
    return ReadFileBytes("PLAIN.WAD");
  }
};

TEST_F(RescueTest, WrittenAsAPlainSaveUnderTheFirstFreeName) {
  struct Case {
    const char *name;
    bool move_vertex;                   // a structural change
    std::vector<std::string> existing;  // files already there
    const char *expected;               // the rescue file's name
  } cases[] = {
      {"a thing moved", false, {}, "RESCUE.WAD"},
      {"a vertex moved", true, {}, "RESCUE.WAD"},
      {"earlier rescues kept", false, {"RESCUE.WAD", "rescue1.wad"}, "RESCUE2.WAD"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    (void)!system("rm -f RESCUE*.WAD rescue*.wad PLAIN.WAD");
    for (const std::string &f : c.existing) WriteFileBytes(f, "an earlier file " + f);
    ForgetLevelData();
    ReadLevelData(1, 1);
    // The room's loading renumbers its vertices: the structure flag is set
    // from the start; a thing-only change must still say so.
    MadeMapChanges = 0;
    VertexesRenumbered = 0;
    Things[1].xpos = 200;
    if (c.move_vertex) {
      Vertexes[2].x = 300;
      MadeMapChanges = 1;
    }
    MadeChanges = 1;

    RescueResult r = WriteRescueFile();
    EXPECT_EQ(r.filename, c.expected);
    EXPECT_EQ(r.needs_rebuild, c.move_vertex);
    EXPECT_EQ(r.line, std::string("The unsaved level was written to ") + c.expected +
                          (c.move_vertex ? "; its nodes must be rebuilt." : "; its nodes need no rebuild."));
    for (const std::string &f : c.existing) EXPECT_EQ(ReadFileBytes(f), "an earlier file " + f);
    std::string rescued = ReadFileBytes(c.expected);
    EXPECT_EQ(rescued, PlainSave()) << "the rescue file is what a plain save writes";
    EXPECT_EQ(LumpOf(c.expected, "THINGS").substr(10, 2), std::string("\xC8\x00", 2));
  }
}

TEST_F(RescueTest, NothingToRescueOrNowhereToWriteIt) {
  // No unsaved changes: no file and no line.
  MadeChanges = 0;
  RescueResult r = WriteRescueFile();
  EXPECT_EQ(r.line, "");
  EXPECT_FALSE(I_FileExists("RESCUE.WAD"));

  // The current directory is gone: the line says the rescue failed.
  MadeChanges = 1;
  ASSERT_EQ(mkdir("gone", 0755), 0);
  ASSERT_EQ(chdir("gone"), 0);
  ASSERT_EQ(rmdir("../gone"), 0);
  r = WriteRescueFile();
  EXPECT_EQ(r.filename, "");
  EXPECT_EQ(r.line, "The unsaved level could not be rescued: no new file could be created in the current directory.");
  ASSERT_EQ(chdir(dir.c_str()), 0);
}

// The heap is used up and the tables are on disk: the rescue needs neither.
TEST_F(RescueTest, WrittenWithTheHeapExhaustedAndTablesSwappedOut) {
  Things[0].angle = 45;
  MadeChanges = 1;
  std::string tables = TableBytes();
  FreeSomeMemory();
  ASSERT_EQ(Things, nullptr);
  ASSERT_EQ(SideDefs, nullptr);
  SetHeapBudget(HeapBytesInUse());
  RescueResult r = WriteRescueFile();
  ASSERT_EQ(r.filename, "RESCUE.WAD") << r.line;
  SetHeapBudget(0);
  EXPECT_EQ(LumpOf("RESCUE.WAD", "THINGS") + LumpOf("RESCUE.WAD", "LINEDEFS") + LumpOf("RESCUE.WAD", "SIDEDEFS"),
            tables.substr(0, (size_t)(NumThings * 10 + NumLineDefs * 14 + NumSideDefs * 30)));
  // It loads back as the edited level.
  ForgetLevelData();
  CapturedOutput([] { OpenPatchWad("RESCUE.WAD"); });
  ReadLevelData(1, 1);
  EXPECT_EQ(TableBytes(), tables);
}

// The whole fatal path in a child process: the message as it always was,
// then the rescue line, exit code 5.
TEST_F(RescueTest, AFatalErrorWritesTheRescueAfterItsMessage) {
  Things[0].type = 2001;
  MadeChanges = 1;
  ArmLevelRescue();
  EXPECT_EXIT(
      {
        if (!freopen("out.txt", "w", stdout)) _exit(99);
        ProgError("something broke");
      },
      testing::ExitedWithCode(5), "");
  EXPECT_EQ(ReadFileBytes("out.txt"),
            "\nProgram Error: *** something broke ***\n"
            "The unsaved level was written to RESCUE.WAD; its nodes must be rebuilt.\n");
  EXPECT_EQ(LumpOf("RESCUE.WAD", "THINGS").substr(6, 2), std::string("\xD1\x07", 2));

  // Disarmed (the editor has been left): the message alone.
  DisarmLevelRescue();
  EXPECT_EXIT(
      {
        if (!freopen("out2.txt", "w", stdout)) _exit(99);
        ProgError("again");
      },
      testing::ExitedWithCode(5), "");
  EXPECT_EQ(ReadFileBytes("out2.txt"), "\nProgram Error: *** again ***\n");
  EXPECT_FALSE(I_FileExists("RESCUE1.WAD"));
}

}  // namespace
