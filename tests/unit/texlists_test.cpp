// The sorted wall texture and flat name lists.
#include "level/texlists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory.h"
#include "wad_builder.h"
#include "wad/wads.h"
#include "zel_fixture.h"

namespace {

// A TEXTURE1/TEXTURE2 lump: the count, the offsets, then records that begin
// with the names (stored in reverse so the offsets are not in name order).
std::string TextureLump(const std::vector<std::string> &names) {
  std::string head = Le32((int32_t)names.size());
  std::string records;
  std::vector<int32_t> offsets(names.size());
  // The records start after the 4-byte count and one 4-byte offset per name. For {"B", "A"} that
  // is 12: A is written first at 12, and B follows at 34, because a record here is 8 + 14 = 22
  // bytes. The offset table still lists B's 34 before A's 12.
  int32_t base = 4 + 4 * (int32_t)names.size();
  // Testing before decrementing lets the unsigned index reach 0 without wrapping, and skips the
  // loop when there are no names.
  for (size_t n = names.size(); n-- > 0;) {
    offsets[n] = base + (int32_t)records.size();
    records += Name8(names[n]) + std::string(14, '\0');  // the rest of a record
  }
  for (int32_t off : offsets) head += Le32(off);
  return head + records;
}

// Copies the names into strings, so the result can be compared whole and does not depend on the
// list's memory.
std::vector<std::string> List(char **names, int16_t count) { return std::vector<std::string>(names, names + count); }

class TexListsTest : public ZelTest {
 protected:
  void TearDown() override {
    // The lists are globals, so they are released here to keep one test's names out of the next.
    ForgetWTextureNames();
    ForgetFTextureNames();
    ZelTest::TearDown();
  }
  void Open(const WadBuilder &wad) {
    wad.Write("MAIN.WAD");
    // Captured to keep the messages about opening the WAD out of the test's output.
    CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  }
  std::string ReadBoth() {
    return CapturedOutput([] {
      ReadWTextureNames();
      ReadFTextureNames();
    });
  }
};

TEST_F(TexListsTest, BothTextureLumpsAndBothFlatRangesInStrcmpOrder) {
  WadBuilder wad("IWAD");
  wad.Add("TEXTURE1", TextureLump({"STARTAN3", "BROWN1", "SW1COMP", "AASTINKY"}))
      .Add("TEXTURE2", TextureLump({"ZZWOLF1", "BIGDOOR1"}))
      .Add("F_START")
      .Add("F1_START")
      .Add("FLOOR4_8", std::string(4096, 'f'))
      .Add("CEIL3_5", std::string(4096, 'c'))
      .Add("F1_END")
      .Add("F2_START")
      .Add("NUKAGE1", std::string(4096, 'n'))
      .Add("F_SKY1", std::string(4096, 's'))
      .Add("F2_END")
      .Add("F_END");
  Open(wad);
  EXPECT_EQ(ReadBoth(), "Reading wall texture names\nReading floor/ceiling texture names\n");
  // The first entry "-" comes from no lump; the reader adds it. The two texture lumps are merged
  // into one sorted list.
  EXPECT_EQ(List(WTexture, NumWTexture),
            (std::vector<std::string>{"-", "AASTINKY", "BIGDOOR1", "BROWN1", "STARTAN3", "SW1COMP", "ZZWOLF1"}));
  // "_" (0x5F) sorts after the capital letters, as strcmp orders bytes.
  EXPECT_EQ(List(FTexture, NumFTexture), (std::vector<std::string>{"CEIL3_5", "FLOOR4_8", "F_SKY1", "NUKAGE1"}));
}

TEST_F(TexListsTest, OnlyTheFirstSetWithoutTexture2OrF2) {
  WadBuilder wad("IWAD");
  // FLAT2 lies after the end marker and must be left out. The flats have no data, since the list
  // is made from directory names alone.
  wad.Add("TEXTURE1", TextureLump({"B", "A"})).Add("F1_START").Add("FLAT1").Add("F1_END").Add("FLAT2");
  Open(wad);
  ReadBoth();
  EXPECT_EQ(List(WTexture, NumWTexture), (std::vector<std::string>{"-", "A", "B"}));
  EXPECT_EQ(List(FTexture, NumFTexture), (std::vector<std::string>{"FLAT1"}));
}

TEST_F(TexListsTest, AnEmptyFlatRangeAndAnUnendedOne) {
  WadBuilder wad("IWAD");
  // The first lump is nothing but a zero count. The F1 markers are adjacent, so that range adds no
  // names, while F2 has no end marker at all.
  wad.Add("TEXTURE1", TextureLump({})).Add("F1_START").Add("F1_END").Add("F2_START").Add("LAST1").Add("LAST2");
  Open(wad);
  ReadBoth();
  EXPECT_EQ(List(WTexture, NumWTexture), (std::vector<std::string>{"-"}));
  // A range without its end marker runs to the end of the directory.
  EXPECT_EQ(List(FTexture, NumFTexture), (std::vector<std::string>{"LAST1", "LAST2"}));
}

TEST_F(TexListsTest, WithoutTexture1OrF1StartTheListsStayUsable) {
  WadBuilder wad("IWAD");
  wad.Add("TEXTURE2", TextureLump({"ONLY2"})).Add("F2_START").Add("FLAT9").Add("F2_END");
  Open(wad);
  ReadBoth();
  EXPECT_EQ(List(WTexture, NumWTexture), (std::vector<std::string>{"-", "ONLY2"}));
  EXPECT_EQ(List(FTexture, NumFTexture), (std::vector<std::string>{"FLAT9"}));
}

// The patch's lump takes the place of the whole old one, so OLD disappears and the two lists are
// not merged.
TEST_F(TexListsTest, APatchReplacingTexture1ChangesTheList) {
  WadBuilder wad("IWAD");
  wad.Add("TEXTURE1", TextureLump({"OLD"}));
  Open(wad);
  WadBuilder patch;
  patch.Add("TEXTURE1", TextureLump({"NEW1", "NEW2"}));
  patch.Write("P.WAD");
  CapturedOutput([] { OpenPatchWad("P.WAD"); });
  ReadBoth();
  EXPECT_EQ(List(WTexture, NumWTexture), (std::vector<std::string>{"-", "NEW1", "NEW2"}));
}

TEST_F(TexListsTest, ForgettingFreesEveryNameAndRereadingDoesNotLeak) {
  WadBuilder wad("IWAD");
  wad.Add("TEXTURE1", TextureLump({"A", "B", "C"})).Add("F1_START").Add("X").Add("F1_END");
  Open(wad);
  uint32_t before = HeapBytesInUse();
  ReadBoth();
  // The second read has to release the first lists before building new ones; otherwise the heap
  // would not return to its earlier size below.
  ReadBoth();
  // Three textures and the added "-".
  EXPECT_EQ(NumWTexture, 4);
  ForgetWTextureNames();
  ForgetFTextureNames();
  EXPECT_EQ(HeapBytesInUse(), before);
  EXPECT_EQ(NumWTexture, 0);
  EXPECT_EQ(WTexture, nullptr);
  EXPECT_EQ(FTexture, nullptr);
}

TEST_F(TexListsTest, DamagedTextureLumpsStopWithAMessage) {
  // "ab" is shorter than the 4-byte count. 1000 textures would need 4000 bytes of offsets, but 4
  // bytes follow the count. A count of -1 must be refused before it is used as a size. Offset 4000
  // points far beyond a lump of 8 bytes.
  const struct {
    std::string lump;
    const char *message;
  } cases[] = {
      {"ab", "the TEXTURE1 lump is damaged (too short)"},
      {Le32(1000) + Le32(8), "the TEXTURE1 lump is damaged (1000 textures)"},
      {Le32(-1), "the TEXTURE1 lump is damaged (-1 textures)"},
      {Le32(1) + Le32(4000), "the TEXTURE1 lump is damaged (texture 0 lies outside it)"},
  };
  for (const auto &c : cases) {
    // Each round writes a new MAIN.WAD under the same name, so the previous one has to be closed
    // first.
    CloseWadFiles();
    WadBuilder wad("IWAD");
    wad.Add("TEXTURE1", c.lump);
    Open(wad);
    uint32_t before = HeapBytesInUse();
    EXPECT_EQ(FatalMessageOf(ReadWTextureNames), c.message);
    // The fatal error interrupts the read partway. Forgetting must still cope with what is there,
    // and the heap check shows that neither the lump nor part of a list stays allocated.
    ForgetWTextureNames();
    EXPECT_EQ(HeapBytesInUse(), before);
  }
}

}  // namespace
