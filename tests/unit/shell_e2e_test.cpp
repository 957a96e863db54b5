// The command shell through the real program, with piped standard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wad_builder.h"

namespace {

// Piped input is not echoed, so a command's own output follows this text directly. Expected
// sessions can therefore be built by joining prompts and messages.
const char kPrompt[] = "\n[? for help]> \n";

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every test gets its own folder, which is also where the program runs. Relative names such as
    // raw.bin therefore resolve there, and nothing carries over between tests.
    dir = MakeScratchDir();
    WadBuilder main("IWAD");
    // Other tests depend on these four entries. GroupAndBuild counts them, and E1M1 being the only
    // level is what makes episode 4 invalid.
    main.Add("PLAYPAL", "palette-data").Add("E1M1").Add("THINGS", "things!").Add("COLORMAP", "cmap");
    main.Write(dir + "/DOOM.WAD");
  }
  // The negation and cast only silence the unused result of system. The quotes keep a path with
  // spaces in one piece.
  void TearDown() override { (void)!system(("rm -rf '" + dir + "'").c_str()); }

  // Runs zelh with the arguments and the lines as its input; returns the output
  // after the start-up lines (from the first prompt on).
  std::string Shell(const std::string &input, const std::vector<std::string> &args = {}, int expected_exit = 0,
                    const std::vector<std::string> &env = {}) {
    RunResult r = RunProgram("zelh", args, input, dir, env);
    EXPECT_EQ(r.exit_code, expected_exit) << r.output;
    // Start-up messages and fatal errors come before the first prompt, or without one, so tests
    // that look for them read this member and not the return value. Every call overwrites it.
    full_output = r.output;
    size_t p = r.output.find(kPrompt);
    // A run that dies during start-up never prompts, and then its whole output is returned.
    return p == std::string::npos ? r.output : r.output.substr(p);
  }
  std::string dir;
  std::string full_output;
};

// Each case: one command line and the text it prints before the next prompt.
TEST_F(ShellTest, ArgumentChecksPrintBracketedMessages) {
  // All rows run in one session and the output is compared as a whole, so a row that printed one
  // extra line or changed the state for later rows would fail the test. "ninechars" is refused for
  // having nine characters, and "things.x" for its dot.
  struct Case {
    const char *line;
    const char *printed;
  } cases[] = {
      {"", "[Please enter a command.]\n"},
      {"    ", "[Please enter a command.]\n"},
      {"frobnicate", "[Unknown command \"FROBNICATE\"!]\n"},
      {"\tw", "[Unknown command \"\tW\"!]\n"},  // tabs are not separators
      {"e 4", "[Invalid game episode number (4).]\n"},
      {"e 2 x", "[Invalid game level number (X).]\n"},
      {"edit 0", "[Invalid game episode number (0).]\n"},
      {"g OUT", "[You need at least two open wad files if you want to group them.]\n"},
      {"b", "[Wad file name argument missing.]\n"},
      {"b doom", "[File \"DOOM.WAD\" is opened and cannot be overwritten.]\n"},
      {"l", "[Wad file name argument missing.]\n"},
      {"l other.wad", "[Wad file \"OTHER.WAD\" is not open.]\n"},
      {"r", "[Wad file name argument missing.]\n"},
      {"d", "[Object name argument missing.]\n"},
      {"s", "[Object name argument missing.]\n"},
      {"s things", "[Wad file name argument missing.]\n"},
      {"s things.x out.wad", "[Invalid object name.]\n"},
      {"s ninechars out.wad", "[Invalid object name.]\n"},
      {"s things doom.wad", "[This Wad file is already in use.  You may not overwrite it.]\n"},
      {"s nosuch out.wad", "[Entry not in master directory]\n"},
      {"i", "[Raw file name argument missing.]\n"},
      {"i raw.bin", "[Object name argument missing.]\n"},
      {"i raw.bin a.b", "[Invalid object name.]\n"},
      {"i raw.bin doom", "[This Wad file is already in use (DOOM.WAD).  You may not overwrite it.]\n"},
      {"x", "[Object name argument missing.]\n"},
      {"x things", "[Raw file name argument missing.]\n"},
      {"xtract things doom.wad", "[You may not overwrite an opened Wad file with raw data.]\n"},
      {"extract nosuch raw.out", "[Entry not in master directory]\n"},
  };
  // The raw file has to exist so that the "i" rows are refused for the object name or the target,
  // and not for a missing source.
  WriteFileBytes(dir + "/raw.bin", "raw");
  std::string input;
  std::string expected;
  for (const Case &c : cases) {
    input += std::string(c.line) + "\n";
    expected += std::string(kPrompt) + c.printed;
  }
  // There is no quit command in the table. The shell says goodbye because its input runs out.
  expected += std::string(kPrompt) + "Goodbye...\n";
  EXPECT_EQ(Shell(input), expected);
  EXPECT_FALSE(FileExists(dir + "/OUT.WAD"));
  EXPECT_FALSE(FileExists(dir + "/RAW.OUT"));
}

TEST_F(ShellTest, HelpWadsAndQuit) {
  std::string out = Shell("?\nwads\nquit\nw\n");
  const std::string help_head = std::string(kPrompt) + "?                                 -- to display this text\n";
  EXPECT_EQ(out.substr(0, help_head.size()), help_head);
  EXPECT_NE(out.find("X[tract] <DirEntry> <RawFile>     -- to save (extract) one object to a raw file\n"),
            std::string::npos);
  EXPECT_NE(out.find("DOOM.WAD              IWAD  (Main wad file)\n"), std::string::npos);
  // Quit ends the shell: the last "w" is never read.
  EXPECT_EQ(out.substr(out.size() - 11), "Goodbye...\n");
  EXPECT_EQ(out.find("Goodbye"), out.rfind("Goodbye"));
}

TEST_F(ShellTest, EndOfInputActsAsQuit) {
  // The only line has no newline either, so the input stops in the middle of it. Shell
  // additionally requires exit code 0, which makes this an orderly end and not an error.
  std::string out = Shell("w");
  EXPECT_EQ(out.substr(out.size() - 11), "Goodbye...\n");
}

TEST_F(ShellTest, LinesHoldFullPathsAndAnOverlongOneIsRefusedWhole) {
  // Two paths of 4000 characters fit; a line beyond the buffer is not cut
  // into another name but refused, and the next line is read as usual.
  std::string fits = "x nosuch " + std::string(4000, 'a');
  std::string line = "x things " + std::string(9000, 'b');
  std::string out = Shell(fits + "\n" + line + "\nw\n");
  EXPECT_NE(out.find("[Entry not in master directory]\n"), std::string::npos) << out.substr(0, 300);
  EXPECT_NE(out.find("[The command line is too long (at most 8318 characters).]\n"), std::string::npos);
  // Only the final "w" prints this, so the rest of the refused line was discarded and not taken
  // for further commands.
  EXPECT_NE(out.find("(Main wad file)"), std::string::npos);
}

TEST_F(ShellTest, WadsShowsWhatEachPatchIsFor) {
  WadBuilder level, other;
  // One patch carries a level and the other a single entry, because the listing words the two
  // differently: by episode and level, or by the entry's name.
  level.Add("E1M1").Add("THINGS", "patched");
  other.Add("COLORMAP", "c2");
  level.Write(dir + "/LEVEL.WAD");
  other.Write(dir + "/other.wad");
  // Both names are typed in lower case without an extension. The output shows LEVEL.WAD and
  // other.wad, as they are on disk.
  std::string out = Shell("r level\nr other\nw\n");
  // Each file is shown under its real spelling, found ignoring case.
  EXPECT_NE(out.find("Loading patch WAD file: other.wad...\n   [Updating entry COLORMAP]\n"), std::string::npos);
  EXPECT_NE(out.find("DOOM.WAD              IWAD  (Main wad file)\n"
                     "LEVEL.WAD             PWAD  (Patch wad file for episode 1 level 1)\n"
                     "other.wad             PWAD  (Patch wad file for COLORMAP)\n"),
            std::string::npos);
}

// A main WAD of MAPxx levels makes the game DOOM II: a bare number is the
// map, and only maps the master directory holds are offered to the editor.
TEST_F(ShellTest, Doom2GameTakesMapNumbersAndReplacesMapLevels) {
  // The lumps that follow a map's marker. The patch supplies the full set, and the whole level is
  // then reported as one update and not lump by lump.
  const char *lumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                         "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};
  WadBuilder main("IWAD"), patch;
  main.Add("PLAYPAL", "palette-data");
  for (const char *map : {"MAP01", "MAP07"}) {
    main.Add(map);
    for (const char *l : lumps) main.Add(l, std::string(map) + l);
  }
  patch.Add("MAP07");
  for (const char *l : lumps) patch.Add(l, std::string("patched ") + l);
  main.Write(dir + "/DOOM2.WAD");
  patch.Write(dir + "/NEW07.WAD");
  // The main WAD holds only MAP01 and MAP07, so 8 is as invalid as 0 or 100. No row names an
  // existing map, since that would be accepted and start the editor.
  struct Case {
    const char *line;
    const char *printed;
  } cases[] = {
      {"e 0", "[Invalid game level number (0).]\n"},
      {"e 8", "[Invalid game level number (8).]\n"},
      {"c 100", "[Invalid game level number (100).]\n"},
      {"e map08", "[Invalid game level number (MAP08).]\n"},
      {"e x", "[Invalid game level number (X).]\n"},
      {"r new07", "Loading patch WAD file: NEW07.WAD...\n   [Updating level MAP07]\n"},
      {"w",
       "DOOM2.WAD             IWAD  (Main wad file)\n"
       "NEW07.WAD             PWAD  (Patch wad file for MAP07)\n"},
  };
  std::string input, expected;
  for (const Case &c : cases) {
    input += std::string(c.line) + "\n";
    expected += std::string(kPrompt) + c.printed;
  }
  expected += std::string(kPrompt) + "Goodbye...\n";
  // The option is needed because SetUp has also put a DOOM.WAD in the folder.
  EXPECT_EQ(Shell(input + "q\n", {"-w", "DOOM2.WAD"}), expected);
}

// In a DOOM game a MAPxx name is taken only for a level that exists, and
// episode 4 only when the master directory holds one.
TEST_F(ShellTest, DoomGameRefusesMissingMapsAndAFourthEpisodeItLacks) {
  // MAP01 is reported as a bad episode number here, while the DOOM II test gets a bad level number
  // for MAP08. The same argument is read according to the kind of game.
  std::string out = Shell("e map01\ne 4 1\nc 4\n");
  EXPECT_NE(out.find("[Invalid game episode number (MAP01).]\n"), std::string::npos) << out;
  EXPECT_NE(out.find(std::string(kPrompt) + "[Invalid game episode number (4).]\n" + kPrompt +
                     "[Invalid game episode number (4).]\n"),
            std::string::npos)
      << out;
}

TEST_F(ShellTest, ListingsToFilesCarryTheBannerAndEndLine) {
  std::string out = Shell("l doom.wad list.txt\nm master.txt\nd things dump.txt\n");
  EXPECT_NE(out.find("Outputting directory of \"DOOM.WAD\" to \"LIST.TXT\".\n"), std::string::npos);
  EXPECT_NE(out.find("Outputting master directory to \"MASTER.TXT\".\n"), std::string::npos);
  EXPECT_NE(out.find("Outputting directory entry data to \"DUMP.TXT\".\n"), std::string::npos);
  // The banner is what the program prints before its first warning. The scratch folder has no
  // configuration file, so the warning about that ends it.
  std::string banner = full_output.substr(0, full_output.find("Warning"));
  ASSERT_FALSE(banner.empty());
  // Files are created under the name as typed (the messages show it in capitals).
  for (const char *name : {"list.txt", "master.txt", "dump.txt"}) {
    std::string text = ReadFileBytes(dir + "/" + name);
    EXPECT_EQ(text.substr(0, banner.size()), banner) << name;
    // The closing line is 14 characters counting both newlines, and the file must stop right
    // there.
    EXPECT_EQ(text.substr(text.size() - 14), "\nEnd of file.\n") << name;
  }
  EXPECT_NE(ReadFileBytes(dir + "/dump.txt").find("0000:  74 68 69 6E 67 73 21   things!\n"), std::string::npos);
}

TEST_F(ShellTest, SaveInsertAndExtractWriteTheirFiles) {
  WriteFileBytes(dir + "/raw.bin", "raw bytes");
  // An existing file that the last command names as its target. It must survive, so the entry has
  // to be looked up before the target is opened for writing.
  WriteFileBytes(dir + "/KEEP.WAD", "precious");
  std::string out = Shell("s playpal pal.wad\ni raw.bin mymap\nx colormap cmap.raw\ns nosuch keep.wad\n");
  EXPECT_NE(out.find("Saving directory entry data to \"PAL.WAD\".\n"), std::string::npos);
  EXPECT_NE(out.find("Including new object MYMAP in \"MYMAP.WAD\".\n"), std::string::npos);
  EXPECT_NE(out.find("Saving directory entry data to \"CMAP.RAW\".\n"), std::string::npos);
  // Messages show the names in capitals; files get the spelling typed.
  EXPECT_EQ(ReadFileBytes(dir + "/pal.wad"),
            "PWAD" + Le32(1) + Le32(12) + Le32(28) + Le32(12) + Name8("PLAYPAL") + "palette-data");
  EXPECT_EQ(ReadFileBytes(dir + "/MYMAP.WAD"),
            "PWAD" + Le32(1) + Le32(12) + Le32(28) + Le32(9) + Name8("MYMAP") + "raw bytes");
  EXPECT_EQ(ReadFileBytes(dir + "/cmap.raw"), "cmap");
  EXPECT_EQ(ReadFileBytes(dir + "/KEEP.WAD"), "precious");  // a missing entry destroys nothing
}

TEST_F(ShellTest, InsertRefusesAnOpenTargetAndWritesNothing) {
  // The "i" command derives its target from the object name, so MYMAP means MYMAP.WAD. Opening
  // that file as a patch first is what makes the insertion a clash.
  WadBuilder mymap;
  mymap.Add("MYMAP", "old");
  mymap.Write(dir + "/MYMAP.WAD");
  std::string before = ReadFileBytes(dir + "/MYMAP.WAD");
  WriteFileBytes(dir + "/raw.bin", "new");
  std::string out = Shell("i raw.bin mymap\n", {"-pw", "MYMAP.WAD"});
  EXPECT_NE(out.find("[This Wad file is already in use (MYMAP.WAD).  You may not overwrite it.]\n"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir + "/MYMAP.WAD"), before);
}

TEST_F(ShellTest, GroupAndBuild) {
  // PLAYPAL is in B.WAD and in the main WAD, which tests replacement, while ALUMP and BLUMP are
  // new.
  WadBuilder a, b;
  a.Add("ALUMP", "aa");
  b.Add("BLUMP", "bbb").Add("PLAYPAL", "new-palette");
  a.Write(dir + "/A.WAD");
  b.Write(dir + "/B.WAD");
  std::string out = Shell("g both\nb full\n", {"-file", "A.WAD", "B.WAD"});
  EXPECT_NE(out.find("Building a compound Patch Wad file \"both.wad\".\n"), std::string::npos);
  std::string group = ReadFileBytes(dir + "/both.wad");
  // The count follows the four-letter type. The group holds only the patches' entries, ALUMP,
  // BLUMP and PLAYPAL. The full file below has the main WAD's four plus two new ones, 6 and not 7,
  // because PLAYPAL replaces the old entry.
  EXPECT_EQ(group.substr(0, 8), "PWAD" + Le32(3));
  std::string full = ReadFileBytes(dir + "/full.wad");
  EXPECT_EQ(full.substr(0, 8), "IWAD" + Le32(6));
  EXPECT_NE(full.find("new-palette"), std::string::npos);
  EXPECT_EQ(full.find("palette-data"), std::string::npos);
}

TEST_F(ShellTest, FatalErrorsExitWithCodeFiveAndBeepTwice) {
  WriteFileBytes(dir + "/BAD.WAD", "JUNK-JUNK-JUNK");
  // The tones are written to this file when the variable names it, so the beeps can be checked
  // without sound.
  std::string log = dir + "/sound.log";
  Shell("", {"-w", "BAD.WAD"}, 5, {"ZEL_SOUNDLOG=" + log});
  EXPECT_NE(full_output.find("\nProgram Error: *** \"BAD.WAD\" is not a valid WAD file ***\n"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(log), "tone 640 100\ntone 640 100\n");

  // The log of the first run has to go, or the last check would find it. With -qq no tone is
  // logged and the file is not even created.
  unlink(log.c_str());
  Shell("", {"-qq", "-w", "BAD.WAD"}, 5, {"ZEL_SOUNDLOG=" + log});
  EXPECT_FALSE(FileExists(log));
}

TEST_F(ShellTest, UsageAndBadOptions) {
  RunResult r = RunProgram("zelh", {"-?"}, "", dir);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("Usage:\nZEL [-w <main_wad_file>]"), std::string::npos);
  EXPECT_NE(r.output.find("Put a '+' instead of a '-' before boolean options to reverse their effect.\n"),
            std::string::npos);
  // Unlike -config, this option is recognised in capitals too.
  r = RunProgram("zelh", {"-HELP"}, "", dir);
  EXPECT_EQ(r.exit_code, 0);
  r = RunProgram("zelh", {"-bgi", "VESA"}, "", dir);
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_NE(r.output.find("Program Error: *** invalid argument: \"-bgi\" ***"), std::string::npos);
}

TEST_F(ShellTest, ConfigurationFileAndItsEarlyScan) {
  WriteFileBytes(dir + "/ZELH.INI", "zoom = 3\n");
  WriteFileBytes(dir + "/MY.INI", "zoom = 4\n");
  // Empty input ends the shell at once, which is enough because the zoom factor is printed during
  // start-up.
  Shell("", {});
  EXPECT_NE(full_output.find("Initial zoom factor: 3.\n"), std::string::npos);
  // The factor 4 here comes from the named file, although ZELH.INI is still in the folder with 3.
  Shell("", {"-config", "MY.INI"});
  EXPECT_NE(full_output.find("Initial zoom factor: 4.\n"), std::string::npos);
  // The early scan is case-sensitive: -CONFIG reads the default file first.
  Shell("", {"-CONFIG", "MY.INI"});
  EXPECT_NE(full_output.find("Initial zoom factor: 3.\nConfig file: MY.INI.\n"), std::string::npos);
  // Without the file there is only a warning. Shell still expects exit code 0.
  unlink((dir + "/ZELH.INI").c_str());
  Shell("", {});
  EXPECT_NE(full_output.find("Warning: Configuration file not found (ZELH.INI)\n"), std::string::npos);
}

TEST_F(ShellTest, DebugModeWritesTheLog) {
  Shell("q\n", {"-d"});
  std::string log = ReadFileBytes(dir + "/ZELH.LOG");
  // ctime's 24 characters, then the message.
  ASSERT_GE(log.size(), 24u + 17u);
  EXPECT_EQ(log.substr(24, 18), ": Welcome to ZEL!\n");
  // The message is 11 characters with its newline. Being last, it shows that the log was kept up
  // to an orderly exit.
  EXPECT_EQ(log.substr(log.size() - 11), ": The end!\n");
}

TEST_F(ShellTest, MainWadIsSoughtInTheWadDirectories) {
  std::string wads = MakeScratchDir();
  WadBuilder other("IWAD");
  other.Add("ONLYHERE", "x");
  other.Write(wads + "/doom1.wad");
  // With DOOM.WAD gone from the working folder, the search has to go on to the directory in
  // DOOMWADPATH, where only doom1.wad is found.
  unlink((dir + "/DOOM.WAD").c_str());
  std::string out = Shell("m\n", {}, 0, {"DOOMWADPATH=" + wads, "DOOMWADDIR="});
  EXPECT_NE(full_output.find("Main WAD file DOOM.WAD not found; using " + wads + "/doom1.wad instead.\n"),
            std::string::npos);
  // The entry exists only in that WAD, so its listing proves the file was really opened and not
  // just announced.
  EXPECT_NE(out.find("ONLYHERE"), std::string::npos);

  // A main WAD named explicitly is not replaced by another.
  Shell("", {"-w", "MINE.WAD"}, 5, {"DOOMWADPATH=" + wads});
  EXPECT_NE(full_output.find("error opening \"MINE.WAD\""), std::string::npos);
  (void)!system(("rm -rf '" + wads + "'").c_str());
}

}  // namespace

namespace {

std::string Upper(std::string text) {
  // The cast matters for bytes above 127: toupper is undefined for negative values other than EOF,
  // and char may be signed.
  for (char &c : text) c = (char)toupper((unsigned char)c);
  return text;
}

// Absolute paths, folders in another case and folders that do not exist:
// each command writes where it is told or says why not; none is fatal and
// none leaves a file anywhere else.
TEST_F(ShellTest, FileNamesTakeAbsolutePathsAndAMissingFolderIsAMessage) {
  ASSERT_EQ(system(("mkdir -p '" + dir + "/sub'").c_str()), 0);
  WriteFileBytes(dir + "/raw.bin", "raw");
  WadBuilder a;
  a.Add("ALUMP", "aa");
  a.Write(dir + "/A.WAD");
  const std::string missing = dir + "/missing";
  // The rows hold strings because the paths contain the scratch folder, known only at run time. An
  // empty written field means that only the message is checked.
  struct Case {
    std::string line, printed, written;
  } cases[] = {
      {"x things " + dir + "/sub/t.raw", "Saving directory entry data to \"" + Upper(dir) + "/SUB/T.RAW\".",
       dir + "/sub/t.raw"},
      {"s playpal " + dir + "/SUB/Pal.Wad", "Saving directory entry data to", dir + "/sub/Pal.Wad"},
      {"m " + dir + "/sub/m.txt", "Outputting master directory to", dir + "/sub/m.txt"},
      {"g " + dir + "/sub/grp", "Building a compound Patch Wad file \"" + dir + "/sub/grp.wad\".",
       dir + "/sub/grp.wad"},
      {"x things " + missing + "/t.raw",
       "[Cannot write \"" + missing + "/t.raw\": the folder \"" + missing + "\" does not exist.]", ""},
      {"s playpal " + missing + "/p.wad", "the folder \"" + missing + "\" does not exist.]", ""},
      {"m " + missing + "/m.txt", "the folder \"" + missing + "\" does not exist.]", ""},
      {"d things " + missing + "/d.txt", "the folder \"" + missing + "\" does not exist.]", ""},
      {"l a.wad " + missing + "/l.txt", "the folder \"" + missing + "\" does not exist.]", ""},
      {"g " + missing + "/g", "the folder \"" + missing + "\" does not exist.]", ""},
      {"b " + missing + "/b", "the folder \"" + missing + "\" does not exist.]", ""},
      {"x things " + dir + "/sub", "[Cannot write \"" + dir + "/sub\": Is a directory.]", ""},
      {"i " + missing + "/raw.bin zr", "[Cannot read \"" + missing + "/raw.bin\": no such file.]", ""},
      {"i " + dir + "/RAW.BIN zr", "Including new object ZR in \"ZR.WAD\".", dir + "/ZR.WAD"},
      {"r " + missing + "/x.wad", "doesn't exist.  Ignored.", ""},
  };
  std::string input;
  for (const Case &c : cases) input += c.line + "\n";
  // The patch gives "l a.wad" an open file to list, and "g" the second WAD without which it
  // refuses to group.
  std::string out = Shell(input, {"-file", "A.WAD"});
  for (const Case &c : cases) {
    EXPECT_NE(out.find(c.printed), std::string::npos) << c.line;
    if (!c.written.empty()) {
      EXPECT_TRUE(FileExists(c.written)) << c.line;
    }
  }
  // Neither the missing folder nor a second one spelled SUB may be created on the way.
  EXPECT_FALSE(FileExists(missing));
  EXPECT_FALSE(FileExists(dir + "/SUB"));
  // The later extractions of the same entry were refused, and this first file still has its seven
  // bytes.
  EXPECT_EQ(ReadFileBytes(dir + "/sub/t.raw"), "things!");
  EXPECT_NE(out.find("Goodbye..."), std::string::npos);
}

}  // namespace
