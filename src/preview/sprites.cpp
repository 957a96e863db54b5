// Things as sprites: projected when their sector is reached in the walk,
// then drawn back to front after the walls, clipped by the wall ranges in
// front of them, interleaved with the masked middle textures.
#include <cstdlib>

#include "preview/render_state.h"

namespace {
// Turns things into clipped, scaled pictures in two stages. During the tree walk AddSprites passes
// a sector's things to ProjectSprite, which stores a VisSprite for those that can show. After the
// walls are done, DrawMasked sorts these by scale and DrawSprite builds clip lists for each from
// the stored wall ranges before DrawVisSprite paints it. Scale stands for nearness throughout, so
// it decides the drawing order, the light and which walls lie in front.
const fixed_t MINZ = FRACUNIT * 4;

int32_t Le32(const uint8_t *p) {
  return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

// Which side of a seg's line a point is on: 0 front, 1 back.
int PointOnSegSide(fixed_t x, fixed_t y, const RSeg &line) {
  fixed_t lx = line.v1.x, ly = line.v1.y;
  fixed_t ldx = line.v2.x - lx, ldy = line.v2.y - ly;
  // The front is on the right when looking from v1 to v2: for a line going up, a point with a
  // smaller x gets 1, the back.
  if (!ldx) return x <= lx ? ldy > 0 : ldy < 0;
  if (!ldy) return y <= ly ? ldx < 0 : ldx > 0;
  fixed_t dx = x - lx, dy = y - ly;
  // When the two products have opposite signs, the sign bits alone give the answer and no
  // multiplication is needed.
  if ((ldy ^ ldx ^ dx ^ dy) & 0x80000000) return ((ldy ^ dx) & 0x80000000) ? 1 : 0;
  fixed_t left = FixedMul(ldy >> FRACBITS, dx);
  fixed_t right = FixedMul(dy, ldx >> FRACBITS);
  return right < left ? 0 : 1;
}
}  // namespace

void RenderState::AddSprites(const RSector &sec) {
  RSector &s = const_cast<RSector &>(sec);
  if (s.validcount == validcount) return;  // a sector's things are added once
  s.validcount = validcount;
  // Sixteen light levels share one table row: 160 gives row 10. Levels outside the range use the
  // nearest end.
  int lightnum = sec.lightlevel >> LIGHTSEGSHIFT;
  if (lightnum < 0) lightnum = 0;
  if (lightnum >= LIGHTLEVELS) lightnum = LIGHTLEVELS - 1;
  for (int t : sec.things) ProjectSprite(world->things[t], scalelight[lightnum]);
}

void RenderState::ProjectSprite(const RThing &thing, const uint8_t *const *spritelights) {
  fixed_t tr_x = thing.x - viewx, tr_y = thing.y - viewy;
  fixed_t gxt = FixedMul(tr_x, viewcos), gyt = -FixedMul(tr_y, viewsin);
  // Depth along the view direction; gyt was negated above, so this adds the two parts.
  fixed_t tz = gxt - gyt;
  if (tz < MINZ) return;  // behind the viewer or too close
  // In a frame 320 wide the projection is 160, so a thing 320 units away is drawn at half size.
  fixed_t xscale = FixedDiv(projection, tz);
  gxt = -FixedMul(tr_x, viewsin);
  gyt = FixedMul(tr_y, viewcos);
  fixed_t tx = -(gyt + gxt);
  // Far off to the side; the product wraps in 32 bits as the game's does.
  if (std::abs(tx) > (fixed_t)((uint32_t)tz << 2)) return;

  const std::vector<SpriteFrame> *frames = SpriteFrames(*graphics, thing.sprite);
  int frame = thing.frame & FF_FRAMEMASK;
  if (!frames || frame >= (int)frames->size()) return;
  const SpriteFrame &sprframe = (*frames)[frame];
  int lump;
  bool flip;
  if (sprframe.rotate) {
    angle_t ang = PointToAngle(thing.x, thing.y);
    // Adds 202.5 degrees and keeps the top three bits, giving a view from 0 to 7. A thing facing
    // the viewer differs by 180 degrees, which leaves 22.5, the middle of view 0.
    unsigned rot = (ang - thing.angle + (angle_t)(ANG45 / 2) * 9) >> 29;
    lump = sprframe.lump[rot];
    flip = sprframe.flip[rot];
  } else {
    lump = sprframe.lump[0];
    flip = sprframe.flip[0];
  }
  if (lump < 0) return;
  const SpritePicture &pic = graphics->spritelumps[lump];
  tx -= pic.offset;
  int x1 = (centerxfrac + FixedMul(tx, xscale)) >> FRACBITS;
  if (x1 > width) return;
  tx += pic.width;
  int x2 = ((centerxfrac + FixedMul(tx, xscale)) >> FRACBITS) - 1;
  if (x2 < 0) return;
  if ((int)vissprites.size() >= MAXVISSPRITES) return;

  VisSprite vis;
  vis.scale = xscale;
  vis.gx = thing.x;
  vis.gy = thing.y;
  vis.gz = thing.z;
  vis.gzt = thing.z + pic.topoffset;
  vis.texturemid = vis.gzt - viewz;
  vis.x1 = x1 < 0 ? 0 : x1;
  vis.x2 = x2 >= width ? width - 1 : x2;
  fixed_t iscale = FixedDiv(FRACUNIT, xscale);
  if (flip) {
    // Starts just below the full width and steps backwards: for a picture 40 wide the first column
    // read is 39.
    vis.startfrac = pic.width - 1;
    vis.xiscale = -iscale;
  } else {
    vis.startfrac = 0;
    vis.xiscale = iscale;
  }
  // Skips the picture columns cut off at the left edge: with x1 at -5, five steps are added.
  // Unsigned arithmetic lets the product wrap.
  if (vis.x1 > x1) vis.startfrac = (fixed_t)((uint32_t)vis.startfrac + (uint32_t)vis.xiscale * (uint32_t)(vis.x1 - x1));
  vis.patch = lump;
  // Works only because the thing is an element of the world's own array, as AddSprites passes it.
  vis.thing = (int)(&thing - world->things.data());
  if (thing.shadow) {
    vis.colormap = nullptr;
  } else if (thing.frame & FF_FULLBRIGHT) {
    vis.colormap = graphics->colormaps.data();
  } else {
    // Nearer things use later entries: scale 1.0 gives 16, and from 3.0 upward the last entry, 47,
    // is used.
    int index = xscale >> LIGHTSCALESHIFT;
    if (index >= MAXLIGHTSCALE) index = MAXLIGHTSCALE - 1;
    vis.colormap = spritelights[index];
  }
  vissprites.push_back(vis);
}

void RenderState::DrawVisSprite(const VisSprite &vis, const int *clipbot, const int *cliptop) {
  const SpritePicture &pic = graphics->spritelumps[vis.patch];
  const uint8_t *base = pic.lump->bytes.data();
  fixed_t iscale = std::abs(vis.xiscale);
  fixed_t frac = vis.startfrac;
  fixed_t topscreen = centeryfrac - FixedMul(vis.texturemid, vis.scale);
  masking = ViewHit{ViewHit::THING, 0, -1, -1, vis.thing};
  for (int x = vis.x1; x <= vis.x2; x++, frac = (fixed_t)((uint32_t)frac + (uint32_t)vis.xiscale)) {
    int texturecolumn = frac >> FRACBITS;
    // Rounding in the step can land just outside the picture, so such columns are skipped.
    if (texturecolumn < 0 || texturecolumn >= pic.columns) continue;
    // Column offsets follow the picture's 8-byte header, four bytes each.
    int32_t ofs = Le32(base + 8 + 4 * texturecolumn);
    if (ofs < 8 || ofs >= pic.lump->size) continue;
    if (!vis.colormap) {
      // A shadow darkens what lies behind it where the sprite has pixels.
      const uint8_t *col = base + ofs;
      const uint8_t *end = base + pic.lump->size;
      while (col + 2 < end && *col != 0xff) {
        fixed_t top = topscreen + vis.scale * col[0];
        fixed_t bottom = top + vis.scale * col[1];
        int yl = (top + FRACUNIT - 1) >> FRACBITS, yh = (bottom - 1) >> FRACBITS;
        // Clip values name hidden rows, so the last row drawn is one above clipbot and the first
        // one below cliptop.
        if (yh >= clipbot[x]) yh = clipbot[x] - 1;
        if (yl <= cliptop[x]) yl = cliptop[x] + 1;
        DrawShadowColumn(x, yl, yh);
        // A post is its top row, its length, a padding byte, the pixels and another padding byte:
        // with 10 pixels the next post is 14 bytes on.
        col += col[1] + 4;
      }
      continue;
    }
    DrawMaskedColumn(x, base + ofs, base + pic.lump->size, vis.texturemid, topscreen, vis.scale, iscale, vis.colormap,
                     clipbot, cliptop);
  }
}

void RenderState::DrawSprite(const VisSprite &spr) {
  // The value -2 marks a column not yet clipped, as -1 is a real clip value. The first wall to
  // fill a column wins, and that is the nearest.
  std::vector<int> clipbot(width, -2), cliptop(width, -2);
  // Wall ranges nearer than the sprite clip it, newest (nearest) first.
  for (int i = (int)drawsegs.size() - 1; i >= 0; i--) {
    DrawSeg &ds = drawsegs[i];
    if (ds.x1 > spr.x2 || ds.x2 < spr.x1 || (!ds.silhouette && ds.maskedtexturecol == kClipNone)) continue;
    int r1 = ds.x1 < spr.x1 ? spr.x1 : ds.x1;
    int r2 = ds.x2 > spr.x2 ? spr.x2 : ds.x2;
    fixed_t lowscale, scale;
    if (ds.scale1 > ds.scale2) {
      lowscale = ds.scale2;
      scale = ds.scale1;
    } else {
      lowscale = ds.scale1;
      scale = ds.scale2;
    }
    // A wall whose larger scale is below the sprite's is behind it. If the sprite's scale lies
    // between the two ends, such as 1.0 against 0.5 and 1.5, the side of the seg decides.
    if (scale < spr.scale || (lowscale < spr.scale && !PointOnSegSide(spr.gx, spr.gy, *ds.curline))) {
      // The wall is behind the sprite: only its masked texture is drawn now.
      if (ds.maskedtexturecol != kClipNone) RenderMaskedSegRange(ds, r1, r2);
      continue;
    }
    int silhouette = ds.silhouette;
    // A sprite standing at or above the lower part's height cannot be hidden by it: at height 24
    // on a 24-unit step this clip is dropped.
    if (spr.gz >= ds.bsilheight) silhouette &= ~SIL_BOTTOM;
    if (spr.gzt <= ds.tsilheight) silhouette &= ~SIL_TOP;
    if (silhouette & SIL_BOTTOM) {
      const int *list = OpeningList(ds.sprbottomclip);
      for (int x = r1; x <= r2; x++)
        if (clipbot[x] == -2) clipbot[x] = list[x];
    }
    if (silhouette & SIL_TOP) {
      const int *list = OpeningList(ds.sprtopclip);
      for (int x = r1; x <= r2; x++)
        if (cliptop[x] == -2) cliptop[x] = list[x];
    }
  }
  // Columns that no wall clipped are open over the full height.
  for (int x = spr.x1; x <= spr.x2; x++) {
    if (clipbot[x] == -2) clipbot[x] = height;
    if (cliptop[x] == -2) cliptop[x] = -1;
  }
  DrawVisSprite(spr, clipbot.data(), cliptop.data());
}

// Picks the smallest remaining scale each time, a quadratic search kept short by the limit on
// stored sprites. The strict comparison keeps equal scales in projection order.
void RenderState::DrawMasked() {
  // Far sprites first; among equal scales the first projected goes first.
  std::vector<int> order(vissprites.size());
  std::vector<bool> used(vissprites.size(), false);
  for (size_t n = 0; n < vissprites.size(); n++) {
    int best = -1;
    fixed_t bestscale = INT32_MAX;
    for (size_t i = 0; i < vissprites.size(); i++)
      if (!used[i] && vissprites[i].scale < bestscale) {
        bestscale = vissprites[i].scale;
        best = (int)i;
      }
    if (best < 0) {
      order.resize(n);
      break;
    }
    used[best] = true;
    order[n] = best;
  }
  for (int i : order) DrawSprite(vissprites[i]);
  // DrawSprite handles only masked walls behind some sprite, so those in front of them all still
  // have to be drawn here.
  for (int i = (int)drawsegs.size() - 1; i >= 0; i--)
    if (drawsegs[i].maskedtexturecol != kClipNone) RenderMaskedSegRange(drawsegs[i], drawsegs[i].x1, drawsegs[i].x2);
}
