// Modal menus and input boxes: numbered and pull-down menus, number entry,
// choosing a name from a sorted list, file-name entry, yes/no questions and
// notices. Each draws a raised panel over the screen and leaves the redraw
// of what it covered to the caller. A negative x0 or y0 centres the panel.
#ifndef ZEL_MENUS_H
#define ZEL_MENUS_H

#include <cstdint>

// Most items a menu takes.
const int MAX_MENU_ITEMS = 30;

// One item of a pull-down menu; none of key, hotkey and underline may be 0.
struct PullDownItem {
  const char *text;   // the item as shown
  uint16_t key;       // returned when chosen; 0xFFFF for an unimplemented item
  uint16_t hotkey;    // upper-case letter that chooses the item
  int16_t underline;  // 1-based letter drawn in white; below 1: item greyed out
};

// Hook drawing a preview of name into the picture rectangle (x1, y1)-(x2, y2).
typedef void (*NamePreviewFunc)(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name);

// A menu of numitems items (at most 30) with an optional title. hotkeys null:
// a numbered menu (labels 1-9, A, B, ...); else a pull-down menu whose
// underline array marks each item's letter. Returns the item 1..numitems
// chosen by key or mouse, or 0 when cancelled (Esc, right button).
// The box DisplayMenuArray draws for these items: *x0 and *y0 as it places
// them (a negative one centred, the box kept on the screen) and the far
// corner in *x1, *y1.
void MenuArrayBox(int16_t *x0, int16_t *y0, const char *menutitle, int16_t numitems, const uint16_t *hotkeys,
                  const char *const *menustr, int16_t *x1, int16_t *y1);
int16_t DisplayMenuArray(int16_t x0, int16_t y0, const char *menutitle, int16_t numitems, const uint16_t *hotkeys,
                         const char *const *menustr, const int16_t *underline);
// A numbered menu of the item strings that follow, ended by a null pointer.
int16_t DisplayMenu(int16_t x0, int16_t y0, const char *menutitle, ...);
// A pull-down menu of quadruples (const char *text, int key, int hotkey,
// int underline) ended by a null text. Returns the chosen key, 0 when
// cancelled. A zero key, hotkey or underline is a programming error.
// The position is taken as int: a 16-bit last parameter before "..." is undefined for va_start.
uint16_t PullDownMenu(int x0, int y0, ...);
// The same menu from a table of count items.
uint16_t PullDownMenuItems(int16_t x0, int16_t y0, const PullDownItem *items, int16_t count);

// Edits *valp in a number field at (x0, y0); the value is shown light grey
// while outside minv..maxv. Returns the key that ended the entry (Enter
// when valid, Esc with *valp = -32768, or a cursor key / Tab / Shift+Tab).
// Leaves the mouse pointer to the caller.
uint16_t InputInteger(int16_t x0, int16_t y0, int16_t *valp, int16_t minv, int16_t maxv);
// Asks for a number between minv and maxv starting from defv; -32768 if cancelled.
int16_t InputIntegerValue(int16_t x0, int16_t y0, int16_t minv, int16_t maxv, int16_t defv);
// The same box for a range wider than 16 bits signed (a field of the file
// read unsigned, or one whose whole range includes -32768): starts from
// *value; false, *value unchanged, when cancelled.
bool InputNumberInRange(int16_t x0, int16_t y0, int32_t minv, int32_t maxv, int32_t *value);

// Lets the user pick one of the listsize strings of the sorted list (or type
// one), listdisp rows shown, with an optional width x height picture area
// drawn by hookfunc. name (at least longest string + 1 bytes) holds the
// choice, or is empty when cancelled. Leaves the mouse pointer to the caller.
void InputNameFromListWithFunc(int16_t x0, int16_t y0, const char *prompt, int16_t listsize, const char *const *list,
                               int16_t listdisp, char *name, int16_t width, int16_t height, NamePreviewFunc hookfunc);
// The same with 5 rows, no picture, hiding the pointer meanwhile.
void InputNameFromList(int16_t x0, int16_t y0, const char *prompt, int16_t listsize, const char *const *list,
                       char *name);

// Asks for a DOS file name (8.3 in every component) of at most maxlen
// characters; filename (maxlen + 1 bytes) holds it, or is empty if cancelled.
void InputFileName(int16_t x0, int16_t y0, const char *prompt, int16_t maxlen, char *filename);
// Yes/no question of one or two lines (prompt2 may be null); 1 for Y or y.
int16_t Confirm(int16_t x0, int16_t y0, const char *prompt1, const char *prompt2);
// A notice of one or two lines; waits for any key.
void Notify(int16_t x0, int16_t y0, const char *prompt1, const char *prompt2);
// Clears the screen and shows a one-line message panel; returns at once.
void DisplayMessage(int16_t x0, int16_t y0, const char *msg, ...) __attribute__((format(printf, 3, 4)));
// The "not implemented" box; beeps and waits for a key.
void NotImplemented();

#endif
