// The step history. It keeps a copy of the five tables as they are after
// the last step (outside the far heap), so a step is found by comparing the
// live tables with that copy, and stored as the changed byte range of each
// table that changed, before and after. Undo and redo patch the copy and
// put the patched tables back into the level.
#include "edit/undo.h"

#include <deque>
#include <string>
#include <vector>

#include "edit/edit.h"
#include "level/levels.h"
#include "level/leveltables.h"
#include "level/swapmem.h"
#include "objects/selection.h"
#include "core/zel.h"

namespace {

// One table's change: bytes [at, at + before.size()) of the old table
// became after.
struct TableChange {
  int index;  // into LevelTableKinds
  uint32_t at;
  std::string before, after;
};

struct SelectionState {
  int16_t mode = KIND_VERTEX, cur = -1;
  std::vector<int16_t> objects;  // front first
};

struct Flags {
  int16_t changes = 0, map_changes = 0;
};

struct Step {
  std::vector<TableChange> changes;
  SelectionState sel_before, sel_after;
  Flags flags_before, flags_after;
  bool structural = false;  // the old nodes no longer fit after it
  size_t bytes = 0;
};

// The reserved name is the compiler's own, in the copy of the array member.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
struct History {
  bool ready = false;
  std::string copy[5];  // the tables at the current position
  std::deque<Step> steps;
  size_t applied = 0;  // steps[0, applied) can be undone, the rest redone
  long base = 0;       // absolute position before steps[0]
  size_t step_bytes = 0;
  size_t budget = 64u << 20;
  // The step being recorded.
  bool open = false;
  SelectionState sel_begin;
  Flags flags_begin;
  // The position whose tables the file on disk was made from. When exact is
  // false that state is no longer reachable (its steps were dropped), and
  // anchor_map_changes already holds what lay between.
  long anchor = 0;
  bool anchor_exact = true;
  int16_t anchor_map_changes = 0;
  // A save while a step was open (during a drag).
  bool saved_in_step = false;
  int16_t saved_map_changes = 0;
};

History H;

long Position() { return H.base + (long)H.applied; }

SelectionState CaptureSelection(const EditorState &st) {
  SelectionState s;
  s.mode = st.EditMode;
  s.cur = st.CurObject;
  for (SelPtr cur = st.Selected; cur; cur = cur->next) s.objects.push_back(cur->objnum);
  return s;
}

void RestoreSelection(EditorState &st, const SelectionState &s) {
  ForgetSelection(&st.Selected);
  // SelectObject puts each new entry in front.
  for (size_t n = s.objects.size(); n-- > 0;) SelectObject(&st.Selected, s.objects[n]);
  if (st.EditMode != s.mode) st.gesture.EditType = 0;
  st.EditMode = s.mode;
  st.CurObject = s.cur;
  st.OldObject = -1;
  st.RedrawMap = true;
}

Flags CurrentFlags() { return {MadeChanges, MadeMapChanges}; }

// The changed range of one table: the bytes between the longest common
// prefix and the longest common suffix, on whole records.
bool Diff(int index, const std::string &old_bytes, const std::string &new_bytes, TableChange *change) {
  if (old_bytes == new_bytes) return false;
  uint32_t record = LevelRecordSize(LevelTableKinds[index]);
  size_t shorter = old_bytes.size() < new_bytes.size() ? old_bytes.size() : new_bytes.size();
  size_t prefix = 0;
  while (prefix < shorter && old_bytes[prefix] == new_bytes[prefix]) prefix++;
  prefix -= prefix % record;
  size_t suffix = 0;
  while (suffix < shorter - prefix &&
         old_bytes[old_bytes.size() - 1 - suffix] == new_bytes[new_bytes.size() - 1 - suffix])
    suffix++;
  suffix -= suffix % record;
  change->index = index;
  change->at = (uint32_t)prefix;
  change->before = old_bytes.substr(prefix, old_bytes.size() - suffix - prefix);
  change->after = new_bytes.substr(prefix, new_bytes.size() - suffix - prefix);
  return true;
}

// Whether a step that began with the structure flag already set changed
// what the node lumps are built from.
bool TouchesGeometry(const Step &step) {
  for (const TableChange &c : step.changes) {
    int kind = LevelTableKinds[c.index];
    if (kind == KIND_VERTEX || kind == KIND_LINEDEF || kind == KIND_SIDEDEF) return true;
    if (kind == KIND_SECTOR && c.before.size() != c.after.size()) return true;
  }
  return false;
}

bool IsStructural(const Step &step) {
  if (!step.flags_before.map_changes) return step.flags_after.map_changes != 0;
  return TouchesGeometry(step);
}

size_t BytesOf(const Step &step) {
  size_t n = sizeof(Step) + (step.sel_before.objects.size() + step.sel_after.objects.size()) * sizeof(int16_t);
  for (const TableChange &c : step.changes) n += sizeof(TableChange) + c.before.size() + c.after.size();
  return n;
}

// Drops the redo steps; a saved state among them is no longer reachable.
void DropRedoSteps() {
  if (H.anchor > Position()) {
    for (long p = Position(); p < H.anchor; p++)
      if (H.steps[(size_t)(p - H.base)].structural) H.anchor_map_changes = 1;
    H.anchor = Position();
    H.anchor_exact = false;
  }
  while (H.steps.size() > H.applied) {
    H.step_bytes -= H.steps.back().bytes;
    H.steps.pop_back();
  }
}

// Drops the oldest steps beyond the limits.
void TrimHistory() {
  while (H.applied > 0 && (H.steps.size() > (size_t)kUndoMaxSteps ||
                           (H.steps.size() > (size_t)kUndoMinSteps && H.step_bytes > H.budget))) {
    const Step &oldest = H.steps.front();
    if (H.anchor <= H.base) {
      // The way from the saved state to every remaining one passes here.
      if (oldest.structural) H.anchor_map_changes = 1;
      if (H.anchor == H.base) H.anchor_exact = false;
      H.anchor = H.base + 1;
    }
    H.step_bytes -= oldest.bytes;
    H.steps.pop_front();
    H.base++;
    H.applied--;
  }
}

// The flags of the state at the current position, measured from the state
// the file on disk holds.
void SetFlagsForPosition() {
  long p = Position();
  if (H.anchor_exact && p == H.anchor) {
    MadeChanges = 0;
    MadeMapChanges = H.anchor_map_changes;
    return;
  }
  MadeChanges = 1;
  int16_t map_changes = H.anchor_map_changes;
  long lo = p < H.anchor ? p : H.anchor, hi = p < H.anchor ? H.anchor : p;
  for (long q = lo; q < hi && !map_changes; q++)
    if (H.steps[(size_t)(q - H.base)].structural) map_changes = 1;
  MadeMapChanges = map_changes;
}

// Puts the changed tables of the copy back into the level.
void PutBack(const Step &step) {
  ObjectsNeeded(0);
  bool done[5] = {false, false, false, false, false};
  for (const TableChange &c : step.changes) {
    if (done[c.index]) continue;
    done[c.index] = true;
    ReplaceLevelTable(LevelTableKinds[c.index], H.copy[c.index]);
  }
}

void Patch(std::string &table, uint32_t at, const std::string &from, const std::string &to) {
  table.replace(at, from.size(), to);
}

void TakeCopy() {
  for (int n = 0; n < 5; n++)
    if (!ReadLevelTableBytes(LevelTableKinds[n], &H.copy[n]))
      ProgError("error reading from temporary file \"%s\"", "(swapped level table)");
}

}  // namespace

void UndoReset() {
  UndoForget();
  TakeCopy();
  H.ready = true;
  H.anchor = 0;
  H.anchor_exact = true;
  H.anchor_map_changes = MadeMapChanges;
}

void UndoForget() {
  size_t budget = H.budget;
  H = History();
  H.budget = budget;
}

void UndoBeginStep(const EditorState &st) {
  if (!H.ready || H.open) return;
  H.open = true;
  H.sel_begin = CaptureSelection(st);
  H.flags_begin = CurrentFlags();
}

bool UndoEndStep(const EditorState &st) {
  if (!H.ready || !H.open) return false;
  H.open = false;
  bool saved = H.saved_in_step;
  H.saved_in_step = false;
  Step step;
  std::string live[5];
  for (int n = 0; n < 5; n++) {
    int kind = LevelTableKinds[n];
    if (LevelTableEquals(kind, H.copy[n])) continue;
    if (!ReadLevelTableBytes(kind, &live[n]))
      ProgError("error reading from temporary file \"%s\"", "(swapped level table)");
    TableChange change;
    if (Diff(n, H.copy[n], live[n], &change)) step.changes.push_back(std::move(change));
  }
  if (step.changes.empty()) {
    if (saved) {
      H.anchor = Position();
      H.anchor_exact = true;
      H.anchor_map_changes = H.saved_map_changes;
    }
    return false;
  }
  step.sel_before = H.sel_begin;
  step.sel_after = CaptureSelection(st);
  step.flags_before = H.flags_begin;
  step.flags_after = CurrentFlags();
  step.structural = IsStructural(step);
  step.bytes = BytesOf(step);
  DropRedoSteps();
  for (const TableChange &c : step.changes) H.copy[c.index] = std::move(live[c.index]);
  H.step_bytes += step.bytes;
  bool structural = step.structural;
  H.steps.push_back(std::move(step));
  H.applied++;
  if (saved) {
    // The file holds a state in the middle of this step, which no undo or
    // redo reaches again.
    H.anchor = Position();
    H.anchor_exact = false;
    H.anchor_map_changes = (int16_t)(H.saved_map_changes || structural);
  }
  TrimHistory();
  return true;
}

bool UndoStep(EditorState &st) {
  if (!H.ready) return false;
  if (H.open) UndoEndStep(st);
  if (H.applied == 0) return false;
  const Step &step = H.steps[H.applied - 1];
  for (size_t n = step.changes.size(); n-- > 0;) {
    const TableChange &c = step.changes[n];
    Patch(H.copy[c.index], c.at, c.after, c.before);
  }
  PutBack(step);
  H.applied--;
  RestoreSelection(st, step.sel_before);
  SetFlagsForPosition();
  return true;
}

bool RedoStep(EditorState &st) {
  if (!H.ready) return false;
  if (H.open) UndoEndStep(st);
  if (H.applied >= H.steps.size()) return false;
  const Step &step = H.steps[H.applied];
  for (const TableChange &c : step.changes) Patch(H.copy[c.index], c.at, c.before, c.after);
  PutBack(step);
  H.applied++;
  RestoreSelection(st, step.sel_after);
  SetFlagsForPosition();
  return true;
}

void UndoMarkSaved() {
  if (!H.ready) return;
  if (H.open) {
    H.saved_in_step = true;
    H.saved_map_changes = MadeMapChanges;
    return;
  }
  H.anchor = Position();
  H.anchor_exact = true;
  H.anchor_map_changes = MadeMapChanges;
}

int UndoCount() { return (int)H.applied; }
int RedoCount() { return (int)(H.steps.size() - H.applied); }

size_t UndoHistoryBytes() {
  size_t n = H.step_bytes;
  for (const std::string &t : H.copy) n += t.size();
  return n;
}

void SetUndoBudget(size_t bytes) {
  H.budget = bytes;
  TrimHistory();
}
