// The menus and dialogs that edit every field of the selected objects.
#ifndef ZEL_EDITOBJ_H
#define ZEL_EDITOBJ_H

#include <cstdint>

#include "objects/selection.h"

// The edit menus of a kind for the selection, the first at (x, y).
void EditObjectsInfo(int16_t x, int16_t y, int16_t kind, SelPtr list);
// A menu of up to 30 thing types (ended by -1); the chosen type or -1.
int16_t DisplayThingsMenu(int16_t x, int16_t y, const char *title, ...);
// A menu of linedef types (ended by -1) with their long names; the type or -1.
int16_t DisplayLineDefTypeMenu(int16_t x, int16_t y, const char *title, ...);
// Asks for an object number of a kind; negative when cancelled.
int16_t InputObjectNumber(int16_t x, int16_t y, int16_t kind, int16_t curobj);
// Asks for a reference to an object of a kind (-1 allowed when allownone).
int16_t InputObjectXRef(int16_t x, int16_t y, int16_t kind, int16_t allownone, int16_t curobj);
// Asks for two numbers, 0 to v1max and 0 to v2max, under two prompt lines
// and above the column labels; 1 when accepted, 0 when escaped.
int16_t Input2NumbersUnder(int16_t x, int16_t y, const char *prompt1, const char *prompt2, const char *label1,
                           const char *label2, int16_t v1max, int16_t v2max, int16_t *v1, int16_t *v2);
// Asks for two vertex numbers; 1 when accepted, 0 when escaped.
int16_t Input2VertexNumbers(int16_t x, int16_t y, const char *prompt, int16_t *v1, int16_t *v2);
// Asks for two numbers up to their maxima; 1 when accepted, 0 when escaped.
int16_t Input2Numbers(int16_t x, int16_t y, const char *name1, const char *name2, int16_t v1max, int16_t v2max,
                      int16_t *v1, int16_t *v2);

#endif
