// BSP_BuildPWAD: drives one build and writes its file.
#include "nodes/nodes_pwad.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "level/levels.h"
#include "core/memory.h"
#include "nodes/nodes.h"
#include "nodes/nodes_blockmap.h"
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_classify.h"
#include "nodes/nodes_context.h"
#include "nodes/nodes_progress.h"
#include "nodes/nodes_references.h"
#include "nodes/nodes_reject.h"
#include "nodes/nodes_xnod.h"
#include "platform/dosfile.h"
#include "level/levelfile.h"
#include "level/swapmem.h"
#include "wad/wadutils.h"
#include "core/zel.h"
#include "wad/levelnames.h"
#include "wad/wads.h"

int32_t num_things, num_lines, num_sides, num_sects;
Directory direc[11];

namespace {

void SetEntry(int n, int32_t start, int32_t size, const char *name) {
  direc[n].start = start;
  direc[n].size = size;
  SetEntryName(direc[n].name, name);
}

// A level beyond what the lumps can number is refused, never wrapped.
void CheckLimits() {
  if (bsp_build.num_psegs > BspMaxSegs())
    ProgError("too many segs (%ld, at most %ld)", (long)bsp_build.num_psegs, (long)BspMaxSegs());
  if (bsp_build.num_ssectors > BSP_MAX_SSECTORS)
    ProgError("too many subsectors (%ld, at most %ld)", (long)bsp_build.num_ssectors, (long)BSP_MAX_SSECTORS);
  if (bsp_build.num_nodes > BSP_MAX_NODES)
    ProgError("too many nodes (%ld, at most %ld)", (long)bsp_build.num_nodes, (long)BSP_MAX_NODES);
  if (bsp_build.num_verts > BspMaxVertices())
    ProgError("too many vertices (%ld, at most %ld)", (long)bsp_build.num_verts, (long)BspMaxVertices());
}

// The tree phase reports how many segs have reached a subsector so far.
int16_t NodeProgress() {
  bsp_progress_done = (uint32_t)bsp_build.leaf_segs.load(std::memory_order_relaxed);
  bsp_progress_total = (uint32_t)bsp_build.num_tsegs;
  return Progress();
}

void FreeEverything() {
  FreeBSPData();
  FreeReject();
  FreeBlockmap();
}

// The build proper; returns 0 when written (or, without a filename, built
// and measured into *sizes), 1 when aborted. Fatal conditions arrive as
// FatalError; *created tells the caller whether a partial file must go.
int16_t BuildAndWrite(int16_t episode, int16_t mission, const char *filename, BspLumpSizes *sizes, FILE **outfile,
                      bool *created) {
  num_things = NumThings;
  bsp_build.num_verts = NumVertexes;
  num_lines = NumLineDefs;
  num_sides = NumSideDefs;
  num_sects = NumSectors;
  FreeEverything();

  if (IsMapLevel(episode, mission)) {
    char level_name[9];
    BspMessage(15, "Building %s", LevelNameText(episode, mission, level_name));
  } else {
    BspMessage(15, "Building Episode (%i) Mission (%i)", episode, mission);
  }
  BspMessage(1, "Creating SSEGS....");
  CheckLevelReferences();
  bsp_build.tsegs = CreateSegs();
  // A lone seg would become a node with an empty subsector on its right,
  // which the game cannot place anything in.
  if (bsp_build.num_tsegs == 1) ProgError("The level has a single seg: at least two are needed to build its nodes");
  FindLimits(bsp_build.tsegs);
  mapminx = bsp_build.lminx;
  mapmaxx = bsp_build.lmaxx;
  mapminy = bsp_build.lminy;
  mapmaxy = bsp_build.lmaxy;
  BspMessage(1, "Map goes from X (%d,%d) Y (%d,%d)", mapminx, mapmaxx, mapminy, mapmaxy);

  BspMessage(4, "Creating NODES (may take awhile:  Go get a drink)...");
  bsp_build.nodelist = CreateNode(bsp_build.tsegs);
  bsp_build.tsegs = nullptr;  // consumed by CreateNode
  if (StopEverything) return 1;
  // No tree without an abort: the level had no seg to divide.
  if (!bsp_build.nodelist) ProgError("Couldn't pick nodeline!");
  BspMessage(4, "%lu NODES created, with %lu SSECTORS", (unsigned long)bsp_build.num_nodes,
             (unsigned long)bsp_build.num_ssectors);
  CheckLimits();
  ReverseNodes(bsp_build.nodelist);
  if (NeedsExtendedNodes(bsp_build)) {
    bsp_build.xnod = ExtendedNodesLump(bsp_build, NumVertexes);
    BspMessage(4,
               "extended nodes written: this level needs an engine that reads them (crispy-doom, dsda-doom); "
               "chocolate-doom does not");
  }

  BspMessage(15, "Found %lu used vertices", (unsigned long)bsp_build.num_verts);
  BspMessage(5, "Creating Reject Data..");
  CreateReject(num_sects);
  BspMessage(0, "Creating Blockmap (may take some time)...");
  bsp_blockmap_may_be_empty = !bsp_build.xnod.empty();
  int32_t lists = CreateBlockmap();
  bsp_blockmap_may_be_empty = false;
  if (lists < 0 || StopEverything) return 1;
  FillPWADDirectory(episode, mission);
  if (!filename) {
    *sizes = BspLumpSizes{num_things,
                          num_lines,
                          num_sides,
                          bsp_build.num_verts,
                          bsp_build.num_psegs,
                          bsp_build.num_ssectors,
                          bsp_build.num_pnodes,
                          num_sects,
                          direc[9].size,
                          direc[10].size,
                          blockptrs_size > 0 ? (int32_t)blockptrs[blockptrs_size / 2 - 1] : 0,
                          !bsp_build.xnod.empty(),
                          blockmap_shared};
    return 0;
  }

  *outfile = I_OpenFile(filename, "wb");
  if (!*outfile) ProgError("Error: Could not open output PWAD file %s", filename);
  *created = true;
  WritePWAD(*outfile);
  FILE *f = *outfile;
  *outfile = nullptr;
  if (fclose(f) != 0) ProgError("error writing to file");
  return 0;
}

}  // namespace

void FillPWADDirectory(int16_t episode, int16_t mission) {
  const bool extended = !bsp_build.xnod.empty();
  char marker[16];
  LevelNameText(episode, mission, marker);
  const int32_t sizes[11] = {0,
                             10 * num_things,
                             14 * num_lines,
                             30 * num_sides,
                             4 * (extended ? NumVertexes : bsp_build.num_verts),
                             extended ? 0 : 12 * bsp_build.num_psegs,
                             extended ? 0 : 4 * bsp_build.num_ssectors,
                             extended ? (int32_t)bsp_build.xnod.size() : 28 * bsp_build.num_pnodes,
                             26 * num_sects,
                             (int32_t)reject_size,
                             blockmap_empty ? 0 : (int32_t)(8 + blockptrs_size + blockmap_size)};
  int32_t offset = 12;
  for (int n = 0; n < 11; n++) {
    SetEntry(n, offset, sizes[n], n == 0 ? marker : LevelLumpNames[n - 1]);
    offset += sizes[n];
  }
}

void WritePWAD(FILE *outfile) {
  ObjectsNeeded(KIND_THING, KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, KIND_PSEGS, 0);
  LevelFile out(outfile, direc[0].name);
  // The records in memory are the little-endian lump records.
  out.Table(LUMP_THINGS, Things, num_things);
  out.Table(LUMP_LINEDEFS, LineDefs, num_lines);
  out.Table(LUMP_SIDEDEFS, SideDefs, num_sides);
  // The level's vertices, then those the splits made (in NODES instead in
  // the extended form).
  const bool extended = !bsp_build.xnod.empty();
  WriteBytes(outfile, Vertexes, (uint32_t)NumVertexes * sizeof(Vertex));
  if (!extended) WriteBytes(outfile, bsp_build.vertices.data(), (uint32_t)(bsp_build.vertices.size() * sizeof(Vertex)));
  out.Written(LUMP_VERTEXES, direc[4].size);
  if (!extended) {
    out.Table(LUMP_SEGS, bsp_build.psegs, bsp_build.num_psegs);
    out.Table(LUMP_SSECTORS, bsp_build.ssectors, bsp_build.num_ssectors);
    out.Table(LUMP_NODES, bsp_build.pnodes, bsp_build.num_pnodes);
  } else {
    out.Block(LUMP_SEGS, nullptr, 0);
    out.Block(LUMP_SSECTORS, nullptr, 0);
    out.Block(LUMP_NODES, bsp_build.xnod.data(), (int32_t)bsp_build.xnod.size());
  }
  out.Table(LUMP_SECTORS, Sectors, num_sects);
  out.Block(LUMP_REJECT, reject, (int32_t)reject_size);
  if (!blockmap_empty) {
    WriteBytes(outfile, blockhead, 8);
    WriteBytes(outfile, blockptrs, blockptrs_size);
    WriteBytes(outfile, blocklists, blockmap_size);
  }
  out.Written(LUMP_BLOCKMAP, direc[10].size);
  out.Finish();
  ObjectsNeeded(0);
}

namespace {

// One build with its trap, clean-up and report, written to filename or,
// when it is null, only measured into *sizes.
int16_t RunBuild(int16_t episode, int16_t mission, const char *filename, BspLumpSizes *sizes,
                 const char *shown_name = nullptr, const BspFinish &finish = nullptr) {
  const BspReporter *reporter = bsp_reporter;
  StopEverything = 0;
  bsp_build.bsp_node_progress = NodeProgress;
  bsp_weigh_poll = PollAbort;
  reporter->begin(episode, mission);

  FILE *outfile = nullptr;
  bool created = false;
  int16_t result = 1;
  std::string failure;
  {
    FatalErrorTrap trap;
    try {
      result = BuildAndWrite(episode, mission, filename, sizes, &outfile, &created);
      if (result != 0) failure = "The node building was aborted: nothing was saved.";
    } catch (const FatalError &e) {
      failure = e.what();
    } catch (const std::bad_alloc &) {
      failure = "out of memory while building the nodes";
    }
  }
  if (outfile) fclose(outfile);
  if (result != 0 && created) remove(I_HostPath(filename).c_str());
  FreeEverything();
  bsp_progress_done = bsp_progress_total = 0;
  // The choice's poll belongs to this build alone: a tree built apart from
  // a build (tests, tools) is not stopped by what this one left behind.
  bsp_weigh_poll = nullptr;
  if (result != 0) {
    reporter->failed(failure.c_str());
    return 1;
  }
  if (filename && finish) {
    std::string why = finish();
    if (!why.empty()) {
      reporter->failed(why.c_str());
      return 1;
    }
  }
  if (filename) reporter->saved(shown_name ? shown_name : bsp_target_name ? bsp_target_name : filename);
  return 0;
}

}  // namespace

int16_t BSP_BuildPWAD(int16_t episode, int16_t mission, const char *filename) {
  return RunBuild(episode, mission, filename, nullptr);
}

int16_t BSP_BuildPWADAs(int16_t episode, int16_t mission, const char *filename, const BspReporter *reporter,
                        const char *shown_name, const BspFinish &finish) {
  // The reporter is the build's own for its length: the progress steps deep
  // in the builder read it.
  const BspReporter *before = bsp_reporter;
  if (reporter) bsp_reporter = reporter;
  int16_t result = RunBuild(episode, mission, filename, nullptr, shown_name ? shown_name : filename, finish);
  bsp_reporter = before;
  return result;
}

int16_t BSP_BuildLumps(int16_t episode, int16_t mission, BspLumpSizes *sizes) {
  *sizes = BspLumpSizes{};
  return RunBuild(episode, mission, nullptr, sizes);
}
