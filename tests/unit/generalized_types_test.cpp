// The generalized type decoder and encoder against the published bit
// layout, the names of the extended and generalized types the stock levels
// use, and which standard each type and flag bit needs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vocab/extended.h"
#include "vocab/generalized.h"
#include "vocab/names.h"

namespace {

// The layout as the format documents it: each field's values, shifted into
// place, in the order of the category's fields.
struct ExpectedCategory {
  int16_t category;
  // Both ends belong to the range. Its size is the product of the fields' value counts: the
  // crusher's 8 * 4 * 2 * 2 = 128 numbers fill 0x2F80 to 0x2FFF, so no number in a range is left
  // without a meaning.
  uint16_t first, last;
  // The outer index is the field and the inner one the choice within it, so both orders must match
  // the category's own; the tests use the same indexes on both sides.
  std::vector<std::vector<uint16_t>> fields;
};

// The trigger takes the low three bits in each category. This vector and kSpeeds must stay above
// kExpected: globals in one source file are initialized in order, and kExpected copies them.
const std::vector<uint16_t> kTriggers = {0, 1, 2, 3, 4, 5, 6, 7};
// The speed takes bits 3 and 4, so its four values step by 8.
const std::vector<uint16_t> kSpeeds = {0, 8, 16, 24};

// The ranges run downwards and meet without gaps: a category's first number is one above the last
// of the category listed after it, from 0x7FFF down to 0x2F80.
const ExpectedCategory kExpected[] = {
    {GEN_FLOOR,
     0x6000,
     0x7FFF,
     {kTriggers, {0, 64}, {0, 128, 256, 384, 512, 640, 768, 896}, kSpeeds, {0, 32}, {0, 1024, 2048, 3072}, {0, 4096}}},
    {GEN_CEILING,
     0x4000,
     0x5FFF,
     {kTriggers, {0, 64}, {0, 128, 256, 384, 512, 640, 768, 896}, kSpeeds, {0, 32}, {0, 1024, 2048, 3072}, {0, 4096}}},
    {GEN_DOOR, 0x3C00, 0x3FFF, {kTriggers, {0, 32, 64, 96}, kSpeeds, {0, 256, 512, 768}, {0, 128}}},
    {GEN_LOCKED_DOOR, 0x3800, 0x3BFF, {kTriggers, {0, 32}, kSpeeds, {0, 64, 128, 192, 256, 320, 384, 448}, {0, 512}}},
    {GEN_LIFT, 0x3400, 0x37FF, {kTriggers, {0, 256, 512, 768}, kSpeeds, {0, 64, 128, 192}, {0, 32}}},
    {GEN_STAIRS, 0x3000, 0x33FF, {kTriggers, {0, 256}, {0, 64, 128, 192}, kSpeeds, {0, 512}, {0, 32}}},
    {GEN_CRUSHER, 0x2F80, 0x2FFF, {kTriggers, kSpeeds, {0, 64}, {0, 32}}},
};

// Checks one field at a time. As a field's first value has no bits set, the encoded number must be
// the category's first number plus the bits of the one value chosen.
TEST(GeneralizedLineDefTypes, EveryFieldValueEncodesAndDecodes) {
  for (const ExpectedCategory &e : kExpected) {
    const GeneralizedCategory &cat = GetGeneralizedLineDefCategory(e.category);
    SCOPED_TRACE(cat.name);
    EXPECT_EQ(cat.first, e.first);
    EXPECT_EQ(cat.last, e.last);
    // The loops below index e.fields by the category's own counts, so a mismatch has to stop the
    // test before it reads past the expected vectors.
    ASSERT_EQ(cat.num_fields, int16_t(e.fields.size()));
    for (int16_t f = 0; f < cat.num_fields; f++) {
      ASSERT_EQ(cat.fields[f].count, int16_t(e.fields[f].size())) << cat.fields[f].name;
      for (int16_t v = 0; v < cat.fields[f].count; v++) {
        EXPECT_EQ(cat.fields[f].values[v].bits, e.fields[f][v]) << cat.fields[f].name << " " << v;
        // This value in its field, every other field at its first value.
        int16_t choice[kMaxGeneralizedFields] = {};
        // For the door's speed field, index 2, choice 2 stands for bits 16, and the number must
        // come out as 0x3C00 + 16 = 0x3C10.
        choice[f] = v;
        uint16_t number = EncodeGeneralized(cat, choice);
        EXPECT_EQ(number, e.first + e.fields[f][v]) << cat.fields[f].name << " " << v;
        int16_t back[kMaxGeneralizedFields];
        // back is not initialized, so it may be read only after a successful decode. The
        // comparison stops at num_fields, as the entries after that belong to no field.
        ASSERT_TRUE(DecodeGeneralized(cat, number, back));
        for (int16_t g = 0; g < cat.num_fields; g++) EXPECT_EQ(back[g], choice[g]) << number;
      }
    }
  }
}

// Runs through all 20608 numbers from 0x2F80 to 0x7FFF. The checks are ASSERTs, so a broken range
// ends the test at its first bad number instead of reporting thousands.
TEST(GeneralizedLineDefTypes, EveryNumberOfEachRangeRoundTrips) {
  for (const ExpectedCategory &e : kExpected) {
    const GeneralizedCategory &cat = GetGeneralizedLineDefCategory(e.category);
    for (uint32_t n = e.first; n <= e.last; n++) {
      ASSERT_EQ(FindGeneralizedLineDefCategory(uint16_t(n)), e.category) << n;
      int16_t choice[kMaxGeneralizedFields];
      ASSERT_TRUE(DecodeGeneralized(cat, uint16_t(n), choice));
      ASSERT_EQ(EncodeGeneralized(cat, choice), n) << cat.name;
      ASSERT_NE(GetGeneralizedLineDefName(uint16_t(n)), nullptr);
    }
  }
  // Below the lowest range and in the sign bit nothing is generalized.
  for (uint16_t n : {0, 141, 272, 1026, 8191, 0x2F7F, 0x8000, 0xFFFF}) {
    // The lookup reports a miss as -1, not 0, and the name as null. 0x2F7F is one below the
    // crusher's range, and 0x8000 is the first number with the sign bit set.
    EXPECT_EQ(FindGeneralizedLineDefCategory(n), -1) << n;
    EXPECT_EQ(GetGeneralizedLineDefName(n), nullptr) << n;
  }
  int16_t choice[kMaxGeneralizedFields];
  // 0x3BFF is the last locked door number, one below the door range. Decoding must refuse it, even
  // though its low bits could be read as door fields.
  EXPECT_FALSE(DecodeGeneralized(GetGeneralizedLineDefCategory(GEN_DOOR), 0x3BFF, choice));
}

// A name leaves out fields at their plain value. 15889 is 0x3C00 + 512 + 16 + 1, which gives 9 s,
// fast and WR; the slow speed is not written, so 0x2F80 is just "W1 Crusher". An open-only door
// shows no delay.
TEST(GeneralizedLineDefTypes, NamesReadTheFields) {
  const struct {
    uint16_t type;
    const char *name, *short_name;
  } cases[] = {
      {0x3C00 + 3 + 16 + 256 + 128, "SR Door Open Wait Close, fast, 4 s, monsters", "SR Gen Door"},
      {0x6000 + 128 + 2048, "W1 Floor Down to Lowest Adjacent Floor, change texture", "W1 Gen Floor"},
      // E3M7's door.
      {15889, "WR Door Open Wait Close, fast, 9 s", "WR Gen Door"},
      // MAP26's lift.
      {13331, "SR Lift to Lowest Adjacent Floor, fast, 1 s", "SR Gen Lift"},
      {0x3C00 + 32 + 8, "W1 Door Open Only, normal", "W1 Gen Door"},
      {0x3800 + 1 + 32 + 16 + 128, "WR Door (Blue Card) Open Only, fast", "WR Gen Locked"},
      {0x3800 + 3 + 320 + 512, "SR Door (Blue Card or Skull) Open Wait Close", "SR Gen Locked"},
      {0x3800 + 448, "W1 Door (All Keys) Open Wait Close", "W1 Gen Locked"},
      {0x4000 + 1 + 64 + 512 + 24 + 32 + 3072 + 4096,
       "WR Ceiling Up to Floor, turbo, change texture and effect, numeric model, crush", "WR Gen Ceiling"},
      {0x6000 + 7 + 64 + 768 + 1024, "DR Floor Up by 24, change texture, remove effect", "DR Gen Floor"},
      {0x3000 + 2 + 256 + 192 + 512 + 32, "S1 Stairs Up by 24, ignore texture, monsters", "S1 Gen Stairs"},
      {0x3400 + 4 + 768 + 8 + 192 + 32, "G1 Lift Perpetual Lowest and Highest Floors, normal, 10 s, monsters",
       "G1 Gen Lift"},
      {0x2F80 + 5 + 16 + 64 + 32, "GR Crusher Fast, silent, monsters", "GR Gen Crusher"},
      {0x2F80, "W1 Crusher", "W1 Gen Crusher"},
  };
  for (const auto &c : cases) {
    EXPECT_STREQ(GetGeneralizedLineDefName(c.type), c.name) << c.type;
    EXPECT_STREQ(GetGeneralizedLineDefShortName(c.type), c.short_name) << c.type;
  }
}

TEST(GeneralizedSectorTypes, FieldsRoundTripAndName) {
  const GeneralizedCategory &cat = GetGeneralizedSectorCategory();
  // The second field is not one run of bits: it joins bits 5 and 6 with bit 12, so choice 4 is
  // 4096 and choice 7 is 4192. A single shift and mask cannot decode it.
  const std::vector<std::vector<uint16_t>> expected = {
      {},  // the base type: 0 to 31
      {0, 32, 64, 96, 4096, 4128, 4160, 4192},
      {0, 128},
      {0, 256},
      {0, 512},
      {0, 8192},
  };
  ASSERT_EQ(cat.num_fields, int16_t(expected.size()));
  ASSERT_EQ(cat.fields[0].count, 32);
  // The base type is stored as it stands, so bits and index agree. Its list above is left empty,
  // which is why the next loop starts at field 1.
  for (int16_t v = 0; v < 32; v++) EXPECT_EQ(cat.fields[0].values[v].bits, v);
  for (int16_t f = 1; f < cat.num_fields; f++) {
    ASSERT_EQ(cat.fields[f].count, int16_t(expected[f].size()));
    for (int16_t v = 0; v < cat.fields[f].count; v++) EXPECT_EQ(cat.fields[f].values[v].bits, expected[f][v]);
  }
  // Every number the named bits make, Boom's 0-1023 and MBF21's above.
  for (uint32_t n = 0; n <= 0x3FFF; n++) {
    // Skips numbers with bit 10 or 11 set. Of the 14 bits counted through, 12 remain, which is
    // 4096 numbers and equals 32 * 8 * 2 * 2 * 2 * 2 choices.
    if (n & 0x0C00) continue;  // bits no field names
    int16_t choice[kMaxGeneralizedFields];
    ASSERT_TRUE(DecodeGeneralized(cat, uint16_t(n), choice));
    ASSERT_EQ(EncodeGeneralized(cat, choice), n);
  }

  // 72 is 64 + 8: base type 8 with damage 10/s. The short name keeps the base number, even when it
  // is 0, and adds a mark for each further field that is set.
  const struct {
    int16_t type;
    const char *name, *short_name;
  } cases[] = {
      {3 + 64 + 128, "Light Blinks (1 sec.), damage 10/s, secret", "Gen 3 +D10 S"},
      // E3M9's sectors.
      {72, "Light Glows (1+ sec.), damage 10/s", "Gen 8 +D10"},
      {77, "Light Blinks (0.5 sec. synchronized), damage 10/s", "Gen 13 +D10"},
      {128, "Secret", "Gen 0 S"},
      {32 + 256 + 512, "Damage 5/s, friction, wind", "Gen 0 +D5 F W"},
      {4096 + 96 + 8192 + 9, "Secret, death exit to secret level, kills monsters", "Gen 9 +DXS K"},
      {4096 + 16, "Damage -10 or 20% health, kills unprotected player", "Gen 16 +KU"},
  };
  for (const auto &c : cases) {
    EXPECT_STREQ(GetGeneralizedSectorName(c.type), c.name) << c.type;
    EXPECT_STREQ(GetGeneralizedSectorShortName(c.type), c.short_name) << c.type;
  }
  // The final game's numbers are no generalized types.
  // Nor is a number with a bit no field names.
  for (int16_t type : {0, 9, 17, 31, -1, -32768, 0x0400 + 1, 0x4000 + 128}) {
    // Base types 0 to 31 with no other bit set stay with the plain sector names, so null here
    // sends the caller there. Negative numbers are refused, and so are bits 10 and 14.
    EXPECT_EQ(GetGeneralizedSectorName(type), nullptr) << type;
    EXPECT_EQ(GetGeneralizedSectorShortName(type), nullptr) << type;
  }
}

TEST(ExtendedLineDefTypes, StockTypesNamedInOrder) {
  const struct {
    int16_t type;
    const char *long_name;
    int16_t standard;
  } cases[] = {
      {78, "SR Change Texture and Effect to Nearest", STANDARD_BOOM},
      {85, "-- Scroll Texture Right", STANDARD_BOOM},
      {160, "S1 Floor Raise by 24 (changes texture and effect)", STANDARD_BOOM},
      {181, "SR Lift Perpetual Lowest and Highest Floors", STANDARD_BOOM},
      {213, "-- Change Floor Brightness to this Brightness", STANDARD_BOOM},
      {244, "WR Teleport to Line With Same Tag (silent, same angle)", STANDARD_BOOM},
      {252, "-- Scroll Move Things according to Line Vector", STANDARD_BOOM},
      {260, "-- Translucent (Middle Texture)", STANDARD_BOOM},
      {261, "-- Change Ceiling Brightness to this Brightness", STANDARD_BOOM},
      {340, "-- Slope Front Floor", STANDARD_OTHER},
      {1026, "-- Scroll Tagged Wall by Offsets, Accel. by Sector Height", STANDARD_MBF21},
  };
  for (const auto &c : cases) {
    EXPECT_STREQ(GetExtendedLineDefLongName(c.type), c.long_name) << c.type;
    // The standard is checked apart from the name, as the types in this table do not share one:
    // 340 is STANDARD_OTHER and 1026 is MBF21.
    EXPECT_EQ(LineDefTypeStandard(c.type), c.standard) << c.type;
  }
  // The final game's types and the gaps are not extended ones.
  for (int16_t type : {0, 1, 141, 270, 273, 1023, 1027, -1}) {
    // The table cannot be replaced by a range test: 78 and 85 are in it though 141 is not, and
    // 270, 273 and 1023 are gaps between its entries.
    EXPECT_EQ(FindExtendedLineDefType(type), nullptr) << type;
    EXPECT_EQ(GetExtendedLineDefShortName(type), nullptr) << type;
  }
  // 15889 is a generalized number, so LineDefTypeStandard has to look at those ranges as well as
  // at the extended types.
  EXPECT_EQ(LineDefTypeStandard(15889), STANDARD_BOOM);
  EXPECT_EQ(LineDefTypeStandard(1), STANDARD_DOOM);

  int16_t count;
  const ExtendedLineDefType *types = GetExtendedLineDefTypes(&count);
  for (int16_t n = 0; n < count; n++) {
    // The string is built straight from the returned pointer, so each type in the table must have
    // a short name; null is not allowed here.
    std::string short_name = GetExtendedLineDefShortName(types[n].type);
    EXPECT_LE(short_name.size(), 16u) << types[n].type;
    // A menu item holds 59 characters.
    EXPECT_LE(strlen(GetExtendedLineDefLongName(types[n].type)), 58u) << types[n].type;
    // An entry with an empty trigger is written as "--". The pointer itself is dereferenced, so it
    // must not be null.
    EXPECT_EQ(short_name.substr(0, 3), std::string(*types[n].trigger ? types[n].trigger : "--") + " ");
    if (n) {
      // Equal neighbours fail too, so a type cannot be entered twice.
      EXPECT_LT(types[n - 1].type, types[n].type);
    }
  }
}

TEST(ExtendedFlags, StandardsOfBitsAndSectorTypes) {
  const struct {
    int16_t flags;
    // The same bits are put to both functions because they mean different things on a linedef and
    // on a thing: 0x0080 is plain DOOM on the one and MBF21 on the other.
    int16_t linedef, thing;
  } flags[] = {
      {0x0000, STANDARD_DOOM, STANDARD_DOOM},           {0x01FF, STANDARD_DOOM, STANDARD_MBF21},
      {0x0200, STANDARD_BOOM, STANDARD_DOOM},           {0x1000, STANDARD_MBF21, STANDARD_DOOM},
      {0x2000 | 0x0200, STANDARD_MBF21, STANDARD_DOOM}, {0x0060, STANDARD_DOOM, STANDARD_BOOM},
      {0x0080, STANDARD_DOOM, STANDARD_MBF21},          {0x001F, STANDARD_DOOM, STANDARD_DOOM},
  };
  for (const auto &c : flags) {
    // The latest standard among the bits wins: 0x2000 | 0x0200 holds an MBF21 and a Boom bit and
    // needs MBF21.
    EXPECT_EQ(LineDefFlagsStandard(c.flags), c.linedef) << c.flags;
    EXPECT_EQ(ThingFlagsStandard(c.flags), c.thing) << c.flags;
  }
  const struct {
    int16_t type, standard;
  } sectors[] = {{0, STANDARD_DOOM},     {17, STANDARD_DOOM},        {72, STANDARD_BOOM},      {1023, STANDARD_BOOM},
                 {4096, STANDARD_MBF21}, {8192 + 9, STANDARD_MBF21}, {0x0400, STANDARD_OTHER}, {-1, STANDARD_DOOM}};
  // -1 has all its bits set but counts as DOOM, so negative types must be sorted out before the
  // bits are tested. 0x0400, a bit no field names, gives STANDARD_OTHER.
  for (const auto &c : sectors) EXPECT_EQ(SectorTypeStandard(c.type), c.standard) << c.type;
  const struct {
    int16_t type, standard;
  } things[] = {{5001, STANDARD_BOOM},
                {5002, STANDARD_BOOM},
                {888, STANDARD_MBF21},
                {3001, STANDARD_DOOM},
                {5003, STANDARD_DOOM}};
  // A thing type outside the later standards' own numbers falls back to DOOM, as 5003 does right
  // after Boom's 5001 and 5002.
  for (const auto &c : things) EXPECT_EQ(ThingTypeStandard(c.type), c.standard) << c.type;
}

}  // namespace

namespace {

// The names of the vocabulary's lookups: the editor's for every later
// type, the earlier edition's unchanged.
TEST(LaterTypeNames, TheEditorNamesThemAndTheEarlierEditionDoesNot) {
  const struct {
    int16_t type;
    // Null means that the number is not checked in that role, since line and sector types are
    // separate number spaces.
    const char *line, *sector;
  } cases[] = {
      {15889, "WR Door Open Wait Close, fast, 9 s", nullptr},
      {160, "S1 Floor Raise by 24 (changes texture and effect)", nullptr},
      {72, nullptr, "Light Glows (1+ sec.), damage 10/s"},
  };
  for (const auto &c : cases) {
    // EarlierVocabulary is global and changes what the same lookups return, so it is set before
    // each half of the checks.
    EarlierVocabulary = 0;
    if (c.line) {
      EXPECT_STREQ(GetLineDefTypeLongName(c.type), c.line);
      EXPECT_TRUE(IsKnownLineDefType(c.type));
    }
    if (c.sector) {
      EXPECT_STREQ(GetSectorTypeLongName(c.type), c.sector);
      EXPECT_TRUE(IsKnownSectorType(c.type));
    }
    EarlierVocabulary = 1;
    if (c.line) {
      // The lookups return a placeholder here instead of null, so callers can print the result
      // without a test.
      EXPECT_STREQ(GetLineDefTypeName(c.type), "?? UNKNOWN ?");
      EXPECT_STREQ(GetLineDefTypeLongName(c.type), "?? UNKNOWN ?");
    }
    if (c.sector) {
      EXPECT_STREQ(GetSectorTypeName(c.type), "DO NOT USE!");
      EXPECT_STREQ(GetSectorTypeLongName(c.type), "DO NOT USE!");
    }
    // Later tests in the same process expect the editor's names. The checks above are EXPECTs, so
    // this reset is reached even when one of them fails.
    EarlierVocabulary = 0;
  }
}

}  // namespace
