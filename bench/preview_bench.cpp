// Frames of the 3-D preview's renderer on the largest Freedoom level (E1M5)
// from five spots (the player 1 start and four things spread over the
// level, each facing its angle), at the game's 320 x 200 and at 640 x 400,
// on one thread. items_per_second is frames per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "level/levels.h"
#include "level/swapmem.h"
#include "preview/camera.h"
#include "preview/gamegraphics.h"
#include "preview/renderer.h"
#include "preview/world.h"
#include "wad/wads.h"

namespace {

const char kIwad[] = "/usr/share/games/doom/freedoom1.wad";

struct Level {
  GameGraphics graphics;
  RenderWorld world;
  std::vector<ViewPoint> spots;
};

Level *Load(benchmark::State &state) {
  static Level *level = nullptr;
  if (level) return level;
  FILE *probe = fopen(kIwad, "rb");
  if (!probe) {
    state.SkipWithError("freedoom1.wad is not installed");
    return nullptr;
  }
  fclose(probe);
  InitSwap();
  OpenMainWad(kIwad);
  ReadLevelData(1, 5);
  level = new Level;
  LoadGameGraphics(&level->graphics);
  if (!BuildWorldFromLumps(&level->world, level->graphics, SpawnOptions{}).empty()) {
    state.SkipWithError("E1M5's nodes could not be read");
    return nullptr;
  }
  level->spots.push_back(CameraView(level->world, CameraAtPlayerStart(level->world)));
  for (int k = 1; k <= 4; k++) {
    const Thing &t = Things[NumThings * k / 5];
    Camera c = CameraAt(level->world, ToFixed(t.xpos), ToFixed(t.ypos));
    c.angle = ANG45 * (angle_t)(t.angle / 45);
    level->spots.push_back(CameraView(level->world, c));
  }
  return level;
}

void BM_PreviewFrame(benchmark::State &state) {
  Level *level = Load(state);
  if (!level) return;
  int width = (int)state.range(1), height = width * 5 / 8;
  PreviewRenderer renderer(width, height);
  std::vector<uint8_t> frame((size_t)width * height);
  const ViewPoint &spot = level->spots[state.range(0)];
  for (auto _ : state) {
    renderer.Render(level->world, level->graphics, spot, frame.data());
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("spot " + std::to_string(state.range(0)) + ", " + std::to_string(width) + "x" +
                 std::to_string(height));
}
BENCHMARK(BM_PreviewFrame)->ArgsProduct({{0, 1, 2, 3, 4}, {320, 640}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
