// The editor loop's own state, shared by the loop and the commands it
// dispatches (and by the earlier edition's loop, which runs the same
// commands).
#ifndef ZEL_EDITSTATE_H
#define ZEL_EDITSTATE_H

#include <cstdint>

#include "objects/selection.h"
#include "session/session.h"

// What the left and right buttons are doing across iterations.
struct EditorGestures {
  int16_t DragObject = 0;     // objects are being dragged
  int16_t StretchSelBox = 0;  // a selection box is being stretched
  int16_t EditType = 0;       // Stamp (Things) or AutoLink (Vertices) left button
  // Ends dragging and box stretching (EditType stays).
  void Clear() { DragObject = StretchSelBox = 0; }
};

struct EditorState {
  int16_t episode = 0, level = 0;  // the level being edited (F3 changes it)
  int16_t EditMode = 4;            // 1 Things, 2 LineDefs, 4 Vertices, 8 Sectors
  int16_t CurObject = -1;          // the object under (or last under) the pointer
  int16_t OldObject = -1;          // the current object of the previous iteration
  SelPtr Selected = nullptr;       // the selection, of EditMode's kind
  int16_t GridScale = 0;           // grid step in map units, 0: none
  bool RedrawMap = true;           // redraw the whole map this iteration
  bool RedrawObj = false;          // redo the highlight and panel of the current object
  uint16_t key = 0;                // this iteration's command
  uint16_t altkey = 0;             // the shift state that goes with key
  uint8_t keychar = 0;             // key's character, upper case, when printable
  int16_t buttons = 0, oldbuttons = 0;
  bool InfoPending = false;        // the object panel is due but put off
  int16_t BoxX = 0, BoxY = 0;      // the selection box's start corner (map)
  int16_t InfoX = -1, InfoY = -1;  // pointer position last shown in the info box
  bool Leave = false;              // the user has left the editor
  EditorGestures gesture;
  // The object the panel shows: the current one, or with a mouse the last
  // one under the pointer (-1: none), of PanelMode's kind.
  int16_t PanelObject = -1, PanelMode = 0;
  // N, P and J make an object current where the pointer was put on it; it
  // stays current, even over an object stacked on it, until the pointer
  // moves more than the pick distance from there.
  bool Pinned = false;
  int16_t PinX = 0, PinY = 0;
  bool Clicked = false;  // this iteration's key is the left button's
};

// One key of the loop: the Alt commands (a menu's choice goes on as if
// typed), the not-implemented items, then the command of st.key.
void DispatchKey(EditorState &st);
// Dispatches st.key (with altkey and keychar set) as the commands of the
// map editor do; Q and Esc may set st.Leave.
void EditorCommand(EditorState &st);
// The commands of keys typed with Alt (menus, zoom, grid colour); a menu's
// choice is left in st.key (altkey cleared) for EditorCommand.
void EditorAltCommand(EditorState &st);

// One step of a drag: the current object, with the selection when it is in
// it (moved to the front), follows the pointer. -1: nothing to move; 0:
// nothing moved; 1: moved.
int16_t DragSelectionStep(EditorState &st);

// Changes the mode, converting or dropping the selection; the current
// object becomes 0 (or -1 without objects), the gestures end.
void ChangeEditMode(EditorState &st, int16_t newmode);
// The map point under the pointer.
int16_t PointerMapX();
int16_t PointerMapY();

// Leaving and saving: Q, Esc, F2 and F3.
void QuitCommand(EditorState &st);
void EscapeCommand(EditorState &st);
void SaveCommand(EditorState &st);
void SaveAsCommand(EditorState &st);

#endif
