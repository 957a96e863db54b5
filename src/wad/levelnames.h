// Level names: ExMy for the episodes of DOOM, MAPxx for DOOM II. A level is
// carried through the program as (episode, mission); a MAPxx level has the
// episode kMapEpisode and its number as the mission.
#pragma once

#include <cstdint>

constexpr int16_t kMapEpisode = 0;
constexpr int kMaxMapNumber = 99;

// Whether (episode, mission) names a MAPxx level rather than ExMy.
inline bool IsMapLevel(int16_t episode, int16_t mission) { return episode == kMapEpisode && mission > 0; }

// "E1M1" or "MAP07" into a buffer of at least 9 bytes; returns the buffer.
const char *LevelNameText(int16_t episode, int16_t mission, char text[9]);

// A level name typed by the user, in any case: ExMy with single digits, or
// MAPxx with two digits from 01 to 99. False (nothing stored) otherwise.
bool ParseLevelName(const char *text, int16_t *episode, int16_t *mission);

// Whether the 8-byte entry name is a MAPxx marker ("MAP" and two digits).
bool IsMapMarkerName(const char name[8]);
// Whether it is an ExMy marker: 4 characters, "E" first and "M" third.
bool IsEpisodeMarkerName(const char name[8]);
