// Sector constructions: doors, lifts, the staircase check and the vertical
// alignment of wall textures.
#ifndef ZEL_SECTOROPS_H
#define ZEL_SECTOROPS_H

#include <cstdint>

#include "objects/selection.h"

// Makes the sector a door that opens when used.
void MakeDoorFromSector(int16_t sector);
// Makes the sector a lift.
void MakeLiftFromSector(int16_t sector);
// Validates a staircase; the level is left unchanged.
void MakeStairsFromSectors(SelPtr list);
// The staircase check itself: the step height, the answer (1) when a step
// too tall was accepted, or -1 after a message or a no.
int16_t StairsStepHeight(SelPtr list);
// The reference height for aligning the wall of a sidedef.
int16_t GetTextureRefHeight(int16_t sidedef);
// Aligns the listed sidedefs' yoff; the list ends empty.
void AlignTextures(SelPtr *list);

#endif
