#include "level/levelsave.h"

#include <cstdio>
#include <string>

#include "level/levelfile.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/pwadmerge.h"
#include "level/savefile.h"
#include "level/savetemp.h"
#include "level/swapmem.h"
#include "core/zel.h"
#include "wad/wads.h"

namespace {

// Writes the eleven-entry PWAD of the loaded level into an open stream;
// file errors arrive as FatalError (the caller holds a trap).
void WriteLevelFile(FILE *file, bool write_vertex_table) {
  LevelFile out(file, Level->dir.name);

  ObjectsNeeded(KIND_THING, 0);
  out.Table(LUMP_THINGS, Things, NumThings);

  ObjectsNeeded(KIND_VERTEX, 0);
  SetMapBounds();

  ObjectsNeeded(KIND_LINEDEF, 0);
  out.Table(LUMP_LINEDEFS, LineDefs, NumLineDefs);
  ObjectsNeeded(KIND_SIDEDEF, 0);
  out.Table(LUMP_SIDEDEFS, SideDefs, NumSideDefs);
  if (write_vertex_table) {
    ObjectsNeeded(KIND_VERTEX, 0);
    out.Table(LUMP_VERTEXES, Vertexes, NumVertexes);
  } else {
    // Vertices used only by segs stay in the file.
    out.Copy(LUMP_VERTEXES, LevelLump(LUMP_VERTEXES));
  }
  out.Copy(LUMP_SEGS, LevelLump(LUMP_SEGS));
  out.Copy(LUMP_SSECTORS, LevelLump(LUMP_SSECTORS));
  out.Copy(LUMP_NODES, LevelLump(LUMP_NODES));
  ObjectsNeeded(KIND_SECTOR, 0);
  out.Table(LUMP_SECTORS, Sectors, NumSectors);
  ObjectsNeeded(0);
  out.Copy(LUMP_REJECT, LevelLump(LUMP_REJECT));
  out.Copy(LUMP_BLOCKMAP, LevelLump(LUMP_BLOCKMAP));
  out.Finish();
}

// After a save: the master directory points at the new file.
void OpenSavedFile(const char *filename) {
  ObjectsNeeded(0);
  OpenPatchWadFile(filename);
  CloseUnusedWadFiles();
}

// Builds the nodes into a temporary file beside the target and puts it in
// place when the build succeeded.
int16_t SaveWithRebuild(int16_t episode, int16_t level, const char *filename, const LevelSaveCalls &calls) {
  std::string temp = MakeSaveTempFile(filename);
  if (temp.empty()) {
    MadeChanges = 1;
    calls.report_failure(filename, "no temporary file could be created beside it.");
    return 1;
  }
  // The file is put in place before the user is told it is saved; the
  // other entries of a file that held more than this level stay.
  auto place = [&]() {
    std::string placed = PlaceSavedLevel(temp, filename);
    return placed.empty() ? placed : placed + ".";
  };
  if (calls.build(episode, level, temp.c_str(), filename, place) != 0) {
    // The node builder has told the user; the target is whole, old or new.
    RemoveSaveTempFile(temp);
    MadeChanges = 1;
    return 1;
  }
  ForgetSaveTempFile(temp);
  MadeChanges = MadeMapChanges = VertexesRenumbered = 0;
  OpenSavedFile(filename);
  return 0;
}

}  // namespace

int16_t SaveLevelData(int16_t episode, int16_t level, const char *filename, const LevelSaveCalls &calls) {
  if (!Level) ProgError("BUG: SaveLevelData without a loaded level");
  // Renumbered vertices make the copied node lumps wrong even if the editor
  // has cleared MadeMapChanges since loading.
  bool structural = MadeMapChanges || VertexesRenumbered;
  if (structural && (Expert || calls.ask_rebuild())) return SaveWithRebuild(episode, level, filename, calls);

  calls.show_saving(filename);
  std::string failure = WriteLevelFileInPlace(filename, [&](FILE *file) { WriteLevelFile(file, structural); });
  if (!failure.empty()) {
    ObjectsNeeded(0);
    MadeChanges = 1;
    calls.report_failure(filename, failure.c_str());
    return 1;
  }
  // The structure is still not rebuilt, so MadeMapChanges keeps its value.
  MadeChanges = 0;
  OpenSavedFile(filename);
  return 0;
}
