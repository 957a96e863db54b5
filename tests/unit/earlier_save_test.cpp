// The earlier edition's one-pass save: what it writes and copies for each
// answer to its three questions, the flags it leaves, the file it opens
// afterwards, and failures that end the save but keep the level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "earlier/save.h"
#include "earlier_fixture.h"
#include "level/levelsave.h"
#include "wad/wads.h"

using namespace earlier_test;

namespace {

// The tests compare the recorded questions whole and in order, so a change of wording in the save
// must be repeated in these three strings.
const char kNodesQuestion[] =
    "Do you want to rebuild the NODES, SEGS and SSECTORS? | WARNING: you will find some bugs here...";
const char kRejectQuestion[] = "Do you want to rebuild the REJECT data?";
const char kBlockmapQuestion[] = "Do you want to rebuild the BLOCKMAP?";

// The two rooms with a thing in each.
LevelSpec TwoRoomsWithThings() {
  TestMap m = RoomsInARow(2);
  m.AddThing(128, 128, 1, 90);
  m.AddThing(384, 128, 3004, 180);
  return SpecOf(m);
}

class EarlierSave : public EarlierSaveTest {
 protected:
  // The framework builds a new fixture object for each test, so a test may alter its copy without
  // touching the next one.
  LevelSpec level = TwoRoomsWithThings();
};

TEST_F(EarlierSave, WithoutStructuralChangesTablesAreWrittenAndTheRestCopied) {
  Load(level);
  Things[1].type = 3001;
  SideDefs[1].xoff = 16;
  // Only the flag for plain edits is set. MadeMapChanges stays clear, which is why no question is
  // asked and the unedited lumps can be copied.
  MadeChanges = 1;
  ASSERT_EQ(Save("OUT.WAD"), 0) << output;
  EXPECT_TRUE(questions.asked.empty());

  std::string bytes = ReadFileBytes("OUT.WAD");
  // The expected level takes the same two edits as the tables. Lumps that were not edited are
  // compared with the level as it was loaded.
  LevelSpec saved = level;
  saved.sidedefs[1].xoff = 16;
  saved.things[1].type = 3001;
  const char *names[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                         "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};
  const std::string contents[10] = {RecordBytes(saved.things),
                                    RecordBytes(saved.linedefs),
                                    RecordBytes(saved.sidedefs),
                                    RecordBytes(level.vertexes),
                                    level.segs,
                                    level.ssectors,
                                    level.nodes,
                                    RecordBytes(level.sectors),
                                    level.reject,
                                    level.blockmap};
  // The level marker comes first with size 0, so it shares offset 12, just past the header, with
  // the first real lump.
  std::string data, directory = Le32(12) + Le32(0) + Name8("E1M1");
  for (int n = 0; n < 10; n++) {
    // The offset is taken before the lump is appended, so it names the lump's own start. If THINGS
    // holds 20 bytes, its entry says 12 and the one for LINEDEFS says 32.
    directory += Le32(12 + (int32_t)data.size()) + Le32((int32_t)contents[n].size()) + Name8(names[n]);
    data += contents[n];
  }
  // Eleven entries are the marker and the ten lumps. The directory offset is the 12-byte header
  // plus all the lump data.
  EXPECT_TRUE(bytes == "PWAD" + Le32(11) + Le32(12 + (int32_t)data.size()) + data + directory)
      << "the file is header, lumps back to back, directory";
  EXPECT_EQ(MadeChanges, 0);
  EXPECT_STREQ(Level->wadfile->filename, "OUT.WAD");
  EXPECT_STREQ(LevelLump(LUMP_BLOCKMAP)->wadfile->filename, "OUT.WAD");
  EXPECT_TRUE(FilesStartingWith("{ZEL}").empty());
}

// Which parts a structurally changed level gets rebuilt, by the answers.
struct AnswerCase {
  const char *what;
  std::vector<int16_t> answers;  // nodes, REJECT, BLOCKMAP
  // Whether each part should be rebuilt. When a part is false, its lump must come through
  // unchanged.
  bool nodes, reject, blockmap;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages in place
// of its raw bytes.
void PrintTo(const AnswerCase &c, std::ostream *os) { *os << c.what; }

class EarlierSaveAnswers : public EarlierSave, public testing::WithParamInterface<AnswerCase> {};

TEST_P(EarlierSaveAnswers, EachDeclinedPartIsCopiedAndTheFlagStaysUntilAllAreRebuilt) {
  const AnswerCase &c = GetParam();
  Load(level);
  Vertexes[4].x = 520;  // the east wall's top corner
  MadeChanges = MadeMapChanges = 1;
  ASSERT_EQ(Save("OUT.WAD", c.answers), 0) << output;
  EXPECT_EQ(questions.asked, (std::vector<std::string>{kNodesQuestion, kRejectQuestion, kBlockmapQuestion}));

  // The linedefs number the edited table, so VERTEXES always comes from it.
  std::vector<Vertex> moved = level.vertexes;
  moved[4].x = 520;
  EXPECT_EQ(LumpOf("OUT.WAD", "VERTEXES"), RecordBytes(moved));
  // Each comparison works both ways: a declined lump must equal the loaded one and a rebuilt one
  // must differ. This holds only while the fixture's own lumps differ from what a rebuild
  // produces.
  EXPECT_EQ(LumpOf("OUT.WAD", "SEGS") == level.segs, !c.nodes);
  EXPECT_EQ(LumpOf("OUT.WAD", "SSECTORS") == level.ssectors, !c.nodes);
  EXPECT_EQ(LumpOf("OUT.WAD", "NODES") == level.nodes, !c.nodes);
  // Two sectors need 2 x 2 = 4 bits, which fit in one byte. The rebuilt table is all zeros, so no
  // sector is rejected.
  EXPECT_EQ(LumpOf("OUT.WAD", "REJECT"), c.reject ? std::string(1, '\0') : level.reject);
  EXPECT_EQ(LumpOf("OUT.WAD", "BLOCKMAP") == level.blockmap, !c.blockmap);
  if (c.blockmap) {
    // Word 2 of the BLOCKMAP header is its column count. Blocks are 128 units wide, so four of
    // them span 512 and a wall at 520 needs a fifth.
    EXPECT_EQ(Words(LumpOf("OUT.WAD", "BLOCKMAP")).at(2), 5) << "columns up to x 520";
  }
  EXPECT_EQ(MadeChanges, 0);
  // One copied part is enough to keep the flag set, since that part still describes the level
  // before the edit.
  EXPECT_EQ(MadeMapChanges, c.nodes && c.reject && c.blockmap ? 0 : 1);
  EXPECT_EQ(MapMaxX, 520);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, EarlierSaveAnswers,
                         testing::Values(AnswerCase{"none", {0, 0, 0}, false, false, false},
                                         AnswerCase{"all", {1, 1, 1}, true, true, true},
                                         AnswerCase{"not_the_reject", {1, 0, 1}, true, false, true},
                                         AnswerCase{"only_the_reject", {0, 1, 0}, false, true, false}),
                         [](const testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.what); });

TEST_F(EarlierSave, ExpertRebuildsEverythingWithoutAsking) {
  Load(level);
  MadeChanges = MadeMapChanges = 1;
  Expert = 1;
  // Every answer supplied is a refusal, so rebuilt lumps show that the answers were never used.
  ASSERT_EQ(Save("OUT.WAD", {0, 0, 0}), 0) << output;
  EXPECT_TRUE(questions.asked.empty());
  // Each pair is a seg count and a first seg. Both rooms are convex, so each is one subsector of 4
  // segs, starting at 0 and 4; the shared wall gives one seg to each side.
  EXPECT_EQ(Words(LumpOf("OUT.WAD", "SSECTORS")), (std::vector<int>{4, 0, 4, 4}));
  EXPECT_EQ(MadeMapChanges, 0);
}

TEST_F(EarlierSave, VerticesRenumberedByTheLoadAreWrittenFromTheTable) {
  LevelSpec l = RoomWithUnusedVertexes();
  Load(l);
  MadeMapChanges = 0;  // nothing edited, but the copied lump would not fit
  ASSERT_EQ(Save("OUT.WAD", {0, 0, 0}), 0) << output;
  // All three questions come up although the flag is clear, so the renumbering alone counts as a
  // structural change.
  EXPECT_EQ(questions.asked.size(), 3u);
  EXPECT_EQ(LumpOf("OUT.WAD", "VERTEXES"), RecordBytes(Room().vertexes));
}

TEST_F(EarlierSave, TheSameLevelSavedAgainGivesTheSameFile) {
  Load(LShapedRoom());
  ASSERT_EQ(SaveRebuilt("ONE.WAD"), 0) << output;
  // The rebuild adds a seventh vertex where it splits a line. If it stayed in the table, the
  // second save would start from a different level.
  EXPECT_EQ(NumVertexes, 6) << "the split vertex leaves the table after the file is written";
  ASSERT_EQ(SaveRebuilt("TWO.WAD"), 0) << output;
  EXPECT_EQ(NumVertexes, 6);
  EXPECT_TRUE(ReadFileBytes("ONE.WAD") == ReadFileBytes("TWO.WAD"));
  // Seven vertices of two words each: the file keeps the split vertex that the table has dropped.
  EXPECT_EQ(Words(LumpOf("TWO.WAD", "VERTEXES")).size(), 14u);
}

TEST_F(EarlierSave, ANameWithoutWadIsWrittenAndOpenedAsGiven) {
  Load(level);
  MadeChanges = 1;
  ASSERT_EQ(Save("MYLEVEL"), 0) << output;
  EXPECT_TRUE(FileExists("MYLEVEL"));
  EXPECT_FALSE(FileExists("MYLEVEL.WAD"));
  EXPECT_STREQ(Level->wadfile->filename, "MYLEVEL");
}

TEST_F(EarlierSave, OverTheFileTheLevelCameFromTheLumpsAreCopiedAndTheOldFileBacked) {
  OpenMainWith(level);
  WadBuilder patch;
  LevelSpec mine = level;
  // Twelve bytes, the size of one seg record, with text that can only have come from the patch
  // file and not from the main one.
  mine.segs = "MINE-SEGS-12";
  AddLevel(patch, "E1M1", mine);
  patch.Write("MINE.WAD");
  CapturedOutput([] { OpenPatchWad("MINE.WAD"); });
  ReadLevelData(1, 1);
  MadeChanges = 1;
  ASSERT_EQ(Save("MINE.WAD"), 0) << output;
  // The source of the copied lumps is also the target, so the old file must survive under the .BAK
  // name, byte for byte.
  EXPECT_EQ(ReadFileBytes("MINE.BAK"), patch.Bytes());
  EXPECT_EQ(LumpOf("MINE.WAD", "SEGS"), "MINE-SEGS-12");
  EXPECT_STREQ(Level->wadfile->filename, "MINE.WAD");
}

// Failures that end the save: the previous file stays, the level keeps its
// changes, and the user is told why.
struct FailureCase {
  const char *what;
  // Run after the level is loaded and the change flags are set, just before the save. A plain
  // function pointer, so the lambdas given here cannot capture anything.
  void (*damage)();
  const char *target;
  const char *message;
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.what; }

class EarlierSaveFailures : public EarlierSave, public testing::WithParamInterface<FailureCase> {};

TEST_P(EarlierSaveFailures, EndTheSaveNotTheProgram) {
  const FailureCase &c = GetParam();
  Load(SpecOf(LShapedRoom()));
  WriteFileBytes("OUT.WAD", "previous contents");
  MadeChanges = MadeMapChanges = 1;
  c.damage();
  // Taken after the damage, so that only what the save itself changes would show up as a
  // difference.
  const std::string damaged = TableBytes();
  // The damage may clear this flag, as the unreadable copy does, so the expected value is read
  // here and not assumed to be 1.
  const int16_t map_changes = MadeMapChanges;
  EXPECT_EQ(Save(c.target, {1, 1, 1}), 1);
  EXPECT_NE(output.find(std::string("The level was not saved to \"") + c.target + "\": " + c.message),
            std::string::npos)
      << output;
  EXPECT_EQ(ReadFileBytes("OUT.WAD"), "previous contents");
  EXPECT_TRUE(FilesStartingWith("{ZEL}").empty());
  EXPECT_TRUE(TableBytes() == damaged) << "the level is as it was before the save";
  EXPECT_EQ(MadeChanges, 1);
  EXPECT_EQ(MadeMapChanges, map_changes);
  EXPECT_STREQ(Level->wadfile->filename, "MAIN.WAD");
}

// The zero-length case puts vertex 2 on top of vertex 1, which collapses the linedef between them.
// The memory case leaves 64 bytes above what is in use, so the first larger request fails.
INSTANTIATE_TEST_SUITE_P(Failures, EarlierSaveFailures,
                         testing::Values(FailureCase{"zero_length", [] { Vertexes[2] = Vertexes[1]; }, "OUT.WAD",
                                                     "LineDef #1 has zero length"},
                                         FailureCase{"unwritable", [] {}, "NODIR/OUT.WAD",
                                                     "Unable to open file \"NODIR/OUT.WAD\""},
                                         FailureCase{"out_of_memory", [] { SetHeapBudget(HeapBytesInUse() + 64); },
                                                     "OUT.WAD", "out of memory (cannot allocate 32784 far bytes)"},
                                         FailureCase{"unreadable_copy",
                                                     [] {
                                                       // With the flag clear REJECT is copied. If it stayed
                                                       // set, the yes answers would rebuild the lump and
                                                       // the bad offset would never be read.
                                                       MadeMapChanges = 0;
                                                       // An offset of 1048576 lies far past the end of this
                                                       // small file, so the read fails while the save is
                                                       // already under way.
                                                       LevelLump(LUMP_REJECT)->dir.start = 1 << 20;
                                                     },
                                                     "OUT.WAD", "error reading from file"}),
                         [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.what); });

TEST_F(EarlierSave, DecliningTheNodesSavesALevelTheRebuildRefuses) {
  Load(SpecOf(LShapedRoom()));
  Vertexes[2] = Vertexes[1];
  MadeChanges = MadeMapChanges = 1;
  // The same collapsed linedef ends the save when the nodes are rebuilt. Refusing only the nodes
  // avoids that check, while REJECT and BLOCKMAP are still rebuilt.
  ASSERT_EQ(Save("OUT.WAD", {0, 1, 1}), 0) << output;
  // The copied nodes do not match the moved vertex, so the level still counts as structurally
  // changed.
  EXPECT_EQ(MadeMapChanges, 1);
}

}  // namespace
