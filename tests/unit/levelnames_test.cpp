// Level names: what the user may type, what markers are recognised, and
// the names written back.
#include <gtest/gtest.h>

#include <cstring>

#include "preview/world.h"
#include "wad/levelnames.h"
#include "wad/wads.h"

namespace {

// Case is ignored. An ExMy name takes one digit from 1 to 9 for each part, and a MAPxx name takes
// exactly two digits other than 00. The refused rows sit just outside these rules: MAP100 has a
// digit too many, MAP1 one too few.
TEST(LevelNames, TypedNamesParseToEpisodeAndMission) {
  struct Case {
    const char *text;
    bool ok;
    int16_t episode, mission;
  } cases[] = {
      {"E1M1", true, 1, 1},
      {"e4m9", true, 4, 9},
      {"MAP01", true, kMapEpisode, 1},
      {"map99", true, kMapEpisode, 99},
      {"Map07", true, kMapEpisode, 7},
      {"MAP00", false, 0, 0},
      {"MAP100", false, 0, 0},
      {"MAP1", false, 0, 0},
      {"MAP7X", false, 0, 0},
      {"E0M1", false, 0, 0},
      {"E1M0", false, 0, 0},
      {"E1M10", false, 0, 0},
      {"E1", false, 0, 0},
      {"", false, 0, 0},
      {"MAPXX", false, 0, 0},
      {"EXMY", false, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // Matches neither a level number in the table nor the 0 of the refused rows, so even a stray
    // store of zero would show.
    int16_t e = -7, m = -7;
    ASSERT_EQ(ParseLevelName(c.text, &e, &m), c.ok);
    if (c.ok) {
      EXPECT_EQ(e, c.episode);
      EXPECT_EQ(m, c.mission);
    } else {
      EXPECT_EQ(e, -7) << "a refused name stores nothing";
      EXPECT_EQ(m, -7);
    }
  }
}

TEST(LevelNames, NamesWrittenBackParseToTheSameLevel) {
  struct Case {
    int16_t episode, mission;
    const char *name;
  } cases[] = {{1, 1, "E1M1"},
               {4, 9, "E4M9"},
               {kMapEpisode, 1, "MAP01"},
               {kMapEpisode, 32, "MAP32"},
               {kMapEpisode, 99, "MAP99"}};
  for (const Case &c : cases) {
    char text[9];
    EXPECT_STREQ(LevelNameText(c.episode, c.mission, text), c.name);
    int16_t e = 0, m = 0;
    ASSERT_TRUE(ParseLevelName(text, &e, &m)) << text;
    EXPECT_EQ(e, c.episode);
    EXPECT_EQ(m, c.mission);
    // The episode decides the kind: kMapEpisode stands for MAPxx, the other episodes in the table
    // for ExMy.
    EXPECT_EQ(IsMapLevel(c.episode, c.mission), c.episode == kMapEpisode);
  }
}

TEST(LevelNames, MarkersInADirectoryAreExMyOrMapxx) {
  struct Case {
    const char *name;
    bool level, map;
  } cases[] = {
      {"E1M1", true, false},   {"E9M9", true, false},    {"MAP01", true, true},    {"MAP32", true, true},
      {"MAP00", false, false}, {"MAP1", false, false},   {"MAP001", false, false}, {"MAPINFO", false, false},
      {"E1M10", false, false}, {"THINGS", false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A directory name field is eight bytes and a full-length name leaves no room for a
    // terminator, so the markers are judged from the field and not from the C string.
    char field[8];
    SetEntryName(field, c.name);
    EXPECT_EQ(IsLevelMarkerName(field), c.level);
    EXPECT_EQ(IsMapMarkerName(field), c.map);
  }
}

}  // namespace

// The sky drawn over a level: by episode for ExMy, by DOOM II's episodes of
// maps (1-11, 12-20, 21 on) for MAPxx.
TEST(LevelNames, SkyOfEachKindOfLevel) {
  struct Case {
    const char *level, *sky;
  } cases[] = {{"E1M1", "SKY1"},  {"E3M9", "SKY3"},  {"E4M1", "SKY4"},  {"MAP01", "SKY1"}, {"MAP11", "SKY1"},
               {"MAP12", "SKY2"}, {"MAP20", "SKY2"}, {"MAP21", "SKY3"}, {"MAP32", "SKY3"}};
  // The MAPxx rows stand on both sides of each border: 11 gives SKY1 and 12 gives SKY2, 20 gives
  // SKY2 and 21 gives SKY3.
  for (const Case &c : cases) EXPECT_EQ(SkyTextureName(c.level), c.sky) << c.level;
}
