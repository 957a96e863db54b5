#include "shell/startup.h"

#include <cctype>
#include <cstring>

#include "gfx/gfx.h"
#include "core/memory.h"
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

}  // namespace

int ZelMain(const Edition &edition, int argc, char **argv) {
  CurrentEdition = &edition;
  FatalBeeps = edition.fatal_beeps;
  QuietMutesBeeps = edition.has_quieter ? 0 : 1;
  if (edition.gfx) CurrentGfx = edition.gfx;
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
      for (char *p = *name; *p; p++) *p = (char)toupper((unsigned char)*p);
      OpenPatchWad(*name);
    }
  }
  CloseUnusedWadFiles();

  MainLoop();

  CloseWadFiles();
  LogMessage(": The end!\n");
  if (logfile) {
    fclose(logfile);
    logfile = nullptr;
  }
  return 0;
}
