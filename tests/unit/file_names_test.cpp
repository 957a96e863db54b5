// File names on a case-sensitive host: the lookup of a name the user gives,
// the spelling of backups, the last step of a save that never leaves the
// file absent, printed names, and the temporary files of runs that died.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "level/backups.h"
#include "level_fixture.h"
#include "platform/dosfile.h"
#include "platform/printable.h"
#include "platform/tempfiles.h"
#include "platform/termsignals.h"

namespace {

class FileNamesTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    for (const char *folder : {"maps", "Lv", "lv", "aB", "Ab"}) ASSERT_EQ(mkdir(folder, 0755), 0);
    WriteFileBytes("maps/my.wad", "mine");
    WriteFileBytes("plain", "a file where a folder is named");
  }
  void TearDown() override {
    RevisionTrack = 0;
    LevelTest::TearDown();
  }
};

TEST_F(FileNamesTest, ANameIsLookedUpAsWrittenThenIgnoringCaseComponentByComponent) {
  struct Case {
    const char *given, *path, *why;
  } cases[] = {
      {"maps/my.wad", "maps/my.wad", ""},
      {"MAPS/My.Wad", "maps/my.wad", ""},    // an existing file under its real spelling
      {"maps\\MY.WAD", "maps/my.wad", ""},   // "\" separates too
      {"maps/New.Wad", "maps/New.Wad", ""},  // a new file as typed
      {"MAPS/new.wad", "maps/new.wad", ""},  // in the folder's real spelling
      {"lv/x.wad", "lv/x.wad", ""},          // the exact spelling wins over "Lv"
      {"LV/x.wad", "Lv/x.wad", ""},          // else the first in sorted order
      {"ab/x.wad", "Ab/x.wad", ""},
      {"./maps/../maps/my.wad", "./maps/../maps/my.wad", ""},
      {"nofolder/x.wad", "", "the folder \"nofolder\" does not exist"},
      {"maps/none/x.wad", "", "the folder \"maps/none\" does not exist"},
      {"plain/x.wad", "", "\"plain\" is not a folder"},
      {"", "", "no file name was given"},
  };
  for (const Case &c : cases) {
    std::string why;
    EXPECT_EQ(I_ResolvePath(c.given, &why), c.path) << c.given;
    EXPECT_EQ(why, c.why) << c.given;
  }
  // An absolute path goes the same way.
  std::string why;
  EXPECT_EQ(I_ResolvePath((dir + "/MAPS/MY.WAD").c_str(), &why), dir + "/maps/my.wad");
  EXPECT_EQ(I_FindFile((dir + "/Maps/My.wad").c_str()), dir + "/maps/my.wad");
  EXPECT_EQ(I_FindFile("maps/none.wad"), "");
}

TEST_F(FileNamesTest, AFileWrittenByNameGoesWhereTheNamePointsOrNowhere) {
  FILE *f = I_OpenFile("MAPS/Out.Raw", "wb");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_TRUE(FileExists("maps/Out.Raw"));
  EXPECT_FALSE(FileExists("MAPS"));
  EXPECT_EQ(I_OpenFile("nofolder/out.raw", "wb"), nullptr);
  EXPECT_FALSE(FileExists("nofolder"));
}

TEST_F(FileNamesTest, BackupsAreSpeltAsTheFileIs) {
  struct Case {
    const char *file;
    int16_t revisions;
    const char *backup;
  } cases[] = {
      {"maps/my.wad", 0, "maps/my.bak"}, {"maps/MY.WAD", 0, "maps/MY.BAK"}, {"maps/My.Wad", 0, "maps/My.BAK"},
      {"maps/my", 0, "maps/my.bak"},     {"maps/my.wad", 1, "maps/my.r0"},  {"Lv/LEVEL.WAD", 1, "Lv/LEVEL.R0"},
  };
  for (const Case &c : cases) {
    RevisionTrack = c.revisions;
    EXPECT_EQ(ChooseBackupName(c.file), c.backup) << c.file;
  }
}

TEST_F(FileNamesTest, TheOldFileBecomesTheBackupOnlyAsTheNewOneTakesItsName) {
  WriteFileBytes("maps/my.bak", "an old backup");
  WriteFileBytes("maps/new.tmp", "the new file");
  std::string backup;
  ASSERT_EQ(PutInPlaceWithBackup("maps/new.tmp", "maps/my.wad", &backup), "");
  EXPECT_EQ(backup, "maps/my.bak");
  EXPECT_EQ(ReadFileBytes("maps/my.wad"), "the new file");
  EXPECT_EQ(ReadFileBytes("maps/my.bak"), "mine");
  EXPECT_FALSE(FileExists("maps/new.tmp"));

  // A new file that cannot be put in place: the old one stays, and so does
  // nothing under the backup's name that it did not have.
  ASSERT_EQ(unlink("maps/my.bak"), 0);
  EXPECT_EQ(PutInPlaceWithBackup("maps/gone.tmp", "maps/my.wad"), "the new file could not be renamed to that name");
  EXPECT_EQ(ReadFileBytes("maps/my.wad"), "the new file");
  EXPECT_FALSE(FileExists("maps/my.bak"));

  // A first save makes no backup.
  WriteFileBytes("maps/first.tmp", "first");
  ASSERT_EQ(PutInPlaceWithBackup("maps/first.tmp", "maps/fresh.wad", &backup), "");
  EXPECT_EQ(backup, "");
  EXPECT_EQ(ReadFileBytes("maps/fresh.wad"), "first");
  EXPECT_FALSE(FileExists("maps/fresh.bak"));
}

TEST(PrintedNamesTest, ControlBytesAreEscaped) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"plain/Name.wad", "plain/Name.wad"},
      {"new\nline.wad", "new\\nline.wad"},
      {"esc\x1b[31m.wad", "esc\\x1b[31m.wad"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"tab\tcr\r\x7f", "tab\\tcr\\r\\x7f"},
      {"\xc3\xa9t\xc3\xa9.wad", "\xc3\xa9t\xc3\xa9.wad"},  // bytes above 127 stay
  };
  for (const Case &c : cases) EXPECT_EQ(EscapedName(c.text), c.shown);
}

// The process id of a child that has already ended.
pid_t DeadPid() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status;
  waitpid(pid, &status, 0);
  return pid;
}

TEST_F(FileNamesTest, StaleTemporaryFilesOfDeadRunsGoAndNoOthers) {
  const std::string dead = "{ZEL}" + std::to_string(DeadPid()) + "-x1Y2z3";
  const std::string live = "{ZEL}" + std::to_string(getppid()) + "-a1B2c3";
  const std::string mine = I_TempFilePrefix() + "q9W8e7";
  for (const std::string &name : {dead, live, mine, std::string("{ZEL}Ab12Cd"), std::string("{ZEL}12x-ab")})
    WriteFileBytes("maps/" + name, "temporary");
  EXPECT_EQ(I_RemoveStaleTempFiles("maps"), 1);
  EXPECT_FALSE(FileExists("maps/" + dead));
  for (const std::string &name : {live, mine, std::string("{ZEL}Ab12Cd"), std::string("{ZEL}12x-ab")})
    EXPECT_TRUE(FileExists("maps/" + name)) << name;
  EXPECT_TRUE(FileExists("maps/my.wad"));
}

TEST_F(FileNamesTest, ASignalRemovesTheFilesBeingWritten) {
  struct Case {
    int signal;
    I_SignalMode mode;
    int signals_sent;
  } cases[] = {
      {SIGTERM, I_SignalMode::kImmediate, 1},
      {SIGINT, I_SignalMode::kImmediate, 1},
      {SIGHUP, I_SignalMode::kDeferred, 2},  // deferred: the second one acts at once
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.signal);
    WriteFileBytes("maps/being-written.tmp", "half");
    WriteFileBytes("maps/done.tmp", "renamed already");
    pid_t pid = fork();
    if (pid == 0) {
      I_CatchTerminationSignals(c.mode);
      I_WatchTempFile("maps/being-written.tmp");
      I_WatchTempFile("maps/done.tmp");
      I_ForgetTempFile("maps/done.tmp");
      for (int n = 0; n < c.signals_sent; n++) raise(c.signal);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_FALSE(FileExists("maps/being-written.tmp"));
    EXPECT_TRUE(FileExists("maps/done.tmp"));
  }
}

}  // namespace
