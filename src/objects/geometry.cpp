// Geometry operations: flips, joins, merges and splits of vertices,
// linedefs and sectors.
#include "objects/geometry.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gfx/menus.h"
#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "core/format.h"
#include "core/zel.h"

namespace {

// A refusal: a beep and a notice of one or two lines.
void Refuse(const std::string &line1, const std::string &line2 = std::string()) {
  Beep();
  Notify(-1, -1, line1.c_str(), line2.empty() ? nullptr : line2.c_str());
}

// Whether two vertices are at one position (vertices needed).
bool SamePlace(int16_t a, int16_t b) { return Vertexes[a].x == Vertexes[b].x && Vertexes[a].y == Vertexes[b].y; }

// A number that VertexOrNone turns down is a mistake of the calling code, so it goes to ProgError
// with the caller's name instead of through Refuse, which is for choices the user can correct.
void CheckVertex(int16_t v, const char *caller) {
  if (VertexOrNone(v) < 0) ProgError("BUG: %s called with Vertex #%d, which does not exist", caller, v);
}

void CheckLineDef(int16_t l, const char *caller) {
  if (LineDefOrNone(l) < 0) ProgError("BUG: %s called with LineDef #%d, which does not exist", caller, l);
}

// SplitSector, telling whether it split; a refusal has been told.
bool SplitSectorOrRefuse(int16_t vertex1, int16_t vertex2) {
  CheckVertex(vertex1, "SplitSector");
  CheckVertex(vertex2, "SplitSector");
  ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
  // A line from a point to itself, or a second line between two vertices,
  // would leave a sector without area.
  if (vertex1 == vertex2 || SamePlace(vertex1, vertex2)) {
    Refuse(Format("Cannot join Vertex #%d and Vertex #%d:", vertex1, vertex2), "they are at the same position");
    return false;
  }
  // Both directions count as joined: a linedef from 3 to 8 also bars a split from 8 to 3.
  for (int16_t i = 0; i < NumLineDefs; i++) {
    const LineDef &ld = LineDefs[i];
    if ((ld.start == vertex1 && ld.end == vertex2) || (ld.start == vertex2 && ld.end == vertex1)) {
      Refuse(Format("Vertex #%d and Vertex #%d are already joined", vertex1, vertex2), Format("by LineDef #%d", i));
      return false;
    }
  }
  int16_t s =
      GetCurObject(KIND_SECTOR, Vertexes[vertex1].x, Vertexes[vertex1].y, Vertexes[vertex2].x, Vertexes[vertex2].y);
  if (s < 0) {
    Refuse(Format("There is no Sector between Vertex #%d and Vertex #%d", vertex1, vertex2));
    return false;
  }
  // Walk along the sector from vertex1 until vertex2. A sector touching
  // itself can send the walk round a loop that holds neither vertex, so the
  // walk gives up after as many steps as there are linedefs.
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  std::vector<int16_t> path;
  std::string closed = Format("Cannot find a closed path from Vertex #%d to Vertex #%d", vertex1, vertex2);
  for (int16_t cur = vertex1; cur != vertex2;) {
    int16_t taken = -1, next = -1;
    if (int32_t(path.size()) < NumLineDefs) {
      for (int16_t i = 0; i < NumLineDefs && taken < 0; i++) {
        // Each linedef is walked with sector s on its right: from start to end when the first
        // sidedef faces s, from end to start when the second does. The lowest-numbered match is
        // taken.
        const LineDef &ld = LineDefs[i];
        if (ld.start == cur && SectorOfSideDef(ld.sidedef1) == s)
          taken = i, next = ld.end;
        else if (ld.end == cur && SectorOfSideDef(ld.sidedef2) == s)
          taken = i, next = ld.start;
      }
    }
    if (taken < 0) {
      if (cur == vertex1 && path.empty())
        Refuse(closed, Format("There is no SideDef starting from Vertex #%d on Sector #%d", vertex1, s));
      else
        Refuse(closed, Format("Check if Sector #%d is closed (cannot go past Vertex #%d)", s, cur));
      return false;
    }
    path.push_back(taken);
    cur = next;
    // Back at the start without meeting vertex2: the walk has closed a loop of the sector's
    // boundary that vertex2 is not on, so a line between the two would not cut the sector in two.
    if (cur == vertex1) {
      Refuse(Format("Vertex #%d is not on the same Sector (#%d) as Vertex #%d", vertex2, s, vertex1));
      return false;
    }
  }
  // Room for all four records is checked before the first insert, so a refusal leaves the level
  // unchanged.
  if (!(RoomForObjects(KIND_SECTOR, 1) && RoomForObjects(KIND_LINEDEF, 1) && RoomForObjects(KIND_SIDEDEF, 2)))
    return false;
  // The new sector is modelled on s. Here and below a new record is expected at the end of its
  // table, which is why its number is the count less one.
  InsertObject(KIND_SECTOR, s, 0, 0);
  int16_t news = int16_t(NumSectors - 1);
  InsertObject(KIND_LINEDEF, -1, 0, 0);
  int16_t newl = int16_t(NumLineDefs - 1);
  InsertObject(KIND_SIDEDEF, -1, 0, 0);
  InsertObject(KIND_SIDEDEF, -1, 0, 0);
  int16_t right = int16_t(NumSideDefs - 2), left = int16_t(NumSideDefs - 1);
  ObjectsNeeded(KIND_SIDEDEF, 0);
  // The literal fills the whole 8-byte name field: the dash, six written zeros and the terminating
  // one.
  memcpy(SideDefs[right].tex3, "-\0\0\0\0\0\0", 8);
  memcpy(SideDefs[left].tex3, "-\0\0\0\0\0\0", 8);
  SideDefs[right].sector = s;  // the left one faces the new sector already
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  LineDef &nl = LineDefs[newl];
  // The path runs from vertex1 to vertex2 with its area on the right, so that area is on the left
  // of the direct line. In a square walked (0,0), (0,64), (64,64), a line from (0,0) to (64,64)
  // has the upper left half on its left: that half becomes the new sector, and the right side
  // keeps s.
  nl.start = vertex1;
  nl.end = vertex2;
  nl.flags = 4;
  nl.sidedef1 = right;
  nl.sidedef2 = left;
  for (int16_t l : path) {
    int16_t sd = SideDefOrNone(LineDefs[l].sidedef1);
    if (sd < 0 || SideDefs[sd].sector != s) sd = SideDefOrNone(LineDefs[l].sidedef2);
    if (sd >= 0) SideDefs[sd].sector = news;
  }
  MadeChanges = 1;
  MadeMapChanges = 1;
  return true;
}

}  // namespace

// Marks the positive tags used by linedefs and sectors and returns the lowest one left: with 1, 2
// and 4 in use it returns 3. Tags of zero or less are not counted as used.
int16_t FindFreeTag() {
  ObjectsNeeded(KIND_LINEDEF, KIND_SECTOR, 0);
  std::vector<char> used(32768, 0);
  for (int16_t i = 0; i < NumLineDefs; i++)
    if (LineDefs[i].tag > 0) used[LineDefs[i].tag] = 1;
  for (int16_t i = 0; i < NumSectors; i++)
    if (Sectors[i].tag > 0) used[Sectors[i].tag] = 1;
  // The counter is wider than a tag because an int16_t could never pass 32767 to end the loop.
  for (int32_t tag = 1; tag <= 32767; tag++)
    if (!used[tag]) return int16_t(tag);
  return 0;  // every tag is taken: none
}

// With swapvertices a two-sided linedef changes direction while each sidedef still faces the same
// area, since both pairs are exchanged. Without it only the sidedefs change places, so each comes
// to face the area the other one faced.
void FlipLineDefs(SelPtr list, int16_t swapvertices) {
  if (!list) return;
  CheckObjectList(KIND_LINEDEF, list, "FlipLineDefs");
  ObjectsNeeded(KIND_LINEDEF, 0);
  bool changed = false;
  for (SelPtr cur = list; cur; cur = cur->next) {
    LineDef &ld = LineDefs[cur->objnum];
    if (swapvertices) std::swap(ld.start, ld.end), changed = true;
    // A wall with only a first sidedef keeps it first: moved to the second
    // place it would leave a linedef the game cannot load.
    if (ld.sidedef2 >= 0) std::swap(ld.sidedef1, ld.sidedef2), changed = true;
  }
  // One-sided linedefs flipped without swapvertices stay as they were, and a list of nothing else
  // must not mark the level as changed.
  if (!changed) return;
  MadeChanges = 1;
  MadeMapChanges = 1;
}

// For each listed vertex the linedef ending there is stretched to the far end of the one starting
// there, which is then deleted. With linedef 4 from 1 to 2 and linedef 5 from 2 to 3, deleting
// vertex 2 leaves linedef 4, with its own sidedefs, in place of both. A vertex that cannot be
// joined is refused and skipped, and the rest of the list goes on.
void DeleteVerticesJoinLineDefs(SelPtr list) {
  CheckObjectList(KIND_VERTEX, list, "DeleteVerticesJoinLineDefs");
  for (SelPtr cur = list; cur; cur = cur->next) {
    int16_t v = cur->objnum;
    ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
    int16_t starting = -1, ending = -1, nstart = 0, nend = 0;
    for (int16_t i = 0; i < NumLineDefs; i++) {
      if (LineDefs[i].start == v) starting = i, nstart++;
      if (LineDefs[i].end == v) ending = i, nend++;
    }
    std::string cannot = Format("Cannot delete Vertex #%d and join the LineDefs", v);
    if (nstart != 1 || nend != 1) {
      Refuse(cannot, "The Vertex must be the start of one LineDef and the end of another one");
      continue;
    }
    int16_t from = VertexOrNone(LineDefs[ending].start), to = VertexOrNone(LineDefs[starting].end);
    // This also catches a linedef from v to itself, which passes the count above as both the one
    // starting and the one ending at v.
    if (from >= 0 && to >= 0 && SamePlace(from, to)) {
      Refuse(cannot, Format("LineDef #%d would have no length", ending));
      continue;
    }
    // The order matters: the end is read while the second linedef still exists, and v is deleted
    // only once neither linedef uses it.
    LineDefs[ending].end = LineDefs[starting].end;
    DeleteObject(KIND_LINEDEF, starting);
    DeleteObject(KIND_VERTEX, v);
    // Numbers above v have moved down by one, so the list must follow: after vertex 5 is deleted,
    // a listed 8 means vertex 7.
    for (SelPtr rest = cur->next; rest; rest = rest->next)
      if (rest->objnum > v) rest->objnum--;
  }
}

// Keeps the vertex at the head of the list, moves the linedefs of the others onto it and deletes
// those others. The caller chooses the survivor by selecting it last, as CheckMergedVertices does.
void MergeVertices(SelPtr *list) {
  CheckObjectList(KIND_VERTEX, *list, "MergeVertices");
  int16_t k = *list ? (*list)->objnum : int16_t(-1);
  // The kept vertex must leave the list, which is handed to DeleteObjects at the end. With only
  // one vertex selected this empties the list, and the merge is refused.
  if (k >= 0) UnSelectObject(list, k);
  if (!*list) {
    Refuse("You must select at least two vertices");
    return;
  }
  ObjectsNeeded(KIND_LINEDEF, 0);
  std::vector<char> listed(size_t(NumVertexes), 0);
  for (SelPtr cur = *list; cur; cur = cur->next) listed[cur->objnum] = 1;
  auto isListed = [&](int16_t v) { return VertexOrNone(v) >= 0 && listed[v]; };
  for (int16_t i = 0; i < NumLineDefs; i++) {
    LineDef &ld = LineDefs[i];
    bool s = isListed(ld.start), e = isListed(ld.end);
    // Only a linedef with one listed end, and whose other end is not k, is moved. With k 3 and
    // vertices 7 and 9 listed, a linedef 7-12 becomes 3-12, while 7-9 and 9-3 would shrink to a
    // point and are left for the deletion below.
    if (s && !e && ld.end != k)
      ld.start = k;
    else if (!s && e && ld.start != k)
      ld.end = k;
  }
  MadeChanges = 1;
  MadeMapChanges = 1;
  // This also deletes the linedefs still using them, which joined two of
  // them or one of them to k.
  DeleteObjects(KIND_VERTEX, list);
}

// Merges each listed vertex into the lowest-numbered other vertex at its position, which need not
// be listed itself. Returns 0 when no two coincide, and 1 once a pair is found, even if the user
// declines the merge.
int16_t CheckMergedVertices(SelPtr *list) {
  CheckObjectList(KIND_VERTEX, *list, "CheckMergedVertices");
  int16_t found = 0;
  for (SelPtr cur = *list; cur;) {
    int16_t a = cur->objnum, b = -1;
    ObjectsNeeded(KIND_VERTEX, 0);
    for (int16_t i = 0; i < NumVertexes && b < 0; i++)
      if (i != a && SamePlace(i, a)) b = i;
    if (b < 0) {
      cur = cur->next;
      continue;
    }
    // The question comes once, at the first pair; the answer holds for the later ones.
    if (!found) {
      found = 1;
      if (!Expert && !Confirm(-1, -1, "Some Vertices occupy the same position", "Do you want to merge them into one?"))
        return 1;
    }
    SelPtr pair = nullptr;
    SelectObject(&pair, a);
    SelectObject(&pair, b);  // first, so that b is kept
    MergeVertices(&pair);
    // Step on before a's node is freed; the numbers above a moved down.
    SelPtr next = cur->next;
    // This has to come before the renumbering: with 4 and 5 listed and 4 merged away, moving the
    // numbers down first would put 4 in the list twice.
    UnSelectObject(list, a);
    for (SelPtr p = *list; p; p = p->next)
      if (p->objnum > a) p->objnum--;
    // The kept vertex moves down too if it was above a: with a 4 and b 9, it is now 8. It then
    // takes a's place in the selection.
    if (b > a) b--;
    if (!IsSelected(*list, b)) SelectObject(list, b);
    cur = next;
  }
  return found;
}

// Each linedef keeps its number for the half from its start to the new middle vertex; a copy added
// at the end of the table runs from there to the old end.
void SplitLineDefs(SelPtr list) {
  if (!list) return;
  CheckObjectList(KIND_LINEDEF, list, "SplitLineDefs");
  // Every refusal comes before the first change.
  ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
  int32_t sides = 0;
  for (SelPtr cur = list; cur; cur = cur->next) {
    const LineDef &ld = LineDefs[cur->objnum];
    int16_t s = VertexOrNone(ld.start), e = VertexOrNone(ld.end);
    if (s < 0 || e < 0) {
      Refuse(Format("Cannot split LineDef #%d:", cur->objnum), "one of its Vertices is missing");
      return;
    }
    // The test uses the midpoint rounded down to a multiple of 8. A linedef from (0,0) to (12,0)
    // has its middle at 6, which rounds to 0, its own start, so it is refused; one to (20,0) gives
    // 8 and passes. The sum is taken in 32 bits, as two coordinates of 30000 would overflow 16.
    int16_t mx = int16_t(((int32_t(Vertexes[s].x) + Vertexes[e].x) / 2) & ~7);
    int16_t my = int16_t(((int32_t(Vertexes[s].y) + Vertexes[e].y) / 2) & ~7);
    if ((mx == Vertexes[s].x && my == Vertexes[s].y) || (mx == Vertexes[e].x && my == Vertexes[e].y)) {
      Refuse(Format("Cannot split LineDef #%d:", cur->objnum), "it is too short, a half would have no length");
      return;
    }
    // Every sidedef present will need a copy for the second half, so they are counted for the room
    // check.
    sides += (SideDefOrNone(ld.sidedef1) >= 0) + (SideDefOrNone(ld.sidedef2) >= 0);
  }
  int32_t n = ListLength(list);
  if (!(RoomForObjects(KIND_VERTEX, n) && RoomForObjects(KIND_LINEDEF, n) && RoomForObjects(KIND_SIDEDEF, sides)))
    return;
  for (SelPtr cur = list; cur; cur = cur->next) {
    int16_t l = cur->objnum;
    ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
    int16_t s = LineDefs[l].start, e = LineDefs[l].end;
    InsertObject(KIND_VERTEX, -1, int16_t((int32_t(Vertexes[s].x) + Vertexes[e].x) / 2),
                 int16_t((int32_t(Vertexes[s].y) + Vertexes[e].y) / 2));
    int16_t mid = int16_t(NumVertexes - 1);
    // The copy already has the old end vertex, so only its start needs setting below.
    InsertObject(KIND_LINEDEF, l, 0, 0);
    int16_t half = int16_t(NumLineDefs - 1);
    ObjectsNeeded(KIND_LINEDEF, 0);
    LineDefs[l].end = mid;
    LineDefs[half].start = mid;
    for (int side = 0; side < 2; side++) {
      // The linedefs are asked for again around each insert, because inserting a sidedef works on
      // another table.
      ObjectsNeeded(KIND_LINEDEF, 0);
      int16_t sd = SideDefOrNone(side == 0 ? LineDefs[l].sidedef1 : LineDefs[l].sidedef2);
      if (sd < 0) continue;
      // Each half gets sidedefs of its own, so that changing the sector or textures of one leaves
      // the other alone.
      InsertObject(KIND_SIDEDEF, sd, 0, 0);
      ObjectsNeeded(KIND_LINEDEF, 0);
      (side == 0 ? LineDefs[half].sidedef1 : LineDefs[half].sidedef2) = int16_t(NumSideDefs - 1);
    }
  }
  MadeChanges = 1;
  MadeMapChanges = 1;
}

void SplitSector(int16_t vertex1, int16_t vertex2) { SplitSectorOrRefuse(vertex1, vertex2); }

// Splits both linedefs in the middle and joins the two new vertices with a line that cuts the
// sector they share. If that last step is refused, the two splits remain and the user is told so.
void SplitLineDefsAndSector(int16_t linedef1, int16_t linedef2) {
  CheckLineDef(linedef1, "SplitLineDefsAndSector");
  CheckLineDef(linedef2, "SplitLineDefsAndSector");
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  int16_t a1 = SectorOfSideDef(LineDefs[linedef1].sidedef1), a2 = SectorOfSideDef(LineDefs[linedef1].sidedef2);
  int16_t b1 = SectorOfSideDef(LineDefs[linedef2].sidedef1), b2 = SectorOfSideDef(LineDefs[linedef2].sidedef2);
  // The tests for zero or more keep two missing sides, both negative, from passing as a shared
  // sector.
  bool adjacent = (a1 >= 0 && (a1 == b1 || a1 == b2)) || (a2 >= 0 && (a2 == b1 || a2 == b2));
  if (!adjacent) {
    Refuse(Format("LineDefs #%d and #%d are not adjacent to the same Sector", linedef1, linedef2));
    return;
  }
  SelPtr list = nullptr;
  SelectObject(&list, linedef1);
  SelectObject(&list, linedef2);  // first: its midpoint is the second-to-last vertex
  int16_t before = NumVertexes;
  SplitLineDefs(list);
  ForgetSelection(&list);
  // SplitLineDefs returns nothing, so the vertex count tells whether it went ahead: exactly two
  // new vertices mean that both linedefs were split.
  if (NumVertexes != before + 2) return;  // refused; nothing changed
  if (!SplitSectorOrRefuse(int16_t(NumVertexes - 1), int16_t(NumVertexes - 2)))
    Notify(-1, -1, "The two LineDefs have been split,", "but the Sector has not been split.");
}
