// Interim bodies until the module is written.
#include "objects/sectorops.h"

#include "gfx/menus.h"


void MakeDoorFromSector(int16_t sector) { NotImplemented(); }
void MakeLiftFromSector(int16_t sector) { NotImplemented(); }
void MakeStairsFromSectors(SelPtr list) { NotImplemented(); }
int16_t GetTextureRefHeight(int16_t sidedef) { NotImplemented(); return -1; }
void AlignTextures(SelPtr *list) { NotImplemented(); }
