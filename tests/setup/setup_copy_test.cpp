// One file copied: sizes around the 64 KB mark, copies onto the source
// itself, files that cannot be opened, links in the destination, and a
// write cut short by a file-size limit.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "drives.h"
#include "files.h"
#include "setup_fixture.h"

namespace {

// Drive C is mapped to a new scratch directory for each test, so DOS paths passed to CopyOneFile
// can be checked through host paths under dir. The mapping is set outside the fixture object,
// which is why TearDown has to reload the drives.
class CopyTest : public testing::Test {
 protected:
  ScratchDir dir;
  void SetUp() override {
    SetDriveRoot('C', dir.path());
    MakeDirs(dir / "SRC");
    MakeDirs(dir / "DEST");
  }
  void TearDown() override { LoadDrivesFromEnvironment(); }
};

TEST_F(CopyTest, WholeFilesOfEverySize) {
  // 65535, 65536 and 65537 straddle 64 KB; 200000 is three such blocks plus 3392 bytes, and 3u <<
  // 20 is exactly 48 blocks.
  const size_t sizes[] = {0, 1, 4095, 65535, 65536, 65537, 200000, 3u << 20};
  unsigned seed = 1;
  for (size_t size : sizes) {
    std::string data = Pattern(size, seed++);
    // The target of the previous round is still in DEST, so from the second round on the copy also
    // replaces a shorter file.
    WriteFile(dir / "SRC/File.Bin", data);
    ASSERT_EQ(CopyOneFile("C:\\SRC\\file.bin", "C:\\DEST\\File.Bin"), COPY_DONE) << size;
    EXPECT_EQ(ReadFile(dir / "DEST/File.Bin"), data) << size;
  }
}

TEST_F(CopyTest, ALongerOldTargetIsReplacedUnderItsOwnName) {
  WriteFile(dir / "SRC/Types.Def", "new");
  WriteFile(dir / "DEST/TYPES.DEF", Pattern(100000, 7));
  ASSERT_EQ(CopyOneFile("C:\\SRC\\Types.Def", "C:\\DEST\\Types.Def"), COPY_DONE);
  // Without truncation, 99997 bytes of the old target would remain after "new".
  EXPECT_EQ(ReadFile(dir / "DEST/TYPES.DEF"), "new");
  // A single entry shows that the existing name was matched regardless of case and kept, with no
  // Types.Def created beside it.
  EXPECT_EQ(ListDir(dir / "DEST"), std::vector<std::string>{"TYPES.DEF"});
}

TEST_F(CopyTest, ACopyOntoItselfLeavesTheSourceIntact) {
  std::string data = Pattern(70000, 3);
  WriteFile(dir / "SRC/Sample1.Wad", data);
  // A hard link gives one file two unrelated names, so comparing paths alone cannot detect this
  // case.
  ASSERT_EQ(link((dir / "SRC/Sample1.Wad").c_str(), (dir / "DEST/Other.Wad").c_str()), 0);
  struct Case {
    const char *target;
  } cases[] = {
      {"C:\\SRC\\Sample1.Wad"},  // the same name
      {"C:\\src\\SAMPLE1.WAD"},  // the same file in other case
      {"C:\\DEST\\..\\SRC\\Sample1.Wad"},
      {"C:\\DEST\\Other.Wad"},  // a second name of the same file
  };
  for (const Case &c : cases) {
    EXPECT_EQ(CopyOneFile("C:\\SRC\\Sample1.Wad", c.target), COPY_SAME_FILE) << c.target;
    // Opening the target with truncation before noticing the match would empty the source, so the
    // content is checked after each attempt.
    EXPECT_EQ(ReadFile(dir / "SRC/Sample1.Wad"), data) << c.target;
  }
}

TEST_F(CopyTest, FilesThatCannotBeOpened) {
  WriteFile(dir / "SRC/Notes.Txt", "notes");
  // A directory stands where a file is expected, once as source and once as target.
  MakeDirs(dir / "SRC/Folder.Txt");
  MakeDirs(dir / "DEST/Taken.Txt");
  struct Case {
    const char *source, *target;
    CopyResult result;
  } cases[] = {
      {"C:\\SRC\\Missing.Txt", "C:\\DEST\\Missing.Txt", COPY_OPEN_READ_FAILED},
      {"C:\\SRC\\Folder.Txt", "C:\\DEST\\Folder.Txt", COPY_OPEN_READ_FAILED},
      {"Q:\\Notes.Txt", "C:\\DEST\\Notes.Txt", COPY_OPEN_READ_FAILED},
      {"SRC\\Notes.Txt", "C:\\DEST\\Notes.Txt", COPY_OPEN_READ_FAILED},
      {"C:\\SRC\\Notes.Txt", "C:\\NOWHERE\\Notes.Txt", COPY_OPEN_WRITE_FAILED},
      {"C:\\SRC\\Notes.Txt", "C:\\DEST\\Taken.Txt", COPY_OPEN_WRITE_FAILED},
      {"C:\\SRC\\Notes.Txt", "C:\\..\\Notes.Txt", COPY_OPEN_WRITE_FAILED},
      {"C:\\SRC\\Notes.Txt", "DEST\\Notes.Txt", COPY_OPEN_WRITE_FAILED},
  };
  for (const Case &c : cases) EXPECT_EQ(CopyOneFile(c.source, c.target), c.result) << c.source << " -> " << c.target;
  // Failed reads must not leave an empty target behind; only the directory made above may remain.
  EXPECT_EQ(ListDir(dir / "DEST"), std::vector<std::string>{"Taken.Txt"});
  EXPECT_FALSE(Exists(dir.path() + "/../Notes.Txt"));
}

TEST_F(CopyTest, NothingIsWrittenThroughALink) {
  ScratchDir elsewhere;
  WriteFile(dir / "SRC/Quorle.Exe", "program");
  WriteFile(elsewhere / "victim", "victim");
  ASSERT_EQ(symlink((elsewhere / "victim").c_str(), (dir / "DEST/Quorle.Exe").c_str()), 0);
  EXPECT_EQ(CopyOneFile("C:\\SRC\\Quorle.Exe", "C:\\DEST\\Quorle.Exe"), COPY_OPEN_WRITE_FAILED);
  EXPECT_EQ(ReadFile(elsewhere / "victim"), "victim");
  // Here the link is a parent directory rather than the final name, and it is requested in other
  // case.
  ASSERT_EQ(symlink(elsewhere.path().c_str(), (dir / "DEST/Sub").c_str()), 0);
  EXPECT_EQ(CopyOneFile("C:\\SRC\\Quorle.Exe", "C:\\DEST\\SUB\\Quorle.Exe"), COPY_OPEN_WRITE_FAILED);
  EXPECT_FALSE(Exists(elsewhere / "Quorle.Exe"));
}

TEST_F(CopyTest, AWriteCutShortByAFileSizeLimitRemovesThePartialTarget) {
  std::string data = Pattern(300000, 9);
  WriteFile(dir / "SRC/Sample4.Wad", data);
  WriteFile(dir / "DEST/Sample4.Wad", "old");
  // The size limit applies to a whole process, so it is set in a child to spare the later tests.
  pid_t pid = fork();
  if (pid == 0) {
    // By default SIGXFSZ kills the process; when ignored, the write fails with an error that
    // CopyOneFile can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The result travels as the exit status, and _exit skips the exit handlers and buffered output
    // inherited from the parent.
    _exit(CopyOneFile("C:\\SRC\\Sample4.Wad", "C:\\DEST\\Sample4.Wad"));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), COPY_WRITE_FAILED);
  // The old content is not restored: after the failure, neither "old" nor a partial copy remains.
  EXPECT_FALSE(Exists(dir / "DEST/Sample4.Wad"));
  EXPECT_EQ(ReadFile(dir / "SRC/Sample4.Wad"), data);
}

}  // namespace
