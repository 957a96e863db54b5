// The private-profile rules: lookup, update, the buffer cut, and the file
// replaced through a temporary file in the Windows directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "drives.h"
#include "profile.h"
#include "setup_fixture.h"

namespace {

// One text and the lookup made in it. value counts only when found is true.
struct LookupCase {
  const char *name;
  const char *text;
  const char *section, *key;
  bool found;
  const char *value;
};

// Only the first section of a given name is searched: a key that stands in a second [Files] is not
// found, even if the first lacks it. Blanks are trimmed at the ends but kept inside, so "  a b
// \t" gives "a b", and a semicolon starts a comment only as the first character of a line that is
// not blank.
const LookupCase kLookups[] = {
    {"plain", "[Files]\nDoomWad=C:\\DOOM\\DOOM.WAD\n", "Files", "DoomWad", true, "C:\\DOOM\\DOOM.WAD"},
    {"names ignore case", "[FILES]\ndoomwad=x\n", "Files", "DoomWad", true, "x"},
    {"blanks trimmed", "  [ Files ]  \n  DoomWad  =  a b  \t\n", "Files", "DoomWad", true, "a b"},
    {"CRLF read", "[Files]\r\nDoomWad=x\r\n", "Files", "DoomWad", true, "x"},
    {"first key wins", "[Files]\nDoomWad=one\nDoomWad=two\n", "Files", "DoomWad", true, "one"},
    {"first section wins", "[Files]\nA=1\n[Files]\nDoomWad=two\n", "Files", "DoomWad", false, ""},
    {"key of another section", "[Directories]\nDoomWad=x\n[Files]\nThings=y\n", "Files", "DoomWad", false, ""},
    {"comment line", "[Files]\n;DoomWad=x\n", "Files", "DoomWad", false, ""},
    {"comment after blanks", "[Files]\n  ; DoomWad=x\nDoomWad=y\n", "Files", "DoomWad", true, "y"},
    {"semicolon inside a value is kept", "[Files]\nDoomWad=C:\\A;B\\D.WAD\n", "Files", "DoomWad", true,
     "C:\\A;B\\D.WAD"},
    {"backslashes plain", "[Files]\nDoomWad=C:\\n\\t\\\\\n", "Files", "DoomWad", true, "C:\\n\\t\\\\"},
    {"empty value", "[Files]\nDoomWad=\n", "Files", "DoomWad", true, ""},
    {"no section", "DoomWad=x\n", "Files", "DoomWad", false, ""},
    {"line without =", "[Files]\nDoomWad\n", "Files", "DoomWad", false, ""},
    {"last line without end", "[Files]\nDoomWad=x", "Files", "DoomWad", true, "x"},
    {"value with =", "[Files]\nDoomWad=a=b\n", "Files", "DoomWad", true, "a=b"},
};

TEST(ProfileRules, Lookup) {
  for (const LookupCase &c : kLookups) {
    // A value no row expects, so the row with an empty value passes only if the lookup really
    // stores an empty string.
    std::string value = "unchanged";
    EXPECT_EQ(ProfileLookup(c.text, c.section, c.key, &value), c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(value, c.value) << c.name;
    }
  }
}

// A whole profile text before and after one key is set.
struct UpdateCase {
  const char *name;
  const char *before;
  const char *section, *key, *value;
  const char *after;
};

// Lines come out with CRLF even where they went in with LF. A replaced line is written anew, so
// "doomwad = old " becomes "DoomWad=new", while the section header keeps its spelling. A new key
// goes after the last line of its section that is not blank, which keeps the gap before the next
// section.
const UpdateCase kUpdates[] = {
    {"empty file", "", "Files", "DoomWad", "C:\\D.WAD", "[Files]\r\nDoomWad=C:\\D.WAD\r\n"},
    {"new section after a blank line", "[Files]\r\nA=1\r\n", "Directories", "Game", "C:\\DOOM",
     "[Files]\r\nA=1\r\n\r\n[Directories]\r\nGame=C:\\DOOM\r\n"},
    {"no second blank before a new section", "[Files]\nA=1\n\n", "Directories", "Game", "g",
     "[Files]\r\nA=1\r\n\r\n[Directories]\r\nGame=g\r\n"},
    {"replaces the first match in place, case kept of the new key", "[Files]\nA=1\ndoomwad = old \nB=2\n", "FILES",
     "DoomWad", "new", "[Files]\r\nA=1\r\nDoomWad=new\r\nB=2\r\n"},
    {"only the first duplicate is replaced", "[Files]\nK=1\nK=2\n", "Files", "K", "3", "[Files]\r\nK=3\r\nK=2\r\n"},
    {"added at the end of its section, before blank lines", "[Files]\nA=1\n\n[Other]\nB=2\n", "Files", "Things",
     "C:\\Q\\Types.Def", "[Files]\r\nA=1\r\nThings=C:\\Q\\Types.Def\r\n\r\n[Other]\r\nB=2\r\n"},
    {"added after a trailing comment of its section", "[Files]\nA=1\n; note\n[Other]\n", "Files", "K", "v",
     "[Files]\r\nA=1\r\n; note\r\nK=v\r\n[Other]\r\n"},
    {"other lines kept", "; top\njunk line\n[Files]\nstray\n", "Files", "K", "v",
     "; top\r\njunk line\r\n[Files]\r\nstray\r\nK=v\r\n"},
    {"a commented key is not replaced", "[Files]\n;K=old\n", "Files", "K", "new", "[Files]\r\n;K=old\r\nK=new\r\n"},
    {"section header with blanks", "[ files ]\nA=1\n", "Files", "K", "v", "[ files ]\r\nA=1\r\nK=v\r\n"},
    {"empty section gets the key", "[Files]\n[Other]\n", "Files", "K", "v", "[Files]\r\nK=v\r\n[Other]\r\n"},
};

TEST(ProfileRules, Update) {
  for (const UpdateCase &c : kUpdates) EXPECT_EQ(ProfileUpdate(c.before, c.section, c.key, c.value), c.after) << c.name;
}

// Points drive C: of the test process itself at a scratch folder, since these tests call the
// profile functions directly and do not start the program.
class ProfileFileTest : public testing::Test {
 protected:
  ScratchDir dir;
  std::string windows;
  void SetUp() override {
    // Set again for each test, because the folder of the previous one is gone by then.
    SetDriveRoot('C', dir.path());
    windows = dir / "WINDOWS";
    MakeDirs(windows + "/SYSTEM");
  }
};

// Only a name without a directory is placed in C:\WINDOWS; a full path stays as it is. The write
// also shows that a missing file is created.
TEST_F(ProfileFileTest, BareNameLivesInTheWindowsDirectory) {
  EXPECT_EQ(ProfilePath("Quorle.Ini"), "C:\\WINDOWS\\Quorle.Ini");
  EXPECT_EQ(ProfilePath("C:\\Other\\Q.Ini"), "C:\\Other\\Q.Ini");
  ASSERT_TRUE(WritePrivateProfileString("Files", "DoomWad", "C:\\DOOM\\DOOM.WAD", "Quorle.Ini"));
  EXPECT_EQ(ReadFile(windows + "/Quorle.Ini"), "[Files]\r\nDoomWad=C:\\DOOM\\DOOM.WAD\r\n");
}

TEST_F(ProfileFileTest, MissingKeyGivesTheDefaultAndBothAreCutToTheBuffer) {
  char buf[8];
  // Filled with x so that the string comparisons hold only if the end mark is really written.
  memset(buf, 'x', sizeof buf);
  EXPECT_EQ(GetPrivateProfileString("Files", "DoomWad", "null", buf, sizeof buf, "Quorle.Ini"), 4);
  EXPECT_STREQ(buf, "null");
  // The result counts the characters stored, without the end mark: a buffer of 8 holds 7 of the
  // 10. A buffer of 1, as in the last call, has room for the end mark alone and gives 0.
  EXPECT_EQ(GetPrivateProfileString("Files", "DoomWad", "0123456789", buf, sizeof buf, "Quorle.Ini"), 7);
  EXPECT_STREQ(buf, "0123456");
  WriteFile(windows + "/Quorle.Ini", "[Files]\nDoomWad=C:\\DOOM\\DOOM.WAD\n");
  EXPECT_EQ(GetPrivateProfileString("Files", "DoomWad", "null", buf, sizeof buf, "Quorle.Ini"), 7);
  EXPECT_STREQ(buf, "C:\\DOOM");
  EXPECT_EQ(GetPrivateProfileString("Files", "DoomWad", "null", buf, 1, "Quorle.Ini"), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(ProfileFileTest, ExistingFileIsFoundWithoutRegardToCaseAndReplacedByRename) {
  std::string path = windows + "/QUORLE.INI";
  WriteFile(path, "; keep me\n[Files]\nDoomWad=C:\\D.WAD\n");
  // A mode chosen so that the test can tell whether the new file takes over the rights of the old
  // one.
  chmod(path.c_str(), 0640);
  struct stat before, after;
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  ASSERT_TRUE(WritePrivateProfileString("Files", "Things", "C:\\Q\\Types.Def", "Quorle.Ini"));
  EXPECT_FALSE(Exists(windows + "/Quorle.Ini")) << "no second file in another case";
  EXPECT_EQ(ReadFile(path), "; keep me\r\n[Files]\r\nDoomWad=C:\\D.WAD\r\nThings=C:\\Q\\Types.Def\r\n");
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  // The old file still exists while the new one is written, so the two cannot share an inode
  // number. An equal number would mean that the file was overwritten in place.
  EXPECT_NE(before.st_ino, after.st_ino) << "a new file renamed over the old one";
  EXPECT_EQ(after.st_mode & 0777, 0640u);
  EXPECT_EQ(ListDir(windows), (std::vector<std::string>{"QUORLE.INI", "SYSTEM"})) << "no temporary file left";
}

// Treating an unreadable file as empty would lose its contents on the next write, so the write
// must fail and leave what is there.
TEST_F(ProfileFileTest, AFileThatCannotBeReadIsNotReplaced) {
  MakeDirs(windows + "/Quorle.Ini");  // a directory where the file should be
  EXPECT_FALSE(WritePrivateProfileString("Files", "DoomWad", "x", "Quorle.Ini"));
  struct stat st;
  ASSERT_EQ(stat((windows + "/Quorle.Ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// The old text is read through the link, which is why DoomWad=kept turns up in the new file. The
// rename then replaces the link itself and leaves its target alone.
TEST_F(ProfileFileTest, ALinkInPlaceOfTheFileIsReplacedNotWrittenThrough) {
  std::string elsewhere = dir / "elsewhere.ini";
  WriteFile(elsewhere, "[Files]\nDoomWad=kept\n");
  ASSERT_EQ(symlink(elsewhere.c_str(), (windows + "/Quorle.Ini").c_str()), 0);
  ASSERT_TRUE(WritePrivateProfileString("Files", "Things", "t", "Quorle.Ini"));
  EXPECT_EQ(ReadFile(elsewhere), "[Files]\nDoomWad=kept\n");
  struct stat st;
  // lstat looks at the entry itself; stat would follow a link and report a regular file either
  // way.
  ASSERT_EQ(lstat((windows + "/Quorle.Ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadFile(windows + "/Quorle.Ini"), "[Files]\r\nDoomWad=kept\r\nThings=t\r\n");
}

// A link in place of the whole directory is refused, unlike one in place of the file: a new file
// would be created in the folder it leads to.
TEST_F(ProfileFileTest, ALinkedWindowsDirectoryIsNotWrittenThrough) {
  std::string moved = dir / "realwin";
  ASSERT_EQ(rename(windows.c_str(), moved.c_str()), 0);
  ASSERT_EQ(symlink(moved.c_str(), windows.c_str()), 0);
  EXPECT_FALSE(WritePrivateProfileString("Files", "DoomWad", "x", "Quorle.Ini"));
  // Looks in the real folder, where a write through the link would have ended up.
  EXPECT_FALSE(Exists(moved + "/Quorle.Ini"));
}

}  // namespace
