#include "earlier/save.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "earlier/nodes.h"
#include "earlier/nodes_blockmap.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "level/savefile.h"
#include "core/zel.h"
#include "wad/wads.h"
#include "wad/wadutils.h"

namespace earlier {

namespace {

int16_t ConfirmAt270(const char *line1, const char *line2) { return Confirm(-1, 270, line1, line2); }

struct OutEntry {
  char name[8];
  int32_t start, size;
};

// The file as it is written: the running offset and the directory.
struct LevelFile {
  explicit LevelFile(FILE *f) : file(f) {}
  FILE *file;
  int32_t offset = 12;
  OutEntry entries[11];
  int count = 0;

  void Entry(const char *name, int32_t size) {
    OutEntry &e = entries[count++];
    SetEntryName(e.name, name);
    e.start = offset;
    e.size = size;
    offset += size;
  }
  void Table(int lump, const void *table, int32_t size) {
    WriteBytes(file, table, (uint32_t)size);
    Entry(LevelLumpNames[lump], size);
  }
  void Copy(int lump) {
    MasterDirectory *node = LevelLump(lump);
    BasicWadSeek(node->wadfile, node->dir.start);
    CopyBytes(file, node->wadfile->fileinfo, (uint32_t)node->dir.size);
    Entry(LevelLumpNames[lump], node->dir.size);
  }
};

bool Rebuild(bool structural, const char *line1, const char *line2) {
  return structural && (Expert || AskSaveQuestion(line1, line2));
}

// Writes the whole file; file errors and the builder's fatal conditions
// arrive as FatalError. Returns whether all three parts were rebuilt.
bool WriteLevelFile(FILE *file) {
  LevelFile out(file);
  WriteBytes(file, "PWAD", 4);
  WriteLittle32(file, 11);
  WriteLittle32(file, 0);  // the directory offset, written last
  out.Entry(Level->dir.name, 0);

  out.Table(LUMP_THINGS, Things, NumThings * (int32_t)sizeof(Thing));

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

  out.Table(LUMP_LINEDEFS, LineDefs, NumLineDefs * (int32_t)sizeof(LineDef));
  out.Table(LUMP_SIDEDEFS, SideDefs, NumSideDefs * (int32_t)sizeof(SideDef));
  if (structural) {
    // The linedefs number the edited table: the old lump would not fit them.
    out.Table(LUMP_VERTEXES, Vertexes, NumVertexes * (int32_t)sizeof(Vertex));
  } else {
    out.Copy(LUMP_VERTEXES);
  }
  if (nodes) {
    SaveSegs(file);
    out.Entry("SEGS", NumSegs * 12);
    SaveSSectors(file);
    out.Entry("SSECTORS", NumSSectors * 4);
    NumNodes = 0;
    SaveNodes(file, Nodes);
    out.Entry("NODES", NumNodes * 28);
  } else {
    out.Copy(LUMP_SEGS);
    out.Copy(LUMP_SSECTORS);
    out.Copy(LUMP_NODES);
  }
  out.Table(LUMP_SECTORS, Sectors, NumSectors * (int32_t)sizeof(Sector));

  const bool reject = Rebuild(structural, "Do you want to rebuild the REJECT data?", nullptr);
  if (reject) {
    DisplayMessage(-1, -1, "Rebuilding the REJECT data.  Please wait a few seconds...");
    out.Entry("REJECT", WriteReject(file, NumSectors));
  } else {
    out.Copy(LUMP_REJECT);
  }
  const bool blockmap = Rebuild(structural, "Do you want to rebuild the BLOCKMAP?", nullptr);
  if (blockmap) {
    DisplayMessage(-1, -1, "Rebuilding the BLOCKMAP.  Please wait a few seconds...");
    out.Entry("BLOCKMAP", WriteBlockmap(file, MapMinX, MapMinY, MapMaxX, MapMaxY));
  } else {
    out.Copy(LUMP_BLOCKMAP);
  }

  const int32_t directory = out.offset;
  for (const OutEntry &e : out.entries) {
    WriteLittle32(file, e.start);
    WriteLittle32(file, e.size);
    WriteBytes(file, e.name, 8);
  }
  if (fseek(file, 8, SEEK_SET) != 0) ProgError("error writing to file");
  WriteLittle32(file, directory);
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
