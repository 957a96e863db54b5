// Work that is never lost, through the real zelh on Freedoom, headless and
// without a mouse (the pointer goes where Jump puts it and moves by the
// arrow keys): twenty edits undone and redone and saved, the rescue file of
// a session ended by a fatal error under a small heap, and a multi-level
// PWAD saved from the editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bsp_check.h"
#include "freedoom_fixture.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

struct Entry {
  std::string name, data;
  bool operator==(const Entry &o) const { return name == o.name && data == o.data; }
};
std::ostream &operator<<(std::ostream &o, const Entry &e) { return o << e.name << " (" << e.data.size() << " bytes)"; }

std::vector<Entry> EntriesOf(const std::string &bytes) {
  std::vector<Entry> out;
  for (const WadEntry &e : WadDirectory(bytes)) out.push_back({e.name, LumpData(bytes, e)});
  return out;
}

// The marker and ten lumps of a level in a file's entries; empty if absent.
std::vector<Entry> LevelEntries(const std::vector<Entry> &entries, const std::string &marker) {
  for (size_t n = 0; n + 11 <= entries.size(); n++)
    if (entries[n].name == marker) return std::vector<Entry>(entries.begin() + (long)n, entries.begin() + (long)n + 11);
  return {};
}

std::vector<std::string> Names(const std::vector<Entry> &entries) {
  std::vector<std::string> names;
  for (const Entry &e : entries) names.push_back(e.name);
  return names;
}

std::string JumpTo(int n) { return "key j\ntype " + std::to_string(n) + "\nkey Enter\nidle 3\n"; }
std::string Drag(const std::vector<std::string> &moves) {
  std::string s = "key d\nidle 2\n";
  for (const std::string &m : moves) s += "key " + m + "\nidle 2\n";
  return s + "key d\nidle 3\n";
}
std::string Keys(const std::string &key, int times) {
  std::string s;
  for (int n = 0; n < times; n++) s += "key " + key + "\nidle 3\n";
  return s;
}
// Yes to the rebuild question, the builder's own polls, the key that
// closes its last box.
std::string RebuildYes() {
  std::string s = "key y\n";
  for (int i = 0; i < 20; i++) s += "idle 60000\n";
  return s + "key Space\nidle 3\n";
}
std::string TypeName(const std::string &offered, const std::string &name) {
  return Keys("Backspace", (int)offered.size()) + "type " + name + "\nkey Enter\nidle 3\n";
}

// Twenty steps of every kind: drags, inserts, deletes (with and without the
// question), flips, splits, a door, a lift, a copy dragged away, and the
// checker's repair of the vertex an insert left unused.
std::string TwentyEdits() {
  const std::string steps[20] = {
      JumpTo(100) + Drag({"Right", "Right", "Right"}),
      JumpTo(200) + Drag({"Up", "Up"}),
      "key Ins\nidle 3\n",
      "key F10\nidle 3\nkey 3\nidle 3\nkey y\nidle 3\n",
      "key t\nidle 3\n" + JumpTo(10) + Drag({"Left", "Left"}),
      "key Ins\nidle 3\n",
      JumpTo(20) + "key Del\nidle 3\n",
      "key l\nidle 3\n" + JumpTo(663) + "key .\nidle 3\n",
      JumpTo(100) + "key f\nidle 3\n",
      "key s\nidle 3\n" + JumpTo(104) + "key F8\nidle 3\nkey 3\nidle 3\n",
      JumpTo(29) + "key F8\nidle 3\nkey 4\nidle 3\n",
      JumpTo(113) + "key o\nidle 3\n" + Keys("Right", 3) + "key d\nidle 3\n",
      "key v\nidle 3\n" + JumpTo(300) + "key Del\nidle 3\nkey y\nidle 3\n",
      "key t\nidle 3\n" + JumpTo(5) + Drag({"Down", "Down", "Down"}),
      "key l\nidle 3\n" + JumpTo(400) + "key .\nidle 3\n",
      "key v\nidle 3\n" + JumpTo(50) + Drag({"Left", "Up"}),
      "key s\nidle 3\n" + JumpTo(60) + "key Del\nidle 3\nkey y\nidle 3\n",
      "key t\nidle 3\n" + JumpTo(30) + "key Ins\nidle 3\n",
      "key l\nidle 3\n" + JumpTo(10) + "key f\nidle 3\n",
      "key v\nidle 3\n" + JumpTo(150) + Drag({"Right"}),
  };
  std::string s = "idle 5\n";
  for (const std::string &step : steps) s += step;
  return s;
}

// Deleting sector 60 leaves linedefs 368 and 371 with neither side, which
// the game cannot load and the builder refuses: they go before the save
// (371 is 370 once 368 is gone).
std::string DeleteSidelessLines() {
  return "key l\nidle 3\n" + JumpTo(368) + "key Del\nidle 3\nkey y\nidle 3\n" + JumpTo(370) +
         "key Del\nidle 3\nkey y\nidle 3\n";
}

class UndoFreedoomTest : public FreedoomTest {
 protected:
  RunResult Run(const std::string &name, const std::string &script, const std::string &shell = "e 1 1\nq\n",
                std::vector<std::string> args = {}, std::vector<std::string> env = {}) {
    std::string sub = dir + "/" + name;
    (void)!system(("mkdir -p '" + sub + "'").c_str());
    WriteFileBytes(sub + "/events.txt", script);
    std::vector<std::string> all = {"-w", iwad_path};
    all.insert(all.end(), args.begin(), args.end());
    env.insert(env.end(), {"ZEL_VIDEO=headless", "ZEL_MOUSE=0", "ZEL_EVENTS=" + sub + "/events.txt"});
    return RunProgram("zelh", all, shell, sub, env);
  }
  std::string File(const std::string &name) { return ReadFileBytes(dir + "/" + name); }
};

TEST_F(UndoFreedoomTest, TwentyEditsUndoneToTheLevelAsLoadedAndRedoneToTheEditedOne) {
  const std::string undo = Keys("z ctrl", 20), redo = Keys("y ctrl", 20);
  // Undone to the level as loaded: Q leaves without asking for a name.
  RunResult quit = Run("quit", TwentyEdits() + undo + "key q\n");
  EXPECT_EQ(quit.exit_code, 0) << quit.output;
  EXPECT_FALSE(FileExists(dir + "/quit/E1M1.WAD"));
  EXPECT_FALSE(FileExists(dir + "/quit/RESCUE.WAD"));

  // Undone and saved (no rebuild question), then redone and saved again
  // under another name: the history outlives the save.
  RunResult both =
      Run("undo", TwentyEdits() + undo + "key F2\nidle 3\nkey Enter\nidle 3\n" + redo + DeleteSidelessLines() +
                      "key F2\nidle 3\n" + TypeName("E1M1.WAD", "REDO.WAD") + RebuildYes() + "key q\n");
  ASSERT_EQ(both.exit_code, 0) << both.output;
  // Beyond the twentieth step there is nothing more to undo or redo.
  RunResult extra = Run("extra", "idle 5\n" + Keys("z ctrl", 2) + Keys("y ctrl", 1) + "key q\n", "e 1 1\nq\n", {},
                        {"ZEL_SOUNDLOG=" + dir + "/extra/sound.log"});
  EXPECT_EQ(extra.exit_code, 0) << extra.output;
  std::string tones = ReadFileBytes(dir + "/extra/sound.log");
  size_t beeps = 0;
  for (size_t at = 0; (at = tones.find("tone 640 100", at)) != std::string::npos; at++) beeps++;
  EXPECT_EQ(beeps, 3u);

  // The same edits without undo, saved with a rebuild.
  RunResult plain =
      Run("plain", TwentyEdits() + DeleteSidelessLines() + "key q\nidle 3\nkey Enter\nidle 3\n" + RebuildYes());
  ASSERT_EQ(plain.exit_code, 0) << plain.output;

  std::vector<Entry> loaded = LevelEntries(EntriesOf(iwad), "E1M1");
  std::vector<Entry> undone = EntriesOf(File("undo/E1M1.WAD"));
  EXPECT_EQ(undone, loaded) << "the undone level is saved byte for byte as loaded";

  std::string edited = File("plain/E1M1.WAD"), redone = File("undo/REDO.WAD");
  ASSERT_FALSE(edited.empty());
  EXPECT_NE(EntriesOf(edited), loaded);
  EXPECT_TRUE(redone == edited) << "the redone level is saved byte for byte as the one edited without undo";
  BspLevel level;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/undo/REDO.WAD", "E1M1", &level, &why)) << why;
  // Drags may cross lines: only what holds for any level is checked.
  BspCheckResult check = CheckBsp(level, 32, false);
  EXPECT_TRUE(check.errors.empty()) << check.Summary();
}

// The script ends while the editor waits for a key: the fatal error writes
// the unsaved level first, with tables swapped out under the small heap.
TEST_F(UndoFreedoomTest, AFatalErrorWhileEditingLeavesARescueFileThatLoadsBack) {
  const std::string edits = "idle 5\n" + JumpTo(100) + Drag({"Right"}) + "key t\nidle 3\nkey Ins\nidle 3\n";
  (void)!system(("mkdir -p '" + dir + "/fatal'").c_str());
  WriteFileBytes(dir + "/fatal/RESCUE.WAD", "an earlier rescue");
  RunResult fatal = Run("fatal", edits, "e 1 1\nq\n", {}, {"ZEL_HEAP=230000"});
  EXPECT_EQ(fatal.exit_code, 5);
  EXPECT_NE(fatal.output.find("\nProgram Error: *** The event script " + dir +
                              "/fatal/events.txt has ended while the program waits for a key ***\n"
                              "The unsaved level was written to RESCUE1.WAD; its nodes must be rebuilt.\n"),
            std::string::npos)
      << fatal.output;
  EXPECT_EQ(File("fatal/RESCUE.WAD"), "an earlier rescue");

  // The same edits saved by Q without the rebuild: the rescue is that file.
  RunResult saved = Run("saved", edits + "key q\nidle 3\nkey Enter\nidle 3\nkey n\nidle 3\n");
  ASSERT_EQ(saved.exit_code, 0) << saved.output;
  std::string rescue = File("fatal/RESCUE1.WAD");
  EXPECT_TRUE(rescue == File("saved/E1M1.WAD")) << "the rescue is what a save without a rebuild writes";
  EXPECT_EQ(WadLump(rescue, "THINGS").size(), WadLump(iwad, "THINGS").size() + 10) << "the new thing is in it";

  // It loads back as a patch WAD, and its nodes can be rebuilt.
  RunResult built =
      RunProgram("zelbsp", {"-w", iwad_path, "-pw", "RESCUE1.WAD", "E1M1", "OUT.WAD"}, "", dir + "/fatal");
  ASSERT_EQ(built.exit_code, 0) << built.output;
  BspLevel level;
  std::string why;
  ASSERT_TRUE(ReadBspLevel(dir + "/fatal/OUT.WAD", "E1M1", &level, &why)) << why;
  EXPECT_TRUE(CheckBsp(level, 32, false).errors.empty());
  EXPECT_EQ(WadLump(File("fatal/OUT.WAD"), "THINGS"), WadLump(rescue, "THINGS"));
}

// Three levels and a lump in one PWAD; E1M2 edited and saved twice.
TEST_F(UndoFreedoomTest, AMultiLevelPwadKeepsItsOtherLevelsAndItsBackups) {
  std::vector<Entry> all = EntriesOf(iwad), original;
  for (const char *marker : {"E1M1", "E1M2", "E1M3"}) {
    std::vector<Entry> level = LevelEntries(all, marker);
    original.insert(original.end(), level.begin(), level.end());
    if (std::string(marker) == "E1M1") original.push_back({"CREDITS", "A lump between the levels"});
  }
  WadBuilder pwad;
  for (const Entry &e : original) pwad.Add(e.name, e.data);
  const std::string original_bytes = pwad.Bytes();

  const std::string first =
      "idle 5\n" + JumpTo(100) + Drag({"Right"}) + "key F2\nidle 3\nkey Enter\nidle 3\n" + RebuildYes();
  const std::string second = "key t\nidle 3\nkey Ins\nidle 3\nkey q\nidle 3\nkey Enter\nidle 3\n";
  // A first save stopped in the node builder: the file is then open under
  // its backup name and holds the only copy of the other levels.
  const std::string aborted =
      "idle 5\n" + JumpTo(100) + Drag({"Right"}) +
      "key F2\nidle 3\nkey Enter\nidle 3\nkey y\nkey Esc\nidle 30\nkey y\nidle 30\nkey Space\nidle 3\n" +
      "key q\nidle 3\n" + TypeName("LEVELS.BAK.WAD", "LEVELS.WAD") + RebuildYes();
  struct Case {
    const char *name;
    std::vector<std::string> args;
    std::string script;
    std::vector<std::pair<std::string, bool>> backups;  // name, holds the original file
    int opened;                                         // times LEVELS.WAD is opened: at start-up and after each save
  } cases[] = {
      // The second save replaces the .BAK of the first, which no file reads.
      {"backups", {}, first + second, {{"LEVELS.BAK", false}}, 3},
      {"revisions", {"-r"}, first + second, {{"LEVELS.R0", true}, {"LEVELS.R1", false}}, 3},
      {"aborted first save", {}, aborted, {{"LEVELS.BAK", true}}, 2},
  };
  int index = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string sub = "multi" + std::to_string(index++);
    (void)!system(("mkdir -p '" + dir + "/" + sub + "'").c_str());
    WriteFileBytes(dir + "/" + sub + "/LEVELS.WAD", original_bytes);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-pw", "LEVELS.WAD"});
    RunResult r = Run(sub, c.script, "e 1 2\nq\n", args);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    int opened = 0;
    for (size_t at = 0; (at = r.output.find("Loading patch WAD file: LEVELS.WAD...", at)) != std::string::npos; at++)
      opened++;
    EXPECT_EQ(opened, c.opened) << r.output;

    std::vector<Entry> now = EntriesOf(File(sub + "/LEVELS.WAD"));
    ASSERT_EQ(Names(now), Names(original));
    for (size_t n = 0; n < now.size(); n++)
      if (n < 12 || n > 22) {
        EXPECT_EQ(now[n], original[n]) << "entry " << n;
      }
    EXPECT_NE(LevelEntries(now, "E1M2"), LevelEntries(original, "E1M2"));
    BspLevel level;
    std::string why;
    ASSERT_TRUE(ReadBspLevel(dir + "/" + sub + "/LEVELS.WAD", "E1M2", &level, &why)) << why;
    EXPECT_TRUE(CheckBsp(level, 32, false).errors.empty());

    // A backup is the original file, or the first save with every other
    // level and the lump as they were.
    for (const auto &backup : c.backups) {
      std::string bytes = File(sub + "/" + backup.first);
      if (backup.second) {
        EXPECT_TRUE(bytes == original_bytes) << backup.first << " is the original file";
        continue;
      }
      std::vector<Entry> kept = EntriesOf(bytes);
      ASSERT_EQ(Names(kept), Names(original)) << backup.first;
      for (size_t n = 0; n < kept.size(); n++)
        if (n < 12 || n > 22) {
          EXPECT_EQ(kept[n], original[n]) << backup.first << " entry " << n;
        }
      EXPECT_NE(LevelEntries(kept, "E1M2"), LevelEntries(original, "E1M2")) << backup.first << " has the first save";
    }
  }
}

}  // namespace
