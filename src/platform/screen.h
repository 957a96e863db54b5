// The 256-colour indexed screen: one framebuffer of palette indexes with the
// drawing operations the graphics layer relies on, shown in an SDL window
// (backend "sdl") or kept off-screen (backend "headless"), as ZEL_VIDEO says.
//
// Coordinates of every drawing call are relative to the current viewport's
// top-left corner; with clipping on, nothing is drawn outside the viewport,
// and nothing is ever drawn outside the screen.
#ifndef ZEL_PLATFORM_SCREEN_H
#define ZEL_PLATFORM_SCREEN_H

#include <cstdint>

// Write modes: plain writes, or the colour XORed into the pixel.
enum { I_COPY_PUT = 0, I_XOR_PUT = 1 };

// Opens the screen at width x height (the window, or the off-screen buffer),
// cleared to index 0, viewport the whole screen, colour 15, copy mode.
// Returns 0, or a negative error code (see I_ScreenErrorText).
int I_OpenScreen(int width, int height);
// Closes the screen and its window; harmless when it is not open.
void I_CloseScreen();
// Whether the screen is open.
bool I_ScreenIsOpen();
// The title of the window that I_OpenScreen opens (the program's name).
void I_SetWindowTitle(const char *title);
const char *I_WindowTitle();
// The text for an error code of I_OpenScreen (with the backend's reason).
const char *I_ScreenErrorText(int code);

// Largest x and y of the open screen (width - 1, height - 1); 0 when closed.
int I_ScreenMaxX();
int I_ScreenMaxY();

// Drawing colour (a palette index 0-255) for lines, outlines, pixels and text.
void I_SetColor(int color);
int I_GetColor();
// Fill colour for bars and flood fill (solid fill only).
void I_SetFillColor(int color);
int I_GetFillColor();
// Background colour used by I_ClearViewport.
void I_SetBkColor(int color);
int I_GetBkColor();
// I_COPY_PUT or I_XOR_PUT, for pixels, lines, rectangles, circles, bars and
// text (flood fill and clearing always copy).
void I_SetWriteMode(int mode);
int I_GetWriteMode();

// Viewport in absolute screen coordinates (inclusive corners), cut to the
// screen; clip non-zero clips drawing to it.
void I_SetViewport(int x0, int y0, int x1, int y1, int clip);
// The current viewport.
void I_GetViewport(int *x0, int *y0, int *x1, int *y1, int *clip);
// Fills the current viewport with the background colour (copy mode).
void I_ClearViewport();

// One pixel in the given colour (write mode applies).
void I_PutPixel(int x, int y, int color);
// The palette index at a point of the viewport; 0 outside the screen.
int I_GetPixel(int x, int y);
// A line in the drawing colour, every pixel written exactly once, both ends included.
void I_Line(int x0, int y0, int x1, int y1);
// The outline of a rectangle in the drawing colour, each pixel written once.
void I_Rectangle(int x0, int y0, int x1, int y1);
// A filled rectangle (corners in any order) in the fill colour.
void I_Bar(int x0, int y0, int x1, int y1);
// A circle outline of radius r in the drawing colour, each pixel written once.
void I_Circle(int x, int y, int r);
// Fills with the fill colour the 4-connected area around (x, y) bounded by
// pixels of the border colour (and by the viewport when clipping).
void I_FloodFill(int x, int y, int border);
// Text in the 8 x 8 font, top-left corner at (x, y), in the drawing colour;
// only the set bits of each glyph are drawn.
void I_OutText(int x, int y, const char *text);
// Width and height in pixels of a text in the 8 x 8 font.
int I_TextWidth(const char *text);
int I_TextHeight(const char *text);

// Bytes needed to hold the rectangle's image for I_GetImage.
unsigned I_ImageSize(int x0, int y0, int x1, int y1);
// Copies the rectangle (viewport coordinates) into image; pixels off the
// screen are stored as 0.
void I_GetImage(int x0, int y0, int x1, int y1, void *image);
// Puts an image saved by I_GetImage back with its top-left corner at (x, y),
// copying pixels (clipped to the screen, and to the viewport when clipping).
void I_PutImage(int x, int y, const void *image);

// Loads the 256 colour registers from 768 bytes of 6-bit red, green, blue.
void I_SetPalette(const uint8_t rgb6[768]);
// Reads the 256 colour registers (6-bit values) into rgb6.
void I_GetPalette(uint8_t rgb6[768]);
// The 8-bit colour a palette index shows (6-bit level v becomes v*4 + v/16).
void I_PaletteColor(int index, uint8_t *r, uint8_t *g, uint8_t *b);

// The palette index at an absolute screen point (for tests); -1 outside.
int I_ScreenPixel(int x, int y);
// Writes the whole screen through the current palette as an RGB PNG of the
// mode's size. Returns false when the file cannot be written or no screen is open.
bool I_WriteShot(const char *path);

// Shows the framebuffer in the window if it changed since the last time
// (sdl); nothing in headless. The keyboard, mouse and clock calls do this.
void I_Present();
// Handles pending window events (keys, pointer, closing) and presents
// changes at most every few milliseconds; cheap to call often.
void I_PumpEvents();

#endif
