// The editor's drawing mode: left clicks put points, a rubber line follows
// the pointer, and closing a shape (or ending the drawing) adds it to the
// level as one undo step.
#ifndef ZEL_DRAWMODE_H
#define ZEL_DRAWMODE_H

#include <cstdint>

#include "edit/editstate.h"

// True while drawing mode is on (the info box says "[Draw]").
extern bool DrawingLines;

// Ctrl+D: turns drawing mode on, or ends the drawing and turns it off.
void ToggleDrawing(EditorState &st);
// A mouse button change while drawing: a left press puts a point (which
// may close the shape), a right press ends the drawing.
void DrawingButtons(EditorState &st);
// The keys drawing mode takes for itself (Backspace, Esc, Enter, Ctrl+D);
// true when st.key was one of them.
bool DrawingKey(EditorState &st);
// Draws the points placed, the rubber line to the pointer and its length
// over the map just drawn.
void DrawDrawingOverlay(const EditorState &st);
// True when the point the pointer would put has moved since the overlay
// was last drawn (the map is then redrawn).
bool DrawingPointerMoved(const EditorState &st);
// Forgets the points without adding them (a new level, leaving the editor).
void ResetDrawing();

#endif
