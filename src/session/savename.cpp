// Asking for the name of the file a level is saved into.
#include "wad/levelnames.h"
#include "session/savename.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "gfx/menus.h"
#include "level/levels.h"
#include "core/memory.h"
#include "platform/dosfile.h"
#include "core/zel.h"

namespace {

// The main WAD's record: it is opened first.
WadFileInfo *MainWadFile() { return WadFileList; }

// Whether the name (already ending in ".WAD" where needed) is the main WAD:
// the main WAD is never overwritten, however its name is spelt.
bool IsMainWad(const char *typed, const char *name) {
  if (MainWad && (strcmp(typed, MainWad) == 0 || strcasecmp(name, MainWad) == 0)) return true;
  WadFileInfo *main_wad = MainWadFile();
  return main_wad && (strcasecmp(name, main_wad->filename) == 0 || I_SameFile(name, main_wad->filename));
}

// The open WAD file of that name (ignoring case, or the same file), or null.
WadFileInfo *OpenWadFileNamed(const char *name) {
  for (WadFileInfo *wad = WadFileList; wad; wad = wad->next)
    if (strcasecmp(wad->filename, name) == 0 || I_SameFile(wad->filename, name)) return wad;
  return nullptr;
}

}  // namespace

char *AskSaveFileName(int16_t episode, int16_t level, const SaveNameRules &rules) {
  const int16_t maxlen = 79;
  // Room for ".WAD" after the longest answer.
  char *name = static_cast<char *>(GetMemory(maxlen + 1 + 4));
  memset(name, 0, maxlen + 5);

  WadFileInfo *source = Level ? Level->wadfile : nullptr;
  if (source && source != MainWadFile() && (!MainWad || strcmp(source->filename, MainWad) != 0))
    snprintf(name, maxlen + 1, "%s", source->filename);
  else if (IsMapLevel(episode, level))
    snprintf(name, maxlen + 1, "MAP%02d.WAD", level);
  else
    snprintf(name, maxlen + 1, rules.default_pattern, episode, level);

  char full[maxlen + 5];
  for (;;) {
    InputFileName(-1, -1, "Name of the new WAD file:", maxlen, name);
    if (!name[0]) {
      FreeMemory(name);
      return nullptr;
    }
    snprintf(full, sizeof full, "%s%s", name, !rules.append_wad || strstr(name, ".WAD") ? "" : ".WAD");
    if (!IsMainWad(name, full)) break;
  }
  strcpy(name, full);

  // The save reads the level's lumps from an open file of that name, so the
  // file is moved aside first and keeps serving them from its backup.
  WadFileInfo *open = OpenWadFileNamed(name);
  if (open && !MoveWadFileAside(open, *rules.backup)) {
    // Every backup name is held by an open file: saving would destroy one.
    char line[120];
    snprintf(line, sizeof line, "\"%s\" was not saved over: every name for its", name);
    Beep();
    Notify(-1, -1, line, "backup is in use by an open WAD file.");
    FreeMemory(name);
    return nullptr;
  }
  return name;
}
