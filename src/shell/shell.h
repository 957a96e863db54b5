// The line-oriented command shell on the text screen.
#ifndef ZEL_SHELL_H
#define ZEL_SHELL_H

#include "session/edition.h"

// Runs the shell over CurrentEdition's commands until the user quits.
void MainLoop();

// The commands, run for the editions' tables' actions: each returns false
// when the shell must end.
bool ShellHelp(const char *command, char **args, int count);
bool ShellWads(const char *command, char **args, int count);
bool ShellQuit(const char *command, char **args, int count);
// E and C: zelh takes ExMy (episodes 1-4) and MAPxx; zel only ExMy of 1-3.
bool ShellEdit(const char *command, char **args, int count);
bool ShellEditEpisodes(const char *command, char **args, int count);
bool ShellBuild(const char *command, char **args, int count);
bool ShellList(const char *command, char **args, int count);
bool ShellMaster(const char *command, char **args, int count);
bool ShellRead(const char *command, char **args, int count);
bool ShellDump(const char *command, char **args, int count);
bool ShellView(const char *command, char **args, int count);
bool ShellSave(const char *command, char **args, int count);
bool ShellInsert(const char *command, char **args, int count);
bool ShellExtract(const char *command, char **args, int count);

#endif
