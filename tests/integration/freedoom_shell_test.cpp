// The shell's WAD commands on Debian's freedoom1.wad.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "freedoom_fixture.h"
#include "wad_builder.h"
#include "wad_reader.h"

namespace {

// Feeds command lines to the zelh shell with Freedoom's main WAD loaded, then checks both the
// printed text and the files the commands leave in the scratch directory. The expected values are
// not stored: they are worked out by parsing the same WAD, or the small patches each test builds,
// with the test's own directory reader. Patch files must be written before the shell starts, since
// each run gets its whole input at once. The tests share nothing but the fixture's WAD path, bytes
// and directory.
class FreedoomShellTest : public FreedoomTest {
 protected:
  RunResult Shell(const std::string &input, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"-w", iwad_path};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = RunProgram("zelh", args, input, dir);
    // EXPECT, not ASSERT, because gtest's fatal assertions can only be used in functions returning
    // void; a caller therefore goes on with the output of a failed run.
    EXPECT_EQ(r.exit_code, 0) << r.output.substr(0, 2000);
    return r;
  }
};

TEST_F(FreedoomShellTest, MasterListsEveryEntry) {
  RunResult r = Shell("m\n");
  std::vector<WadEntry> entries = WadDirectory(iwad);
  ASSERT_EQ(entries.size(), 3081u);
  size_t head = r.output.find("NAME____  FILE________________  SIZE__  START____\n");
  ASSERT_NE(head, std::string::npos);
  // The search from head meets the newline that ends the header, so pos is the first character of
  // the first entry's line.
  size_t pos = r.output.find('\n', head) + 1;
  for (const WadEntry &e : entries) {
    char line[128];
    // Going through uint32_t keeps the start at eight hex digits; a negative value widened
    // straight to a 64-bit unsigned long would print sixteen.
    snprintf(line, sizeof line, "%-8s  %-20s  %6ld  x%08lx\n", e.name.c_str(), iwad_path.c_str(), (long)e.size,
             (unsigned long)(uint32_t)e.start);
    // Comparing at pos, rather than searching, also proves the order and that nothing is printed
    // between entries.
    ASSERT_EQ(r.output.compare(pos, strlen(line), line), 0) << e.name;
    pos += strlen(line);
  }
}

TEST_F(FreedoomShellTest, BuildWithAPatchMatchesTheMasterDirectory) {
  WadBuilder patch;
  patch.Add("E1M1");
  const char *lumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                         "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};
  for (const char *l : lumps) patch.Add(l, std::string("patched ") + l);
  patch.Add("ZELNEW", "a lump the main WAD lacks");
  // Same size as the main WAD's PLAYPAL, 14 * 768 = 10752 bytes. In the patch's directory E1M1 is
  // entry 0, its lumps 1 to 10, ZELNEW 11 and this one 12; the indexes below depend on that order.
  patch.Add("PLAYPAL", std::string(768 * 14, 'p'));
  patch.Write(dir + "/PATCH.WAD");

  RunResult r = Shell("b built\n", {"-pw", "PATCH.WAD"});
  ASSERT_NE(r.output.find("Building a new Main Wad file \"built.wad\""), std::string::npos);
  std::string built = ReadFileBytes(dir + "/built.wad");
  ASSERT_EQ(built.substr(0, 4), "IWAD");
  std::vector<WadEntry> out = WadDirectory(built);
  std::vector<WadEntry> main = WadDirectory(iwad);
  ASSERT_EQ(out.size(), main.size() + 1);

  // Expected master directory: main entries in order, E1M1's lumps and
  // PLAYPAL from the patch, the new entry at the end.
  std::string patch_bytes = ReadFileBytes(dir + "/PATCH.WAD");
  std::vector<WadEntry> pdir = WadDirectory(patch_bytes);
  // Data begins right after the 12-byte WAD header.
  int32_t offset = 12;
  for (size_t i = 0; i < out.size(); i++) {
    std::string data;
    std::string name;
    int32_t src_start;
    if (i < main.size()) {
      name = main[i].name;
      const std::string *src = &iwad;
      WadEntry e = main[i];
      // Relies on the main WAD opening with E1M1 and its ten lumps in the patch's order, so that
      // one index serves both directories.
      if (i <= 10) e = pdir[i], src = &patch_bytes;  // E1M1 and its lumps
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
    // An entry whose source start is 0 must keep 0 instead of getting the running offset.
    ASSERT_EQ(out[i].start, src_start == 0 ? 0 : offset) << name;
    ASSERT_EQ(built.substr(offset, data.size()), data) << name;
    offset += (int32_t)data.size();
  }
  // The header's directory offset equals the end of the last lump, so the directory follows the
  // data without a gap.
  EXPECT_EQ(Get32(built, 8), offset);
}

TEST_F(FreedoomShellTest, ListDumpSaveExtractInsertGroupAndRead) {
  WadBuilder a;
  a.Add("ZELA", "first patch");
  a.Write(dir + "/A.WAD");
  WriteFileBytes(dir + "/raw.lmp", "raw lump data");
  // Order matters: i creates the WAD that the first r loads, and both r commands must come before
  // g. ZELRAW is read before ZELA, which is the order expected in the group.
  std::string input = "l " + iwad_path + " list.txt\n" + "d playpal\n" + "s playpal pal.wad\n" +
                      "x colormap colormap.lmp\n" + "i raw.lmp zelraw\n" + "r zelraw\n" + "r a\n" + "g grouped\n" +
                      "w\n";
  RunResult r = Shell(input);

  // L: every entry of the file's own directory with start and end.
  std::string listing = ReadFileBytes(dir + "/list.txt");
  std::vector<WadEntry> entries = WadDirectory(iwad);
  for (size_t i : {(size_t)0, entries.size() / 2, entries.size() - 1}) {
    char line[96];
    snprintf(line, sizeof line, "%-8s  %6ld  x%08lx  x%08lx\n", entries[i].name.c_str(), (long)entries[i].size,
             (unsigned long)entries[i].start, (unsigned long)(entries[i].start + entries[i].size - 1));
    EXPECT_NE(listing.find(line), std::string::npos) << line;
  }

  // D: PLAYPAL's first line of bytes.
  const WadEntry *playpal = nullptr, *colormap = nullptr;
  for (const WadEntry &e : entries) {
    if (e.name == "PLAYPAL" && !playpal) playpal = &e;
    if (e.name == "COLORMAP" && !colormap) colormap = &e;
  }
  // Both pointers are dereferenced below, so a missing entry has to stop the test here.
  ASSERT_TRUE(playpal && colormap);
  char first[80];
  // Unsigned, so that a byte such as 0xFF prints as FF and not sign-extended.
  const unsigned char *p = (const unsigned char *)iwad.data() + playpal->start;
  int n = snprintf(first, sizeof first, "0000: ");
  for (int i = 0; i < 16; i++) n += snprintf(first + n, sizeof first - n, " %02X", p[i]);
  EXPECT_NE(r.output.find(std::string("Contents of entry PLAYPAL (size = 10752 bytes):\n") + first), std::string::npos);

  // S and X: the entry's data, with and without the one-entry header.
  EXPECT_EQ(ReadFileBytes(dir + "/pal.wad"), "PWAD" + Le32(1) + Le32(12) + Le32(28) + Le32(playpal->size) +
                                                 Name8("PLAYPAL") + iwad.substr(playpal->start, playpal->size));
  EXPECT_EQ(ReadFileBytes(dir + "/colormap.lmp"), iwad.substr(colormap->start, colormap->size));

  // I, R and G: the raw file became ZELRAW.WAD, was read as a patch, and the
  // group holds what both patches add.
  EXPECT_NE(r.output.find("Loading patch WAD file: ZELRAW.WAD...\n   [Adding new entry ZELRAW]\n"), std::string::npos);
  EXPECT_NE(r.output.find("ZELRAW.WAD            PWAD  (Patch wad file for ZELRAW)\n"), std::string::npos);
  std::string group = ReadFileBytes(dir + "/grouped.wad");
  std::vector<WadEntry> gdir = WadDirectory(group);
  ASSERT_EQ(gdir.size(), 2u);
  EXPECT_EQ(gdir[0].name, "ZELRAW");
  EXPECT_EQ(group.substr(gdir[0].start, gdir[0].size), "raw lump data");
  EXPECT_EQ(gdir[1].name, "ZELA");
  EXPECT_EQ(group.substr(gdir[1].start, gdir[1].size), "first patch");
}

}  // namespace
