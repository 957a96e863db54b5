// Loading the largest Freedoom level (E1M5) into the level tables, against
// reading its five table lumps raw from the open main WAD.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "level/levels.h"
#include "level/swapmem.h"
#include "wad/wads.h"

namespace {

const char kIwad[] = "/usr/share/games/doom/freedoom1.wad";

bool OpenIwad(benchmark::State &state) {
  if (MasterDir) return true;
  FILE *probe = fopen(kIwad, "rb");
  if (!probe) {
    state.SkipWithError("freedoom1.wad is not installed");
    return false;
  }
  fclose(probe);
  InitSwap();
  OpenMainWad(kIwad);
  return true;
}

void BM_ReadLevelData(benchmark::State &state) {
  if (!OpenIwad(state)) return;
  for (auto _ : state) {
    ReadLevelData(1, 5);
    benchmark::DoNotOptimize(LineDefs);
    ForgetLevelData();
  }
}
BENCHMARK(BM_ReadLevelData)->Unit(benchmark::kMicrosecond);

// The floor: each lump the loader reads, read whole into a buffer.
void BM_ReadLumpsRaw(benchmark::State &state) {
  if (!OpenIwad(state)) return;
  MasterDirectory *marker = FindMasterDir(MasterDir, "E1M5");
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    for (const char *name : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SECTORS"}) {
      MasterDirectory *lump = FindMasterDir(marker, name);
      if ((size_t)lump->dir.size > buffer.size()) buffer.resize(lump->dir.size);
      ReadWadEntry(lump, buffer.data());
    }
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_ReadLumpsRaw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
