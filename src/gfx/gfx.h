// The graphics layer: the switch to a 256-colour mode and back, the game's
// palette, and the drawing operations in screen and in map coordinates over
// the screen geometry and view of gfx/view.h.
#ifndef ZEL_GFX_H
#define ZEL_GFX_H

#include <cstdint>

#include "gfx/view.h"

// What an edition does its own way when graphics mode opens.
struct GfxEdition {
  // Opens the screen and loads its colours; first is true on the run's first
  // call. Returns the value of GfxMode. A failure is fatal.
  int16_t (*open_screen)(bool first);
  // Sets ScrCenterX, ScrCenterY and MapViewTop for the open screen.
  void (*set_geometry)();
  // A fatal error while graphics is on: shows what it must and returns to text mode.
  void (*fatal_screen)(const char *message);
};
// zelh's: a 256-colour mode asked for when VideoMode is not 2, 3 or 4, the
// map beside the right-hand panel, the message of a fatal error in a box.
extern const GfxEdition ZelhGfx;
// The edition's; ZelhGfx unless start-up sets another.
extern const GfxEdition *CurrentGfx;

// The 16 colour numbers callers use.
enum {
  BLACK = 0,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE
};

// Resolution of a video mode number (0, 2, 3, 4); false for any other number.
bool GfxModeSize(int16_t mode, int *width, int *height);

// Switches to graphics; asks for the mode on the first call when VideoMode
// is not 2, 3 or 4. Failure is fatal. Safe to call again after TermGfx.
void InitGfx();
// Back to text mode if graphics is on; GfxMode becomes 0.
void TermGfx();
// The mode to use: VideoMode when it is 2, 3 or 4, else the answer to the
// question asked on the text screen (0, 2, 3 or 4).
int16_t DetectVGA256();

// The 16-colour mode: colour numbers 0 to 15 are the 16 standard colours,
// loaded into the first 16 colour registers, until SetDoomPalette.
void UseStandardColours();
// The picture viewers' 256 colours while the 16-colour mode is on: the
// game's palette for the time between the two calls; nothing otherwise.
void SwitchToVGA256();
void SwitchToVGA16();
// Loads palette playpalnum (0 to 13) of PLAYPAL into the colour registers;
// other numbers, or no PLAYPAL, change nothing.
void SetDoomPalette(int16_t playpalnum);
// The palette index of a colour number 0 to 15; others pass unchanged.
int16_t TranslateToDoomColor(int16_t color);
// Clears the current viewport to the background colour.
void ClearScreen();
// Sets the drawing colour to TranslateToDoomColor(color).
void SetColor(int16_t color);

// A line in the current colour.
void DrawScreenLine(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend);
// A filled rectangle in the current colour.
void DrawScreenBox(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend);
// The outline of a rectangle in colour color; the current colour is kept.
void DrawScreenRect(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend, int16_t color);
// A raised light-grey panel with a white/dark-grey bevel (doubled when wider
// and taller than 20 pixels); leaves the current colour black.
void DrawScreenBox3D(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend);
// A sunken black field with the opposite bevel; leaves the current colour white.
void DrawScreenBoxHollow(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend);
// printf-style text with its top-left corner at (Xstart, Ystart); a negative
// coordinate continues from the previous call (same x, y + 10).
void DrawScreenText(int16_t Xstart, int16_t Ystart, const char *msg, ...) __attribute__((format(printf, 3, 4)));
// printf-style text centred between Xstart and Xend at row Ystart; negative
// arguments continue from this routine's previous call (y + 10).
void CenterScreenText(int16_t Xstart, int16_t Xend, int16_t Ystart, const char *msg, ...)
    __attribute__((format(printf, 4, 5)));
// A filled box in boxcolor with the text centred in it in textcolor.
void BoxScreenText(int16_t Xstart, int16_t Ystart, int16_t Xend, int16_t Yend, int16_t boxcolor, int16_t textcolor,
                   const char *msg, ...) __attribute__((format(printf, 7, 8)));
// A filled disc of radius r in the current colour.
void DrawScreenCircle(int16_t x, int16_t y, int16_t r);

// Map to viewport coordinates (the viewport being the map area).
int16_t MapToScreenX(int16_t x);
int16_t MapToScreenY(int16_t y);
// Screen point (such as the pointer) to map coordinates. Both directions
// compute in 32 bits and clamp to the 16-bit range.
int16_t ScreenToMapX(int16_t x);
int16_t ScreenToMapY(int16_t y);

// A 32-bit map coordinate cut to the 16-bit range, so that arithmetic near
// the edges of the map stops there instead of wrapping to the far side.
int16_t ClampToMap(int32_t v);

// A line between two map points.
void DrawMapLine(int16_t mapXstart, int16_t mapYstart, int16_t mapXend, int16_t mapYend);
// The same line, for linedefs in the Vertices mode.
void DrawMapVector(int16_t mapXstart, int16_t mapYstart, int16_t mapXend, int16_t mapYend);
// A circle around a map point, radius radius / Scale pixels.
void DrawMapCircle(int16_t mapX, int16_t mapY, int16_t radius);
// The keyboard pointer in XOR (a second call erases it): a yellow X, or with
// rulers the magenta circles and cross of the shape placement.
void DrawPointer(int16_t rulers);

// Rounded length of (dx, dy).
int16_t ComputeDist(int16_t dx, int16_t dy);
// Position of vertex n of the polygon InsertPolygonVertices makes.
void PolygonVertexCoords(int16_t centerx, int16_t centery, int16_t sides, int16_t radius, int16_t n, int16_t *x,
                         int16_t *y);
// Rotates (x, y) by angle radians and scales it by scale, rounding.
void RotateAndScaleCoords(int16_t *x, int16_t *y, double angle, double scale);

#endif
