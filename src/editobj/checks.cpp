// Interim bodies until the module is written.
#include "editobj/checks.h"

#include "gfx/menus.h"


void CheckLevel(int16_t x0, int16_t y0) { NotImplemented(); }
void Statistics(int16_t x0, int16_t y0) { NotImplemented(); }
void CheckSectors() { NotImplemented(); }
void CheckCrossReferences() { NotImplemented(); }
void CheckTextures() { NotImplemented(); }
void CheckTextureNames() { NotImplemented(); }
int16_t CheckFailed(int16_t x0, int16_t y0, const char *prompt1, const char *prompt2, int16_t fatal) { NotImplemented(); return -1; }
int16_t IsTextureNameInList(const char *name, char **list, int16_t count) { NotImplemented(); return -1; }
