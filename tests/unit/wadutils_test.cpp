// Listings, dumps, single-entry files, grouping and building WAD files.
#include "wad/wadutils.h"

#include <gtest/gtest.h>

#include <string>

#include "wad_builder.h"
#include "wad/wads.h"
#include "zel_fixture.h"

namespace {

// Compares listings, dumps and written files with exact expected text and bytes. SetUp writes and
// opens a five-entry main WAD before each test, and tests that need patches open them on top of
// it. The listing, dumping and building functions then work from the shared directory of open
// files, so the opening must come first. ToFile runs a function that writes one named entry to a
// stream and hands back the bytes it wrote.
class WadUtilsTest : public ZelTest {
 protected:
  void SetUp() override {
    ZelTest::SetUp();
    WadBuilder main("IWAD");
    main.Add("PLAYPAL", "0123456789ABCDEFGHIJ");  // 20 bytes: a dump of two lines
    main.Add("E1M1");
    main.Add("THINGS", "t1");
    main.Add("EMPTY");
    // The repeated name with different data tells functions that handle every match from those
    // that take the first.
    main.Add("THINGS", "t2");
    main.Write("MAIN.WAD");
    CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  }
  std::string ToFile(void (*fn)(FILE *, const char *), const char *name) {
    FILE *f = fopen("out.bin", "wb");
    fn(f, name);
    // Closing flushes the stream; reading the file back before that could miss buffered bytes.
    fclose(f);
    return ReadFileBytes("out.bin");
  }
};

// Data starts behind the 12-byte header at 0x0c, and PLAYPAL's 20 bytes lead to 0x20. Entries of
// size 0 take no room, so E1M1 shares its start with the first THINGS, and EMPTY with the second.
TEST_F(WadUtilsTest, MasterListingFormat) {
  std::string out = CapturedOutput([] { ListMasterDirectory(stdout); });
  EXPECT_EQ(out,
            "The Master Directory\n"
            "====================\n\n"
            "NAME____  FILE________________  SIZE__  START____\n"
            "PLAYPAL   MAIN.WAD                  20  x0000000c\n"
            "E1M1      MAIN.WAD                   0  x00000020\n"
            "THINGS    MAIN.WAD                   2  x00000020\n"
            "EMPTY     MAIN.WAD                   0  x00000022\n"
            "THINGS    MAIN.WAD                   2  x00000022\n");
}

// The end is the last byte of the data, start + size - 1: for PLAYPAL 0x0c + 20 - 1 = 0x1f.
TEST_F(WadUtilsTest, FileListingFormatShowsEnds) {
  std::string out = CapturedOutput([] { ListFileDirectory(stdout, WadFileList); });
  const std::string head =
      "WAD File Directory\n"
      "==================\n\n"
      "Wad File: MAIN.WAD\n\n"
      "NAME____  SIZE__  START____  END______\n"
      "PLAYPAL       20  x0000000c  x0000001f\n";
  EXPECT_EQ(out.substr(0, head.size()), head);
  // A marker's end lies one byte before its start.
  EXPECT_NE(out.find("E1M1           0  x00000020  x0000001f\n"), std::string::npos);
}

// Twenty bytes make one full line and a second of four at offset 0010. The name is matched without
// regard to case.
TEST_F(WadUtilsTest, DumpShowsEveryMatchInSixteenByteLines) {
  std::string out = CapturedOutput([] { DumpDirectoryEntry(stdout, "playpal"); });
  EXPECT_EQ(out,
            "Contents of entry PLAYPAL (size = 20 bytes):\n"
            "0000:  30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46   0123456789ABCDEF\n"
            "0010:  47 48 49 4A   GHIJ\n");
  out = CapturedOutput([] { DumpDirectoryEntry(stdout, "THINGS"); });
  EXPECT_EQ(out,
            "Contents of entry THINGS (size = 2 bytes):\n0000:  74 31   t1\n"
            "Contents of entry THINGS (size = 2 bytes):\n0000:  74 32   t2\n");
  // An empty entry still gets its heading, which sets it apart from a name that isn't in the
  // directory.
  EXPECT_EQ(CapturedOutput([] { DumpDirectoryEntry(stdout, "EMPTY"); }), "Contents of entry EMPTY (size = 0 bytes):\n");
  EXPECT_EQ(CapturedOutput([] { DumpDirectoryEntry(stdout, "NONE"); }), "[Entry not in master directory]\n");
}

// Only 0x01 turns into a blank in the text column; 0x7f and 0xff are written as they are.
TEST_F(WadUtilsTest, DumpShowsControlBytesAsBlanks) {
  WadBuilder patch;
  patch.Add("BIN", std::string("\x01\x7f\xff", 3));
  patch.Write("P.WAD");
  CapturedOutput([] { OpenPatchWad("P.WAD"); });
  EXPECT_EQ(CapturedOutput([] { DumpDirectoryEntry(stdout, "BIN"); }),
            "Contents of entry BIN (size = 3 bytes):\n0000:  01 7F FF    \x7f\xff\n");
}

// The single directory entry comes before the data here, so the data starts at 12 + 16 = 28.
TEST_F(WadUtilsTest, OneEntryPwadLayout) {
  std::string bytes = ToFile(SaveDirectoryEntry, "playpal");
  EXPECT_EQ(bytes, "PWAD" + Le32(1) + Le32(12) + Le32(28) + Le32(20) + Name8("PLAYPAL") + "0123456789ABCDEFGHIJ");
  EXPECT_EQ(ToFile(SaveEntryToRawFile, "THINGS"), "t1");  // the first match
}

// The size field comes from the raw file's length. An empty file gives size 0 but keeps the start
// at 28, and LONGNAME fills the whole eight-character name field.
TEST_F(WadUtilsTest, RawFileBecomesOneEntryPwad) {
  struct Case {
    std::string raw;
    const char *name;
  } cases[] = {{"", "MYMAP"}, {"raw data", "LONGNAME"}};
  for (const Case &c : cases) {
    WriteFileBytes("raw.bin", c.raw);
    FILE *raw = fopen("raw.bin", "rb");
    FILE *out = fopen("out.bin", "wb");
    SaveEntryFromRawFile(out, raw, c.name);
    fclose(out);
    fclose(raw);
    EXPECT_EQ(ReadFileBytes("out.bin"),
              "PWAD" + Le32(1) + Le32(12) + Le32(28) + Le32((int32_t)c.raw.size()) + Name8(c.name) + c.raw);
  }
}

// A.WAD replaces PLAYPAL in place and the two new lumps go to the end, giving 5 + 2 = 7 entries in
// the full build. The group build holds just the three that came from patches.
TEST_F(WadUtilsTest, BuildWritesEveryMasterEntryAndGroupOnlyThePatches) {
  WadBuilder a, b;
  a.Add("PLAYPAL", "new palette").Add("ALUMP", "aa");
  b.Add("BLUMP", "bbb");
  a.Write("A.WAD");
  b.Write("B.WAD");
  CapturedOutput([] {
    OpenPatchWad("A.WAD");
    OpenPatchWad("B.WAD");
  });

  // The second argument picks the kind: 0 writes all entries as an IWAD, 1 writes the patch
  // entries as a PWAD. The ending ".WAD" is added to a name without one.
  std::string out = CapturedOutput([] { BuildNewMainWad("NEW", 0); });
  EXPECT_EQ(out.substr(0, 58), "Building a new Main Wad file \"NEW.WAD\" (size approx 10000K");
  // Data in master order from offset 12, the directory after it.
  std::string data = "new palette" + std::string("t1") + "t2" + "aa" + "bbb";
  int32_t dir = 12 + (int32_t)data.size();
  std::string expected = "IWAD" + Le32(7) + Le32(dir) + data;
  // Each start is the one before plus its size: 12 + 11 = 23, and the empty E1M1 leaves the next
  // entry at 23 too.
  int32_t offsets[] = {12, 23, 23, 25, 25, 27, 29};
  int32_t sizes[] = {11, 0, 2, 0, 2, 2, 3};
  const char *names[] = {"PLAYPAL", "E1M1", "THINGS", "EMPTY", "THINGS", "ALUMP", "BLUMP"};
  for (int i = 0; i < 7; i++) expected += Le32(offsets[i]) + Le32(sizes[i]) + Name8(names[i]);
  EXPECT_EQ(ReadFileBytes("NEW.WAD"), expected);

  CapturedOutput([] { BuildNewMainWad("GROUP.WAD", 1); });
  // Offsets are counted afresh for the group: 12, 12 + 11 = 23 and 23 + 2 = 25, with the directory
  // at 12 + 16 = 28.
  std::string group_data = "new palette" + std::string("aa") + "bbb";
  std::string group = "PWAD" + Le32(3) + Le32(12 + (int32_t)group_data.size()) + group_data + Le32(12) + Le32(11) +
                      Name8("PLAYPAL") + Le32(23) + Le32(2) + Name8("ALUMP") + Le32(25) + Le32(3) + Name8("BLUMP");
  EXPECT_EQ(ReadFileBytes("GROUP.WAD"), group);
}

// An empty entry whose start is 0 keeps that 0 in the new file, instead of getting the current
// write position as other empty entries do.
TEST_F(WadUtilsTest, BuildKeepsAZeroStart) {
  std::string bytes =
      "IWAD" + Le32(2) + Le32(14) + "xy" + Le32(0) + Le32(0) + Name8("ZERO") + Le32(12) + Le32(2) + Name8("DATA");
  WriteFileBytes("Z.WAD", bytes);
  // Drops the main WAD from SetUp, so that the build sees the two entries of Z.WAD alone.
  CloseWadFiles();
  CapturedOutput([] {
    OpenMainWad("Z.WAD");
    BuildNewMainWad("OUT.WAD", 0);
  });
  EXPECT_EQ(ReadFileBytes("OUT.WAD"), "IWAD" + Le32(2) + Le32(14) + "xy" + Le32(0) + Le32(0) + Name8("ZERO") +
                                          Le32(12) + Le32(2) + Name8("DATA"));
}

TEST_F(WadUtilsTest, WriteAndCopyLargeBlocksInPieces) {
  std::string big(100000, '\0');
  // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, so a byte lost
  // or doubled between pieces shows up.
  for (size_t i = 0; i < big.size(); i++) big[i] = (char)(i * 7);
  WriteFileBytes("in.bin", big);
  FILE *in = fopen("in.bin", "rb");
  FILE *out = fopen("out.bin", "wb");
  CopyBytes(out, in, 70000);
  // Continues from memory where the copy stopped: 70000 + 30000 bytes make up the whole block.
  WriteBytes(out, big.data() + 70000, 30000);
  fclose(out);
  fclose(in);
  EXPECT_EQ(ReadFileBytes("out.bin"), big);

  in = fopen("in.bin", "rb");
  out = fopen("out.bin", "wb");
  // One byte more than the input holds must end in a fatal error, not in a short copy.
  EXPECT_EQ(FatalMessageOf([&] { CopyBytes(out, in, 100001); }), "error reading from file");
  fclose(out);
  fclose(in);
}

}  // namespace
