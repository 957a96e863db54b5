// Settings from the command line and the configuration file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory.h"
#include "shell/options.h"
#include "wad_builder.h"
#include "core/zel.h"
#include "zel_fixture.h"

namespace {

// Feeds command lines and configuration text to the option parsers and compares the printed
// messages, the fatal error and the global settings with what is expected. Parse and Config run
// the parser inside FatalMessageOf, itself inside CapturedOutput, so one call yields both the
// output and the error text. The settings are globals that outlive a test, so TearDown resets
// them, and the table-driven tests reset them before each row. The argument strings live in the
// fixture, because settings may go on pointing into them after Parse returns.
class OptionsTest : public ZelTest {
 protected:
  // Parses the arguments (after the program name); returns what was printed
  // and the fatal error's message, if any.
  std::string Parse(const std::vector<std::string> &args, std::string *fatal = nullptr) {
    // This assignment may overwrite or free the strings of the previous call, so check string
    // settings left by one Parse before making the next. argv is rebuilt after the copy because
    // its pointers lead into these strings.
    args_storage = args;
    argv.clear();
    for (auto &a : args_storage) argv.push_back(&a[0]);
    std::string message;
    std::string out = CapturedOutput(
        [&] { message = FatalMessageOf([&] { ParseCommandLineOptions((int)argv.size(), argv.data()); }); });
    // A caller that passes no pointer expects success, so a fatal message then fails the test.
    if (fatal)
      *fatal = message;
    else
      EXPECT_EQ(message, "");
    return out;
  }
  std::string Config(const std::string &text, std::string *fatal = nullptr) {
    // The name matters as well as the text: the expected errors quote TEST.INI.
    WriteFileBytes("TEST.INI", text);
    std::string message;
    std::string out = CapturedOutput([&] { message = FatalMessageOf([&] { ParseConfigFileOptions("TEST.INI"); }); });
    if (fatal)
      *fatal = message;
    else
      EXPECT_EQ(message, "");
    return out;
  }
  std::vector<std::string> PatchList() const {
    std::vector<std::string> names;
    // PatchWads is null until a patch is added; after that a null entry ends the list.
    for (char **p = PatchWads; p && *p; p++) names.push_back(*p);
    return names;
  }
  void TearDown() override {
    ResetProgramState();
    ZelTest::TearDown();
  }
  std::vector<std::string> args_storage;
  std::vector<char *> argv;
};

TEST_F(OptionsTest, BooleansSetWithMinusAndClearWithPlusPrintingTheirMessages) {
  struct Case {
    std::vector<std::string> args;
    int16_t *global;
    int16_t expected;
    const char *printed;
  } cases[] = {
      {{"-d"}, &Debug, 1, "Debug mode ON.\n"},
      {{"-d", "+d"}, &Debug, 0, "Debug mode ON.\nDebug mode OFF.\n"},
      {{"-DEBUG"}, &Debug, 1, "Debug mode ON.\n"},
      {{"-qq"}, &Quieter, 1, "Quieter mode ON.\n"},
      {{"+i"}, &InfoShown, 0, "Info bar hidden.\n"},
      {{"-r"}, &RevisionTrack, 1, "Tracking Revisions.\n"},
      {{"-r", "+r"}, &RevisionTrack, 0, "Tracking Revisions.\n"},  // no cleared message
      {{"+qa"}, &QuickAdd, 0, "QuckAdd OFF.\n"},
      {{"-sb"}, &SwapButtons, 1, "Mouse buttons swapped.\n"},
  };
  // Without the reset, a switch set by one row would still be set in the next.
  for (const Case &c : cases) {
    ResetProgramState();
    EXPECT_EQ(Parse(c.args), c.printed) << c.args[0];
    EXPECT_EQ(*c.global, c.expected) << c.args[0];
  }
}

TEST_F(OptionsTest, IntegersAndStringsTakeTheNextArgument) {
  // Text without leading digits reads as 0, and "3x" as 3; neither is an error. 70000 does not fit
  // in 16 bits and becomes 70000 - 65536 = 4464.
  EXPECT_EQ(Parse({"-z", "abc"}), "Initial zoom factor: 0.\n");
  EXPECT_EQ(InitialScale, 0);
  EXPECT_EQ(Parse({"-v", "3x"}), "Default video mode: 3.\n");
  EXPECT_EQ(VideoMode, 3);
  EXPECT_EQ(Parse({"-maxrevisions", "70000"}), "Maximum # of Revisions Set: 4464.\n");  // 16-bit wrap
  EXPECT_EQ(Parse({"-w", "MY.WAD"}), "Main WAD file: MY.WAD.\n");
  EXPECT_STREQ(MainWad, "MY.WAD");
}

TEST_F(OptionsTest, PatchListsCollectFromFileAndPw) {
  // -file takes names up to the next option, here a and b, and -d is then parsed as usual. -pw
  // appends to the same list, so the order of the arguments is kept.
  EXPECT_EQ(Parse({"-file", "a", "b", "-d", "-pw", "c"}),
            "Patch WAD file: a.\nPatch WAD file: b.\nDebug mode ON.\nPatch WAD file: c.\n");
  EXPECT_EQ(PatchList(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Debug, 1);
}

TEST_F(OptionsTest, FileFollowedByAnOptionAddsNothing) {
  // An option right after -file leaves the list empty without an error, whereas -file as the last
  // argument is fatal (see CommandLineErrors).
  EXPECT_EQ(Parse({"-file", "-d"}), "Debug mode ON.\n");
  EXPECT_TRUE(PatchList().empty());
}

TEST_F(OptionsTest, CommandLineErrors) {
  struct Case {
    std::vector<std::string> args;
    const char *message;
  } cases[] = {
      {{"d"}, "options must start with '-' or '+'"},       {{"-bgi", "VESA"}, "invalid argument: \"-bgi\""},
      {{"-config"}, "missing argument after \"-config\""}, {{"-z"}, "missing argument after \"-z\""},
      {{"-pw"}, "missing argument after \"-pw\""},         {{"-file"}, "missing argument after \"-file\""},
      {{"-nosuch"}, "invalid argument: \"-nosuch\""},
  };
  for (const Case &c : cases) {
    ResetProgramState();
    std::string fatal;
    Parse(c.args, &fatal);
    EXPECT_EQ(fatal, c.message) << c.args[0];
  }
}

TEST_F(OptionsTest, ConfigFileSetsOptionsByLongNameOnly) {
  // Covers the spellings a line may have: indented, with a tab or no blank before '=', and with
  // yes, ON or 0 as a boolean. One "file" line adds two names.
  std::string out = Config(
      "# a comment\n"
      "\n"
      "debug = yes\n"
      "  zoom=5\n"
      "expert\t= ON\n"
      "main = other.wad  \n"
      "infobar = 0\n"
      "file = one.wad two.wad\n"
      "pwad = three.wad\n");
  EXPECT_EQ(out,
            "Debug mode ON.\nInitial zoom factor: 5.\nExpert mode ON.\nMain WAD file: other.wad  .\n"
            "Info bar hidden.\nPatch WAD file: one.wad.\nPatch WAD file: two.wad.\nPatch WAD file: three.wad.\n");
  EXPECT_EQ(Debug, 1);
  EXPECT_EQ(InitialScale, 5);
  EXPECT_EQ(Expert, 1);
  EXPECT_STREQ(MainWad, "other.wad  ");  // trailing blanks belong to the value
  EXPECT_EQ(InfoShown, 0);
  EXPECT_EQ(PatchList(), (std::vector<std::string>{"one.wad", "two.wad", "three.wad"}));

  // A later -pw on the command line comes after what the file added.
  args_storage = {"-pw", "four.wad"};
  argv = {&args_storage[0][0], &args_storage[1][0]};
  CapturedOutput([&] { ParseCommandLineOptions(2, argv.data()); });
  EXPECT_EQ(PatchList(), (std::vector<std::string>{"one.wad", "two.wad", "three.wad", "four.wad"}));

  // The strings freed here came from the configuration file; "four.wad" belongs to args_storage
  // and must not be freed. This has to stay after the comparisons, which read them.
  for (int i = 0; i < 3; i++) FreeMemory(PatchWads[i]);
  FreeMemory(MainWad);
}

TEST_F(OptionsTest, ConfigFileErrors) {
  // The last row shows that "d", accepted as -d on the command line, is not a name in the file.
  struct Case {
    const char *text;
    const char *message;
  } cases[] = {
      {"debug = maybe\n", "invalid value for option debug: \"maybe\""},
      {"debug\n", "invalid line in TEST.INI (ends prematurely)"},
      {"debug yes\n", "invalid line in TEST.INI (no '=')"},
      {"d = yes\n", "Invalid option in TEST.INI: \"d\""},
  };
  for (const Case &c : cases) {
    ResetProgramState();
    std::string fatal;
    Config(c.text, &fatal);
    EXPECT_EQ(fatal, c.message) << c.text;
  }
}

TEST_F(OptionsTest, MissingConfigFileIsAWarning) {
  std::string out = CapturedOutput([] { ParseConfigFileOptions("ZELH.INI"); });
  EXPECT_EQ(out, "Warning: Configuration file not found (ZELH.INI)\n");
  EXPECT_EQ(InitialScale, 8);
}

// The list stores the pointers themselves: EXPECT_EQ on char * compares addresses. Freeing the
// list therefore releases just the array, and the local strings are untouched.
TEST(StringList, AppendGrowsANullTerminatedList) {
  char **list = nullptr;
  char a[] = "a", b[] = "b", c[] = "c";
  AppendItemToList(&list, a);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list[0], a);
  EXPECT_EQ(list[1], nullptr);
  AppendItemToList(&list, b);
  AppendItemToList(&list, c);
  EXPECT_EQ(list[2], c);
  EXPECT_EQ(list[3], nullptr);
  FreeMemory(list);
}

}  // namespace
