// The settings the editor remembers between runs, in
// $XDG_CONFIG_HOME/zel/zelh.ini (~/.config/zel/zelh.ini without it): read
// at start before ZELH.INI and the command line (which still win), written
// when the editor is left.
#ifndef ZEL_REMEMBERED_H
#define ZEL_REMEMBERED_H

#include <cstdint>
#include <string>

#include "edit/editstate.h"

// What is remembered beyond the shared settings (the grid, the scale, the
// info bar and the preferences' defaults live in their own globals).
struct RememberedSettings {
  int16_t mode = 4;      // the edit mode the editor opens in
  int16_t stamp = 0;     // Things mode's left button stamps
  int16_t autolink = 0;  // Vertices mode's left button links
  std::string savedir;   // the directory of the last save, "" for none
  int16_t autosave = 5;  // minutes between autosaves, 0: none
  int16_t skill = 3;     // test-play's skill, 1-5
  std::string engine;    // test-play's engine, "" for the first found
  std::string game;      // the game of new levels (GameSetting), "" for automatic
};
extern RememberedSettings Remembered;

// The settings file's path ("" when neither XDG_CONFIG_HOME nor HOME is set).
std::string RememberedSettingsPath();
// Reads the file into the globals and Remembered. On a first run (no file)
// the grid becomes 64. A file that cannot be understood is reported in one
// line and ignored, as if it were not there.
void ReadRememberedSettings();
// Takes what the editor state holds (grid, scale, mode, left-button tools)
// into the globals and Remembered, so that the next level of the run starts
// from them too, then writes the file (atomically; a failure is reported in
// one line).
void RememberEditorState(const EditorState &st);
// Writes the file from the globals and Remembered.
void WriteRememberedSettings();
// Sets up an editor state from what is remembered (mode and tools).
void ApplyRememberedState(EditorState &st);

#endif
