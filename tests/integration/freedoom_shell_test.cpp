// The shell's WAD commands on Debian's freedoom1.wad.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "wad_builder.h"

namespace {

struct Entry {
  int32_t start, size;
  std::string name;
};

int32_t Get32(const std::string &b, size_t at) {
  return (int32_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 | (uint32_t)(uint8_t)b[at + 3] << 24);
}

std::vector<Entry> DirectoryOf(const std::string &wad) {
  std::vector<Entry> dir;
  int32_t count = Get32(wad, 4), offset = Get32(wad, 8);
  for (int32_t i = 0; i < count; i++) {
    size_t at = (size_t)offset + 16 * (size_t)i;
    std::string name = wad.substr(at + 8, 8);
    name = name.substr(0, strnlen(name.c_str(), 8));
    dir.push_back({Get32(wad, at), Get32(wad, at + 4), name});
  }
  return dir;
}

class FreedoomShellTest : public testing::Test {
 protected:
  void SetUp() override {
    iwad_path = Freedoom1Path();
    if (iwad_path.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
    dir = MakeScratchDir();
    iwad = ReadFileBytes(iwad_path);
  }
  void TearDown() override {
    if (!dir.empty()) (void)!system(("rm -rf '" + dir + "'").c_str());
  }
  RunResult Shell(const std::string &input, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"-w", iwad_path};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = RunProgram("zelh", args, input, dir);
    EXPECT_EQ(r.exit_code, 0) << r.output.substr(0, 2000);
    return r;
  }
  std::string iwad_path, dir, iwad;
};

TEST_F(FreedoomShellTest, MasterListsEveryEntry) {
  RunResult r = Shell("m\n");
  std::vector<Entry> entries = DirectoryOf(iwad);
  ASSERT_EQ(entries.size(), 3081u);
  size_t head = r.output.find("NAME____  FILE________________  SIZE__  START____\n");
  ASSERT_NE(head, std::string::npos);
  size_t pos = r.output.find('\n', head) + 1;
  for (const Entry &e : entries) {
    char line[128];
    snprintf(line, sizeof line, "%-8s  %-20s  %6ld  x%08lx\n", e.name.c_str(), iwad_path.c_str(), (long)e.size,
             (unsigned long)(uint32_t)e.start);
    ASSERT_EQ(r.output.compare(pos, strlen(line), line), 0) << e.name;
    pos += strlen(line);
  }
}

TEST_F(FreedoomShellTest, BuildWithAPatchMatchesTheMasterDirectory) {
  WadBuilder patch;
  patch.Add("E1M1");
  const char *lumps[] = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                         "SSECTORS", "NODES",  "SECTORS",  "REJECT",   "BLOCKMAP"};
  for (const char *l : lumps) patch.Add(l, std::string("patched ") + l);
  patch.Add("ZELNEW", "a lump the main WAD lacks");
  patch.Add("PLAYPAL", std::string(768 * 14, 'p'));
  patch.Write(dir + "/PATCH.WAD");

  RunResult r = Shell("b built\n", {"-pw", "PATCH.WAD"});
  ASSERT_NE(r.output.find("Building a new Main Wad file \"BUILT.WAD\""), std::string::npos);
  std::string built = ReadFileBytes(dir + "/BUILT.WAD");
  ASSERT_EQ(built.substr(0, 4), "IWAD");
  std::vector<Entry> out = DirectoryOf(built);
  std::vector<Entry> main = DirectoryOf(iwad);
  ASSERT_EQ(out.size(), main.size() + 1);

  // Expected master directory: main entries in order, E1M1's lumps and
  // PLAYPAL from the patch, the new entry at the end.
  std::string patch_bytes = ReadFileBytes(dir + "/PATCH.WAD");
  std::vector<Entry> pdir = DirectoryOf(patch_bytes);
  int32_t offset = 12;
  for (size_t i = 0; i < out.size(); i++) {
    std::string data;
    std::string name;
    int32_t src_start;
    if (i < main.size()) {
      name = main[i].name;
      const std::string *src = &iwad;
      Entry e = main[i];
      if (i <= 10) e = pdir[i], src = &patch_bytes;                        // E1M1 and its lumps
      if (name == "PLAYPAL") e = pdir[12], src = &patch_bytes;
      data = src->substr(e.start, e.size);
      src_start = e.start;
    } else {
      name = "ZELNEW";
      data = "a lump the main WAD lacks";
      src_start = pdir[11].start;
    }
    ASSERT_EQ(out[i].name, name) << i;
    ASSERT_EQ(out[i].size, (int32_t)data.size()) << name;
    ASSERT_EQ(out[i].start, src_start == 0 ? 0 : offset) << name;
    ASSERT_EQ(built.substr(offset, data.size()), data) << name;
    offset += (int32_t)data.size();
  }
  EXPECT_EQ(Get32(built, 8), offset);
}

TEST_F(FreedoomShellTest, ListDumpSaveExtractInsertGroupAndRead) {
  WadBuilder a;
  a.Add("ZELA", "first patch");
  a.Write(dir + "/A.WAD");
  WriteFileBytes(dir + "/raw.lmp", "raw lump data");
  std::string input = "l " + iwad_path + " list.txt\n" + "d playpal\n" + "s playpal pal.wad\n" +
                      "x colormap colormap.lmp\n" + "i raw.lmp zelraw\n" + "r zelraw\n" + "r a\n" + "g grouped\n" +
                      "w\n";
  RunResult r = Shell(input);

  // L: every entry of the file's own directory with start and end.
  std::string listing = ReadFileBytes(dir + "/LIST.TXT");
  std::vector<Entry> entries = DirectoryOf(iwad);
  for (size_t i : {(size_t)0, entries.size() / 2, entries.size() - 1}) {
    char line[96];
    snprintf(line, sizeof line, "%-8s  %6ld  x%08lx  x%08lx\n", entries[i].name.c_str(), (long)entries[i].size,
             (unsigned long)entries[i].start, (unsigned long)(entries[i].start + entries[i].size - 1));
    EXPECT_NE(listing.find(line), std::string::npos) << line;
  }

  // D: PLAYPAL's first line of bytes.
  const Entry *playpal = nullptr, *colormap = nullptr;
  for (const Entry &e : entries) {
    if (e.name == "PLAYPAL" && !playpal) playpal = &e;
    if (e.name == "COLORMAP" && !colormap) colormap = &e;
  }
  ASSERT_TRUE(playpal && colormap);
  char first[80];
  const unsigned char *p = (const unsigned char *)iwad.data() + playpal->start;
  int n = snprintf(first, sizeof first, "0000: ");
  for (int i = 0; i < 16; i++) n += snprintf(first + n, sizeof first - n, " %02X", p[i]);
  EXPECT_NE(r.output.find(std::string("Contents of entry PLAYPAL (size = 10752 bytes):\n") + first), std::string::npos);

  // S and X: the entry's data, with and without the one-entry header.
  EXPECT_EQ(ReadFileBytes(dir + "/PAL.WAD"), "PWAD" + Le32(1) + Le32(12) + Le32(28) + Le32(playpal->size) +
                                                 Name8("PLAYPAL") + iwad.substr(playpal->start, playpal->size));
  EXPECT_EQ(ReadFileBytes(dir + "/COLORMAP.LMP"), iwad.substr(colormap->start, colormap->size));

  // I, R and G: the raw file became ZELRAW.WAD, was read as a patch, and the
  // group holds what both patches add.
  EXPECT_NE(r.output.find("Loading patch WAD file: ZELRAW.WAD...\n   [Adding new entry ZELRAW]\n"), std::string::npos);
  EXPECT_NE(r.output.find("ZELRAW.WAD            PWAD  (Patch wad file for ZELRAW)\n"), std::string::npos);
  std::string group = ReadFileBytes(dir + "/GROUPED.WAD");
  std::vector<Entry> gdir = DirectoryOf(group);
  ASSERT_EQ(gdir.size(), 2u);
  EXPECT_EQ(gdir[0].name, "ZELRAW");
  EXPECT_EQ(group.substr(gdir[0].start, gdir[0].size), "raw lump data");
  EXPECT_EQ(gdir[1].name, "ZELA");
  EXPECT_EQ(group.substr(gdir[1].start, gdir[1].size), "first patch");
}

}  // namespace
