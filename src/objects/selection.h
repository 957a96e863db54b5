// The selection (a list of object numbers of one kind, newest first),
// picking the object under the pointer, box selection and the highlights.
#ifndef ZEL_SELECTION_H
#define ZEL_SELECTION_H

#include <cstdint>

struct SelectionList {
  SelectionList *next;  // null at the end
  int16_t objnum;       // never negative
};
typedef SelectionList *SelPtr;

// Adds objnum in front; a number already held is moved to the front instead.
void SelectObject(SelPtr *list, int16_t objnum);
// Removes the node holding objnum, if there is one.
void UnSelectObject(SelPtr *list, int16_t objnum);
// 1 if objnum is in the list, else 0.
int16_t IsSelected(SelPtr list, int16_t objnum);
// Frees every node; the list becomes empty.
void ForgetSelection(SelPtr *list);
// Drops numbers beyond the tables of mode's kind, as a deletion or merge
// leaves them: *cur and *old become -1, selection entries go.
void DropStaleObjects(int16_t mode, int16_t *cur, int16_t *old, SelPtr *sel);
// Highest valid number of objects of a kind (-1 when there are none).
int16_t GetMaxObjectNum(int16_t objtype);
// The object of a kind under a map box (corners in any order), or -1.
int16_t GetCurObject(int16_t objtype, int16_t x0, int16_t y0, int16_t x1, int16_t y1);
// A new list of the objects of a kind inside a map box (corners in any order).
SelPtr SelectObjectsInBox(int16_t objtype, int16_t x0, int16_t y0, int16_t x1, int16_t y1);
// Draws (XOR, so a second call removes) the highlight of one object.
void HighlightObject(int16_t objtype, int16_t objnum, int16_t color);
// Highlights every listed object in green.
void HighlightSelection(int16_t objtype, SelPtr list);

#endif
