// Small levels built in memory for the tests of loading, saving, swapping
// and the fuzz-like damaged-level cases.
#ifndef ZEL_TESTS_LEVEL_FIXTURE_H
#define ZEL_TESTS_LEVEL_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "edit_maps.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/swapmem.h"
#include "wad_builder.h"
#include "zel_fixture.h"

// The lumps of one level; the node lumps are opaque bytes.
struct LevelSpec {
  std::vector<Thing> things;
  std::vector<LineDef> linedefs;
  std::vector<SideDef> sidedefs;
  std::vector<Vertex> vertexes;
  std::vector<Sector> sectors;
  std::string segs = "SEGS-bytes--", ssectors = "SSEC", nodes = std::string(28, 'N');
  std::string reject = "R", blockmap = "BLOCKMAP-bytes";
};

template <typename Record>
std::string RecordBytes(const std::vector<Record> &records) {
  return std::string(reinterpret_cast<const char *>(records.data()), records.size() * sizeof(Record));
}

// A square room of four linedefs. Vertex 0 is used by no linedef, so loading
// drops it and renumbers the others; vertex 5 (unused, at the end) too.
inline LevelSpec RoomWithUnusedVertexes() {
  LevelSpec l;
  l.vertexes = {{9999, 9999}, {0, 0}, {256, 0}, {256, 128}, {0, 128}, {-5000, 7000}};
  for (int16_t i = 0; i < 4; i++)
    l.linedefs.push_back(LineDef{int16_t(1 + i), int16_t(1 + (i + 1) % 4), 1, 0, 0, i, -1});
  for (int16_t i = 0; i < 4; i++) l.sidedefs.push_back(EditSide(0));
  l.sectors = {EditSector(0, 128)};
  l.things = {Thing{64, 64, 90, 1, 7}, Thing{128, 32, 0, 3004, 12}};
  return l;
}

// The same room with only its used vertices: nothing is renumbered.
inline LevelSpec Room() {
  LevelSpec l = RoomWithUnusedVertexes();
  l.vertexes.erase(l.vertexes.begin());
  l.vertexes.pop_back();
  for (LineDef &ld : l.linedefs) {
    ld.start--;
    ld.end--;
  }
  return l;
}

inline void AddLevel(WadBuilder &wad, const std::string &marker, const LevelSpec &l) {
  wad.Add(marker)
      .Add("THINGS", RecordBytes(l.things))
      .Add("LINEDEFS", RecordBytes(l.linedefs))
      .Add("SIDEDEFS", RecordBytes(l.sidedefs))
      .Add("VERTEXES", RecordBytes(l.vertexes))
      .Add("SEGS", l.segs)
      .Add("SSECTORS", l.ssectors)
      .Add("NODES", l.nodes)
      .Add("SECTORS", RecordBytes(l.sectors))
      .Add("REJECT", l.reject)
      .Add("BLOCKMAP", l.blockmap);
}

// Lump data of a written WAD file by name (the first of that name).
inline std::string LumpOf(const std::string &file, const std::string &name) {
  std::string bytes = ReadFileBytes(file);
  auto le32 = [&](size_t at) {
    return (int32_t)((uint8_t)bytes[at] | (uint8_t)bytes[at + 1] << 8 | (uint8_t)bytes[at + 2] << 16 |
                     (uint32_t)(uint8_t)bytes[at + 3] << 24);
  };
  int32_t count = le32(4), dir = le32(8);
  for (int32_t n = 0; n < count; n++) {
    size_t e = (size_t)dir + 16 * (size_t)n;
    if (bytes.compare(e + 8, 8, Name8(name)) == 0) return bytes.substr(le32(e), le32(e + 4));
  }
  return "<no lump " + name + ">";
}

// The tables of the loaded level as bytes, for comparing loads.
inline std::string TableBytes() {
  ObjectsNeeded(KIND_THING, KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, 0);
  std::string out;
  out.append(reinterpret_cast<const char *>(Things), NumThings * sizeof(Thing));
  out.append(reinterpret_cast<const char *>(LineDefs), NumLineDefs * sizeof(LineDef));
  out.append(reinterpret_cast<const char *>(SideDefs), NumSideDefs * sizeof(SideDef));
  out.append(reinterpret_cast<const char *>(Vertexes), NumVertexes * sizeof(Vertex));
  out.append(reinterpret_cast<const char *>(Sectors), NumSectors * sizeof(Sector));
  ObjectsNeeded(0);
  return out;
}

// Program state reset, plus the level, the swapper and the heap budget.
class LevelTest : public ZelTest {
 protected:
  void SetUp() override {
    ZelTest::SetUp();
    InitSwap();
    MadeChanges = MadeMapChanges = 0;
  }
  void TearDown() override {
    SetHeapBudget(0);
    ForgetLevelData();
    Level = nullptr;
    MadeChanges = MadeMapChanges = 0;
    ZelTest::TearDown();
  }
  // Writes MAIN.WAD holding the level as E1M1 (and anything added) and opens it.
  void OpenMainWith(const LevelSpec &l, const std::string &marker = "E1M1") {
    WadBuilder main("IWAD");
    main.Add("MAINDATA", "main");
    AddLevel(main, marker, l);
    main.Write("MAIN.WAD");
    CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  }
};

#endif
