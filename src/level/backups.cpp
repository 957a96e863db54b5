#include "level/backups.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "level/savefile.h"
#include "platform/dosfile.h"
#include "core/zel.h"

namespace {

struct MovedAside {
  const WadFileInfo *wad;
  std::string backup, original;
};
std::vector<MovedAside> &Moves() {
  static std::vector<MovedAside> moves;
  return moves;
}

std::string WithEnding(const char *wadname, const char *ending) {
  std::vector<char> name(strlen(wadname) + 8);
  ReplaceEnding(wadname, ending, name.data(), name.size());
  return name.data();
}

int RevisionNumber(const char *ending) { return atoi(ending + 2); }

}  // namespace

bool BackupNameInUse(const char *name) {
  for (const WadFileInfo *wad = WadFileList; wad; wad = wad->next)
    if (strcasecmp(wad->filename, name) == 0 || I_SameFile(wad->filename, name)) return true;
  return false;
}

std::string ChooseBackupName(const WadFileInfo *wad) {
  if (RevisionTrack) {
    char ending[8];
    RevisionEnding(wad->filename, ending);
    int most = MaxNumberOfRevisions > 99 ? 99 : (MaxNumberOfRevisions < 0 ? 0 : MaxNumberOfRevisions);
    int first = RevisionNumber(ending);
    for (int step = 0; step <= most; step++) {
      char text[16];
      snprintf(text, sizeof text, ".R%d", (first + step) % (most + 1));
      std::string name = WithEnding(wad->filename, text);
      if (!BackupNameInUse(name.c_str())) return name;
    }
    return std::string();
  }
  std::string name = WithEnding(wad->filename, ".BAK");
  if (!BackupNameInUse(name.c_str())) return name;
  // The .BAK holds what an open file still serves: the next free of
  // .BA1 ... .BA9 takes the backup instead.
  for (int n = 1; n <= 9; n++) {
    char text[8];
    snprintf(text, sizeof text, ".BA%d", n);
    name = WithEnding(wad->filename, text);
    if (!BackupNameInUse(name.c_str())) return name;
  }
  return std::string();
}

void RememberMovedAside(const WadFileInfo *wad, const char *original) {
  Moves().push_back({wad, wad->filename, original});
}

WadFileInfo *PreviousContentsOf(const char *filename) {
  for (size_t n = Moves().size(); n-- > 0;) {
    const MovedAside &m = Moves()[n];
    if (strcasecmp(m.original.c_str(), filename) != 0) continue;
    // The record may have been closed (and its memory reused) since.
    for (WadFileInfo *wad = WadFileList; wad; wad = wad->next)
      if (wad == m.wad && strcmp(wad->filename, m.backup.c_str()) == 0) return wad;
    return nullptr;
  }
  return nullptr;
}
