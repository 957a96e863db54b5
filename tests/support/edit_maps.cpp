/*
 * Makes small maps by hand, puts them into the editor's level tables and judges what an edit did
 * to them. A map function returns an EditMap, InstallMap copies it into the global tables and
 * clears the change flags, and after an edit CurrentMap copies the tables back out.
 * CheckMapInvariants compares that state with a copy taken before the edit, using SideBalance for
 * sectors that no longer close and BadReferences for broken numbers. WriteMapPatch takes the other
 * way out and writes a map as a level of a WAD.
 */
#include "edit_maps.h"

#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "core/memory.h"
#include "level/swapmem.h"
#include "wad_builder.h"

SideDef EditSide(int16_t sector, const char *middle) {
  SideDef s{};
  s.tex1[0] = '-';
  s.tex2[0] = '-';
  // s starts zeroed, so a shorter name is padded with zeros; one of eight characters fills the
  // field and has no ending zero.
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
  // The old level has to go before the new pointers are stored; called later, this would act on
  // the tables just installed.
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
    // The limits start inside out and each is tested on its own, as one vertex can be both the
    // lowest and the highest. RoomMap ends with 0 to 256 both ways.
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
  // Asks for all five kinds before their pointers are read; the 0 ends the argument list.
  ObjectsNeeded(KIND_THING, KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, 0);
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
  // Each row gives start, end, flags, two zeros, sidedef1 and sidedef2, with -1 for no second
  // side. Flags are 1 for a one-sided wall and 4 for a line with two sides.
  m.linedefs = {
      {0, 3, 1, 0, 0, 0, -1},  // west wall of the left room
      {3, 2, 1, 0, 0, 1, -1},  // north
      {1, 0, 1, 0, 0, 2, -1},  // south
      {1, 2, 4, 0, 0, 3, 4},   // shared: right side faces the right room
      {2, 5, 1, 0, 0, 5, -1},  // north of the right room
      {5, 4, 1, 0, 0, 6, -1},  // east
      {4, 1, 1, 0, 0, 7, -1},  // south
  };
  m.sidedefs = {EditSide(0),      EditSide(0), EditSide(0), EditSide(1, "-"),
                EditSide(0, "-"), EditSide(1), EditSide(1), EditSide(1)};
  m.sectors = {EditSector(0, 128), EditSector(16, 128)};
  return m;
}

namespace {

// Sets flags from sidedef2: Line(1, 5, 3, 4) gets 4, Line(0, 4, 0) gets 1 and -1 for the second
// side. Any number from 0 up counts as a second side, whether or not such a sidedef exists.
LineDef Line(int16_t start, int16_t end, int16_t sidedef1, int16_t sidedef2 = -1) {
  return LineDef{start, end, int16_t(sidedef2 >= 0 ? 4 : 1), 0, 0, sidedef1, sidedef2};
}

}  // namespace

EditMap RowOfThreeMap() {
  EditMap m;
  m.vertexes = {{0, 0}, {256, 0}, {512, 0}, {768, 0}, {0, 256}, {256, 256}, {512, 256}, {768, 256}};
  m.linedefs = {
      Line(0, 4, 0),     // 0: west of sector 0
      Line(4, 5, 1),     // 1: north of 0
      Line(1, 0, 2),     // 2: south of 0
      Line(1, 5, 3, 4),  // 3: between 1 (right) and 0 (left)
      Line(5, 6, 5),     // 4: north of 1
      Line(2, 1, 6),     // 5: south of 1
      Line(6, 2, 7, 8),  // 6: between 1 (right) and 2 (left)
      Line(6, 7, 9),     // 7: north of 2
      Line(7, 3, 10),    // 8: east of 2
      Line(3, 2, 11),    // 9: south of 2
  };
  m.sidedefs = {EditSide(0), EditSide(0),      EditSide(0),      EditSide(1, "-"), EditSide(0, "-"), EditSide(1),
                EditSide(1), EditSide(1, "-"), EditSide(2, "-"), EditSide(2),      EditSide(2),      EditSide(2)};
  m.sectors = {EditSector(0, 128), EditSector(0, 128), EditSector(64, 192)};
  return m;
}

EditMap PillarMap() {
  EditMap m;
  m.vertexes = {{0, 0}, {512, 0}, {512, 512}, {0, 512}, {192, 192}, {320, 192}, {320, 320}, {192, 320}};
  // The outer square runs clockwise and the inner one anticlockwise, which puts the room on the
  // right of both and leaves the pillar from 192 to 320 solid.
  m.linedefs = {Line(0, 3, 0), Line(3, 2, 1), Line(2, 1, 2), Line(1, 0, 3),
                Line(4, 5, 4), Line(5, 6, 5), Line(6, 7, 6), Line(7, 4, 7)};
  for (int i = 0; i < 8; i++) m.sidedefs.push_back(EditSide(0));
  m.sectors = {EditSector(0, 128)};
  m.things = {{64, 64, 0, 1, 7}};
  return m;
}

EditMap TouchingSquaresMap() {
  EditMap m;
  m.vertexes = {{0, 0}, {128, 0}, {128, 128}, {0, 128}, {256, 128}, {256, 256}, {128, 256}};
  // The squares share nothing but vertex 2 at (128,128), where four linedefs meet. Two sides start
  // and two end there, so SideBalance still gives 0.
  m.linedefs = {Line(2, 6, 0), Line(6, 5, 1), Line(5, 4, 2), Line(4, 2, 3),
                Line(0, 3, 4), Line(3, 2, 5), Line(2, 1, 6), Line(1, 0, 7)};
  for (int i = 0; i < 8; i++) m.sidedefs.push_back(EditSide(0));
  m.sectors = {EditSector(0, 128)};
  return m;
}

EditMap FarRoomMap() {
  EditMap m = RoomMap();
  // Moves the room to 20000..20256, which still fits the 16-bit coordinates. The thing is set to
  // 128 + 20000 to stay in the middle.
  for (Vertex &v : m.vertexes) {
    v.x = int16_t(v.x + 20000);
    v.y = int16_t(v.y + 20000);
  }
  m.things[0].xpos = 20128;
  m.things[0].ypos = 20128;
  return m;
}

EditMap LeftoversMap() {
  EditMap m;
  m.vertexes = {{0, 0}, {256, 0}, {256, 256}, {0, 256}, {512, 0}, {512, 256}, {64, 64}, {128, 128}};
  m.linedefs = {
      Line(0, 3, 0),      // 0: west of sector 0
      Line(3, 2, 0),      // 1: north of 0, the same sidedef as linedef 0
      Line(1, 0, 1, 99),  // 2: south of 0; its second side does not exist
      Line(1, 2, 2, 3),   // 3: between 1 (right) and 0 (left)
      Line(2, 5, 4),      // 4: north of 1
      Line(5, 4, 5),      // 5: east of 1
      Line(4, 1, 6),      // 6: south of 1
      Line(6, 7, -1),     // 7: no sidedefs
  };
  // Line gave this linedef flags 4 because 99 is not negative; it is set back to one-sided. The 99
  // is the one fault BadReferences finds in this map.
  m.linedefs[2].flags = 1;
  m.sidedefs = {EditSide(0), EditSide(0), EditSide(1, "-"), EditSide(0, "-"), EditSide(1), EditSide(1), EditSide(1)};
  // No sidedef names sector 2, and vertexes 6 and 7 are used by linedef 7 alone.
  m.sectors = {EditSector(0, 128), EditSector(16, 128), EditSector(0, 64)};
  return m;
}

namespace {

// A sector's sides counted at their vertices: +1 where a side starts, -1
// where it ends; a closed sector sums to 0 at every vertex.
std::map<std::pair<int, int>, int> SideBalance(const EditMap &m) {
  std::map<std::pair<int, int>, int> balance;
  auto sector_of = [&](int16_t sd) {
    return sd >= 0 && size_t(sd) < m.sidedefs.size() ? int(m.sidedefs[sd].sector) : -1;
  };
  for (const LineDef &ld : m.linedefs) {
    int right = sector_of(ld.sidedef1), left = sector_of(ld.sidedef2);
    if (right >= 0) {
      // In RoomMap each vertex gets +1 and -1. Without its first linedef, 0 to 3, vertex 3 would
      // be left with +1 and vertex 0 with -1.
      balance[{right, ld.start}]++;
      balance[{right, ld.end}]--;
    }
    if (left >= 0) {
      // The second side runs from end to start, so its signs are swapped. A linedef with the same
      // sector on both sides therefore cancels itself out.
      balance[{left, ld.end}]++;
      balance[{left, ld.start}]--;
    }
  }
  return balance;
}

// The out-of-range references of a map, one text each.
std::vector<std::string> BadReferences(const EditMap &m) {
  std::vector<std::string> bad;
  auto say = [&](const char *what, size_t n, const char *field, int value) {
    std::ostringstream s;
    s << what << " #" << n << " " << field << " " << value;
    bad.push_back(s.str());
  };
  int nv = int(m.vertexes.size()), ns = int(m.sidedefs.size()), nsec = int(m.sectors.size());
  for (size_t i = 0; i < m.linedefs.size(); i++) {
    const LineDef &ld = m.linedefs[i];
    if (ld.start < 0 || ld.start >= nv) say("linedef", i, "start", ld.start);
    if (ld.end < 0 || ld.end >= nv) say("linedef", i, "end", ld.end);
    if (ld.sidedef1 < -1 || ld.sidedef1 >= ns) say("linedef", i, "sidedef1", ld.sidedef1);
    if (ld.sidedef2 < -1 || ld.sidedef2 >= ns) say("linedef", i, "sidedef2", ld.sidedef2);
  }
  for (size_t i = 0; i < m.sidedefs.size(); i++)
    if (m.sidedefs[i].sector < 0 || m.sidedefs[i].sector >= nsec) say("sidedef", i, "sector", m.sidedefs[i].sector);
  return bad;
}

template <typename Record>
bool SameRecords(const std::vector<Record> &a, const std::vector<Record> &b) {
  // Compares raw bytes, so bytes after the end of a short texture name count too. The empty case
  // is split off because data() may then be null, which memcmp must not get.
  return a.size() == b.size() && (a.empty() || memcmp(a.data(), b.data(), a.size() * sizeof(Record)) == 0);
}

}  // namespace

bool SameMap(const EditMap &a, const EditMap &b) {
  return SameRecords(a.things, b.things) && SameRecords(a.linedefs, b.linedefs) &&
         SameRecords(a.sidedefs, b.sidedefs) && SameRecords(a.vertexes, b.vertexes) &&
         SameRecords(a.sectors, b.sectors);
}

bool AllSectorsClosed(const EditMap &map) {
  for (const auto &entry : SideBalance(map))
    if (entry.second != 0) return false;
  return true;
}

std::vector<std::string> CheckMapInvariants(const InvariantContext &c) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string &text) { faults.push_back(text); };
  EditMap now = CurrentMap();

  std::vector<std::string> bad = BadReferences(now);
  // Faults present before the edit are allowed, but only by number: LeftoversMap starts with 1, so
  // a second one is reported, and then the list names the old one as well.
  size_t allowed = c.before ? BadReferences(*c.before).size() : 0;
  if (bad.size() > allowed)
    for (const std::string &b : bad) fault("reference out of range: " + b);

  // Tested on the globals themselves, because VectorOf turns a null table into an empty vector
  // whatever its count.
  if ((NumThings == 0) != (Things == nullptr)) fault("thing table and count disagree");
  if ((NumLineDefs == 0) != (LineDefs == nullptr)) fault("linedef table and count disagree");
  if ((NumSideDefs == 0) != (SideDefs == nullptr)) fault("sidedef table and count disagree");
  if ((NumVertexes == 0) != (Vertexes == nullptr)) fault("vertex table and count disagree");
  if ((NumSectors == 0) != (Sectors == nullptr)) fault("sector table and count disagree");

  // A seltype of 0 skips the selection. For an unknown kind count stays 0, so every object in the
  // list is reported too.
  if (c.seltype != 0) {
    int count = 0;
    switch (c.seltype) {
      case KIND_THING: count = NumThings; break;
      case KIND_LINEDEF: count = NumLineDefs; break;
      case KIND_SIDEDEF: count = NumSideDefs; break;
      case KIND_VERTEX: count = NumVertexes; break;
      case KIND_SECTOR: count = NumSectors; break;
      default: fault("selection of unknown kind " + std::to_string(c.seltype));
    }
    std::set<int> seen;
    for (SelPtr cur = c.selection; cur; cur = cur->next) {
      if (cur->objnum < 0 || cur->objnum >= count)
        fault("selection holds " + std::to_string(cur->objnum) + ", out of range");
      if (!seen.insert(cur->objnum).second) fault("selection holds " + std::to_string(cur->objnum) + " twice");
    }
  }

  if (c.before) {
    // Only vertexes numbered past the old count are tested. The low three bits are 0 for multiples
    // of 8, negative ones included: 104 passes, 100 leaves 4.
    for (size_t i = c.before->vertexes.size(); i < now.vertexes.size(); i++)
      if ((now.vertexes[i].x & 7) || (now.vertexes[i].y & 7))
        fault("new vertex #" + std::to_string(i) + " at (" + std::to_string(now.vertexes[i].x) + ", " +
              std::to_string(now.vertexes[i].y) + ") is off the 8-unit grid");
    // Works one way only: MadeChanges may be set although nothing differs.
    if (!SameMap(now, *c.before) && !MadeChanges) fault("the level changed but MadeChanges is 0");
    if (c.keeps_sectors_closed && AllSectorsClosed(*c.before))
      for (const auto &entry : SideBalance(now))
        if (entry.second != 0)
          fault("sector " + std::to_string(entry.first.first) + " is open at vertex " +
                std::to_string(entry.first.second));
    // While MadeMapChanges is 0, old linedefs must keep their vertexes and sidedefs and old
    // vertexes their place. Linedef flags and sidedef contents may differ, and objects may be
    // added at the end.
    if (!MadeMapChanges) {
      const EditMap &b = *c.before;
      for (size_t i = 0; i < b.linedefs.size(); i++) {
        const LineDef &o = b.linedefs[i];
        if (i >= now.linedefs.size()) {
          fault("without MadeMapChanges linedef #" + std::to_string(i) + " is gone");
          break;
        }
        const LineDef &n = now.linedefs[i];
        if (n.start != o.start || n.end != o.end || n.sidedef1 != o.sidedef1 || n.sidedef2 != o.sidedef2)
          fault("without MadeMapChanges linedef #" + std::to_string(i) + " changed its vertices or sidedefs");
      }
      for (size_t i = 0; i < b.vertexes.size(); i++) {
        if (i >= now.vertexes.size()) {
          fault("without MadeMapChanges vertex #" + std::to_string(i) + " is gone");
          break;
        }
        if (now.vertexes[i].x != b.vertexes[i].x || now.vertexes[i].y != b.vertexes[i].y)
          fault("without MadeMapChanges vertex #" + std::to_string(i) + " moved");
      }
      if (now.sidedefs.size() < b.sidedefs.size()) fault("without MadeMapChanges sidedefs were lost");
      if (now.sectors.size() < b.sectors.size()) fault("without MadeMapChanges sectors were lost");
    }
  }
  return faults;
}

namespace {

template <typename Record>
std::string RecordBytes(const std::vector<Record> &records) {
  return std::string(reinterpret_cast<const char *>(records.data()), records.size() * sizeof(Record));
}

}  // namespace

void WriteMapPatch(const std::string &path, const EditMap &map, const char *marker) {
  WadBuilder patch("PWAD");
  // ReadBspLevel looks for the lumps among the ten entries after the marker, and there are exactly
  // ten here. SEGS, SSECTORS, NODES, REJECT and BLOCKMAP are added without data.
  patch.Add(marker)
      .Add("THINGS", RecordBytes(map.things))
      .Add("LINEDEFS", RecordBytes(map.linedefs))
      .Add("SIDEDEFS", RecordBytes(map.sidedefs))
      .Add("VERTEXES", RecordBytes(map.vertexes))
      .Add("SEGS")
      .Add("SSECTORS")
      .Add("NODES")
      .Add("SECTORS", RecordBytes(map.sectors))
      .Add("REJECT")
      .Add("BLOCKMAP");
  patch.Write(path);
}
