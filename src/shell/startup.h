// Start-up and shut-down shared by both editions. What differs between them
// is data: an Edition names its option table, texts and shell commands.
#ifndef ZEL_STARTUP_H
#define ZEL_STARTUP_H

#include <cstdint>
#include <cstdio>

#include "shell/zel.h"

struct ShellCommand;
struct GfxEdition;

struct Edition {
  const char *log_name;            // the debug log; null: the edition keeps none
  const OptDesc *options;          // ends with an OPT_NONE entry
  const char *const *usage_lines;  // ends with a null pointer
  void (*credits)(FILE *stream);   // the banner
  const ShellCommand *commands;    // the shell's commands, ended by an entry without names
  void (*set_defaults)();          // changes the shared defaults; null: none
  void (*init_swap)();             // null: no swap layer
  int has_quieter;                 // step 7 of start-up (Quieter implies Quiet)
  const char *title_line;          // the program's name and version, atop the editor's help screen
  void (*editor_loop)(int16_t episode, int16_t level);  // runs the editor on the loaded level
  const GfxEdition *gfx;           // how graphics mode opens; null: zelh's way
  int16_t fatal_beeps;             // beeps of a fatal error
};

// The edition being run; set by ZelMain.
extern const Edition *CurrentEdition;

// The whole run: banner, settings, WAD files, the shell, the end. Returns the exit code.
int ZelMain(const Edition &edition, int argc, char **argv);

// Option parsing over CurrentEdition's table.
void ParseCommandLineOptions(int argc, char **argv);
void ParseConfigFileOptions(const char *filename);
// The usage text and the banner of CurrentEdition.
void Usage(FILE *stream);
void Credits(FILE *stream);

// The edition of zelh.
extern const Edition ZelhEdition;

#endif
