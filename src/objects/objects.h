// The primitive edits of the level tables: insert, delete with cascades,
// copy, drag, rotate and scale, and an object's representative point.
#ifndef ZEL_OBJECTS_H
#define ZEL_OBJECTS_H

#include <cstdint>

#include "objects/selection.h"

// Defaults that new objects take (changed by the preferences dialog).
extern char DefaultWallTexture[9];
extern char DefaultFloorTexture[9];
extern char DefaultCeilingTexture[9];
extern int16_t DefaultFloorHeight;
extern int16_t DefaultCeilingHeight;

// Appends one object of a kind, a copy of copyfrom or new when copyfrom < 0,
// at (xpos, ypos) for things and vertices; its number is the new count - 1.
void InsertObject(int16_t objtype, int16_t copyfrom, int16_t xpos, int16_t ypos);
// Inserts sides new vertices on a circle (PolygonVertexCoords).
void InsertPolygonVertices(int16_t centerx, int16_t centery, int16_t sides, int16_t radius);
// Deletes one object with everything bound to it.
void DeleteObject(int16_t objtype, int16_t objnum);
// Deletes every listed object with everything bound to it; the list ends empty.
void DeleteObjects(int16_t objtype, SelPtr *list);
// Duplicates the listed objects; the list's numbers become the copies'.
void CopyObjects(int16_t objtype, SelPtr list);
// Drags the listed objects so that the drag reference follows (x, y) snapped
// to grid; a null list sets the reference. 1 if something moved or the
// reference was set, 0 if the snapped point is the reference.
int16_t MoveObjectsToCoords(int16_t objtype, SelPtr list, int16_t x, int16_t y, int16_t grid);
// Rotates (radians) and scales the listed objects about their centre.
void RotateAndScaleObjects(int16_t objtype, SelPtr list, double angle, double scale);
// The representative point of one object.
void GetObjectCoords(int16_t objtype, int16_t objnum, int16_t *xpos, int16_t *ypos);

// Object numbers are 16-bit: a kind holds at most this many objects.
constexpr int32_t kMaxObjectsOfAKind = 32767;
// 1 when n more objects of a kind can still be inserted, else 0 after a beep.
// Operations that insert several objects ask for all of them first, so that
// a refusal comes before anything changes.
int16_t RoomForObjects(int16_t objtype, int32_t n);
// Ends the program with a "BUG: " message naming caller when an entry of the
// list is not an object of the kind in the loaded level.
void CheckObjectList(int16_t objtype, SelPtr list, const char *caller);
// Number of entries of a list.
int32_t ListLength(SelPtr list);
// A new list of the distinct vertices of the listed linedefs (objtype 2) or
// of the linedefs bordering the listed sectors (8), each once; vertex
// numbers outside the table are left out. Any other kind gives null.
SelPtr VerticesOfObjects(int16_t objtype, SelPtr list);

#endif
