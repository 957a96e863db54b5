// Which levels the open WADs hold: the main WAD's game, and the levels of
// the master directory.
#pragma once

#include <cstdint>

// Whether the main WAD is a DOOM II one: it holds MAPxx levels and no ExMy
// level. Decides how bare level numbers in the shell are read.
bool MainWadIsDoom2();

// Whether the master directory holds a level of episode e (as ExMy).
bool MasterHoldsEpisode(int episode);

// Whether the master directory holds the level's marker.
bool MasterHoldsLevel(int16_t episode, int16_t mission);
