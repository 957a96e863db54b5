// The walk of the BSP tree front to back: subsectors nearest the viewer
// first, whole subtrees skipped when their box is hidden behind solid walls
// already drawn, and each seg's screen range clipped against those walls.
#include <cstdlib>

#include "preview/render_state.h"

namespace {

enum { BOXTOP, BOXBOTTOM, BOXLEFT, BOXRIGHT };

// For each position of the viewer around a box (3 x 3, row by row, the
// middle one inside), the two corners that span the box as seen.
const int kCheckCoord[12][4] = {{3, 0, 2, 1}, {3, 0, 2, 0}, {3, 1, 2, 0}, {0, 0, 0, 0}, {2, 0, 2, 1}, {0, 0, 0, 0},
                                {3, 1, 3, 0}, {0, 0, 0, 0}, {2, 0, 3, 1}, {2, 1, 3, 1}, {2, 1, 3, 0}, {0, 0, 0, 0}};

}  // namespace

fixed_t RenderState::PointToDist(fixed_t x, fixed_t y) const {
  fixed_t dx = std::abs(x - viewx), dy = std::abs(y - viewy);
  if (dy > dx) std::swap(dx, dy);
  // A point on the viewer: the table lookup below would divide 0 by 0.
  if (dx == 0) return 0;
  angle_t angle = (tantoangle[FixedDiv(dy, dx) >> (FRACBITS - SLOPEBITS)] + ANG90) >> ANGLETOFINESHIFT;
  return FixedDiv(dx, finesine[angle]);
}

void RenderState::RenderBSPNode(int bspnum) {
  // Descends the near side in a loop and recurses only into far sides
  // that can still be seen, so that deep trees need little stack.
  while (!(bspnum & NF_SUBSECTOR)) {
    const RNode &bsp = world->nodes[bspnum];
    int side = PointOnNodeSide(viewx, viewy, bsp);
    RenderBSPNode(bsp.children[side]);
    if (!CheckBBox(bsp.bbox[side ^ 1])) return;
    bspnum = bsp.children[side ^ 1];
  }
  Subsector(bspnum == -1 ? 0 : bspnum & ~NF_SUBSECTOR);
}

bool RenderState::CheckBBox(const fixed_t *bspcoord) {
  int boxx, boxy;
  if (viewx <= bspcoord[BOXLEFT])
    boxx = 0;
  else if (viewx < bspcoord[BOXRIGHT])
    boxx = 1;
  else
    boxx = 2;
  if (viewy >= bspcoord[BOXTOP])
    boxy = 0;
  else if (viewy > bspcoord[BOXBOTTOM])
    boxy = 1;
  else
    boxy = 2;
  int boxpos = (boxy << 2) + boxx;
  if (boxpos == 5) return true;
  fixed_t x1 = bspcoord[kCheckCoord[boxpos][0]], y1 = bspcoord[kCheckCoord[boxpos][1]];
  fixed_t x2 = bspcoord[kCheckCoord[boxpos][2]], y2 = bspcoord[kCheckCoord[boxpos][3]];
  angle_t angle1 = PointToAngle(x1, y1) - viewangle;
  angle_t angle2 = PointToAngle(x2, y2) - viewangle;
  angle_t span = angle1 - angle2;
  if (span >= ANG180) return true;  // the viewer is inside or on the box's edge
  angle_t tspan = angle1 + clipangle;
  if (tspan > 2 * clipangle) {
    tspan -= 2 * clipangle;
    if (tspan >= span) return false;
    angle1 = clipangle;
  }
  tspan = clipangle - angle2;
  if (tspan > 2 * clipangle) {
    tspan -= 2 * clipangle;
    if (tspan >= span) return false;
    angle2 = 0u - clipangle;
  }
  int sx1 = viewangletox[(angle1 + ANG90) >> ANGLETOFINESHIFT];
  int sx2 = viewangletox[(angle2 + ANG90) >> ANGLETOFINESHIFT];
  if (sx1 == sx2) return false;
  sx2--;
  int start = 0;
  while (solidsegs[start].last < sx2) start++;
  return !(sx1 >= solidsegs[start].first && sx2 <= solidsegs[start].last);
}

void RenderState::Subsector(int num) {
  if (num < 0 || num >= (int)world->subsectors.size()) return;
  const RSubsector &sub = world->subsectors[num];
  frontsector = &world->sectors[sub.sector];
  int sky = graphics->skyflatnum;
  floorplane = frontsector->floorheight < viewz
                   ? FindPlane(frontsector->floorheight, frontsector->floorpic, frontsector->lightlevel)
                   : -1;
  ceilingplane = frontsector->ceilingheight > viewz || frontsector->ceilingpic == sky
                     ? FindPlane(frontsector->ceilingheight, frontsector->ceilingpic, frontsector->lightlevel)
                     : -1;
  AddSprites(*frontsector);
  for (int i = 0; i < sub.numlines; i++) AddLine(world->segs[sub.firstline + i]);
}

void RenderState::AddLine(const RSeg &line) {
  curline = &line;
  angle_t angle1 = PointToAngle(line.v1.x, line.v1.y);
  angle_t angle2 = PointToAngle(line.v2.x, line.v2.y);
  angle_t span = angle1 - angle2;
  if (span >= ANG180) return;  // the seg faces away
  rw_angle1 = angle1;
  angle1 -= viewangle;
  angle2 -= viewangle;
  angle_t tspan = angle1 + clipangle;
  if (tspan > 2 * clipangle) {
    tspan -= 2 * clipangle;
    if (tspan >= span) return;
    angle1 = clipangle;
  }
  tspan = clipangle - angle2;
  if (tspan > 2 * clipangle) {
    tspan -= 2 * clipangle;
    if (tspan >= span) return;
    angle2 = 0u - clipangle;
  }
  int x1 = viewangletox[(angle1 + ANG90) >> ANGLETOFINESHIFT];
  int x2 = viewangletox[(angle2 + ANG90) >> ANGLETOFINESHIFT];
  if (x1 == x2) return;  // narrower than a column

  backsector = line.backsector >= 0 ? &world->sectors[line.backsector] : nullptr;
  if (!backsector || backsector->ceilingheight <= frontsector->floorheight ||
      backsector->floorheight >= frontsector->ceilingheight) {
    ClipSolidWallSegment(x1, x2 - 1);
    return;
  }
  if (backsector->ceilingheight == frontsector->ceilingheight && backsector->floorheight == frontsector->floorheight &&
      backsector->ceilingpic == frontsector->ceilingpic && backsector->floorpic == frontsector->floorpic &&
      backsector->lightlevel == frontsector->lightlevel && world->sides[line.sidedef].midtexture == 0)
    return;  // nothing to see on this line
  ClipPassWallSegment(x1, x2 - 1);
}

void RenderState::ClipSolidWallSegment(int first, int last) {
  int start = 0;
  while (solidsegs[start].last < first - 1) start++;
  if (first < solidsegs[start].first) {
    if (last < solidsegs[start].first - 1) {
      // A range of its own: drawn whole and inserted before start.
      StoreWallRange(first, last);
      solidsegs.insert(solidsegs.begin() + start, ClipRange{first, last});
      newend++;
      return;
    }
    StoreWallRange(first, solidsegs[start].first - 1);
    solidsegs[start].first = first;
  }
  if (last <= solidsegs[start].last) return;
  int next = start;
  while (last >= solidsegs[next + 1].first - 1) {
    StoreWallRange(solidsegs[next].last + 1, solidsegs[next + 1].first - 1);
    next++;
    if (last <= solidsegs[next].last) {
      solidsegs[start].last = solidsegs[next].last;
      goto crunch;
    }
  }
  StoreWallRange(solidsegs[next].last + 1, last);
  solidsegs[start].last = last;
crunch:
  if (next == start) return;
  // The ranges now covered by start are removed.
  solidsegs.erase(solidsegs.begin() + start + 1, solidsegs.begin() + next + 1);
  newend -= next - start;
}

void RenderState::ClipPassWallSegment(int first, int last) {
  int start = 0;
  while (solidsegs[start].last < first - 1) start++;
  if (first < solidsegs[start].first) {
    if (last < solidsegs[start].first - 1) {
      StoreWallRange(first, last);
      return;
    }
    StoreWallRange(first, solidsegs[start].first - 1);
  }
  if (last <= solidsegs[start].last) return;
  while (last >= solidsegs[start + 1].first - 1) {
    StoreWallRange(solidsegs[start].last + 1, solidsegs[start + 1].first - 1);
    start++;
    if (last <= solidsegs[start].last) return;
  }
  StoreWallRange(solidsegs[start].last + 1, last);
}
