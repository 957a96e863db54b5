// Loads a level whose ten lumps (and some of their directory entries) come
// from fuzzed bytes, checks what the loader promises, and frees it. A fatal
// error is an expected outcome; a crash, a leak, a read outside a table or a
// linedef naming a vertex the table lacks is a finding.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "level/levels.h"
#include "core/memory.h"
#include "level/swapmem.h"
#include "wad/wads.h"
#include "core/zel.h"

namespace {

const char *const kLumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                              "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

void Put32(std::string &out, int32_t v) {
  for (int i = 0; i < 4; i++) out += (char)((uint32_t)v >> (8 * i));
}

void PutEntry(std::string &dir, int32_t start, int32_t size, const char *name) {
  Put32(dir, start);
  Put32(dir, size);
  char padded[8] = {0};
  memcpy(padded, name, strnlen(name, 8));
  dir.append(padded, 8);
}

bool SwapFilesLeft() {
  DIR *d = opendir(".");
  if (!d) return false;
  bool found = false;
  while (struct dirent *e = readdir(d))
    if (strncmp(e->d_name, "{ZEL}", 5) == 0) found = true;
  closedir(d);
  return found;
}

// Reads every record of every table, so that a wrong count or pointer shows.
void CheckLoadedLevel() {
  ObjectsNeeded(KIND_THING, KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, 0);
  long sum = 0;
  for (int n = 0; n < NumThings; n++) sum += Things[n].type;
  for (int n = 0; n < NumSideDefs; n++) sum += SideDefs[n].sector;
  for (int n = 0; n < NumSectors; n++) sum += Sectors[n].tag;
  for (int n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    if (ld.start < 0 || ld.start >= NumVertexes || ld.end < 0 || ld.end >= NumVertexes) abort();
    sum += Vertexes[ld.start].x + Vertexes[ld.end].y;
  }
  if (NumLineDefs == 0 && NumVertexes != 0) abort();
  if (NumVertexes > 0 && (MapMinX > MapMaxX || MapMinY > MapMaxY)) abort();
  ObjectsNeeded(0);
  if (sum == 0x7fffffffL) fputs("", stderr);  // keeps the reads
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (!freopen("/dev/null", "w", stdout)) return 0;
  InitSwap();
  return 0;
}

// Input: one control byte (damage kind, which lump, small heap), one heap
// byte, ten 16-bit lump lengths, then the lumps' data back to back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 22) return 0;
  uint8_t control = data[0], heap = data[1];
  size_t pos = 22;
  std::string file = "IWAD";
  Put32(file, 11);
  Put32(file, 0);
  std::string dir;
  PutEntry(dir, 12, 0, "E1M1");
  for (int n = 0; n < 10; n++) {
    size_t len = (size_t)data[2 + 2 * n] | (size_t)data[3 + 2 * n] << 8;
    if (len > size - pos) len = size - pos;
    int32_t start = (int32_t)file.size();
    file.append(reinterpret_cast<const char *>(data + pos), len);
    pos += len;
    int32_t lump_size = (int32_t)len;
    const char *name = kLumps[n];
    if ((control >> 2 & 15) % 10 == n) {
      switch (control & 3) {
        case 1: name = kLumps[(n + 1) % 10]; break;  // out of order
        case 2: start += 0x100000; break;            // beyond the file
        case 3: lump_size = -1 - lump_size; break;   // a negative size
        default: break;
      }
    }
    PutEntry(dir, start, lump_size, name);
  }
  int32_t dir_offset = (int32_t)file.size();
  file += dir;
  for (int i = 0; i < 4; i++) file[8 + i] = (char)((uint32_t)dir_offset >> (8 * i));

  static const std::string path = "/tmp/zelfuzz." + std::to_string(getpid()) + ".level.wad";
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return 0;
  fwrite(file.data(), 1, file.size(), f);
  fclose(f);

  {
    FatalErrorTrap trap;
    try {
      OpenMainWad(path.c_str());
      // A small heap makes the load swap its earlier tables out and back.
      if (control & 0x40) SetHeapBudget(HeapBytesInUse() + 64u * heap);
      ReadLevelData(1, 1);
      CheckLoadedLevel();
    } catch (const FatalError &) {
    }
  }
  SetHeapBudget(0);
  ForgetLevelData();
  Level = nullptr;
  CloseWadFiles();
  if (SwapFilesLeft()) abort();
  return 0;
}
