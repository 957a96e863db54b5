// The graphics layer: mode switching, the game's palette, and the drawing
// operations every screen of the program is made of.
#include "gfx/gfx.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/memory.h"
#include "gfx/mouse.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "wad/wads.h"
#include "core/zel.h"

namespace {

// Palette index of each of the 16 colour numbers.
const int16_t kDoomColors[16] = {0, 202, 118, 194, 183, 253, 144, 93, 100, 197, 112, 193, 176, 250, 231, 4};

// The video modes: number, width, height.
struct VideoModeInfo {
  int16_t mode;
  int width, height;
};
const VideoModeInfo kVideoModes[] = {{0, 320, 200}, {2, 640, 480}, {3, 800, 600}, {4, 1024, 768}};

const int kTextBufferSize = 120;

int16_t first_call = 1;
int16_t gfx_mode = 0;
bool standard_colours = false;  // colour numbers are not translated to the game's palette

// The 16 standard colours, as 6-bit register values.
const uint8_t kStandardColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

int16_t last_text_x = 0, last_text_y = 0;
int16_t last_center_y = 0, last_center_x0 = 0, last_center_x1 = 0;

// The fatal-error path while graphics is on: the message in a red box, a key,
// a second's pause, back to text mode.
void ShowFatalErrorBox(const char *message) {
  if (!GfxMode) return;
  I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 1);
  I_SetWriteMode(I_COPY_PUT);
  BoxScreenText(0, 0, 100, 100, RED, YELLOW, "%s", message);
  I_Present();
  I_GetKeyOrNone();  // a script that has run out must not fail a second time
  I_Sleep(1);
  TermGfx();
}

// Reads one line of the answer; false at the end of the input.
bool ReadAnswer(long *value, bool *is_number) {
  char line[80];
  if (!fgets(line, sizeof line, stdin)) return false;
  // Keep reading the rest of an overlong line so that it is not taken as the next answer.
  while (!strchr(line, '\n')) {
    char rest[80];
    if (!fgets(rest, sizeof rest, stdin)) break;
    if (strchr(rest, '\n')) break;
  }
  char *end;
  *value = strtol(line, &end, 10);
  while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') end++;
  *is_number = end != line && *end == '\0';
  return true;
}

inline int16_t Wrap16(long v) { return (int16_t)(uint16_t)(unsigned long)v; }

// Truncates a double towards zero into 16 bits, wrapping like the 16-bit
// integer the value is stored in; values beyond any integer give 0.
int16_t TruncTo16(double v) {
  if (!(v > -9.0e18 && v < 9.0e18)) return 0;
  return Wrap16((long)(int64_t)v);
}

void OpenScreenOrDie(bool first) {
  int width = 0, height = 0;
  int code = -10;
  if (GfxModeSize(gfx_mode, &width, &height)) code = I_OpenScreen(width, height);
  if (code != 0) {
    if (first) {
      // The fixed message does not say why; the user needs the reason to mend it.
      printf("%s\n", I_ScreenErrorText(code));
      ProgError("Your BGI driver (%s) or video mode (%i) is not supported by ZEL/h!", BGIDriver, VideoMode);
    }
    ProgError("graphics error: %s", I_ScreenErrorText(code));
  }
}

void FormatText(char *buffer, const char *msg, va_list args) {
  // The buffer is 120 bytes; a longer text is cut rather than overflowing it.
  vsnprintf(buffer, kTextBufferSize, msg, args);
}

}  // namespace

bool GfxModeSize(int16_t mode, int *width, int *height) {
  for (const auto &m : kVideoModes)
    if (m.mode == mode) {
      *width = m.width;
      *height = m.height;
      return true;
    }
  return false;
}

int16_t DetectVGA256() {
  if (VideoMode >= 2 && VideoMode <= 4) return VideoMode;
  for (;;) {
    printf("\nThe VIDEO MODE setting in ZELH.INI is either invalid or set to ASK.  Please\n");
    printf("select which video mode you wish to use ZEL in? \n\n");
    printf("Which video mode would you like to use? \n");
    printf("  0) 320x200x256 (Use this ONLY for viewing sprites)\n");
    printf("  2) 640x480x256\n");
    printf("  3) 800x600x256\n");
    printf("  4) 1024x768x256\n\n>");
    fflush(stdout);
    long answer;
    bool is_number;
    // At the end of the input no answer can ever come: stop instead of asking forever.
    if (!ReadAnswer(&answer, &is_number))
      ProgError("Your BGI driver (%s) or video mode (%i) is not supported by ZEL/h!", BGIDriver, VideoMode);
    if (is_number && (answer == 0 || answer == 2 || answer == 3 || answer == 4)) return (int16_t)answer;
  }
}

namespace {

int16_t OpenZelhScreen(bool first) {
  if (first) {
    if (VideoMode < 0)
      ProgError("Your BGI driver (%s) or video mode (%i) is not supported by ZEL/h!", BGIDriver, VideoMode);
    gfx_mode = DetectVGA256();
  }
  OpenScreenOrDie(first);
  SetDoomPalette(0);
  return 1;
}

void SetZelhGeometry() {
  ScrCenterX = (int16_t)((ScrMaxX - 185) / 2);
  ScrCenterY = (int16_t)((ScrMaxY - 18) / 2 + 18);
  MapViewTop = 19;
  MapViewRightMargin = 186;
  MapViewBottomMargin = 19;
}

}  // namespace

const GfxEdition ZelhGfx = {OpenZelhScreen, SetZelhGeometry, ShowFatalErrorBox};
const GfxEdition *CurrentGfx = &ZelhGfx;

void InitGfx() {
  printf("Switching to graphics mode...\n");
  fflush(stdout);
  int16_t mode = CurrentGfx->open_screen(first_call != 0);
  GfxMode = mode;
  I_SetWriteMode(I_COPY_PUT);
  I_SetBkColor(TranslateToDoomColor(BLACK));
  first_call = 0;
  ScrMaxX = (int16_t)I_ScreenMaxX();
  ScrMaxY = (int16_t)I_ScreenMaxY();
  CurrentGfx->set_geometry();
  FatalScreenHook = CurrentGfx->fatal_screen;
  OpenMouse();
}

void TermGfx() {
  if (!GfxMode) return;
  I_CloseScreen();
  GfxMode = 0;
  FatalScreenHook = nullptr;
}

void UseStandardColours() {
  uint8_t pal[768] = {0};
  memcpy(pal, kStandardColours, sizeof kStandardColours);
  I_SetPalette(pal);
  standard_colours = true;
}

namespace {
bool switched_to_256 = false;
}  // namespace

void SwitchToVGA256() {
  if (!GfxMode || !standard_colours) return;
  SetDoomPalette(0);
  switched_to_256 = !standard_colours;
}

void SwitchToVGA16() {
  if (!switched_to_256) return;
  switched_to_256 = false;
  UseStandardColours();
}

void SetDoomPalette(int16_t playpalnum) {
  if (playpalnum < 0 || playpalnum > 13) return;
  MasterDirectory *dir = FindMasterDir(MasterDir, "PLAYPAL");
  if (!dir) return;
  // A PLAYPAL too short for the palette asked for would be filled from the
  // lumps after it: keep the current palette instead.
  if (dir->dir.size < 768 * (playpalnum + 1)) return;
  uint8_t *pal = (uint8_t *)GetFarMemory(768);
  BasicWadSeek(dir->wadfile, dir->dir.start);
  for (int n = 0; n <= playpalnum; n++) BasicWadRead(dir->wadfile, pal, 768);
  for (int i = 0; i < 768; i++) pal[i] /= 4;
  I_SetPalette(pal);
  standard_colours = false;
  FreeFarMemory(pal);
}

int16_t TranslateToDoomColor(int16_t color) {
  if (color >= 0 && color <= 15 && !standard_colours) return kDoomColors[color];
  return color;
}

void ClearScreen() { I_ClearViewport(); }

void SetColor(int16_t color) { I_SetColor(TranslateToDoomColor(color)); }

void DrawScreenLine(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend) { I_Line(Xstart, Ystart, Xend, Yend); }

void DrawScreenBox(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend) {
  I_SetFillColor(I_GetColor());
  I_Bar(Xstart, Ystart, Xend, Yend);
}

void DrawScreenRect(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend, int16_t color) {
  int old = I_GetColor();
  SetColor(color);
  I_Rectangle(Xstart, Ystart, Xend, Yend);
  I_SetColor(old);  // already a palette index: not translated again
}

namespace {

// A filled box with a bevel: light edges top and left, dark edges bottom and
// right, doubled when the box is wider and taller than 20 pixels.
void DrawBevelledBox(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend, int16_t fill, int16_t light,
                     int16_t dark, int16_t after) {
  I_SetFillColor(TranslateToDoomColor(fill));
  I_Bar(Xstart + 1, Ystart + 1, Xend - 1, Yend - 1);
  SetColor(dark);
  I_Line(Xstart, Yend, Xend, Yend);
  I_Line(Xend, Ystart, Xend, Yend);
  if (Xend - Xstart > 20 && Yend - Ystart > 20) {
    I_Line(Xstart + 1, Yend - 1, Xend - 1, Yend - 1);
    I_Line(Xend - 1, Ystart + 1, Xend - 1, Yend - 1);
    SetColor(light);
    I_Line(Xstart + 1, Ystart + 1, Xstart + 1, Yend - 1);
    I_Line(Xstart + 1, Ystart + 1, Xend - 1, Ystart + 1);
  }
  SetColor(light);
  I_Line(Xstart, Ystart, Xend, Ystart);
  I_Line(Xstart, Ystart, Xstart, Yend);
  SetColor(after);
}

}  // namespace

void DrawScreenBox3D(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend) {
  DrawBevelledBox(Xstart, Ystart, Xend, Yend, LIGHTGRAY, WHITE, DARKGRAY, BLACK);
}

// The sunken form: black inside, the bevel's light and dark exchanged.
void DrawScreenBoxHollow(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend) {
  DrawBevelledBox(Xstart, Ystart, Xend, Yend, BLACK, DARKGRAY, WHITE, WHITE);
}

void DrawScreenText(int16_t Xstart, int16_t Ystart, const char *msg, ...) {
  char text[kTextBufferSize];
  if (Xstart < 0) Xstart = last_text_x;
  if (Ystart < 0) Ystart = last_text_y;
  va_list args;
  va_start(args, msg);
  FormatText(text, msg, args);
  va_end(args);
  I_OutText(Xstart, Ystart, text);
  last_text_x = Xstart;
  last_text_y = (int16_t)(Ystart + 10);
}

void CenterScreenText(int16_t Xstart, int16_t Xend, int16_t Ystart, const char *msg, ...) {
  char text[kTextBufferSize];
  if (Xstart < 0) Xstart = last_center_x0;
  if (Xend < 0) Xend = last_center_x1;
  if (Ystart < 0) Ystart = last_center_y;
  va_list args;
  va_start(args, msg);
  FormatText(text, msg, args);
  va_end(args);
  int16_t width = (int16_t)I_TextWidth(text);
  I_OutText((int16_t)(Xstart + (Xend - Xstart) / 2 - width / 2), Ystart, text);
  last_center_x0 = Xstart;
  last_center_x1 = Xend;
  last_center_y = (int16_t)(Ystart + 10);
}

void BoxScreenText(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend, int16_t boxcolor, int16_t textcolor,
                   const char *msg, ...) {
  char text[kTextBufferSize];
  va_list args;
  va_start(args, msg);
  FormatText(text, msg, args);
  va_end(args);
  SetColor(boxcolor);
  DrawScreenBox(Xstart, Ystart, Xend, Yend);
  SetColor(textcolor);
  int16_t width = (int16_t)I_TextWidth(text), height = (int16_t)I_TextHeight(text);
  I_OutText((int16_t)(Xstart + (Xend - Xstart) / 2 - width / 2), (int16_t)(Ystart + (Yend - Ystart) / 2 - height / 2),
            text);
}

void DrawScreenCircle(int16_t x, int16_t y, int16_t r) {
  int color = I_GetColor();
  I_Circle(x, y, r);
  I_SetFillColor(color);
  I_FloodFill(x, y, color);
}

// The transform works in 32 bits and clamps to 16: in 16 bits a map point far
// from the view's origin wraps and would be drawn (or picked) on the far side.
// Where nothing wraps, the results are those of the 16-bit formulas.
int16_t ClampToMap(int32_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

int16_t MapToScreenX(int16_t x) { return ClampToMap(((int32_t)x - OrigX) / Scale + ScrCenterX); }
int16_t MapToScreenY(int16_t y) { return ClampToMap(((int32_t)OrigY - y) / Scale + ScrCenterY); }
int16_t ScreenToMapX(int16_t x) { return ClampToMap(OrigX + ((int32_t)x - ScrCenterX) * Scale); }
int16_t ScreenToMapY(int16_t y) { return ClampToMap(OrigY + ((int32_t)ScrCenterY - y + MapViewTop) * Scale); }

void DrawMapLine(int16_t mapXstart, int16_t mapYstart, int16_t mapXend, int16_t mapYend) {
  I_Line(MapToScreenX(mapXstart), MapToScreenY(mapYstart), MapToScreenX(mapXend), MapToScreenY(mapYend));
}

void DrawMapVector(int16_t mapXstart, int16_t mapYstart, int16_t mapXend, int16_t mapYend) {
  DrawMapLine(mapXstart, mapYstart, mapXend, mapYend);
}

void DrawMapCircle(int16_t mapX, int16_t mapY, int16_t radius) {
  I_Circle(MapToScreenX(mapX), MapToScreenY(mapY), radius / Scale);
}

void DrawPointer(int16_t rulers) {
  I_SetWriteMode(I_XOR_PUT);
  if (!rulers) {
    SetColor(YELLOW);
    I_Line(PointerX - 15, PointerY - 13, PointerX + 15, PointerY + 13);
    I_Line(PointerX - 15, PointerY + 13, PointerX + 15, PointerY - 13);
  } else {
    SetColor(MAGENTA);
    int16_t r = (int16_t)(512 / Scale);
    I_Circle(PointerX, PointerY, r);
    I_Circle(PointerX, PointerY, r >> 1);
    I_Circle(PointerX, PointerY, r >> 2);
    I_Circle(PointerX, PointerY, r >> 3);
    int16_t reach = (int16_t)(1024 / Scale);
    I_Line(PointerX - reach, PointerY, PointerX + reach, PointerY);
    I_Line(PointerX, PointerY - reach, PointerX, PointerY + reach);
  }
  I_SetWriteMode(I_COPY_PUT);
}

int16_t ComputeDist(int16_t dx, int16_t dy) {
  return TruncTo16(sqrt((double)dx * (double)dx + (double)dy * (double)dy) + 0.5);
}

void PolygonVertexCoords(int16_t centerx, int16_t centery, int16_t sides, int16_t radius, int16_t n, int16_t *x,
                         int16_t *y) {
  *x = (int16_t)(centerx + TruncTo16(radius * cos(n * 6.28 / sides)));
  *y = (int16_t)(centery + TruncTo16(radius * sin(n * 6.2832 / sides)));
}

void RotateAndScaleCoords(int16_t *x, int16_t *y, double angle, double scale) {
  double r = sqrt((double)*x * *x + (double)*y * *y);
  double theta = atan2((double)*y, (double)*x) + angle;
  *x = TruncTo16(r * scale * cos(theta) + 0.5);
  *y = TruncTo16(r * scale * sin(theta) + 0.5);
}
