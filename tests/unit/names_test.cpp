// The vocabulary lookups: table entries, fallback texts, the compact flags
// text with its cut, and the earlier edition's different names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vocab/names.h"

namespace {

// Pins the exact wording that the lookups return for a number, by walking tables of value and
// expected text. The tables mix ordinary numbers with ones just past each end and with negatives,
// so a lookup that indexes without a range check shows up. The lookups read the global
// EarlierVocabulary, which is 0 for all tests but the last; that one switches it through a scope
// guard, so the tests can run in any order.
struct NameCase {
  int16_t value;
  const char *expected;
};

// Restores the edition whatever a test does.
struct EarlierVocabularyOn {
  // The edition is one global that the lookups consult at call time, so a text must be fetched
  // while this object lives.
  EarlierVocabularyOn() { EarlierVocabulary = 1; }
  // Runs on every way out of the scope, an early return included. It sets 0, not the value found
  // at construction, so an inner guard would end the outer one's effect too.
  ~EarlierVocabularyOn() { EarlierVocabulary = 0; }
};

TEST(ObjectNames, KindsAndModes) {
  const NameCase kinds[] = {{1, "Thing"},    {2, "LineDef"},   {3, "SideDef"},  {4, "Vertex"}, {5, "Segment"},
                            {6, "SSector"},  {7, "Node"},      {8, "Sector"},   {9, "Reject"}, {10, "Blockmap"},
                            {0, "< Bug! >"}, {11, "< Bug! >"}, {-1, "< Bug! >"}};
  for (const NameCase &c : kinds) EXPECT_STREQ(GetObjectTypeName(c.value), c.expected) << c.value;

  // Modes 2 and 3 share one text. The range ends at 8 here, so 9 and 10 fall back although they
  // are valid object kinds above.
  const NameCase modes[] = {{1, "Things"},
                            {2, "LineDefs & SideDefs"},
                            {3, "LineDefs & SideDefs"},
                            {4, "Vertices"},
                            {5, "Segments"},
                            {6, "Seg-Sectors"},
                            {7, "Nodes"},
                            {8, "Sectors"},
                            {0, "< Bug! >"},
                            {9, "< Bug! >"},
                            {-1, "< Bug! >"},
                            {10, "< Bug! >"}};
  for (const NameCase &c : modes) EXPECT_STREQ(GetEditModeName(c.value), c.expected) << c.value;
}

TEST(LineDefTypeNames, EntriesAndUnknownTypes) {
  struct Case {
    int16_t type;
    const char *short_name;
    const char *long_name;
  } cases[] = {
      {0, "Normal", "Normal"},
      {1, "DR Door", "DR Open door (closes after 5 seconds)"},
      {5, "W1 Raise floor?C", "W1 Raise floor to match Ne. ceiling/highest floor ?"},
      {44, "W1 Lower ceil. >", "W1 Lower ceiling to 8 above floor"},
      {61, "SR Open door (O)", "SR Open door (stays open)"},
      {102, "S? Lower floor", "S? Lower floor to match Ne. floor"},
      {104, "W1 Lights down N", "W1 Light level goes to minimum Ne. light level"},
      // Values no table holds.
      {1000, "?? UNKNOWN ?", "?? UNKNOWN ?"},
      {4000, "?? UNKNOWN ?", "?? UNKNOWN ?"},
      {-1, "?? UNKNOWN ?", "?? UNKNOWN ?"},
      {-32768, "?? UNKNOWN ?", "?? UNKNOWN ?"},
  };
  for (const Case &c : cases) {
    EXPECT_STREQ(GetLineDefTypeName(c.type), c.short_name) << c.type;
    EXPECT_STREQ(GetLineDefTypeLongName(c.type), c.long_name) << c.type;
  }
}

// The limits are column widths, and some short names use theirs up: "W1 Lower ceil. >" is exactly
// 16 characters. Starting at -1 measures the fallback text as well.
TEST(LineDefTypeNames, NamesFitTheirFields) {
  for (int type = -1; type <= 105; type++) {
    EXPECT_LE(strlen(GetLineDefTypeName(int16_t(type))), 16u) << type;
    EXPECT_LE(strlen(GetLineDefTypeLongName(int16_t(type))), 58u) << type;
  }
}

// Bits 8 down to 0 are written left to right, a clear bit as one dash and a set bit as two
// characters, so the length is 9 plus the number of set bits. 0x0011 gives 4 dashes, "Lo", 3
// dashes and "Im", 11 in all. 0x01F0 has five bits set and would need 14, so its last dash gives
// way to the bar.
TEST(LineDefFlags, CompactTextAndItsCut) {
  const NameCase cases[] = {
      {0x0000, "---------"},
      {0x0004, "------2S--"},
      {0x0011, "----Lo---Im"},
      {0x0100, "Ma--------"},
      {0x0180, "MaIn-------"},
      // 13 characters: the longest text that is not cut.
      {0x01E0, "MaInSoSe-----"},
      // 14 and more: cut to 13 characters and a bar.
      {0x01F0, "MaInSoSeLo---|"},
      {0x01F8, "MaInSoSeLoUp-|"},
      {0x01FF, "MaInSoSeLoUp2|"},
      // Bits 9 to 15 are ignored.
      {int16_t(0xFE00), "---------"},
      {int16_t(0xFE04), "------2S--"},
  };
  // The std::string makes this compare characters; two plain pointers would be compared by
  // address.
  for (const NameCase &c : cases) EXPECT_EQ(std::string(GetLineDefFlagsName(c.value)), c.expected) << c.value;
}

TEST(LineDefFlags, CompactTextSharesOneBuffer) {
  const char *first = GetLineDefFlagsName(0x0001);
  const char *second = GetLineDefFlagsName(0x0100);
  // Compares addresses on purpose: the second call overwrites the first text, so a caller that
  // needs two texts at once must copy one.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "Ma--------");
}

// Only the highest set bit among bits 0 to 8 is named: 0x0005 has bits 2 and 0 and gives the text
// of bit 2. Higher bits do not count, so 0x0200 is unknown and 0x8001 is named by bit 0.
TEST(LineDefFlags, LongNameOfHighestSetBit) {
  const NameCase cases[] = {
      {0x0001, "Impassible"},
      {0x0002, "Monsters cannot cross this line"},
      {0x0004, "Two-sided (may be transparent)"},
      {0x0005, "Two-sided (may be transparent)"},
      {0x0008, "Upper texture is \"unpegged\""},
      {0x0010, "Lower texture is \"unpegged\""},
      {0x0020, "Secret (shown as normal on the map)"},
      {0x0040, "Blocks sound"},
      {0x0080, "Invisible on the map"},
      {0x0100, "Already on the map at startup"},
      {0x01FF, "Already on the map at startup"},
      {0x0000, "UNKNOWN"},
      {0x0200, "UNKNOWN"},
      {int16_t(0x8001), "Impassible"},
  };
  for (const NameCase &c : cases) EXPECT_STREQ(GetLineDefFlagsLongName(c.value), c.expected) << c.value;
}

TEST(SectorTypeNames, EntriesAndFallback) {
  struct Case {
    int16_t type;
    const char *short_name;
    const char *long_name;
  } cases[] = {
      {0, "Normal", "Normal"},
      {4, "-20% & blinks", "-10/20% health and light blinks every 0.5 second"},
      {10, "Unknown ???", "Unknown ??? (ceiling goes down)"},
      {11, "-20% & end lev", "-10/20% health and end level when health <= 10%"},
      {14, "Unknown ???", "Unknown ???"},
      {16, "-20% health", "-10/20% health"},
      {6, "DO NOT USE!", "DO NOT USE!"},
      {15, "DO NOT USE!", "DO NOT USE!"},
      {18, "DO NOT USE!", "DO NOT USE!"},
      {-3, "DO NOT USE!", "DO NOT USE!"},
      {32767, "DO NOT USE!", "DO NOT USE!"},
  };
  for (const Case &c : cases) {
    EXPECT_STREQ(GetSectorTypeName(c.type), c.short_name) << c.type;
    EXPECT_STREQ(GetSectorTypeLongName(c.type), c.long_name) << c.type;
  }
}

TEST(EarlierVocabulary, DiffersOnlyWhereItShould) {
  // The guard needs a name: an unnamed temporary would be destroyed at the end of this statement,
  // and the checks below would see the current edition.
  EarlierVocabularyOn earlier;
  EXPECT_STREQ(GetEditModeName(4), "Vertexes");
  EXPECT_STREQ(GetEditModeName(2), "LineDefs & SideDefs");
  EXPECT_STREQ(GetLineDefTypeName(0), "-- Normal");
  EXPECT_STREQ(GetLineDefTypeLongName(0), "-- Normal");
  EXPECT_STREQ(GetLineDefTypeName(61), "SR Open door");
  EXPECT_STREQ(GetLineDefTypeLongName(61), "SR Open door");
  EXPECT_STREQ(GetLineDefTypeName(63), "SR Open door");
  EXPECT_STREQ(GetLineDefTypeLongName(1), "DR Open door (closes after 5 seconds)");
  EXPECT_STREQ(GetLineDefTypeName(4), "?? UNKNOWN ?");
  // The final games' additions are zelh's alone.
  EXPECT_STREQ(GetLineDefTypeLongName(105), "?? UNKNOWN ?");
  EXPECT_STREQ(GetLineDefTypeName(141), "?? UNKNOWN ?");
  EXPECT_STREQ(GetSectorTypeName(17), "DO NOT USE!");
  // Only the edit mode's plural changes with the edition; the object name for the same number
  // stays as it was.
  EXPECT_STREQ(GetObjectTypeName(4), "Vertex");
}

}  // namespace
