// The earlier edition's start-up and shell, through the real build/zel: the
// options it lacks and the one it adds, its usage and help texts, the
// shell commands it lacks, its banner and its fatal error's single beep.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "wad_builder.h"

namespace {

// Runs the built zel as a child process on a tiny main WAD in a scratch directory, and judges it
// by exit status, printed text and the files left behind. SetUp makes a new directory for each
// test and TearDown deletes it, so no state passes between tests. Zel() adds the options and
// environment its runs share and feeds its second argument to the shell as typed commands; Tones()
// then reads the sound log which that environment named. The option table drives one parameterised
// test, while the other tests script the shell or look at what one run printed.
class ZelStartup : public testing::Test {
 protected:
  void SetUp() override {
    dir = MakeScratchDir();
    WadBuilder iwad("IWAD");
    // One palette is 256 colours of 3 bytes, so 14 of them make 10752 bytes. This is the WAD's
    // only lump: it holds no level, so these tests stay in the shell.
    iwad.Add("PLAYPAL", std::string(768 * 14, '\0'));
    iwad.Write(dir + "/MAIN.WAD");
  }
  // The cast drops the result of system(), so a directory that cannot be removed does not fail the
  // test.
  void TearDown() override { (void)!system(("rm -rf '" + dir + "'").c_str()); }

  // The main WAD goes ahead of the caller's arguments: {"-r"} runs as -w MAIN.WAD -r. The relative
  // name relies on dir being the directory the program runs in. The default input quits the shell
  // at its first prompt, so a test of options alone still ends.
  RunResult Zel(std::vector<std::string> args, const std::string &input = "q\n") {
    args.insert(args.begin(), {"-w", "MAIN.WAD"});
    return RunProgram("zel", args, input, dir, {"ZEL_VIDEO=headless", "ZEL_SOUNDLOG=" + dir + "/sound.log"});
  }
  // Gives one string per logged line. If the log does not exist the stream fails to open, the loop
  // never runs and the result is empty, so a silent run needs no special case.
  std::vector<std::string> Tones() {
    std::vector<std::string> out;
    std::ifstream in(dir + "/sound.log");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::string dir;
};

// One run and what it must show. In this table exit code 5 goes with a refused argument and 0 with
// a run that reaches the shell and quits.
struct OptionCase {
  const char *what;
  std::vector<std::string> args;
  int exit_code;
  std::vector<std::string> printed;      // each appears in the output
  std::vector<std::string> not_printed;  // none appears
};

const char kNoQuieter[] = "Program Error: *** invalid argument: \"-qq\" ***";

// A refused argument ends the run before the shell starts, which is why the first row also wants
// no "Goodbye...". For {"-g", "8"} the message names -g, the argument that was refused, and not
// its value. Each row's description also becomes a test name, so two rows must not share one.
const OptionCase kOptionCases[] = {
    {"no Quieter", {"-qq"}, 5, {kNoQuieter}, {"Goodbye..."}},
    {"no alternate thing colours", {"-c"}, 5, {"Program Error: *** invalid argument: \"-c\" ***"}, {}},
    {"no fake cursor", {"-fc"}, 5, {"Program Error: *** invalid argument: \"-fc\" ***"}, {}},
    {"no additive box", {"-a"}, 5, {"Program Error: *** invalid argument: \"-a\" ***"}, {}},
    {"no info bar option", {"-i"}, 5, {"Program Error: *** invalid argument: \"-i\" ***"}, {}},
    {"no revisions", {"-r"}, 5, {"Program Error: *** invalid argument: \"-r\" ***"}, {}},
    {"no grid option", {"-g", "8"}, 5, {"Program Error: *** invalid argument: \"-g\" ***"}, {}},
    {"bgi by its long name", {"-bgi", "SVGA256"}, 0, {"Default video driver: SVGA256.\n", "Goodbye...\n"}, {}},
    {"debug keeps no log", {"-d"}, 0, {"Debug mode ON.  Useless now...\n"}, {}},
    {"quiet", {"-q", "+q"}, 0, {"Quiet mode ON.\n", "Quiet mode OFF.\n"}, {}},
    {"the config file's default name", {}, 0, {"Warning: Configuration file not found (ZEL.INI)\n"}, {"ZELH.INI"}},
    {"zoom and video", {"-z", "3", "-v", "0"}, 0, {"Initial zoom factor: 3.\n", "Default video mode: 0.\n"}, {}},
};

class ZelOptions : public ZelStartup, public testing::WithParamInterface<OptionCase> {};

TEST_P(ZelOptions, AcceptedOrRefusedAsItsTableSays) {
  const OptionCase &c = GetParam();
  RunResult r = Zel(c.args);
  EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
  // Each text is looked for on its own anywhere in the output, so a row does not fix the order of
  // its messages.
  for (const std::string &text : c.printed)
    EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
  for (const std::string &text : c.not_printed) EXPECT_EQ(r.output.find(text), std::string::npos) << text;
  EXPECT_FALSE(FileExists(dir + "/ZELH.LOG") || FileExists(dir + "/ZEL.LOG")) << "zel keeps no log file";
}

INSTANTIATE_TEST_SUITE_P(Table, ZelOptions, testing::ValuesIn(kOptionCases),
                         [](const testing::TestParamInfo<OptionCase> &info) {
                           std::string name = info.param.what;
                           // googletest takes only letters, digits and underscores in these names:
                           // "bgi by its long name" becomes bgi_by_its_long_name. The cast keeps
                           // isalnum defined for bytes above 127.
                           for (char &ch : name)
                             if (!isalnum((unsigned char)ch)) ch = '_';
                           return name;
                         });

TEST_F(ZelStartup, BannerComesFirstAndQuitSaysGoodbye) {
  RunResult r = Zel({});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Searching backwards from position 0 can match only at position 0, so this asks whether the
  // output starts with the banner.
  EXPECT_EQ(r.output.rfind("ZEL: Zel Map Workbenches, ver 1.0.\n", 0), 0u) << r.output;
  EXPECT_NE(r.output.find("Goodbye...\n"), std::string::npos);
}

TEST_F(ZelStartup, UsageIsItsOwn) {
  RunResult r = Zel({"-?"});
  EXPECT_EQ(r.exit_code, 0);
  // Compared as one unbroken block: a line added, dropped or moved inside it fails the test, while
  // text before or after it is allowed.
  const std::string usage =
      "Usage:\n"
      "ZEL [-w <main_wad_file>] [-d] [-sb] [-q] [-e] [-config <ini_file>] [-z <zoom>] [-v <mode>] [-pw <pwad_file>] "
      "[-file <pwad_files>...]\n"
      "   -w    Gives the name of the main wad file. (also -main)  Default is DOOM.WAD\n"
      "   -d    Enter debug mode. (also -debug)\n"
      "   -q    Suppresses sounds. (also -quiet)\n"
      "   -e    Stops prompts for confirmation. (also -expert)\n"
      "   -z    Set the initial zoom factor for the editors. (also -zoom)\n"
      "   -v    Set the default video mode number (also -video)\n"
      "   -bgi  Set the default video driver (*.BGI file)\n"
      "   -sb   Swaps the mouse buttons. (also -swapbuttons)\n"
      "   -pw   To add one patch wad file to be loaded (may be repeated). (also -pwad)\n"
      "   -file To add a list of patch wad files to be loaded.\n"
      "   -config Gives the name of the config file.\n"
      "Put a '+' instead of a '-' before boolean options to reverse their effect.\n";
  EXPECT_NE(r.output.find(usage), std::string::npos) << r.output;
}

TEST_F(ZelStartup, ShellHasNoGroupInsertOrExtract) {
  // The input file really exists, so a missing LUMP.WAD later cannot be put down to an insert
  // command that had nothing to read.
  WriteFileBytes(dir + "/RAW.BIN", "raw");
  RunResult r = Zel({}, "?\ng x\ngroup x\ni RAW.BIN LUMP\nx PLAYPAL OUT.RAW\nextract PLAYPAL OUT.RAW\nq\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // E[dit] is followed directly by L[ist], so a G[roup] or I[nsert] line between them would break
  // the match.
  const std::string help =
      "?                                 -- to display this text\n"
      "B[uild] <WadFile>                 -- to build a new main WAD file\n"
      "C[reate] [episode [level]]        -- to create and edit a new (empty) level\n"
      "D[ump] <DirEntry> [outfile]       -- to dump a directory entry in hex\n"
      "E[dit] [episode [level]]          -- to edit a game level saving results to\n"
      "                                          a patch wad file\n"
      "L[ist] <WadFile> [outfile]        -- to list the directory of a wadfile\n"
      "M[aster] [outfile]                -- to list the master directory\n"
      "Q[uit]                            -- to quit\n"
      "R[ead] <WadFile>                  -- to read a new wad patch file\n"
      "S[ave] <DirEntry> <WadFile>       -- to save one object to a separate file\n"
      "V[iew] [SpriteName]               -- to display the sprites\n"
      "W[ads]                            -- to display the open wads\n";
  EXPECT_NE(r.output.find(help), std::string::npos) << r.output;
  // The shell reports the command word in capitals: "g x" gives G and "extract PLAYPAL OUT.RAW"
  // gives EXTRACT. The exit code of 0 above shows that unknown commands do not end the session.
  for (const char *cmd : {"G", "GROUP", "I", "X", "EXTRACT"})
    EXPECT_NE(r.output.find(std::string("[Unknown command \"") + cmd + "\"!]"), std::string::npos) << cmd;
  EXPECT_FALSE(FileExists(dir + "/LUMP.WAD"));
  EXPECT_FALSE(FileExists(dir + "/OUT.RAW"));
}

// The one help table serves both editions: zelh keeps the lines zel drops.
TEST_F(ZelStartup, ZelhsHelpKeepsGroupInsertAndExtract) {
  // Calls RunProgram directly because Zel() always starts zel, and this test needs the other
  // program on the same WAD.
  RunResult r = RunProgram("zelh", {"-w", "MAIN.WAD"}, "?\nq\n", dir, {"ZEL_VIDEO=headless"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string help =
      "?                                 -- to display this text\n"
      "B[uild] <WadFile>                 -- to build a new main WAD file\n"
      "C[reate] [episode [level]]        -- to create and edit a new (empty) level\n"
      "D[ump] <DirEntry> [outfile]       -- to dump a directory entry in hex\n"
      "E[dit] [episode [level]]          -- to edit a game level saving results to\n"
      "                                          a patch wad file\n"
      "G[roup] <WadFile>                 -- to group all patch wads in a file\n"
      "I[nsert] <RawFile> <DirEntry>     -- to insert a raw file in a patch wad file\n"
      "L[ist] <WadFile> [outfile]        -- to list the directory of a wadfile\n"
      "M[aster] [outfile]                -- to list the master directory\n"
      "Q[uit]                            -- to quit\n"
      "R[ead] <WadFile>                  -- to read a new wad patch file\n"
      "S[ave] <DirEntry> <WadFile>       -- to save one object to a separate file\n"
      "V[iew] [SpriteName]               -- to display the sprites\n"
      "W[ads]                            -- to display the open wads\n"
      "X[tract] <DirEntry> <RawFile>     -- to save (extract) one object to a raw file\n";
  EXPECT_NE(r.output.find(help), std::string::npos) << r.output;
}

TEST_F(ZelStartup, BuildNeverOverwritesTheOpenMainWad) {
  const std::string main_before = ReadFileBytes(dir + "/MAIN.WAD");
  // The first two names both mean the open file, one without its extension and one in lower case.
  // The third is a new name and must go through, which shows that the build command itself works.
  RunResult r = Zel({}, "b MAIN\nb main.wad\nb NEWMAIN\nq\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("[File \"MAIN.WAD\" is opened and cannot be overwritten.]"), std::string::npos) << r.output;
  // The message search above is met by a single refusal; comparing the bytes covers both attempts.
  EXPECT_EQ(ReadFileBytes(dir + "/MAIN.WAD"), main_before);
  // The command gave no extension, so finding the file under this name also shows that .WAD was
  // added.
  EXPECT_EQ(ReadFileBytes(dir + "/NEWMAIN.WAD").substr(0, 4), "IWAD") << r.output;
}

TEST_F(ZelStartup, AFatalErrorBeepsOnceAndQuietSilencesIt) {
  struct Case {
    std::vector<std::string> args;
    int beeps;
  };
  // The refused option -r serves as the fatal error. In the second case -q comes first, so quiet
  // mode is already on when -r is reached.
  const Case cases[] = {{{"-r"}, 1}, {{"-q", "-r"}, 0}};
  for (const Case &c : cases) {
    // Both cases share one directory, so the log of the first run must go before the second, or
    // its tone could be counted again.
    remove((dir + "/sound.log").c_str());
    RunResult r = Zel(c.args);
    EXPECT_EQ(r.exit_code, 5);
    std::vector<std::string> tones = Tones();
    EXPECT_EQ(std::count(tones.begin(), tones.end(), "tone 640 100"), c.beeps) << c.args[0];
    // With the count above, this makes the log exactly the expected beeps: one line in the first
    // case, none in the second.
    EXPECT_EQ(tones.size(), (size_t)c.beeps) << "nothing else sounds";
  }
}

}  // namespace
