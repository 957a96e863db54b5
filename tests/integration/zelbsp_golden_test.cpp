// zelbsp's output for every Freedoom level, as it is and with the map scaled
// up, against a checked-in table of file hashes. The builder's partitions,
// splits, numbering and rounding are all part of the output, so any change
// of the node builder that alters one byte of one level shows here.
//
// The tables hold on any number of threads: they are checked with the
// builder on one thread, on four and on fifteen. freedoom2.wad's levels
// have a table of their own.
//
// ZEL_UPDATE_EXPECTED=1 rewrites the table after a deliberate change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "wad_builder.h"

namespace {

const char kTable[] = ZEL_SOURCE_DIR "/tests/data/zelbsp_golden_hashes.txt";
const char kTable2[] = ZEL_SOURCE_DIR "/tests/data/zelbsp_golden_hashes_freedoom2.txt";
const char *const kLumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                              "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

uint64_t Fnv1a64(const std::string &data) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : data) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string Hex(uint64_t v) {
  char buf[17];
  snprintf(buf, sizeof buf, "%016llx", (unsigned long long)v);
  return buf;
}

int32_t Get32(const std::string &d, size_t at) {
  uint32_t v;
  memcpy(&v, d.data() + at, 4);
  return (int32_t)v;
}

struct Lump {
  std::string name, data;
};

// The level's ten lumps from a WAD's bytes; empty when it is not there.
std::vector<Lump> LevelLumps(const std::string &wad, const std::string &marker) {
  const int32_t count = Get32(wad, 4), dir = Get32(wad, 8);
  for (int32_t i = 0; i + 10 < count; i++) {
    if (std::string(wad.data() + dir + 16 * i + 8, strnlen(wad.data() + dir + 16 * i + 8, 8)) != marker) continue;
    std::vector<Lump> lumps;
    for (int32_t k = 1; k <= 10; k++) {
      size_t e = dir + 16 * (i + k);
      lumps.push_back({std::string(wad.data() + e + 8, strnlen(wad.data() + e + 8, 8)),
                       wad.substr(Get32(wad, e), Get32(wad, e + 4))});
    }
    return lumps;
  }
  return {};
}

// How a level's map is stretched: x and y multiplied by these.
struct Scale {
  int x, y;
  std::string Name() const { return x == y ? "x" + std::to_string(x) : std::to_string(x) + "x" + std::to_string(y); }
};

// Multiplies the 16-bit x, y pairs at the start of each record of a lump;
// false when a coordinate would leave the 16-bit range.
bool ScaleRecords(std::string &lump, size_t record, Scale scale) {
  for (size_t at = 0; at + record <= lump.size(); at += record) {
    for (size_t k = 0; k < 4; k += 2) {
      int16_t v;
      memcpy(&v, lump.data() + at + k, 2);
      int32_t scaled = v * (k == 0 ? scale.x : scale.y);
      if (scaled < -32768 || scaled > 32767) return false;
      int16_t out = (int16_t)scaled;
      memcpy(&lump[at + k], &out, 2);
    }
  }
  return true;
}

std::vector<std::string> Levels() {
  std::vector<std::string> levels;
  for (int e = 1; e <= 4; e++)
    for (int m = 1; m <= 9; m++) levels.push_back("E" + std::to_string(e) + "M" + std::to_string(m));
  return levels;
}

std::vector<std::string> MapLevels() {
  std::vector<std::string> levels;
  for (int m = 1; m <= 32; m++) levels.push_back((m < 10 ? "MAP0" : "MAP") + std::to_string(m));
  return levels;
}

// "E1M1 x4" -> hash, as the table holds them.
std::map<std::string, std::string> ReadTable(const char *path) {
  std::map<std::string, std::string> table;
  std::ifstream in(path);
  std::string level, scale, hash;
  while (in >> level >> scale >> hash) table[level + " " + scale] = hash;
  return table;
}

// Builds every level at each scale (vertices and things multiplied) and
// returns the hashes of the output files, keyed as the table is. A level
// that would leave the 16-bit range at a scale, or whose blockmap grows past
// what the lump can address, has no entry for that scale. zelbsp runs with
// ZEL_THREADS=threads.
std::map<std::string, std::string> BuildAll(const std::string &wad, const std::vector<std::string> &markers,
                                            const std::vector<Scale> &scales, int threads) {
  const std::string main = ReadFileBytes(wad);
  std::string dir = MakeScratchDir();
  std::map<std::string, std::string> hashes;
  for (const std::string &marker : markers) {
    std::vector<Lump> lumps = LevelLumps(main, marker);
    EXPECT_EQ(lumps.size(), 10u) << marker;
    if (lumps.size() != 10) continue;
    for (Scale scale : scales) {
      std::string key = marker + " " + scale.Name();
      SCOPED_TRACE(key);
      std::vector<Lump> level = lumps;
      bool fits = true;
      for (Lump &l : level) {
        if (l.name == "VERTEXES") fits = fits && ScaleRecords(l.data, 4, scale);
        if (l.name == "THINGS") fits = fits && ScaleRecords(l.data, 10, scale);
      }
      if (!fits) continue;
      WadBuilder w("IWAD");
      w.Add(marker);
      for (size_t k = 0; k < 10; k++) {
        EXPECT_EQ(level[k].name, kLumps[k]);
        w.Add(level[k].name, level[k].data);
      }
      w.Write(dir + "/LEVEL.WAD");
      remove((dir + "/OUT.WAD").c_str());
      RunResult r = RunProgram("zelbsp", {"-w", "LEVEL.WAD", marker, "OUT.WAD"}, "", dir,
                               {"ZEL_THREADS=" + std::to_string(threads)});
      if (r.exit_code != 0 && r.output.find("the blockmap is too large") != std::string::npos) continue;
      EXPECT_EQ(r.exit_code, 0) << r.output;
      std::string out = ReadFileBytes(dir + "/OUT.WAD");
      EXPECT_FALSE(out.empty());
      if (r.exit_code == 0 && !out.empty()) hashes[key] = Hex(Fnv1a64(out));
    }
  }
  return hashes;
}

TEST(ZelbspGoldenTest, HashOfAKnownStringIsTheReferenceValue) {
  // The published FNV-1a 64 values, so that the table means what it says.
  EXPECT_EQ(Hex(Fnv1a64("")), "cbf29ce484222325");
  EXPECT_EQ(Hex(Fnv1a64("a")), "af63dc4c8601ec8c");
  EXPECT_EQ(Hex(Fnv1a64("foobar")), "85944171f73967e8");
}

// Rewrites the table from the one-thread build when asked, then compares:
// every entry built with its hash, nothing built that the table lacks, and
// as many unscaled levels as the WAD holds. Returns the table.
std::map<std::string, std::string> CheckAgainstTable(const std::map<std::string, std::string> &built, const char *table,
                                                     int threads, int levels) {
  if (getenv("ZEL_UPDATE_EXPECTED") && threads == 1) {
    std::ofstream out(table);
    for (const auto &[key, hash] : built) out << key << " " << hash << "\n";
  }
  std::map<std::string, std::string> expected = ReadTable(table);
  EXPECT_FALSE(expected.empty()) << "missing " << table;
  for (const auto &[key, hash] : expected) {
    auto it = built.find(key);
    if (it == built.end()) {
      ADD_FAILURE() << key << " was not built";
      continue;
    }
    EXPECT_EQ(it->second, hash) << key << ": zelbsp's output changed";
  }
  for (const auto &[key, hash] : built) EXPECT_TRUE(expected.count(key)) << key << " is not in " << table;
  int unscaled = 0;
  for (const auto &[key, hash] : expected) unscaled += key.find(" x1") != std::string::npos;
  EXPECT_EQ(unscaled, levels);
  return expected;
}

class ZelbspGoldenOnThreads : public testing::TestWithParam<int> {};

TEST_P(ZelbspGoldenOnThreads, EveryFreedoomLevelAsItIsAndScaledUpGivesTheCheckedInFile) {
  if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  // Stretched maps put the segs' extent past the range in which the cross
  // products of any two of them fit in 31 bits.
  std::map<std::string, std::string> built =
      BuildAll(Freedoom1Path(), Levels(), {{1, 1}, {4, 4}, {8, 1}, {1, 8}, {3, 5}}, GetParam());
  // Every unscaled level is in the table, and so are scaled ones.
  EXPECT_GT(CheckAgainstTable(built, kTable, GetParam(), 36).size(), 36u);
}

TEST_P(ZelbspGoldenOnThreads, EveryFreedoom2LevelAsItIsAndScaledUpGivesTheCheckedInFile) {
  if (Freedoom2Path().empty()) GTEST_SKIP() << "freedoom2.wad is not installed";
  std::map<std::string, std::string> built = BuildAll(Freedoom2Path(), MapLevels(), {{1, 1}, {4, 4}}, GetParam());
  EXPECT_GT(CheckAgainstTable(built, kTable2, GetParam(), 32).size(), 32u);
}

INSTANTIATE_TEST_SUITE_P(Threads, ZelbspGoldenOnThreads, testing::Values(1, 4, 15),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

}  // namespace
