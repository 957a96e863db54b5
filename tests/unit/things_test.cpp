// The thing type lookups: table entries, the unknown-type texts in their
// static buffers, the two colour sets, angles and the when-flags.
#include <gtest/gtest.h>

#include <string>

#include "vocab/names.h"
#include "vocab/things.h"
#include "core/zel.h"

namespace {

// Sets a global for one test and puts the old value back.
struct ScopedFlag {
  int16_t &flag;
  int16_t saved;
  // The old value is stored in the initializer list, before the body overwrites the global through
  // the reference.
  ScopedFlag(int16_t &f, int16_t value) : flag(f), saved(f) { flag = value; }
  ~ScopedFlag() { flag = saved; }
};

TEST(ThingTypes, KnownEntries) {
  struct Case {
    int16_t type;
    const char *name;
    const char *sprite;
    int16_t radius;
    int16_t monster;
  } cases[] = {
      {1, "Player 1 Start", "PLAYC1", 16, 0},   {7, "Spider Boss", "SPIDG1", 128, 1},
      {9, "Sargeant", "SPOSA1", 20, 1},         {10, "Guts and Bones", "", 16, 0},
      {38, "Red Skull Key", "RSKULB0", 20, 0},  {54, "Tall Brown Tree", "TRE2A0", 32, 0},
      {58, "Spector", "SARGE2", 30, 1},         {63, "Swaying Body 2", "GOR1A0", 16, 0},
      {2001, "Shotgun", "SHOTA0", 20, 0},       {2035, "Barrel", "BAR1A0", 10, 0},
      {2049, "Box of Shells", "SBOXA0", 20, 0}, {3003, "Baron", "BOSSH1", 24, 1},
      {3005, "Cacodemon", "HEADD1", 31, 1},     {3006, "Lost Soul", "SKULD1", 16, 1},
  };
  // Type 10 shows that a known type can have an empty sprite name, which is a different result
  // from the text given for an unknown type.
  for (const auto &c : cases) {
    EXPECT_STREQ(GetThingName(c.type), c.name) << c.type;
    EXPECT_STREQ(GetThingFileName(c.type), c.sprite) << c.type;
    EXPECT_EQ(GetThingRadius(c.type), c.radius) << c.type;
    EXPECT_EQ(IsMonster(c.type), c.monster) << c.type;
  }
}

TEST(ThingTypes, TypesWithoutPictureHaveEmptySprite) {
  for (int16_t type : {10, 12, 15, 18, 19, 20, 21, 22, 23, 48}) {
    EXPECT_STREQ(GetThingFileName(type), "") << type;
    // The name tells these types from unknown ones only together with the empty sprite, since an
    // unknown type has a name text too.
    EXPECT_STRNE(GetThingName(type), "") << type;
  }
}

TEST(ThingTypes, UnknownTypesTakeDefaults) {
  struct Case {
    int16_t type;
    const char *text;
  } cases[] = {
      {0, "<UNKNOWN 0000>"},    {4000, "<UNKNOWN 4000>"}, {-5, "<UNKNOWN -005>"},       {90, "<UNKNOWN 0090>"},
      {2009, "<UNKNOWN 2009>"}, {3007, "<UNKNOWN 3007>"}, {-32768, "<UNKNOWN -32768>"},
  };
  // The number is padded with zeros to four characters, counting the sign: -5 becomes "-005".
  // Longer numbers are not cut, so -32768 gives a text of 16 characters and the buffer needs 17
  // bytes with the terminator.
  for (const auto &c : cases) {
    EXPECT_STREQ(GetThingName(c.type), c.text) << c.type;
    EXPECT_STREQ(GetThingFileName(c.type), c.text) << c.type;
    EXPECT_EQ(GetThingRadius(c.type), 16) << c.type;
    EXPECT_EQ(IsMonster(c.type), 0) << c.type;
    EXPECT_EQ(GetThingColour(c.type), 15) << c.type;
  }
}

TEST(ThingTypes, NameAndSpriteFallbacksUseSeparateBuffers) {
  // Both pointers are kept across the other call on purpose: a shared buffer would make the name
  // show the sprite's text.
  const char *name = GetThingName(4000);
  const char *sprite = GetThingFileName(-5);
  EXPECT_NE(name, sprite);
  EXPECT_STREQ(name, "<UNKNOWN 4000>");
  EXPECT_STREQ(sprite, "<UNKNOWN -005>");
  // The next call of the same function reuses its buffer.
  EXPECT_EQ(GetThingName(4001), name);
  // The old pointer now shows the new number, so a caller that needs an unknown type's text beyond
  // the next call has to copy it.
  EXPECT_STREQ(name, "<UNKNOWN 4001>");
}

TEST(ThingTypes, ColourFollowsColour2OnEveryCall) {
  struct Case {
    int16_t type;
    int16_t colour;
    int16_t colour2;
  } cases[] = {
      {9, 12, 4}, {2035, 15, 14}, {11, 2, 10}, {1, 2, 2}, {5, 10, 5}, {2047, 6, 3}, {10, 15, 6}, {4000, 15, 15},
  };
  // Each type is looked up with the flag off and then on, so a colour remembered from the first
  // call would fail the second. Type 9 goes from 12 to 4; an unknown type stays at 15 in both
  // sets.
  for (const auto &c : cases) {
    {
      ScopedFlag off(Colour2, 0);
      EXPECT_EQ(GetThingColour(c.type), c.colour) << c.type;
    }
    {
      ScopedFlag on(Colour2, 1);
      EXPECT_EQ(GetThingColour(c.type), c.colour2) << c.type;
    }
  }
}

TEST(ThingAngles, ExactMatchesOnly) {
  struct Case {
    int16_t angle;
    const char *name;
  } cases[] = {
      {0, "East"},
      {45, "NorthEast"},
      {90, "North"},
      {135, "NorthWest"},
      {180, "West"},
      {225, "SouthWest"},
      {270, "South"},
      {315, "SouthEast"},
      {360, "<ILLEGAL ANGLE>"},
      {-90, "<ILLEGAL ANGLE>"},
      {1, "<ILLEGAL ANGLE>"},
      {405, "<ILLEGAL ANGLE>"},
  };
  // Angles are not reduced to one turn: 360 is not taken as 0, nor 405 as 45, and nothing is
  // rounded to the nearest direction.
  for (const auto &c : cases) EXPECT_STREQ(GetAngleName(c.angle), c.name) << c.angle;
}

TEST(ThingWhenFlags, TextOfSetBits) {
  struct Case {
    int16_t when;
    const char *text;
  } cases[] = {
      {0x0000, ""},
      {0x0001, "D12 "},
      {0x0006, "D3 D45 "},
      {0x0007, "D12 D3 D45 "},
      {0x0018, "Deaf Multi "},
      {0x001F, "D12 D3 D45 Deaf Multi "},
      {0x0020, ""},
      {int16_t(0xFFE4), "D45 "},
  };
  // The five lowest bits each add a word with a space after it, from the lowest bit up. 0x0006 is
  // 2 + 4 and gives "D3 D45 ". In 0xFFE4 just bit 4 is set among those five, so the higher bits
  // add nothing and "D45 " remains.
  for (const auto &c : cases) EXPECT_EQ(std::string(GetWhenName(c.when)), c.text) << c.when;
}

TEST(ThingTypes, EarlierEditionHasNamesAndOneColourSetOnly) {
  ScopedFlag earlier(EarlierVocabulary, 1);
  // Turned on to show that the earlier vocabulary ignores it: type 9 keeps colour 12, where the
  // second set would give 4.
  ScopedFlag colour2(Colour2, 1);
  EXPECT_STREQ(GetThingName(3001), "Imp");
  EXPECT_STREQ(GetThingName(0), "<UNKNOWN 0000>");
  EXPECT_EQ(GetThingColour(9), 12);
  EXPECT_STREQ(GetThingFileName(3001), "");
  // In this mode even an unknown type has an empty sprite name, not the "<UNKNOWN" text.
  EXPECT_STREQ(GetThingFileName(0), "");
  // The default radius, although the full table has 128 for this type; the monster mark below is
  // likewise 0 for every type tried here.
  EXPECT_EQ(GetThingRadius(7), 16);
  EXPECT_EQ(IsMonster(3001), 0);
  EXPECT_STREQ(GetThingName(64), "<UNKNOWN 0064>") << "DOOM II's types are zelh's alone";
  EXPECT_FALSE(IsKnownThingType(82));
}

}  // namespace
