// Wall columns: the screen range of a seg is drawn column by column with the
// texture's pegging and offsets, the floor and ceiling spans it reveals are
// marked in their visplanes, and what later masked drawing needs is kept.
#include <cstdlib>
#include <cstring>

#include "preview/render_state.h"

namespace {
// Wall edges are stepped with 12 fraction bits rather than the 16 of fixed_t, which leaves four
// more bits for rows far off the screen.
const int HEIGHTBITS = 12;
const int HEIGHTUNIT = 1 << HEIGHTBITS;
const int16_t kMaskedDone = 0x7fff;  // a masked column already drawn
// The game's column steps add in 32 bits and wrap for walls at the edge of
// the range; so do these, without the undefined signed overflow.
inline void Step(fixed_t &v, fixed_t step) { v = (fixed_t)((uint32_t)v + (uint32_t)step); }
}  // namespace

// Gives the size on screen of one map unit where the view ray at visangle meets the wall:
// projection times the sine of angleb, over the wall's perpendicular distance times the sine of
// anglea.
fixed_t RenderState::ScaleFromGlobalAngle(angle_t visangle, angle_t normalangle, fixed_t distance) const {
  angle_t anglea = ANG90 + (visangle - viewangle);
  angle_t angleb = ANG90 + (visangle - normalangle);
  fixed_t sinea = finesine[anglea >> ANGLETOFINESHIFT];
  fixed_t sineb = finesine[angleb >> ANGLETOFINESHIFT];
  fixed_t num = FixedMul(projection, sineb);
  fixed_t den = FixedMul(distance, sinea);
  // A divisor that is zero or tiny beside num is kept away from the division and takes the largest
  // scale, 64. The lower limit of 256, or 1/256, keeps the result above zero, since callers divide
  // by the scale.
  if (den > num >> FRACBITS) {
    fixed_t scale = FixedDiv(num, den);
    if (scale > 64 * FRACUNIT)
      scale = 64 * FRACUNIT;
    else if (scale < 256)
      scale = 256;
    return scale;
  }
  return 64 * FRACUNIT;
}

// Compares the front and back sectors to decide which textures are drawn, where they are pegged
// and which planes need marks. Heights in the result are relative to viewz. It also changes state:
// ds gets its silhouette, *worldtop may move for sky, and a masked texture takes space in
// openings, so it must run just once for a stored range.
WallParts RenderState::ChooseWallParts(DrawSeg &ds, fixed_t *worldtop, fixed_t worldbottom, int rw_x, int rw_stopx) {
  const RSide &sidedef = world->sides[curline->sidedef];
  const RLine &linedef = world->lines[curline->linedef];
  const GameGraphics &g = *graphics;
  int sky = g.skyflatnum;
  WallParts w;
  if (!backsector) {
    w.midtexture = sidedef.midtexture;
    w.markfloor = w.markceiling = true;
    // Pegged to the bottom, the texture's last row meets the floor: with the floor at 0, a texture
    // 128 high and viewz at 41, its top is at 87.
    if (linedef.flags & ML_DONTPEGBOTTOM)
      w.midtexturemid = frontsector->floorheight + g.textures[sidedef.midtexture].fixedheight - viewz;
    else
      w.midtexturemid = *worldtop;
    w.midtexturemid += sidedef.rowoffset;
    ds.silhouette = SIL_BOTH;
    w.topfull = w.bottomfull = true;
    // The extreme values put the bottom silhouette above any map height and the top one below,
    // because a one-sided wall hides what is behind it at every height.
    ds.bsilheight = INT32_MAX;
    ds.tsilheight = INT32_MIN;
  } else {
    ds.silhouette = 0;
    if (frontsector->floorheight > backsector->floorheight) {
      ds.silhouette = SIL_BOTTOM;
      ds.bsilheight = frontsector->floorheight;
    } else if (backsector->floorheight > viewz) {
      // A floor beyond that lies above the eye can hide what stands on it, so this silhouette has
      // no height limit.
      ds.silhouette = SIL_BOTTOM;
      ds.bsilheight = INT32_MAX;
    }
    if (frontsector->ceilingheight < backsector->ceilingheight) {
      ds.silhouette |= SIL_TOP;
      ds.tsilheight = frontsector->ceilingheight;
    } else if (backsector->ceilingheight < viewz) {
      ds.silhouette |= SIL_TOP;
      ds.tsilheight = INT32_MIN;
    }
    // With the ceiling beyond at or below this floor, nothing beyond can be seen. The full flag
    // lets StoreSpriteClips use a constant in place of a copied list.
    if (backsector->ceilingheight <= frontsector->floorheight) {
      w.bottomfull = true;
      ds.bsilheight = INT32_MAX;
      ds.silhouette |= SIL_BOTTOM;
    }
    if (backsector->floorheight >= frontsector->ceilingheight) {
      w.topfull = true;
      ds.tsilheight = INT32_MIN;
      ds.silhouette |= SIL_TOP;
    }
    w.worldhigh = backsector->ceilingheight - viewz;
    w.worldlow = backsector->floorheight - viewz;
    // Two sky ceilings side by side: the upper wall between them is sky.
    if (frontsector->ceilingpic == sky && backsector->ceilingpic == sky) *worldtop = w.worldhigh;
    // Where both floors agree in height, flat and light there is no edge to show, so the seg
    // leaves no floor marks.
    w.markfloor = w.worldlow != worldbottom || backsector->floorpic != frontsector->floorpic ||
                  backsector->lightlevel != frontsector->lightlevel;
    // This must follow the sky adjustment of *worldtop: two sky ceilings of different heights then
    // compare equal here and need no mark unless their light differs.
    w.markceiling = w.worldhigh != *worldtop || backsector->ceilingpic != frontsector->ceilingpic ||
                    backsector->lightlevel != frontsector->lightlevel;
    if (backsector->ceilingheight <= frontsector->floorheight || backsector->floorheight >= frontsector->ceilingheight)
      w.markceiling = w.markfloor = true;  // a closed door
    if (w.worldhigh < *worldtop) {
      w.toptexture = sidedef.toptexture;
      // An unpegged upper texture hangs from the front ceiling; otherwise its last row sits on the
      // edge of the ceiling beyond, so it moves with that ceiling, as on a door.
      if (linedef.flags & ML_DONTPEGTOP)
        w.toptexturemid = *worldtop;
      else
        w.toptexturemid = backsector->ceilingheight + g.textures[sidedef.toptexture].fixedheight - viewz;
    }
    if (w.worldlow > worldbottom) {
      w.bottomtexture = sidedef.bottomtexture;
      // Unpegged, the lower texture is counted from the top of the wall, not from the step's own
      // edge, so it can line up with a full-height wall beside it.
      w.bottomtexturemid = (linedef.flags & ML_DONTPEGBOTTOM) ? *worldtop : w.worldlow;
    }
    w.toptexturemid += sidedef.rowoffset;
    w.bottomtexturemid += sidedef.rowoffset;
    if (sidedef.midtexture) {
      w.maskedtexture = true;
      // The start is shifted so that the list can be indexed by screen column: with lastopening
      // 500 and rw_x 100 the base is 400, and column 100 lands on entry 500.
      ds.maskedtexturecol = lastopening - rw_x;
      lastopening += rw_stopx - rw_x;
    }
  }
  return w;
}

// Runs after the columns are drawn, so the lists it copies already include this wall. A side that
// is fully closed needs no list and gets a constant instead.
void RenderState::StoreSpriteClips(DrawSeg &ds, int start, int stopx, const WallParts &parts) {
  // Copies of the clip lists for the sprites and masked walls drawn later.
  if ((ds.silhouette & SIL_TOP) || parts.maskedtexture) {
    if (parts.topfull) {
      ds.sprtopclip = kClipWholeColumn;
    } else {
      memcpy(&openings[lastopening], &ceilingclip[start], sizeof(int) * (stopx - start));
      // Shifted by start for the same reason as the masked columns: readers index the list by
      // screen column.
      ds.sprtopclip = lastopening - start;
      lastopening += stopx - start;
    }
  } else if (parts.topfull) {
    ds.sprtopclip = kClipWholeColumn;
  }
  if ((ds.silhouette & SIL_BOTTOM) || parts.maskedtexture) {
    if (parts.bottomfull) {
      ds.sprbottomclip = kClipNothing;
    } else {
      memcpy(&openings[lastopening], &floorclip[start], sizeof(int) * (stopx - start));
      ds.sprbottomclip = lastopening - start;
      lastopening += stopx - start;
    }
  } else if (parts.bottomfull) {
    ds.sprbottomclip = kClipNothing;
  }
  // A masked wall needs both silhouettes even where the sector heights gave none, and the extreme
  // heights keep them from being limited to some height.
  if (parts.maskedtexture && !(ds.silhouette & SIL_TOP)) {
    ds.silhouette |= SIL_TOP;
    ds.tsilheight = INT32_MIN;
  }
  if (parts.maskedtexture && !(ds.silhouette & SIL_BOTTOM)) {
    ds.silhouette |= SIL_BOTTOM;
    ds.bsilheight = INT32_MAX;
  }
}

// Draws curline over the columns start to stop, both included. The sectors, planes, rw_angle1 and
// clip lists must be set for it beforehand. Walls have to come nearest first, because each one
// narrows ceilingclip and floorclip for those behind it.
void RenderState::StoreWallRange(int start, int stop) {
  // With the list full, the wall is left out before it draws anything or touches the clip lists.
  if ((int)drawsegs.size() >= MAXDRAWSEGS) return;
  const RSide &sidedef = world->sides[curline->sidedef];
  const GameGraphics &g = *graphics;
  int sky = g.skyflatnum;

  angle_t rw_normalangle = curline->angle + ANG90;
  // The difference is read as signed so that its size comes out right across the wrap at zero;
  // negating it as unsigned also copes with the most negative value.
  int32_t normaldiff = (int32_t)(rw_normalangle - rw_angle1);
  angle_t offsetangle = normaldiff < 0 ? 0u - (angle_t)normaldiff : (angle_t)normaldiff;
  if (offsetangle > ANG90) offsetangle = ANG90;
  angle_t distangle = ANG90 - offsetangle;
  fixed_t hyp = PointToDist(curline->v1.x, curline->v1.y);
  // The sine of 90 degrees less the offset is its cosine, which turns the distance to the first
  // vertex into the perpendicular one: 100 units at 60 degrees off the normal give 50.
  fixed_t rw_distance = FixedMul(hyp, finesine[distangle >> ANGLETOFINESHIFT]);

  DrawSeg ds{};
  ds.x1 = start;
  ds.x2 = stop;
  ds.curline = curline;
  int rw_x = start, rw_stopx = stop + 1;
  fixed_t rw_scale = ds.scale1 = ScaleFromGlobalAngle(viewangle + xtoviewangle[start], rw_normalangle, rw_distance);
  fixed_t rw_scalestep = 0;
  // A single column has no step, and the division by stop - start would be by zero.
  if (stop > start) {
    ds.scale2 = ScaleFromGlobalAngle(viewangle + xtoviewangle[stop], rw_normalangle, rw_distance);
    ds.scalestep = rw_scalestep = (ds.scale2 - rw_scale) / (stop - start);
  } else {
    ds.scale2 = ds.scale1;
  }

  fixed_t worldtop = frontsector->ceilingheight - viewz;
  fixed_t worldbottom = frontsector->floorheight - viewz;
  // These must be cleared before ChooseWallParts, which may set maskedtexturecol.
  ds.maskedtexturecol = ds.sprtopclip = ds.sprbottomclip = -1;
  const WallParts parts = ChooseWallParts(ds, &worldtop, worldbottom, rw_x, rw_stopx);
  fixed_t worldhigh = parts.worldhigh, worldlow = parts.worldlow;
  int midtexture = parts.midtexture, toptexture = parts.toptexture, bottomtexture = parts.bottomtexture;
  bool maskedtexture = parts.maskedtexture;
  fixed_t rw_midtexturemid = parts.midtexturemid, rw_toptexturemid = parts.toptexturemid;
  fixed_t rw_bottomtexturemid = parts.bottomtexturemid;
  bool markfloor = parts.markfloor, markceiling = parts.markceiling;

  bool segtextured = midtexture || toptexture || bottomtexture || maskedtexture;
  fixed_t rw_offset = 0;
  angle_t rw_centerangle = 0;
  const uint8_t *const *walllights = scalelight[0];
  if (segtextured) {
    angle_t off = rw_normalangle - rw_angle1;
    if (off > ANG180) off = 0u - off;
    if (off > ANG90) off = ANG90;
    // This is the distance along the wall from its first vertex to the foot of the perpendicular
    // from the eye. The test below gives it a sign for the side on which that foot lies.
    rw_offset = FixedMul(hyp, finesine[off >> ANGLETOFINESHIFT]);
    if (rw_normalangle - rw_angle1 < ANG180) rw_offset = -rw_offset;
    rw_offset += sidedef.textureoffset + curline->offset;
    rw_centerangle = ANG90 + viewangle - rw_normalangle;
    walllights = WallLights(*curline, *frontsector);
  }
  // Planes the viewer sees from the wrong side are not marked.
  if (frontsector->floorheight >= viewz) markfloor = false;
  if (frontsector->ceilingheight <= viewz && frontsector->ceilingpic != sky) markceiling = false;

  // Dropping four bits makes the products with the 16-bit scale come out with HEIGHTBITS fraction
  // bits.
  worldtop >>= 4;
  worldbottom >>= 4;
  fixed_t topstep = -FixedMul(rw_scalestep, worldtop);
  // Heights above the eye move up from the centre row: 64 units at scale 1 with the centre at row
  // 100 give row 36.
  fixed_t topfrac = (centeryfrac >> 4) - FixedMul(worldtop, rw_scale);
  fixed_t bottomstep = -FixedMul(rw_scalestep, worldbottom);
  fixed_t bottomfrac = (centeryfrac >> 4) - FixedMul(worldbottom, rw_scale);
  fixed_t pixhigh = 0, pixhighstep = 0, pixlow = 0, pixlowstep = 0;
  if (backsector) {
    worldhigh >>= 4;
    worldlow >>= 4;
    if (worldhigh < worldtop) {
      pixhigh = (centeryfrac >> 4) - FixedMul(worldhigh, rw_scale);
      pixhighstep = -FixedMul(rw_scalestep, worldhigh);
    }
    if (worldlow > worldbottom) {
      pixlow = (centeryfrac >> 4) - FixedMul(worldlow, rw_scale);
      pixlowstep = -FixedMul(rw_scalestep, worldlow);
    }
  }
  // pixhigh and pixlow are stepped only where their texture exists, so the probe works out its
  // rows from these starting values.
  const fixed_t pixhigh0 = pixhigh, pixlow0 = pixlow;
  // The index may come back changed, so this has to happen before the loop writes marks through
  // it.
  if (markceiling && ceilingplane >= 0) ceilingplane = CheckPlane(ceilingplane, rw_x, rw_stopx - 1);
  if (markfloor && floorplane >= 0) floorplane = CheckPlane(floorplane, rw_x, rw_stopx - 1);
  // A plane the sector has none of (seen from below) takes no marks.
  bool markc = markceiling && ceilingplane >= 0, markf = markfloor && floorplane >= 0;

  // Growing the vector can move its storage, so this comes before maskedcol is taken. lastopening
  // already covers the masked columns, and the spare room takes the two clip lists
  // StoreSpriteClips may add after the loop.
  if ((int)openings.size() < lastopening + 3 * width) openings.resize(lastopening + 4 * width + 1024);
  int *maskedcol = maskedtexture ? openings.data() + ds.maskedtexturecol : nullptr;

  for (; rw_x < rw_stopx; rw_x++) {
    // The top edge is rounded up to the first whole row, so 36.25 gives 37 and 36.0 gives 36,
    // while the bottom edge further down is rounded down.
    int yl = (topfrac + HEIGHTUNIT - 1) >> HEIGHTBITS;
    if (yl < ceilingclip[rw_x] + 1) yl = ceilingclip[rw_x] + 1;
    if (markc) {
      // The ceiling shows between what nearer walls have closed and the row above this wall.
      int top = ceilingclip[rw_x] + 1, bottom = yl - 1;
      if (bottom >= floorclip[rw_x]) bottom = floorclip[rw_x] - 1;
      if (top <= bottom) {
        Visplane &pl = visplanes[ceilingplane];
        // Column x is kept at index x + 1, which leaves index 0 free ahead of the first column.
        pl.top[rw_x + 1] = (uint16_t)top;
        pl.bottom[rw_x + 1] = (uint16_t)bottom;
      }
    }
    int yh = bottomfrac >> HEIGHTBITS;
    if (yh >= floorclip[rw_x]) yh = floorclip[rw_x] - 1;
    if (markf) {
      // The floor runs from the row below the wall down to the last row still open.
      int top = yh + 1, bottom = floorclip[rw_x] - 1;
      if (top <= ceilingclip[rw_x]) top = ceilingclip[rw_x] + 1;
      if (top <= bottom) {
        Visplane &pl = visplanes[floorplane];
        pl.top[rw_x + 1] = (uint16_t)top;
        pl.bottom[rw_x + 1] = (uint16_t)bottom;
      }
    }
    // An upper or lower part shows in the status line even without its
    // texture, so that one can be pasted onto it.
    if (rw_x == probex)
      ProbeWallColumn(
          yl, yh, markc, markf, midtexture != 0,
          backsector && worldhigh < worldtop
              ? (int)(((int64_t)pixhigh0 + (int64_t)(rw_x - start) * pixhighstep) >> HEIGHTBITS)
              : -1,
          backsector && worldlow > worldbottom
              ? (int)(((int64_t)pixlow0 + (int64_t)(rw_x - start) * pixlowstep + HEIGHTUNIT - 1) >> HEIGHTBITS)
              : -1,
          rw_x);
    int texturecolumn = 0;
    const uint8_t *colormap = nullptr;
    fixed_t iscale = 0;
    if (segtextured) {
      angle_t angle = (rw_centerangle + xtoviewangle[rw_x]) >> ANGLETOFINESHIFT;
      // The table holds half a circle; the view never looks up the rest.
      texturecolumn = (rw_offset - FixedMul(finetangent[angle & (FINEANGLES / 2 - 1)], rw_distance)) >> FRACBITS;
      // The scale grows as the wall gets nearer, so near columns take higher entries of the light
      // table, up to its last.
      int index = rw_scale >> LIGHTSCALESHIFT;
      if (index >= MAXLIGHTSCALE) index = MAXLIGHTSCALE - 1;
      colormap = walllights[index];
      // The reciprocal gives texture rows per screen row: scale 2.0, or 0x20000, gives 0x7fff,
      // just under one half.
      iscale = (fixed_t)(0xffffffffu / (uint32_t)rw_scale);
    }
    if (midtexture) {
      DrawColumn(rw_x, yl, yh, rw_midtexturemid, iscale, TextureColumn(*graphics, midtexture, texturecolumn), colormap);
      // A full-height wall closes the column: no row lies between these two limits, so nothing
      // farther can draw here.
      ceilingclip[rw_x] = height;
      floorclip[rw_x] = -1;
    } else {
      if (toptexture) {
        int mid = pixhigh >> HEIGHTBITS;
        Step(pixhigh, pixhighstep);
        if (mid >= floorclip[rw_x]) mid = floorclip[rw_x] - 1;
        if (mid >= yl) {
          DrawColumn(rw_x, yl, mid, rw_toptexturemid, iscale, TextureColumn(*graphics, toptexture, texturecolumn),
                     colormap);
          ceilingclip[rw_x] = mid;
        } else {
          // No row of the upper part is in view, yet the ceiling above it is used up, so the limit
          // still moves to just above the wall.
          ceilingclip[rw_x] = yl - 1;
        }
      } else if (markceiling) {
        // Without an upper texture the limit stops at the wall's top, which leaves the rows of the
        // upper part open to whatever lies farther away.
        ceilingclip[rw_x] = yl - 1;
      }
      if (bottomtexture) {
        int mid = (pixlow + HEIGHTUNIT - 1) >> HEIGHTBITS;
        Step(pixlow, pixlowstep);
        // The upper part has already moved ceilingclip in this column, so the lower part cannot
        // draw over it.
        if (mid <= ceilingclip[rw_x]) mid = ceilingclip[rw_x] + 1;
        if (mid <= yh) {
          DrawColumn(rw_x, mid, yh, rw_bottomtexturemid, iscale, TextureColumn(*graphics, bottomtexture, texturecolumn),
                     colormap);
          floorclip[rw_x] = mid;
        } else {
          floorclip[rw_x] = yh + 1;
        }
      } else if (markfloor) {
        floorclip[rw_x] = yh + 1;
      }
      // Only the column number is kept now; RenderMaskedSegRange draws it later.
      if (maskedtexture) maskedcol[rw_x] = (int16_t)texturecolumn;
    }
    Step(rw_scale, rw_scalestep);
    Step(topfrac, topstep);
    Step(bottomfrac, bottomstep);
  }

  // The clip lists now hold this wall's own limits, and ds is stored last because this call still
  // changes it.
  StoreSpriteClips(ds, start, rw_stopx, parts);
  drawsegs.push_back(ds);
}

// Called before the column's clip limits move, so they still describe only nearer walls. Rows in
// the opening of a two-sided wall leave hit as it is, for something farther to fill.
void RenderState::ProbeWallColumn(int yl, int yh, bool markc, bool markf, bool mid, int highmid, int lowmid, int x) {
  int seg = (int)(curline - world->segs.data());
  int sector = (int)(frontsector - world->sectors.data());
  int y = probey;
  if (y <= ceilingclip[x] || y >= floorclip[x]) return;  // something nearer covers it
  // A nearer wall part without its texture lets farther things show
  // through, but it is what the designer means to name and fix.
  if (hit.kind == ViewHit::WALL) return;
  if (markc && y < yl)
    hit = ViewHit{ViewHit::CEILING, 0, -1, sector, -1};
  else if (markf && y > yh)
    hit = ViewHit{ViewHit::FLOOR, 0, -1, sector, -1};
  if (y < yl || y > yh) return;
  if (mid) {
    hit = ViewHit{ViewHit::WALL, ViewHit::MIDDLE, seg, sector, -1};
    return;
  }
  // The edge is limited just as in the drawing loop, so the probe agrees with the rows drawn; -1
  // means there is no upper part.
  if (highmid >= 0 && y <= (highmid >= floorclip[x] ? floorclip[x] - 1 : highmid)) {
    hit = ViewHit{ViewHit::WALL, ViewHit::UPPER, seg, sector, -1};
    return;
  }
  if (lowmid >= 0 && y >= (lowmid <= ceilingclip[x] ? ceilingclip[x] + 1 : lowmid)) {
    hit = ViewHit{ViewHit::WALL, ViewHit::LOWER, seg, sector, -1};
  }
}

// Draws the middle texture of a two-sided seg from the columns and clip lists StoreWallRange kept.
// It can be called for pieces of the range, as each column is marked once drawn.
void RenderState::RenderMaskedSegRange(DrawSeg &ds, int x1, int x2) {
  const RSeg &seg = *ds.curline;
  const RSector &front = world->sectors[seg.frontsector];
  const RSector &back = world->sectors[seg.backsector >= 0 ? seg.backsector : seg.frontsector];
  const RSide &side = world->sides[seg.sidedef];
  int texnum = side.midtexture;
  const WallTexture &tex = graphics->textures[texnum];
  const uint8_t *const *walllights = WallLights(seg, front);
  // Starting partway along gives the same scale as stepping there from ds.x1; the unsigned sum
  // wraps just as Step does.
  fixed_t spryscale = (fixed_t)((uint32_t)ds.scale1 + (uint32_t)(x1 - ds.x1) * (uint32_t)ds.scalestep);
  const int *mfloorclip = OpeningList(ds.sprbottomclip);
  const int *mceilingclip = OpeningList(ds.sprtopclip);
  fixed_t texturemid;
  if (world->lines[seg.linedef].flags & ML_DONTPEGBOTTOM) {
    // The texture stands on the higher of the two floors: with floors at 0 and 24 and a texture 72
    // high, its top is at 96 before viewz is taken off. Otherwise it hangs from the lower ceiling.
    texturemid = front.floorheight > back.floorheight ? front.floorheight : back.floorheight;
    texturemid = texturemid + tex.fixedheight - viewz;
  } else {
    texturemid = front.ceilingheight < back.ceilingheight ? front.ceilingheight : back.ceilingheight;
    texturemid = texturemid - viewz;
  }
  texturemid += side.rowoffset;
  int *maskedcol = openings.data() + ds.maskedtexturecol;
  masking = ViewHit{ViewHit::WALL, ViewHit::MIDDLE, (int)(ds.curline - world->segs.data()), seg.frontsector, -1};
  for (int x = x1; x <= x2; x++) {
    if (maskedcol[x] != kMaskedDone) {
      int index = spryscale >> LIGHTSCALESHIFT;
      if (index >= MAXLIGHTSCALE) index = MAXLIGHTSCALE - 1;
      fixed_t topscreen = centeryfrac - FixedMul(texturemid, spryscale);
      fixed_t iscale = (fixed_t)(0xffffffffu / (uint32_t)spryscale);
      const uint8_t *col = TextureColumn(*graphics, texnum, maskedcol[x]) - 3;
      DrawMaskedColumn(x, col, col + 4096, texturemid, topscreen, spryscale, iscale, walllights[index], mfloorclip,
                       mceilingclip);
      maskedcol[x] = kMaskedDone;
    }
    // The scale also steps over columns that were skipped, so it stays matched to x.
    Step(spryscale, ds.scalestep);
  }
}
