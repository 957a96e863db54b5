// Drive paths on the host: parsing, the drive table from the environment,
// host paths named back as drive paths, case-insensitive lookup, links, and
// the source directory taken from the program's own path.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "drives.h"
#include "files.h"
#include "setup.h"
#include "setup_fixture.h"

namespace {

// Checks how drive paths are parsed, mapped to host paths and back, and looked up on disk. Parsing
// is tested as plain text work, while the table tests set environment variables through EnvGuard
// and must call LoadDrivesFromEnvironment before the drive table shows the change. The lookup
// tests skip the environment and point C: straight at a scratch folder. The source directory tests
// work on the text in SourceDir, which SetDefaultSourceDir fills.
struct ParseCase {
  const char *text;
  PathProblem problem;
  char drive;
  std::vector<std::string> parts;
};

TEST(DrivePaths, Parse) {
  // Parts are resolved from left to right: in "C:\a/../../etc" the first ".." removes "a" and the
  // second has nothing left to remove, so the path lies above the root. "C:\a\..\b" stays inside
  // and leaves just "b". Slashes of both kinds separate parts, and doubled ones add no empty part.
  const ParseCase cases[] = {
      {"C:\\Quorle\\", PATH_OK, 'C', {"Quorle"}},
      {"c:\\quorle\\types.def", PATH_OK, 'C', {"quorle", "types.def"}},
      {"C:\\", PATH_OK, 'C', {}},
      {"Z:\\a\\.\\b\\\\c", PATH_OK, 'Z', {"a", "b", "c"}},
      {"C:\\a\\..\\b", PATH_OK, 'C', {"b"}},
      {"C:/a/b", PATH_OK, 'C', {"a", "b"}},
      {"C:\\a/../../etc", PATH_ABOVE_ROOT, 0, {}},
      {"C:\\..", PATH_ABOVE_ROOT, 0, {}},
      {"C:Quorle", PATH_NOT_ABSOLUTE, 0, {}},
      {"C:", PATH_NOT_ABSOLUTE, 0, {}},
      {"\\Quorle\\", PATH_NOT_ABSOLUTE, 0, {}},
      {"Quorle\\", PATH_NOT_ABSOLUTE, 0, {}},
      {"\\\\server\\share\\", PATH_NOT_ABSOLUTE, 0, {}},
      {"1:\\x", PATH_NOT_ABSOLUTE, 0, {}},
      {"", PATH_NOT_ABSOLUTE, 0, {}},
  };
  for (const ParseCase &c : cases) {
    WinPath p;
    EXPECT_EQ(ParseWinPath(c.text, &p), c.problem) << c.text;
    // Drive and parts are compared for accepted paths alone; the refused rows carry fillers there.
    if (c.problem == PATH_OK) {
      EXPECT_EQ(p.drive, c.drive) << c.text;
      EXPECT_EQ(p.parts, c.parts) << c.text;
    }
  }
}

// Sets and restores environment variables around one test.
class EnvGuard {
 public:
  // A null value removes the variable, which is not the same as setting it to an empty text. The
  // drive table keeps its old content until it is loaded again.
  void Set(const char *name, const char *value) {
    Save(name);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    for (auto &s : saved_) {
      if (s.had)
        setenv(s.name.c_str(), s.value.c_str(), 1);
      else
        unsetenv(s.name.c_str());
    }
    // Comes after the loop, so that the table is built from the variables as the loop leaves them.
    LoadDrivesFromEnvironment();
  }

 private:
  struct Saved {
    std::string name, value;
    // Tells an unset variable from one set to an empty text, since value is empty in both cases.
    bool had;
  };
  std::vector<Saved> saved_;
  void Save(const char *name) {
    const char *v = getenv(name);
    // The text is copied at once, because a later setenv or unsetenv may invalidate the pointer
    // from getenv.
    saved_.push_back({name, v ? v : "", v != nullptr});
  }
};

TEST(DriveTable, DefaultsAndEnvironment) {
  EnvGuard env;
  // Clears the 26 drive variables, so that settings of the person running the tests cannot hide
  // the defaults.
  for (char d = 'A'; d <= 'Z'; d++) env.Set((std::string("SETUP_DRIVE_") + d).c_str(), nullptr);
  env.Set("XDG_DATA_HOME", "/data/home");
  LoadDrivesFromEnvironment();
  EXPECT_EQ(DriveRoot('C'), "/data/home/zel-setup/drive_c");
  EXPECT_EQ(DriveRoot('c'), "/data/home/zel-setup/drive_c");
  EXPECT_EQ(DriveRoot('Z'), "/");
  EXPECT_EQ(DriveRoot('D'), "");

  // Without XDG_DATA_HOME the default root of C: is built from HOME and .local/share.
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("HOME", "/home/someone");
  LoadDrivesFromEnvironment();
  EXPECT_EQ(DriveRoot('C'), "/home/someone/.local/share/zel-setup/drive_c");

  // The slash at the end is cut when the table is loaded: "/mnt/c/" becomes "/mnt/c".
  env.Set("SETUP_DRIVE_C", "/mnt/c/");
  env.Set("SETUP_DRIVE_D", "/media/cdrom");
  env.Set("SETUP_DRIVE_Z", "");
  LoadDrivesFromEnvironment();
  EXPECT_EQ(DriveRoot('C'), "/mnt/c");
  EXPECT_EQ(DriveRoot('D'), "/media/cdrom");
  EXPECT_EQ(DriveRoot('Z'), "") << "an empty value takes the drive away";
  WinPath p;
  ASSERT_EQ(ParseWinPath("D:\\SETUP\\Quorle.Exe", &p), PATH_OK);
  EXPECT_EQ(HostPathOf(p), "/media/cdrom/SETUP/Quorle.Exe");
  // Parsing does not consult the table, so a path on a drive without a root still parses; it is
  // HostPathOf that then gives an empty path.
  ASSERT_EQ(ParseWinPath("Z:\\etc", &p), PATH_OK);
  EXPECT_EQ(HostPathOf(p), "");
}

TEST(DriveTable, HostPathsNamedAsDrivePaths) {
  EnvGuard env;
  env.Set("SETUP_DRIVE_C", "/tmp/x/drive_c");
  // D: lies inside C:, so a path below sub fits two roots, and three with Z: at "/".
  env.Set("SETUP_DRIVE_D", "/tmp/x/drive_c/sub");
  env.Set("SETUP_DRIVE_Z", nullptr);
  LoadDrivesFromEnvironment();
  struct Case {
    const char *host;
    bool ok;
    const char *win;
  } cases[] = {
      {"/tmp/x/drive_c/Quorle/Quorle.Exe", true, "C:\\Quorle\\Quorle.Exe"},
      {"/tmp/x/drive_c", true, "C:\\"},
      {"/tmp/x/drive_c/sub/a", true, "D:\\a"},  // the longest root wins
      {"/tmp/x/drive_cc/a", true, "Z:\\tmp\\x\\drive_cc\\a"},
      {"/usr/bin/setup", true, "Z:\\usr\\bin\\setup"},
      {"/", true, "Z:\\"},
      {"/tmp/back\\slash", false, ""},
      {"relative/path", false, ""},
  };
  // A root must match whole components: "/tmp/x/drive_cc/a" begins with the text of C:'s root but
  // belongs to Z:. A backslash is legal in a host name yet would read as a separator in a drive
  // path, so such a name is refused.
  for (const Case &c : cases) {
    std::string win;
    EXPECT_EQ(WinPathOfHost(c.host, &win), c.ok) << c.host;
    if (c.ok) {
      EXPECT_EQ(win, c.win) << c.host;
    }
  }
  env.Set("SETUP_DRIVE_Z", "");
  LoadDrivesFromEnvironment();
  std::string win;
  EXPECT_FALSE(WinPathOfHost("/usr/bin/setup", &win)) << "no drive holds it";
}

TEST(DriveTable, ModuleFileNameIsThisProgramOnZ) {
  EnvGuard env;
  env.Set("SETUP_DRIVE_Z", nullptr);
  LoadDrivesFromEnvironment();
  char buf[4096];
  // readlink writes no terminator; one byte is held back for the one added below.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  ASSERT_GT(n, 0);
  buf[n] = '\0';
  EXPECT_EQ(ModuleFileName(), OnZ(buf));
}

TEST(SourceDirectoryDefault, FromTheModuleName) {
  struct Case {
    const char *module, *source;
  } cases[] = {
      {"Z:\\tmp\\disk1\\SETUP.EXE", "Z:\\tmp\\disk1\\"},
      {"A:\\SETUP.EXE", "A:\\"},
      {"D:\\SETUP.EXE", "D:\\"},
      {"SETUP.EXE", "A:\\"},
      {"", "A:\\"},
      {"C:SETUP.EXE", "A:\\"},
  };
  for (const Case &c : cases) {
    SetDefaultSourceDir(c.module);
    EXPECT_STREQ(SourceDir, c.source) << c.module;
  }
  std::string deep = "Z:\\" + std::string(DIR_TEXT_MAX - 3, 'd') + "\\SETUP.EXE";
  SetDefaultSourceDir(deep.c_str());
  EXPECT_STREQ(SourceDir, "A:\\") << "a directory longer than the text holds";
  // One letter less makes exactly DIR_TEXT_MAX characters, the longest directory that is still
  // taken.
  std::string fits = "Z:\\" + std::string(DIR_TEXT_MAX - 4, 'd') + "\\SETUP.EXE";
  SetDefaultSourceDir(fits.c_str());
  EXPECT_EQ(strlen(SourceDir), (size_t)DIR_TEXT_MAX);
}

class DriveLookupTest : public testing::Test {
 protected:
  ScratchDir dir;
  void SetUp() override { SetDriveRoot('C', dir.path()); }
  void TearDown() override { LoadDrivesFromEnvironment(); }
};

TEST_F(DriveLookupTest, ComponentsAreFoundWithoutRegardToCase) {
  MakeDirs(dir / "GAMES/Doom");
  WriteFile(dir / "GAMES/Doom/DOOM.WAD", "IWAD");
  int fd = OpenForReading("C:\\games\\DOOM\\doom.wad");
  ASSERT_GE(fd, 0);
  // Zeroed and longer than the four bytes read, so the text is terminated for the comparison
  // below.
  char buf[8] = {};
  EXPECT_EQ(read(fd, buf, sizeof buf), 4);
  close(fd);
  EXPECT_STREQ(buf, "IWAD");
  EXPECT_TRUE(EntryExists("C:\\Games\\doom\\Doom.Wad"));
  EXPECT_LT(OpenForReading("C:\\Games\\Doom"), 0) << "a directory is not a file to read";
  EXPECT_LT(OpenForReading("C:\\Games\\Heretic\\DOOM.WAD"), 0);
  EXPECT_LT(OpenForReading("Q:\\DOOM.WAD"), 0) << "a drive without a root";
}

TEST_F(DriveLookupTest, WritingPassesNoLinkReadingMay) {
  ScratchDir elsewhere;
  WriteFile(elsewhere / "file", "x");
  ASSERT_EQ(symlink(elsewhere.path().c_str(), (dir / "Linked").c_str()), 0);
  WinPath p;
  ASSERT_EQ(ParseWinPath("C:\\linked\\file", &p), PATH_OK);
  // This call and the next differ just in the third argument: with true the link Linked is passed,
  // with false it stops the walk.
  int fd = OpenDirectory(p, 1, true, false);
  EXPECT_GE(fd, 0);
  if (fd >= 0) close(fd);
  EXPECT_LT(OpenDirectory(p, 1, false, false), 0);
  int in = OpenForReading("C:\\Linked\\FILE");
  EXPECT_GE(in, 0);
  if (in >= 0) close(in);
  // Making a directory counts as writing, so it is refused behind the link.
  EXPECT_FALSE(CreateDirectory("C:\\Linked\\Sub"));
  EXPECT_FALSE(Exists(elsewhere / "Sub"));
}

TEST_F(DriveLookupTest, DirectoriesAreMadeOneLevelAtATime) {
  EXPECT_FALSE(CreateDirectory("C:\\Games\\Quorle")) << "its parent is missing";
  EXPECT_TRUE(CreateDirectory("C:\\Games"));
  EXPECT_TRUE(CreateDirectory("C:\\GAMES\\Quorle"));
  // The host would accept quorle beside Quorle, so the refusal has to come from the lookup that
  // ignores case.
  EXPECT_FALSE(CreateDirectory("C:\\games\\quorle")) << "it exists, in another case";
  EXPECT_EQ(ListDir(dir / "Games"), std::vector<std::string>{"Quorle"});
}

}  // namespace
