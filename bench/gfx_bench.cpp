// Drawing speed of the map display's work: clearing the map area and
// drawing 7,000 map lines in the 1024 x 768 mode, one frame per iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "gfx/gfx.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "core/zel.h"

namespace {

struct MapLine {
  int16_t x0, y0, x1, y1;
};

// A level-sized spread of short lines, the same every run.
std::vector<MapLine> MakeLines(int count) {
  std::vector<MapLine> lines;
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return (int)((seed >> 8) % (uint32_t)range);
  };
  for (int i = 0; i < count; i++) {
    int16_t x = (int16_t)(next(8192) - 4096), y = (int16_t)(next(8192) - 4096);
    lines.push_back({x, y, (int16_t)(x + next(513) - 256), (int16_t)(y + next(513) - 256)});
  }
  return lines;
}

void OpenScreen() {
  static bool open = false;
  if (open) return;
  setenv("ZEL_VIDEO", "headless", 1);
  setenv("ZEL_MOUSE", "0", 1);
  I_LoadScriptText("", "bench");
  VideoMode = 4;
  InitGfx();
  open = true;
}

// Scale 12 shows the whole map; scale 1 shows a small part of it, so most
// lines are clipped away.
void BM_ClearAndDraw7000MapLines(benchmark::State &state) {
  OpenScreen();
  static const std::vector<MapLine> lines = MakeLines(7000);
  Scale = (int16_t)state.range(0);
  OrigX = OrigY = 0;
  for (auto _ : state) {
    I_SetViewport(0, 19, ScrMaxX - 186, ScrMaxY - 19, 1);
    ClearScreen();
    SetColor(WHITE);
    for (const MapLine &l : lines) DrawMapLine(l.x0, l.y0, l.x1, l.y1);
    I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 1);
    benchmark::DoNotOptimize(I_ScreenPixel(ScrCenterX, ScrCenterY));
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)lines.size());
}
BENCHMARK(BM_ClearAndDraw7000MapLines)->Arg(12)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Panel3DAndText(benchmark::State &state) {
  OpenScreen();
  for (auto _ : state) {
    DrawScreenBox3D(100, 100, 500, 400);
    SetColor(BLACK);
    for (int i = 0; i < 28; i++) DrawScreenText(110, (int16_t)(110 + i * 10), "Line %d of a panel of text", i);
    benchmark::DoNotOptimize(I_ScreenPixel(110, 110));
  }
}
BENCHMARK(BM_Panel3DAndText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
