// Drawing mode in the editor loop. The points live here until the drawing
// ends; only then does the level change, in one call of DrawLines, so that
// the whole drawing is one undo step.
#include "edit/drawmode.h"

#include <cmath>
#include <vector>

#include "edit/editrules.h"
#include "edit/undo.h"
#include "gfx/gfx.h"
#include "level/levels.h"
#include "core/zel.h"
#include "objects/drawing.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

bool DrawingLines = false;

namespace {

const uint16_t kCtrlD = 0x2004;
std::vector<DrawPoint> Points;
bool StartsOnLevel = false;  // the first point is on a vertex or a linedef
DrawPoint Shown = {0, 0};    // the pointer's point when the overlay was drawn
bool ShownValid = false;

// The point a click would put now: on a vertex or linedef within a few
// pixels, else on the grid (and on multiples of 8, as inserted vertices).
DrawPoint PointerPoint(const EditorState &st) {
  int16_t mx = PointerMapX(), my = PointerMapY();
  int16_t gx = SnapToGrid(mx, st.GridScale), gy = SnapToGrid(my, st.GridScale);
  if (st.GridScale < 8) gx = int16_t(gx & ~7), gy = int16_t(gy & ~7);
  int16_t reach = int16_t(std::max<int>(4, 6 * Scale));
  return SnapDrawPoint(mx, my, gx, gy, st.GridScale, reach);
}

void Commit(EditorState &st) {
  if (Points.size() >= 2) {
    std::vector<DrawPoint> points;
    points.swap(Points);
    DrawResult result;
    UndoRecordStep(st, [&] { DrawLines(points, &result); });
    KeepMapBoundsAroundObjects();
  }
  Points.clear();
  st.RedrawMap = true;
}

void Click(EditorState &st) {
  DrawPoint p = PointerPoint(st);
  if (!Points.empty() && p == Points.back()) return;
  bool on_level = OnLevelGeometry(p);
  if (Points.empty()) StartsOnLevel = on_level;
  Points.push_back(p);
  st.RedrawMap = true;
  // Back at the first point, or from the level's lines back to them: the
  // shape is closed.
  if ((Points.size() >= 3 && p == Points.front()) || (Points.size() >= 2 && StartsOnLevel && on_level)) Commit(st);
}

}  // namespace

void ToggleDrawing(EditorState &st) {
  if (DrawingLines) Commit(st);
  DrawingLines = !DrawingLines;
  Points.clear();
  st.gesture.Clear();
  st.RedrawMap = true;
}

void DrawingButtons(EditorState &st) {
  if (st.buttons == 1 && st.oldbuttons == 0)
    Click(st);
  else if (st.buttons == 2 && st.oldbuttons == 0)
    Commit(st);
}

bool DrawingKey(EditorState &st) {
  uint8_t c = uint8_t(st.key & 0xFF);
  if (st.key == kCtrlD) {
    ToggleDrawing(st);
  } else if (c == 8) {  // Backspace: the last point goes
    if (Points.empty())
      Beep();
    else
      Points.pop_back();
    st.RedrawMap = true;
  } else if (c == 27) {  // Esc: the drawing ends; with nothing drawn, the mode
    if (Points.empty()) DrawingLines = false;
    Commit(st);
  } else if (c == 13) {  // Enter: a point under the pointer, as a click
    Click(st);
  } else {
    return false;
  }
  return true;
}

bool DrawingPointerMoved(const EditorState &st) {
  if (Points.empty()) return false;
  DrawPoint p = PointerPoint(st);
  return !ShownValid || !(p == Shown);
}

void DrawDrawingOverlay(const EditorState &st) {
  ShownValid = false;
  if (!DrawingLines || Points.empty()) return;
  DrawPoint p = PointerPoint(st);
  I_SetViewport(0, 19, ScrMaxX - 186, ScrMaxY - 19, 1);
  SetColor(WHITE);
  for (size_t i = 0; i + 1 < Points.size(); i++)
    DrawMapLine(Points[i].x, Points[i].y, Points[i + 1].x, Points[i + 1].y);
  SetColor(LIGHTCYAN);
  const DrawPoint &last = Points.back();
  DrawMapLine(last.x, last.y, p.x, p.y);
  double dx = double(p.x) - last.x, dy = double(p.y) - last.y;
  long length = std::lround(std::sqrt(dx * dx + dy * dy));
  int16_t tx = int16_t(MapToScreenX(p.x) + 10), ty = int16_t(MapToScreenY(p.y) + 10);
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
  if (tx > ScrMaxX - 186 - 48) tx = int16_t(ScrMaxX - 186 - 48);
  if (ty > ScrMaxY - 30) ty = int16_t(ScrMaxY - 30);
  SetColor(LIGHTCYAN);
  DrawScreenText(tx, ty, "%ld", length);
  Shown = p;
  ShownValid = true;
}

void ResetDrawing() {
  Points.clear();
  DrawingLines = false;
  ShownValid = false;
}
