// The one writer of the eleven-entry level PWAD (the marker, then THINGS ...
// BLOCKMAP) that every save and the node builder write: it keeps the running
// offset and the directory, and writes the header and directory at the end.
#ifndef ZEL_LEVELFILE_H
#define ZEL_LEVELFILE_H

#include <cstdint>
#include <cstdio>

#include "wad/wads.h"

class LevelFile {
 public:
  // Starts the file: the header's place is kept, the marker is entry 0.
  // Write errors here and below are fatal (ProgError): the writers run
  // under a trap.
  LevelFile(FILE *file, const char marker[8]);

  // A table of records written as they are in memory (the little-endian
  // lump records); its size is taken from the record type.
  template <typename Record>
  void Table(int lump, const Record *records, int32_t count) {
    Block(lump, records, count * (int32_t)sizeof(Record));
  }
  // Bytes written as lump (LUMP_THINGS ... LUMP_BLOCKMAP).
  void Block(int lump, const void *data, int32_t size);
  // The lump copied from the entry of an open WAD file.
  void Copy(int lump, const MasterDirectory *entry);
  // A lump of size bytes that the caller has just written to the stream.
  void Written(int lump, int32_t size);
  // The directory after the last lump, and the header.
  void Finish();

  FILE *stream() const { return file_; }

 private:
  void Enter(int lump, int32_t size);

  FILE *file_;
  int32_t offset_ = 12;
  Directory entries_[11];
};

#endif
