/*
 * Keeps two linked lists: the open WAD files, and the master directory, whose nodes hold a copy of
 * an entry and a pointer to the file with its data. OpenMainWad fills the master directory;
 * patches then overwrite nodes in place or append new ones, so a lookup by name finds the
 * replacement. BasicWadOpen makes or reuses the file records; each has one stream, whose position
 * is shared by the functions that read through it. The BasicWad calls end in ProgError on failure,
 * while ReadAt, CopyEntry and OpenDetachedPwad report it to the caller.
 */
#include "wad/wads.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/memory.h"
#include "wad/levelnames.h"
#include "platform/dosfile.h"
#include "platform/printable.h"
#include "core/zel.h"

WadFileInfo *WadFileList = nullptr;
MasterDirectory *MasterDir = nullptr;

struct WadStream {
  FILE *file;
};

namespace {

FILE *StreamOf(const WadFileInfo *wad) { return wad && wad->stream ? wad->stream->file : nullptr; }

// Clearing the pointer makes a second call return at once and lets StreamOf report the file as
// closed.
void CloseStream(WadFileInfo *wad) {
  if (!wad->stream) return;
  if (wad->stream->file) fclose(wad->stream->file);
  delete wad->stream;
  wad->stream = nullptr;
}

// Copies size bytes at start of in to out in pieces; *write_failed (when
// given) tells a failed write from a failed read.
bool CopyRange(FILE *out, FILE *in, int32_t start, int32_t size, bool *write_failed) {
  // Reset before the checks, so that refused arguments or a failed read are not taken for a failed
  // write.
  if (write_failed) *write_failed = false;
  if (!in || size < 0 || start < 0) return false;
  if (size == 0) return true;
  if (fseek(in, start, SEEK_SET) != 0) return false;
  std::vector<char> buffer(32768);
  // A size of 70000 goes in pieces of 32768, 32768 and 4464 bytes.
  for (int32_t left = size; left > 0;) {
    size_t piece = left > (int32_t)buffer.size() ? buffer.size() : (size_t)left;
    if (fread(buffer.data(), 1, piece, in) != piece) return false;
    if (fwrite(buffer.data(), 1, piece, out) != piece) {
      if (write_failed) *write_failed = true;
      return false;
    }
    left -= (int32_t)piece;
  }
  return true;
}

int32_t ReadLittle32(const unsigned char *p) {
  // The bytes are widened to unsigned before the shifts, since a high byte shifted by 24 could
  // overflow a signed int. The bytes 1C 01 00 00 give 284.
  return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

// Takes a record made by BasicWadOpen that the caller has already unlinked from WadFileList. A
// record from OpenDetachedPwad is allocated differently and goes to FreeDetachedWad.
void FreeWadRecord(WadFileInfo *wad) {
  CloseStream(wad);
  FreeFarMemory(wad->directory);
  FreeMemory(wad->filename);
  FreeMemory(wad);
}

// The tail of the master directory, so that appending stays cheap.
MasterDirectory *LastMasterNode() {
  // The result is null only for an empty directory; the callers then set MasterDir itself instead
  // of a next pointer.
  MasterDirectory *node = MasterDir;
  while (node && node->next) node = node->next;
  return node;
}

}  // namespace

// Case counts here; FindMasterDirIgnoringCase is the lookup that ignores it.
bool SameEntryName(const char *a, const char *b) { return strncmp(a, b, 8) == 0; }

const char *EntryNameText(const char name[8], char text[9]) {
  strncpy(text, name, 8);
  // strncpy writes no terminator when the name fills its 8 bytes, as LINEDEFS does.
  text[8] = '\0';
  return text;
}

void SetEntryName(char field[8], const char *name) {
  memset(field, 0, 8);
  // strnlen stops at 8, so a longer name is cut and an unterminated 8-byte name is not read past
  // its end.
  memcpy(field, name, strnlen(name, 8));
}

bool IsLevelMarkerName(const char name[8]) { return IsEpisodeMarkerName(name) || IsMapMarkerName(name); }

WadFileInfo *BasicWadOpen(const char *filename) {
  // A fatal error closes the open files once every other cleanup is done.
  RegisterLastFatalCleanup(CloseWadFiles);
  // A file opened again under the same spelling keeps its record, because master-directory nodes
  // may point to it; its stream and directory are replaced.
  WadFileInfo *wad = WadFileList;
  while (wad && strcmp(wad->filename, filename) != 0) wad = wad->next;
  if (wad) {
    CloseStream(wad);
    FreeFarMemory(wad->directory);
    wad->directory = nullptr;
  } else {
    wad = static_cast<WadFileInfo *>(GetMemory(sizeof(WadFileInfo)));
    memset(wad, 0, sizeof *wad);
    wad->filename = CopyString(filename);
    // Appending keeps the first file opened at the head, where MainWadIsDoom2 and WriteWholeWad
    // look for the main WAD.
    WadFileInfo **tail = &WadFileList;
    while (*tail) tail = &(*tail)->next;
    *tail = wad;
  }
  // No entries goes with the null directory, so the record stays consistent if one of the header
  // checks below fails.
  wad->dirsize = 0;

  FILE *file = I_OpenFile(filename, "rb");
  if (!file) ProgError("error opening \"%s\"", filename);
  wad->stream = new WadStream{file};

  // The header and directory are checked before use, so that a damaged file
  // is refused instead of being read past its end.
  unsigned char header[12];
  if (fread(header, 1, 12, file) != 12 || (memcmp(header, "IWAD", 4) != 0 && memcmp(header, "PWAD", 4) != 0))
    ProgError("\"%s\" is not a valid WAD file", filename);
  memcpy(wad->type, header, 4);
  int32_t count = ReadLittle32(header + 4);
  int32_t offset = ReadLittle32(header + 8);
  if (fseek(file, 0, SEEK_END) != 0) ProgError("error reading from \"%s\"", filename);
  long filesize = ftell(file);
  if (filesize < 12 || filesize > 0x7fffffffL) ProgError("\"%s\" is not a valid WAD file", filename);
  wad->filesize = (int32_t)filesize;
  // The offset is checked before it is subtracted, and the product is taken in 64 bits: a count of
  // 0x10000000 times 16 would wrap to 0 in 32 bits and pass.
  if (count < 0 || offset < 0 || offset > filesize || (int64_t)count * 16 > filesize - offset)
    ProgError("\"%s\" is not a valid WAD file", filename);
  wad->dirsize = count;
  wad->dirstart = offset;
  wad->directory = static_cast<Directory *>(GetFarMemory((uint32_t)count * 16));
  if (fseek(file, offset, SEEK_SET) != 0 || fread(wad->directory, 16, (size_t)count, file) != (size_t)count)
    ProgError("error reading from \"%s\"", filename);
  return wad;
}

void BasicWadRead(WadFileInfo *wad, void *buffer, int32_t size) {
  FILE *file = StreamOf(wad);
  // Reads on from wherever the last read or seek left the stream, so a ReadAt or CopyEntry on the
  // same record in between changes what comes next.
  if (!file || size < 0 || size >= 65536 || fread(buffer, 1, (size_t)size, file) != (size_t)size)
    ProgError("error reading from \"%s\"", wad->filename);
}

void BasicWadSeek(WadFileInfo *wad, int32_t offset) {
  FILE *file = StreamOf(wad);
  if (!file || offset < 0 || fseek(file, offset, SEEK_SET) != 0) ProgError("error reading from \"%s\"", wad->filename);
}

void ReadWadEntry(const MasterDirectory *entry, void *buffer) {
  BasicWadSeek(entry->wadfile, entry->dir.start);
  char *out = static_cast<char *>(buffer);
  // The buffer must have room for dir.size bytes; a size of 0 or less reads nothing. Pieces of at
  // most 32768 bytes stay within the limit of BasicWadRead.
  int32_t left = entry->dir.size;
  while (left > 0) {
    int32_t piece = left > 0x8000 ? 0x8000 : left;
    BasicWadRead(entry->wadfile, out, piece);
    out += piece;
    left -= piece;
  }
}

bool ReadAt(WadFileInfo *wad, int32_t offset, void *buffer, int32_t length) {
  FILE *file = StreamOf(wad);
  // A seek beyond the end of the file can succeed; the short read after it then gives false. The
  // buffer may be partly filled in that case.
  if (!file || offset < 0 || length < 0 || fseek(file, offset, SEEK_SET) != 0) return false;
  return fread(buffer, 1, (size_t)length, file) == (size_t)length;
}

bool CopyEntry(FILE *out, WadFileInfo *wad, const Directory &entry, bool *write_failed) {
  return CopyRange(out, StreamOf(wad), entry.start, entry.size, write_failed);
}

bool CopyEntry(FILE *out, const MasterDirectory *entry, bool *write_failed) {
  return CopyEntry(out, entry->wadfile, entry->dir, write_failed);
}

void CopyEntryOrFail(FILE *out, const MasterDirectory *entry) {
  bool write_failed = false;
  // The flag is set only for a failed write, so it selects which of the two messages is given.
  if (!CopyEntry(out, entry, &write_failed))
    ProgError(write_failed ? "error writing to file" : "error reading from file");
}

bool CopyEntryReopened(FILE *out, const MasterDirectory *entry) {
  if (!entry->wadfile || !entry->wadfile->filename) return false;
  // A separate stream has its own position and leaves that of the record untouched.
  FILE *in = fopen(entry->wadfile->filename, "rb");
  // A file removed since it was opened is still there through its stream.
  if (!in) return CopyEntry(out, entry);
  bool ok = CopyRange(out, in, entry->dir.start, entry->dir.size, nullptr);
  fclose(in);
  return ok;
}

bool WadFileIsOpen(const WadFileInfo *wad) { return StreamOf(wad) != nullptr; }

void RenameWadRecord(WadFileInfo *wad, const char *new_name) {
  // Copied before the old name is freed, so new_name may be the record's present filename.
  char *copy = CopyString(new_name);
  FreeMemory(wad->filename);
  wad->filename = copy;
}

WadFileInfo *OpenDetachedPwad(const char *filename) {
  // A host path already: no other spelling may stand in for it.
  FILE *file = filename ? fopen(filename, "rb") : nullptr;
  if (!file) return nullptr;
  // The braces zero the record, which lets FreeDetachedWad take it at any stage below. It is not
  // linked into WadFileList, so CloseWadFiles does not reach it.
  WadFileInfo *wad = new WadFileInfo{};
  wad->stream = new WadStream{file};
  unsigned char header[12];
  bool ok = fread(header, 1, 12, file) == 12 && memcmp(header, "PWAD", 4) == 0;
  // Once ok is false, the steps that follow are skipped and control falls through to the single
  // cleanup below.
  int32_t count = ok ? ReadLittle32(header + 4) : 0, offset = ok ? ReadLittle32(header + 8) : 0;
  long size = ok && fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
  // Stricter than BasicWadOpen: an empty directory is refused, and the directory may not begin
  // inside the 12-byte header.
  ok = ok && size >= 12 && size <= 0x7fffffffL && count > 0 && offset >= 12 && offset <= size &&
       (int64_t)count * 16 <= size - offset;
  if (ok) {
    wad->directory = new Directory[(size_t)count];
    ok = fseek(file, offset, SEEK_SET) == 0 && fread(wad->directory, 16, (size_t)count, file) == (size_t)count;
  }
  for (int32_t n = 0; ok && n < count; n++) {
    const Directory &e = wad->directory[n];
    // Comparing with the bytes left avoids a sum that could overflow. In a file of 100 bytes, an
    // entry with start 90 and size 20 fails, as only 10 bytes are left.
    ok = e.size >= 0 && e.start >= 0 && e.start <= size && e.size <= size - e.start;
  }
  if (!ok) {
    FreeDetachedWad(wad);
    return nullptr;
  }
  memcpy(wad->type, "PWAD", 4);
  wad->dirsize = count;
  wad->dirstart = offset;
  wad->filesize = (int32_t)size;
  return wad;
}

void FreeDetachedWad(WadFileInfo *wad) {
  if (!wad) return;
  CloseStream(wad);
  delete[] wad->directory;
  delete wad;
}

void OpenMainWad(const char *filename) {
  printf("\nLoading main WAD file: %s...\n", EscapedName(filename).c_str());
  WadFileInfo *wad = BasicWadOpen(filename);
  // BasicWadOpen accepts both kinds of WAD, so the kind is checked here, before the master
  // directory is touched.
  if (strncmp(wad->type, "IWAD", 4) != 0) ProgError("\"%s\" is not the main WAD file", filename);
  MasterDirectory *last = LastMasterNode();
  for (int32_t n = 0; n < wad->dirsize; n++) {
    MasterDirectory *node = static_cast<MasterDirectory *>(GetMemory(sizeof(MasterDirectory)));
    node->next = nullptr;
    node->wadfile = wad;
    // Entries are added in file order, repeated names included; lump names such as THINGS occur
    // once per level, and the order ties them to their marker.
    node->dir = wad->directory[n];
    if (last)
      last->next = node;
    else
      MasterDir = node;
    last = node;
  }
}

void OpenPatchWad(const char *given) {
  // The record keeps its own copy, extended by ".WAD" when the name has none.
  std::string name_with_ending(given);
  // The ending counts anywhere in the name: "levels" is extended, but "levels.wad.old" is passed
  // on as it is.
  if (!strcasestr(given, ".WAD")) name_with_ending += I_EndingInCaseOf(name_with_ending, ".WAD");
  OpenPatchWadFile(name_with_ending.c_str());
}

void OpenPatchWadFile(const char *given) {
  if (!I_FileExists(given)) {
    printf("Warning: patch WAD file \"%s\" doesn't exist.  Ignored.\n", EscapedName(given).c_str());
    return;
  }
  // The record keeps the file's real spelling: saves write back to it.
  std::string path = I_FindFile(given);
  const char *filename = path.c_str();
  printf("Loading patch WAD file: %s...\n", EscapedName(filename).c_str());
  WadFileInfo *wad = BasicWadOpen(filename);
  if (strncmp(wad->type, "PWAD", 4) != 0) {
    ProgError("\"%s\" is not a patch WAD file", filename);
  }

  // Counts the lumps still due after the marker of a level that the master directory already
  // holds. Its counterpart new_level_lump is the index of the lump expected next after a new
  // marker, with 10 meaning none.
  int level_entries_left = 0;
  // The lumps of a level the master directory lacks go after its new marker:
  // matched by name they would overwrite the first level's lumps.
  int new_level_lump = 10;
  MasterDirectory *cursor = nullptr;
  MasterDirectory *last = LastMasterNode();
  char name[9];
  for (int32_t n = 0; n < wad->dirsize; n++) {
    const Directory &entry = wad->directory[n];
    EntryNameText(entry.name, name);
    if (level_entries_left > 0) {
      // Lump names repeat from level to level, so the lumps of a known level are matched by
      // position: after E1M2 the next node must be THINGS, then LINEDEFS, up to BLOCKMAP. A
      // missing or misplaced lump is fatal.
      cursor = cursor ? cursor->next : nullptr;
      if (!cursor || !SameEntryName(cursor->dir.name, entry.name))
        ProgError("%s\" is not an understandable PWAD file (error with %s)", filename, name);
      level_entries_left--;
    } else {
      bool lump_of_new_level = new_level_lump < 10 && SameEntryName(entry.name, LevelLumpNames[new_level_lump]);
      new_level_lump = lump_of_new_level ? new_level_lump + 1 : 10;
      // After a new MAP05 marker the index is 0, so THINGS is added without a search and the index
      // becomes 1. An entry that is not the expected lump sets it back to 10 and is looked up by
      // name.
      cursor = lump_of_new_level ? nullptr : FindMasterDir(MasterDir, entry.name);
      if (!cursor && IsLevelMarkerName(entry.name)) new_level_lump = 0;
      if (cursor && IsLevelMarkerName(entry.name)) {
        printf("   [Updating level %s]\n", name);
        level_entries_left = 10;
      } else if (cursor) {
        printf("   [Updating entry %s]\n", name);
      } else {
        printf("   [Adding new entry %s]\n", name);
        cursor = static_cast<MasterDirectory *>(GetMemory(sizeof(MasterDirectory)));
        cursor->next = nullptr;
        if (last)
          last->next = cursor;
        else
          MasterDir = cursor;
        last = cursor;
      }
    }
    // The next pointer is left alone, so a replaced entry keeps its place and a level's lumps stay
    // behind their marker.
    cursor->wadfile = wad;
    cursor->dir = entry;
  }
}

const char *const LevelLumpNames[10] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                        "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

void CloseUnusedWadFiles() {
  // link is the address of the pointer that leads to the current record, so the head and later
  // records are unlinked in the same way. After a removal it already leads to the following record
  // and must not advance.
  WadFileInfo **link = &WadFileList;
  while (*link) {
    WadFileInfo *wad = *link;
    MasterDirectory *node = MasterDir;
    while (node && node->wadfile != wad) node = node->next;
    if (node) {
      link = &wad->next;
    } else {
      *link = wad->next;
      FreeWadRecord(wad);
    }
  }
}

void CloseWadFiles() {
  // Both heads end up null, so a second call finds nothing to do.
  while (WadFileList) {
    WadFileInfo *wad = WadFileList;
    WadFileList = wad->next;
    FreeWadRecord(wad);
  }
  while (MasterDir) {
    MasterDirectory *node = MasterDir;
    MasterDir = node->next;
    FreeMemory(node);
  }
}

MasterDirectory *FindMasterDir(MasterDirectory *from, const char *name) {
  // The first match wins; to find a later entry of the same name, pass the next pointer of the
  // node found.
  for (MasterDirectory *node = from; node; node = node->next)
    if (SameEntryName(node->dir.name, name)) return node;
  return nullptr;
}

bool IsOpenWadFile(const char *name) {
  // Two different spellings can lead to one file, which the second test is there to catch.
  for (WadFileInfo *wad = WadFileList; wad; wad = wad->next)
    if (strcasecmp(wad->filename, name) == 0 || I_SameFile(wad->filename, name)) return true;
  return false;
}

char *LocateMainWad(const char *name) {
  // The result is a CopyString copy, like the filename of a record, which FreeMemory releases.
  if (I_FileExists(name)) return CopyString(I_FindFile(name).c_str());
  std::string host = I_HostPath(name);
  // A name that carries a directory is not searched for elsewhere.
  if (host.find('/') != std::string::npos) return nullptr;

  std::vector<std::string> dirs;
  if (const char *path = getenv("DOOMWADPATH")) {
    std::string all(path);
    size_t pos = 0;
    while (pos <= all.size()) {
      size_t colon = all.find(':', pos);
      if (colon == std::string::npos) colon = all.size();
      // Empty pieces are skipped: "/a::/b" gives "/a" and "/b".
      if (colon > pos) dirs.push_back(all.substr(pos, colon - pos));
      pos = colon + 1;
    }
  }
  if (const char *dir = getenv("DOOMWADDIR"))
    if (*dir) dirs.push_back(dir);
  dirs.push_back("/usr/local/share/games/doom");
  dirs.push_back("/usr/share/games/doom");
  // The first directory with a match wins, so the order of the additions above is the order of
  // precedence.
  for (const std::string &dir : dirs) {
    std::string candidate = dir;
    candidate += '/';
    candidate += host;
    std::string found = I_FindFile(candidate.c_str());
    if (!found.empty()) return CopyString(found.c_str());
  }
  return nullptr;
}
