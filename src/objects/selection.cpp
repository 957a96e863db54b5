// The selection list, picking, box selection and highlights.
#include "objects/selection.h"

#include "gfx/menus.h"
#include "level/levels.h"
#include "level/memory.h"
#include "shell/zel.h"

void SelectObject(SelPtr *list, int16_t objnum) {
  if (objnum < 0) ProgError("BUG: SelectObject called with %d", objnum);
  SelPtr cur = (SelPtr)GetMemory(sizeof(SelectionList));
  cur->next = *list;
  cur->objnum = objnum;
  *list = cur;
}

void UnSelectObject(SelPtr *list, int16_t objnum) {
  if (objnum < 0) ProgError("BUG: UnSelectObject called with %d", objnum);
  for (SelPtr *link = list; *link; link = &(*link)->next) {
    if ((*link)->objnum == objnum) {
      SelPtr gone = *link;
      *link = gone->next;
      FreeMemory(gone);
      return;
    }
  }
}

int16_t IsSelected(SelPtr list, int16_t objnum) {
  for (SelPtr cur = list; cur; cur = cur->next)
    if (cur->objnum == objnum) return 1;
  return 0;
}

void ForgetSelection(SelPtr *list) {
  while (*list) {
    SelPtr gone = *list;
    *list = gone->next;
    FreeMemory(gone);
  }
}

int16_t GetMaxObjectNum(int16_t objtype) {
  switch (objtype) {
    case KIND_THING: return NumThings - 1;
    case KIND_LINEDEF: return NumLineDefs - 1;
    case KIND_SIDEDEF: return NumSideDefs - 1;
    case KIND_VERTEX: return NumVertexes - 1;
    case KIND_SECTOR: return NumSectors - 1;
    case KIND_SEGMENT:
    case KIND_SSECTOR: return 0;
  }
  return -1;
}

int16_t GetCurObject(int16_t objtype, int16_t x0, int16_t y0, int16_t x1, int16_t y1) { NotImplemented(); return -1; }
SelPtr SelectObjectsInBox(int16_t objtype, int16_t x0, int16_t y0, int16_t x1, int16_t y1) { NotImplemented(); return nullptr; }
void HighlightObject(int16_t objtype, int16_t objnum, int16_t color) { NotImplemented(); }
void HighlightSelection(int16_t objtype, SelPtr list) { NotImplemented(); }
