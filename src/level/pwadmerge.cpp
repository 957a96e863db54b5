#include "level/pwadmerge.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "level/backups.h"
#include "level/levels.h"
#include "level/savefile.h"
#include "platform/dosfile.h"
#include "platform/dossearch.h"
#include "core/zel.h"
#include "wad/wads.h"

namespace {

int32_t Little32(const unsigned char *b) {
  return (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
}

// The eleven entries of the one-level file the save has just written.
bool ReadLevelFileDirectory(FILE *file, Directory entries[11]) {
  unsigned char header[12];
  if (fseek(file, 0, SEEK_SET) != 0 || fread(header, 1, 12, file) != 12) return false;
  if (memcmp(header, "PWAD", 4) != 0 || Little32(header + 4) != 11) return false;
  if (fseek(file, Little32(header + 8), SEEK_SET) != 0) return false;
  for (int n = 0; n < 11; n++) {
    unsigned char raw[16];
    if (fread(raw, 1, 16, file) != 16) return false;
    entries[n].start = Little32(raw);
    entries[n].size = Little32(raw + 4);
    memcpy(entries[n].name, raw + 8, 8);
  }
  return true;
}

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
  std::vector<char> buffer = std::vector<char>(32768);

  // Copies one entry's data from an open file and records its entry.
  void Copy(FILE *from, const Directory &entry) {
    Directory out = entry;
    out.start = offset;
    // A marker's start means nothing: only data is sought.
    if (entry.size < 0 || (entry.size > 0 && fseek(from, entry.start, SEEK_SET) != 0)) ok = false;
    for (int32_t left = ok ? entry.size : 0; left > 0 && ok;) {
      size_t piece = left > (int32_t)buffer.size() ? buffer.size() : (size_t)left;
      if (fread(buffer.data(), 1, piece, from) != piece || fwrite(buffer.data(), 1, piece, file) != piece) ok = false;
      left -= (int32_t)piece;
    }
    offset += entry.size > 0 ? entry.size : 0;
    entries.push_back(out);
  }
  void Little(int32_t v) {
    unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16), (unsigned char)(v >> 24)};
    if (ok && fwrite(b, 1, 4, file) != 4) ok = false;
  }
};

std::string Merge(FILE *level_file, const Directory level[11], WadFileInfo *old, int32_t at, int32_t span,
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
    out.Copy(old->fileinfo, old->directory[n]);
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

// A PWAD at the target name that no open record reads: choosing it as the
// save's file must not drop the levels and lumps it already holds.
struct UnopenedPatch {
  WadFileInfo info{};
  std::vector<Directory> directory;
  ~UnopenedPatch() {
    if (info.fileinfo) fclose(info.fileinfo);
  }
  bool Read(const char *filename) {
    FILE *file = I_OpenFile(filename, "rb");
    if (!file) return false;
    info.fileinfo = file;
    unsigned char header[12];
    if (fread(header, 1, 12, file) != 12 || memcmp(header, "PWAD", 4) != 0) return false;
    int32_t count = Little32(header + 4), offset = Little32(header + 8);
    if (fseek(file, 0, SEEK_END) != 0) return false;
    long size = ftell(file);
    if (count <= 0 || offset < 12 || offset > size || (int64_t)count * 16 > size - offset) return false;
    directory.resize((size_t)count);
    if (fseek(file, offset, SEEK_SET) != 0 || fread(directory.data(), 16, (size_t)count, file) != (size_t)count)
      return false;
    for (const Directory &e : directory)
      if (e.size < 0 || e.start < 0 || e.start > size || e.size > size - e.start) return false;
    info.directory = directory.data();
    info.dirsize = count;
    return true;
  }
};

}  // namespace

std::string PlaceSavedLevel(const std::string &temp, const char *filename) {
  const char *const rename_failed = "the new file could not be renamed to that name";
  WadFileInfo *old = PreviousContentsOf(filename);
  UnopenedPatch unopened;
  if (!old && !IsOpenWadFile(filename) && unopened.Read(filename)) old = &unopened.info;
  int32_t at = -1, span = 0;
  Directory level[11];
  FILE *level_file = nullptr;
  bool merge = false;
  if (old && old->fileinfo) {
    level_file = fopen(temp.c_str(), "rb");
    if (!level_file || !ReadLevelFileDirectory(level_file, level)) {
      if (level_file) fclose(level_file);
      return "the new file could not be read back";
    }
    if (!FindLevel(old->directory, old->dirsize, level[0].name, &at, &span)) at = -1;
    // A file that held only this level is written exactly as a new one.
    merge = at < 0 ? old->dirsize > 0 : old->dirsize > span;
  }
  if (!merge) {
    if (level_file) fclose(level_file);
    return rename(temp.c_str(), I_HostPath(filename).c_str()) == 0 ? "" : rename_failed;
  }
  std::string merged = I_MakeTempFile(SaveDirectoryOf(filename).c_str(), "{ZEL}");
  std::string failure = merged.empty() ? "no temporary file could be created beside it"
                                       : Merge(level_file, level, old, at, span, filename, merged);
  fclose(level_file);
  if (failure.empty()) {
    I_SetDefaultFileMode(merged.c_str());
    if (rename(merged.c_str(), I_HostPath(filename).c_str()) != 0) failure = rename_failed;
  }
  if (!failure.empty()) {
    if (!merged.empty()) remove(merged.c_str());
    return failure;
  }
  remove(temp.c_str());
  return "";
}
