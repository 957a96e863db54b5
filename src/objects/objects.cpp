// Inserting and deleting objects, and an object's representative point.
#include "objects/objects.h"

#include <cstring>

#include "level/levels.h"
#include "core/memory.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "core/zel.h"
#include "vocab/names.h"
#include "wad/wads.h"

// Edits the level's tables in place: appends records, removes them together with what depends on
// them, and finds one point that stands for an object. Records refer to each other by index, so
// removing one closes the gap in its table and lowers the higher references to it by one. Deletion
// cascades downwards: a sector takes its sidedefs, a vertex its linedefs, a linedef the sidedefs
// that no other linedef uses. Tables must be declared through ObjectsNeeded before use, and again
// after a nested deletion, which declares other tables.
char DefaultWallTexture[9] = "STARTAN3";
char DefaultFloorTexture[9] = "FLOOR4_8";
char DefaultCeilingTexture[9] = "CEIL3_5";
int16_t DefaultFloorHeight = 0;
int16_t DefaultCeilingHeight = 400;

namespace {

// Gives a table exactly count records; an empty table is freed. The table
// must be declared needed, so that it is in memory.
template <typename Record>
Record *ResizeTable(Record *table, int16_t count) {
  if (count <= 0) {
    FreeFarMemory(table);
    return nullptr;
  }
  uint32_t size = uint32_t(count) * sizeof(Record);
  // A null table has no block to resize, as after its last record was deleted, so it gets a fresh
  // one.
  return static_cast<Record *>(table ? ResizeFarMemory(table, size) : GetFarMemory(size));
}

// Closes the gap of record n and shrinks the table by one.
template <typename Record>
void RemoveRecord(Record **table, int16_t *count, int16_t n) {
  // With 5 records and n = 1, the 5 - 1 - 1 = 3 records 2 to 4 move down; for the last record the
  // length is 0. Source and target overlap, so memcpy would not do.
  memmove(*table + n, *table + n + 1, size_t(*count - n - 1) * sizeof(Record));
  (*count)--;
  *table = ResizeTable(*table, *count);
}

int16_t CountOf(int16_t objtype) {
  switch (objtype) {
    case KIND_THING: return NumThings;
    case KIND_LINEDEF: return NumLineDefs;
    case KIND_SIDEDEF: return NumSideDefs;
    case KIND_VERTEX: return NumVertexes;
    case KIND_SECTOR: return NumSectors;
    default: return 0;
  }
}

// Whether a sidedef other than through linedef skip is used by a linedef.
bool SideDefUsedElsewhere(int16_t sd, int16_t skip) {
  // Reads LineDefs without declaring it; the caller must have it in memory.
  for (int16_t i = 0; i < NumLineDefs; i++)
    if (i != skip && (LineDefs[i].sidedef1 == sd || LineDefs[i].sidedef2 == sd)) return true;
  return false;
}

void DeleteThingRecord(int16_t n) {
  ObjectsNeeded(KIND_THING, 0);
  RemoveRecord(&Things, &NumThings, n);
}

void DeleteSideDefRecord(int16_t n) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  // Links to the deleted record become -1 and higher ones drop by one: deleting sidedef 4 turns 4
  // into -1 and 7 into 6. A side that is already -1 matches neither test and stays.
  for (int16_t i = 0; i < NumLineDefs; i++) {
    LineDef &ld = LineDefs[i];
    if (ld.sidedef1 == n)
      ld.sidedef1 = -1;
    else if (ld.sidedef1 > n)
      ld.sidedef1--;
    if (ld.sidedef2 == n)
      ld.sidedef2 = -1;
    else if (ld.sidedef2 > n)
      ld.sidedef2--;
  }
  ObjectsNeeded(KIND_SIDEDEF, 0);
  RemoveRecord(&SideDefs, &NumSideDefs, n);
}

void DeleteLineDefRecord(int16_t n) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  // A sidedef that another linedef shares stays with that linedef.
  int16_t sd = SideDefOrNone(LineDefs[n].sidedef1);
  if (sd >= 0 && !SideDefUsedElsewhere(sd, n)) DeleteSideDefRecord(sd);
  // DeleteSideDefRecord ends with the sidedef table declared, so the linedefs are declared again
  // before they are read.
  ObjectsNeeded(KIND_LINEDEF, 0);
  // Read only now: deleting the first sidedef renumbered the second.
  sd = SideDefOrNone(LineDefs[n].sidedef2);
  if (sd >= 0 && !SideDefUsedElsewhere(sd, n)) DeleteSideDefRecord(sd);
  ObjectsNeeded(KIND_LINEDEF, 0);
  RemoveRecord(&LineDefs, &NumLineDefs, n);
}

void DeleteVertexRecord(int16_t n) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  for (int16_t i = 0; i < NumLineDefs;) {
    if (LineDefs[i].start == n || LineDefs[i].end == n) {
      DeleteLineDefRecord(i);  // the next linedef moves into i
      ObjectsNeeded(KIND_LINEDEF, 0);
      continue;
    }
    // Reached only by linedefs that stay, and once for each, so no reference is lowered twice.
    if (LineDefs[i].start > n) LineDefs[i].start--;
    if (LineDefs[i].end > n) LineDefs[i].end--;
    i++;
  }
  ObjectsNeeded(KIND_VERTEX, 0);
  RemoveRecord(&Vertexes, &NumVertexes, n);
}

void DeleteSectorRecord(int16_t n) {
  ObjectsNeeded(KIND_SIDEDEF, 0);
  for (int16_t i = 0; i < NumSideDefs;) {
    // The linedefs themselves survive the loss of a sector; DeleteSideDefRecord merely sets their
    // side to -1.
    if (SideDefs[i].sector == n) {
      DeleteSideDefRecord(i);  // the next sidedef moves into i
      ObjectsNeeded(KIND_SIDEDEF, 0);
      continue;
    }
    if (SideDefs[i].sector > n) SideDefs[i].sector--;
    i++;
  }
  ObjectsNeeded(KIND_SECTOR, 0);
  RemoveRecord(&Sectors, &NumSectors, n);
}

// The centre of the map's bounding box.
void MapCentre(int16_t *x, int16_t *y) {
  *x = int16_t((int32_t(MapMinX) + MapMaxX) / 2);
  *y = int16_t((int32_t(MapMinY) + MapMaxY) / 2);
}

// The midpoint of linedef n (linedefs and vertices needed); false when one
// of its vertices is missing.
bool LineDefMidpoint(int16_t n, int16_t *x, int16_t *y) {
  // When an end is missing, x and y are left untouched and the caller picks a substitute. The sums
  // below are 32-bit because 30000 + 32000 would not fit in 16 bits, though the midpoint 31000
  // does.
  int16_t s = VertexOrNone(LineDefs[n].start), e = VertexOrNone(LineDefs[n].end);
  if (s < 0 || e < 0) return false;
  *x = int16_t((int32_t(Vertexes[s].x) + Vertexes[e].x) / 2);
  *y = int16_t((int32_t(Vertexes[s].y) + Vertexes[e].y) / 2);
  return true;
}

}  // namespace

int16_t RoomForObjects(int16_t objtype, int32_t n) {
  // The sum is 32-bit, so it cannot wrap: with 32760 objects, 7 more are accepted and 8 are
  // refused.
  if (int32_t(CountOf(objtype)) + n <= kMaxObjectsOfAKind) return 1;
  Beep();
  return 0;
}

void CheckObjectList(int16_t objtype, SelPtr list, const char *caller) {
  // An empty list passes. A kind unknown to CountOf has count 0, so for it any entry ends the
  // program.
  int16_t count = CountOf(objtype);
  for (SelPtr cur = list; cur; cur = cur->next)
    if (cur->objnum < 0 || cur->objnum >= count)
      ProgError("BUG: %s called with %s #%d, which does not exist", caller, GetObjectTypeName(objtype), cur->objnum);
}

void InsertObject(int16_t objtype, int16_t copyfrom, int16_t xpos, int16_t ypos) {
  // Unknown kinds leave here with a beep; CountOf would give them 0, and the check below would
  // then end the program for any copyfrom >= 0.
  switch (objtype) {
    case KIND_THING:
    case KIND_LINEDEF:
    case KIND_SIDEDEF:
    case KIND_VERTEX:
    case KIND_SECTOR: break;
    default: Beep(); return;
  }
  if (copyfrom >= CountOf(objtype))
    ProgError("BUG: InsertObject called to copy %s #%d, which does not exist", GetObjectTypeName(objtype), copyfrom);
  // A refusal changes neither the tables nor the change flags. A caller that takes count - 1 as
  // the new number must ask for room beforehand, or it would get an older object.
  if (!RoomForObjects(objtype, 1)) return;
  MadeChanges = 1;
  switch (objtype) {
    case KIND_THING: {
      ObjectsNeeded(KIND_THING, 0);
      // The record is built in a local because ResizeTable may move the table, which would leave a
      // reference into the old block dangling.
      Thing t{};
      if (copyfrom >= 0)
        t = Things[copyfrom];
      else {
        t.type = 3004;
        t.angle = 0;
        t.when = 7;
      }
      t.xpos = xpos;
      t.ypos = ypos;
      Things = ResizeTable(Things, int16_t(NumThings + 1));
      Things[NumThings++] = t;
      break;
    }
    case KIND_LINEDEF: {
      ObjectsNeeded(KIND_LINEDEF, 0);
      LineDef ld{};
      if (copyfrom >= 0)
        ld = LineDefs[copyfrom];
      else {
        if (NumVertexes <= 0) ProgError("BUG: InsertObject called for a new LineDef on a level without Vertices");
        ld.start = 0;
        ld.end = int16_t(NumVertexes - 1);
        ld.flags = 1;
      }
      // Even a copy starts without sides; with the original's numbers, both linedefs would share
      // the same sidedef records.
      ld.sidedef1 = ld.sidedef2 = -1;
      LineDefs = ResizeTable(LineDefs, int16_t(NumLineDefs + 1));
      LineDefs[NumLineDefs++] = ld;
      break;
    }
    case KIND_SIDEDEF: {
      ObjectsNeeded(KIND_SIDEDEF, 0);
      SideDef sd{};
      if (copyfrom >= 0)
        sd = SideDefs[copyfrom];  // texture names as whole 8-byte fields
      else {
        if (NumSectors <= 0) ProgError("BUG: InsertObject called for a new SideDef on a level without Sectors");
        SetEntryName(sd.tex1, "-");
        SetEntryName(sd.tex2, "-");
        SetEntryName(sd.tex3, DefaultWallTexture);
        // A new side faces the last sector, so a sector inserted just before is the one it belongs
        // to.
        sd.sector = int16_t(NumSectors - 1);
      }
      SideDefs = ResizeTable(SideDefs, int16_t(NumSideDefs + 1));
      SideDefs[NumSideDefs++] = sd;
      MadeMapChanges = 1;
      break;
    }
    case KIND_VERTEX: {
      ObjectsNeeded(KIND_VERTEX, 0);
      // Clearing the low three bits rounds down to a multiple of 8, for negatives too: 13 becomes
      // 8 and -3 becomes -8. The position comes from the arguments even when copyfrom is given.
      Vertex v{int16_t(xpos & ~7), int16_t(ypos & ~7)};
      Vertexes = ResizeTable(Vertexes, int16_t(NumVertexes + 1));
      Vertexes[NumVertexes++] = v;
      MadeMapChanges = 1;
      break;
    }
    case KIND_SECTOR: {
      ObjectsNeeded(KIND_SECTOR, 0);
      Sector s{};
      if (copyfrom >= 0)
        s = Sectors[copyfrom];
      else {
        s.floorh = DefaultFloorHeight;
        s.ceilh = DefaultCeilingHeight;
        SetEntryName(s.floort, DefaultFloorTexture);
        SetEntryName(s.ceilt, DefaultCeilingTexture);
        s.light = 255;
      }
      Sectors = ResizeTable(Sectors, int16_t(NumSectors + 1));
      Sectors[NumSectors++] = s;
      break;
    }
  }
}

void DeleteObject(int16_t objtype, int16_t objnum) {
  SelPtr list = nullptr;
  SelectObject(&list, objnum);
  DeleteObjects(objtype, &list);
  ForgetSelection(&list);  // left over only for a kind that cannot be deleted
}

void DeleteObjects(int16_t objtype, SelPtr *list) {
  void (*deleteone)(int16_t);
  switch (objtype) {
    case KIND_THING: deleteone = DeleteThingRecord; break;
    case KIND_LINEDEF: deleteone = DeleteLineDefRecord; break;
    case KIND_SIDEDEF: deleteone = DeleteSideDefRecord; break;
    case KIND_VERTEX: deleteone = DeleteVertexRecord; break;
    case KIND_SECTOR: deleteone = DeleteSectorRecord; break;
    default: Beep(); return;
  }
  CheckObjectList(objtype, *list, "DeleteObjects");
  MadeChanges = 1;
  // Each of these renumbers a table that the node lumps refer to, so the
  // level must be rebuilt even when no sidedef goes with it.
  if (objtype != KIND_THING && *list) MadeMapChanges = 1;
  while (*list) {
    int16_t n = (*list)->objnum;
    deleteone(n);
    // Cascades reach only other kinds, so exactly one number of this kind vanishes per pass. For
    // the list 3, 7, 5, deleting 3 leaves 6, 4; deleting 6 leaves 4, which is the original 5.
    for (SelPtr cur = (*list)->next; cur; cur = cur->next)
      if (cur->objnum > n) cur->objnum--;
    UnSelectObject(list, n);
  }
}

void GetObjectCoords(int16_t objtype, int16_t objnum, int16_t *xpos, int16_t *ypos) {
  switch (objtype) {
    case KIND_THING:
    case KIND_LINEDEF:
    case KIND_SIDEDEF:
    case KIND_VERTEX:
    case KIND_SECTOR: break;
    default: return;
  }
  if (objnum < 0 || objnum >= CountOf(objtype))
    ProgError("BUG: GetObjectCoords called with %s #%d, which does not exist", GetObjectTypeName(objtype), objnum);
  switch (objtype) {
    case KIND_THING:
      ObjectsNeeded(KIND_THING, 0);
      *xpos = Things[objnum].xpos;
      *ypos = Things[objnum].ypos;
      break;
    case KIND_VERTEX:
      ObjectsNeeded(KIND_VERTEX, 0);
      *xpos = Vertexes[objnum].x;
      *ypos = Vertexes[objnum].y;
      break;
    case KIND_LINEDEF:
      ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
      if (!LineDefMidpoint(objnum, xpos, ypos)) MapCentre(xpos, ypos);
      break;
    case KIND_SIDEDEF:
      ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
      // A sidedef has no position of its own, so it takes the midpoint of the first linedef that
      // uses it, or the map's centre when none does.
      for (int16_t n = 0; n < NumLineDefs; n++)
        if (LineDefs[n].sidedef1 == objnum || LineDefs[n].sidedef2 == objnum) {
          if (!LineDefMidpoint(n, xpos, ypos)) MapCentre(xpos, ypos);
          return;
        }
      MapCentre(xpos, ypos);
      break;
    case KIND_SECTOR: {
      ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, 0);
      // 32 bits are enough: at most 32767 linedefs give 65534 ends, each at most 32768 in size,
      // which totals 2147418112.
      int32_t sumx = 0, sumy = 0, n = 0;
      for (int16_t i = 0; i < NumLineDefs; i++) {
        const LineDef &ld = LineDefs[i];
        if (SectorOfSideDef(ld.sidedef1) != objnum && SectorOfSideDef(ld.sidedef2) != objnum) continue;
        // A vertex counts once per bordering linedef, so in a simple closed outline each counts
        // twice and the mean is unchanged.
        for (int16_t v : {VertexOrNone(ld.start), VertexOrNone(ld.end)}) {
          if (v < 0) continue;
          sumx += Vertexes[v].x;
          sumy += Vertexes[v].y;
          n++;
        }
      }
      // Without any usable end there is nothing to divide by. Otherwise n / 2 rounds a positive
      // mean to the nearest: a sum of 11 over 4 ends gives (11 + 2) / 4 = 3.
      if (n == 0)
        MapCentre(xpos, ypos);
      else {
        *xpos = int16_t((sumx + n / 2) / n);
        *ypos = int16_t((sumy + n / 2) / n);
      }
      break;
    }
  }
}
