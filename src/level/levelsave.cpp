// Writing the loaded level into a one-level PWAD, and the backup and
// revision copies of the open file that a save replaces.
#include "level/levelsave.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "level/levels.h"
#include "level/memory.h"
#include "gfx/menus.h"
#include "nodes/nodes.h"
#include "nodes/nodes_progress.h"
#include "platform/dosfile.h"
#include "platform/dossearch.h"
#include "level/swapmem.h"
#include "wad/wadutils.h"
#include "shell/zel.h"

namespace {

int16_t AskWithConfirmBox() {
  return Confirm(-1, 270, "The changes you made require that your PWAD be rebuilt.  If you do not",
                 "do this, will may not be able to use this level.  Rebuild?         ");
}

void WriteLittle32(FILE *stream, int32_t value) {
  unsigned char bytes[4] = {(unsigned char)value, (unsigned char)(value >> 8), (unsigned char)(value >> 16),
                            (unsigned char)(value >> 24)};
  WriteBytes(stream, bytes, 4);
}

// The directory part of a file name, with its separator ("" for none).
std::string DirectoryOf(const char *filename) {
  std::string host = I_HostPath(filename);
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? std::string() : host.substr(0, slash + 1);
}

// Tells the user that the save failed; the level stays as it is.
void ReportSaveFailure(const char *filename, const char *reason) {
  Beep();
  char line[160];
  snprintf(line, sizeof line, "The level was not saved to \"%s\":", filename);
  if (GfxMode)
    Notify(-1, -1, line, reason);
  else
    printf("%s %s\n", line, reason);
}

// One directory entry of the file being written.
struct OutEntry {
  const char *name;
  int32_t start;
  int32_t size;
};

// Writes the eleven-entry PWAD of the loaded level into an open stream;
// file errors arrive as FatalError (the caller holds a trap).
void WriteLevelFile(FILE *file, bool write_vertex_table) {
  WriteBytes(file, "PWAD", 4);
  WriteLittle32(file, 11);
  WriteLittle32(file, 0);  // the directory offset, written last
  int32_t offset = 12;
  OutEntry entries[11];
  char marker[9];
  entries[0] = {EntryNameText(Level->dir.name, marker), 12, 0};

  auto write_table = [&](int lump, const void *table, int32_t size) {
    WriteBytes(file, table, (uint32_t)size);
    entries[lump + 1] = {LevelLumpNames[lump], offset, size};
    offset += size;
  };
  auto copy_lump = [&](int lump) {
    MasterDirectory *node = LevelLump(lump);
    BasicWadSeek(node->wadfile, node->dir.start);
    CopyBytes(file, node->wadfile->fileinfo, (uint32_t)node->dir.size);
    entries[lump + 1] = {LevelLumpNames[lump], offset, node->dir.size};
    offset += node->dir.size;
  };

  ObjectsNeeded(KIND_THING, 0);
  write_table(LUMP_THINGS, Things, NumThings * (int32_t)sizeof(Thing));

  ObjectsNeeded(KIND_VERTEX, 0);
  MapMaxX = MapMaxY = -32768;
  MapMinX = MapMinY = 32767;
  for (int16_t n = 0; n < NumVertexes; n++) {
    const Vertex &v = Vertexes[n];
    if (v.x < MapMinX) MapMinX = v.x;
    if (v.x > MapMaxX) MapMaxX = v.x;
    if (v.y < MapMinY) MapMinY = v.y;
    if (v.y > MapMaxY) MapMaxY = v.y;
  }

  ObjectsNeeded(KIND_LINEDEF, 0);
  write_table(LUMP_LINEDEFS, LineDefs, NumLineDefs * (int32_t)sizeof(LineDef));
  ObjectsNeeded(KIND_SIDEDEF, 0);
  write_table(LUMP_SIDEDEFS, SideDefs, NumSideDefs * (int32_t)sizeof(SideDef));
  if (write_vertex_table) {
    ObjectsNeeded(KIND_VERTEX, 0);
    write_table(LUMP_VERTEXES, Vertexes, NumVertexes * (int32_t)sizeof(Vertex));
  } else {
    // Vertices used only by segs stay in the file.
    copy_lump(LUMP_VERTEXES);
  }
  copy_lump(LUMP_SEGS);
  copy_lump(LUMP_SSECTORS);
  copy_lump(LUMP_NODES);
  ObjectsNeeded(KIND_SECTOR, 0);
  write_table(LUMP_SECTORS, Sectors, NumSectors * (int32_t)sizeof(Sector));
  ObjectsNeeded(0);
  copy_lump(LUMP_REJECT);
  copy_lump(LUMP_BLOCKMAP);

  int32_t directory = offset;
  for (const OutEntry &e : entries) {
    WriteLittle32(file, e.start);
    WriteLittle32(file, e.size);
    char padded[8] = {0};
    memcpy(padded, e.name, strnlen(e.name, 8));
    WriteBytes(file, padded, 8);
  }
  if (fseek(file, 8, SEEK_SET) != 0) ProgError("error writing to file");
  WriteLittle32(file, directory);
}

// After a save: the master directory points at the new file.
void OpenSavedFile(const char *filename) {
  ObjectsNeeded(0);
  OpenPatchWad(filename);
  CloseUnusedWadFiles();
}

// Builds the nodes into a temporary file beside the target and renames it
// over the target when the build succeeded.
int16_t SaveWithRebuild(int16_t episode, int16_t level, const char *filename) {
  std::string temp = I_MakeTempFile(DirectoryOf(filename).c_str(), "{ZEL}");
  if (temp.empty()) {
    MadeChanges = 1;
    ReportSaveFailure(filename, "no temporary file could be created beside it.");
    return 1;
  }
  I_SetDefaultFileMode(temp.c_str());
  // The user is told the target's name, not the temporary one.
  const char *shown_name = bsp_target_name;
  bsp_target_name = filename;
  int16_t built = BSP_BuildPWAD(episode, level, temp.c_str());
  bsp_target_name = shown_name;
  if (built != 0) {
    // The node builder has told the user.
    remove(temp.c_str());
    MadeChanges = 1;
    return 1;
  }
  if (rename(temp.c_str(), I_HostPath(filename).c_str()) != 0) {
    remove(temp.c_str());
    MadeChanges = 1;
    ReportSaveFailure(filename, "the new file could not be renamed to that name.");
    return 1;
  }
  MadeChanges = MadeMapChanges = VertexesRenumbered = 0;
  OpenSavedFile(filename);
  return 0;
}

}  // namespace

int16_t (*AskRebuildNodes)() = AskWithConfirmBox;

int16_t SaveLevelData(int16_t episode, int16_t level, const char *filename) {
  if (!Level) ProgError("BUG: SaveLevelData without a loaded level");
  // Renumbered vertices make the copied node lumps wrong even if the editor
  // has cleared MadeMapChanges since loading.
  bool structural = MadeMapChanges || VertexesRenumbered;
  if (structural && (Expert || AskRebuildNodes())) return SaveWithRebuild(episode, level, filename);

  DisplayMessage(-1, -1, "Saving data to \"%s\"...", filename);
  std::string temp = I_MakeTempFile(DirectoryOf(filename).c_str(), "{ZEL}");
  FILE *file = temp.empty() ? nullptr : fopen(temp.c_str(), "wb");
  if (!file) {
    if (!temp.empty()) remove(temp.c_str());
    MadeChanges = 1;
    char reason[120];
    snprintf(reason, sizeof reason, "Unable to open file \"%s\"", filename);
    ReportSaveFailure(filename, reason);
    return 1;
  }
  I_SetDefaultFileMode(temp.c_str());
  std::string failure;
  {
    FatalErrorTrap trap;
    try {
      WriteLevelFile(file, structural);
    } catch (const FatalError &e) {
      failure = e.what();
    }
  }
  if (fclose(file) != 0 && failure.empty()) failure = "error writing to file";
  if (failure.empty() && rename(temp.c_str(), I_HostPath(filename).c_str()) != 0)
    failure = "the new file could not be renamed to that name";
  if (!failure.empty()) {
    remove(temp.c_str());
    ObjectsNeeded(0);
    MadeChanges = 1;
    ReportSaveFailure(filename, failure.c_str());
    return 1;
  }
  // The structure is still not rebuilt, so MadeMapChanges keeps its value.
  MadeChanges = 0;
  OpenSavedFile(filename);
  return 0;
}

void ReplaceEnding(const char *wadname, const char *ending, char *result, size_t result_size) {
  std::string name(wadname);
  size_t last_sep = name.find_last_of("/\\");
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && (last_sep == std::string::npos || dot > last_sep)) name.erase(dot);
  name += ending;
  snprintf(result, result_size, "%s", name.c_str());
}

void RevisionEnding(const char *wadname, char ending[8]) {
  int16_t most = MaxNumberOfRevisions > 99 ? 99 : MaxNumberOfRevisions;
  std::vector<char> pattern(strlen(wadname) + 8);
  ReplaceEnding(wadname, ".R??", pattern.data(), pattern.size());
  int best = -1;
  int64_t best_time = 0;
  for (const I_FoundFile &f : I_FindFiles(pattern.data())) {
    size_t dot = f.name.rfind('.');
    if (dot == std::string::npos) continue;
    const char *digits = f.name.c_str() + dot + 2;
    // Only endings that are numbers count: ".R" alone or ".RX1" do not.
    if (!*digits || strspn(digits, "0123456789") != strlen(digits)) continue;
    int number = atoi(digits);
    // The newest copy wins; copies made within one clock tick go by number.
    if (best < 0 || f.mtime_ns > best_time || (f.mtime_ns == best_time && number > best)) {
      best = number;
      best_time = f.mtime_ns;
    }
  }
  int next = best + 1;
  if (next > most) next = 0;
  char text[16];
  snprintf(text, sizeof text, ".R%d", next);
  memcpy(ending, text, strlen(text) + 1);
}

void MoveWadFileAside(WadFileInfo *wad) {
  char ending[8];
  if (RevisionTrack)
    RevisionEnding(wad->filename, ending);
  else
    strcpy(ending, ".BAK");
  std::vector<char> backup(strlen(wad->filename) + 8);
  ReplaceEnding(wad->filename, ending, backup.data(), backup.size());

  std::string current = I_FindFile(wad->filename);
  if (current.empty()) current = I_HostPath(wad->filename);
  std::string target = I_HostPath(backup.data());
  if (wad->fileinfo) fclose(wad->fileinfo);
  wad->fileinfo = nullptr;
  if (rename(current.c_str(), target.c_str()) != 0) {
    if (remove(target.c_str()) != 0) ProgError("could not delete file \"%s\"", backup.data());
    if (rename(current.c_str(), target.c_str()) != 0)
      ProgError("could not rename \"%s\" to \"%s\"", wad->filename, backup.data());
  }
  FreeMemory(wad->filename);
  wad->filename = CopyString(backup.data());
  wad->fileinfo = I_OpenFile(wad->filename, "rb");
  if (!wad->fileinfo) ProgError("could not reopen file \"%s\"", wad->filename);
}
