// Small hand-made maps put straight into the level tables, for the tests of
// the editor, the object operations, object editing and the checker.
#ifndef ZEL_TESTS_EDIT_MAPS_H
#define ZEL_TESTS_EDIT_MAPS_H

#include <cstdint>
#include <vector>

#include "level/levels.h"

struct EditMap {
  std::vector<Thing> things;
  std::vector<LineDef> linedefs;
  std::vector<SideDef> sidedefs;
  std::vector<Vertex> vertexes;
  std::vector<Sector> sectors;
};

// A sidedef with "-" upper and lower textures and middle in sector.
SideDef EditSide(int16_t sector, const char *middle = "STARTAN3");
// A sector with the given heights, FLOOR4_8 / CEIL3_5 and light 160.
Sector EditSector(int16_t floorh, int16_t ceilh);

// Frees any loaded tables and installs the map (far memory, as the loader
// does); the bounds are those of its vertices (or +-4000 without any), and
// both change flags are 0.
void InstallMap(const EditMap &map);
// The loaded tables as an EditMap, to compare records whole.
EditMap CurrentMap();

// A 256 x 256 room at the origin: vertices 0..3 counter-clockwise from
// (0, 0), linedefs 0..3 one-sided with sidedefs 0..3 in sector 0, one thing.
EditMap RoomMap();
// Two 256 x 256 rooms side by side sharing the two-sided linedef 3 (x = 256,
// from (256, 0) to (256, 256)); sector 0 on the left, sector 1 on the right.
EditMap TwoRoomsMap();

#endif
