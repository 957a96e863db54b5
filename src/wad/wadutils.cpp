/*
 * Prints directories and entry dumps, saves entries to files and builds whole WADs from the master
 * directory. Listings go through a Pager, which pauses on a terminal. Output files are written
 * with WriteBytes and the little-endian helpers on top of it, or with the copy functions, and a
 * failed write there ends in ProgError. The save functions write to a stream that the caller
 * opened, while BuildNewMainWad opens and closes its own. Reading an entry moves the shared stream
 * position of its WAD.
 */
#include "wad/wadutils.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/memory.h"
#include "platform/dosfile.h"
#include "core/zel.h"

namespace {

// Stops a listing on standard output every screenful. Output to a file, or
// to anything that is not a terminal, is never paged.
struct Pager {
  FILE *stream;
  // Lines shown since the last prompt; the start value allows for headings printed before the
  // Pager was made.
  int lines;
  bool active;
  Pager(FILE *s, int start) : stream(s), lines(start), active(s == stdout && I_IsTerminal(stdout)) {}

  // Counts one line; when a screenful is full, shows the prompt and returns
  // the key pressed (upper case), else 0.
  int LineDone(const char *prompt) {
    // With a start of 3, the 19th call is the first to prompt, and after that each 22nd. An
    // inactive pager does not count at all.
    if (!active || ++lines <= 21) return 0;
    fputs(prompt, stream);
    fflush(stream);
    int key = I_ReadTerminalKey();
    fputc('\r', stream);
    // Blanks out the prompt, so that the next line of the listing starts on an empty one.
    for (size_t n = strlen(prompt); n > 0; n--) fputc(' ', stream);
    fputc('\r', stream);
    lines = 0;
    if (key < 0) return 'Q';  // no terminal to answer: end the listing
    // A key code of 0 becomes a space, because 0 tells the caller that no prompt was shown.
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : (key ? key : ' ');
  }
};

const char kListPrompt[] = "[Q to abort, any other key to continue]";

// The directory comes before the data: the 12-byte header puts it at offset 12, and its one
// 16-byte entry puts the data at 28. The caller must write exactly size bytes next.
void WriteOneEntryHeader(FILE *stream, const char *name, int32_t size) {
  WriteBytes(stream, "PWAD", 4);
  WriteLittle32(stream, 1);
  WriteLittle32(stream, 12);
  WriteLittle32(stream, 28);
  WriteLittle32(stream, size);
  char padded[8] = {0};
  // Stops at 8 characters or the terminator, so an unterminated entry name works and a short one
  // keeps its zero padding.
  for (int i = 0; i < 8 && name[i]; i++) padded[i] = name[i];
  WriteBytes(stream, padded, 8);
}

void CopyEntryData(FILE *stream, MasterDirectory *entry) {
  // The copy seeks for itself; a failure here names the WAD file, which the message of
  // CopyEntryOrFail does not.
  BasicWadSeek(entry->wadfile, entry->dir.start);
  CopyEntryOrFail(stream, entry);
}

}  // namespace

MasterDirectory *FindMasterDirIgnoringCase(const char *name) {
  for (MasterDirectory *node = MasterDir; node; node = node->next)
    if (strncasecmp(node->dir.name, name, 8) == 0) return node;
  return nullptr;
}

void ListMasterDirectory(FILE *stream) {
  fputs("The Master Directory\n", stream);
  fputs("====================\n\n", stream);
  fputs("NAME____  FILE________________  SIZE__  START____\n", stream);
  Pager pager(stream, 3);
  char name[9];
  for (MasterDirectory *node = MasterDir; node; node = node->next) {
    fprintf(stream, "%-8s  %-20s  %6ld  x%08lx\n", EntryNameText(node->dir.name, name), node->wadfile->filename,
            (long)node->dir.size, (unsigned long)(uint32_t)node->dir.start);
    if (pager.LineDone(kListPrompt) == 'Q') break;
  }
}

void ListFileDirectory(FILE *stream, WadFileInfo *wad) {
  fputs("WAD File Directory\n", stream);
  fputs("==================\n\n", stream);
  fprintf(stream, "Wad File: %s\n\n", wad->filename);
  fputs("NAME____  SIZE__  START____  END______\n", stream);
  Pager pager(stream, 5);
  char name[9];
  for (int32_t n = 0; n < wad->dirsize; n++) {
    const Directory &entry = wad->directory[n];
    // END is the offset of the last byte: start 12 and size 4 show x0000000f.
    fprintf(stream, "%-8s  %6ld  x%08lx  x%08lx\n", EntryNameText(entry.name, name), (long)entry.size,
            (unsigned long)(uint32_t)entry.start, (unsigned long)(uint32_t)(entry.start + entry.size - 1));
    if (pager.LineDone(kListPrompt) == 'Q') break;
  }
}

void DumpDirectoryEntry(FILE *stream, const char *name) {
  bool found = false;
  Pager pager(stream, 5);
  char text[9];
  // Goes on after a match, since a name such as THINGS occurs once per level. S moves on to the
  // next match, while Q ends the whole dump.
  for (MasterDirectory *node = MasterDir; node; node = node->next) {
    if (strncasecmp(node->dir.name, name, 8) != 0) continue;
    found = true;
    int32_t size = node->dir.size;
    fprintf(stream, "Contents of entry %s (size = %ld bytes):\n", EntryNameText(node->dir.name, text), (long)size);
    // A damaged directory can give a size below zero: say so rather than
    // show an empty dump as if the entry were empty.
    if (size < 0) {
      fputs("[Entry size is negative: nothing to dump]\n", stream);
      continue;
    }
    // One seek serves the whole entry; the reads below follow on from each other, so nothing in
    // the loop may move this stream.
    BasicWadSeek(node->wadfile, node->dir.start);
    bool skip = false;
    for (int32_t offset = 0; offset < size && !skip; offset += 16) {
      unsigned char bytes[16];
      // The last row may be short: a size of 40 gives rows of 16, 16 and 8 bytes.
      int32_t count = size - offset < 16 ? size - offset : 16;
      BasicWadRead(node->wadfile, bytes, count);
      fprintf(stream, "%04X: ", (unsigned)offset);
      for (int32_t i = 0; i < count; i++) fprintf(stream, " %02X", bytes[i]);
      fputs("   ", stream);
      for (int32_t i = 0; i < count; i++) fputc(bytes[i] < 32 ? ' ' : bytes[i], stream);
      fputc('\n', stream);
      char prompt[96];
      snprintf(prompt, sizeof prompt, "[%d%% - Q to abort, S to skip this entry, any other key to continue]",
               (int)((int64_t)(offset + count) * 100 / size));
      int key = pager.LineDone(prompt);
      if (key == 'Q') return;
      if (key == 'S') skip = true;
    }
  }
  if (!found) fputs("[Entry not in master directory]\n", stream);
}

void SaveDirectoryEntry(FILE *stream, const char *name) {
  MasterDirectory *entry = FindMasterDirIgnoringCase(name);
  if (!entry) {
    // The message goes to standard output because stream is the file being saved, which is left
    // without data.
    fputs("[Entry not in master directory]\n", stdout);
    return;
  }
  // The name comes from the entry found, so its stored spelling is written rather than the one
  // typed.
  WriteOneEntryHeader(stream, entry->dir.name, entry->dir.size);
  CopyEntryData(stream, entry);
}

void SaveEntryToRawFile(FILE *stream, const char *name) {
  MasterDirectory *entry = FindMasterDirIgnoringCase(name);
  if (!entry) {
    fputs("[Entry not in master directory]\n", stdout);
    return;
  }
  // Only the data is written, without a WAD header, so SaveEntryFromRawFile can wrap it again
  // under a name.
  CopyEntryData(stream, entry);
}

void SaveEntryFromRawFile(FILE *stream, FILE *raw, const char *name) {
  if (fseek(raw, 0, SEEK_END) != 0) ProgError("error reading from raw file");
  // The size goes into the header ahead of the data, so it must be known first, and it must fit
  // the signed 32-bit field.
  long size = ftell(raw);
  if (size < 0 || size > 0x7fffffffL) ProgError("error reading from raw file");
  // CopyBytes reads from the current position, which the size check left at the end.
  if (fseek(raw, 0, SEEK_SET) != 0) ProgError("error reading from raw file");
  WriteOneEntryHeader(stream, name, (int32_t)size);
  CopyBytes(stream, raw, (uint32_t)size);
}

namespace {
// Every entry the file gets and its directory, after the header.
void WriteWholeWad(FILE *file, int group);
}  // namespace

void BuildNewMainWad(const char *given, int group) {
  std::string name_with_ending(given);
  if (!strcasestr(given, ".WAD")) name_with_ending += I_EndingInCaseOf(name_with_ending, ".WAD");
  const char *filename = name_with_ending.c_str();
  if (group)
    printf("Building a compound Patch Wad file \"%s\".\n", filename);
  else
    printf("Building a new Main Wad file \"%s\" (size approx 10000K)\n", filename);
  FILE *file = I_OpenFile(filename, "wb");
  if (!file) ProgError("unable to open file \"%s\"", filename);
  try {
    WriteWholeWad(file, group);
  } catch (...) {
    // Under a trap: the stream is not left open behind the error.
    fclose(file);
    throw;
  }
  printf("                            \r");
  // Buffered data may reach the disk only on closing, so the result is checked. This stands
  // outside the try block, so a failure here does not close the file twice.
  if (fclose(file) != 0) ProgError("error writing to file");
}

namespace {

void WriteWholeWad(FILE *file, int group) {
  WriteBytes(file, group ? "PWAD" : "IWAD", 4);
  // Zeros hold the place of the entry count and directory offset, which are known only after both
  // passes and are filled in at the end.
  WriteLittle32(file, 0);
  WriteLittle32(file, 0);

  // With group set, entries still supplied by the first file in WadFileList, the main WAD, are
  // left out.
  auto included = [group](MasterDirectory *node) { return !group || node->wadfile != WadFileList; };
  int32_t written = 12;
  for (MasterDirectory *node = MasterDir; node; node = node->next) {
    if (!included(node)) continue;
    CopyEntryData(file, node);
    written += node->dir.size;
    printf("Size: %ldK\r", (long)(written / 1024));
  }
  // The data ends where the directory starts: entries of 100 and 50 bytes lie at 12 and 112, and
  // the directory follows at 162.
  int32_t dirstart = written;
  int32_t count = 0;
  int32_t offset = 12;
  // This pass must take the same nodes in the same order as the first, because the offsets are
  // recomputed from the sizes alone.
  for (MasterDirectory *node = MasterDir; node; node = node->next) {
    if (!included(node)) continue;
    if (count % 100 == 0) printf("Outputting directory %04d...\r", (int)count);
    // A start of 0, as markers without data may have, is kept rather than replaced by the running
    // offset.
    WriteLittle32(file, node->dir.start == 0 ? 0 : offset);
    WriteLittle32(file, node->dir.size);
    WriteBytes(file, node->dir.name, 8);
    offset += node->dir.size;
    count++;
  }
  // Offset 4 is just behind the type, where the two zeros were written.
  if (fseek(file, 4, SEEK_SET) != 0) ProgError("error writing to file");
  WriteLittle32(file, count);
  WriteLittle32(file, dirstart);
}

}  // namespace

void WriteLittle32(FILE *stream, int32_t value) {
  // Splitting the value into bytes makes the file independent of the host's byte order: 28 is
  // written as 1C 00 00 00.
  unsigned char bytes[4] = {(unsigned char)value, (unsigned char)(value >> 8), (unsigned char)(value >> 16),
                            (unsigned char)(value >> 24)};
  WriteBytes(stream, bytes, 4);
}

void WriteLittle16s(FILE *stream, const uint16_t *words, size_t count) {
  // The words are converted into one block and written together, low byte first: 0x1234 becomes 34
  // 12.
  std::vector<unsigned char> bytes(count * 2);
  for (size_t i = 0; i < count; i++) {
    bytes[2 * i] = (unsigned char)words[i];
    bytes[2 * i + 1] = (unsigned char)(words[i] >> 8);
  }
  if (count > 0) WriteBytes(stream, bytes.data(), (uint32_t)bytes.size());
}

void WriteBytes(FILE *stream, const void *block, uint32_t size) {
  const char *data = static_cast<const char *>(block);
  while (size > 0) {
    size_t piece = size > 0x8000 ? 0x8000 : size;
    if (fwrite(data, 1, piece, stream) != piece) ProgError("error writing to file");
    data += piece;
    size -= (uint32_t)piece;
  }
}

// Copies from the current position of input to that of stream; input must still hold size bytes,
// as a short read is fatal.
void CopyBytes(FILE *stream, FILE *input, uint32_t size) {
  char *buffer = static_cast<char *>(GetFarMemory(0x8002));
  while (size > 0) {
    size_t piece = size > 0x8000 ? 0x8000 : size;
    if (fread(buffer, 1, piece, input) != piece) {
      // Freed before ProgError, which does not come back to the release at the end.
      FreeFarMemory(buffer);
      ProgError("error reading from file");
    }
    if (fwrite(buffer, 1, piece, stream) != piece) {
      FreeFarMemory(buffer);
      ProgError("error writing to file");
    }
    size -= (uint32_t)piece;
  }
  FreeFarMemory(buffer);
}

int Exists(const char *filename) { return I_FileExists(filename) ? 1 : 0; }
