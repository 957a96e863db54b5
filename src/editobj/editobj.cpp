// Interim bodies until the module is written.
#include "editobj/editobj.h"

#include "gfx/menus.h"


void EditObjectsInfo(int16_t x, int16_t y, int16_t kind, SelPtr list) { NotImplemented(); }
int16_t DisplayThingsMenu(int16_t x, int16_t y, const char *title, ...) { NotImplemented(); return -1; }
int16_t DisplayLineDefTypeMenu(int16_t x, int16_t y, const char *title, ...) { NotImplemented(); return -1; }
int16_t InputObjectNumber(int16_t x, int16_t y, int16_t kind, int16_t curobj) { NotImplemented(); return -1; }
int16_t InputObjectXRef(int16_t x, int16_t y, int16_t kind, int16_t allownone, int16_t curobj) { NotImplemented(); return -1; }
int16_t Input2VertexNumbers(int16_t x, int16_t y, const char *prompt, int16_t *v1, int16_t *v2) { NotImplemented(); return -1; }
int16_t Input2Numbers(int16_t x, int16_t y, const char *name1, const char *name2, int16_t v1max, int16_t v2max,
                      int16_t *v1, int16_t *v2) { NotImplemented(); return -1; }
