// Asking the user for the name of the file a level is saved into.
#ifndef ZEL_WADFILENAME_H
#define ZEL_WADFILENAME_H

#include <cstdint>

// Asks for the name of the file to save into (the level's own PWAD or
// EnMm.WAD proposed; the main WAD refused) as a host path. Returns a new
// text (FreeMemory), or null when cancelled or refused.
char *GetWadFileName(int16_t episode, int16_t level);

#endif
