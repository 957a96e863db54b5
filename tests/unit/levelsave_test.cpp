// Saving a level into a one-level PWAD; backups, revision copies and the
// file-name question.
#include "edit/editorsave.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <string>
#include <vector>

#include "edit/wadfilename.h"
#include "level/backups.h"
#include "gfx/gfx.h"
#include "level_fixture.h"
#include "nodes/nodes_progress.h"
#include "platform/dossearch.h"
#include "platform/events.h"

namespace {

// The lumps in the order they follow the marker; the index matches the contents array in the plain
// save test.
const char *const kLumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                              "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

// These stand in for the user at the rebuild question. They outlive a single test, so SetUp resets
// them; an answer of 0 declines the rebuild.
int rebuild_questions = 0;
int16_t answer_rebuild = 0;
int16_t CountingAnswer() {
  rebuild_questions++;
  return answer_rebuild;
}

// Names in the current directory that begin with prefix.
std::vector<std::string> FilesStartingWith(const char *prefix) {
  std::vector<std::string> names;
  DIR *d = opendir(".");
  while (struct dirent *e = readdir(d))
    if (strncmp(e->d_name, prefix, strlen(prefix)) == 0) names.push_back(e->d_name);
  closedir(d);
  return names;
}

// Sets the access and modification times to whole seconds, so tests can order files that were
// written moments apart. The assertion leaves just this helper on failure, and the calling test
// runs on.
void SetModified(const std::string &file, time_t when) {
  struct utimbuf times = {when, when};
  ASSERT_EQ(utime(file.c_str(), &times), 0) << file;
}

// Saves level E1M1 from a room, with the rebuild question answered by CountingAnswer and the node
// builder reporting as text. A test loads a level, edits the tables and change flags directly,
// saves, and then looks at the file and the flags.
class SaveTest : public LevelTest {
 protected:
  LevelSpec level = Room();
  void SetUp() override {
    LevelTest::SetUp();
    Quiet = Quieter = 1;
    rebuild_questions = 0;
    answer_rebuild = 0;
    AskRebuildNodes = CountingAnswer;
    bsp_reporter = &BspTextReporter;
  }
  void TearDown() override {
    // The reporter is a global, so the box version is put back for tests that come later.
    bsp_reporter = &BspBoxReporter;
    LevelTest::TearDown();
  }
  void Load(const LevelSpec &l) {
    OpenMainWith(l);
    ReadLevelData(1, 1);
  }
  int16_t Save(const char *name) {
    // Starts as a failure, so 0 can come only from SaveLevelData itself.
    int16_t result = 1;
    CapturedOutput([&] { result = SaveLevelData(1, 1, name); });
    return result;
  }
};

TEST_F(SaveTest, PlainSaveWritesTablesAndCopiesNodeLumps) {
  Load(level);
  Things[0].xpos = 500;
  SideDefs[1].xoff = 16;
  // MadeMapChanges stays 0: moving a thing or shifting a texture leaves the nodes valid, so the
  // save may copy the node lumps without a question.
  MadeChanges = 1;
  ASSERT_EQ(Save("OUT.WAD"), 0);

  std::string bytes = ReadFileBytes("OUT.WAD");
  // A 12-byte header and eleven 16-byte directory entries make at least 188 bytes. Checking first
  // matters because substr throws when its offset lies past the end.
  ASSERT_GE(bytes.size(), 12u + 11 * 16);
  // Eleven entries are the marker and its ten lumps.
  EXPECT_EQ(bytes.substr(0, 8), "PWAD" + Le32(11));
  // The directory follows the data; the marker first, at offset 12 with size 0.
  int32_t data = 0;
  std::string expected_dir = Le32(12) + Le32(0) + Name8("E1M1");
  LevelSpec saved = level;
  saved.things[0].xpos = 500;
  saved.sidedefs[1].xoff = 16;
  // The tables come from the edited copy, while SEGS, SSECTORS, NODES, REJECT and BLOCKMAP must be
  // byte for byte those of the source level.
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
  // The marker has no data, so THINGS starts at the same offset 12. After that, each lump begins
  // where the one before it ended.
  int32_t offset = 12;
  for (int n = 0; n < 10; n++) {
    expected_dir += Le32(offset) + Le32((int32_t)contents[n].size()) + Name8(kLumps[n]);
    EXPECT_EQ(bytes.substr(offset, contents[n].size()), contents[n]) << kLumps[n];
    offset += (int32_t)contents[n].size();
    data += (int32_t)contents[n].size();
  }
  // Bytes 8 to 11 of the header hold the directory offset, which is the header size plus all lump
  // data.
  EXPECT_EQ(bytes.substr(8, 4), Le32(12 + data));
  EXPECT_EQ(bytes.substr(12 + data), expected_dir);

  EXPECT_EQ(MadeChanges, 0);
  EXPECT_EQ(MapMaxX, 256);
  EXPECT_EQ(rebuild_questions, 0);
  // The master directory now reads the level from the new file.
  EXPECT_STREQ(Level->wadfile->filename, "OUT.WAD");
  // BLOCKMAP is the last lump, so this shows that the entries behind the marker moved to the new
  // file as well.
  EXPECT_STREQ(LevelLump(LUMP_BLOCKMAP)->wadfile->filename, "OUT.WAD");
  EXPECT_TRUE(FilesStartingWith("{ZEL}").empty());
}

TEST_F(SaveTest, DecliningTheRebuildWritesTheVertexTable) {
  LevelSpec l = Room();
  // No linedef uses this vertex, so loading drops it, and the saved table is expected to hold the
  // four others.
  l.vertexes.push_back({4000, 4000});  // only segs would use it
  Load(l);
  // The room's right edge was at 256. Moving this corner to 300 must reach both the written
  // VERTEXES and the box, which the save computes again.
  Vertexes[2].x = 300;
  MadeChanges = MadeMapChanges = 1;
  ASSERT_EQ(Save("OUT.WAD"), 0);
  EXPECT_EQ(rebuild_questions, 1);
  std::vector<Vertex> kept = Room().vertexes;
  kept[2].x = 300;
  EXPECT_EQ(LumpOf("OUT.WAD", "VERTEXES"), RecordBytes(kept));
  EXPECT_EQ(LumpOf("OUT.WAD", "SEGS"), l.segs);
  EXPECT_EQ(MadeChanges, 0);
  EXPECT_EQ(MadeMapChanges, 1);  // still not rebuilt
  EXPECT_EQ(MapMaxX, 300);
}

TEST_F(SaveTest, RenumberedVertexesCountAsAStructuralChange) {
  Load(RoomWithUnusedVertexes());
  // With this flag cleared, VertexesRenumbered is what remains to show that the copied nodes are
  // out of date, and the question must still be asked.
  MadeMapChanges = 0;  // as the editor does when it starts
  ASSERT_EQ(Save("OUT.WAD"), 0);
  EXPECT_EQ(rebuild_questions, 1);
  // The copied lump would not fit the renumbered linedefs.
  EXPECT_EQ(LumpOf("OUT.WAD", "VERTEXES"), RecordBytes(Room().vertexes));
}

// Expert mode takes the rebuild path at once. Unlike a declined rebuild, a completed one clears
// MadeMapChanges too, because the nodes now match the map.
TEST_F(SaveTest, ExpertRebuildsWithoutAskingAndOpensTheFile) {
  Load(level);
  Vertexes[1].x = 320;
  MadeChanges = MadeMapChanges = 1;
  Expert = 1;
  ASSERT_EQ(Save("OUT.WAD"), 0);
  EXPECT_EQ(rebuild_questions, 0);
  EXPECT_NE(LumpOf("OUT.WAD", "SEGS"), level.segs);
  // A seg record is 12 bytes, so a whole number of records leaves no remainder.
  EXPECT_EQ(LumpOf("OUT.WAD", "SEGS").size() % 12, 0u);
  EXPECT_EQ(LumpOf("OUT.WAD", "THINGS"), RecordBytes(level.things));
  EXPECT_EQ(MadeChanges, 0);
  EXPECT_EQ(MadeMapChanges, 0);
  EXPECT_STREQ(Level->wadfile->filename, "OUT.WAD");
  EXPECT_TRUE(FilesStartingWith("{ZEL}").empty());
}

TEST_F(SaveTest, AFailedRebuildKeepsThePreviousFile) {
  LevelSpec l = level;
  // Loading keeps a sidedef number that points nowhere, so the level gets as far as the builder
  // before it is refused.
  l.linedefs[0].sidedef1 = 40;  // the node builder refuses a missing sidedef
  Load(l);
  // Not a WAD at all, so finding this text afterwards proves that the old file was neither
  // replaced nor partly overwritten.
  WriteFileBytes("OUT.WAD", "previous contents");
  MadeChanges = MadeMapChanges = 1;
  Expert = 1;
  EXPECT_NE(Save("OUT.WAD"), 0);
  EXPECT_EQ(ReadFileBytes("OUT.WAD"), "previous contents");
  EXPECT_EQ(MadeChanges, 1);
  EXPECT_EQ(MadeMapChanges, 1);
  EXPECT_TRUE(FilesStartingWith("{ZEL}").empty());
  // The directory must not point at a file that was not completed, so the level is still read from
  // the main WAD.
  EXPECT_STREQ(Level->wadfile->filename, "MAIN.WAD");
}

TEST_F(SaveTest, AFailedWriteKeepsThePreviousFileAndTheChanges) {
  Load(level);
  WriteFileBytes("OUT.WAD", "previous contents");
  // REJECT is ninth of the ten lumps in the file, so the failure is not at the very start of the
  // data. MadeMapChanges is 0, which keeps the save on the path that copies this lump.
  LevelLump(LUMP_REJECT)->dir.start = 1 << 20;  // the copy cannot be read
  MadeChanges = 1;
  // SaveLevelData is called directly because Save drops the captured text, and the message is
  // checked here.
  std::string out = CapturedOutput([] { EXPECT_NE(SaveLevelData(1, 1, "OUT.WAD"), 0); });
  EXPECT_NE(out.find("The level was not saved to \"OUT.WAD\": error reading from file"), std::string::npos) << out;
  EXPECT_EQ(ReadFileBytes("OUT.WAD"), "previous contents");
  EXPECT_EQ(MadeChanges, 1);
  EXPECT_TRUE(FilesStartingWith("{ZEL}").empty());
}

TEST_F(SaveTest, AnUncreatableFileIsReportedNotFatal) {
  Load(level);
  MadeChanges = 1;
  std::string out = CapturedOutput([] { EXPECT_NE(SaveLevelData(1, 1, "NODIR/OUT.WAD"), 0); });
  EXPECT_NE(out.find("Unable to open file \"NODIR/OUT.WAD\""), std::string::npos) << out;
  EXPECT_EQ(MadeChanges, 1);
  // The tables survive the failure, so the user can save again under another name.
  EXPECT_EQ(NumLineDefs, 4);
}

// The lumps to copy are in the very file being replaced, so they have to be read from the old
// contents before or while the new file takes its name.
TEST_F(SaveTest, SavingOverTheFileTheLevelCameFromKeepsItsLumps) {
  OpenMainWith(level);
  WadBuilder patch;
  AddLevel(patch, "E1M1", level);
  patch.Write("MINE.WAD");
  CapturedOutput([] { OpenPatchWad("MINE.WAD"); });
  ReadLevelData(1, 1);
  Things[1].type = 2001;
  MadeChanges = 1;
  ASSERT_EQ(Save("MINE.WAD"), 0);
  EXPECT_EQ(LumpOf("MINE.WAD", "NODES"), level.nodes);
  EXPECT_EQ(LumpOf("MINE.WAD", "BLOCKMAP"), level.blockmap);
  std::string saved = TableBytes();
  // Loading afresh through the directory shows that its entries fit the new file, and not just
  // that the tables in memory were right.
  ForgetLevelData();
  ReadLevelData(1, 1);
  EXPECT_EQ(Things[1].type, 2001);
  EXPECT_EQ(TableBytes(), saved);
}

TEST_F(SaveTest, PuttingANewFileOverAnOpenOneMakesABakAndReadsFromIt) {
  OpenMainWith(level);
  WadBuilder patch;
  patch.Add("EXTRA", "extra data");
  patch.Write("MINE.WAD");
  WriteFileBytes("MINE.BAK", "an older backup");
  CapturedOutput([] { OpenPatchWad("MINE.WAD"); });
  // This record is held across the swap: its filename must change in place, since directory
  // entries refer to the file through it.
  WadFileInfo *wad = FindMasterDir(MasterDir, "EXTRA")->wadfile;
  WriteFileBytes("NEW.TMP", "the new file");
  // An empty string means success; otherwise the result would carry the error text.
  ASSERT_EQ(PutInPlaceWithBackup("NEW.TMP", "MINE.WAD"), "");
  EXPECT_STREQ(wad->filename, "MINE.BAK");
  EXPECT_EQ(ReadFileBytes("MINE.WAD"), "the new file");
  EXPECT_FALSE(FileExists("NEW.TMP"));
  // The open patch has become the backup, and the older backup that had this name is gone.
  EXPECT_EQ(ReadFileBytes("MINE.BAK"), patch.Bytes());
  MasterDirectory *extra = FindMasterDir(MasterDir, "EXTRA");
  std::string data(extra->dir.size, '\0');
  // EXTRA is in the old file and not in the new one, so the entry must go on reading from the old
  // file under its backup name.
  ReadWadEntry(extra, &data[0]);
  EXPECT_EQ(data, "extra data");
}

// Revision endings chosen from the copies already on disk.
struct RevisionCase {
  const char *what;
  int16_t max_revisions;
  std::vector<std::pair<const char *, int>> files;  // name, modification time
  const char *ending;
};

// The next number is one more than that of the newest copy by time, not of the highest. In "newest
// not highest" R5 has time 300, so R6 is next although R6 and R7 exist. Going past the maximum
// starts again at 0: with a maximum of 2, a newest R2 gives R0. Files whose ending is not R and
// one or two digits do not count, however new they are.
const RevisionCase kRevisionCases[] = {
    {"first copy", 99, {}, ".R0"},
    {"after one", 99, {{"MINE.R0", 100}}, ".R1"},
    {"newest not highest", 99, {{"MINE.R5", 300}, {"MINE.R7", 100}, {"MINE.R6", 200}}, ".R6"},
    {"wraps after the maximum", 2, {{"MINE.R0", 100}, {"MINE.R1", 200}, {"MINE.R2", 300}}, ".R0"},
    {"after wrapping", 2, {{"MINE.R0", 400}, {"MINE.R1", 200}, {"MINE.R2", 300}}, ".R1"},
    {"maximum above 99 acts as 99", 500, {{"MINE.R99", 300}, {"MINE.R3", 200}}, ".R0"},
    {"up to R99", 500, {{"MINE.R98", 300}}, ".R99"},
    {"endings that are not numbers",
     99,
     {{"MINE.R", 900}, {"MINE.RX", 800}, {"MINE.R1X", 700}, {"MINE.R3", 100}},
     ".R4"},
    {"case is ignored", 99, {{"mine.r4", 100}}, ".R5"},
    {"other names", 99, {{"MINE.R100", 900}, {"MINE2.R8", 900}, {"MINE.WAD", 900}, {"MINE.R1", 100}}, ".R2"},
};

class RevisionTest : public LevelTest, public testing::WithParamInterface<RevisionCase> {};

TEST_P(RevisionTest, NextEndingFollowsTheNewestCopy) {
  MaxNumberOfRevisions = GetParam().max_revisions;
  for (const auto &f : GetParam().files) {
    WriteFileBytes(f.first, "copy");
    SetModified(f.first, 1000000000 + f.second);
  }
  // The longest ending, .R99, needs five characters with its terminator.
  char ending[8];
  RevisionEnding("MINE.WAD", ending);
  EXPECT_STREQ(ending, GetParam().ending);
}

INSTANTIATE_TEST_SUITE_P(Saving, RevisionTest, testing::ValuesIn(kRevisionCases),
                         [](const testing::TestParamInfo<RevisionCase> &info) {
                           std::string name = info.param.what;
                           for (char &c : name)
                             if (!isalnum((unsigned char)c)) c = '_';
                           return name;
                         });

// Only a dot after the last slash or backslash starts an extension: in LEVELS.OLD\MINE the dot
// belongs to the directory, so the ending is added. A.B.WAD loses just its last part.
TEST(ReplaceEndingTest, ReplacesTheLastExtensionOfTheFileName) {
  const struct {
    const char *name, *ending, *result;
  } cases[] = {
      {"MINE.WAD", ".BAK", "MINE.BAK"},
      {"MINE", ".R0", "MINE.R0"},
      {"A.B.WAD", ".R12", "A.B.R12"},
      {"../LEVELS/MINE", ".BAK", "../LEVELS/MINE.BAK"},
      {"LEVELS.OLD\\MINE", ".BAK", "LEVELS.OLD\\MINE.BAK"},
  };
  for (const auto &c : cases) {
    char out[64];
    ReplaceEnding(c.name, c.ending, out, sizeof out);
    EXPECT_STREQ(out, c.result) << c.name;
  }
}

TEST(WildcardTest, MatchesAsTheDosSearchDoes) {
  const struct {
    const char *pattern, *name;
    bool match;
  } cases[] = {
      {"MINE.R??", "MINE.R0", true},   {"MINE.R??", "MINE.R99", true},   {"MINE.R??", "mine.r7", true},
      {"MINE.R??", "MINE.R", true},    {"MINE.R??", "MINE.R100", false}, {"MINE.R??", "MINE.WAD", false},
      {"MINE.R??", "MINE2.R1", false}, {"MINE.R??", "MINE", false},      {"*.WAD", "E1M1.WAD", true},
      {"E?M?.*", "E1M1.WAD", true},    {"E?M?.*", "E1M10.WAD", false},
  };
  for (const auto &c : cases) EXPECT_EQ(I_WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(LevelTest, TheSearchReportsOrdinaryFilesWithDates) {
  WriteFileBytes("MINE.R3", "x");
  // A directory whose name fits the pattern, to show that it is left out of the result.
  mkdir("MINE.R4", 0755);
  SetModified("MINE.R3", 1000000000);
  std::vector<I_FoundFile> found = I_FindFiles("MINE.R??");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "MINE.R3");
  EXPECT_EQ(found[0].mtime_ns, 1000000000LL * 1000000000LL);
  struct tm local;
  time_t t = 1000000000;
  // The expected fields are computed in local time, as the search reports them, so the test holds
  // in whatever time zone it runs.
  localtime_r(&t, &local);
  // DOS dates count years from 1980 and tm_year from 1900, hence the 80; tm_mon starts at 0. In
  // UTC this time gives 21 << 9 | 9 << 5 | 9, which is 11049.
  EXPECT_EQ(found[0].date, (local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  // Seconds are stored halved to fit five bits: in UTC, 1 << 11 | 46 << 5 | 20 is 3540.
  EXPECT_EQ(found[0].time, local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
}

// The file-name question through the real input box on a headless screen.
class WadFileNameTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // The environment has to be set before InitGfx runs, so that the screen it opens is the
    // headless one.
    setenv("ZEL_VIDEO", "headless", 1);
    unsetenv("ZEL_EVENTS");
    VideoMode = 2;
    I_LoadScriptText("", "empty");
    InitGfx();
  }
  void TearDown() override {
    // Graphics are closed before the base class takes down the rest, the reverse of SetUp.
    TermGfx();
    SaveTest::TearDown();
  }
  // The answer to GetWadFileName with the given key script.
  std::string Ask(const std::string &script) {
    I_LoadScriptText(script.c_str(), "test script");
    char *name = GetWadFileName(1, 1);
    // A null name means the question was cancelled. The text is copied first because the caller
    // owns the name and frees it on the next line.
    std::string result = name ? name : "<cancelled>";
    FreeMemory(name);
    return result;
  }
  // Both WADs hold E1M1, but the patch is opened later, so the level is read from there and the
  // question has a patch name to propose.
  void LoadFromPatch(const char *patch_name) {
    OpenMainWith(level);
    WadBuilder patch;
    AddLevel(patch, "E1M1", level);
    patch.Write(patch_name);
    CapturedOutput([&] { OpenPatchWad(patch_name); });
    ReadLevelData(1, 1);
  }
};

TEST_F(WadFileNameTest, ALevelOfTheMainWadProposesItsOwnName) {
  // MainWad is a pointer to writable characters, so the cast is needed; the literal itself must
  // not be written to.
  MainWad = const_cast<char *>("MAIN.WAD");
  Load(level);
  EXPECT_EQ(Ask("key Enter\n"), "E1M1.WAD");
}

TEST_F(WadFileNameTest, ALevelOfAPatchProposesThePatchAndLeavesItInPlace) {
  MainWad = const_cast<char *>("MAIN.WAD");
  LoadFromPatch("MYLEVEL.WAD");
  EXPECT_EQ(Ask("key Enter\n"), "MYLEVEL.WAD");
  // Only a complete new file moves the old one to its backup.
  EXPECT_FALSE(FileExists("MYLEVEL.BAK"));
  EXPECT_TRUE(FileExists("MYLEVEL.WAD"));
  EXPECT_STREQ(Level->wadfile->filename, "MYLEVEL.WAD");
}

TEST_F(WadFileNameTest, TheMainWadIsRefusedAndAskedAgain) {
  MainWad = const_cast<char *>("MAIN.WAD");
  Load(level);
  // Three answers in a row. MAIN.WAD is refused, main is refused too because case is ignored and
  // .WAD is added, and OTHER is accepted as OTHER.WAD. Typing replaces the proposed name.
  EXPECT_EQ(Ask("type MAIN.WAD\nkey Enter\ntype main\nkey Enter\ntype OTHER\nkey Enter\n"), "OTHER.WAD");
  EXPECT_TRUE(FileExists("MAIN.WAD"));
  EXPECT_FALSE(FileExists("MAIN.BAK"));
}

TEST_F(WadFileNameTest, EscapeCancelsAndMovesNothing) {
  LoadFromPatch("MYLEVEL.WAD");
  EXPECT_EQ(Ask("key Esc\n"), "<cancelled>");
  EXPECT_TRUE(FileExists("MYLEVEL.WAD"));
  EXPECT_FALSE(FileExists("MYLEVEL.BAK"));
}

TEST_F(WadFileNameTest, RevisionsOverTheSameOpenFileWrapAfterTheMaximum) {
  RevisionTrack = 1;
  // The numbers run from 0 to the maximum, so 2 allows three copies: R0, R1 and R2.
  MaxNumberOfRevisions = 2;
  LoadFromPatch("MINE.WAD");
  SetModified("MINE.WAD", 1000000000);
  // Each save writes a different first thing, so every copy can be told apart.
  for (int save = 1; save <= 4; save++) {
    // After each save the level is read from MINE.WAD, so the same name is proposed again.
    ASSERT_EQ(Ask("key Enter\n"), "MINE.WAD");
    Things[0].xpos = (int16_t)save;
    MadeChanges = 1;
    ASSERT_EQ(Save("MINE.WAD"), 0);
    // Times ten seconds apart keep the copies in a clear order; the next ending depends on which
    // copy is newest.
    SetModified("MINE.WAD", 1000000000 + 10 * save);
  }
  auto first_x = [](const char *file) {
    std::string things = LumpOf(file, "THINGS");
    // The x position is the first field of a thing, low byte first. Going through uint8_t stops a
    // byte of 128 or more from spreading its sign into the upper bits, and int16_t then restores
    // the sign of the whole value.
    return (int)(int16_t)((uint8_t)things[0] | (uint8_t)things[1] << 8);
  };
  EXPECT_EQ(first_x("MINE.R0"), 3);  // the fourth save replaced the first copy
  // A copy holds what the file contained before a save: save 1 put the original in R0, save 2 put
  // x = 1 in R1, save 3 put x = 2 in R2, and save 4 wrapped and put x = 3 in R0.
  EXPECT_EQ(first_x("MINE.R1"), 1);
  EXPECT_EQ(first_x("MINE.R2"), 2);
  EXPECT_EQ(first_x("MINE.WAD"), 4);
  EXPECT_FALSE(FileExists("MINE.R3"));
}

TEST_F(WadFileNameTest, AMaximumAbove99IsLoweredTo99) {
  MaxNumberOfRevisions = 500;
  Load(level);
  // The answer does not matter: the limit is lowered by asking, even when the question is
  // cancelled.
  Ask("key Esc\n");
  EXPECT_EQ(MaxNumberOfRevisions, 99);
}

}  // namespace

namespace {

// A rebuild of a level whose references point nowhere is refused by the
// node builder: the save says so, the open patch is untouched, and the
// level keeps its changes for the user to mend.
TEST_F(SaveTest, ARebuildOfBrokenReferencesIsRefusedAndTheFileKept) {
  struct Case {
    const char *what;
    void (*damage)();
    const char *message;
  } cases[] = {
      {"a sidedef of a missing sector", [] { SideDefs[1].sector = (int16_t)NumSectors; },
       "SideDef #1 refers to a sector that does not exist"},
      {"a linedef of a missing sidedef", [] { LineDefs[2].sidedef2 = (int16_t)NumSideDefs; },
       "LineDef #2 refers to a SideDef that does not exist"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The second case starts from fresh files, so the WADs left open by the first are closed
    // before MAIN.WAD and MINE.WAD are written again.
    CapturedOutput([] { CloseWadFiles(); });
    OpenMainWith(level);
    WadBuilder patch;
    AddLevel(patch, "E1M1", level);
    patch.Write("MINE.WAD");
    CapturedOutput([] { OpenPatchWad("MINE.WAD"); });
    // The level of the previous case is still loaded, with its damage, and is freed before the
    // clean one is read.
    ForgetLevelData();
    ReadLevelData(1, 1);
    c.damage();
    MadeChanges = MadeMapChanges = 1;
    // The user agrees to the rebuild this time, which sends the save to the node builder without
    // Expert.
    answer_rebuild = 1;
    // Starts as success, so the check below needs a failure returned by the save.
    int16_t result = 0;
    // The builder's text reporter names the object on standard error.
    testing::internal::CaptureStderr();
    CapturedOutput([&] { result = SaveLevelData(1, 1, "MINE.WAD"); });
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(result, 0);
    EXPECT_NE(told.find(c.message), std::string::npos) << told;
    EXPECT_EQ(ReadFileBytes("MINE.WAD"), patch.Bytes());
    EXPECT_FALSE(FileExists("MINE.BAK"));
    EXPECT_TRUE(FilesStartingWith("{ZEL}").empty());
    EXPECT_EQ(MadeChanges, 1);
  }
}

}  // namespace
