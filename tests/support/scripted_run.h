// A program of the build directory run on a main WAD under the headless
// driver: the shell's lines on its input, the editor's events from a script.
#ifndef ZEL_TESTS_SCRIPTED_RUN_H
#define ZEL_TESTS_SCRIPTED_RUN_H

#include <string>
#include <vector>

#include "wad_builder.h"

// Runs program ("zel", "zelh") with -w iwad_path and args in dir, the script
// written to dir/events.txt; env ("NAME=value") is added to the driver's.
RunResult RunScripted(const std::string &program, const std::string &iwad_path, const std::string &dir,
                      const std::string &script, const std::string &shell, const std::vector<std::string> &args = {},
                      const std::vector<std::string> &env = {});

#endif
