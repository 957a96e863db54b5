// The editor's full map redraw of the largest Freedoom level (E1M5) with the
// whole map in view in the 1024 x 768 mode, in each edit mode, against
// clearing the map area alone (the floor of any redraw).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "edit/drawmap.h"
#include "gfx/gfx.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "core/zel.h"
#include "wad/wads.h"

namespace {

const char kIwad[] = "/usr/share/games/doom/freedoom1.wad";

// Opens the screen and loads E1M5 once; false (the run skipped) without the WAD.
bool Prepare(benchmark::State &state) {
  static int ready = 0;
  if (ready) return ready > 0;
  FILE *probe = fopen(kIwad, "rb");
  if (!probe) {
    ready = -1;
    state.SkipWithError("freedoom1.wad is not installed");
    return false;
  }
  fclose(probe);
  setenv("ZEL_VIDEO", "headless", 1);
  setenv("ZEL_MOUSE", "0", 1);
  I_LoadScriptText("", "bench");
  InitSwap();
  OpenMainWad(kIwad);
  ReadLevelData(1, 5);
  VideoMode = 4;
  InitGfx();
  // The smallest scale at which the map area holds the whole map.
  int width = MapMaxX - MapMinX, height = MapMaxY - MapMinY;
  int areaw = ScrMaxX - 186, areah = ScrMaxY - 38;
  int scale = 1;
  while (width / scale > areaw || height / scale > areah) scale++;
  Scale = (int16_t)scale;
  CenterMapAroundCoords((int16_t)((MapMinX + MapMaxX) / 2), (int16_t)((MapMinY + MapMaxY) / 2));
  ready = 1;
  return true;
}

// Arg: the edit mode (1 Things, 2 LineDefs, 4 Vertices, 8 Sectors).
void BM_DrawMapE1M5(benchmark::State &state) {
  if (!Prepare(state)) return;
  const int16_t mode = (int16_t)state.range(0);
  for (auto _ : state) {
    DrawMap(mode, 0);
    benchmark::DoNotOptimize(I_ScreenPixel(ScrCenterX, ScrCenterY));
  }
  state.counters["scale"] = Scale;
  state.counters["linedefs"] = NumLineDefs;
  state.counters["things"] = NumThings;
}
BENCHMARK(BM_DrawMapE1M5)
    ->ArgName("mode")
    ->Arg(KIND_THING)
    ->Arg(KIND_LINEDEF)
    ->Arg(KIND_VERTEX)
    ->Arg(KIND_SECTOR)
    ->Unit(benchmark::kMicrosecond);

// With the 64-unit grid, as most levels are edited.
void BM_DrawMapE1M5Grid64(benchmark::State &state) {
  if (!Prepare(state)) return;
  for (auto _ : state) {
    DrawMap(KIND_VERTEX, 64);
    benchmark::DoNotOptimize(I_ScreenPixel(ScrCenterX, ScrCenterY));
  }
}
BENCHMARK(BM_DrawMapE1M5Grid64)->Unit(benchmark::kMicrosecond);

// The floor: the map area cleared, as DrawMap's first step does.
void BM_ClearMapArea(benchmark::State &state) {
  if (!Prepare(state)) return;
  for (auto _ : state) {
    I_SetViewport(0, 19, ScrMaxX - 186, ScrMaxY - 19, 1);
    ClearScreen();
    I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
    benchmark::DoNotOptimize(I_ScreenPixel(ScrCenterX, ScrCenterY));
  }
}
BENCHMARK(BM_ClearMapArea)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
