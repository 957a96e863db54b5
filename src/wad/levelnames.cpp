/*
 * Converts between the (episode, mission) pair and the text of a level name, and recognises level
 * markers among directory entry names. Typed text is accepted in any case, while the marker tests
 * compare with upper case only.
 */
#include "wad/levelnames.h"

#include <cctype>
#include <cstdio>

const char *LevelNameText(int16_t episode, int16_t mission, char text[9]) {
  // (0, 7) gives "MAP07" and (2, 3) gives "E2M3"; the remainders keep each number short enough for
  // the buffer.
  if (IsMapLevel(episode, mission))
    snprintf(text, 9, "MAP%02d", mission % 100);
  else
    snprintf(text, 9, "E%dM%d", episode % 10, mission % 10);
  return text;
}

bool ParseLevelName(const char *text, int16_t *episode, int16_t *mission) {
  auto up = [&](int n) { return toupper((unsigned char)text[n]); };
  auto digit = [&](int n) { return isdigit((unsigned char)text[n]) != 0; };
  // The tests run from left to right and stop at the terminator, so a shorter text is not read
  // past its end.
  if (up(0) == 'E' && digit(1) && up(2) == 'M' && digit(3) && text[4] == '\0') {
    if (text[1] == '0' || text[3] == '0') return false;
    *episode = (int16_t)(text[1] - '0');
    *mission = (int16_t)(text[3] - '0');
    return true;
  }
  if (up(0) == 'M' && up(1) == 'A' && up(2) == 'P' && digit(3) && digit(4) && text[5] == '\0') {
    int number = (text[3] - '0') * 10 + (text[4] - '0');
    if (number < 1) return false;
    *episode = kMapEpisode;
    *mission = (int16_t)number;
    return true;
  }
  return false;
}

bool IsMapMarkerName(const char name[8]) {
  return name[0] == 'M' && name[1] == 'A' && name[2] == 'P' && isdigit((unsigned char)name[3]) &&
         isdigit((unsigned char)name[4]) && name[5] == '\0' && !(name[3] == '0' && name[4] == '0');
}

bool IsEpisodeMarkerName(const char name[8]) {
  return name[0] == 'E' && name[2] == 'M' && name[1] && name[3] && name[4] == '\0';
}
