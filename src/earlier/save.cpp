#include "earlier/save.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "earlier/nodes.h"
#include "earlier/nodes_blockmap.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "level/levelfile.h"
#include "level/levels.h"
#include "level/savefile.h"
#include "core/zel.h"
#include "session/savename.h"
#include "wad/wads.h"
#include "wad/wadutils.h"

namespace earlier {

namespace {

int16_t ConfirmAt270(const char *line1, const char *line2) { return Confirm(-1, 270, line1, line2); }

bool Rebuild(bool structural, const char *line1, const char *line2) {
  return structural && (Expert || AskSaveQuestion(line1, line2));
}

// Writes the whole file; file errors and the builder's fatal conditions
// arrive as FatalError. Returns whether all three parts were rebuilt.
bool WriteLevelFile(FILE *file) {
  LevelFile out(file, Level->dir.name);
  out.Table(LUMP_THINGS, Things, NumThings);

  SetMapBounds();

  // Vertices renumbered by the load make the old node lumps wrong too.
  const bool structural = MadeMapChanges || VertexesRenumbered;
  const bool nodes = Rebuild(structural, "Do you want to rebuild the NODES, SEGS and SSECTORS?",
                             "WARNING: you will find some bugs here...");
  if (nodes) {
    if (NumLineDefs < 501)
      DisplayMessage(-1, -1, "Rebuilding the NODES.  Please wait a few seconds...");
    else
      DisplayMessage(-1, -1, "Rebuilding the NODES.  Please wait a few minutes...");
    Seg *list = CreateSegList();
    ShowProgress(4);
    ShowProgress(3);
    Nodes = CreateNodes(list);
  }

  out.Table(LUMP_LINEDEFS, LineDefs, NumLineDefs);
  out.Table(LUMP_SIDEDEFS, SideDefs, NumSideDefs);
  if (structural) {
    // The linedefs number the edited table: the old lump would not fit them.
    out.Table(LUMP_VERTEXES, Vertexes, NumVertexes);
  } else {
    out.Copy(LUMP_VERTEXES, LevelLump(LUMP_VERTEXES));
  }
  if (nodes) {
    SaveSegs(file);
    out.Written(LUMP_SEGS, NumSegs * 12);
    SaveSSectors(file);
    out.Written(LUMP_SSECTORS, NumSSectors * 4);
    NumNodes = 0;
    SaveNodes(file, Nodes);
    out.Written(LUMP_NODES, NumNodes * 28);
  } else {
    out.Copy(LUMP_SEGS, LevelLump(LUMP_SEGS));
    out.Copy(LUMP_SSECTORS, LevelLump(LUMP_SSECTORS));
    out.Copy(LUMP_NODES, LevelLump(LUMP_NODES));
  }
  out.Table(LUMP_SECTORS, Sectors, NumSectors);

  const bool reject = Rebuild(structural, "Do you want to rebuild the REJECT data?", nullptr);
  if (reject) {
    DisplayMessage(-1, -1, "Rebuilding the REJECT data.  Please wait a few seconds...");
    out.Written(LUMP_REJECT, WriteReject(file, NumSectors));
  } else {
    out.Copy(LUMP_REJECT, LevelLump(LUMP_REJECT));
  }
  const bool blockmap = Rebuild(structural, "Do you want to rebuild the BLOCKMAP?", nullptr);
  if (blockmap) {
    DisplayMessage(-1, -1, "Rebuilding the BLOCKMAP.  Please wait a few seconds...");
    out.Written(LUMP_BLOCKMAP, WriteBlockmap(file, MapMinX, MapMinY, MapMaxX, MapMaxY));
  } else {
    out.Copy(LUMP_BLOCKMAP, LevelLump(LUMP_BLOCKMAP));
  }
  out.Finish();
  return nodes && reject && blockmap;
}

}  // namespace

int16_t (*AskSaveQuestion)(const char *line1, const char *line2) = ConfirmAt270;

int16_t SaveLevelData(const char *filename) {
  if (!Level) ProgError("BUG: SaveLevelData without a loaded level");
  DisplayMessage(-1, -1, "Saving data to \"%s\"...", filename);
  bool rebuilt = false;
  std::string failure = WriteLevelFileInPlace(filename, [&](FILE *file) { rebuilt = WriteLevelFile(file); });
  // The split vertices are in the file (or the build failed): the table goes
  // back to the level's.
  FreeBuild();
  if (!failure.empty()) {
    MadeChanges = 1;
    ReportSaveFailure(filename, failure.c_str());
    return 1;
  }
  MadeChanges = 0;
  // Stale nodes stay stale: the next save asks again.
  if (rebuilt) MadeMapChanges = VertexesRenumbered = 0;
  OpenPatchWadFile(filename);
  CloseUnusedWadFiles();
  return 0;
}

}  // namespace earlier
