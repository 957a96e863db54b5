/*
 * Writes the event script into dir and leaves the run itself to RunProgram, with the headless
 * driver chosen through the environment.
 */
#include "scripted_run.h"

RunResult RunScripted(const std::string &program, const std::string &iwad_path, const std::string &dir,
                      const std::string &script, const std::string &shell, const std::vector<std::string> &args,
                      const std::vector<std::string> &env) {
  WriteFileBytes(dir + "/events.txt", script);
  std::vector<std::string> all = {"-w", iwad_path};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<std::string> vars = {"ZEL_VIDEO=headless", "ZEL_EVENTS=" + dir + "/events.txt"};
  // These come after the driver's settings, so a caller's value for the same variable wins.
  vars.insert(vars.end(), env.begin(), env.end());
  return RunProgram(program, all, shell, dir, vars);
}
