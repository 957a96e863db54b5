// The framebuffer and its drawing operations, shared by both backends. The
// window side lives in screen_sdl.cpp behind backend.h.
#include "platform/screen.h"
#include "platform/termsignals.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/font8x8.h"

namespace {

// Single shared state behind the drawing calls. A call adds vx0, vy0 to its viewport coordinates
// and tests the result against the inclusive clip rectangle. Closing the screen keeps the palette,
// while opening it resets colours, write mode and viewport.
struct ScreenState {
  bool open = false;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  int color = 15, fill_color = 15, bk_color = 0;
  int write_mode = I_COPY_PUT;
  int vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0, clip = 1;
  // The rectangle drawing may touch: the viewport when clipping, else the screen.
  int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
  // 256 red, green, blue triples with levels 0 to 63, the range of the VGA registers.
  uint8_t palette[768];
  bool palette_set = false;
  // Same size as pixels, and all zero whenever no fill is running; I_FloodFill relies on that at
  // its start and restores it at its end.
  std::vector<uint8_t> fill_seen;  // flood fill's visited marks, kept between calls
};

ScreenState scr;
char error_text[256];

// The VGA card's palette after a mode switch: 16 EGA colours, 16 greys, then
// three intensities of a 24-hue ring at three saturations, then black.
void SetDefaultPalette() {
  static const uint8_t ega[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                                     {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                     {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  static const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  // Levels (low ... high) of each ring: intensity high/medium/low x saturation.
  static const uint8_t rings[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  // Each hue as indexes into a ring's levels for red, green, blue.
  static const uint8_t hues[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                                      {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                                      {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                                      {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  // The tables below fill entries 0 to 247 (32 + 9 * 24 = 248 of them), so this clearing is what
  // makes 248 to 255 black.
  memset(scr.palette, 0, sizeof scr.palette);
  for (int i = 0; i < 16; i++) memcpy(scr.palette + (size_t)i * 3, ega[i], 3);
  for (int i = 0; i < 16; i++) memset(scr.palette + (size_t)(16 + i) * 3, greys[i], 3);
  // Worked entry: ring 1, hue 4 is index 32 + 24 + 4 = 60. Hue {4, 0, 4} picks levels 63, 31, 63
  // from ring 1, a pale magenta.
  for (int r = 0; r < 9; r++)
    for (int h = 0; h < 24; h++)
      for (int c = 0; c < 3; c++) scr.palette[(32 + r * 24 + h) * 3 + c] = rings[r][hues[h][c]];
  scr.palette_set = true;
}

// Must run after a change of viewport, clip flag or screen size, because the drawing code looks at
// the clip rectangle and not at the clip flag.
void UpdateClipRect() {
  if (scr.clip) {
    scr.cx0 = scr.vx0, scr.cy0 = scr.vy0, scr.cx1 = scr.vx1, scr.cy1 = scr.vy1;
  } else {
    scr.cx0 = 0, scr.cy0 = 0, scr.cx1 = scr.width - 1, scr.cy1 = scr.height - 1;
  }
}

// Writes one pixel at absolute coordinates already known to be inside the clip rectangle.
inline void Plot(int ax, int ay, int color) {
  uint8_t &p = scr.pixels[(size_t)ay * scr.width + ax];
  // XOR undoes itself: pixel 5 with colour 15 gives 10, and 10 with 15 gives 5 again. A shape that
  // wrote a pixel twice would leave a hole there, so the outline routines take care to visit a
  // pixel once.
  if (scr.write_mode == I_XOR_PUT)
    p ^= (uint8_t)color;
  else
    p = (uint8_t)color;
}

// The clip rectangle never reaches past the framebuffer, so this test is also the bounds check for
// Plot.
inline void PlotClipped(int ax, int ay, int color) {
  if (ax >= scr.cx0 && ax <= scr.cx1 && ay >= scr.cy0 && ay <= scr.cy1) Plot(ax, ay, color);
}

// C++ division truncates towards zero, so negative values are turned round first: FloorDiv(-7, 2)
// is -((7 + 1) / 2) = -4, where plain division gives -3.
inline int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
  return -FloorDiv(-a, b);
}

// A line in absolute coordinates. Along the major axis step i (0 ... d) the
// minor offset is floor((2 i m + d) / 2d), so the pixels do not depend on
// clipping, and the visible stretch is found without walking the rest.
void LineAbs(int x0, int y0, int x1, int y1, int color) {
  // A viewport wholly off the screen, or a closed screen, gives an inverted and therefore empty
  // clip rectangle.
  if (scr.cx0 > scr.cx1 || scr.cy0 > scr.cy1) return;
  if ((x0 < scr.cx0 && x1 < scr.cx0) || (x0 > scr.cx1 && x1 > scr.cx1) || (y0 < scr.cy0 && y1 < scr.cy0) ||
      (y0 > scr.cy1 && y1 > scr.cy1))
    return;
  int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
  int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  // From here the line is described by its major and minor axis, so one loop serves all
  // directions; a 45 degree line counts as x-major.
  bool xmajor = dx >= dy;
  int64_t d = xmajor ? dx : dy, m = xmajor ? dy : dx;
  int a0 = xmajor ? x0 : y0, b0 = xmajor ? y0 : x0;  // major, minor start
  int sa = xmajor ? sx : sy, sb = xmajor ? sy : sx;
  int alo = xmajor ? scr.cx0 : scr.cy0, ahi = xmajor ? scr.cx1 : scr.cy1;
  int blo = xmajor ? scr.cy0 : scr.cx0, bhi = xmajor ? scr.cy1 : scr.cx1;
  // Steps whose major coordinate is visible.
  int64_t ilo = sa > 0 ? alo - a0 : a0 - ahi, ihi = sa > 0 ? ahi - a0 : a0 - alo;
  // Steps before the line's start or after its end do not exist, even where the clip rectangle
  // extends further.
  if (ilo < 0) ilo = 0;
  if (ihi > d) ihi = d;
  // Minor offsets k that are visible, then the steps that give them.
  int64_t klo = sb > 0 ? blo - b0 : b0 - bhi, khi = sb > 0 ? bhi - b0 : b0 - blo;
  // Both ends are the same point. It is handled apart because the code below divides by 2d.
  if (d == 0) {
    if (ilo <= ihi && klo <= 0 && 0 <= khi) Plot(x0, y0, color);
    return;
  }
  // A horizontal or vertical line keeps minor offset 0 and is either wholly in range or wholly
  // out; the divisions by 2m below need m above 0.
  if (m == 0) {
    if (klo > 0 || khi < 0) return;
  } else {
    // k >= klo  <=>  2 i m + d >= 2 d klo;  k <= khi  <=>  2 i m + d < 2 d (khi + 1)
    int64_t i1 = CeilDiv(2 * d * klo - d, 2 * m);
    // For a line from (0, 0) to (5, 2), d = 5 and m = 2, and steps 0 to 5 give offsets 0, 0, 1, 1,
    // 2, 2. With klo = khi = 1, i1 = ceil(5 / 4) = 2 and i2 = ceil(15 / 4) - 1 = 3, exactly the
    // steps with offset 1.
    int64_t i2 = CeilDiv(2 * d * (khi + 1) - d, 2 * m) - 1;
    if (i1 > ilo) ilo = i1;
    if (i2 < ihi) ihi = i2;
  }
  if (ilo > ihi) return;
  // Jumps straight to the first visible step. In the example above ilo = 3 gives num = 17, so k =
  // 1 and r = 7, just as if the loop had started at step 0.
  int64_t num = 2 * ilo * m + d;
  int64_t k = num / (2 * d), r = num % (2 * d);
  for (int64_t i = ilo; i <= ihi; i++) {
    int a = a0 + (int)(sa * i), b = b0 + (int)(sb * k);
    if (xmajor)
      Plot(a, b, color);
    else
      Plot(b, a, color);
    r += 2 * m;
    // One subtraction is enough: r was below 2d and m is at most d, so the sum stays below 4d.
    if (r >= 2 * d) r -= 2 * d, k++;
  }
}

// Takes the ends in either order. A span wholly to one side is cut to x0 > x1 and the loop does
// not run: with cx1 = 99, the span 120 to 150 becomes 120 to 99.
void HLineAbs(int x0, int x1, int y, int color) {
  if (y < scr.cy0 || y > scr.cy1) return;
  if (x0 > x1) std::swap(x0, x1);
  if (x0 < scr.cx0) x0 = scr.cx0;
  if (x1 > scr.cx1) x1 = scr.cx1;
  for (int x = x0; x <= x1; x++) Plot(x, y, color);
}

}  // namespace

namespace {
std::string window_title = "ZEL/h";
}  // namespace

// Keeps its own copy, so the caller's buffer may go away; null gives an empty title. A window
// already open is not renamed here.
void I_SetWindowTitle(const char *title) { window_title = title ? title : ""; }
const char *I_WindowTitle() { return window_title.c_str(); }

int I_OpenScreen(int width, int height) {
  // The old screen goes first, so a failed reopening leaves no screen open.
  if (scr.open) I_CloseScreen();
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
    snprintf(error_text, sizeof error_text, "Invalid graphics mode");
    return -10;
  }
  if (!I_Backend().open_window(width, height)) {
    snprintf(error_text, sizeof error_text, "Graphics hardware not detected (%s)", I_Backend().error_text());
    return -2;
  }
  scr.width = width;
  scr.height = height;
  scr.pixels.assign((size_t)width * height, 0);
  scr.fill_seen.assign((size_t)width * height, 0);
  scr.color = 15, scr.fill_color = 15, scr.bk_color = 0;
  scr.write_mode = I_COPY_PUT;
  scr.open = true;
  // Must follow scr.open = true and the new size: on a closed screen I_SetViewport cuts to a
  // single point and leaves the clip rectangle alone.
  I_SetViewport(0, 0, width - 1, height - 1, 1);
  // A palette loaded before opening, or left from an earlier screen, is kept.
  if (!scr.palette_set) SetDefaultPalette();
  I_Backend().mark_dirty();
  return 0;
}

void I_CloseScreen() {
  if (!scr.open) return;
  I_Backend().close_window();
  scr.open = false;
  scr.width = scr.height = 0;
  scr.pixels.clear();
  scr.fill_seen.clear();
  // An inverted rectangle, so that no point passes the clip tests while closed.
  scr.cx0 = scr.cy0 = 0, scr.cx1 = scr.cy1 = -1;
}

bool I_ScreenIsOpen() { return scr.open; }

// Any non-zero code gives the text of the latest failed opening; the code itself does not select
// the message.
const char *I_ScreenErrorText(int code) {
  if (code == 0) return "No error";
  return error_text[0] ? error_text : "Graphics error";
}

int I_ScreenMaxX() { return scr.open ? scr.width - 1 : 0; }
int I_ScreenMaxY() { return scr.open ? scr.height - 1 : 0; }

// Kept to one byte, the size of a pixel, so -1 becomes 255.
void I_SetColor(int color) { scr.color = color & 0xFF; }
int I_GetColor() { return scr.color; }
void I_SetFillColor(int color) { scr.fill_color = color & 0xFF; }
int I_GetFillColor() { return scr.fill_color; }
void I_SetBkColor(int color) { scr.bk_color = color & 0xFF; }
int I_GetBkColor() { return scr.bk_color; }
void I_SetWriteMode(int mode) { scr.write_mode = mode == I_XOR_PUT ? I_XOR_PUT : I_COPY_PUT; }
int I_GetWriteMode() { return scr.write_mode; }

void I_SetViewport(int x0, int y0, int x1, int y1, int clip) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  int maxx = scr.open ? scr.width - 1 : 0, maxy = scr.open ? scr.height - 1 : 0;
  // Cutting also moves the origin: a viewport asked for at x0 = -10 starts at 0, and later
  // coordinates count from there.
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > maxx) x1 = maxx;
  if (y1 > maxy) y1 = maxy;
  scr.vx0 = x0, scr.vy0 = y0, scr.vx1 = x1, scr.vy1 = y1, scr.clip = clip ? 1 : 0;
  if (scr.open) UpdateClipRect();
}

void I_GetViewport(int *x0, int *y0, int *x1, int *y1, int *clip) {
  if (x0) *x0 = scr.vx0;
  if (y0) *y0 = scr.vy0;
  if (x1) *x1 = scr.vx1;
  if (y1) *y1 = scr.vy1;
  if (clip) *clip = scr.clip;
}

void I_ClearViewport() {
  if (!scr.open) return;
  for (int y = scr.vy0; y <= scr.vy1; y++)
    memset(&scr.pixels[(size_t)y * scr.width + scr.vx0], scr.bk_color, scr.vx1 - scr.vx0 + 1);
  I_Backend().mark_dirty();
}

void I_PutPixel(int x, int y, int color) {
  if (!scr.open) return;
  PlotClipped(scr.vx0 + x, scr.vy0 + y, color & 0xFF);
  I_Backend().mark_dirty();
}

// Reads are bounded by the screen and not by the viewport, so a point beside the viewport returns
// its real pixel. A result of 0 may mean index 0 or off the screen.
int I_GetPixel(int x, int y) {
  int v = I_ScreenPixel(scr.vx0 + x, scr.vy0 + y);
  return v < 0 ? 0 : v;
}

void I_Line(int x0, int y0, int x1, int y1) {
  if (!scr.open) return;
  LineAbs(scr.vx0 + x0, scr.vy0 + y0, scr.vx0 + x1, scr.vy0 + y1, scr.color);
  I_Backend().mark_dirty();
}

void I_Rectangle(int x0, int y0, int x1, int y1) {
  if (!scr.open) return;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  int ox = scr.vx0, oy = scr.vy0;
  HLineAbs(ox + x0, ox + x1, oy + y0, scr.color);
  // The horizontal edges own the corners and the sides run from y0 + 1 to y1 - 1. With the tests
  // for equal coordinates this keeps a flat or one-pixel rectangle from being XORed twice.
  if (y1 != y0) HLineAbs(ox + x0, ox + x1, oy + y1, scr.color);
  for (int y = y0 + 1; y < y1; y++) {
    PlotClipped(ox + x0, oy + y, scr.color);
    if (x1 != x0) PlotClipped(ox + x1, oy + y, scr.color);
  }
  I_Backend().mark_dirty();
}

// Only y needs ordering here, as HLineAbs orders and clips x and rejects rows outside the clip
// rectangle.
void I_Bar(int x0, int y0, int x1, int y1) {
  if (!scr.open) return;
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; y++) HLineAbs(scr.vx0 + x0, scr.vx0 + x1, scr.vy0 + y, scr.fill_color);
  I_Backend().mark_dirty();
}

void I_Circle(int x, int y, int r) {
  if (!scr.open || r < 0) return;
  int cx = scr.vx0 + x, cy = scr.vy0 + y;
  // The a == 0 case below would write the centre four times.
  if (r == 0) {
    PlotClipped(cx, cy, scr.color);
    I_Backend().mark_dirty();
    return;
  }
  // Midpoint circle over one octant (a from 0 while a <= b); the images of a
  // point that coincide (on the axes and the diagonals) are written once.
  int a = 0, b = r, f = 1 - r;
  // Traced for r = 3: f starts at -2 and (0, 3) is plotted; f becomes 1 and (1, 3) follows; then b
  // drops to 2 and (2, 2) on the diagonal ends the octant. Their images number 4 + 8 + 4 = 16
  // pixels.
  while (a <= b) {
    int pts[8][2];
    int n = 0;
    if (a == 0) {
      int p[4][2] = {{0, b}, {0, -b}, {b, 0}, {-b, 0}};
      for (auto &q : p) pts[n][0] = q[0], pts[n][1] = q[1], n++;
    } else if (a == b) {
      int p[4][2] = {{a, a}, {-a, a}, {a, -a}, {-a, -a}};
      for (auto &q : p) pts[n][0] = q[0], pts[n][1] = q[1], n++;
    } else {
      int p[8][2] = {{a, b}, {-a, b}, {a, -b}, {-a, -b}, {b, a}, {-b, a}, {b, -a}, {-b, -a}};
      for (auto &q : p) pts[n][0] = q[0], pts[n][1] = q[1], n++;
    }
    for (int i = 0; i < n; i++) PlotClipped(cx + pts[i][0], cy + pts[i][1], scr.color);
    a++;
    if (f < 0) {
      f += 2 * a + 1;
    } else {
      b--;
      f += 2 * (a - b) + 1;
    }
  }
  I_Backend().mark_dirty();
}

void I_FloodFill(int x, int y, int border) {
  if (!scr.open) return;
  int sx = scr.vx0 + x, sy = scr.vy0 + y;
  if (sx < scr.cx0 || sx > scr.cx1 || sy < scr.cy0 || sy > scr.cy1) return;
  border &= 0xFF;
  const int w = scr.width;
  // Does no bounds check itself, so callers test the point against the clip rectangle first.
  auto open = [&](int px, int py) {
    size_t i = (size_t)py * w + px;
    return !scr.fill_seen[i] && scr.pixels[i] != border;
  };
  if (!open(sx, sy)) return;
  // Scanline fill over 4-connected pixels; every touched pixel is marked so
  // that a fill colour different from the border cannot be visited twice.
  std::vector<size_t> touched;
  // An explicit stack of seed points, so the size of the area does not deepen the call stack.
  std::vector<std::pair<int, int>> stack;
  stack.emplace_back(sx, sy);
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    // A seed may have been covered by another run since it was pushed.
    if (!open(px, py)) continue;
    int l = px, r = px;
    while (l - 1 >= scr.cx0 && open(l - 1, py)) l--;
    while (r + 1 <= scr.cx1 && open(r + 1, py)) r++;
    for (int i = l; i <= r; i++) {
      size_t idx = (size_t)py * w + i;
      scr.fill_seen[idx] = 1;
      touched.push_back(idx);
    }
    for (int ny : {py - 1, py + 1}) {
      if (ny < scr.cy0 || ny > scr.cy1) continue;
      bool in_run = false;
      for (int i = l; i <= r; i++) {
        bool o = open(i, ny);
        // One seed per stretch of open pixels is enough, since popping it widens it both ways. If
        // x = 4, 5 and 7 are open and 6 is not, 4 and 7 are pushed.
        if (o && !in_run) stack.emplace_back(i, ny);
        in_run = o;
      }
    }
  }
  // Painting waits until the search is over, so the border test always sees the original pixels.
  // Clearing the marks here touches just the filled pixels, not the whole screen.
  for (size_t idx : touched) {
    scr.fill_seen[idx] = 0;
    scr.pixels[idx] = (uint8_t)scr.fill_color;
  }
  I_Backend().mark_dirty();
}

void I_OutText(int x, int y, const char *text) {
  if (!scr.open || !text) return;
  int ax = scr.vx0 + x, ay = scr.vy0 + y;
  // Read as unsigned so that characters above 127 do not become negative glyph numbers. The
  // advance is in the loop header, so cells skipped below still take their 8 pixels.
  for (const unsigned char *p = (const unsigned char *)text; *p; p++, ax += 8) {
    if (ax > scr.cx1 || ax + 7 < scr.cx0) continue;
    const uint8_t *glyph = I_FontGlyph(*p);
    for (int row = 0; row < 8; row++) {
      // The top bit is the leftmost column: 0x81 lights columns 0 and 7.
      uint8_t bits = glyph[row];
      if (!bits) continue;
      for (int col = 0; col < 8; col++)
        if (bits & (0x80 >> col)) PlotClipped(ax + col, ay + row, scr.color);
    }
  }
  I_Backend().mark_dirty();
}

int I_TextWidth(const char *text) { return text ? (int)strlen(text) * 8 : 0; }
int I_TextHeight(const char *) { return 8; }

// Image layout: 16-bit width and height, then the rows of palette indexes.
unsigned I_ImageSize(int x0, int y0, int x1, int y1) {
  // Corners are inclusive, hence the + 1: (0, 0) to (9, 4) is 10 x 5 pixels and needs 54 bytes.
  unsigned w = (unsigned)(x1 > x0 ? x1 - x0 : x0 - x1) + 1, h = (unsigned)(y1 > y0 ? y1 - y0 : y0 - y1) + 1;
  return 4 + w * h;
}

// The caller provides at least I_ImageSize bytes for the same corners. With the screen closed
// every pixel is stored as 0.
void I_GetImage(int x0, int y0, int x1, int y1, void *image) {
  if (!image) return;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  uint8_t *out = (uint8_t *)image;
  unsigned w = x1 - x0 + 1, h = y1 - y0 + 1;
  // Low byte first, whatever the host's byte order: width 300 is stored as 44, 1.
  out[0] = w & 0xFF, out[1] = w >> 8, out[2] = h & 0xFF, out[3] = h >> 8;
  out += 4;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      int v = I_ScreenPixel(scr.vx0 + x, scr.vy0 + y);
      *out++ = v < 0 ? 0 : (uint8_t)v;
    }
}

void I_PutImage(int x, int y, const void *image) {
  if (!scr.open || !image) return;
  const uint8_t *in = (const uint8_t *)image;
  int w = in[0] | in[1] << 8, h = in[2] | in[3] << 8;
  in += 4;
  int ax = scr.vx0 + x, ay = scr.vy0 + y;
  for (int row = 0; row < h; row++)
    for (int col = 0; col < w; col++) {
      int px = ax + col, py = ay + row;
      // Clipped pixels are skipped on the screen but still counted in the image, as the source
      // index comes from row and col. The write mode is not consulted.
      if (px >= scr.cx0 && px <= scr.cx1 && py >= scr.cy0 && py <= scr.cy1)
        scr.pixels[(size_t)py * scr.width + px] = in[row * w + col];
    }
  I_Backend().mark_dirty();
}

void I_SetPalette(const uint8_t rgb6[768]) {
  for (int i = 0; i < 768; i++) scr.palette[i] = rgb6[i] & 0x3F;
  scr.palette_set = true;
  // New colours change the picture without touching a pixel, so the frame has to be shown again.
  I_Backend().mark_dirty();
}

void I_GetPalette(uint8_t rgb6[768]) {
  if (!scr.palette_set) SetDefaultPalette();
  memcpy(rgb6, scr.palette, 768);
}

void I_PaletteColor(int index, uint8_t *r, uint8_t *g, uint8_t *b) {
  if (!scr.palette_set) SetDefaultPalette();
  const uint8_t *p = scr.palette + (size_t)(index & 0xFF) * 3;
  // Repeating the top bits at the bottom makes the range reach both ends: 0 stays 0, 42 becomes
  // 168 + 2 = 170 and 63 becomes 252 + 3 = 255.
  auto expand = [](uint8_t v) { return (uint8_t)(v << 2 | v >> 4); };
  if (r) *r = expand(p[0]);
  if (g) *g = expand(p[1]);
  if (b) *b = expand(p[2]);
}

int I_ScreenPixel(int x, int y) {
  if (!scr.open || x < 0 || y < 0 || x >= scr.width || y >= scr.height) return -1;
  return scr.pixels[(size_t)y * scr.width + x];
}

// Rows follow each other without padding, Backend_Width() bytes apart. Opening or closing the
// screen invalidates the pointer.
const uint8_t *Backend_Pixels() { return scr.pixels.data(); }

bool I_WriteShot(const char *path) {
  if (!scr.open || !path) return false;
  FILE *f = fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in the png calls below
  // ends in this branch.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, scr.width, scr.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row((size_t)scr.width * 3);
  for (int y = 0; y < scr.height; y++) {
    for (int x = 0; x < scr.width; x++)
      I_PaletteColor(scr.pixels[(size_t)y * scr.width + x], &row[(size_t)x * 3], &row[(size_t)x * 3 + 1],
                     &row[(size_t)x * 3 + 2]);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may fail to reach the disk only now, so both results count. fclose stands first
  // in its expression so that it runs even after a failed flush.
  bool ok = fflush(f) == 0;
  ok = fclose(f) == 0 && ok;
  return ok;
}

void I_Present() {
  // Not forced: the SDL backend puts off a frame that comes within 15 ms of the last one, and it
  // stays marked for a later call.
  if (scr.open) I_Backend().present(false);
}

void I_PumpEvents() {
  I_Backend().pump_events();
  I_CheckSignals();
}

// Width and height of the open screen, for the window side.
int Backend_Width() { return scr.width; }
int Backend_Height() { return scr.height; }
