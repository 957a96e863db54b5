/*
 * Gives byte-level access to the level's tables by kind. RefOf turns a kind into pointers to the
 * matching globals, and the other functions work through that. Reading takes the memory block when
 * there is one and otherwise the swap file, leaving the table where it is. Replacing empties the
 * table first and then installs a fresh block.
 */
#include "level/leveltables.h"

#include <cstdio>
#include <cstring>

#include "level/levels.h"
#include "core/memory.h"
#include "level/swapmem.h"
#include "core/zel.h"

const int LevelTableKinds[5] = {KIND_THING, KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR};

namespace {

struct TableRef {
  // The address of the global pointer, not its value, so that ReplaceLevelTable can change the
  // global through it.
  void **table;
  int16_t *count;
  uint32_t record_size;
  char *slot;  // the swap file's name, "..." when in memory
};

TableRef RefOf(int kind) {
  switch (kind) {
    case KIND_THING: return {reinterpret_cast<void **>(&Things), &NumThings, sizeof(Thing), ThingsH};
    case KIND_LINEDEF: return {reinterpret_cast<void **>(&LineDefs), &NumLineDefs, sizeof(LineDef), LineDefsH};
    case KIND_SIDEDEF: return {reinterpret_cast<void **>(&SideDefs), &NumSideDefs, sizeof(SideDef), SideDefsH};
    case KIND_VERTEX: return {reinterpret_cast<void **>(&Vertexes), &NumVertexes, sizeof(Vertex), VertexesH};
    case KIND_SECTOR: return {reinterpret_cast<void **>(&Sectors), &NumSectors, sizeof(Sector), SectorsH};
    default: ProgError("BUG: kind %d has no level table", kind);
  }
  return {};
}

// A count of zero or below gives 0, so a negative count cannot widen into a huge size.
size_t ByteSize(const TableRef &t) { return *t.count > 0 ? (size_t)*t.count * t.record_size : 0; }

bool OnDisk(const TableRef &t) { return strcmp(t.slot, "...") != 0; }

// The swap file holds exactly the table's bytes (SwapOut writes them whole).
bool ReadSwapFile(const TableRef &t, std::string *out) {
  FILE *file = fopen(t.slot, "rb");
  if (!file) return false;
  out->resize(ByteSize(t));
  // A file shorter than the table counts as a failure, and out is then emptied rather than left
  // half filled.
  bool ok = out->empty() || fread(&(*out)[0], 1, out->size(), file) == out->size();
  fclose(file);
  if (!ok) out->clear();
  return ok;
}

}  // namespace

uint32_t LevelRecordSize(int kind) {
  switch (kind) {
    case KIND_THING: return sizeof(Thing);
    case KIND_LINEDEF: return sizeof(LineDef);
    case KIND_SIDEDEF: return sizeof(SideDef);
    case KIND_VERTEX: return sizeof(Vertex);
    case KIND_SECTOR: return sizeof(Sector);
    default: return 0;
  }
}

int16_t LevelTableCount(int kind) { return *RefOf(kind).count; }

bool ReadLevelTableBytes(int kind, std::string *out) {
  TableRef t = RefOf(kind);
  out->clear();
  size_t size = ByteSize(t);
  if (size == 0) return true;
  if (*t.table) {
    out->assign(static_cast<const char *>(*t.table), size);
    return true;
  }
  // Records are counted but no block holds them, so without a swap file this is a failure.
  return OnDisk(t) && ReadSwapFile(t, out);
}

bool LevelTableEquals(int kind, const std::string &bytes) {
  TableRef t = RefOf(kind);
  size_t size = ByteSize(t);
  // Comparing sizes first keeps memcmp within both buffers and spares reading a swap file that
  // cannot match.
  if (size != bytes.size()) return false;
  if (size == 0) return true;
  if (*t.table) return memcmp(*t.table, bytes.data(), size) == 0;
  std::string live;
  return ReadLevelTableBytes(kind, &live) && live == bytes;
}

void ReplaceLevelTable(int kind, const std::string &bytes) {
  TableRef t = RefOf(kind);
  size_t count = bytes.size() / t.record_size;
  // For things, 25 bytes give count 2, and 2 * 10 is not 25, so they are refused. 32767 is the
  // most an int16_t count can hold.
  if (count * t.record_size != bytes.size() || count > 32767)
    ProgError("BUG: %lu bytes are no table of kind %d", (unsigned long)bytes.size(), kind);
  if (*t.table) FreeFarMemory(*t.table);
  *t.table = nullptr;
  ForgetSwappedObject(kind);
  *t.count = 0;
  if (count == 0) return;
  void *block = GetFarMemory((uint32_t)bytes.size());
  memcpy(block, bytes.data(), bytes.size());
  *t.table = block;
  *t.count = (int16_t)count;
}
