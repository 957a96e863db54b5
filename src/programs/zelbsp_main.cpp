// zelbsp: rebuilds one level's nodes, reject table and blockmap from the
// command line, loading the level as the editor does and writing the file
// that saving with a rebuild writes.
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "level/levels.h"
#include "edit/testplay.h"
#include "vocab/games.h"
#include "core/memory.h"
#include "nodes/nodes.h"
#include "nodes/nodes_blockmap.h"
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_progress.h"
#include "nodes/nodes_threads.h"
#include "nodes/nodes_wad.h"
#include "level/savetemp.h"
#include "platform/dosfile.h"
#include "platform/printable.h"
#include "platform/tempfiles.h"
#include "platform/termsignals.h"
#include "level/swapmem.h"
#include "wad/levelnames.h"
#include "wad/wads.h"
#include "core/zel.h"

namespace {

void Usage() {
  fprintf(stderr,
          "usage: zelbsp -w MAIN.WAD [-pw PATCH.WAD ...] EXMY OUTPUT.WAD [--play] [OPTIONS]\n"
          "       zelbsp -w MAIN.WAD [-pw PATCH.WAD ...] --all OUTPUT.WAD [--strict] [OPTIONS]\n"
          "  Rebuilds the nodes, reject table and blockmap of level EXMY (or MAPXX) and\n"
          "  writes the level as a one-level PWAD. --play then starts the game\n"
          "  engine (ZEL_TEST_ENGINE, else chocolate-doom, crispy-doom, dsda-doom\n"
          "  or prboom-plus) on that level and waits for it.\n"
          "  --all rebuilds every level of the patch WADs (of the main WAD without\n"
          "  -pw) into one file that keeps all their other entries; a level that\n"
          "  fails keeps its old lumps (--strict: nothing is written then).\n"
          "  --vanilla refuses a level that needs extended nodes; --pack-blockmap\n"
          "  writes identical blockmap lists once.\n");
}

// Ctrl-C stops the build as a confirmed abort would, so no partial file stays.

}  // namespace

int main(int argc, char **argv) {
  const char *main_wad = nullptr;
  std::vector<std::string> patches;
  std::vector<const char *> positional;
  bool play = false, all = false, strict = false;
  for (int n = 1; n < argc; n++) {
    if (strcmp(argv[n], "--play") == 0) {
      play = true;
    } else if (strcmp(argv[n], "--all") == 0) {
      all = true;
    } else if (strcmp(argv[n], "--strict") == 0) {
      strict = true;
    } else if (strcmp(argv[n], "--vanilla") == 0) {
      bsp_extended_nodes = false;
    } else if (strcmp(argv[n], "--pack-blockmap") == 0) {
      bsp_pack_blockmap = 1;
    } else if (strcmp(argv[n], "-w") == 0 && n + 1 < argc) {
      main_wad = argv[++n];
    } else if (strcmp(argv[n], "-pw") == 0 && n + 1 < argc) {
      patches.push_back(argv[++n]);
    } else if (argv[n][0] == '-' && argv[n][1] != '\0') {
      fprintf(stderr, "zelbsp: unknown or incomplete option \"%s\"\n", argv[n]);
      Usage();
      return 2;
    } else {
      positional.push_back(argv[n]);
    }
  }
  int16_t episode = 0, mission = 0;
  if (!main_wad || positional.size() != (all ? 1u : 2u) || (all && play) || (strict && !all)) {
    Usage();
    return 2;
  }
  // A signal at any moment removes the files being written and ends the run.
  I_CatchTerminationSignals(I_SignalMode::kImmediate);
  if (all) {
    Quiet = Quieter = 1;
    char *found = LocateMainWad(main_wad);
    WadRebuild job;
    job.main_wad = found ? found : main_wad;
    if (found) FreeMemory(found);
    job.patches = patches;
    std::string why;
    job.output = I_ResolvePath(positional[0], &why);
    if (job.output.empty()) {
      fprintf(stderr, "zelbsp: cannot write \"%s\": %s\n", EscapedName(positional[0]).c_str(), why.c_str());
      return 1;
    }
    job.strict = strict;
    job.jobs = BspThreads();
    return RebuildWadLevels(job);
  }
  if (!ParseLevelName(positional[0], &episode, &mission)) {
    fprintf(stderr, "zelbsp: \"%s\" is not a level name such as E1M1 or MAP01\n", positional[0]);
    return 2;
  }
  const char *output = positional[1];

  // A command-line tool: fatal errors are told in text, without the speaker.
  Quiet = Quieter = 1;
  InitSwap();
  char *found = LocateMainWad(main_wad);
  OpenMainWad(found ? found : main_wad);
  if (found) FreeMemory(found);
  for (std::string &name : patches) OpenPatchWad(name.c_str());
  CloseUnusedWadFiles();
  ReadLevelData(episode, mission);
  // --play picks the engine the level's game needs.
  Game = ChooseLevelGame();

  // Built beside the target and renamed over it, as saving does, so that a
  // failed build never leaves a half-written file under the target's name.
  std::string why;
  std::string target = I_ResolvePath(output, &why);
  if (target.empty()) {
    fprintf(stderr, "zelbsp: cannot write \"%s\": %s\n", EscapedName(output).c_str(), why.c_str());
    ForgetLevelData();
    CloseWadFiles();
    return 1;
  }
  // What a run killed outright left beside the output goes first.
  I_RemoveStaleTempFiles(SaveDirectoryOf(target.c_str()).c_str());
  std::string temp = MakeSaveTempFile(target.c_str());
  if (temp.empty()) {
    fprintf(stderr, "zelbsp: no temporary file could be created beside \"%s\"\n", EscapedName(target.c_str()).c_str());
    ForgetLevelData();
    CloseWadFiles();
    return 1;
  }
  bsp_reporter = &BspTextReporter;
  bsp_target_name = output;
  // The output takes its name before the build says it is saved.
  auto place = [&]() {
    if (rename(temp.c_str(), target.c_str()) == 0) return std::string();
    return "zelbsp: could not rename \"" + EscapedName(temp.c_str()) + "\" to \"" + EscapedName(target.c_str()) + "\"";
  };
  int16_t result = BSP_BuildPWADAs(episode, mission, temp.c_str(), &BspTextReporter, output, place);
  int exit_code = 0;
  if (result != 0) {
    RemoveSaveTempFile(temp);
    exit_code = 1;
  } else if (ForgetSaveTempFile(temp), play) {
    TestPlayProblem problem;
    if (!PlayLevelFile(target.c_str(), episode, mission, &problem)) {
      fprintf(stderr, "zelbsp: %s %s\n", problem.what.c_str(), problem.detail.c_str());
      exit_code = 1;
    }
  }
  ForgetLevelData();
  CloseWadFiles();
  return exit_code;
}
