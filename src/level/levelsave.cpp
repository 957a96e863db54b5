// Writing the loaded level into a one-level PWAD, and the backup and
// revision copies of the open file that a save replaces.
#include "level/levelsave.h"
#include "level/savefile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/pwadmerge.h"
#include "gfx/menus.h"
#include "nodes/nodes.h"
#include "nodes/nodes_progress.h"
#include "platform/dosfile.h"
#include "platform/dossearch.h"
#include "level/swapmem.h"
#include "wad/wadutils.h"
#include "core/zel.h"

namespace {

int16_t AskWithConfirmBox() {
  return Confirm(-1, 270, "The changes you made require that your PWAD be rebuilt.  If you do not",
                 "do this, will may not be able to use this level.  Rebuild?         ");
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
  SetMapBounds();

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
  std::string temp = I_MakeTempFile(SaveDirectoryOf(filename).c_str(), "{ZEL}");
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
  // The other entries of a file that held more than this level stay.
  std::string placed = PlaceSavedLevel(temp, filename);
  if (!placed.empty()) {
    remove(temp.c_str());
    MadeChanges = 1;
    ReportSaveFailure(filename, (placed + ".").c_str());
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
  std::string failure = WriteLevelFileInPlace(filename, [&](FILE *file) { WriteLevelFile(file, structural); });
  if (!failure.empty()) {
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
