#include "level/pwadmerge.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "level/backups.h"
#include "platform/tempfiles.h"
#include "level/levels.h"
#include "level/savetemp.h"
#include "platform/dosfile.h"
#include "platform/dossearch.h"
#include "core/zel.h"
#include "wad/wads.h"

namespace {

// Where the level named by marker lies in a directory: its marker's index
// and the number of entries it spans (the marker and the level lumps that
// follow it in order). False when the directory has no such level.
bool FindLevel(const Directory *dir, int32_t count, const char marker[8], int32_t *at, int32_t *span) {
  for (int32_t n = 0; n < count; n++) {
    if (!SameEntryName(dir[n].name, marker)) continue;
    int32_t k = 0;
    while (k < 10 && n + 1 + k < count && SameEntryName(dir[n + 1 + k].name, LevelLumpNames[k])) k++;
    *at = n;
    *span = 1 + k;
    return true;
  }
  return false;
}

struct Output {
  FILE *file;
  bool ok = true;
  int32_t offset = 12;
  std::vector<Directory> entries;

  // Copies one entry's data from a WAD and records its entry.
  void Copy(WadFileInfo *from, const Directory &entry) {
    Directory out = entry;
    out.start = offset;
    // A marker's start means nothing: only data is sought.
    if (ok && !CopyEntry(file, from, entry)) ok = false;
    offset += entry.size > 0 ? entry.size : 0;
    entries.push_back(out);
  }
  void Little(int32_t v) {
    unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                          (unsigned char)(v >> 24)};
    if (ok && fwrite(b, 1, 4, file) != 4) ok = false;
  }
};

std::string Merge(WadFileInfo *level_file, const Directory level[11], WadFileInfo *old, int32_t at, int32_t span,
                  const char *filename, const std::string &merged) {
  FILE *file = fopen(merged.c_str(), "wb");
  if (!file) return "no temporary file could be created beside it";
  Output out;
  out.file = file;
  out.Little(0);  // the header, written last
  out.Little(0);
  out.Little(0);
  char name[9];
  auto put_level = [&] {
    for (int n = 0; n < 11; n++) out.Copy(level_file, level[n]);
    // The marker's start is the offset of the data that follows it.
    out.entries[out.entries.size() - 11].start = out.entries[out.entries.size() - 10].start;
  };
  for (int32_t n = 0; n < old->dirsize; n++) {
    if (n == at) {
      put_level();
      n += span - 1;
      continue;
    }
    LogMessage("Kept in \"%s\": %s\n", filename, EntryNameText(old->directory[n].name, name));
    out.Copy(old, old->directory[n]);
  }
  if (at < 0) put_level();
  int32_t directory = out.offset;
  for (const Directory &e : out.entries) {
    out.Little(e.start);
    out.Little(e.size);
    if (out.ok && fwrite(e.name, 1, 8, file) != 8) out.ok = false;
  }
  if (out.ok && fseek(file, 0, SEEK_SET) != 0) out.ok = false;
  if (out.ok && fwrite("PWAD", 1, 4, file) != 4) out.ok = false;
  out.Little((int32_t)out.entries.size());
  out.Little(directory);
  if (fclose(file) != 0) out.ok = false;
  return out.ok ? "" : "the entries of the file it replaces could not be copied";
}

// A WAD record read apart from the open ones, freed with its scope.
struct Detached {
  WadFileInfo *wad;
  explicit Detached(const char *filename) : wad(OpenDetachedPwad(filename)) {}
  ~Detached() { FreeDetachedWad(wad); }
};

}  // namespace

std::string PlaceSavedLevel(const std::string &temp, const char *filename) {
  // The file on disk under the target name is what the save replaces,
  // whether or not a record has it open.
  Detached old(filename);
  int32_t at = -1, span = 0;
  bool merge = false;
  Detached level_file(old.wad ? temp.c_str() : nullptr);
  if (old.wad) {
    if (!level_file.wad || level_file.wad->dirsize != 11) return "the new file could not be read back";
    if (!FindLevel(old.wad->directory, old.wad->dirsize, level_file.wad->directory[0].name, &at, &span)) at = -1;
    // A file that held only this level is written exactly as a new one.
    merge = at < 0 ? old.wad->dirsize > 0 : old.wad->dirsize > span;
  }
  if (!merge) return PutInPlaceWithBackup(temp, filename);
  std::string merged = MakeSaveTempFile(filename);
  std::string failure = merged.empty()
                            ? "no temporary file could be created beside it"
                            : Merge(level_file.wad, level_file.wad->directory, old.wad, at, span, filename, merged);
  if (failure.empty()) failure = PutInPlaceWithBackup(merged, filename);
  if (!failure.empty()) {
    if (!merged.empty()) RemoveSaveTempFile(merged);
    return failure;
  }
  ForgetSaveTempFile(merged);
  RemoveSaveTempFile(temp);
  return "";
}
