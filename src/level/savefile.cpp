// The file side of saving a level: helpers both editions' saves use, and
// the backup or numbered revision copy of an open file that a save replaces.
#include "level/savefile.h"

#include <cstdlib>
#include <new>
#include <cstring>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "level/backups.h"
#include "core/memory.h"
#include "level/pwadmerge.h"
#include "platform/dosfile.h"
#include "platform/dossearch.h"
#include "core/zel.h"
#include "wad/wadutils.h"

std::string WriteLevelFileInPlace(const char *filename, const std::function<void(FILE *)> &write) {
  std::string temp = I_MakeTempFile(SaveDirectoryOf(filename).c_str(), "{ZEL}");
  FILE *file = temp.empty() ? nullptr : fopen(temp.c_str(), "wb");
  if (!file) {
    if (!temp.empty()) remove(temp.c_str());
    char reason[160];
    snprintf(reason, sizeof reason, "Unable to open file \"%s\"", filename);
    return reason;
  }
  I_SetDefaultFileMode(temp.c_str());
  std::string failure;
  {
    FatalErrorTrap trap;
    try {
      write(file);
    } catch (const FatalError &e) {
      failure = e.what();
    } catch (const std::bad_alloc &) {
      failure = "out of memory while saving the level";
    }
  }
  if (fclose(file) != 0 && failure.empty()) failure = "error writing to file";
  if (failure.empty()) failure = PlaceSavedLevel(temp, filename);
  if (!failure.empty()) remove(temp.c_str());
  return failure;
}

std::string SaveDirectoryOf(const char *filename) {
  std::string host = I_HostPath(filename);
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? std::string() : host.substr(0, slash + 1);
}

void ReportSaveFailure(const char *filename, const char *reason) {
  Beep();
  char line[160];
  snprintf(line, sizeof line, "The level was not saved to \"%s\":", filename);
  if (GfxMode)
    Notify(-1, -1, line, reason);
  else
    printf("%s %s\n", line, reason);
}

const BackupMessages kBackupMessages = {"could not delete file \"%s\"", "could not rename \"%s\" to \"%s\""};

void ReplaceEnding(const char *wadname, const char *ending, char *result, size_t result_size) {
  std::string name(wadname);
  size_t last_sep = name.find_last_of("/\\");
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && (last_sep == std::string::npos || dot > last_sep)) name.erase(dot);
  name += ending;
  snprintf(result, result_size, "%s", name.c_str());
}

void RevisionEnding(const char *wadname, char ending[8]) {
  int16_t most = MaxNumberOfRevisions > 99 ? 99 : MaxNumberOfRevisions;
  std::vector<char> pattern(strlen(wadname) + 8);
  ReplaceEnding(wadname, ".R??", pattern.data(), pattern.size());
  int best = -1;
  int64_t best_time = 0;
  for (const I_FoundFile &f : I_FindFiles(pattern.data())) {
    size_t dot = f.name.rfind('.');
    if (dot == std::string::npos) continue;
    const char *digits = f.name.c_str() + dot + 2;
    // Only endings that are numbers count: ".R" alone or ".RX1" do not.
    if (!*digits || strspn(digits, "0123456789") != strlen(digits)) continue;
    int number = atoi(digits);
    // The newest copy wins; copies made within one clock tick go by number.
    if (best < 0 || f.mtime_ns > best_time || (f.mtime_ns == best_time && number > best)) {
      best = number;
      best_time = f.mtime_ns;
    }
  }
  int next = best + 1;
  if (next > most) next = 0;
  char text[16];
  snprintf(text, sizeof text, ".R%d", next);
  memcpy(ending, text, strlen(text) + 1);
}

bool MoveWadFileAside(WadFileInfo *wad, const BackupMessages &messages) {
  // Never the name of a file that an open WAD record still reads: after one
  // save the previous file is open under its backup name and may hold the
  // only copy of other levels.
  std::string chosen = ChooseBackupName(wad);
  if (chosen.empty()) {
    LogMessage("No free backup name for \"%s\": not saved over\n", wad->filename);
    return false;
  }
  std::vector<char> backup(chosen.begin(), chosen.end());
  backup.push_back('\0');
  LogMessage("Backup of \"%s\": \"%s\"\n", wad->filename, backup.data());
  std::string original = wad->filename;

  std::string current = I_FindFile(wad->filename);
  if (current.empty()) current = I_HostPath(wad->filename);
  std::string target = I_HostPath(backup.data());
  if (wad->fileinfo) fclose(wad->fileinfo);
  wad->fileinfo = nullptr;
  if (rename(current.c_str(), target.c_str()) != 0) {
    if (remove(target.c_str()) != 0) ProgError(messages.delete_failed, backup.data());
    if (rename(current.c_str(), target.c_str()) != 0)
      ProgError(messages.rename_failed, wad->filename, backup.data());
  }
  FreeMemory(wad->filename);
  wad->filename = CopyString(backup.data());
  wad->fileinfo = I_OpenFile(wad->filename, "rb");
  if (!wad->fileinfo) ProgError("could not reopen file \"%s\"", wad->filename);
  RememberMovedAside(wad, original.c_str());
  return true;
}
