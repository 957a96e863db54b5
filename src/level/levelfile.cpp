/*
 * Writes a level file front to back: header, lumps in call order, then the directory, whose offset
 * Finish patches into the header.
 */
#include "level/levelfile.h"

#include <cstring>

#include "core/zel.h"
#include "wad/wadutils.h"

LevelFile::LevelFile(FILE *file, const char marker[8]) : file_(file) {
  memset(entries_, 0, sizeof entries_);
  char name[9];
  SetEntryName(entries_[0].name, EntryNameText(marker, name));
  entries_[0].start = 12;
  for (int lump = 0; lump < 10; lump++) SetEntryName(entries_[lump + 1].name, LevelLumpNames[lump]);
  WriteBytes(file_, "PWAD", 4);
  WriteLittle32(file_, 11);
  WriteLittle32(file_, 0);  // the directory offset, written last
}

// Lump 0 goes in entry 1, after the marker; 100 bytes at 12 put the next lump at 112.
void LevelFile::Enter(int lump, int32_t size) {
  entries_[lump + 1].start = offset_;
  entries_[lump + 1].size = size;
  offset_ += size;
}

void LevelFile::Block(int lump, const void *data, int32_t size) {
  WriteBytes(file_, data, (uint32_t)size);
  Enter(lump, size);
}

void LevelFile::Copy(int lump, const MasterDirectory *entry) {
  CopyEntryOrFail(file_, entry);
  Enter(lump, entry->dir.size);
}

// Writes nothing, so a wrong size would shift every later start and the directory offset.
void LevelFile::Written(int lump, int32_t size) { Enter(lump, size); }

void LevelFile::Finish() {
  const int32_t directory = offset_;
  for (const Directory &e : entries_) {
    WriteLittle32(file_, e.start);
    WriteLittle32(file_, e.size);
    WriteBytes(file_, e.name, 8);
  }
  // Byte 8 follows the 4-byte tag and the entry count.
  if (fseek(file_, 8, SEEK_SET) != 0) ProgError("error writing to file");
  WriteLittle32(file_, directory);
}
