// Leaving the editor and saving: Q, Esc, F2 and F3 (save under another
// level's name).
#include <cstdio>
#include <cstring>

#include "edit/edit.h"
#include "edit/editrules.h"
#include "edit/editstate.h"
#include "edit/undo.h"
#include "edit/wadfilename.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "core/memory.h"
#include "core/zel.h"
#include "edit/editorsave.h"
#include "wad/wads.h"
#include "wad/levelnames.h"

namespace {

// Saves into the file the user names; true when the level was written.
bool SaveUnderName(int16_t episode, int16_t level, const char *name) {
  bool saved = SaveLevelData(episode, level, name) == 0;
  // Undoing back to this state later clears the change flags again.
  if (saved) UndoMarkSaved();
  // The save recomputes the bounds from the vertices alone.
  KeepMapBoundsAroundObjects();
  return saved;
}

// A level marker with its ten lumps after it, in their order.
bool HasItsLumps(MasterDirectory *marker) {
  MasterDirectory *node = marker;
  for (int n = 0; n < 10; n++) {
    node = node ? node->next : nullptr;
    if (!node || !SameEntryName(node->dir.name, LevelLumpNames[n])) return false;
  }
  return true;
}

// What F3 changes in the master directory, to put back when the save fails.
struct LevelSwitch {
  MasterDirectory *nodes[11];
  WadFileInfo *wadfiles[11];
  Directory dirs[11];
};

void RememberNodes(MasterDirectory *marker, LevelSwitch *saved) {
  MasterDirectory *node = marker;
  for (int n = 0; n < 11; n++, node = node->next) {
    saved->nodes[n] = node;
    saved->wadfiles[n] = node->wadfile;
    saved->dirs[n] = node->dir;
  }
}

void RestoreNodes(const LevelSwitch &saved) {
  for (int n = 0; n < 11; n++) {
    saved.nodes[n]->wadfile = saved.wadfiles[n];
    saved.nodes[n]->dir = saved.dirs[n];
  }
}

}  // namespace

void QuitCommand(EditorState &st) {
  ForgetSelection(&st.Selected);
  if (!MadeChanges) {
    st.Leave = true;
    return;
  }
  char *name = GetWadFileName(st.episode, st.level);
  if (name) {
    // A save that failed keeps the editor open with the level and its changes.
    if (SaveUnderName(st.episode, st.level, name)) st.Leave = true;
    FreeMemory(name);
  }
  st.RedrawMap = true;
}

void EscapeCommand(EditorState &st) {
  if (st.gesture.DragObject) {
    st.gesture.DragObject = 0;
    return;
  }
  if (st.gesture.StretchSelBox) {
    st.gesture.StretchSelBox = 0;
    st.RedrawMap = true;
    return;
  }
  ForgetSelection(&st.Selected);
  if (!MadeChanges || Confirm(-1, -1, "You have unsaved changes.  Do you really want to quit?", nullptr))
    st.Leave = true;
  else
    st.RedrawMap = true;
}

void SaveCommand(EditorState &st) {
  char *name = GetWadFileName(st.episode, st.level);
  if (name) {
    SaveUnderName(st.episode, st.level, name);
    FreeMemory(name);
  }
  st.RedrawMap = true;
}

void SaveAsCommand(EditorState &st) {
  st.RedrawMap = true;
  char *name = GetWadFileName(st.episode, st.level);
  if (!name) return;
  int16_t episode = st.episode, level = st.level;
  SelectLevel(&episode, &level);
  bool switched = false;
  LevelSwitch saved;
  MasterDirectory *old_level = Level;
  if (level > 0 && (episode != st.episode || level != st.level)) {
    char marker_name[9];
    LevelNameText(episode, level, marker_name);
    MasterDirectory *marker = FindMasterDir(MasterDir, marker_name);
    if (!marker || !HasItsLumps(marker) || !Level || !HasItsLumps(Level)) {
      char why[80];
      snprintf(why, sizeof why, "Level %s is not followed by its ten lumps", marker_name);
      Beep();
      Notify(-1, -1, why, "The level is saved under its own name.");
    } else {
      RememberNodes(marker, &saved);
      // The chosen level's entries serve the current level's data, so that
      // the save copies the right lumps under the chosen name.
      MasterDirectory *from = Level, *to = marker;
      for (int n = 0; n < 11; n++, from = from->next, to = to->next) {
        to->wadfile = from->wadfile;
        if (n > 0) to->dir = from->dir;
      }
      Level = marker;
      switched = true;
    }
  }
  if (switched) {
    if (SaveUnderName(episode, level, name)) {
      st.episode = episode;
      st.level = level;
    } else {
      RestoreNodes(saved);
      Level = old_level;
    }
  } else {
    SaveUnderName(st.episode, st.level, name);
  }
  FreeMemory(name);
}
