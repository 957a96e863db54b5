// Small hand-made maps put straight into the level tables, for the tests of
// the editor, the object operations, object editing and the checker.
#ifndef ZEL_TESTS_EDIT_MAPS_H
#define ZEL_TESTS_EDIT_MAPS_H

#include <cstdint>
#include <string>
#include <vector>

#include "level/levels.h"
#include "objects/selection.h"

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
// The loaded tables as an EditMap, to compare records whole (declares all
// five tables needed, so with a small heap budget lift the budget first).
EditMap CurrentMap();
// Whether two maps hold the same records, byte for byte.
bool SameMap(const EditMap &a, const EditMap &b);
// Writes the map as a patch WAD of one level under marker, its node lumps
// empty (a level to be rebuilt, or one the editor loads as it is).
void WriteMapPatch(const std::string &path, const EditMap &map, const char *marker = "E1M1");

// A 256 x 256 room at the origin: vertices 0..3 counter-clockwise from
// (0, 0), linedefs 0..3 one-sided with sidedefs 0..3 in sector 0, one thing.
EditMap RoomMap();
// Two 256 x 256 rooms side by side sharing the two-sided linedef 3 (x = 256,
// from (256, 0) to (256, 256)); sector 0 on the left, sector 1 on the right.
EditMap TwoRoomsMap();

// Three 256 x 256 sectors in a row along x from (0, 0): 0 (floor 0), 1
// (floor 0), 2 (floor 64, ceiling 192). The middle one is on the right of
// both two-sided linedefs around it: linedef 3 (256, 0)-(256, 256) with
// sidedefs 3 (sector 1) and 4 (sector 0), and linedef 6 (512, 256)-(512, 0)
// with sidedefs 7 (sector 1) and 8 (sector 2). Its walls are linedefs 4
// (north, vertices 5-6) and 5 (south, 2-1). Vertices 0..3 along y = 0,
// 4..7 along y = 256.
EditMap RowOfThreeMap();
// A 512 x 512 room at the origin (vertices 0..3, linedefs 0..3 as RoomMap)
// around a 128 x 128 pillar from (192, 192) to (320, 320): vertices 4..7
// counter-clockwise from (192, 192), linedefs 4..7 one-sided facing out
// into sector 0; sidedef n belongs to linedef n; one thing at (64, 64).
EditMap PillarMap();
// One sector of two 128 x 128 squares that touch at vertex 2 (128, 128): A
// from (0, 0) (vertices 0, 1, 2, 3 = (0, 0), (128, 0), V, (0, 128); linedefs
// 4..7) and B up to (256, 256) (vertices 2, 4, 5, 6; linedefs 0..3, so that
// a walk arriving at V from A takes B's linedef 0 first and goes round B).
EditMap TouchingSquaresMap();
// RoomMap moved to (20000, 20000)-(20256, 20256): sums of two coordinates
// pass 32767. The thing stands in the middle.
EditMap FarRoomMap();
// TwoRoomsMap with the leftovers of a damaged or half-edited level:
// linedefs 0 and 1 (west and north of sector 0) share sidedef 0; linedef 2
// (south of sector 0) names sidedef 99 as its second side; linedef 7 from
// vertex 6 (64, 64) to 7 (128, 128) has no sidedefs; sector 2 is orphaned
// (no sidedef faces it). Sidedefs: 0 and 1 in sector 0; 2 (sector 1) and 3
// (sector 0) on the shared linedef 3; 4..6 in sector 1 on linedefs 4..6.
EditMap LeftoversMap();

// What CheckMapInvariants is told about the operation that has just run.
struct InvariantContext {
  // The tables before the operation, for the rules about new vertices, the
  // node lumps' view of the level and changes without MadeChanges. Null:
  // those rules are not checked.
  const EditMap *before = nullptr;
  // The selection after the operation and its kind (0: none).
  int16_t seltype = 0;
  SelPtr selection = nullptr;
  // Set for operations that keep sectors closed (splits, joins, flips,
  // doors, lifts, copies, moves): when every sector was closed before, every
  // sector must be closed after.
  bool keeps_sectors_closed = false;
};

// Checks the loaded level after an operation and returns one line per fault
// (empty when all hold):
// - every reference is in range (a sidedef may be -1), except that a level
//   which held out-of-range references before may hold as many after;
// - an empty table has a null pointer;
// - the selection's numbers are distinct and name objects of its kind;
// - vertices added by the operation (numbers from the old count on) lie on
//   multiples of 8;
// - a level that differs from before has MadeChanges set;
// - with keeps_sectors_closed, closed sectors stay closed: at each vertex as
//   many of a sector's sides start as end (a side runs start to end for the
//   first sidedef, end to start for the second);
// - with MadeMapChanges 0, saving without a rebuild stays consistent: every
//   old linedef keeps its number, start, end and sidedefs, every old vertex
//   its number and position, and no sidedef or sector is lost (records may
//   be appended).
// Declares all five tables needed, so with a small heap budget lift the
// budget first.
std::vector<std::string> CheckMapInvariants(const InvariantContext &context);
// Whether every sector of a map is closed, by the rule above.
bool AllSectorsClosed(const EditMap &map);

#endif
