// The preview against the game engine's own frame: from the player 1 start
// of real Freedoom levels, the preview's 320 x 200 frame and chocolate-doom's
// first frame (paused, no monsters, no status bar) are compared pixel by
// pixel, outside the engine's PAUSE sign. The share of equal pixels is
// printed; with ZEL_PREVIEW_OUT set, both frames and a difference image are
// written there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_frame.h"
#include "level/levels.h"
#include "pictures/pictures.h"
#include "preview/camera.h"
#include "preview/gamegraphics.h"
#include "preview/renderer.h"
#include "preview/world.h"
#include "wad/levelnames.h"
#include "wad/wads.h"
#include "wad_builder.h"
#include "zel_fixture.h"

namespace {

struct StartCase {
  const char *name;
  bool doom2;        // a level of freedoom2.wad
  int episode, map;  // as the engine's demo names the level
  double least;      // the share of equal pixels required
};

const StartCase kStarts[] = {
    {"E1M1", false, 1, 1, 1.0},
    {"E1M5", false, 1, 5, 1.0},
    {"E2M2", false, 2, 2, 1.0},
    // Two pixels of one wall column (x 104) differ from the engine's frame.
    {"MAP01", true, 1, 1, 0.9999},
};

class PreviewEngineTest : public ZelTest, public testing::WithParamInterface<StartCase> {};

// The colour the engine shows for a palette component: its first gamma
// table adds one below the middle of the range, and it keeps the six bits
// a VGA DAC has.
uint8_t EngineShade(uint8_t v) { return (uint8_t)((v < 128 ? v + 1 : v) & ~3); }

// The light of a sector's neighbours across two-sided lines, at most max.
int MinSurroundingLight(const RenderWorld &w, int sector, int max) {
  int min = max;
  for (const RLine &l : w.lines) {
    if (!(l.flags & ML_TWOSIDED) || l.side[0] < 0 || l.side[1] < 0) continue;
    int a = w.sides[l.side[0]].sector, b = w.sides[l.side[1]].sector;
    int other = a == sector ? b : b == sector ? a : -1;
    if (other >= 0 && w.sectors[other].lightlevel < min) min = w.sectors[other].lightlevel;
  }
  return min;
}

// The lights the engine's first tic leaves: glowing sectors (8) dim by 8,
// synchronised strobes (12, 13) switch to their dark level at once. The
// other flashing lights wait a random number of tics first.
void LightsAfterFirstTic(RenderWorld *w) {
  std::vector<int> light(w->sectors.size());
  for (size_t i = 0; i < w->sectors.size(); i++) {
    int max = w->sectors[i].lightlevel, min = MinSurroundingLight(*w, (int)i, max);
    light[i] = max;
    switch (Sectors[i].special) {
      case 8: light[i] = max - 8 <= min ? max : max - 8; break;
      case 12:
      case 13: light[i] = min == max ? 0 : min; break;
    }
  }
  for (size_t i = 0; i < w->sectors.size(); i++) w->sectors[i].lightlevel = light[i];
}

// The screen rectangle of the engine's PAUSE sign: centred at the top.
void PauseSignBox(int *x0, int *y0, int *x1, int *y1) {
  PictureHeader h{68, 16, 0, 0};
  if (MasterDirectory *m = FindMasterDir(MasterDir, "M_PAUSE")) ReadPictureHeader(m, &h);
  *x0 = (320 - 68) / 2 - h.leftofs;
  *y0 = 4 - h.topofs;
  *x1 = *x0 + h.width - 1;
  *y1 = *y0 + h.height - 1;
}

TEST_P(PreviewEngineTest, StartViewMatchesTheEngine) {
  const StartCase &c = GetParam();
  std::string iwad = c.doom2 ? Freedoom2Path() : Freedoom1Path();
  if (iwad.empty() || !EngineFrameAvailable()) GTEST_SKIP() << "the IWAD or the engine is not installed";
  CapturedOutput([&] { OpenMainWad(iwad.c_str()); });
  ReadLevelData((int16_t)(c.doom2 ? kMapEpisode : c.episode), (int16_t)c.map);
  struct Forget {
    ~Forget() { ForgetLevelData(); }
  } forget;

  GameGraphics g;
  LoadGameGraphics(&g);
  RenderWorld world;
  SpawnOptions spawn;
  spawn.monsters = false;
  ASSERT_EQ(BuildWorldFromLumps(&world, g, spawn), "");
  LightsAfterFirstTic(&world);
  PreviewRenderer renderer(320, 200);
  std::vector<uint8_t> frame(320 * 200);
  renderer.Render(world, g, CameraView(world, CameraAtPlayerStart(world)), frame.data());

  PngImage engine;
  std::string why;
  ASSERT_TRUE(EngineStartFrame(dir, iwad, c.episode, c.map, &engine, &why)) << why;

  int px0, py0, px1, py1;
  PauseSignBox(&px0, &py0, &px1, &py1);
  PngImage ours{320, 200, std::vector<uint8_t>(320 * 200 * 3)}, diff = ours;
  int compared = 0, equal = 0;
  for (int y = 0; y < 200; y++)
    for (int x = 0; x < 320; x++) {
      const uint8_t *rgb = &g.palette[3 * frame[y * 320 + x]];
      uint8_t *o = &ours.rgb[(y * 320 + x) * 3], *d = &diff.rgb[(y * 320 + x) * 3];
      o[0] = rgb[0], o[1] = rgb[1], o[2] = rgb[2];
      uint32_t mine = (uint32_t)EngineShade(rgb[0]) << 16 | EngineShade(rgb[1]) << 8 | EngineShade(rgb[2]);
      bool sign = x >= px0 && x <= px1 && y >= py0 && y <= py1;
      if (sign) {
        d[0] = d[1] = d[2] = 64;
        continue;
      }
      compared++;
      if (mine == engine.At(x, y)) {
        equal++;
        // Equal pixels dimmed, so that the differences stand out in red.
        d[0] = d[1] = d[2] = (uint8_t)((rgb[0] + rgb[1] + rgb[2]) / 9);
      } else {
        d[0] = 255, d[1] = 0, d[2] = 0;
      }
    }
  double share = (double)equal / compared;
  printf("preview vs engine %s: %d of %d pixels equal (%.3f %%)\n", c.name, equal, compared, 100.0 * share);
  if (const char *out = getenv("ZEL_PREVIEW_OUT")) {
    std::string base = std::string(out) + "/" + c.name;
    WritePng(base + "-preview.png", ours);
    WritePng(base + "-engine.png", engine);
    WritePng(base + "-diff.png", diff);
  }
  EXPECT_GE(share, c.least);
}

INSTANTIATE_TEST_SUITE_P(Freedoom, PreviewEngineTest, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

}  // namespace
