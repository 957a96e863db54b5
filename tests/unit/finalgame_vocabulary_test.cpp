// The final games' types against their numbers: names in the style of the
// first tables, the groups the type menus put them in, and DOOM II's things
// with their pictures, sizes and monster class.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "vocab/finalgame.h"
#include "vocab/names.h"
#include "vocab/things.h"

namespace {

// Each row is looked up two ways: the name functions take the type number directly, while the
// group is read from the entry FindFinalLineDefType returns, so a wrong text and a wrong group
// fail separately.
TEST(FinalGameVocabulary, LineDefTypesByNumber) {
  struct Case {
    int16_t type;
    const char *short_name, *long_name;
    int16_t group;
  } cases[] = {
      {4, "W1 Door", "W1 Open door (closes after 5 seconds)", LDGROUP_DOORS},
      {6, "W1 Fast crushing", "W1 Start crushing ceiling (Fast)", LDGROUP_LIFTS},
      {12, "W1 Lights up N", "W1 Light level goes to maximum Ne. light level", LDGROUP_SPECIAL},
      {43, "SR Lower ceiling", "SR Lower ceiling to floor", LDGROUP_CEILINGS},
      {45, "SR Lower floor N", "SR Lower floor to match Ne. floor", LDGROUP_FLOORS},
      {99, "SR Blue fast O", "SR Open door fast (stays open), Blue key", LDGROUP_DOORS},
      {101, "S1 Raise floor C", "S1 Raise floor to match Ne. ceiling", LDGROUP_FLOORS},
      {105, "WR Fast door", "WR Open door fast (closes after 5 seconds)", LDGROUP_DOORS},
      {117, "DR Fast door", "DR Open door fast (closes after 5 seconds)", LDGROUP_DOORS},
      {120, "WR Fast lift", "WR Lower lift fast (rises after 3 seconds)", LDGROUP_LIFTS},
      {124, "W1 Secret level", "W1 End level, go to secret level", LDGROUP_SPECIAL},
      {137, "S1 Yellow fast O", "S1 Open door fast (stays open), Yellow key", LDGROUP_DOORS},
      {140, "S1 Floor up 512", "S1 Raise floor up 512", LDGROUP_FLOORS},
      {141, "W1 Silent crush", "W1 Start crushing ceiling (Slow, silent)", LDGROUP_LIFTS},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_STREQ(GetLineDefTypeName(c.type), c.short_name);
    EXPECT_STREQ(GetLineDefTypeLongName(c.type), c.long_name);
    const FinalLineDefType *entry = FindFinalLineDefType(c.type);
    // The next line reads through this pointer, so a type missing from the table must end the test
    // here; an EXPECT would go on and dereference null.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->group, c.group);
  }
  // The first tables' entries keep their own texts.
  EXPECT_STREQ(GetLineDefTypeLongName(1), "DR Open door (closes after 5 seconds)");
  // Null here does not mean unknown. Type 1 has just been named, so the name functions reach
  // beyond this table, and FindFinalLineDefType cannot be used to decide whether a type has a
  // name.
  EXPECT_EQ(FindFinalLineDefType(1), nullptr);
}

// Every type from 1 to 141 but Boom's 78 and 85 is named, each name fits
// its panel (16) or menu (58) and starts with its trigger letters.
TEST(FinalGameVocabulary, EveryTypeUpTo141IsNamedInTheTablesStyle) {
  // The two-character prefixes a long name may start with. A trigger spelt in a new way has to be
  // added here, or the count below is 0 and the check fails.
  const std::set<std::string> triggers = {"W1", "WR", "S1", "SR", "G1", "GR", "D1", "DR", "S-", "W-", "S?", "--"};
  for (int16_t type = 1; type <= 141; type++) {
    SCOPED_TRACE(type);
    // These two must be absent from the table, and the skip keeps them out of the naming checks
    // below, which the other 139 numbers have to pass.
    if (type == 78 || type == 85) {
      EXPECT_EQ(FindFinalLineDefType(type), nullptr) << "Boom's, not the final games'";
      continue;
    }
    ASSERT_TRUE(IsKnownLineDefType(type));
    const char *short_name = GetLineDefTypeName(type), *long_name = GetLineDefTypeLongName(type);
    // strlen leaves out the terminating zero, so the limits count characters and a name of exactly
    // 16 or 58 still passes.
    EXPECT_LE(strlen(short_name), 16u) << short_name;
    EXPECT_LE(strlen(long_name), 58u) << long_name;
    EXPECT_TRUE(triggers.count(std::string(long_name, 2))) << long_name;
    EXPECT_EQ(std::string(short_name, 2), std::string(long_name, 2));
  }
  int16_t count = 0;
  const FinalLineDefType *table = GetFinalLineDefTypes(&count);
  // Strictly less, so a duplicate number fails as well as one out of order. The loop starts at 1
  // because it looks back at n - 1.
  for (int16_t n = 1; n < count; n++) EXPECT_LT(table[n - 1].type, table[n].type) << "increasing order";
}

TEST(FinalGameVocabulary, SectorTypes) {
  EXPECT_STREQ(GetSectorTypeName(17), "Flickers random.");
  EXPECT_STREQ(GetSectorTypeLongName(17), "Light flickers randomly");
  struct Case {
    int16_t type;
    bool known;
  } cases[] = {{0, true}, {9, true}, {16, true}, {17, true}, {6, false}, {15, false}, {18, false}, {-1, false}};
  // The false rows sit at the edges: 6 and 15 are gaps inside the range, 18 is just past the last
  // known type, and -1 is a negative number.
  for (const Case &c : cases) EXPECT_EQ(IsKnownSectorType(c.type), c.known) << c.type;
}

TEST(FinalGameVocabulary, Doom2ThingTypes) {
  struct Case {
    int16_t type;
    const char *name, *sprite;
    // The monster class is compared as a number, so IsMonster has to return exactly 1, not just
    // something nonzero.
    int16_t radius, monster;
  } cases[] = {
      {64, "Archvile", "VILEA2D8", 20, 1},       {65, "Chaingunner", "CPOSA2A8", 20, 1},
      {67, "Mancubus", "FATTC2C8", 48, 1},       {68, "Arachnotron", "BSPIA2A8", 64, 1},
      {70, "Burning barrel", "FCANA0", 16, 0},   {79, "Pool of blood and guts", "POB1A0", 16, 0},
      {82, "Super Shotgun", "SGN2A0", 20, 0},    {83, "Megasphere", "MEGAA0", 20, 0},
      {84, "Wolfenstein SS", "SSWVA2A8", 20, 1}, {87, "Monsters Target", "", 20, 0},
      {88, "Icon of Sin", "BBRNA0", 16, 1},      {89, "Monsters Spawner", "BOSFB0", 20, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_STREQ(GetThingName(c.type), c.name);
    EXPECT_STREQ(GetThingFileName(c.type), c.sprite);
    EXPECT_EQ(GetThingRadius(c.type), c.radius);
    EXPECT_EQ(IsMonster(c.type), c.monster);
    EXPECT_TRUE(IsDoom2OnlyThing(c.type));
  }
  // The rows above skip some numbers; this covers the whole run of 26 without a gap, and 90 below
  // is the first number past it.
  for (int16_t type = 64; type <= 89; type++) EXPECT_TRUE(IsKnownThingType(type)) << type;
  for (int16_t type : {1, 58, 2001, 3006}) EXPECT_FALSE(IsDoom2OnlyThing(type)) << type;
  EXPECT_FALSE(IsKnownThingType(90));
  // Stock levels hold an editor's camera start, which no game spawns.
  EXPECT_STREQ(GetThingName(32000), "Editor camera");
  // Having a name does not make a type a DOOM II one: 32000 is named but lies outside 64 to 89.
  EXPECT_FALSE(IsDoom2OnlyThing(32000));
}

}  // namespace
