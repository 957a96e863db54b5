// Interim bodies until the module is written.
#include "objects/selection.h"

#include "gfx/menus.h"


void SelectObject(SelPtr *list, int16_t objnum) { NotImplemented(); }
void UnSelectObject(SelPtr *list, int16_t objnum) { NotImplemented(); }
int16_t IsSelected(SelPtr list, int16_t objnum) { NotImplemented(); return -1; }
void ForgetSelection(SelPtr *list) { NotImplemented(); }
int16_t GetMaxObjectNum(int16_t objtype) { NotImplemented(); return -1; }
int16_t GetCurObject(int16_t objtype, int16_t x0, int16_t y0, int16_t x1, int16_t y1) { NotImplemented(); return -1; }
SelPtr SelectObjectsInBox(int16_t objtype, int16_t x0, int16_t y0, int16_t x1, int16_t y1) { NotImplemented(); return nullptr; }
void HighlightObject(int16_t objtype, int16_t objnum, int16_t color) { NotImplemented(); }
void HighlightSelection(int16_t objtype, SelPtr list) { NotImplemented(); }
