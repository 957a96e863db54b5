// The real setup program run headless from scripts: what it shows, what it
// installs, the INI file it writes, and how it ends.
#include <sys/stat.h>
#include <unistd.h>

#include "setup_fixture.h"

namespace {

// One file of the installation. The two spellings may differ in case, so a source file is found
// only if the installer looks it up without regard to case.
struct InstalledFile {
  const char *name;     // as the installer names it (and creates it)
  const char *on_disk;  // as it lies in the source directory
  size_t size;
  // Decides the folders a file must reach: SYSTEM goes to C:\WINDOWS\SYSTEM, the other three to
  // the destination, and SAMPLE also to the folder of DOOM.WAD.
  enum { SYSTEM, MAIN, TUTORIAL, SAMPLE } group;
};

// The order matters. Seeds are dealt out by position, and one test takes the first row to be the
// system DLL. The sizes include an empty file and one of exactly 64 KiB (65536 bytes), and the
// spellings mix equal names with ones that differ in case. A new row also changes the count of 11
// files that the full installation expects in the destination.
const InstalledFile kFiles[] = {
    {"CTL3DV2.DLL", "ctl3dv2.dll", 24000, InstalledFile::SYSTEM},
    {"Quorle.Exe", "QUORLE.EXE", 150000, InstalledFile::MAIN},
    {"Quorle.Hlp", "Quorle.Hlp", 66000, InstalledFile::MAIN},
    {"Types.Def", "TYPES.DEF", 3000, InstalledFile::MAIN},
    {"Notes.Txt", "notes.txt", 0, InstalledFile::MAIN},
    {"QuTutOne.Hlp", "QUTUTONE.HLP", 9000, InstalledFile::TUTORIAL},
    {"QuTutTwo.Hlp", "QuTutTwo.Hlp", 9100, InstalledFile::TUTORIAL},
    {"QuTutThr.Hlp", "qututthr.hlp", 9200, InstalledFile::TUTORIAL},
    {"Sample1.Wad", "SAMPLE1.WAD", 70000, InstalledFile::SAMPLE},
    {"Sample2.Wad", "Sample2.Wad", 1000, InstalledFile::SAMPLE},
    {"Sample3.Wad", "sample3.wad", 2000, InstalledFile::SAMPLE},
    {"Sample4.Wad", "Sample4.Wad", 65536, InstalledFile::SAMPLE},
};

// A source folder with the installer's files and a copy of the program (so
// that its own folder is the default source), an empty drive C:, and a
// DOOM.WAD elsewhere on Z:.
class InstallTest : public testing::Test {
 protected:
  ScratchDir dir;
  // Host paths inside dir. Scripts and the INI file need the drive form instead, which SrcWin and
  // DoomWin give.
  std::string src, c, doom, program;

  void SetUp() override {
    src = dir / "src";
    c = dir / "c";
    doom = dir / "doom";
    MakeDirs(src);
    MakeDirs(c);
    MakeDirs(doom);
    // Each file gets its own seed, 100 for the DLL up to 111 for Sample4.Wad, so a file copied
    // under another's name would show. The test that installs onto the source counts again from
    // 100 in the same order.
    unsigned seed = 100;
    for (const InstalledFile &f : kFiles) WriteFile(src + "/" + f.on_disk, Pattern(f.size, seed++));
    WriteFile(doom + "/DOOM.WAD", "IWAD");
    program = src + "/SETUP";
    WriteFile(program, ReadFile(SETUP_PROGRAM));
    // The copy has to be executable, since Run starts this file and not the one that was built.
    chmod(program.c_str(), 0755);
  }

  // Runs the copied program once with script as its answers. The script file is overwritten by
  // each call, but drive C: is kept, so a test can call this twice to see how a second start meets
  // the results of the first.
  SetupRun Run(const std::string &script, const std::vector<std::string> &env = {}) {
    std::string path = dir / "script.txt";
    WriteFile(path, script);
    std::vector<std::string> all = {"SETUP_SCRIPT=" + path, "SETUP_DRIVE_C=" + c};
    all.insert(all.end(), env.begin(), env.end());
    return RunProgram(program, all, dir.path());
  }

  // Reads the source file at the time of the call, not as SetUp wrote it. A test that must show
  // the source unchanged therefore compares with Pattern instead.
  std::string Source(const InstalledFile &f) { return ReadFile(src + "/" + f.on_disk); }
  // Ends in a backslash, as the dialogs show a directory. DoomWin has none, so its callers add
  // "\\DOOM.WAD" themselves.
  std::string SrcWin() { return OnZ(src) + "\\"; }
  std::string DoomWin() { return OnZ(doom); }
  std::string Ini() { return ReadFile(c + "/WINDOWS/Quorle.Ini"); }

  // The script of a first installation to C:\Quorle that finds DOOM.WAD.
  std::string FirstInstall() {
    // The order follows what the program shows: the install dialog, the box that asks for the Doom
    // Wad, the file dialog, the final message. It fits only while the INI file has no DoomWad
    // value, because otherwise the first box and the file dialog do not come.
    return "menu Install\n"
           "dialog 104 button 1\n"
           "box \"Quorle Setup\" ok\n"
           "file \"Looking for DOOM.WAD\" " +
           DoomWin() +
           "\\DOOM.WAD\n"
           "box \"Quorle Setup\" ok\n"
           "menu Exit\n";
  }
  // The INI file expected after FirstInstall. dest must end in a backslash, since the file name is
  // put straight after it: "C:\\Quorle\\" gives Things=C:\Quorle\Types.Def. Game and Export are
  // the folder of DOOM.WAD without a final backslash.
  std::string IniFor(const std::string &dest) {
    return "[Files]\r\nDoomWad=" + DoomWin() + "\\DOOM.WAD\r\nThings=" + dest +
           "Types.Def\r\n\r\n"
           "[Directories]\r\nGame=" +
           DoomWin() + "\r\nExport=" + DoomWin() + "\r\n";
  }
};

TEST_F(InstallTest, FullInstallCopiesEveryFileAndWritesTheIni) {
  // The script types doom.wad though the file on disk is DOOM.WAD. The dialog must accept it, and
  // the INI file keeps the spelling that was typed.
  SetupRun run =
      Run("menu Configure\n"
          "dialog 103 text 1001 C:\\Games\\Quorle\n"
          "dialog 103 button 1\n"
          "menu Install\n"
          "dialog 104 button 1\n"
          "box \"Quorle Setup\" ok\n"
          "file \"Looking for DOOM.WAD\" " +
          DoomWin() +
          "\\doom.wad\n"
          "box \"Quorle Setup\" ok\n"
          "menu Exit\n");
  // A script that does not fit what is shown ends the program with code 3, so 0 also means that
  // the dialogs and boxes came in the script's order. The checks below would mean little after a
  // broken run, hence ASSERT.
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("window \"Quorle Setup\" menu \"&Configure\" \"&Install\" \"E&xit\"\n"
                         "window shown maximized 640x480\n"),
            std::string::npos)
      << run.out;
  // 285 x 81 and 185 x 131 dialog units at 6 x 13 base units, centred on
  // the client area (0, 39)-(640, 480).
  EXPECT_NE(run.out.find("dialog 103 \"Setup Configuration\" 428x132 at 106,193\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  edit 1000 \"" + SrcWin() +
                         "\"\n  edit 1001 \"C:\\Quorle\\\"\n"
                         "  check 1002 \"Include Tutorials\" on\n  check 1003 \"Include Samples\" on\n"),
            std::string::npos)
      << run.out;
  // Width 185 * 6 / 4 = 277.5, rounded to 278, and height 131 * 13 / 8 = 212.875, rounded to 213.
  // Centred, that is x = (640 - 278) / 2 = 181 and y = 39 + (441 - 213) / 2 = 153.
  EXPECT_NE(run.out.find("dialog 104 \"Install Quorle\" 278x213 at 181,153\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  ctext 1000 \"" + SrcWin() + "\"\n"), std::string::npos) << run.out;
  // The script typed this directory without a final backslash; Configure adds it, so that file
  // names can be appended directly.
  EXPECT_NE(run.out.find("  ctext 1001 \"C:\\Games\\Quorle\\\"\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  ltext 1003 \"C:\\WINDOWS\\\"\n  ltext 1004 \"C:\\WINDOWS\\SYSTEM\\\"\n"), std::string::npos)
      << run.out;
  // Of the information boxes in this run the request for the Doom Wad comes first, and that is the
  // one BoxText picks. The final message is searched for by its lines instead.
  EXPECT_EQ(BoxText(run.out, "box \"Quorle Setup\" information OK"),
            "You must inform Quorle where to find\nthe main Doom Wad file...");
  EXPECT_NE(run.out.find("file \"Looking for DOOM.WAD\" filter \"All Files (*.*)\" \"*.*\" index 1 dir \"C:\\\" "
                         "pathmustexist filemustexist\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  | Quorle has been installed.\n  | You may add your own program item\n"
                         "  | in Program Manager if you wish.\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("Setup Error"), std::string::npos) << run.out;

  // The copies must carry the installer's spelling whatever the source has: QUORLE.EXE is read and
  // Quorle.Exe is written. Host names are case sensitive here, so a copy in the wrong case is not
  // found.
  for (const InstalledFile &f : kFiles) {
    std::string where = f.group == InstalledFile::SYSTEM ? c + "/WINDOWS/SYSTEM/" : c + "/Games/Quorle/";
    EXPECT_EQ(ReadFile(where + f.name), Source(f)) << f.name;
    if (f.group == InstalledFile::SAMPLE) {
      EXPECT_EQ(ReadFile(doom + "/" + f.name), Source(f)) << f.name;
    }
  }
  // All 12 files but the DLL, which goes to the system folder. An exact count also catches
  // anything left behind by the copying.
  EXPECT_EQ(ListDir(c + "/Games/Quorle").size(), 11u);
  EXPECT_EQ(ListDir(c), (std::vector<std::string>{"Games", "WINDOWS"}));
  EXPECT_EQ(ListDir(c + "/WINDOWS"), (std::vector<std::string>{"Quorle.Ini", "SYSTEM"}));
  EXPECT_EQ(Ini(), "[Files]\r\nDoomWad=" + DoomWin() +
                       "\\doom.wad\r\nThings=C:\\Games\\Quorle\\Types.Def\r\n\r\n"
                       "[Directories]\r\nGame=" +
                       DoomWin() + "\r\nExport=" + DoomWin() + "\r\n");
}

// The DoomWad value left by the first run answers the question in the second, so only the path of
// Types.Def has to be written again.
TEST_F(InstallTest, SecondInstallAsksNothingAboutDoomWadAndRewritesOnlyThings) {
  ASSERT_EQ(Run(FirstInstall()).exit_code, 0);
  std::string first = Ini();
  // Also guards the edit below: if the Things line were absent, find would return npos and replace
  // would throw.
  ASSERT_EQ(first, IniFor("C:\\Quorle\\"));
  std::string edited = first;
  // 26 is the length of the text searched for: 7 for "Things=", 10 for "C:\Quorle\" and 9 for
  // "Types.Def".
  edited.replace(edited.find("Things=C:\\Quorle\\Types.Def"), 26, "Things=C:\\OLD\\Types.Def");
  WriteFile(c + "/WINDOWS/Quorle.Ini", edited);

  // Every line must meet what is shown: a DOOM.WAD question would not.
  SetupRun run =
      Run("menu Install\n"
          "dialog 104 button 1\n"
          "box \"Quorle Setup\" ok\n"
          "menu Exit\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("Looking for DOOM.WAD"), std::string::npos);
  EXPECT_EQ(run.out.find("You must inform"), std::string::npos);
  // Things is back at the new destination, and the other lines are the same bytes in the same
  // order.
  EXPECT_EQ(Ini(), first);
}

TEST_F(InstallTest, BothBoxesClearedInstallOnlyTheMainFiles) {
  SetupRun run =
      Run("menu Configure\n"
          "dialog 103 check 1002 off\n"
          "dialog 103 check 1003 off\n"
          "dialog 103 button 1\n"
          // Opened again, the boxes show what was chosen; Cancel keeps it.
          "menu Configure\n"
          "dialog 103 close\n" +
          FirstInstall());
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  // The first opening shows both boxes on, so this text can only come from the second, which
  // proves that OK stored the choice.
  EXPECT_NE(run.out.find("  check 1002 \"Include Tutorials\" off\n  check 1003 \"Include Samples\" off\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ListDir(c + "/Quorle"), (std::vector<std::string>{"Notes.Txt", "Quorle.Exe", "Quorle.Hlp", "Types.Def"}));
  EXPECT_EQ(ListDir(c + "/WINDOWS/SYSTEM"), std::vector<std::string>{"CTL3DV2.DLL"});
  // With samples switched off, none may reach the game folder either, though DOOM.WAD was located.
  EXPECT_EQ(ListDir(doom), std::vector<std::string>{"DOOM.WAD"});
  EXPECT_EQ(Ini(), IniFor("C:\\Quorle\\"));
}

// One file that fails must not end the installation. It is reported twice, at once when its copy
// fails and again in a list before the final message, which is why the script answers two error
// boxes.
TEST_F(InstallTest, AMissingTutorialIsReportedAndTheRestInstalled) {
  ASSERT_EQ(unlink((src + "/QuTutTwo.Hlp").c_str()), 0);
  SetupRun run =
      Run("menu Install\n"
          "dialog 104 button 1\n"
          "box \"Setup Error\" ok\n"
          "box \"Quorle Setup\" ok\n"
          "file \"Looking for DOOM.WAD\" " +
          DoomWin() +
          "\\DOOM.WAD\n"
          "box \"Setup Error\" ok\n"
          "box \"Quorle Setup\" ok\n"
          "menu Exit\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  // The first of the two error boxes; the list in the second is checked by its position in the
  // output.
  EXPECT_EQ(BoxText(run.out, "box \"Setup Error\" warning OK"),
            "Could not open file for reading:\n" + SrcWin() + "QuTutTwo.Hlp");
  // Offsets in the output stand for the order in which things were shown, so comparing them shows
  // which box came first.
  size_t list = run.out.find("  | These files were not installed:\n  | C:\\Quorle\\QuTutTwo.Hlp\n");
  size_t done = run.out.find("  | Quorle has been installed.");
  EXPECT_NE(list, std::string::npos) << run.out;
  EXPECT_LT(list, done) << "the list comes before the final message";
  for (const InstalledFile &f : kFiles) {
    if (f.group == InstalledFile::SYSTEM) continue;
    // The failed copy must leave no file at all, not even an empty one.
    if (std::string(f.name) == "QuTutTwo.Hlp")
      EXPECT_FALSE(Exists(c + "/Quorle/QuTutTwo.Hlp"));
    else
      EXPECT_EQ(ReadFile(c + "/Quorle/" + f.name), Source(f)) << f.name;
  }
  EXPECT_EQ(Ini(), IniFor("C:\\Quorle\\"));
}

TEST_F(InstallTest, ExitBeforeInstallingAsksAndAfterwardsDoesNot) {
  // Answering No returns to the main window, which then takes a second Exit; Yes closes it.
  SetupRun run =
      Run("menu Exit\n"
          "box \"Quorle Setup\" no\n"
          "menu Exit\n"
          "box \"Quorle Setup\" yes\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(BoxText(run.out, "box \"Quorle Setup\" question Yes No"),
            "Quorle was not installed.\nAre you sure you want to quit?");
  EXPECT_NE(run.out.find("box answered Yes\nwindow closed\n"), std::string::npos) << run.out;
  EXPECT_FALSE(Exists(c + "/Quorle"));

  // The window's close box closes at once, as closing does.
  run = Run("close\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out.find("box \""), std::string::npos) << run.out;

  // After installing, Exit closes without a question (the script has no
  // answer for one).
  run = Run(FirstInstall());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // The two lines must follow each other directly, so a box shown between them would break the
  // match.
  EXPECT_NE(run.out.find("menu Exit\nwindow closed\n"), std::string::npos) << run.out;
}

// A name that does not exist leaves the file dialog open, so the script needs a second file line
// to cancel it. The three boxes are the request, the notice that the file was not located, and the
// final message.
TEST_F(InstallTest, CancelledFileDialogLeavesDoomWadUnsetAndCopiesNoSamplesToTheGame) {
  SetupRun run =
      Run("menu Install\n"
          "dialog 104 button 1\n"
          "box \"Quorle Setup\" ok\n"
          "file \"Looking for DOOM.WAD\" " +
          DoomWin() +
          "\\NOTHERE.WAD\n"
          "file \"Looking for DOOM.WAD\" cancel\n"
          "box \"Quorle Setup\" ok\n"
          "box \"Quorle Setup\" ok\n"
          "menu Exit\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("file \"" + DoomWin() + "\\NOTHERE.WAD\" not found\nfile cancelled\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  | The main Doom Wad file was not located, so Quorle's\n"
                         "  | game and export directories were not set.\n"
                         "  | The samples were not copied to the game directory.\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  | Quorle has been installed."), std::string::npos);
  // DoomWad gets the plain word null, Things is written all the same, and there is no
  // [Directories] section because no folder is known.
  EXPECT_EQ(Ini(), "[Files]\r\nDoomWad=null\r\nThings=C:\\Quorle\\Types.Def\r\n");
  EXPECT_EQ(ListDir(doom), std::vector<std::string>{"DOOM.WAD"});
  // Only the second copy of the samples depends on DOOM.WAD; the one in the destination is made
  // anyway.
  EXPECT_TRUE(Exists(c + "/Quorle/Sample1.Wad"));
}

// A DoomWad key that is present, even with an empty value, stops the question, so the script has
// no file line. Neither value names a folder, so the installer gives the same notice as after a
// cancelled dialog.
TEST_F(InstallTest, ADoomWadValueWithoutADirectorySetsNoGameDirectory) {
  for (const char *value : {"", "DOOM.WAD"}) {
    // Both rounds share one drive C:, so the second one installs over the files of the first with
    // a newly written INI file.
    MakeDirs(c + "/WINDOWS");
    WriteFile(c + "/WINDOWS/Quorle.Ini", std::string("[Files]\r\nDoomWad=") + value + "\r\n");
    SetupRun run =
        Run("menu Install\n"
            "dialog 104 button 1\n"
            "box \"Quorle Setup\" ok\n"
            "box \"Quorle Setup\" ok\n"
            "menu Exit\n");
    ASSERT_EQ(run.exit_code, 0) << value << run.out << run.err;
    EXPECT_NE(run.out.find("The main Doom Wad file was not located"), std::string::npos) << value;
    // The old value stays as it was, not turned into null, and only Things is added.
    EXPECT_EQ(Ini(), std::string("[Files]\r\nDoomWad=") + value + "\r\nThings=C:\\Quorle\\Types.Def\r\n") << value;
  }
}

// Source, destination and game folder are one here, so each copy but the DLL's would have its own
// source as its target. Opening that for writing first would empty it before it was read.
TEST_F(InstallTest, TheGameAndDestinationBeingTheSourceLeaveTheSourceIntact) {
  MakeDirs(c + "/WINDOWS");
  // No DOOM.WAD lies in src. The value alone sets the game folder, and the script expects no
  // question.
  WriteFile(c + "/WINDOWS/Quorle.Ini", "[Files]\r\nDoomWad=" + OnZ(src) + "\\DOOM.WAD\r\n");
  SetupRun run =
      Run("menu Configure\n"
          "dialog 103 text 1001 " +
          SrcWin() +
          "\n"
          "dialog 103 button 1\n"
          "menu Install\n"
          "dialog 104 button 1\n"
          "box \"Quorle Setup\" ok\n"
          "menu Exit\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("Setup Error"), std::string::npos) << run.out;
  unsigned seed = 100;
  for (const InstalledFile &f : kFiles) EXPECT_EQ(Source(f), Pattern(f.size, seed++)) << f.on_disk;
  EXPECT_EQ(ReadFile(c + "/WINDOWS/SYSTEM/CTL3DV2.DLL"), Source(kFiles[0]));
  // Nothing was added to the source beside the files it holds under their
  // own names.
  EXPECT_EQ(ListDir(src).size(), sizeof kFiles / sizeof kFiles[0] + 1);
}

// With both groups off, four files go to the destination, and each gives an error box of its own.
// The DLL goes elsewhere and gives none.
TEST_F(InstallTest, ALinkedDestinationIsNotWrittenThrough) {
  ScratchDir elsewhere;
  ASSERT_EQ(symlink(elsewhere.path().c_str(), (c + "/Quorle").c_str()), 0);
  // After the four failures come the request, the cancelled dialog, the notice about the Doom Wad,
  // the list of files, and the final message.
  SetupRun run =
      Run("menu Configure\n"
          "dialog 103 check 1002 off\n"
          "dialog 103 check 1003 off\n"
          "dialog 103 button 1\n"
          "menu Install\n"
          "dialog 104 button 1\n"
          "box \"Setup Error\" ok\n"
          "box \"Setup Error\" ok\n"
          "box \"Setup Error\" ok\n"
          "box \"Setup Error\" ok\n"
          "box \"Quorle Setup\" ok\n"
          "file \"Looking for DOOM.WAD\" cancel\n"
          "box \"Quorle Setup\" ok\n"
          "box \"Setup Error\" ok\n"
          "box \"Quorle Setup\" ok\n"
          "menu Exit\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(BoxText(run.out, "box \"Setup Error\" warning OK"),
            "Could not open file for writing:\nC:\\Quorle\\Quorle.Exe");
  EXPECT_NE(run.out.find("  | These files were not installed:\n  | C:\\Quorle\\Quorle.Exe\n  | C:\\Quorle\\Quorle.Hlp\n"
                         "  | C:\\Quorle\\Types.Def\n  | C:\\Quorle\\Notes.Txt\n"),
            std::string::npos)
      << run.out;
  // The target of the link stays empty, so no file was even created there before the error.
  EXPECT_TRUE(ListDir(elsewhere.path()).empty());
}

TEST_F(InstallTest, AnIniFileThatCannotBeWrittenIsListed) {
  // A directory under the file's name makes the write fail whatever rights the user running the
  // tests has.
  MakeDirs(c + "/WINDOWS/Quorle.Ini");
  SetupRun run =
      Run("menu Install\n"
          "dialog 104 button 1\n"
          "box \"Quorle Setup\" ok\n"
          "file \"Looking for DOOM.WAD\" " +
          DoomWin() +
          "\\DOOM.WAD\n"
          "box \"Setup Error\" ok\n"
          "box \"Quorle Setup\" ok\n"
          "menu Exit\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  // The INI file is named only in the closing list. Unlike a failed copy it gets no box of its
  // own, so the script answers a single error box.
  EXPECT_EQ(BoxText(run.out, "box \"Setup Error\" warning OK"),
            "These files were not installed:\nC:\\WINDOWS\\Quorle.Ini");
}

TEST_F(InstallTest, ConfigureRefusesDirectoriesThatAreNoFullDrivePaths) {
  // What is typed as the destination, and the error box it must give. The messages show the
  // directory with its final backslash already added, so an empty field appears as a lone
  // backslash.
  struct Case {
    const char *typed, *message;
  } cases[] = {
      {"Quorle", "The directory must be a full path with a drive letter:\nQuorle\\"},
      {"C:Quorle", "The directory must be a full path with a drive letter:\nC:Quorle\\"},
      {"", "The directory must be a full path with a drive letter:\n\\"},
      {"\\\\server\\share", "The directory must be a full path with a drive letter:\n\\\\server\\share\\"},
      {"C:\\..\\etc", "The directory lies above the root of its drive:\nC:\\..\\etc\\"},
  };
  for (const Case &k : cases) {
    // The refusal leaves dialog 103 open, so button 2 is needed to cancel it. The install dialog
    // is then opened just to show the destination in force, and cancelled too.
    SetupRun run = Run(std::string("menu Configure\n"
                                   "dialog 103 text 1001 ") +
                       k.typed +
                       "\n"
                       "dialog 103 button 1\n"
                       "box \"Setup Error\" ok\n"
                       "dialog 103 button 2\n"
                       "menu Install\n"
                       "dialog 104 button 2\n"
                       "close\n");
    ASSERT_EQ(run.exit_code, 0) << k.typed << run.out << run.err;
    EXPECT_EQ(BoxText(run.out, "box \"Setup Error\" warning OK"), k.message) << k.typed;
    EXPECT_NE(run.out.find("  ctext 1001 \"C:\\Quorle\\\"\n"), std::string::npos) << "kept: " << run.out;
    EXPECT_FALSE(Exists(c + "/Quorle")) << "Wait... not yet. installs nothing";
  }
}

TEST_F(InstallTest, ATypedDirectoryLongerThanTheFieldIsCutAtTheField) {
  // 3 characters and 200 more make 203. The field keeps 127, "C:\" and 124 of the q's, and the
  // added backslash makes the directory 128 long.
  std::string typed = "C:\\" + std::string(200, 'q');
  SetupRun run =
      Run("menu Configure\n"
          "dialog 103 text 1001 " +
          typed +
          "\n"
          "dialog 103 button 1\n"
          "menu Install\n"
          "dialog 104 button 2\n"
          "close\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("dialog 103 field 1001 takes only 127 of the 203 characters\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  ctext 1001 \"" + typed.substr(0, 127) + "\\\"\n"), std::string::npos) << run.out;
}

TEST(SetupStart, FailuresEndWithTheirCodes) {
  // A script line that makes the named call fail, the text of the error box that follows, and the
  // exit code. An exit status keeps only the low 8 bits, which is how -1 is seen as 255.
  struct Case {
    const char *fail, *text;
    int code;
  } cases[] = {
      {"fail RegisterClass", "Error registering window class", 255},  // -1
      {"fail CreateWindow", "Window creation failed!", 2},
  };
  for (const Case &k : cases) {
    ScratchDir dir;
    WriteFile(dir / "script", std::string(k.fail) + "\nbox \"Error\" ok\n");
    SetupRun run =
        RunProgram(SETUP_PROGRAM, {"SETUP_SCRIPT=" + (dir / "script"), "SETUP_DRIVE_C=" + dir.path()}, dir.path());
    EXPECT_EQ(run.exit_code, k.code) << k.fail << run.out << run.err;
    EXPECT_EQ(BoxText(run.out, "box \"Error\" warning OK"), k.text) << k.fail;
  }
}

TEST(SetupStart, AScriptThatDoesNotFitWhatIsShownStopsTheRun) {
  // A script and a part of the message expected on standard error. The rows cover a script that
  // ends too early, a command for a dialog that is not open, an unknown menu name, a button the
  // box lacks, and a control that takes no text. Comments, empty lines and outer blanks are
  // skipped.
  struct Case {
    const char *script, *message;
  } cases[] = {
      {"", "ended while a command for the main window was awaited"},
      {"menu Configure\n", "ended while an answer for dialog 103 was awaited"},
      {"menu Configure\ndialog 104 button 1\n",
       "line 2: \"dialog 104 button 1\": dialog 103 \"Setup Configuration\" is open"},
      {"menu Help  \n", "line 1: \"menu Help\": the menu has no command Help"},
      {"# a comment\n\n  menu Configure \t\ndialog 103 button 2 \n", "ended while a command for the main window"},
      {"menu Exit\nbox \"Quorle Setup\" ok\n", "the box has no button ok"},
      {"menu Configure\ndialog 103 text 1002 x\n", "cannot text control 1002 of dialog 103"},
      {"box \"Quorle Setup\" ok\n", "the main window waits for a command"},
  };
  for (const Case &k : cases) {
    ScratchDir dir;
    WriteFile(dir / "script", k.script);
    SetupRun run =
        RunProgram(SETUP_PROGRAM, {"SETUP_SCRIPT=" + (dir / "script"), "SETUP_DRIVE_C=" + dir.path()}, dir.path());
    // Code 3 is kept apart from the 2 and 255 of the start failures, so a wrong script cannot pass
    // for one of those.
    EXPECT_EQ(run.exit_code, 3) << k.script;
    EXPECT_NE(run.err.find(k.message), std::string::npos) << k.script << " gave: " << run.err;
  }
}

TEST(SetupStart, TheDefaultDriveCLiesUnderTheUsersDataDirectory) {
  ScratchDir dir;
  WriteFile(dir / "script", "close\n");
  // SETUP_DRIVE_C is left out on purpose, so that the program has to choose the folder from
  // XDG_DATA_HOME.
  SetupRun run =
      RunProgram(SETUP_PROGRAM, {"SETUP_SCRIPT=" + (dir / "script"), "XDG_DATA_HOME=" + (dir / "data")}, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The script only closes the window, so the Windows folders are made at the start and not by an
  // installation.
  EXPECT_EQ(ListDir(dir / "data/zel-setup/drive_c/WINDOWS"), std::vector<std::string>{"SYSTEM"});
}

}  // namespace
