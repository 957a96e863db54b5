// Reading a reference between level records safely: a damaged patch WAD can
// hold sidedef, sector or vertex numbers outside their tables, and every
// reader treats such a number as missing.
#ifndef ZEL_REFS_H
#define ZEL_REFS_H

#include <cstdint>

#include "level/levels.h"

// n when it names a sidedef of the loaded level, else -1.
inline int16_t SideDefOrNone(int16_t n) { return (n >= 0 && n < NumSideDefs) ? n : int16_t(-1); }
// n when it names a sector of the loaded level, else -1.
inline int16_t SectorOrNone(int16_t n) { return (n >= 0 && n < NumSectors) ? n : int16_t(-1); }
// n when it names a vertex of the loaded level, else -1.
inline int16_t VertexOrNone(int16_t n) { return (n >= 0 && n < NumVertexes) ? n : int16_t(-1); }
// n when it names a linedef of the loaded level, else -1.
inline int16_t LineDefOrNone(int16_t n) { return (n >= 0 && n < NumLineDefs) ? n : int16_t(-1); }
// n when it names a thing of the loaded level, else -1.
inline int16_t ThingOrNone(int16_t n) { return (n >= 0 && n < NumThings) ? n : int16_t(-1); }

// The sector of sidedef sd, or -1 when the sidedef or its sector is missing
// (the caller has declared the sidedefs needed).
inline int16_t SectorOfSideDef(int16_t sd) {
  sd = SideDefOrNone(sd);
  return sd < 0 ? int16_t(-1) : SectorOrNone(SideDefs[sd].sector);
}

// The start and end vertex of linedef ld; false (and nothing written) when
// the linedef or either vertex is missing (the caller has declared the
// linedefs and vertices needed).
inline bool LineDefEnds(int16_t ld, Vertex *start, Vertex *end) {
  ld = LineDefOrNone(ld);
  if (ld < 0) return false;
  int16_t s = VertexOrNone(LineDefs[ld].start), e = VertexOrNone(LineDefs[ld].end);
  if (s < 0 || e < 0) return false;
  *start = Vertexes[s];
  *end = Vertexes[e];
  return true;
}

#endif
