// Undo and redo of the editor's steps. A step is everything one command
// (or one drag, from its start to its release) changed in the five level
// tables, with the selection and the change flags before and after it.
// Nothing here draws or reads input, so it runs without a screen.
#ifndef ZEL_UNDO_H
#define ZEL_UNDO_H

#include <cstddef>
#include <cstdint>

#include "edit/editstate.h"

// Forgets every step; the loaded level as it is now becomes the state the
// next step is compared with, and the state the file on disk holds (undoing
// back to it clears the change flags).
void UndoReset();
// Frees the history and the copy of the level it keeps.
void UndoForget();

// Before a command: remembers the selection, mode, current object and flags
// the step starts from. Does nothing while a step is already open.
void UndoBeginStep(const EditorState &st);
// After the command: when the tables differ from the state the step began
// with, pushes one step (dropping every redo step) and returns true; else
// the step is closed with nothing pushed. A drag keeps its step open: call
// this only once the drag has ended.
bool UndoEndStep(const EditorState &st);
// Runs fn as one step (begin, fn, end); true when it changed the level.
template <typename Fn>
bool UndoRecordStep(EditorState &st, Fn fn) {
  UndoBeginStep(st);
  fn();
  return UndoEndStep(st);
}

// Takes back the last step: the tables, the selection, the mode and the
// current object as they were before it, and flags that say whether the
// level now differs from the last load or save. False (nothing changed)
// when there is no step to undo.
bool UndoStep(EditorState &st);
// Does the last undone step again; false when there is none.
bool RedoStep(EditorState &st);

// After a successful save: the level as it is now is what the file holds.
// The history is kept.
void UndoMarkSaved();

// Steps that can be undone and redone.
int UndoCount();
int RedoCount();
// Bytes the history holds (steps and the copy of the level).
size_t UndoHistoryBytes();
// The history keeps at least kUndoMinSteps steps; beyond that the oldest go
// once the steps use more than the budget (bytes, outside the far heap), or
// when there are more than kUndoMaxSteps.
constexpr int kUndoMinSteps = 100;
constexpr int kUndoMaxSteps = 1000;
void SetUndoBudget(size_t bytes);

// The editor's Ctrl+Z and Ctrl+Y: undo or redo one step, end any gesture and
// redraw the map; a beep when there is nothing to undo or redo.
void UndoCommand(EditorState &st);
void RedoCommand(EditorState &st);

#endif
