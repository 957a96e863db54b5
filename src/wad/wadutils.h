// Listings, dumps, single-entry files, grouping and building WAD files, and
// the block writers shared with the level saver and the node builder.
#ifndef ZEL_WADUTILS_H
#define ZEL_WADUTILS_H

#include <cstdint>
#include <cstdio>

#include "wad/wads.h"

void ListMasterDirectory(FILE *stream);
void ListFileDirectory(FILE *stream, WadFileInfo *wad);
// Hex dump of every master entry whose name matches (ignoring case).
void DumpDirectoryEntry(FILE *stream, const char *name);
// A one-entry PWAD holding the first matching entry.
void SaveDirectoryEntry(FILE *stream, const char *name);
// The first matching entry's data alone.
void SaveEntryToRawFile(FILE *stream, const char *name);
// A one-entry PWAD holding the whole raw file under name (cut to 8 characters).
void SaveEntryFromRawFile(FILE *stream, FILE *raw, const char *name);
// A new IWAD of the whole master directory, or (group 1) a PWAD of what the
// patch WADs supply.
void BuildNewMainWad(const char *filename, int group);

// A 32-bit little-endian field; a write error is fatal.
void WriteLittle32(FILE *stream, int32_t value);
// count 16-bit little-endian fields; a write error is fatal.
void WriteLittle16s(FILE *stream, const uint16_t *words, size_t count);
// Writes a block in pieces of 32768 bytes; a short write is fatal.
void WriteBytes(FILE *stream, const void *block, uint32_t size);
// Copies size bytes from the input's current position; short reads and writes are fatal.
void CopyBytes(FILE *stream, FILE *input, uint32_t size);
// 1 if the file can be opened for binary reading, else 0.
int Exists(const char *filename);

// The first master node whose name matches ignoring case, or null.
MasterDirectory *FindMasterDirIgnoringCase(const char *name);

#endif
