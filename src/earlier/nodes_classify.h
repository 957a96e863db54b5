// Where a seg lies against a nodeline, and the choice of the nodeline: the
// one side test that the choice and the division share, so that both agree.
#ifndef ZEL_EARLIER_NODES_CLASSIFY_H
#define ZEL_EARLIER_NODES_CLASSIFY_H

#include <cstdint>

#include "earlier/nodes.h"

namespace earlier {

// A nodeline: its start and its end minus its start.
struct Line {
  int32_t x, y, dx, dy;
};

// The line along seg.
Line LineOf(const Seg *seg);

// The four products of the side test, each wrapped to 32 bits: the seg's
// start lies right of the line when a > b, left when a < b, on it when
// a = b; its end likewise with c and d. There is no touching rule.
struct Sides {
  int32_t a, b, c, d;
  bool Crosses() const { return a != b && c != d && (a > b) != (c > d); }
  bool OnLine() const { return a == b && c == d; }
};
Sides SidesOf(const Line &line, const Seg *seg);

// Whether a seg on the line runs the line's way: its x and y orderings are
// those of the line's direction.
bool SameOrderings(const Line &line, const Seg *seg);

// What a candidate would do to a list: segs split, and segs on each side
// (a split seg counts on both). A seg crossing exactly at an end point
// counts nowhere. Counting stops once splits exceed stop_above.
struct Counts {
  int32_t splits = 0, num1 = 0, num2 = 0;
};
Counts CountNodeline(const Seg *candidate, const Seg *list, int32_t stop_above = 32767);
// The same for a line that need not be one of the list's segs.
Counts CountLine(const Line &line, const Seg *list, int32_t stop_above = 32767);

// The seg of the list whose line splits the fewest segs and then balances
// the sides best, leaving segs on both sides; ties keep the earlier one.
// Null when no seg leaves segs on both sides.
Seg *PickNodeline(Seg *list);

// When no seg of a list below the root leaves segs on both sides, the list
// may still hold two sectors: a thin region between partition lines, where
// the sector changes at a vertex whose other lines lie outside it, or a strip
// between parallel walls that face it from two sectors. A line that divides
// it is then looked for among the lines of the linedefs (in number order,
// each from its start to its end) and the lines from one end vertex of the
// list's segs to another (the segs' ends in list order); the one chosen as
// PickNodeline would choose. False when none leaves segs on both sides.
bool PickDividingLine(const Seg *list, Line *nodeline);
// Two segs drawn over each other that face one way from two sectors can only
// have a subsector each if one goes behind its own line: the first seg of
// the list that lies where a later one of another sector lies, or null. When
// no seg's line divides the list, this comes before the lines above: its
// line divides the list, the segs on it facing its sector going behind.
Seg *PickOverlap(Seg *list);

// Divides the list along the nodeline's line into a right and a left list,
// splitting what it crosses (each split adds a vertex). The list's records
// move to the two lists, in walk order.
void DivideSegs(Seg *list, const Seg *nodeline, Seg **right, Seg **left);
// behind >= 0: the segs on the line that run its way and face that sector
// go left, behind it, as well.
void DivideSegs(Seg *list, const Line &line, Seg **right, Seg **left, int16_t behind = -1);

}  // namespace earlier

#endif
