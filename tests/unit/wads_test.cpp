// Opening WAD files and merging their directories into the master directory.
#include "wad/wads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wad_builder.h"
#include "zel_fixture.h"

namespace {

// Writes small WAD files, opens them as main and patch files, and checks the master directory, the
// list of open files, the console text and the fatal errors that result. A test first writes its
// files, then calls Open, then reads the outcome back through MasterList, EntryData or the nodes
// themselves. Opening works on the shared lists MasterDir and WadFileList, so the order of patches
// matters and a later main WAD needs the earlier files closed first.
const char *const kLevelLumps[] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                   "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

// Adds eleven entries: an empty marker and the ten lumps behind it. Each lump holds the tag plus
// its own name, such as "patch-THINGS", so its data shows which file supplied it.
void AddLevel(WadBuilder &wad, const std::string &marker, const std::string &tag) {
  wad.Add(marker);
  for (const char *lump : kLevelLumps) wad.Add(lump, tag + lump);
}

// "NAME@FILE" for every master node, in order.
std::vector<std::string> MasterList() {
  std::vector<std::string> out;
  // Eight characters of name and the terminating null.
  char name[9];
  for (MasterDirectory *m = MasterDir; m; m = m->next)
    out.push_back(std::string(EntryNameText(m->dir.name, name)) + "@" + m->wadfile->filename);
  return out;
}

// Looks an entry up by name alone. Lump names repeat from level to level, so a test that wants the
// lump of a certain level walks on from the marker instead.
std::string EntryData(const char *name) {
  MasterDirectory *m = FindMasterDir(MasterDir, name);
  if (!m) return "<none>";
  // The buffer must have the directory's size before the read, which fills it in place.
  std::string data(m->dir.size, '\0');
  ReadWadEntry(m, &data[0]);
  return data;
}

class WadsTest : public ZelTest {
 protected:
  // Gives 1 + 11 + 11 = 23 entries: PLAYPAL at index 0, E1M1 at 1 with its lumps at 2 to 11, E1M2
  // at 12 with its lumps at 13 to 22. The indexes in the tests rest on this order.
  void MakeMain() {
    WadBuilder main("IWAD");
    main.Add("PLAYPAL", "palette");
    AddLevel(main, "E1M1", "main-");
    AddLevel(main, "E1M2", "main-");
    main.Write("MAIN.WAD");
  }
  std::string Open(const char *main, const std::vector<const char *> &patches) {
    return CapturedOutput([&] {
      OpenMainWad(main);
      for (const char *p : patches) OpenPatchWad(p);
      // Has to follow the last patch, since any patch may take over the last entries an earlier
      // file still supplied.
      CloseUnusedWadFiles();
    });
  }
};

TEST_F(WadsTest, MainWadEntriesInFileOrder) {
  MakeMain();
  std::string out = Open("MAIN.WAD", {});
  EXPECT_EQ(out, "\nLoading main WAD file: MAIN.WAD...\n");
  std::vector<std::string> list = MasterList();
  ASSERT_EQ(list.size(), 23u);
  EXPECT_EQ(list[0], "PLAYPAL@MAIN.WAD");
  EXPECT_EQ(list[1], "E1M1@MAIN.WAD");
  EXPECT_EQ(list[11], "BLOCKMAP@MAIN.WAD");
  EXPECT_EQ(EntryData("PLAYPAL"), "palette");
}

// The level and PLAYPAL are replaced in place, so only NEWLUMP lengthens the list: 23 + 1 = 24.
TEST_F(WadsTest, PatchLevelReplacesElevenEntriesAndNewNamesAreAppended) {
  MakeMain();
  WadBuilder patch;
  AddLevel(patch, "E1M2", "patch-");
  patch.Add("NEWLUMP", "new");
  patch.Add("PLAYPAL", "patched palette");
  patch.Write("LEVEL.WAD");
  // The name is given without ".WAD": the ending is appended.
  std::string out = Open("MAIN.WAD", {"LEVEL"});
  EXPECT_EQ(out,
            "\nLoading main WAD file: MAIN.WAD...\n"
            "Loading patch WAD file: LEVEL.WAD...\n"
            "   [Updating level E1M2]\n"
            "   [Adding new entry NEWLUMP]\n"
            "   [Updating entry PLAYPAL]\n");
  std::vector<std::string> list = MasterList();
  ASSERT_EQ(list.size(), 24u);
  EXPECT_EQ(list[0], "PLAYPAL@LEVEL.WAD");
  EXPECT_EQ(list[1], "E1M1@MAIN.WAD");
  // Index 12 is the E1M2 marker and 13 to 22 are its lumps, so all eleven must now point to the
  // patch.
  for (int i = 12; i < 23; i++) EXPECT_EQ(list[i].substr(list[i].find('@')), "@LEVEL.WAD") << list[i];
  EXPECT_EQ(list[23], "NEWLUMP@LEVEL.WAD");
  MasterDirectory *level = FindMasterDir(MasterDir, "E1M2");
  EXPECT_EQ(EntryData("NEWLUMP"), "new");
  // THINGS is reached through the marker because E1M1 has a lump of the same name.
  std::string things(level->next->dir.size, '\0');
  ReadWadEntry(level->next, &things[0]);
  EXPECT_EQ(things, "patch-THINGS");
}

// A level the main WAD lacks comes with its own lumps: they must not be
// taken for the lumps of the first level of the same names.
TEST_F(WadsTest, ANewLevelKeepsItsLumpsBehindItsMarker) {
  MakeMain();
  WadBuilder patch;
  AddLevel(patch, "E2M1", "new-");
  patch.Add("THINGS", "a lone THINGS");  // not behind a new marker: matched by name
  patch.Write("NEW.WAD");
  std::string out = Open("MAIN.WAD", {"NEW.WAD"});
  // A new level is reported lump by lump, while a replaced level gets a single line.
  EXPECT_NE(out.find("   [Adding new entry E2M1]\n   [Adding new entry THINGS]\n"), std::string::npos) << out;
  EXPECT_NE(out.find("   [Adding new entry BLOCKMAP]\n   [Updating entry THINGS]\n"), std::string::npos) << out;
  std::vector<std::string> list = MasterList();
  // The new level adds eleven entries, 23 + 11 = 34. The lone THINGS adds none, as it replaces an
  // existing entry.
  ASSERT_EQ(list.size(), 34u);
  for (int i = 23; i < 34; i++) EXPECT_EQ(list[i].substr(list[i].find('@')), "@NEW.WAD") << list[i];
  EXPECT_EQ(list[23], "E2M1@NEW.WAD");
  // E1M1 keeps its own lumps but its THINGS, which the lone one replaced.
  MasterDirectory *e1m1 = FindMasterDir(MasterDir, "E1M1");
  EXPECT_EQ(e1m1->next->wadfile->filename, std::string("NEW.WAD"));
  // Checks the two nodes after THINGS, LINEDEFS and SIDEDEFS, and stops at VERTEXES.
  for (MasterDirectory *m = e1m1->next->next; m != e1m1->next->next->next->next; m = m->next)
    EXPECT_STREQ(m->wadfile->filename, "MAIN.WAD");
  MasterDirectory *e2m1 = FindMasterDir(MasterDir, "E2M1");
  // The lone THINGS was merged after the level, yet the new level's own THINGS must keep its data.
  std::string things(e2m1->next->dir.size, '\0');
  ReadWadEntry(e2m1->next, &things[0]);
  EXPECT_EQ(things, "new-THINGS");
}

// B.WAD replaces all eleven entries that A.WAD had supplied, so no master node points to A.WAD and
// it leaves the list. MAIN.WAD stays for PLAYPAL and E1M2.
TEST_F(WadsTest, SecondPatchWinsAndTheFirstIsClosedWhenItSuppliesNothing) {
  MakeMain();
  WadBuilder a, b;
  AddLevel(a, "E1M1", "a-");
  AddLevel(b, "E1M1", "b-");
  a.Write("A.WAD");
  b.Write("B.WAD");
  Open("MAIN.WAD", {"A.WAD", "B.WAD"});
  std::vector<std::string> files;
  for (WadFileInfo *w = WadFileList; w; w = w->next) files.push_back(w->filename);
  EXPECT_EQ(files, (std::vector<std::string>{"MAIN.WAD", "B.WAD"}));
  EXPECT_EQ(MasterList()[2], "THINGS@B.WAD");
}

// This main WAD has no PLAYPAL, so one level patch covers all of it. The head of WadFileList is
// therefore not always the main WAD.
TEST_F(WadsTest, MainWadIsClosedOnceEveryEntryIsReplaced) {
  WadBuilder main("IWAD");
  AddLevel(main, "E1M1", "main-");
  main.Write("MAIN.WAD");
  WadBuilder patch;
  AddLevel(patch, "E1M1", "p-");
  patch.Write("P.WAD");
  Open("MAIN.WAD", {"P.WAD"});
  // Every main entry was replaced: the main WAD supplies nothing any more.
  EXPECT_STREQ(WadFileList->filename, "P.WAD");
  EXPECT_EQ(WadFileList->next, nullptr);
}

// A missing patch leaves the main WAD open and usable, whereas a missing main WAD is fatal.
TEST_F(WadsTest, MissingPatchIsAWarning) {
  MakeMain();
  std::string out = Open("MAIN.WAD", {"NOSUCH"});
  EXPECT_NE(out.find("Warning: patch WAD file \"NOSUCH.WAD\" doesn't exist.  Ignored.\n"), std::string::npos);
  EXPECT_EQ(WadFileList->next, nullptr);
}

TEST_F(WadsTest, PatchNamesAreFoundIgnoringCase) {
  MakeMain();
  WadBuilder patch;
  patch.Add("NEWLUMP", "x");
  patch.Write("mylevel.wad");
  Open("MAIN.WAD", {"MYLEVEL"});
  // The record holds the file's real spelling: a save writes back to it.
  EXPECT_EQ(MasterList().back(), "NEWLUMP@mylevel.wad");
}

TEST_F(WadsTest, BadFilesAreFatal) {
  MakeMain();
  // SECTORS stands where LINEDEFS should follow THINGS, and the error names the lump that broke
  // the order.
  WadBuilder misordered;
  misordered.Add("E1M1").Add("THINGS", "t").Add("SECTORS", "s");
  misordered.Write("BADLEVEL.WAD");
  WadBuilder pwad;
  pwad.Add("X", "x");
  pwad.Write("PATCH.WAD");
  WadBuilder iwad("IWAD");
  iwad.Write("IWAD2.WAD");
  // Sixteen bytes are enough for a header, so the signature is what fails here; the next file ends
  // before its signature does.
  WriteFileBytes("JUNK.WAD", "JUNKJUNKJUNKJUNK");
  WriteFileBytes("SHORT.WAD", "PWA");
  // Count and directory offset checked against the file's size.
  WriteFileBytes("NEGCOUNT.WAD", "PWAD" + Le32(-1) + Le32(12));
  // The directory would start at byte 1000 of a 12-byte file.
  WriteFileBytes("FARDIR.WAD", "PWAD" + Le32(1) + Le32(1000));
  // At 16 bytes an entry, 0x10000000 entries come to 2^32 bytes, which wraps to 0 in 32 bits. A
  // size check done in 32 bits would accept this 44-byte file.
  WriteFileBytes("HUGECOUNT.WAD", "PWAD" + Le32(0x10000000) + Le32(12) + std::string(32, '\0'));

  struct Case {
    const char *main;
    const char *patch;
    const char *message;
  } cases[] = {
      {"NOSUCH.WAD", nullptr, "error opening \"NOSUCH.WAD\""},
      {"JUNK.WAD", nullptr, "\"JUNK.WAD\" is not a valid WAD file"},
      {"SHORT.WAD", nullptr, "\"SHORT.WAD\" is not a valid WAD file"},
      {"PATCH.WAD", nullptr, "\"PATCH.WAD\" is not the main WAD file"},
      {"MAIN.WAD", "IWAD2.WAD", "\"IWAD2.WAD\" is not a patch WAD file"},
      {"MAIN.WAD", "BADLEVEL.WAD", "BADLEVEL.WAD\" is not an understandable PWAD file (error with SECTORS)"},
      {"MAIN.WAD", "NEGCOUNT.WAD", "\"NEGCOUNT.WAD\" is not a valid WAD file"},
      {"MAIN.WAD", "FARDIR.WAD", "\"FARDIR.WAD\" is not a valid WAD file"},
      {"MAIN.WAD", "HUGECOUNT.WAD", "\"HUGECOUNT.WAD\" is not a valid WAD file"},
  };
  for (const Case &c : cases) {
    // A fatal error cuts the opening short and can leave files open, so each case starts by
    // closing them.
    CloseWadFiles();
    std::string message;
    CapturedOutput([&] {
      message = FatalMessageOf([&] {
        OpenMainWad(c.main);
        if (c.patch) OpenPatchWad(c.patch);
      });
    });
    // A null patch is swapped for an empty text because streaming a null char pointer is
    // undefined.
    EXPECT_EQ(message, c.message) << c.main << " " << (c.patch ? c.patch : "");
  }
}

// The entry claims 100 bytes from offset 5 in a file of 28 bytes. The directory itself fits, so
// opening succeeds and the error comes only when the data is read.
TEST_F(WadsTest, EntryDataOutsideTheFileIsAReadError) {
  std::string bytes = "IWAD" + Le32(1) + Le32(12) + Le32(5) + Le32(100) + Name8("BIG");
  WriteFileBytes("MAIN.WAD", bytes);
  Open("MAIN.WAD", {});
  std::string message = FatalMessageOf([] { EntryData("BIG"); });
  EXPECT_EQ(message, "error reading from \"MAIN.WAD\"");
}

// Characters past the eighth are ignored, so ABCDEFGHIJ finds ABCDEFGH. Within the eight the whole
// name must match: ABCD finds neither ABC nor ABCDEFGH.
TEST_F(WadsTest, NamesCompareOnEightCharacters) {
  WadBuilder main("IWAD");
  main.Add("ABCDEFGH", "8").Add("ABC", "3");
  main.Write("MAIN.WAD");
  Open("MAIN.WAD", {});
  EXPECT_EQ(EntryData("ABCDEFGHIJ"), "8");
  EXPECT_EQ(EntryData("ABC"), "3");
  EXPECT_EQ(EntryData("ABCD"), "<none>");
}

}  // namespace
