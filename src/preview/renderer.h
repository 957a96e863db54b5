// The preview's renderer: the game's own software renderer rules (BSP walk
// front to back, wall columns, visplanes drawn as spans, masked middle
// textures and sprites, COLORMAP light with distance) into an indexed frame.
#ifndef ZEL_PREVIEW_RENDERER_H
#define ZEL_PREVIEW_RENDERER_H

#include <cstdint>
#include <memory>

#include "preview/fixedmath.h"
#include "preview/gamegraphics.h"
#include "preview/viewhit.h"
#include "preview/world.h"

struct ViewPoint {
  fixed_t x, y, z;
  angle_t angle;
  int look = 0;  // rows the horizon is moved down (positive: looking up)
};

struct RenderState;

class PreviewRenderer {
 public:
  // A frame of width x height; 320 x 200 is the game's own.
  PreviewRenderer(int width, int height);
  ~PreviewRenderer();
  PreviewRenderer(const PreviewRenderer &) = delete;
  PreviewRenderer &operator=(const PreviewRenderer &) = delete;

  int Width() const;
  int Height() const;
  // Draws the view into frame (Width() * Height() palette indexes, row after
  // row). Every pixel of the frame is written.
  void Render(const RenderWorld &world, GameGraphics &graphics, const ViewPoint &view, uint8_t *frame);

  // The pixel whose ViewHit the next frames record (the view's centre by
  // default).
  void SetProbe(int x, int y);
  // What the probed pixel showed in the last frame.
  const ViewHit &Probe() const;

 private:
  std::unique_ptr<RenderState> state_;
};

#endif
