// The counts a rebuild shows while it works.
#include "earlier/nodes.h"
#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "level/levels.h"

namespace earlier {

// Draws one of three count boxes at the left screen edge; their rows do not overlap, so all three
// can stand together, and outside graphics mode nothing is drawn.
void ShowProgress(int16_t kind) {
  if (!GfxMode) return;
  // Hidden during the drawing and shown again at the end, for any kind.
  if (UseMouse) HideMousePointer();
  switch (kind) {
    case 3:
      DrawScreenBox3D(0, 30, 200, 52);
      DrawScreenText(10, 38, "Number of SideDefs: %d", NumSideDefs);
      break;
    case 4:
      DrawScreenBox3D(0, 0, 200, 22);
      DrawScreenText(10, 8, "Number of Vertices: %d", NumVertexes);
      break;
    case 6:
      DrawScreenBox3D(0, 60, 200, 92);
      DrawScreenText(10, 68, "Number of Segs:     %d", (int)NumSegs);
      DrawScreenText(10, 78, "Number of SSectors: %d", (int)NumSSectors);
      break;
  }
  if (UseMouse) ShowMousePointer();
}

}  // namespace earlier
