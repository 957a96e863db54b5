// The edition record: what makes a program zelh or zel. What differs between
// the editions is data here, read by the start-up, the shell and the editing
// run; each edition defines its record beside its editor.
#ifndef ZEL_SESSION_EDITION_H
#define ZEL_SESSION_EDITION_H

#include <cstdint>
#include <cstdio>

#include "core/zel.h"

struct GfxEdition;

// What a shell command does. The editions name their commands and pick
// these; the shell runs them.
// kEdit takes ExMy and MAPxx levels; kEditEpisodes only ExMy of episodes 1-3.
enum class ShellAction {
  kHelp,
  kWads,
  kQuit,
  kEdit,
  kEditEpisodes,
  kBuild,
  kList,
  kMaster,
  kRead,
  kDump,
  kView,
  kSave,
  kInsert,
  kExtract
};

// One shell command: the names it is accepted as, and what it does.
struct ShellCommand {
  const char *names[4];  // alternatives, ended by a null pointer; none: the end of a table
  ShellAction action;
};

struct Edition {
  const char *log_name;                                 // the debug log; null: the edition keeps none
  const OptDesc *options;                               // ends with an OPT_NONE entry
  const char *const *usage_lines;                       // ends with a null pointer
  void (*credits)(FILE *stream);                        // the banner
  const ShellCommand *commands;                         // the shell's commands, ended by an entry without names
  void (*set_defaults)();                               // changes the shared defaults; null: none
  void (*init_swap)();                                  // null: no swap layer
  int has_quieter;                                      // step 7 of start-up (Quieter implies Quiet)
  const char *title_line;                               // the program's name and version, atop the editor's help screen
  void (*editor_loop)(int16_t episode, int16_t level);  // runs the editor on the loaded level
  const GfxEdition *gfx;                                // how graphics mode opens; null: zelh's way
  int16_t fatal_beeps;                                  // beeps of a fatal error
  const char *window_title;                             // the host window's title
};

// The edition being run; set by ZelMain.
extern const Edition *CurrentEdition;

#endif
