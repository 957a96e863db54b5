// The editor's screen: the map, the menu bar, the status line and info box,
// the help screen, and moving the view to an object.
#ifndef ZEL_DRAWMAP_H
#define ZEL_DRAWMAP_H

#include <cstdint>

#include "edit/editstate.h"

// Redraws the map area (with the grid when grid > 0), the menu bar and the
// bottom boxes; the info box names what the gestures make the left button do.
void DrawMap(int16_t editmode, int16_t grid, const EditorGestures &gesture = EditorGestures());
// Redraws the status line and the info box.
void InfoBox(int16_t editmode, int16_t grid, const EditorGestures &gesture = EditorGestures());
// Shows the help screen over the map area and waits for a key.
void DisplayHelp(int16_t objtype);
// Centres the view on a map point; the pointer goes to the map area's centre.
void CenterMapAroundCoords(int16_t x, int16_t y);
// Centres the view on an object and zooms in until it can be picked.
void GoToObject(int16_t objtype, int16_t objnum);

#endif
