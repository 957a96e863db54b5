// Loading a level from the master directory into the five tables, and
// freeing it again. Only the vertices that linedefs use are kept.
#include "level/levels.h"

#include <cstdio>
#include <cstring>

#include "core/memory.h"
#include "level/swapmem.h"
#include "core/zel.h"
#include "wad/levelnames.h"

// The tables are the lump records byte for byte, read without conversion.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "level records are read as little-endian");

MasterDirectory *Level = nullptr;
Thing *Things = nullptr;
int16_t NumThings = 0;
LineDef *LineDefs = nullptr;
int16_t NumLineDefs = 0;
SideDef *SideDefs = nullptr;
int16_t NumSideDefs = 0;
Vertex *Vertexes = nullptr;
int16_t NumVertexes = 0;
Sector *Sectors = nullptr;
int16_t NumSectors = 0;
int16_t MapMinX = 0, MapMinY = 0, MapMaxX = 0, MapMaxY = 0;
int16_t MadeChanges = 0;
int16_t MadeMapChanges = 0;
int16_t VertexesRenumbered = 0;

namespace {

// The swapper may move the five tables to disk when the heap runs out.
[[maybe_unused]] const bool tables_swappable = [] {
  RegisterSwapTable(KIND_SECTOR, reinterpret_cast<void **>(&Sectors), &NumSectors, nullptr, sizeof(Sector));
  RegisterSwapTable(KIND_VERTEX, reinterpret_cast<void **>(&Vertexes), &NumVertexes, nullptr, sizeof(Vertex));
  RegisterSwapTable(KIND_SIDEDEF, reinterpret_cast<void **>(&SideDefs), &NumSideDefs, nullptr, sizeof(SideDef));
  RegisterSwapTable(KIND_LINEDEF, reinterpret_cast<void **>(&LineDefs), &NumLineDefs, nullptr, sizeof(LineDef));
  RegisterSwapTable(KIND_THING, reinterpret_cast<void **>(&Things), &NumThings, nullptr, sizeof(Thing));
  return true;
}();

// The vertex-used marks of a load in progress; kept here so that a load
// stopped by a trapped fatal error still frees them in ForgetLevelData.
int16_t *VertexMarks = nullptr;

char LevelName[16];

// Vertices are read in pieces of this many records through a small buffer.
constexpr int32_t kVertexPiece = 1024;

// Refuses a level whose marker is not followed by its ten lumps in order,
// so that a missing lump can never be taken from the next level.
void CheckLevelLumps() {
  MasterDirectory *node = Level;
  for (int n = 0; n < 10; n++) {
    node = node->next;
    if (!node || !SameEntryName(node->dir.name, LevelLumpNames[n])) {
      char found[9];
      ProgError("level %s is not followed by its ten lumps in order (%s where %s was expected)", LevelName,
                node ? EntryNameText(node->dir.name, found) : "the end of the directory", LevelLumpNames[n]);
    }
    if (node->dir.size < 0) ProgError("the %s lump of level %s has a negative size", LevelLumpNames[n], LevelName);
  }
}

// The whole records a lump holds; the remainder of its size is ignored.
int32_t RecordCount(int lump, int32_t record_size) { return LevelLump(lump)->dir.size / record_size; }

// A table's count, which must fit the 16-bit counts of the level.
int16_t TableCount(int lump, int32_t record_size) {
  int32_t count = RecordCount(lump, record_size);
  if (count > 32767)
    ProgError("level %s has too many %s records (%ld, at most 32767)", LevelName, LevelLumpNames[lump], (long)count);
  return (int16_t)count;
}

// Reads the first bytes of a lump into a table, in pieces the WAD layer takes.
void ReadLumpInto(int lump, void *table, uint32_t bytes) {
  MasterDirectory *node = LevelLump(lump);
  BasicWadSeek(node->wadfile, node->dir.start);
  char *out = static_cast<char *>(table);
  while (bytes > 0) {
    uint32_t piece = bytes > 0x8000 ? 0x8000 : bytes;
    BasicWadRead(node->wadfile, out, (int32_t)piece);
    out += piece;
    bytes -= piece;
  }
}

// Allocates the table of count records and fills it from the lump; none for
// 0. The table is in place before the read, so a failed read cannot leak it.
template <typename Record>
void ReadTable(int lump, int16_t count, Record **table) {
  *table = nullptr;
  if (count <= 0) return;
  *table = static_cast<Record *>(GetFarMemory((uint32_t)count * sizeof(Record)));
  ReadLumpInto(lump, *table, (uint32_t)count * sizeof(Record));
}

// Appends the marked vertices of the lump to Vertexes in file order,
// widening the bounding box; returns how many were appended.
int32_t ReadMarkedVertexes(int32_t lump_count) {
  MasterDirectory *node = LevelLump(LUMP_VERTEXES);
  BasicWadSeek(node->wadfile, node->dir.start);
  Vertex piece[kVertexPiece];
  int32_t appended = 0;
  for (int32_t first = 0; first < lump_count; first += kVertexPiece) {
    int32_t n = lump_count - first < kVertexPiece ? lump_count - first : kVertexPiece;
    BasicWadRead(node->wadfile, piece, n * (int32_t)sizeof(Vertex));
    for (int32_t i = 0; i < n; i++) {
      if (!VertexMarks[first + i]) continue;
      if (appended >= NumVertexes) return appended + 1;
      const Vertex &v = piece[i];
      Vertexes[appended++] = v;
      if (v.x < MapMinX) MapMinX = v.x;
      if (v.x > MapMaxX) MapMaxX = v.x;
      if (v.y < MapMinY) MapMinY = v.y;
      if (v.y > MapMaxY) MapMaxY = v.y;
    }
  }
  return appended;
}

}  // namespace

void SetMapBounds() {
  MapMaxX = MapMaxY = -32768;
  MapMinX = MapMinY = 32767;
  for (int16_t n = 0; n < NumVertexes; n++) {
    const Vertex &v = Vertexes[n];
    if (v.x < MapMinX) MapMinX = v.x;
    if (v.x > MapMaxX) MapMaxX = v.x;
    if (v.y < MapMinY) MapMinY = v.y;
    if (v.y > MapMaxY) MapMaxY = v.y;
  }
}

MasterDirectory *LevelLump(int n) {
  MasterDirectory *node = Level;
  for (int i = 0; node && i <= n; i++) node = node->next;
  if (!node) ProgError("BUG: lump %d of a level that is not loaded", n);
  return node;
}

void ReadLevelData(int16_t episode, int16_t level, void (*notice)(const char *level_name)) {
  RegisterFatalCleanup(ForgetLevelData);
  if (Things || LineDefs || SideDefs || Vertexes || Sectors || VertexMarks)
    ProgError("BUG: ReadLevelData called while a level is loaded");
  ObjectsNeeded(0);
  LevelNameText(episode, level, LevelName);
  if (notice) notice(LevelName);
  Level = FindMasterDir(MasterDir, LevelName);
  if (!Level) ProgError("level data not found");
  CheckLevelLumps();
  VertexesRenumbered = 0;

  // Linedefs can only name vertices 0..32767, so later records are never kept.
  int32_t lump_vertexes = RecordCount(LUMP_VERTEXES, sizeof(Vertex));
  int32_t marked_range = lump_vertexes > 32768 ? 32768 : lump_vertexes;
  if (marked_range > 0) {
    VertexMarks = static_cast<int16_t *>(GetFarMemory((uint32_t)marked_range * 2));
    memset(VertexMarks, 0, (size_t)marked_range * 2);
  }

  NumThings = TableCount(LUMP_THINGS, sizeof(Thing));
  ReadTable(LUMP_THINGS, NumThings, &Things);

  NumLineDefs = TableCount(LUMP_LINEDEFS, sizeof(LineDef));
  ReadTable(LUMP_LINEDEFS, NumLineDefs, &LineDefs);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    // The mark table only covers the lump, so a wrong number stops the load.
    if (ld.start < 0 || ld.start >= marked_range || ld.end < 0 || ld.end >= marked_range)
      ProgError("linedef %d of level %s names vertex %d, but the VERTEXES lump holds only %ld vertices", n, LevelName,
                (ld.start < 0 || ld.start >= marked_range) ? ld.start : ld.end, (long)lump_vertexes);
    VertexMarks[ld.start] = 1;
    VertexMarks[ld.end] = 1;
  }

  NumSideDefs = TableCount(LUMP_SIDEDEFS, sizeof(SideDef));
  ReadTable(LUMP_SIDEDEFS, NumSideDefs, &SideDefs);

  int32_t marked = 0;
  for (int32_t n = 0; n < marked_range; n++)
    if (VertexMarks[n]) marked++;
  if (marked > 32767) ProgError("level %s uses too many vertices (%ld, at most 32767)", LevelName, (long)marked);
  NumVertexes = (int16_t)marked;
  if (NumVertexes > 0) {
    Vertexes = static_cast<Vertex *>(GetFarMemory((uint32_t)NumVertexes * sizeof(Vertex)));
    MapMaxX = MapMaxY = -32768;
    MapMinX = MapMinY = 32767;
    if (ReadMarkedVertexes(marked_range) != NumVertexes) ProgError("inconsistency in the Vertexes data\n");
  }

  if (marked_range > 0) {
    // The n-th used vertex becomes vertex n.
    int16_t next = 0;
    for (int32_t n = 0; n < marked_range; n++) {
      if (!VertexMarks[n]) continue;
      if (next != n) VertexesRenumbered = 1;
      VertexMarks[n] = next++;
    }
    if (VertexesRenumbered) {
      ObjectsNeeded(KIND_LINEDEF, 0);
      for (int16_t n = 0; n < NumLineDefs; n++) {
        LineDefs[n].start = VertexMarks[LineDefs[n].start];
        LineDefs[n].end = VertexMarks[LineDefs[n].end];
      }
      ObjectsNeeded(0);
      // The copied VERTEXES and node lumps no longer match the linedefs.
      MadeMapChanges = 1;
    }
    FreeFarMemory(VertexMarks);
    VertexMarks = nullptr;
  }

  NumSectors = TableCount(LUMP_SECTORS, sizeof(Sector));
  ReadTable(LUMP_SECTORS, NumSectors, &Sectors);
}

namespace {

// Frees one table, deleting its swap file if it is on disk.
template <typename Record>
void ForgetTable(int kind, Record **table, int16_t *count) {
  ForgetSwappedObject(kind);
  *count = 0;
  FreeFarMemory(*table);
  *table = nullptr;
}

}  // namespace

void ForgetLevelData() {
  // A table on disk is not read back only to be freed: its file is deleted.
  ForgetTable(KIND_THING, &Things, &NumThings);
  ForgetTable(KIND_VERTEX, &Vertexes, &NumVertexes);
  ForgetTable(KIND_LINEDEF, &LineDefs, &NumLineDefs);
  ForgetTable(KIND_SIDEDEF, &SideDefs, &NumSideDefs);
  ForgetTable(KIND_SECTOR, &Sectors, &NumSectors);
  FreeFarMemory(VertexMarks);
  VertexMarks = nullptr;
  VertexesRenumbered = 0;
  ObjectsNeeded(0);
}
