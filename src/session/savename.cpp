#include "session/savename.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "level/backups.h"
#include "level/levels.h"
#include "core/memory.h"
#include "platform/dosfile.h"
#include "core/zel.h"
#include "wad/levelnames.h"

namespace {

// The main WAD's record: it is opened first.
WadFileInfo *MainWadFile() { return WadFileList; }

// Whether the path is the main WAD: it is never overwritten, however its
// name is spelt.
bool IsMainWad(const char *path) {
  if (MainWad && strcasecmp(path, MainWad) == 0) return true;
  WadFileInfo *main_wad = MainWadFile();
  return main_wad && (strcasecmp(path, main_wad->filename) == 0 || I_SameFile(path, main_wad->filename));
}

void Tell(const char *line1, const char *line2) {
  Beep();
  if (GfxMode)
    Notify(-1, -1, line1, line2);
  else
    printf("%s %s\n", line1, line2);
}

}  // namespace

std::string SaveFailureLine(const char *filename) {
  return std::string("The level was not saved to \"") + filename + "\":";
}

void ReportSaveFailure(const char *filename, const char *reason) { Tell(SaveFailureLine(filename).c_str(), reason); }

char *AskSaveFileName(int16_t episode, int16_t level, const SaveNameRules &rules) {
  const size_t size = kSaveNameMax + 1;
  std::string typed(size, '\0');
  char *name = &typed[0];

  WadFileInfo *source = Level ? Level->wadfile : nullptr;
  // A name that would not fit is not offered cut short: the default is.
  if (source && source != MainWadFile() && (!MainWad || strcmp(source->filename, MainWad) != 0) &&
      strlen(source->filename) < size)
    snprintf(name, size, "%s", source->filename);
  else {
    char level_name[16];
    if (IsMapLevel(episode, level))
      snprintf(level_name, sizeof level_name, "MAP%02d.WAD", level);
    else
      snprintf(level_name, sizeof level_name, rules.default_pattern, episode, level);
    // A new file goes where the last one went, as long as that folder is
    // still there.
    std::string folder = rules.default_folder ? rules.default_folder : "";
    struct stat st;
    if (folder.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) folder.clear();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (folder.size() + strlen(level_name) < size)
      snprintf(name, size, "%s%s", folder.c_str(), level_name);
    else
      snprintf(name, size, "%s", level_name);
  }

  std::string path;
  for (;;) {
    InputFileName(-1, -1, "Name of the new WAD file:", kSaveNameMax, name);
    if (!name[0]) return nullptr;
    std::string full =
        std::string(name) + (rules.append_wad && !I_HasExtension(name) ? I_EndingInCaseOf(name, ".WAD") : "");
    std::string why;
    path = I_ResolvePath(full.c_str(), &why);
    if (path.empty()) {
      Tell(("\"" + full + "\" cannot be saved:").c_str(), (why + ".").c_str());
      return nullptr;
    }
    if (!IsMainWad(path.c_str())) break;
  }

  // An existing file becomes the backup once the new one is complete: one
  // of its names must be free of open WAD files.
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && ChooseBackupName(path.c_str()).empty()) {
    std::string line = "\"" + path + "\" was not saved over: every name for its";
    Tell(line.c_str(), "backup is in use by an open WAD file.");
    return nullptr;
  }
  return CopyString(path.c_str());
}
