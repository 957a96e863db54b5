#include "shell/startup.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "core/memory.h"
#include "platform/screen.h"
#include "platform/tempfiles.h"
#include "platform/termsignals.h"
#include "shell/options.h"
#include "shell/shell.h"
#include "wad/wads.h"
#include "core/zel.h"

namespace {

// The main WAD: found where the game's engines look for it; when the default
// name is found nowhere, the other well-known main WADs are tried.
char *FindMainWad(const char *name, bool is_default) {
  if (char *found = LocateMainWad(name)) return found;
  if (!is_default) return nullptr;
  static const char *const kOthers[] = {"DOOM1.WAD", "FREEDOOM1.WAD"};
  for (const char *other : kOthers) {
    if (char *found = LocateMainWad(other)) {
      printf("Main WAD file %s not found; using %s instead.\n", name, found);
      return found;
    }
  }
  return nullptr;
}

// A stop asked for by a signal ends the run as a fatal error does: the
// rescue file, the swap and temporary files removed, exit code 5.
[[noreturn]] void StopOnSignal(int signal) {
  const char *name = signal == SIGTERM  ? "SIGTERM"
                     : signal == SIGINT ? "SIGINT"
                     : signal == SIGHUP ? "SIGHUP"
                                        : "a signal";
  ProgError("stopped by %s", name);
  _exit(5);  // not reached: ProgError ends the program outside a trap
}

// Temporary and swap files of runs that were killed, where this run works:
// the current directory and the folders of the WAD files it opened.
void RemoveStaleFiles() {
  std::vector<std::string> dirs = {""};
  for (WadFileInfo *wad = WadFileList; wad; wad = wad->next) {
    std::string path = wad->filename;
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) continue;
    std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
  }
  for (const std::string &dir : dirs) I_RemoveStaleTempFiles(dir.c_str());
}

}  // namespace

int ZelMain(const Edition &edition, int argc, char **argv) {
  CurrentEdition = &edition;
  I_CatchTerminationSignals(I_SignalMode::kDeferred);
  I_OnPendingSignal = StopOnSignal;
  RegisterFatalCleanup(I_RemoveWatchedTempFiles);
  FatalBeeps = edition.fatal_beeps;
  QuietMutesBeeps = edition.has_quieter ? 0 : 1;
  if (edition.gfx) CurrentGfx = edition.gfx;
  I_SetWindowTitle(edition.window_title);
  if (edition.set_defaults) edition.set_defaults();
  Credits(stdout);
  if (edition.init_swap) edition.init_swap();

  for (int n = 1; n < argc - 1; n++) {
    if (strcmp(argv[n], "-config") == 0) {
      CfgFile = argv[n + 1];
      break;
    }
  }
  ParseConfigFileOptions(CfgFile);
  ParseCommandLineOptions(argc - 1, argv + 1);

  if (edition.log_name && Debug) {
    logfile = fopen(edition.log_name, "w");
    if (!logfile) printf("Warning: Could not open log file \"%s\"", edition.log_name);
    LogMessage(": Welcome to ZEL!\n");
  }
  if (edition.has_quieter && Quieter) Quiet = 1;

  const char *default_main = "DOOM.WAD";
  char *main_wad = FindMainWad(MainWad, strcmp(MainWad, default_main) == 0);
  OpenMainWad(main_wad ? main_wad : MainWad);
  if (main_wad) FreeMemory(main_wad);

  if (PatchWads) {
    for (char **name = PatchWads; *name; name++) {
      OpenPatchWad(*name);
    }
  }
  CloseUnusedWadFiles();
  RemoveStaleFiles();

  MainLoop();

  CloseWadFiles();
  LogMessage(": The end!\n");
  if (logfile) {
    fclose(logfile);
    logfile = nullptr;
  }
  return 0;
}
