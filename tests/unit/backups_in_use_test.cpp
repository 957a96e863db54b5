// A save never replaces a backup that an open WAD file still reads: the
// backup then takes the next free name, and with none free the save is
// refused without moving anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/wadfilename.h"
#include "gfx/gfx.h"
#include "level/backups.h"
#include "level_fixture.h"
#include "platform/events.h"

namespace {

class BackupsInUseTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Quiet = Quieter = 1;
    OpenMainWith(Room());
  }
  void TearDown() override {
    RevisionTrack = 0;
    MaxNumberOfRevisions = 99;
    LevelTest::TearDown();
  }
  // Writes a fresh MINE.WAD (its one lump tells the generation) and opens it.
  WadFileInfo *OpenGeneration(int n) {
    WadBuilder patch;
    patch.Add("GEN" + std::to_string(n), "generation " + std::to_string(n));
    patch.Write("MINE.WAD");
    CapturedOutput([] { OpenPatchWad("MINE.WAD"); });
    return FindMasterDir(MasterDir, ("GEN" + std::to_string(n)).c_str())->wadfile;
  }
  // Puts a new file over the one wad reads, as a save's last step does.
  static bool SaveOver(WadFileInfo *wad) {
    WriteFileBytes("NEW.TMP", "the new file");
    bool placed = PutInPlaceWithBackup("NEW.TMP", wad->filename).empty();
    if (!placed) remove("NEW.TMP");
    return placed;
  }
};

TEST_F(BackupsInUseTest, EachOpenBackupKeepsItsNameAndItsData) {
  struct Case {
    const char *what;
    int16_t revisions, max;
    std::vector<std::string> names;  // the backup of each generation, in turn
  } cases[] = {
      {"without revisions",
       0,
       99,
       {"MINE.BAK", "MINE.BA1", "MINE.BA2", "MINE.BA3", "MINE.BA4", "MINE.BA5", "MINE.BA6", "MINE.BA7", "MINE.BA8",
        "MINE.BA9"}},
      {"revisions wrap past those in use", 1, 2, {"MINE.R0", "MINE.R1", "MINE.R2"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    (void)!system("rm -f MINE.*");
    CapturedOutput([] { CloseWadFiles(); });
    OpenMainWith(Room());
    RevisionTrack = c.revisions;
    MaxNumberOfRevisions = c.max;
    int n = 0;
    for (const std::string &name : c.names) {
      WadFileInfo *wad = OpenGeneration(n);
      ASSERT_TRUE(SaveOver(wad)) << name;
      EXPECT_EQ(wad->filename, name);
      n++;
    }
    // Every backup is open and holds its own generation.
    for (int k = 0; k < n; k++) {
      MasterDirectory *entry = FindMasterDir(MasterDir, ("GEN" + std::to_string(k)).c_str());
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->wadfile->filename, c.names[k]);
      EXPECT_EQ(LumpOf(c.names[k], "GEN" + std::to_string(k)), "generation " + std::to_string(k));
    }
    // No name left: refused, and the open file stays where it is.
    WadFileInfo *last = OpenGeneration(n);
    EXPECT_FALSE(SaveOver(last));
    EXPECT_STREQ(last->filename, "MINE.WAD");
    EXPECT_EQ(LumpOf("MINE.WAD", "GEN" + std::to_string(n)), "generation " + std::to_string(n));
  }
}

TEST_F(BackupsInUseTest, ABackupNoLongerReadIsReplacedAsBefore) {
  WriteFileBytes("MINE.BAK", "an older backup nobody reads");
  WadFileInfo *wad = OpenGeneration(0);
  ASSERT_TRUE(SaveOver(wad));
  EXPECT_STREQ(wad->filename, "MINE.BAK");
  EXPECT_EQ(LumpOf("MINE.BAK", "GEN0"), "generation 0");
  EXPECT_FALSE(FileExists("MINE.BA1"));
}

// The save-name question tells the user and saves nothing.
class BackupRefusedTest : public BackupsInUseTest {
 protected:
  void SetUp() override {
    BackupsInUseTest::SetUp();
    setenv("ZEL_VIDEO", "headless", 1);
    I_LoadScriptText("", "empty");
    InitGfx();
  }
  void TearDown() override {
    TermGfx();
    BackupsInUseTest::TearDown();
  }
};

TEST_F(BackupRefusedTest, NoFreeNameRefusesTheSave) {
  for (int n = 0; n < 10; n++) ASSERT_TRUE(SaveOver(OpenGeneration(n)));
  OpenGeneration(10);
  // The name typed, then any key for the notice.
  I_LoadScriptText(
      "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
      "key Backspace\nkey Backspace\nkey Backspace\ntype MINE.WAD\nkey Enter\nkey Space\n",
      "test script");
  char *name = GetWadFileName(1, 1);
  EXPECT_EQ(name, nullptr);
  EXPECT_TRUE(I_ScriptEnded());
  EXPECT_EQ(LumpOf("MINE.WAD", "GEN10"), "generation 10");
  EXPECT_TRUE(BackupNameInUse("MINE.BA9"));
}

}  // namespace
