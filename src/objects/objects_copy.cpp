// Duplicating a selection in place.
#include <vector>

#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/objects.h"

namespace {

// Things and vertices: each is copied at its own position.
void CopyPoints(int16_t objtype, SelPtr list) {
  // Asking for the whole list at once means that no single insertion below is refused, so count -
  // 1 really is the new copy. After a refusal the list still names the originals.
  if (!RoomForObjects(objtype, ListLength(list))) return;
  for (SelPtr cur = list; cur; cur = cur->next) {
    int16_t x, y;
    if (objtype == KIND_THING) {
      ObjectsNeeded(KIND_THING, 0);
      x = Things[cur->objnum].xpos;
      y = Things[cur->objnum].ypos;
    } else {
      ObjectsNeeded(KIND_VERTEX, 0);
      x = Vertexes[cur->objnum].x;
      y = Vertexes[cur->objnum].y;
    }
    InsertObject(objtype, cur->objnum, x, y);
    cur->objnum = int16_t((objtype == KIND_THING ? NumThings : NumVertexes) - 1);
  }
}

// The copies share copied vertices as the originals shared theirs.
void CopyLineDefs(SelPtr list) {
  // Here oldv only serves to count the distinct vertices; it is emptied and then filled again in
  // step with newv.
  SelPtr oldv = VerticesOfObjects(KIND_LINEDEF, list);
  bool room = RoomForObjects(KIND_LINEDEF, ListLength(list)) && RoomForObjects(KIND_VERTEX, ListLength(oldv));
  ForgetSelection(&oldv);
  if (!room) return;
  // Two parallel lists of the distinct vertices, in the order met.
  int16_t oldcount = NumVertexes;
  std::vector<char> held(size_t(oldcount), 0);
  SelPtr newv = nullptr;
  for (SelPtr cur = list; cur; cur = cur->next) {
    // The copy still points at the original's vertices until the last loop redirects it.
    InsertObject(KIND_LINEDEF, cur->objnum, 0, 0);
    cur->objnum = int16_t(NumLineDefs - 1);
    ObjectsNeeded(KIND_LINEDEF, 0);
    for (int16_t v : {VertexOrNone(LineDefs[cur->objnum].start), VertexOrNone(LineDefs[cur->objnum].end)}) {
      if (v < 0 || held[v]) continue;
      held[v] = 1;
      // Both lists receive the same numbers through the same calls, so their entries correspond.
      // CopyObjects then replaces the numbers in newv alone, which makes the pairs old and new.
      SelectObject(&oldv, v);
      SelectObject(&newv, v);
    }
  }
  CopyObjects(KIND_VERTEX, newv);
  std::vector<int16_t> newof(size_t(oldcount), -1);
  // If vertices 4 and 9 of 20 were copied to 20 and 21, newof[4] is 20 and newof[9] is 21.
  for (SelPtr o = oldv, n = newv; o && n; o = o->next, n = n->next) newof[o->objnum] = n->objnum;
  ObjectsNeeded(KIND_LINEDEF, 0);
  for (SelPtr cur = list; cur; cur = cur->next) {
    LineDef &ld = LineDefs[cur->objnum];
    // An end outside the vertex table was never copied, so it stays as it is and is not used as an
    // index into newof.
    if (VertexOrNone(ld.start) >= 0 && ld.start < oldcount) ld.start = newof[ld.start];
    if (VertexOrNone(ld.end) >= 0 && ld.end < oldcount) ld.end = newof[ld.end];
  }
  ForgetSelection(&oldv);
  ForgetSelection(&newv);
}

// Sectors with every linedef bordering them; the copied sides that faced an
// unselected sector still face it.
void CopySectors(SelPtr list) {
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  std::vector<char> listed(size_t(NumSectors), 0);
  for (SelPtr cur = list; cur; cur = cur->next) listed[cur->objnum] = 1;
  auto borders = [&](int16_t sd) {
    int16_t s = SectorOfSideDef(sd);
    return s >= 0 && listed[s];
  };
  SelPtr oldl = nullptr, newl = nullptr;
  int32_t sides = 0;
  for (int16_t i = 0; i < NumLineDefs; i++) {
    const LineDef &ld = LineDefs[i];
    if (!borders(ld.sidedef1) && !borders(ld.sidedef2)) continue;
    // Both sides of a bordering linedef are copied, even one that faces an unlisted sector, so a
    // two-sided linedef adds two.
    sides += (SideDefOrNone(ld.sidedef1) >= 0) + (SideDefOrNone(ld.sidedef2) >= 0);
    SelectObject(&oldl, i);
    SelectObject(&newl, i);
  }
  SelPtr verts = VerticesOfObjects(KIND_SECTOR, list);
  // All four kinds are checked before the first insertion, so a refusal cannot leave a half-copied
  // sector.
  bool room = RoomForObjects(KIND_LINEDEF, ListLength(oldl)) && RoomForObjects(KIND_VERTEX, ListLength(verts)) &&
              RoomForObjects(KIND_SIDEDEF, sides) && RoomForObjects(KIND_SECTOR, ListLength(list));
  ForgetSelection(&verts);
  if (!room) {
    ForgetSelection(&oldl);
    ForgetSelection(&newl);
    return;
  }
  // Turns newl into the copies' numbers; they arrive without sides, which the loop below supplies.
  CopyObjects(KIND_LINEDEF, newl);
  std::vector<int16_t> newsides;
  for (SelPtr o = oldl, n = newl; o && n; o = o->next, n = n->next) {
    for (int side = 0; side < 2; side++) {
      ObjectsNeeded(KIND_LINEDEF, 0);
      int16_t sd = SideDefOrNone(side == 0 ? LineDefs[o->objnum].sidedef1 : LineDefs[o->objnum].sidedef2);
      if (sd < 0) continue;
      InsertObject(KIND_SIDEDEF, sd, 0, 0);
      int16_t copy = int16_t(NumSideDefs - 1);
      // Inserting the sidedef declared only its own table, so the linedefs are declared again
      // before the write.
      ObjectsNeeded(KIND_LINEDEF, 0);
      (side == 0 ? LineDefs[n->objnum].sidedef1 : LineDefs[n->objnum].sidedef2) = copy;
      newsides.push_back(copy);
    }
  }
  for (SelPtr cur = list; cur; cur = cur->next) {
    int16_t old = cur->objnum;
    InsertObject(KIND_SECTOR, old, 0, 0);
    cur->objnum = int16_t(NumSectors - 1);
    ObjectsNeeded(KIND_SIDEDEF, 0);
    // Only copied sides are searched, so the originals keep their sector. New sector numbers lie
    // above every listed original, so a side already redirected cannot match a later one: with 10
    // sectors, copying 2 turns its sides' 2 into 10.
    for (int16_t sd : newsides)
      if (SideDefs[sd].sector == old) SideDefs[sd].sector = cur->objnum;
  }
  ForgetSelection(&oldl);
  ForgetSelection(&newl);
}

}  // namespace

void CopyObjects(int16_t objtype, SelPtr list) {
  if (!list) return;
  switch (objtype) {
    case KIND_THING:
    case KIND_VERTEX:
    case KIND_LINEDEF:
    case KIND_SECTOR: break;
    default: return;
  }
  // Comes after the kind test, so a kind that cannot be copied returns quietly whatever its list
  // holds.
  CheckObjectList(objtype, list, "CopyObjects");
  switch (objtype) {
    case KIND_THING:
    case KIND_VERTEX: CopyPoints(objtype, list); break;
    case KIND_LINEDEF: CopyLineDefs(list); break;
    case KIND_SECTOR: CopySectors(list); break;
  }
}
