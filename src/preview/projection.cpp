// The view tables of the game's projection: a 90-degree field of view across
// the frame's width, the screen column of every fine angle and back, and the
// slopes the floor and ceiling spans use.
#include <cstdlib>

#include "preview/render_state.h"

namespace {
const int FIELDOFVIEW = 2048;  // fine angles across the view: a quarter turn
}

void RenderState::SetupView(int w, int h, int lookrows) {
  InitFixedTables();
  width = w;
  height = h;
  look = lookrows;
  centerx = w / 2;
  centery = h / 2 + lookrows;
  centerxfrac = ToFixed(centerx);
  centeryfrac = ToFixed(centery);
  projection = centerxfrac;

  viewangletox.assign(FINEANGLES / 2, 0);
  fixed_t focallength = FixedDiv(centerxfrac, finetangent[FINEANGLES / 4 + FIELDOFVIEW / 2]);
  for (int i = 0; i < FINEANGLES / 2; i++) {
    int t;
    if (finetangent[i] > FRACUNIT * 2) {
      t = -1;
    } else if (finetangent[i] < -FRACUNIT * 2) {
      t = w + 1;
    } else {
      t = FixedMul(finetangent[i], focallength);
      t = (centerxfrac - t + FRACUNIT - 1) >> FRACBITS;
      if (t < -1)
        t = -1;
      else if (t > w + 1)
        t = w + 1;
    }
    viewangletox[i] = t;
  }
  // The angle of each column is that of the smallest fine angle that maps
  // onto it or to its left.
  xtoviewangle.assign(w + 1, 0);
  for (int x = 0; x <= w; x++) {
    int i = 0;
    while (viewangletox[i] > x) i++;
    xtoviewangle[x] = ((angle_t)i << ANGLETOFINESHIFT) - ANG90;
  }
  for (int i = 0; i < FINEANGLES / 2; i++) {
    if (viewangletox[i] == -1)
      viewangletox[i] = 0;
    else if (viewangletox[i] == w + 1)
      viewangletox[i] = w;
  }
  clipangle = xtoviewangle[0];

  yslope.assign(h, 0);
  for (int i = 0; i < h; i++) {
    fixed_t dy = ToFixed(i - centery) + FRACUNIT / 2;
    dy = std::abs(dy);
    yslope[i] = FixedDiv((w / 2) * FRACUNIT, dy);
  }
  distscale.assign(w, 0);
  for (int i = 0; i < w; i++) {
    fixed_t cosadj = std::abs(finecosine[xtoviewangle[i] >> ANGLETOFINESHIFT]);
    distscale[i] = FixedDiv(FRACUNIT, cosadj);
  }

  floorclip.assign(w, 0);
  ceilingclip.assign(w, 0);
  screenheightarray.assign(w, h);
  negonearray.assign(w, -1);
  spanstart.assign(h, 0);
  cachedheight.assign(h, 0);
  cacheddistance.assign(h, 0);
  cachedxstep.assign(h, 0);
  cachedystep.assign(h, 0);
  lighttables_of = nullptr;
}
