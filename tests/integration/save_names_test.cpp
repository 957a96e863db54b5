// Saving over a patch WAD kept as a Linux user keeps files: in a lower-case
// folder, named on the command line in any spelling, by a relative or an
// absolute path, a long one, a long name. Through the real zelh and zel,
// with and without the rebuild: the file keeps its name and spelling, its
// backup sits beside it, the edit is in it, nothing else is left there.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "session_fixture.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

const char *const kLumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                              "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

std::set<std::string> FilesIn(const std::string &dir) {
  std::set<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (struct dirent *e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

struct Spelling {
  const char *what;
  std::string folder;  // where the file is, under the scratch directory
  std::string file;    // its name there
  std::string given;   // -pw as typed ("@" stands for the scratch directory)
  std::string backup;  // the backup's name beside it
};

std::vector<Spelling> Spellings() {
  // A folder path of 300 characters: four components of 74 and their slashes.
  std::string deep;
  for (int n = 0; n < 4; n++) deep += (n ? "/" : "") + std::string(74, (char)('a' + n));
  return {
      {"as it is spelt", "maps", "my.wad", "maps/my.wad", "my.bak"},
      {"in another case", "maps", "my.wad", "MAPS/My.Wad", "my.bak"},
      {"without its ending", "maps", "my.wad", "maps/my", "my.bak"},
      {"an absolute path", "maps", "my.wad", "@/maps/my.wad", "my.bak"},
      {"a path of 300 characters", deep, "my.wad", deep + "/my.wad", "my.bak"},
      {"a name of 12 + 3 characters", "maps", "longnamelvl1.wad", "maps/longnamelvl1.wad", "longnamelvl1.bak"},
      {"upper case on disk", "Maps", "MY.WAD", "maps/my.wad", "MY.BAK"},
  };
}

class SaveNamesTest : public SessionTest, public testing::WithParamInterface<const char *> {
 protected:
  SaveNamesTest() : SessionTest(GetParam()) {}
  bool Earlier() const { return std::string(GetParam()) == "zel"; }

  // A patch of E1M1 and one other entry, which a save must keep.
  std::string Patch() {
    WadBuilder patch;
    patch.Add("E1M1");
    for (const char *lump : kLumps) patch.Add(lump, LevelLump(iwad, "E1M1", lump));
    patch.Add("MYNOTES", "notes that stay");
    return patch.Bytes();
  }
  // A vertex inserted under the pointer (a change of the structure), then
  // Q, the proposed name taken, and the questions answered.
  std::string EditAndQuit(bool rebuild) {
    std::string answers = Earlier() ? (rebuild ? "key y\nkey y\nkey y\n" : "key n\nkey n\nkey n\n")
                                    : (rebuild ? "key y\nidle 30000\nkey Space\n" : "key n\n");
    return "idle 10\nkey v\nmouse 320 200 0\nidle 10\nkey Ins\nidle 10\nkey q\nkey Enter\n" + answers + "idle 10\n";
  }
};

TEST_P(SaveNamesTest, TheFileKeepsItsNameItsBackupSitsBesideItAndTheEditIsInIt) {
  const std::string original = Patch();
  for (const Spelling &s : Spellings()) {
    for (bool rebuild : {false, true}) {
      SCOPED_TRACE(std::string(s.what) + (rebuild ? ", rebuilt" : ", not rebuilt"));
      const std::string folder = dir + "/" + s.folder;
      ASSERT_EQ(system(("rm -rf '" + dir + "/maps' '" + dir + "/Maps' '" + dir + "/aaaa'* && mkdir -p '" + folder + "'")
                           .c_str()),
                0);
      const std::string path = folder + "/" + s.file;
      WriteFileBytes(path, original);
      std::string given = s.given;
      if (given[0] == '@') given = dir + given.substr(1);

      RunResult r = RunOk(EditAndQuit(rebuild), "e 1 1\nq\n", {"-pw", given});
      EXPECT_EQ(FilesIn(folder), (std::set<std::string>{s.file, s.backup})) << r.output.substr(0, 2000);
      EXPECT_EQ(ReadFileBytes(folder + "/" + s.backup), original);
      const std::string saved = ReadFileBytes(path);
      // The edit: one vertex more; the nodes rebuilt or copied as they were.
      EXPECT_NE(LevelLump(saved, "E1M1", "VERTEXES"), LevelLump(original, "E1M1", "VERTEXES"));
      EXPECT_EQ(LevelLump(saved, "E1M1", "NODES") == LevelLump(original, "E1M1", "NODES"), !rebuild);
      // What else the file held stays.
      std::vector<WadEntry> entries = WadDirectory(saved);
      ASSERT_FALSE(entries.empty());
      EXPECT_EQ(entries.back().name, "MYNOTES");
      EXPECT_EQ(saved.substr(entries.back().start, entries.back().size), "notes that stay");
      // Nothing made in a folder of another spelling, nor left in the current one.
      EXPECT_FALSE(FileExists(dir + "/MAPS")) << "a folder of the typed spelling";
      for (const std::string &name : FilesIn(dir)) EXPECT_EQ(name.find("{ZEL}"), std::string::npos) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, SaveNamesTest, testing::Values("zelh", "zel"));

}  // namespace

namespace {

class BuildStoppedTest : public SessionTest {
 protected:
  BuildStoppedTest() : SessionTest("zelh") {}
};

// Esc in the node builder's box during a save over the open patch, and the
// stop confirmed: the patch is as it was, has no backup, and opens again.
TEST_F(BuildStoppedTest, EscInTheBuildLeavesTheOpenPatchAsItWasAndItStillOpens) {
  ASSERT_EQ(system(("mkdir -p '" + dir + "/maps'").c_str()), 0);
  WadBuilder patch;
  patch.Add("E1M1");
  for (const char *lump : kLumps) patch.Add(lump, LevelLump(iwad, "E1M1", lump));
  WriteFileBytes(dir + "/maps/my.wad", patch.Bytes());
  RunResult r = RunOk(
      "idle 10\nkey v\nmouse 320 200 0\nidle 10\nkey Ins\nidle 10\nkey q\nkey Enter\nkey y\nidle 5\n"
      "key Esc\nidle 3\nshot stop.png\nkey y\nidle 3\nshot stopped.png\nkey Space\nidle 10\nkey Esc\nidle 3\nkey y\n",
      "e 1 1\nq\n", {"-pw", "maps/my.wad"});
  EXPECT_TRUE(
      TextSomewhere(Shot("stop.png"), "you will not be able to use it.  Are you SURE you want to STOP?", WHITE));
  EXPECT_TRUE(TextSomewhere(Shot("stopped.png"), "The node building was aborted: nothing was saved.", WHITE));
  EXPECT_EQ(ReadFileBytes(dir + "/maps/my.wad"), patch.Bytes());
  EXPECT_EQ(FilesIn(dir + "/maps"), std::set<std::string>{"my.wad"});
  RunResult next = RunOk("", "w\nq\n", {"-pw", "maps/my.wad"});
  EXPECT_NE(next.output.find("maps/my.wad           PWAD  (Patch wad file for episode 1 level 1)"), std::string::npos)
      << next.output;
}

}  // namespace
