// Level verification: the consistency checks with their repairs.
#ifndef ZEL_CHECKS_H
#define ZEL_CHECKS_H

#include <cstdint>

// Runs the check chosen from its menu (at x0, y0; -1 centres it).
void CheckLevel(int16_t x0, int16_t y0);
// Shows the object counts and waits for a key.
void Statistics(int16_t x0, int16_t y0);
void CheckSectors();
void CheckCrossReferences();
void CheckTextures();
void CheckTextureNames();
// Tells the user of one fault; 1 if Esc was pressed, else 0.
int16_t CheckFailed(int16_t x0, int16_t y0, const char *prompt1, const char *prompt2, int16_t fatal);
// 1 if some name of list equals name in its first 8 characters, ignoring case.
int16_t IsTextureNameInList(const char *name, char **list, int16_t count);

#endif
