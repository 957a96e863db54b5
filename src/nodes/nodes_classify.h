// The hot part of the node builder: where a seg lies against a partition
// line. Written once here and used by the partition choice, the convexity
// test and the division alike, so that all three agree to the bit.
#ifndef ZEL_NODES_CLASSIFY_H
#define ZEL_NODES_CLASSIFY_H

#include <cstdint>

#include "nodes/nodes_bsp.h"

// A partition line in the form the side test wants it.
struct Partition {
  int32_t sx, sy, ex, ey;
  int32_t dx, dy;      // start minus end
  int64_t len2;        // squared length, for the quick touching filter
  int32_t dirx, diry;  // end minus start, for the on-line direction rule
};

// The partition along seg.
inline Partition PartitionOf(const TSeg *seg) {
  Partition p;
  p.sx = seg->sx;
  p.sy = seg->sy;
  p.ex = seg->ex;
  p.ey = seg->ey;
  p.dx = p.sx - p.ex;
  p.dy = p.sy - p.ey;
  p.len2 = (int64_t)p.dx * p.dx + (int64_t)p.dy * p.dy;
  p.dirx = -p.dx;
  p.diry = -p.dy;
  return p;
}

// Intersection of the partition line (psx, psy)-(pex, pey) with the line
// (lsx, lsy)-(lex, ley), rounded half away from zero; fatal for a
// zero-length line.
void IntersectionOf(int32_t psx, int32_t psy, int32_t pex, int32_t pey, int32_t lsx, int32_t lsy, int32_t lex,
                    int32_t ley, int16_t *outx, int16_t *outy);

struct BspContext;

// Releases the partition choice's working tables of the calling thread's
// context, or of the given one.
void FreePickTables();
void FreePickTables(BspContext &context);

// Asked while the partition candidates are weighed (PickNode weighs them on
// BspThreads() threads), on the calling thread, at most every
// bsp_weigh_poll_ms milliseconds: 1 to go on, 0 when the user confirmed an
// abort. The choice then ends early with the best candidate so far, so the
// hook must also make the next bsp_node_progress call report the abort.
// The writer points it at PollAbort(); null: no polling.
extern int16_t (*bsp_weigh_poll)();
extern int bsp_weigh_poll_ms;

// Side flags of the line (lsx, lsy)-(lex, ley) against p: see DoLinesIntersect.
int16_t SideFlagsSlow(const Partition &p, int32_t lsx, int32_t lsy, int32_t lex, int32_t ley);

// Side flags of the line (sx, sy)-(ex, ey) against p. The cross products
// wrap at 32 bits as the builder has always formed them; the intersection is
// computed only for a crossing close enough to an end to count as touching.
inline int16_t SideFlags(const Partition &p, int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  int64_t a64 = (int64_t)p.dy * (p.sx - sx) - (int64_t)p.dx * (p.sy - sy);
  int64_t b64 = (int64_t)p.dy * (p.sx - ex) - (int64_t)p.dx * (p.sy - ey);
  int32_t a = (int32_t)(uint32_t)(uint64_t)a64;
  int32_t b = (int32_t)(uint32_t)(uint64_t)b64;
  if ((a ^ b) < 0 && a != 0 && b != 0) {
    // An end at least 3 units from the line lies at least 2.29 units from the
    // rounded intersection point, so it cannot count as touching.
    bool exact = a == a64 && b == b64;
    if (!exact || (int64_t)a * a < 9 * p.len2 || (int64_t)b * b < 9 * p.len2) return SideFlagsSlow(p, sx, sy, ex, ey);
  }
  int16_t flags = a == 0 ? SIDE_START_ON : a < 0 ? SIDE_START_LEFT : SIDE_START_RIGHT;
  flags |= b == 0 ? SIDE_END_ON : b < 0 ? SIDE_END_LEFT : SIDE_END_RIGHT;
  return flags;
}

inline int16_t SideFlags(const Partition &p, const TSeg *s) { return SideFlags(p, s->sx, s->sy, s->ex, s->ey); }

// Whether flags say the partition splits the line.
inline bool IsSplit(int16_t flags) {
  return ((flags & SIDE_END_LEFT) && (flags & SIDE_START_RIGHT)) ||
         ((flags & SIDE_END_RIGHT) && (flags & SIDE_START_LEFT));
}

// Whether flags say the line lies on the partition line.
inline bool IsOnLine(int16_t flags) { return (flags & SIDE_END_ON) && (flags & SIDE_START_ON); }

// Whether flags say the line lies at least partly left.
inline bool IsLeft(int16_t flags) { return (flags & (SIDE_START_LEFT | SIDE_END_LEFT)) != 0; }

// A seg on the partition line goes right when it points the partition's way.
// (Comparing the flip fields instead sends a collinear seg of another linedef
// drawn the other way to the side it does not face.)
inline bool OnLineGoesRight(const Partition &p, int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  return (int64_t)(ex - sx) * p.dirx + (int64_t)(ey - sy) * p.diry > 0;
}

inline bool OnLineGoesRight(const Partition &p, const TSeg *s) {
  return OnLineGoesRight(p, s->sx, s->sy, s->ex, s->ey);
}

#endif
