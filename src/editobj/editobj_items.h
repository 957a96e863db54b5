// What the object editing menus share: the item buffers, the placement of a
// menu opened from an item, texture fields, temporary lists, and the ways a
// chosen value reaches every selected object.
#ifndef ZEL_EDITOBJ_ITEMS_H
#define ZEL_EDITOBJ_ITEMS_H

#include <cstdint>

#include "objects/selection.h"

// Bytes of one menu item's text, terminator included.
const int ITEM_TEXT_BYTES = 60;
typedef char ItemText[ITEM_TEXT_BYTES];

// Formats one item into its buffer, cut at the buffer's end.
void FormatItem(ItemText item, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
// A numbered menu of count item buffers; the item 1..count chosen, or 0.
int16_t ItemMenu(int16_t x, int16_t y, const char *title, int16_t count, ItemText *items);
// Horizontal step from a menu to the menu or box one of its items opens.
const int16_t SUBMENU_STEP = 42;
// Top of the menu or box opened from item (1-based) of a titled menu at y,
// level with that item.
int16_t BelowItem(int16_t y, int16_t item);

// Reverses a list in place, so that a list built by SelectObject reads in
// the order its numbers were added.
void ReverseList(SelPtr *list);

// Adds value - the reference object's coordinate to the x (axis 0) or y
// (axis 1) of every listed thing or vertex. The sums are taken in 32 bits:
// when one would leave the 16-bit range, beeps and moves nothing (0).
int16_t MoveSelection(int16_t kind, SelPtr list, int axis, int16_t value);

// The menus of each kind; each declares the tables it reads.
void EditThings(int16_t x, int16_t y, SelPtr list);
void EditLineDefs(int16_t x, int16_t y, SelPtr list);
void EditSideDefs(int16_t x, int16_t y, SelPtr list);
void EditVertices(SelPtr list);
void EditSectors(int16_t x, int16_t y, SelPtr list);

// The type menus over a table of type numbers (at most 30 are shown).
int16_t ThingsMenuArray(int16_t x, int16_t y, const char *title, const int16_t *types, int16_t count);
int16_t LineDefTypeMenuArray(int16_t x, int16_t y, const char *title, const int16_t *types, int16_t count);

#endif
