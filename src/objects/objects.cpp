// Interim bodies until the module is written.
#include "objects/objects.h"

#include "gfx/menus.h"

char DefaultWallTexture[9] = "STARTAN3";
char DefaultFloorTexture[9] = "FLOOR4_8";
char DefaultCeilingTexture[9] = "CEIL3_5";
int16_t DefaultFloorHeight = 0;
int16_t DefaultCeilingHeight = 400;

void InsertObject(int16_t objtype, int16_t copyfrom, int16_t xpos, int16_t ypos) { NotImplemented(); }
void DeleteObject(int16_t objtype, int16_t objnum) { NotImplemented(); }
void DeleteObjects(int16_t objtype, SelPtr *list) { NotImplemented(); }
void CopyObjects(int16_t objtype, SelPtr list) { NotImplemented(); }
int16_t MoveObjectsToCoords(int16_t objtype, SelPtr list, int16_t x, int16_t y, int16_t grid) { NotImplemented(); return -1; }
void RotateAndScaleObjects(int16_t objtype, SelPtr list, double angle, double scale) { NotImplemented(); }
void GetObjectCoords(int16_t objtype, int16_t objnum, int16_t *xpos, int16_t *ypos) { NotImplemented(); }
