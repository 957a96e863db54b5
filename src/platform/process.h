// Other programs: finding one on the search path, and running one with an
// argument list (never through a shell) while the window waits.
#ifndef ZEL_PLATFORM_PROCESS_H
#define ZEL_PLATFORM_PROCESS_H

#include <string>
#include <vector>

// The path of an executable file for name: name itself when it holds a "/",
// else the first match in the directories of PATH and then in extra_dirs.
// Empty when none is found.
std::string I_FindProgram(const std::string &name, const std::vector<std::string> &extra_dirs = {});

// How a run of another program went.
struct I_ProgramRun {
  bool started = false;  // the program was executed
  int error = 0;         // errno of the failure to start it, when not started
  int exit_status = -1;  // its exit status, or -1 when a signal ended it
  int signal = 0;        // the signal that ended it, or 0
};

// Runs the program at path with args[0] ... as its arguments (args[0] is
// the name it is shown), with the standard streams of this process and no
// other open file, and waits for it to end. Meanwhile the window is kept
// alive and the keys and clicks that reach it are dropped; an event script
// is not read.
I_ProgramRun I_RunProgram(const std::string &path, const std::vector<std::string> &args);

#endif
