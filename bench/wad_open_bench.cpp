// Opening freedoom1.wad with a patch WAD and listing the master directory,
// against reading the same file with cat, in one run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wad/wads.h"
#include "wad/wadutils.h"

namespace {

const char kIwad[] = "/usr/share/games/doom/freedoom1.wad";

std::string PatchPath() {
  static std::string path;
  if (path.empty()) {
    path = "/tmp/zelbench." + std::to_string(getpid()) + ".wad";
    // A one-level patch: E1M1 and its ten lumps, as the editor saves them.
    FILE *f = fopen(path.c_str(), "wb");
    const char *names[] = {"E1M1",     "THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                           "SSECTORS", "NODES",  "SECTORS",  "REJECT",   "BLOCKMAP"};
    int32_t header[3] = {0, 11, 12};
    memcpy(header, "PWAD", 4);
    fwrite(header, 4, 3, f);
    for (const char *n : names) {
      int32_t entry[2] = {12, 0};
      char name[8] = {0};
      memcpy(name, n, strlen(n));  // every name here is at most 8 characters
      fwrite(entry, 4, 2, f);
      fwrite(name, 1, 8, f);
    }
    fclose(f);
  }
  return path;
}

void BM_OpenAndListMaster(benchmark::State &state) {
  std::string patch = PatchPath();
  FILE *sink = fopen("/dev/null", "w");
  FILE *saved = stdout;
  for (auto _ : state) {
    stdout = sink;  // the open operations announce themselves
    OpenMainWad(kIwad);
    OpenPatchWad(patch.c_str());
    CloseUnusedWadFiles();
    ListMasterDirectory(sink);
    CloseWadFiles();
    stdout = saved;
  }
  fclose(sink);
}
BENCHMARK(BM_OpenAndListMaster)->Unit(benchmark::kMillisecond);

void BM_CatTheSameFile(benchmark::State &state) {
  std::string cmd = std::string("cat ") + kIwad + " > /dev/null";
  for (auto _ : state) {
    if (system(cmd.c_str()) != 0) state.SkipWithError("cat failed");
  }
}
BENCHMARK(BM_CatTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
