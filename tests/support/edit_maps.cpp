#include "edit_maps.h"

#include <cstring>

#include "level/memory.h"

SideDef EditSide(int16_t sector, const char *middle) {
  SideDef s{};
  s.tex1[0] = '-';
  s.tex2[0] = '-';
  memcpy(s.tex3, middle, strnlen(middle, 8));
  s.sector = sector;
  return s;
}

Sector EditSector(int16_t floorh, int16_t ceilh) {
  Sector s{};
  s.floorh = floorh;
  s.ceilh = ceilh;
  memcpy(s.floort, "FLOOR4_8", 8);
  memcpy(s.ceilt, "CEIL3_5", 7);
  s.light = 160;
  return s;
}

namespace {

template <typename Record>
Record *TableOf(const std::vector<Record> &records, int16_t *count) {
  *count = int16_t(records.size());
  if (records.empty()) return nullptr;
  auto *table = static_cast<Record *>(GetFarMemory(uint32_t(records.size() * sizeof(Record))));
  memcpy(table, records.data(), records.size() * sizeof(Record));
  return table;
}

template <typename Record>
std::vector<Record> VectorOf(const Record *table, int16_t count) {
  return table ? std::vector<Record>(table, table + count) : std::vector<Record>();
}

}  // namespace

void InstallMap(const EditMap &map) {
  ForgetLevelData();
  Things = TableOf(map.things, &NumThings);
  LineDefs = TableOf(map.linedefs, &NumLineDefs);
  SideDefs = TableOf(map.sidedefs, &NumSideDefs);
  Vertexes = TableOf(map.vertexes, &NumVertexes);
  Sectors = TableOf(map.sectors, &NumSectors);
  if (map.vertexes.empty()) {
    MapMinX = MapMinY = -4000;
    MapMaxX = MapMaxY = 4000;
  } else {
    MapMinX = MapMinY = 32767;
    MapMaxX = MapMaxY = -32768;
    for (const Vertex &v : map.vertexes) {
      if (v.x < MapMinX) MapMinX = v.x;
      if (v.x > MapMaxX) MapMaxX = v.x;
      if (v.y < MapMinY) MapMinY = v.y;
      if (v.y > MapMaxY) MapMaxY = v.y;
    }
  }
  MadeChanges = 0;
  MadeMapChanges = 0;
}

EditMap CurrentMap() {
  EditMap map;
  map.things = VectorOf(Things, NumThings);
  map.linedefs = VectorOf(LineDefs, NumLineDefs);
  map.sidedefs = VectorOf(SideDefs, NumSideDefs);
  map.vertexes = VectorOf(Vertexes, NumVertexes);
  map.sectors = VectorOf(Sectors, NumSectors);
  return map;
}

EditMap RoomMap() {
  EditMap m;
  m.vertexes = {{0, 0}, {256, 0}, {256, 256}, {0, 256}};
  // Clockwise around the inside keeps the room on each linedef's right.
  m.linedefs = {{0, 3, 1, 0, 0, 0, -1}, {3, 2, 1, 0, 0, 1, -1}, {2, 1, 1, 0, 0, 2, -1}, {1, 0, 1, 0, 0, 3, -1}};
  for (int i = 0; i < 4; i++) m.sidedefs.push_back(EditSide(0));
  m.sectors = {EditSector(0, 128)};
  m.things = {{128, 128, 90, 1, 7}};
  return m;
}

EditMap TwoRoomsMap() {
  EditMap m;
  m.vertexes = {{0, 0}, {256, 0}, {256, 256}, {0, 256}, {512, 0}, {512, 256}};
  m.linedefs = {
      {0, 3, 1, 0, 0, 0, -1},  // west wall of the left room
      {3, 2, 1, 0, 0, 1, -1},  // north
      {1, 0, 1, 0, 0, 2, -1},  // south
      {1, 2, 4, 0, 0, 3, 4},   // shared: right side faces the right room
      {2, 5, 1, 0, 0, 5, -1},  // north of the right room
      {5, 4, 1, 0, 0, 6, -1},  // east
      {4, 1, 1, 0, 0, 7, -1},  // south
  };
  m.sidedefs = {EditSide(0), EditSide(0), EditSide(0), EditSide(1, "-"), EditSide(0, "-"),
                EditSide(1), EditSide(1), EditSide(1)};
  m.sectors = {EditSector(0, 128), EditSector(16, 128)};
  return m;
}
