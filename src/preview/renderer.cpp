// One frame: set up the view, walk the tree drawing walls and collecting
// planes and sprites, then draw the planes and the masked things.
#include "preview/renderer.h"

#include <cstring>

#include "preview/render_state.h"

// Draws one frame into the caller's buffer, keeping tables and working lists in a RenderState that
// lives as long as the renderer. The constructor prepares the tables and aims the probe at the
// centre. Render resets the frame's lists before the tree walk, and the planes and masked things
// must follow that walk because they draw what it collected. Probe returns the hit kept in the
// same state.
PreviewRenderer::PreviewRenderer(int width, int height) : state_(new RenderState) {
  state_->SetupView(width, height, 0);
  state_->probex = width / 2;
  state_->probey = height / 2;
}

PreviewRenderer::~PreviewRenderer() = default;

void PreviewRenderer::SetProbe(int x, int y) {
  state_->probex = x;
  state_->probey = y;
}

const ViewHit &PreviewRenderer::Probe() const { return state_->hit; }

int PreviewRenderer::Width() const { return state_->width; }
int PreviewRenderer::Height() const { return state_->height; }

void PreviewRenderer::Render(const RenderWorld &world, GameGraphics &graphics, const ViewPoint &view, uint8_t *frame) {
  RenderState &s = *state_;
  // The tables depend on the horizon, so they are rebuilt only when it moves.
  if (view.look != s.look) s.SetupView(s.width, s.height, view.look);
  s.world = &world;
  s.graphics = &graphics;
  s.frame = frame;
  s.SetupLights();
  memset(frame, 0, (size_t)s.width * s.height);
  if (world.subsectors.empty() || graphics.colormaps.empty()) return;

  s.viewx = view.x;
  s.viewy = view.y;
  s.viewz = view.z;
  s.viewangle = view.angle;
  s.viewsin = finesine[view.angle >> ANGLETOFINESHIFT];
  s.viewcos = finecosine[view.angle >> ANGLETOFINESHIFT];
  s.validcount++;
  s.hit = ViewHit{};
  // Sector marks from another renderer's frames must not match ours.
  for (const RSector &sec : world.sectors) const_cast<RSector &>(sec).validcount = 0;

  // Two sentinels cover everything left of column 0 and right of the last column, so the list is
  // never empty.
  s.solidsegs.assign({ClipRange{-0x7fffffff, -1}, ClipRange{s.width, 0x7fffffff}});
  s.newend = 2;
  s.drawsegs.clear();
  s.vissprites.clear();
  for (int x = 0; x < s.width; x++) {
    // Rows strictly between the two clip values are open, so height and -1 leave the whole column
    // free.
    s.floorclip[x] = s.height;
    s.ceilingclip[x] = -1;
  }
  s.lastvisplane = 0;
  s.lastopening = s.width + 1;
  if ((int)s.openings.size() < 8 * s.width) s.openings.resize(8 * s.width);
  std::fill(s.cachedheight.begin(), s.cachedheight.end(), 0);
  angle_t angle = (s.viewangle - ANG90) >> ANGLETOFINESHIFT;
  s.basexscale = FixedDiv(finecosine[angle], s.centerxfrac);
  s.baseyscale = -FixedDiv(finesine[angle], s.centerxfrac);

  // The last node is the root of the tree.
  s.RenderBSPNode((int)world.nodes.size() - 1);
  s.DrawPlanes();
  s.DrawMasked();
}
