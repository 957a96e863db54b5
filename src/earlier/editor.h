// The earlier edition's map editor: its loop state, the dispatch of keys,
// the drop-down menus, the map display, the help screen and the object
// panel.
#ifndef ZEL_EARLIER_EDITOR_H
#define ZEL_EARLIER_EDITOR_H

#include <cstdint>

#include "objects/selection.h"

namespace earlier {

struct EditorState {
  int16_t episode = 0, level = 0;
  int16_t EditMode = 1;       // 1 Things, 2 LineDefs, 4 Vertexes, 8 Sectors
  int16_t CurObject = -1;     // the object under (or last under) the pointer
  int16_t OldObject = -1;     // the current object when the panel was drawn
  SelPtr Selected = nullptr;  // the selection, of EditMode's kind
  int16_t GridScale = 0;      // grid step in map units, 0: none
  int16_t MoveSpeed = 20;     // keyboard pointer step; scrolling goes twice as far
  bool Dragging = false;      // the selection follows the pointer
  bool RedrawMap = true;
  uint16_t key = 0;  // this iteration's command
  int16_t buttons = 0, oldbuttons = 0;
  bool Leave = false;
};

// Key codes of the commands the menus and the mouse make.
constexpr uint16_t kKeyNotImplemented = '0';
constexpr uint16_t kKeyAltF = 0x2100, kKeyAltE = 0x1200, kKeyAltS = 0x1F00, kKeyAltO = 0x1800, kKeyAltH = 0x2300;
constexpr uint16_t kKeyF2 = 0x3C00, kKeyF9 = 0x4300, kKeyF10 = 0x4400;

// --- The loop and its commands ---

// Dispatches st.key; Q and Esc may set st.Leave.
void EditorCommand(EditorState &st);
// The view's visible map edges, for scrolling and the zoom.
int16_t PointerMapX();
int16_t PointerMapY();
// One scroll step of 2 * MoveSpeed * Scale towards a side while the level's
// bounding box extends that way; dx, dy is -1, 0 or 1 (dy 1: towards the top).
bool ScrollView(const EditorState &st, int dx, int dy);
// Moves the selected things or vertices so that the first of them lies at
// (x, y); false when nothing moved.
bool MoveObjectToCoords(int16_t mode, SelPtr selection, int16_t x, int16_t y);
// The mode after Tab (forward) or Shift+Tab: Things, Vertexes, LineDefs, Sectors.
int16_t NextMode(int16_t mode, bool forward);

// --- The drop-down menus (each may replace the key by its item's) ---

void FileMenu(uint16_t *key);
void EditMenu(uint16_t *key);
void SearchMenu(uint16_t *key);
void OptionMenu(uint16_t *key);
void HelpMenu(uint16_t *key);
// The Alt key of a left click at x on the menu bar; 0 for a beep.
uint16_t MenuBarKey(int16_t x);
// The "Misc. Operations" menu of F10.
void MiscOperationsMenu(EditorState &st);

// --- The screen ---

// The map, the selection, the menu bar and, while InfoShown, the status line.
void DrawMap(const EditorState &st);
// The panel of the current object at the bottom left.
void DisplayObjectInfo(int16_t mode, int16_t number);
// The help screen of F1; waits for a key.
void DisplayHelp(const EditorState &st);

// --- Saving ---

// Asks for the file name (default "E%dL%d.WAD", no ending added, the main
// WAD refused) and moves an open WAD file of that name aside to ".BAK".
// A new text (FreeMemory), or null when cancelled or the move failed.
char *GetWadFileName(int16_t episode, int16_t level);

}  // namespace earlier

#endif
