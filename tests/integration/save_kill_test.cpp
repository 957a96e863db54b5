// A save over an open multi-level PWAD in a lower-case folder, ended by
// SIGKILL or SIGTERM at moments spread over the whole run: afterwards the
// file is there under its own name, whole, the old one or the new one, its
// other level and lump byte for byte; the next start leaves no temporary
// file of the killed run.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "freedoom_fixture.h"
#include "processes.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

const char *const kLumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                              "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

double Now() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

std::vector<std::string> TempFilesIn(const std::string &dir) {
  std::vector<std::string> found;
  if (DIR *d = opendir(dir.c_str())) {
    while (struct dirent *e = readdir(d))
      if (std::string(e->d_name).find("{ZEL}") != std::string::npos) found.push_back(e->d_name);
    closedir(d);
  }
  return found;
}

class SaveKillTest : public FreedoomTest {
 protected:
  void SetUp() override {
    FreedoomTest::SetUp();
    if (IsSkipped()) return;
    WadBuilder patch;
    for (const char *level : {"E1M1", "E1M2"}) {
      patch.Add(level);
      for (const char *lump : kLumps) patch.Add(lump, LevelLump(iwad, level, lump));
    }
    patch.Add("MYNOTES", "notes that stay");
    original = patch.Bytes();
    ASSERT_EQ(system(("mkdir -p '" + dir + "/maps'").c_str()), 0);
    // Q saves with the rebuild, so that the save takes a while.
    WriteFileBytes(dir + "/events.txt",
                   "idle 10\nkey v\nmouse 320 200 0\nidle 10\nkey Ins\nidle 10\nkey q\nkey Enter\n"
                   "key y\nidle 30000\nkey Space\nidle 10\n");
    WriteFileBytes(dir + "/shell.txt", "e 1 1\nq\n");
  }

  // Starts zelh on the patch; the run's output goes to dir/out.txt.
  bool Start(ChildProcess *child) {
    std::string cmd = "cd '" + dir + "' && exec '" + std::string(ZEL_BUILD_DIR) + "/zelh' -w '" + iwad_path +
                      "' -pw maps/multi.wad < shell.txt";
    return child->Start({"sh", "-c", cmd}, {"ZEL_VIDEO=headless", "ZEL_EVENTS=" + dir + "/events.txt"},
                        dir + "/out.txt");
  }

  // The file after a run: the old one, or a whole new one with E1M1 edited.
  void ExpectOldOrNew(const std::string &context) {
    SCOPED_TRACE(context);
    std::string now = ReadFileBytes(dir + "/maps/multi.wad");
    ASSERT_FALSE(now.empty()) << "the file is gone";
    if (now == original) return;
    std::vector<WadEntry> entries = WadDirectory(now);
    ASSERT_EQ(entries.size(), 23u);
    for (const char *lump : kLumps)
      EXPECT_TRUE(LevelLump(now, "E1M2", lump) == LevelLump(original, "E1M2", lump)) << "E1M2 " << lump;
    EXPECT_EQ(entries.back().name, "MYNOTES");
    EXPECT_EQ(now.substr(entries.back().start, entries.back().size), "notes that stay");
    EXPECT_NE(LevelLump(now, "E1M1", "VERTEXES"), LevelLump(original, "E1M1", "VERTEXES"));
  }

  std::string original;
};

TEST_F(SaveKillTest, KilledAtAnyMomentTheFileIsThereOldOrNewAndNothingStays) {
  // How long a whole run takes here.
  WriteFileBytes(dir + "/maps/multi.wad", original);
  double begin = Now();
  {
    ChildProcess child;
    ASSERT_TRUE(Start(&child));
    int status = 0;
    ASSERT_TRUE(child.WaitExit(120, &status));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(dir + "/out.txt");
  }
  const double whole = Now() - begin;
  ExpectOldOrNew("a run to its end");
  ASSERT_NE(ReadFileBytes(dir + "/maps/multi.wad"), original) << "the run saved nothing";

  const int kMoments = 60;
  int old_files = 0, new_files = 0;
  for (int signal : {SIGKILL, SIGTERM}) {
    for (int n = 0; n < kMoments; n++) {
      const std::string context = std::string(signal == SIGKILL ? "SIGKILL" : "SIGTERM") + " at " + std::to_string(n) +
                                  "/" + std::to_string(kMoments);
      ASSERT_EQ(system(("rm -f '" + dir + "/maps/'*").c_str()), 0);
      WriteFileBytes(dir + "/maps/multi.wad", original);
      ChildProcess child;
      ASSERT_TRUE(Start(&child));
      const double at = whole * n / kMoments;
      const double started = Now();
      // Polled finely: the whole run takes a few tens of milliseconds.
      int status = 0;
      bool ended = false;
      while (!ended && Now() - started < at) {
        ended = waitpid(child.pid(), &status, WNOHANG) == child.pid();
        if (!ended) usleep(200);
      }
      if (!ended) {
        kill(child.pid(), signal);
        ASSERT_EQ(waitpid(child.pid(), &status, 0), child.pid()) << context;
      }
      if (signal == SIGTERM && WIFEXITED(status)) {
        // Caught: the run ends as a fatal error does, or ended on its own.
        EXPECT_TRUE(WEXITSTATUS(status) == 5 || WEXITSTATUS(status) == 0) << context;
        if (WEXITSTATUS(status) == 5) {
          EXPECT_NE(ReadFileBytes(dir + "/out.txt").find("Program Error: *** stopped by SIGTERM ***"),
                    std::string::npos)
              << context;
        }
      }
      ExpectOldOrNew(context);
      (ReadFileBytes(dir + "/maps/multi.wad") == original ? old_files : new_files)++;
      if (signal == SIGTERM) {
        EXPECT_TRUE(TempFilesIn(dir + "/maps").empty()) << context;
      }

      // The next start removes what a killed run left.
      RunResult next =
          RunProgram("zelh", {"-w", iwad_path, "-pw", "maps/multi.wad"}, "q\n", dir, {"ZEL_VIDEO=headless"});
      EXPECT_EQ(next.exit_code, 0) << context << next.output;
      EXPECT_TRUE(TempFilesIn(dir + "/maps").empty()) << context;
      EXPECT_TRUE(TempFilesIn(dir).empty()) << context;
    }
  }
  // The moments reach into the save: some runs were stopped before it.
  EXPECT_GT(old_files, 0);
  RecordProperty("old_files", old_files);
  RecordProperty("new_files", new_files);
}

}  // namespace

namespace {

// zelbsp stopped by SIGTERM or SIGINT at moments over its whole run, for
// one level and for --all: no temporary file beside the output, which is
// absent or whole.
TEST_F(SaveKillTest, ZelbspStoppedAtAnyMomentLeavesNoTemporaryFile) {
  ASSERT_EQ(system(("mkdir -p '" + dir + "/out'").c_str()), 0);
  WadBuilder two;
  for (const char *level : {"E1M1", "E1M2"}) {
    two.Add(level);
    for (const char *lump : kLumps) two.Add(lump, LevelLump(iwad, level, lump));
  }
  two.Write(dir + "/two.wad");
  const std::string out = dir + "/out/built.wad";
  const struct {
    const char *what;
    std::vector<std::string> args;
  } runs[] = {
      {"one level", {"-w", iwad_path, "E1M5", out}},
      {"--all", {"-w", iwad_path, "-pw", dir + "/two.wad", "--all", out}},
  };
  for (const auto &run : runs) {
    SCOPED_TRACE(run.what);
    std::vector<std::string> argv = {std::string(ZEL_BUILD_DIR) + "/zelbsp"};
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    ASSERT_EQ(system(("rm -f '" + dir + "/out/'*").c_str()), 0);
    // What a run killed outright left there (its process long gone) goes.
    WriteFileBytes(dir + "/out/{ZEL}999999999-AbCdEf", "left by a killed run");
    double begin = Now();
    {
      ChildProcess child;
      ASSERT_TRUE(child.Start(argv, {}, dir + "/zelbsp.txt"));
      int status = 0;
      ASSERT_TRUE(child.WaitExit(120, &status));
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(dir + "/zelbsp.txt");
    }
    const double whole = Now() - begin;
    const std::string built = ReadFileBytes(out);
    ASSERT_FALSE(built.empty());
    if (std::string(run.what) == "one level") {
      EXPECT_FALSE(FileExists(dir + "/out/{ZEL}999999999-AbCdEf"));
    }
    // --all runs several processes and takes longer: fewer moments.
    const int kMoments = std::string(run.what) == "--all" ? 12 : 30;
    int stopped = 0;
    for (int signal : {SIGTERM, SIGINT}) {
      for (int n = 0; n < kMoments; n++) {
        const std::string context = std::string(signal == SIGTERM ? "SIGTERM" : "SIGINT") + " at " + std::to_string(n);
        ASSERT_EQ(system(("rm -f '" + dir + "/out/'*").c_str()), 0);
        ChildProcess child;
        ASSERT_TRUE(child.Start(argv, {}, dir + "/zelbsp.txt"));
        const double started = Now(), at = whole * n / kMoments;
        int status = 0;
        bool ended = false;
        while (!ended && Now() - started < at) {
          ended = waitpid(child.pid(), &status, WNOHANG) == child.pid();
          if (!ended) usleep(200);
        }
        if (!ended) {
          kill(child.pid(), signal);
          ASSERT_EQ(waitpid(child.pid(), &status, 0), child.pid()) << context;
        }
        if (WIFSIGNALED(status)) stopped++;
        // The builds of --all end with the run that started them (they are
        // of its process group, which the child leads).
        if (std::string(run.what) == "--all") {
          EXPECT_TRUE(WaitFor(
              [&] { return system(("pgrep -g " + std::to_string(child.pid()) + " >/dev/null").c_str()) != 0; }, 20))
              << context;
        }
        // Nothing but the output, under any name.
        if (DIR *d = opendir((dir + "/out").c_str())) {
          while (struct dirent *e = readdir(d)) {
            std::string name = e->d_name;
            EXPECT_TRUE(name == "." || name == ".." || name == "built.wad") << context << ": " << name;
          }
          closedir(d);
        }
        std::string now = ReadFileBytes(out);
        EXPECT_TRUE(now.empty() || now == built) << context;
      }
    }
    EXPECT_GT(stopped, 0);
  }
}

}  // namespace
