/*
 * Builds small levels record by record in vectors and copies them into the editor's level globals,
 * where the node builder finds them. The Add methods return the index of the new record, which
 * later calls take as a reference, so vertices and sectors come before the lines that name them.
 * The recording half gathers a build's reports in the one global recorded_build.
 */
#include "nodes_maps.h"

#include <cstring>

#include "core/memory.h"

int16_t TestMap::AddVertex(int x, int y) {
  vertices.push_back(Vertex{(int16_t)x, (int16_t)y});
  return (int16_t)(vertices.size() - 1);
}

int16_t TestMap::AddSector(int floorh, int ceilh) {
  Sector s;
  memset(&s, 0, sizeof s);
  s.floorh = (int16_t)floorh;
  s.ceilh = (int16_t)ceilh;
  // Eight characters fill the name without a terminator; shorter names are padded by the zeros
  // from memset.
  memcpy(s.floort, "FLOOR4_8", 8);
  memcpy(s.ceilt, "CEIL3_5", 7);
  s.light = 160;
  sectors.push_back(s);
  return (int16_t)(sectors.size() - 1);
}

static int16_t AddSide(std::vector<SideDef> &sides, int16_t sector) {
  SideDef sd;
  memset(&sd, 0, sizeof sd);
  memcpy(sd.tex1, "-", 1);
  memcpy(sd.tex2, "-", 1);
  memcpy(sd.tex3, "STARTAN3", 8);
  sd.sector = sector;
  sides.push_back(sd);
  return (int16_t)(sides.size() - 1);
}

int16_t TestMap::AddLine(int16_t v1, int16_t v2, int16_t front, int16_t back) {
  LineDef ld;
  memset(&ld, 0, sizeof ld);
  ld.start = v1;
  ld.end = v2;
  // Flag 1 marks a line that blocks movement, 4 a two-sided one.
  ld.flags = back < 0 ? 1 : 4;
  // The front side is appended first, so on a two-sided line sidedef2 is sidedef1 + 1.
  ld.sidedef1 = AddSide(sides, front);
  ld.sidedef2 = back < 0 ? -1 : AddSide(sides, back);
  lines.push_back(ld);
  return (int16_t)(lines.size() - 1);
}

int16_t TestMap::AddBareLine(int16_t v1, int16_t v2) {
  LineDef ld;
  memset(&ld, 0, sizeof ld);
  ld.start = v1;
  ld.end = v2;
  ld.sidedef1 = -1;
  ld.sidedef2 = -1;
  lines.push_back(ld);
  return (int16_t)(lines.size() - 1);
}

int16_t TestMap::AddRoom(const std::vector<std::pair<int, int>> &points, int16_t sector) {
  std::vector<int16_t> v;
  for (const auto &p : points) v.push_back(AddVertex(p.first, p.second));
  int16_t first = (int16_t)lines.size();
  for (size_t i = 0; i < v.size(); i++) AddLine(v[i], v[(i + 1) % v.size()], sector);
  return first;
}

void TestMap::AddThing(int x, int y, int type, int angle) {
  // The record holds the angle before the type, the reverse of the parameters.
  things.push_back(Thing{(int16_t)x, (int16_t)y, (int16_t)angle, (int16_t)type, 7});
}

template <typename T>
static T *CopyTable(const std::vector<T> &table) {
  if (table.empty()) return nullptr;
  T *copy = static_cast<T *>(GetFarMemory((uint32_t)(table.size() * sizeof(T))));
  memcpy(copy, table.data(), table.size() * sizeof(T));
  return copy;
}

void UnloadTestMap() { ForgetLevelData(); }

void TestMap::Load() const {
  // The old tables must go before their pointers are overwritten. The new ones are copies, so
  // edits to the globals leave this map unchanged and it can be loaded again.
  UnloadTestMap();
  Things = CopyTable(things);
  LineDefs = CopyTable(lines);
  SideDefs = CopyTable(sides);
  Vertexes = CopyTable(vertices);
  Sectors = CopyTable(sectors);
  NumThings = (int16_t)things.size();
  NumLineDefs = (int16_t)lines.size();
  NumSideDefs = (int16_t)sides.size();
  NumVertexes = (int16_t)vertices.size();
  NumSectors = (int16_t)sectors.size();
}

RecordedBuild recorded_build;

namespace {
void RecBegin(int16_t, int16_t) { recorded_build.begun++; }
void RecLine(int16_t colour, const char *text) { recorded_build.lines.emplace_back(colour, text); }
int16_t RecStep(uint32_t, uint32_t) {
  recorded_build.steps++;
  // With abort_at_step 3, steps 1 and 2 return 1, and step 3 and all later ones return 0.
  return recorded_build.abort_at_step != 0 && recorded_build.steps >= recorded_build.abort_at_step ? 0 : 1;
}
void RecSaved(const char *name) { recorded_build.saved = name; }
void RecFailed(const char *message) { recorded_build.failure = message; }
}  // namespace

const BspReporter RecordingReporter = {RecBegin, RecLine, RecStep, RecSaved, RecFailed};

void StartRecording(uint32_t abort_at_step) {
  // The reset comes first because it also clears abort_at_step.
  recorded_build = RecordedBuild();
  recorded_build.abort_at_step = abort_at_step;
  bsp_reporter = &RecordingReporter;
}
