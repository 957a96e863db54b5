// Small hand-made levels for the node builder's tests: built in vectors,
// then loaded into the editor's level globals; and a reporter that records
// what a build tells its user.
#ifndef ZEL_TESTS_NODES_MAPS_H
#define ZEL_TESTS_NODES_MAPS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "level/levels.h"
#include "nodes/nodes_progress.h"

struct TestMap {
  std::vector<Vertex> vertices;
  std::vector<LineDef> lines;
  std::vector<SideDef> sides;
  std::vector<Sector> sectors;
  std::vector<Thing> things;

  int16_t AddVertex(int x, int y);
  int16_t AddSector(int floorh = 0, int ceilh = 128);
  // A linedef with a first side facing front and, unless back is -1, a
  // second side facing back. Returns its number.
  int16_t AddLine(int16_t v1, int16_t v2, int16_t front, int16_t back = -1);
  // A linedef with neither side.
  int16_t AddBareLine(int16_t v1, int16_t v2);
  // A closed one-sided loop through the points, given clockwise so that the
  // first sides face inside; returns the first linedef's number.
  int16_t AddRoom(const std::vector<std::pair<int, int>> &points, int16_t sector);
  void AddThing(int x, int y, int type, int angle = 0);

  // Replaces the level globals with copies of these tables.
  void Load() const;
};

// Frees the level globals and zeroes their counts.
void UnloadTestMap();

// Records the build's messages; can confirm an abort at a given step.
struct RecordedBuild {
  std::vector<std::pair<int16_t, std::string>> lines;
  uint32_t steps = 0;
  uint32_t abort_at_step = 0;  // 0: never
  int begun = 0;
  std::string saved;
  std::string failure;
};
extern RecordedBuild recorded_build;
extern const BspReporter RecordingReporter;
// Clears recorded_build and makes RecordingReporter the current reporter.
void StartRecording(uint32_t abort_at_step = 0);

#endif
