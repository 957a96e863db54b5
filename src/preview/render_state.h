// The renderer's working state for one frame, shared by its parts: the view
// tables, the clip lists, the visplanes, the drawn wall ranges and the
// sprites to draw. Only the renderer's own files include this.
#ifndef ZEL_PREVIEW_RENDER_STATE_H
#define ZEL_PREVIEW_RENDER_STATE_H

#include <cstdint>
#include <vector>

#include "preview/gamegraphics.h"
#include "preview/viewhit.h"
#include "preview/world.h"

const int LIGHTLEVELS = 16;
const int LIGHTSEGSHIFT = 4;
const int MAXLIGHTSCALE = 48;
const int LIGHTSCALESHIFT = 12;
const int MAXLIGHTZ = 128;
const int LIGHTZSHIFT = 20;
const int NUMCOLORMAPS = 32;
// The game stops storing wall ranges and sprites beyond these; so does the
// preview, so that what it shows is what the player will see.
const int MAXDRAWSEGS = 256;
const int MAXVISSPRITES = 128;

enum { SIL_NONE = 0, SIL_BOTTOM = 1, SIL_TOP = 2, SIL_BOTH = 3 };

struct ClipRange {
  int first, last;
};

struct Visplane {
  fixed_t height;
  int picnum;
  int lightlevel;
  int minx, maxx;
  // Entries 0 and width + 1 are guards read by the span maker.
  std::vector<uint16_t> top, bottom;
};
const uint16_t kPlaneUnset = 0xffff;

// Clip list codes of a wall range besides offsets into the openings.
const int kClipNone = -1;
const int kClipWholeColumn = -2;  // the frame's height: hides everything
const int kClipNothing = -3;      // -1: hides everything from below
struct DrawSeg {
  const RSeg *curline;
  int x1, x2;
  fixed_t scale1, scale2, scalestep;
  int silhouette;
  fixed_t bsilheight, tsilheight;
  // Offsets into RenderState::openings, or -1 for none; indexed by x.
  int sprtopclip, sprbottomclip, maskedtexturecol;
};

struct VisSprite {
  int x1, x2;
  fixed_t gx, gy, gz, gzt;
  fixed_t startfrac, scale, xiscale, texturemid;
  int patch;                // index into GameGraphics::spritelumps
  int thing;                // index into the world's things
  const uint8_t *colormap;  // null: drawn as a shadow
};

// What a wall's sides show: the textures of its three parts and where they
// are pegged, the planes it marks, and the back sector's heights.
struct WallParts {
  int midtexture = 0, toptexture = 0, bottomtexture = 0;
  bool maskedtexture = false;
  fixed_t midtexturemid = 0, toptexturemid = 0, bottomtexturemid = 0;
  bool markfloor = false, markceiling = false;
  // Clip lists that are the constant "whole column" or "nothing" lists.
  bool topfull = false, bottomfull = false;
  fixed_t worldhigh = 0, worldlow = 0;
};

struct RenderState {
  int width, height;
  int centerx, centery;
  fixed_t centerxfrac, centeryfrac, projection;
  int look = 0;
  std::vector<int> viewangletox;      // FINEANGLES / 2
  std::vector<angle_t> xtoviewangle;  // width + 1
  angle_t clipangle;
  std::vector<fixed_t> yslope, distscale;
  const uint8_t *zlight[LIGHTLEVELS][MAXLIGHTZ];
  const uint8_t *scalelight[LIGHTLEVELS][MAXLIGHTSCALE];
  const uint8_t *lighttables_of = nullptr;  // the colormaps the light tables point into

  // The frame being drawn.
  const RenderWorld *world;
  GameGraphics *graphics;
  uint8_t *frame;
  fixed_t viewx, viewy, viewz;
  angle_t viewangle;
  fixed_t viewsin, viewcos;
  int validcount = 0;

  // Solid wall ranges already drawn, as the game keeps them.
  std::vector<ClipRange> solidsegs;
  int newend;
  // Clip lists of the columns still open.
  std::vector<int> floorclip, ceilingclip;
  std::vector<int> screenheightarray, negonearray;
  // Storage for clip copies and masked column lists, grown per frame.
  std::vector<int> openings;
  int lastopening;  // starts past the frame's width so that offsets minus x stay in the array
  const int *OpeningList(int code) const {
    return code == kClipWholeColumn ? screenheightarray.data()
           : code == kClipNothing   ? negonearray.data()
                                    : openings.data() + code;
  }

  std::vector<Visplane> visplanes;
  int lastvisplane;
  int floorplane, ceilingplane;  // -1 for none
  std::vector<int> spanstart;
  std::vector<fixed_t> cachedheight, cacheddistance, cachedxstep, cachedystep;
  fixed_t basexscale, baseyscale;

  std::vector<DrawSeg> drawsegs;
  std::vector<VisSprite> vissprites;

  // The wall being stored.
  const RSeg *curline;
  const RSector *frontsector, *backsector;
  angle_t rw_angle1;

  // Set up the view tables for the size and the horizon.
  void SetupView(int w, int h, int lookrows);
  void SetupLights();
  // The parts of one frame.
  void RenderBSPNode(int bspnum);
  void DrawPlanes();
  void DrawMasked();

  // BSP walk.
  bool CheckBBox(const fixed_t *bspcoord);
  void Subsector(int num);
  void AddLine(const RSeg &line);
  void ClipSolidWallSegment(int first, int last);
  void ClipPassWallSegment(int first, int last);
  angle_t PointToAngle(fixed_t x, fixed_t y) const { return VectorToAngle(x - viewx, y - viewy); }
  fixed_t PointToDist(fixed_t x, fixed_t y) const;

  // Walls.
  void StoreWallRange(int start, int stop);
  // The parts of the current seg's wall; a sky ceiling beside a sky ceiling
  // lowers worldtop to the back sector's. Keeps the masked columns' place.
  WallParts ChooseWallParts(DrawSeg &ds, fixed_t *worldtop, fixed_t worldbottom, int rw_x, int rw_stopx);
  // Copies the clip lists that the sprites and masked walls drawn later need.
  void StoreSpriteClips(DrawSeg &ds, int start, int stopx, const WallParts &parts);
  fixed_t ScaleFromGlobalAngle(angle_t visangle, angle_t normalangle, fixed_t distance) const;
  void RenderMaskedSegRange(DrawSeg &ds, int x1, int x2);
  // Records what a wall column shows at the probed row (before the column
  // changes the clip lists).
  void ProbeWallColumn(int yl, int yh, bool markc, bool markf, bool mid, int highmid, int lowmid, int x);
  const uint8_t *const *WallLights(const RSeg &seg, const RSector &sector) const;

  // Planes.
  int FindPlane(fixed_t height, int picnum, int lightlevel);
  int CheckPlane(int plane, int start, int stop);
  int NewPlane(fixed_t height, int picnum, int lightlevel);
  void MakeSpans(int x, int t1, int b1, int t2, int b2);
  void MapPlane(int y, int x1, int x2);

  // Sprites.
  void AddSprites(const RSector &sec);
  void ProjectSprite(const RThing &thing, const uint8_t *const *spritelights);
  void DrawSprite(const VisSprite &spr);
  void DrawVisSprite(const VisSprite &vis, const int *clipbot, const int *cliptop);

  // Column and span drawing.
  void DrawColumn(int x, int yl, int yh, fixed_t texturemid, fixed_t iscale, const uint8_t *source,
                  const uint8_t *colormap);
  void DrawShadowColumn(int x, int yl, int yh);
  // Draws the posts of a masked column clipped to the two lists at x.
  void DrawMaskedColumn(int x, const uint8_t *column, const uint8_t *end, fixed_t texturemid, fixed_t topscreen_base,
                        fixed_t scale, fixed_t iscale, const uint8_t *colormap, const int *floorclip,
                        const int *ceilingclip);
  void DrawSpan(int y, int x1, int x2, fixed_t xfrac, fixed_t yfrac, fixed_t xstep, fixed_t ystep,
                const uint8_t *source, const uint8_t *colormap);

  // The pixel whose content is recorded, and what it showed.
  int probex = -1, probey = -1;
  ViewHit hit;
  ViewHit masking;  // what the masked column being drawn belongs to

  // The plane being drawn.
  fixed_t planeheight;
  const uint8_t *const *planezlight;
  const uint8_t *planesource;
};

#endif
