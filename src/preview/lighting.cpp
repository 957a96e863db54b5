// Light through the COLORMAP: 16 light levels, each darkening with distance
// (floors and ceilings by their depth, walls and sprites by their scale),
// with the game's own tables.
#include "preview/render_state.h"

namespace {
const int DISTMAP = 2;
const int GAMEWIDTH = 320;  // the game's frame width the light falloff is tuned to
}  // namespace

void RenderState::SetupLights() {
  const uint8_t *colormaps = graphics->colormaps.data();
  if (lighttables_of == colormaps) return;
  for (int i = 0; i < LIGHTLEVELS; i++) {
    int startmap = ((LIGHTLEVELS - 1 - i) * 2) * NUMCOLORMAPS / LIGHTLEVELS;
    for (int j = 0; j < MAXLIGHTZ; j++) {
      int scale = FixedDiv(GAMEWIDTH / 2 * FRACUNIT, (j + 1) << LIGHTZSHIFT);
      scale >>= LIGHTSCALESHIFT;
      int level = startmap - scale / DISTMAP;
      if (level < 0) level = 0;
      if (level >= NUMCOLORMAPS) level = NUMCOLORMAPS - 1;
      zlight[i][j] = colormaps + level * 256;
    }
    for (int j = 0; j < MAXLIGHTSCALE; j++) {
      int level = startmap - j * GAMEWIDTH / width / DISTMAP;
      if (level < 0) level = 0;
      if (level >= NUMCOLORMAPS) level = NUMCOLORMAPS - 1;
      scalelight[i][j] = colormaps + level * 256;
    }
  }
  lighttables_of = colormaps;
}

const uint8_t *const *RenderState::WallLights(const RSeg &seg, const RSector &sector) const {
  int lightnum = (sector.lightlevel >> LIGHTSEGSHIFT);
  // Walls along the map's axes are shaded a step apart, for contrast.
  if (seg.v1.y == seg.v2.y)
    lightnum--;
  else if (seg.v1.x == seg.v2.x)
    lightnum++;
  if (lightnum < 0) lightnum = 0;
  if (lightnum >= LIGHTLEVELS) lightnum = LIGHTLEVELS - 1;
  return scalelight[lightnum];
}
