#include "level/swapmem.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/memory.h"
#include "level/kinds.h"
#include "platform/dossearch.h"
#include "core/zel.h"
#include "platform/tempfiles.h"

int16_t NeedThings = 0, NeedLineDefs = 0, NeedSideDefs = 0, NeedVertexes = 0, NeedSectors = 0;
int16_t NeedSegs = 0, NeedSSector = 0, NeedNodes = 0, NeedPSegs = 0;
char ThingsH[128] = "...", LineDefsH[128] = "...", SideDefsH[128] = "...", VertexesH[128] = "...",
     SectorsH[128] = "...";
char SegsH[128] = "...", SSectorsH[128] = "...", NodesH[128] = "...", PSegsH[128] = "...";

namespace {

// One swappable block: its pointer, its count (16 or 32 bits) and its record
// size, as registered by the table's owner (none: never swapped), its need
// flag and its file-name slot.
struct SwapTable {
  int kind;
  void **table;
  int16_t *count16;
  int32_t *count32;
  uint32_t record_size;
  int16_t *need;
  char *slot;
};

// In the order in which tables are swapped out. The node builder's seg list
// and tree are chains of separate records, not blocks, so they are never
// swapped; their kind codes only set need flags.
SwapTable Tables[] = {
    {KIND_SECTOR, nullptr, nullptr, nullptr, 0, &NeedSectors, SectorsH},
    {KIND_VERTEX, nullptr, nullptr, nullptr, 0, &NeedVertexes, VertexesH},
    {KIND_SIDEDEF, nullptr, nullptr, nullptr, 0, &NeedSideDefs, SideDefsH},
    {KIND_LINEDEF, nullptr, nullptr, nullptr, 0, &NeedLineDefs, LineDefsH},
    {KIND_THING, nullptr, nullptr, nullptr, 0, &NeedThings, ThingsH},
    {KIND_PSEGS, nullptr, nullptr, nullptr, 0, &NeedPSegs, PSegsH},
};

// The order in which tables are brought back: things, linedefs, sidedefs,
// vertices, sectors, then the node builder's output segs.
const int BringBackOrder[] = {4, 3, 2, 1, 0, 5};

const char kNotOnDisk[] = "...";
constexpr uint32_t kPiece = 32768;

bool exit_handler_set = false;

int32_t CountOf(const SwapTable &t) {
  if (!t.table) return 0;
  return t.count16 ? *t.count16 : *t.count32;
}

bool OnDisk(const char *slot) { return strcmp(slot, kNotOnDisk) != 0; }

void DeleteSlotFile(char *slot) {
  if (!OnDisk(slot)) return;
  remove(slot);
  strcpy(slot, kNotOnDisk);
}

void ExitHandler() { DiscardSwapFiles(); }

// Swap files must not outlive the program, however it ends.
void EnsureCleanupAtExit() {
  RegisterFatalCleanup(DiscardSwapFiles);
  if (exit_handler_set) return;
  exit_handler_set = true;
  atexit(ExitHandler);
}

void SetNeedFlag(int kind) {
  switch (kind) {
    case KIND_THING: NeedThings = 1; break;
    case KIND_LINEDEF: NeedLineDefs = 1; break;
    case KIND_SIDEDEF: NeedSideDefs = 1; break;
    case KIND_VERTEX: NeedVertexes = 1; break;
    case KIND_SEGMENT: NeedSegs = 1; break;
    case KIND_NODE: NeedNodes = 1; break;
    case KIND_SECTOR: NeedSectors = 1; break;
    case KIND_PSEGS: NeedPSegs = 1; break;
    default: break;  // subsectors, reject and blockmap hold no swappable table
  }
}

void BringBackNeededTables() {
  for (int index : BringBackOrder) {
    const SwapTable &t = Tables[index];
    int32_t count = CountOf(t);
    // A table emptied while on disk has nothing to bring back.
    if (count <= 0) {
      if (!t.table || !*t.table) DeleteSlotFile(t.slot);
      continue;
    }
    if (*t.need && t.table && !*t.table) *t.table = SwapIn(t.slot, (uint32_t)count * t.record_size);
  }
}

}  // namespace

void RegisterSwapTable(int kind, void **block, int16_t *count16, int32_t *count32, uint32_t record_size) {
  for (SwapTable &t : Tables) {
    if (t.kind != kind) continue;
    t.table = block;
    t.count16 = count16;
    t.count32 = count32;
    t.record_size = record_size;
    return;
  }
  ProgError("BUG: tables of kind %d cannot be swapped", kind);
}

void InitSwap() {
  for (char *slot : {ThingsH, LineDefsH, SideDefsH, VertexesH, SectorsH, SegsH, SSectorsH, NodesH, PSegsH})
    strcpy(slot, kNotOnDisk);
  NeedSSector = 0;
  FreeSomeMemoryHook = FreeSomeMemory;
  EnsureCleanupAtExit();
}

void FreeSomeMemory() {
  for (const SwapTable &t : Tables) {
    int32_t count = CountOf(t);
    if (count > 0 && *t.table && !*t.need) {
      SwapOut(*t.table, t.slot, (uint32_t)count * t.record_size);
      *t.table = nullptr;
    }
  }
}

void ObjectsNeeded(int kind, ...) {
  NeedThings = NeedLineDefs = NeedSideDefs = NeedVertexes = NeedSectors = 0;
  NeedSegs = NeedSSector = NeedNodes = NeedPSegs = 0;
  va_list args;
  va_start(args, kind);
  for (int k = kind; k > 0; k = va_arg(args, int)) SetNeedFlag(k);
  va_end(args);
  BringBackNeededTables();
}

void SwapObject(int kind, ...) {
  va_list args;
  va_start(args, kind);
  for (int k = kind; k > 0; k = va_arg(args, int)) {
  }
  va_end(args);
  BringBackNeededTables();
}

void SwapOut(void *block, char *slot, uint32_t size) {
  EnsureCleanupAtExit();
  std::string name = I_MakeTempFile("", I_TempFilePrefix().c_str());
  if (name.empty()) ProgError("error creating temporary file \"%s\"", "{ZEL}XXXXXX");
  if (name.size() >= 128) {
    remove(name.c_str());
    ProgError("cannot create a temporary file name (out of memory)");
  }
  strcpy(slot, name.c_str());
  FILE *file = fopen(slot, "wb");
  if (!file) ProgError("error creating temporary file \"%s\"", slot);
  const char *data = static_cast<const char *>(block);
  bool ok = true;
  for (uint32_t done = 0; ok && done < size;) {
    uint32_t piece = size - done > kPiece ? kPiece : size - done;
    ok = fwrite(data + done, 1, piece, file) == piece;
    done += piece;
  }
  if (fclose(file) != 0) ok = false;
  if (!ok) ProgError("error writing to temporary file \"%s\"", slot);
  FreeFarMemory(block);
}

void *SwapIn(char *slot, uint32_t size) {
  if (!OnDisk(slot)) return nullptr;
  // The slot keeps the name until the file is read and deleted, so that a
  // fatal error on the way still finds the file and deletes it.
  char *block = static_cast<char *>(GetFarMemory(size));
  FILE *file = fopen(slot, "rb");
  if (!file) {
    FreeFarMemory(block);
    ProgError("error opening temporary file \"%s\"", slot);
  }
  for (uint32_t done = 0; done < size;) {
    uint32_t piece = size - done > kPiece ? kPiece : size - done;
    if (fread(block + done, 1, piece, file) != piece) {
      fclose(file);
      FreeFarMemory(block);
      ProgError("error reading from temporary file \"%s\"", slot);
    }
    done += piece;
  }
  fclose(file);
  DeleteSlotFile(slot);
  return block;
}

void ForgetSwappedObject(int kind) {
  for (const SwapTable &t : Tables)
    if (t.kind == kind) DeleteSlotFile(t.slot);
}

void DiscardSwapFiles() {
  for (char *slot : {ThingsH, LineDefsH, SideDefsH, VertexesH, SectorsH, SegsH, SSectorsH, NodesH, PSegsH})
    DeleteSlotFile(slot);
}
