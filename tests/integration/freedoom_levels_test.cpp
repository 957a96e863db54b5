// Every level of Freedoom's main WAD loads as its lumps say, saves without a
// rebuild into a PWAD whose node lumps are the originals, and loads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "level/levels.h"
#include "edit/editorsave.h"
#include "level/swapmem.h"
#include "wad_builder.h"
#include "wad/levelnames.h"
#include "wad/wads.h"
#include "zel_fixture.h"

namespace {

// The order is that of the directory entries after a level marker, and the test indexes its raw
// and written lumps by these positions: 0 is THINGS, 3 VERTEXES, 7 SECTORS. Moving a name would
// shift the checks to other lumps.
const char *const kLumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                              "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

// The casts to uint8_t keep a byte of 0x80 or more from sign-extending over its neighbours. There
// is no bounds check: the caller must have four bytes from at.
int32_t Le32At(const std::string &b, size_t at) {
  return (int32_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 |
                   (uint32_t)(uint8_t)b[at + 3] << 24);
}
int16_t Le16At(const std::string &b, size_t at) { return (int16_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8); }

// The ten lumps after a level's marker, read straight from the file.
std::vector<std::string> RawLevelLumps(const std::string &wad, const std::string &marker) {
  std::string bytes = ReadFileBytes(wad);
  int32_t count = Le32At(bytes, 4), dir = Le32At(bytes, 8);
  // A directory entry is 16 bytes: offset, size, then the name at byte 8. The bound passes over a
  // marker with fewer than ten entries after it, so the inner loop stays inside the directory. The
  // first match wins.
  for (int32_t n = 0; n + 10 < count; n++) {
    if (bytes.compare(dir + 16 * n + 8, 8, Name8(marker)) != 0) continue;
    std::vector<std::string> lumps;
    for (int k = 1; k <= 10; k++) {
      size_t e = dir + 16 * (size_t)(n + k);
      // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
      EXPECT_EQ(bytes.compare(e + 8, 8, Name8(kLumps[k - 1])), 0);
      lumps.push_back(bytes.substr(Le32At(bytes, e), Le32At(bytes, e + 4)));
    }
    return lumps;
  }
  return {};
}

std::string Table(const void *table, size_t bytes) { return std::string(static_cast<const char *>(table), bytes); }

// The tables are joined in the order that expected_tables uses. Comparing raw bytes works only
// while the structs have the packed layout and byte order of the lumps.
std::string LoadedTables() {
  ObjectsNeeded(KIND_THING, KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, 0);
  return Table(Things, NumThings * sizeof(Thing)) + Table(LineDefs, NumLineDefs * sizeof(LineDef)) +
         Table(SideDefs, NumSideDefs * sizeof(SideDef)) + Table(Vertexes, NumVertexes * sizeof(Vertex)) +
         Table(Sectors, NumSectors * sizeof(Sector));
}

class FreedoomLevelModelTest : public ZelTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ZelTest::SetUp();
    bool doom2 = GetParam().compare(0, 3, "MAP") == 0;
    iwad = doom2 ? Freedoom2Path() : Freedoom1Path();
    if (iwad.empty()) GTEST_SKIP() << (doom2 ? "freedoom2.wad" : "freedoom1.wad") << " is not installed";
    InitSwap();
  }
  // gtest runs this even when SetUp skipped the test, so it must also work with no level loaded.
  void TearDown() override {
    ForgetLevelData();
    Level = nullptr;
    ZelTest::TearDown();
  }
  std::string iwad;
};

TEST_P(FreedoomLevelModelTest, LoadsSavesAndLoadsBack) {
  const std::string marker = GetParam();
  int16_t episode = 0, mission = 0;
  ASSERT_TRUE(ParseLevelName(marker.c_str(), &episode, &mission));
  std::vector<std::string> raw = RawLevelLumps(iwad, marker);
  ASSERT_EQ(raw.size(), 10u);

  CapturedOutput([&] { OpenMainWad(iwad.c_str()); });
  ReadLevelData(episode, mission);
  // The divisors are the record sizes in bytes. Vertices are counted separately below, since the
  // loader keeps only those in use.
  EXPECT_EQ(NumThings, (int)(raw[0].size() / 10));
  EXPECT_EQ(NumLineDefs, (int)(raw[1].size() / 14));
  EXPECT_EQ(NumSideDefs, (int)(raw[2].size() / 30));
  EXPECT_EQ(NumSectors, (int)(raw[7].size() / 26));

  // Exactly the vertices that linedefs use, in file order, renumbered densely.
  std::set<int> used;
  for (size_t at = 0; at + 14 <= raw[1].size(); at += 14) {
    used.insert(Le16At(raw[1], at));
    used.insert(Le16At(raw[1], at + 2));
  }
  std::string used_vertexes;
  std::vector<int> renumber(raw[3].size() / 4, -1);
  // The set iterates upwards, which gives file order, and the new number is taken before the
  // vertex is appended. With vertices 0, 2 and 5 in use, 0 stays 0, 2 becomes 1 and 5 becomes 2.
  for (int v : used) {
    renumber[v] = (int)used_vertexes.size() / 4;
    used_vertexes += raw[3].substr(4 * v, 4);
  }
  std::string linedefs = raw[1];
  for (size_t at = 0; at + 14 <= linedefs.size(); at += 14)
    for (size_t field : {at, at + 2}) {
      int16_t v = (int16_t)renumber[Le16At(linedefs, field)];
      linedefs[field] = (char)(v & 0xff);
      linedefs[field + 1] = (char)((v >> 8) & 0xff);
    }
  EXPECT_EQ(NumVertexes, (int)used.size());
  const std::string expected_tables = raw[0] + linedefs + raw[2] + used_vertexes + raw[7];
  EXPECT_EQ(LoadedTables(), expected_tables);

  // Saving without a structural change keeps every node lump as it was.
  ASSERT_EQ(MadeMapChanges, 0) << "no Freedoom level needs its vertices renumbered";
  std::string saved = marker + ".WAD";
  // Starts as a failure value, so only a 0 assigned from the save can pass.
  int16_t result = 1;
  CapturedOutput([&] { result = SaveLevelData(episode, mission, saved.c_str()); });
  ASSERT_EQ(result, 0);
  std::vector<std::string> written = RawLevelLumps(saved, marker);
  ASSERT_EQ(written.size(), 10u);
  // VERTEXES is compared whole, including vertices that no linedef uses, although the loaded table
  // leaves those out.
  for (int n : {3, 4, 5, 6, 8, 9}) EXPECT_EQ(written[n], raw[n]) << kLumps[n];
  if (used_vertexes == raw[3]) {
    for (int n : {0, 1, 2, 7}) EXPECT_EQ(written[n], raw[n]) << kLumps[n];
  }
  // used_vertexes stands in for written[3], which may hold more vertices than the table.
  EXPECT_EQ(written[0] + written[1] + written[2] + used_vertexes + written[7], expected_tables);

  // The written file as a patch over the main WAD gives the same tables.
  ForgetLevelData();
  CloseWadFiles();
  CapturedOutput([&] {
    OpenMainWad(iwad.c_str());
    OpenPatchWad(saved.c_str());
    CloseUnusedWadFiles();
  });
  ReadLevelData(episode, mission);
  // The main WAD holds the same level, so equal tables alone would not show that the patch was the
  // one read.
  EXPECT_STREQ(Level->wadfile->filename, saved.c_str());
  EXPECT_EQ(LoadedTables(), expected_tables);
}

std::vector<std::string> AllLevels() {
  std::vector<std::string> levels;
  for (char e = '1'; e <= '4'; e++)
    for (char m = '1'; m <= '9'; m++) levels.push_back(std::string("E") + e + "M" + m);
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Freedoom1Levels, FreedoomLevelModelTest, testing::ValuesIn(AllLevels()),
                         [](const testing::TestParamInfo<std::string> &info) { return info.param; });

std::vector<std::string> AllMaps() {
  std::vector<std::string> maps;
  char name[8];
  // The comma expression formats the name first and then yields it, so push_back copies the fresh
  // text.
  for (int n = 1; n <= 32; n++) maps.push_back((snprintf(name, sizeof name, "MAP%02d", n), name));
  return maps;
}

INSTANTIATE_TEST_SUITE_P(Freedoom2Levels, FreedoomLevelModelTest, testing::ValuesIn(AllMaps()),
                         [](const testing::TestParamInfo<std::string> &info) { return info.param; });

}  // namespace
