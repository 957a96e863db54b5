// WAD files, their directories, and the master directory in which later
// patch entries replace earlier ones.
#ifndef ZEL_WADS_H
#define ZEL_WADS_H

#include <cstdint>
#include <cstdio>

#pragma pack(push, 1)
// One directory entry exactly as on disk (16 bytes).
struct Directory {
  int32_t start;
  int32_t size;
  char name[8];  // upper case, NUL-padded, not terminated when 8 long
};
#pragma pack(pop)
static_assert(sizeof(Directory) == 16, "directory entries are 16 bytes on disk");

// The open stream of a WAD file: private to the WAD layer, which reads it
// for everyone through ReadAt, CopyEntry and the BasicWad calls.
struct WadStream;

// One open WAD file.
struct WadFileInfo {
  WadFileInfo *next;
  char *filename;     // the host path under which it was opened
  WadStream *stream;  // the open binary stream (WAD layer only)
  char type[4];       // "IWAD" or "PWAD"
  int32_t dirsize;    // number of entries
  int32_t dirstart;   // offset of the directory
  Directory *directory;
  int32_t filesize;  // bytes in the file, for checking entries against it
};

// One node of the master directory.
struct MasterDirectory {
  MasterDirectory *next;
  WadFileInfo *wadfile;  // the file that holds the data
  Directory dir;         // a copy of that file's entry
};

extern WadFileInfo *WadFileList;
extern MasterDirectory *MasterDir;

// Opens the main WAD and fills the master directory; called once.
void OpenMainWad(const char *filename);
// Opens one patch WAD (".WAD" appended when the name holds none in any case,
// spelt as the name is) and merges its directory; a missing file is a
// warning. The file is found as written first, else ignoring case; its
// record holds the file's real spelling.
void OpenPatchWad(const char *filename);
// The same for the file of exactly that name.
void OpenPatchWadFile(const char *filename);
// Closes every open file that supplies no master-directory entry any more.
void CloseUnusedWadFiles();
// Closes all files and frees the master directory.
void CloseWadFiles();

// Opens a WAD file, checks its header and reads its directory.
WadFileInfo *BasicWadOpen(const char *filename);
// Reads size bytes (at most 65535) from the current position; a short read is fatal.
void BasicWadRead(WadFileInfo *wad, void *buffer, int32_t size);
// Moves to an offset from the start of the file; failure is fatal.
void BasicWadSeek(WadFileInfo *wad, int32_t offset);
// Reads a whole entry of any size into buffer, in pieces below 64 KB.
void ReadWadEntry(const MasterDirectory *entry, void *buffer);
// Reads length bytes at offset of the file; false (nothing fatal) when the
// file is closed, the offset is outside it or the read comes up short.
bool ReadAt(WadFileInfo *wad, int32_t offset, void *buffer, int32_t length);
// Appends the data of a directory entry of wad to out, through a buffer of
// its own; false when it cannot be read or written. A negative size is an
// error, a size of 0 copies nothing. *write_failed, when given, tells a
// failed write from a failed read.
bool CopyEntry(FILE *out, WadFileInfo *wad, const Directory &entry, bool *write_failed = nullptr);
// The same for a master-directory node.
bool CopyEntry(FILE *out, const MasterDirectory *entry, bool *write_failed = nullptr);
// CopyEntry for the writers that run under a trap: a failure is fatal
// ("error reading from file" or "error writing to file").
void CopyEntryOrFail(FILE *out, const MasterDirectory *entry);
// The same, read from the node's file opened anew by its name: for a
// writer that cannot trust the open stream (the rescue after a fatal error);
// through the stream when the name no longer opens.
bool CopyEntryReopened(FILE *out, const MasterDirectory *entry);
// Whether wad's stream is open.
bool WadFileIsOpen(const WadFileInfo *wad);
// Gives an open record the name its file now has (the file was moved while
// open; the stream stays as it is).
void RenameWadRecord(WadFileInfo *wad, const char *new_name);
// Reads the header and directory of a PWAD that is not opened as a patch
// (a save's target that no record reads) into a record of its own, with
// every entry checked against the file's size. Null when it is no such file.
// Free it with FreeDetachedWad.
WadFileInfo *OpenDetachedPwad(const char *filename);
void FreeDetachedWad(WadFileInfo *wad);

// The first node at or after from whose name equals name (8 characters at most).
MasterDirectory *FindMasterDir(MasterDirectory *from, const char *name);

// Compares two entry names on at most 8 characters, stopping at a NUL.
bool SameEntryName(const char *a, const char *b);
// Copies an 8-character entry name into a terminated 9-byte buffer.
const char *EntryNameText(const char name[8], char text[9]);
// Stores a name in an 8-byte field, padded with NUL bytes.
void SetEntryName(char field[8], const char *name);
// Whether the name is a level marker: ExMy or MAPxx.
bool IsLevelMarkerName(const char name[8]);
// The ten lump names that follow a level marker, in their order in the file.
extern const char *const LevelLumpNames[10];

// The main-WAD search of start-up: the file itself, then the WAD directories
// (DOOMWADPATH, DOOMWADDIR, /usr/local/share/games/doom, /usr/share/games/doom)
// for a name without a directory. Empty when nothing is found.
char *LocateMainWad(const char *name);

// Whether name (ignoring case) is an open WAD file, or the same file as one.
bool IsOpenWadFile(const char *name);

#endif
