// The inner loops: a vertical column of a texture scaled onto the frame, the
// posts of a masked column, and a horizontal span of a flat.
#include "preview/render_state.h"

void RenderState::DrawColumn(int x, int yl, int yh, fixed_t texturemid, fixed_t iscale, const uint8_t *source,
                             const uint8_t *colormap) {
  if (yl < 0) yl = 0;
  if (yh >= height) yh = height - 1;
  if (yh < yl) return;
  uint8_t *dest = frame + yl * width + x;
  // Steps wrap in 32 bits as the game's do; texture rows wrap at 128
  // whatever the texture's height, as in the game.
  uint32_t frac = (uint32_t)texturemid + (uint32_t)(yl - centery) * (uint32_t)iscale;
  for (int count = yh - yl; count >= 0; count--) {
    *dest = colormap[source[(frac >> FRACBITS) & 127]];
    dest += width;
    frac += (uint32_t)iscale;
  }
}

void RenderState::DrawShadowColumn(int x, int yl, int yh) {
  if (yl < 0) yl = 0;
  if (yh >= height) yh = height - 1;
  const uint8_t *dark = graphics->colormaps.data() + 6 * 256;
  for (int y = yl; y <= yh; y++) frame[y * width + x] = dark[frame[y * width + x]];
}

void RenderState::DrawMaskedColumn(int x, const uint8_t *column, const uint8_t *end, fixed_t texturemid,
                                   fixed_t topscreen_base, fixed_t scale, fixed_t iscale, const uint8_t *colormap,
                                   const int *mfloorclip, const int *mceilingclip) {
  while (column + 2 < end && column[0] != 0xff) {
    int topdelta = column[0], length = column[1];
    // The products wrap in 32 bits, as the game's do, for very near walls.
    fixed_t topscreen = (fixed_t)((uint32_t)topscreen_base + (uint32_t)scale * (uint32_t)topdelta);
    fixed_t bottomscreen = (fixed_t)((uint32_t)topscreen + (uint32_t)scale * (uint32_t)length);
    int yl = (topscreen + FRACUNIT - 1) >> FRACBITS;
    int yh = (bottomscreen - 1) >> FRACBITS;
    if (yh >= mfloorclip[x]) yh = mfloorclip[x] - 1;
    if (yl <= mceilingclip[x]) yl = mceilingclip[x] + 1;
    if (x == probex && yl <= probey && probey <= yh && yl <= yh) hit = masking;
    if (yl <= yh) DrawColumn(x, yl, yh, texturemid - ToFixed(topdelta), iscale, column + 3, colormap);
    column += length + 4;
  }
}

void RenderState::DrawSpan(int y, int x1, int x2, fixed_t xfrac, fixed_t yfrac, fixed_t xstep, fixed_t ystep,
                           const uint8_t *source, const uint8_t *colormap) {
  if (x1 < 0) x1 = 0;
  if (x2 >= width) x2 = width - 1;
  uint8_t *dest = frame + y * width + x1;
  // x and y are packed in one 32-bit word, 6.10 and 6.10 bits, as the game
  // steps them: a carry out of y's fraction moves x by a little.
  uint32_t position = (((uint32_t)xfrac << 10) & 0xffff0000u) | (((uint32_t)yfrac >> 6) & 0x0000ffffu);
  uint32_t step = (((uint32_t)xstep << 10) & 0xffff0000u) | (((uint32_t)ystep >> 6) & 0x0000ffffu);
  for (int count = x2 - x1; count >= 0; count--) {
    uint32_t ytemp = (position >> 4) & 0x0fc0;
    uint32_t xtemp = position >> 26;
    *dest++ = colormap[source[xtemp | ytemp]];
    position += step;
  }
}
