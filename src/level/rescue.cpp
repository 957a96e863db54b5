/*
 * Writes the loaded level to a file of its own, outside the normal save, and reads such a file
 * back. WriteLevel makes the eleven-entry PWAD for both the rescue after a fatal error and the
 * copy written on request. It takes the tables through ReadLevelTableBytes, so swapped ones need
 * not return to memory. ReadLevelCopy checks the file before it gives up the tables in memory. The
 * rescue runs from FatalRescueHook, and only while armed.
 */
#include "level/rescue.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/memory.h"
#include "level/levels.h"
#include "level/leveltables.h"
#include "platform/dosfile.h"
#include "core/zel.h"

namespace {

// Every write is checked; the first failure ends the rescue.
struct RescueWriter {
  FILE *file;
  bool ok = true;
  int32_t offset = 0;
  // Once ok is false nothing more is written, though offset still advances; the offsets are then
  // worthless, and WriteLevel reports the failure at its end.
  void Bytes(const void *data, size_t size) {
    if (ok && size > 0 && fwrite(data, 1, size, file) != size) ok = false;
    offset += (int32_t)size;
  }
  void Little32(int32_t value) {
    // Split by shifts, so the file is little-endian whatever the byte order of the host.
    unsigned char b[4] = {(unsigned char)value, (unsigned char)(value >> 8), (unsigned char)(value >> 16),
                          (unsigned char)(value >> 24)};
    Bytes(b, 4);
  }
};

struct Entry {
  int32_t start, size;
  char name[8];
};

// The lump's bytes copied from its WAD file opened anew by name: the stream
// the editor had open may be what the failing step left in any state.
bool CopyLump(RescueWriter &out, const MasterDirectory *node) {
  // CopyEntryReopened writes to the stream directly, past Bytes, so offset has to be advanced here
  // by hand.
  if (!out.ok || !CopyEntryReopened(out.file, node)) return false;
  out.offset += node->dir.size;
  return true;
}

// The same layout as a save without a rebuild: the edited tables, the
// level's other lumps copied (the vertex table written when the structure
// changed, so that the linedefs' vertices are all there).
const char *WriteLevel(FILE *file, bool structural) {
  RescueWriter out{file};
  out.Little32(0);  // the header is written last
  out.Little32(0);
  out.Little32(0);
  Entry entries[11];
  memset(entries, 0, sizeof entries);
  memcpy(entries[0].name, Level->dir.name, 8);
  // The marker has no data; its start is that of the first lump, right after the 12-byte header.
  entries[0].start = 12;
  const MasterDirectory *node = Level;
  for (int lump = 0; lump < 10; lump++) {
    node = node ? node->next : nullptr;
    Entry &e = entries[lump + 1];
    // strncpy pads a short name with zeros and leaves an eight-letter one without a terminator,
    // which is what the fixed field needs.
    strncpy(e.name, LevelLumpNames[lump], 8);
    e.start = out.offset;
    // Stays 0 for a lump that is copied from its WAD instead of written from a table.
    int kind = 0;
    switch (lump) {
      case LUMP_THINGS: kind = KIND_THING; break;
      case LUMP_LINEDEFS: kind = KIND_LINEDEF; break;
      case LUMP_SIDEDEFS: kind = KIND_SIDEDEF; break;
      case LUMP_VERTEXES: kind = structural ? KIND_VERTEX : 0; break;
      case LUMP_SECTORS: kind = KIND_SECTOR; break;
      default: break;
    }
    if (kind) {
      std::string bytes;
      if (!ReadLevelTableBytes(kind, &bytes)) return "a level table could not be read back";
      out.Bytes(bytes.data(), bytes.size());
    } else if (node && SameEntryName(node->dir.name, LevelLumpNames[lump])) {
      if (!CopyLump(out, node)) return "a lump of the level could not be copied";
    }
    // A lump the level lacks stays empty; a rebuild makes the node lumps.
    e.size = out.offset - e.start;
  }
  // The directory follows the last lump and takes 11 * 16 = 176 bytes.
  int32_t directory = out.offset;
  for (const Entry &e : entries) {
    out.Little32(e.start);
    out.Little32(e.size);
    out.Bytes(e.name, 8);
  }
  // Back to the start to fill in the header. Until then the file begins with zeros, so one cut
  // short does not pass for a PWAD.
  if (!out.ok || fseek(file, 0, SEEK_SET) != 0) return "error writing to file";
  out.Bytes("PWAD", 4);
  out.Little32(11);
  out.Little32(directory);
  return out.ok ? nullptr : "error writing to file";
}

// A new file of the first free rescue name; null when none can be made.
FILE *CreateRescueFile(std::string *name) {
  // Tries RESCUE.WAD, then RESCUE1.WAD up to RESCUE999.WAD.
  for (int n = 0; n < 1000; n++) {
    char candidate[32];
    if (n == 0)
      snprintf(candidate, sizeof candidate, "RESCUE.WAD");
    else
      snprintf(candidate, sizeof candidate, "RESCUE%d.WAD", n);
    // The name is taken in any spelling of its case.
    if (I_FileExists(candidate)) continue;
    // The x makes fopen fail on an existing file, so one that appears after the check above is not
    // overwritten.
    FILE *file = fopen(candidate, "wbx");
    if (file) {
      *name = candidate;
      return file;
    }
    // Only a taken name is worth another try; other errors, such as a directory that cannot be
    // written, would most likely recur with the next name.
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

void RescueAfterFatalError() {
  RescueResult r = WriteRescueFile();
  // An empty line means there was nothing to rescue, and the user is told nothing.
  if (r.line.empty()) return;
  printf("%s\n", r.line.c_str());
  fflush(stdout);
  LogMessage("%s\n", r.line.c_str());
}

}  // namespace

RescueResult WriteRescueFile() {
  RescueResult r;
  // With no level loaded or no unsaved change, the result stays empty and no file is made.
  if (!Level || !MadeChanges) return r;
  r.needs_rebuild = MadeMapChanges || VertexesRenumbered;
  std::string name;
  FILE *file = CreateRescueFile(&name);
  if (!file) {
    r.line = "The unsaved level could not be rescued: no new file could be created in the current directory.";
    return r;
  }
  const char *failure = WriteLevel(file, r.needs_rebuild);
  // The file is closed even after a failure. Closing writes out what is still buffered, so an
  // error here also means an incomplete file, but an earlier reason is kept.
  if (fclose(file) != 0 && !failure) failure = "error writing to file";
  if (failure) {
    remove(name.c_str());
    r.line = std::string("The unsaved level could not be rescued: ") + failure + ".";
    return r;
  }
  r.filename = name;
  r.line = "The unsaved level was written to " + name +
           (r.needs_rebuild ? "; its nodes must be rebuilt." : "; its nodes need no rebuild.");
  return r;
}

bool WriteLevelCopy(const std::string &path, std::string *why) {
  if (!Level) return *why = "no level is loaded", false;
  // Written under another name and renamed at the end, so a failure on the way leaves an earlier
  // copy at path as it was.
  std::string temp = path + ".new";
  FILE *file = fopen(temp.c_str(), "wb");
  if (!file) return *why = strerror(errno), false;
  const char *failure = WriteLevel(file, MadeMapChanges || VertexesRenumbered);
  // fflush hands the buffered bytes to the system and fsync then forces them to disk. Both come
  // before the rename, so that path does not come to name a file whose data was never stored.
  if (!failure && (fflush(file) != 0 || fsync(fileno(file)) != 0)) failure = "error writing to file";
  if (fclose(file) != 0 && !failure) failure = "error writing to file";
  if (!failure && rename(temp.c_str(), path.c_str()) != 0) failure = strerror(errno);
  if (failure) {
    remove(temp.c_str());
    *why = failure;
    return false;
  }
  return true;
}

// The checks and their error returns all come before ForgetLevelData, so a refused file leaves the
// loaded tables alone.
bool ReadLevelCopy(const std::string &path, std::string *why) {
  FILE *file = fopen(path.c_str(), "rb");
  if (!file) return *why = strerror(errno), false;
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, file)) > 0) bytes.append(buf, n);
  fclose(file);
  auto get32 = [&](size_t at) -> int32_t {
    if (at + 4 > bytes.size()) return -1;
    // The top byte is widened to unsigned first, because shifting a value of 128 or more by 24
    // would overflow an int.
    return (int32_t)((uint8_t)bytes[at] | (uint8_t)bytes[at + 1] << 8 | (uint8_t)bytes[at + 2] << 16 |
                     (uint32_t)(uint8_t)bytes[at + 3] << 24);
  };
  if (bytes.size() < 12 || bytes.compare(0, 4, "PWAD") != 0 || get32(4) != 11) return *why = "not a level file", false;
  int32_t dir = get32(8);
  std::string lumps[10];
  for (int i = 0; i < 10; i++) {
    // Entry 0 is the marker and is skipped: with the directory at 500, the first lump's entry is
    // at 516.
    size_t at = (size_t)dir + 16 * (size_t)(i + 1);
    int32_t start = get32(at), size = get32(at + 4);
    if (dir < 12 || start < 0 || size < 0 || at + 16 > bytes.size() || (size_t)start + (size_t)size > bytes.size() ||
        strncmp(bytes.data() + at + 8, LevelLumpNames[i], 8) != 0)
      return *why = "not a whole level file", false;
    lumps[i] = bytes.substr((size_t)start, (size_t)size);
  }
  // The other five lumps only had to be present and within the file; their contents are not used.
  const std::string &t = lumps[LUMP_THINGS], &l = lumps[LUMP_LINEDEFS], &s = lumps[LUMP_SIDEDEFS],
                    &v = lumps[LUMP_VERTEXES], &sec = lumps[LUMP_SECTORS];
  // The division drops an incomplete last record: 25 bytes of things count as 2.
  size_t nt = t.size() / sizeof(Thing), nl = l.size() / sizeof(LineDef), ns = s.size() / sizeof(SideDef),
         nv = v.size() / sizeof(Vertex), nsec = sec.size() / sizeof(Sector);
  if (nt > 32767 || nl > 32767 || ns > 32767 || nv > 32767 || nsec > 32767) return *why = "too many records", false;
  for (size_t i = 0; i < nl; i++) {
    LineDef ld;
    memcpy(&ld, l.data() + i * sizeof ld, sizeof ld);
    // Vertex numbers must exist, while -1 is accepted for either sidedef and means none.
    if (ld.start < 0 || (size_t)ld.start >= nv || ld.end < 0 || (size_t)ld.end >= nv || ld.sidedef1 < -1 ||
        ld.sidedef1 >= (int32_t)ns || ld.sidedef2 < -1 || ld.sidedef2 >= (int32_t)ns)
      return *why = "a linedef refers to a missing object", false;
  }
  for (size_t i = 0; i < ns; i++) {
    SideDef sd;
    memcpy(&sd, s.data() + i * sizeof sd, sizeof sd);
    if (sd.sector < 0 || (size_t)sd.sector >= nsec) return *why = "a sidedef refers to a missing sector", false;
  }
  // From here the old tables are gone.
  ForgetLevelData();
  auto install = [](const std::string &data, size_t count, size_t size, void **table, int16_t *num) {
    *num = (int16_t)count;
    *table = count ? GetFarMemory((uint32_t)(count * size)) : nullptr;
    // An empty lump leaves its table null with a count of 0, and nothing is allocated or copied.
    if (count) memcpy(*table, data.data(), count * size);
  };
  install(t, nt, sizeof(Thing), reinterpret_cast<void **>(&Things), &NumThings);
  install(l, nl, sizeof(LineDef), reinterpret_cast<void **>(&LineDefs), &NumLineDefs);
  install(s, ns, sizeof(SideDef), reinterpret_cast<void **>(&SideDefs), &NumSideDefs);
  install(v, nv, sizeof(Vertex), reinterpret_cast<void **>(&Vertexes), &NumVertexes);
  install(sec, nsec, sizeof(Sector), reinterpret_cast<void **>(&Sectors), &NumSectors);
  return true;
}

void ArmLevelRescue() { FatalRescueHook = RescueAfterFatalError; }
void DisarmLevelRescue() {
  // Clears the hook only if it is still this one, so a hook set by other code stays.
  if (FatalRescueHook == RescueAfterFatalError) FatalRescueHook = nullptr;
}
