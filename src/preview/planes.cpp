// Floors and ceilings: the columns a wall leaves open are collected in
// visplanes (one per height, flat and light), then drawn as horizontal
// spans of the flat, or as sky columns.
#include <cstdlib>

#include "preview/render_state.h"

namespace {
const int ANGLETOSKYSHIFT = 22;  // the sky wraps four times around the circle
const fixed_t SKYTEXTUREMID = 100 * FRACUNIT;
}  // namespace

int RenderState::NewPlane(fixed_t height, int picnum, int lightlevel) {
  // The game has a fixed number of visplanes; the preview keeps going.
  if (lastvisplane == (int)visplanes.size()) visplanes.emplace_back();
  Visplane &pl = visplanes[lastvisplane];
  pl.height = height;
  pl.picnum = picnum;
  pl.lightlevel = lightlevel;
  pl.minx = width;
  pl.maxx = -1;
  pl.top.assign(width + 2, kPlaneUnset);
  pl.bottom.assign(width + 2, 0);
  return lastvisplane++;
}

int RenderState::FindPlane(fixed_t height, int picnum, int lightlevel) {
  if (picnum == graphics->skyflatnum) {
    height = 0;  // all skies are one plane
    lightlevel = 0;
  }
  for (int i = 0; i < lastvisplane; i++) {
    const Visplane &check = visplanes[i];
    if (height == check.height && picnum == check.picnum && lightlevel == check.lightlevel) return i;
  }
  return NewPlane(height, picnum, lightlevel);
}

int RenderState::CheckPlane(int plane, int start, int stop) {
  Visplane &pl = visplanes[plane];
  int intrl, intrh, unionl, unionh;
  if (start < pl.minx) {
    intrl = pl.minx;
    unionl = start;
  } else {
    unionl = pl.minx;
    intrl = start;
  }
  if (stop > pl.maxx) {
    intrh = pl.maxx;
    unionh = stop;
  } else {
    unionh = pl.maxx;
    intrh = stop;
  }
  int x;
  for (x = intrl; x <= intrh; x++)
    if (pl.top[x + 1] != kPlaneUnset) break;
  if (x > intrh) {
    // No column of the range is taken: the plane grows to cover it.
    pl.minx = unionl;
    pl.maxx = unionh;
    return plane;
  }
  fixed_t height = pl.height;
  int picnum = pl.picnum, lightlevel = pl.lightlevel;
  int fresh = NewPlane(height, picnum, lightlevel);
  visplanes[fresh].minx = start;
  visplanes[fresh].maxx = stop;
  return fresh;
}

void RenderState::MapPlane(int y, int x1, int x2) {
  fixed_t distance, xstep, ystep;
  if (planeheight != cachedheight[y]) {
    cachedheight[y] = planeheight;
    distance = cacheddistance[y] = FixedMul(planeheight, yslope[y]);
    xstep = cachedxstep[y] = FixedMul(distance, basexscale);
    ystep = cachedystep[y] = FixedMul(distance, baseyscale);
  } else {
    distance = cacheddistance[y];
    xstep = cachedxstep[y];
    ystep = cachedystep[y];
  }
  fixed_t length = FixedMul(distance, distscale[x1]);
  angle_t angle = (viewangle + xtoviewangle[x1]) >> ANGLETOFINESHIFT;
  fixed_t xfrac = viewx + FixedMul(finecosine[angle], length);
  fixed_t yfrac = -viewy - FixedMul(finesine[angle], length);
  int index = distance >> LIGHTZSHIFT;
  if (index >= MAXLIGHTZ) index = MAXLIGHTZ - 1;
  DrawSpan(y, x1, x2, xfrac, yfrac, xstep, ystep, planesource, planezlight[index]);
}

void RenderState::MakeSpans(int x, int t1, int b1, int t2, int b2) {
  // Spans of the previous column that end here are drawn; those that
  // begin here are started.
  while (t1 < t2 && t1 <= b1) {
    MapPlane(t1, spanstart[t1], x - 1);
    t1++;
  }
  while (b1 > b2 && b1 >= t1) {
    MapPlane(b1, spanstart[b1], x - 1);
    b1--;
  }
  while (t2 < t1 && t2 <= b2) {
    spanstart[t2] = x;
    t2++;
  }
  while (b2 > b1 && b2 >= t2) {
    spanstart[b2] = x;
    b2--;
  }
}

void RenderState::DrawPlanes() {
  const GameGraphics &g = *graphics;
  for (int i = 0; i < lastvisplane; i++) {
    Visplane &pl = visplanes[i];
    if (pl.minx > pl.maxx) continue;
    if (pl.picnum == g.skyflatnum) {
      // The sky is drawn at full brightness, one texture column per angle.
      fixed_t iscale = FixedDiv(FRACUNIT, FRACUNIT * width / 320);
      const uint8_t *colormap = g.colormaps.data();
      for (int x = pl.minx; x <= pl.maxx; x++) {
        int yl = pl.top[x + 1], yh = pl.bottom[x + 1];
        if (yl == kPlaneUnset || yl > yh) continue;
        int angle = (int)((viewangle + xtoviewangle[x]) >> ANGLETOSKYSHIFT);
        DrawColumn(x, yl, yh, SKYTEXTUREMID + (look * iscale), iscale,
                   TextureColumn(*graphics, world->skytexture, angle), colormap);
      }
      continue;
    }
    // An unknown flat is drawn with the first one, as something must fill
    // the space.
    int pic = pl.picnum >= 0 && pl.picnum < (int)g.flats.size() ? pl.picnum : 0;
    if (g.flats.empty()) continue;
    planesource = g.flats[pic]->bytes.data();
    planeheight = std::abs(pl.height - viewz);
    int light = pl.lightlevel >> LIGHTSEGSHIFT;
    if (light >= LIGHTLEVELS) light = LIGHTLEVELS - 1;
    if (light < 0) light = 0;
    planezlight = zlight[light];
    pl.top[pl.maxx + 2] = kPlaneUnset;
    pl.top[pl.minx] = kPlaneUnset;
    for (int x = pl.minx; x <= pl.maxx + 1; x++) MakeSpans(x, pl.top[x], pl.bottom[x], pl.top[x + 1], pl.bottom[x + 1]);
  }
}
