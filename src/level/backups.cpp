#include "level/backups.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dosfile.h"
#include "core/zel.h"
#include "platform/dossearch.h"
#include "wad/wads.h"

namespace {

int RevisionNumber(const char *ending) { return atoi(ending + 2); }

size_t LastComponentStart(const std::string &path) {
  size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? 0 : sep + 1;
}

// The old file's bytes under the backup name, for a file system without
// hard links. False (the copy removed) when it cannot be made whole.
bool CopyFileTo(const std::string &from, const std::string &to) {
  FILE *in = fopen(from.c_str(), "rb");
  if (!in) return false;
  FILE *out = fopen(to.c_str(), "wbx");
  if (!out) {
    fclose(in);
    return false;
  }
  std::vector<char> buffer(65536);
  bool ok = true;
  size_t got;
  while (ok && (got = fread(buffer.data(), 1, buffer.size(), in)) > 0) ok = fwrite(buffer.data(), 1, got, out) == got;
  ok = ok && !ferror(in);
  fclose(in);
  if (fclose(out) != 0) ok = false;
  if (!ok) remove(to.c_str());
  return ok;
}

}  // namespace

void ReplaceEnding(const char *wadname, const char *ending, char *result, size_t result_size) {
  std::string name(wadname);
  size_t last_sep = name.find_last_of("/\\");
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && (last_sep == std::string::npos || dot > last_sep)) name.erase(dot);
  name += ending;
  snprintf(result, result_size, "%s", name.c_str());
}

std::string WithEndingInItsCase(const std::string &path, const char *ending) {
  std::string name = path;
  size_t start = LastComponentStart(name);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot >= start) name.erase(dot);
  return name + I_EndingInCaseOf(path, ending);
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

bool BackupNameInUse(const char *name) {
  for (const WadFileInfo *wad = WadFileList; wad; wad = wad->next)
    if (strcasecmp(wad->filename, name) == 0 || I_SameFile(wad->filename, name)) return true;
  return false;
}

std::string ChooseBackupName(const char *path) {
  if (RevisionTrack) {
    char ending[8];
    RevisionEnding(path, ending);
    int most = MaxNumberOfRevisions > 99 ? 99 : (MaxNumberOfRevisions < 0 ? 0 : MaxNumberOfRevisions);
    int first = RevisionNumber(ending);
    for (int step = 0; step <= most; step++) {
      char text[16];
      snprintf(text, sizeof text, ".R%d", (first + step) % (most + 1));
      std::string name = WithEndingInItsCase(path, text);
      if (!BackupNameInUse(name.c_str())) return name;
    }
    return std::string();
  }
  std::string name = WithEndingInItsCase(path, ".BAK");
  if (!BackupNameInUse(name.c_str())) return name;
  // The .BAK holds what an open file still serves: the next free of
  // .BA1 ... .BA9 takes the backup instead.
  for (int n = 1; n <= 9; n++) {
    char text[8];
    snprintf(text, sizeof text, ".BA%d", n);
    name = WithEndingInItsCase(path, text);
    if (!BackupNameInUse(name.c_str())) return name;
  }
  return std::string();
}

std::string PutInPlaceWithBackup(const std::string &temp, const std::string &target, std::string *backup_made) {
  if (backup_made) backup_made->clear();
  struct stat st;
  bool exists = stat(target.c_str(), &st) == 0;
  std::string backup;
  if (exists) {
    backup = ChooseBackupName(target.c_str());
    if (backup.empty()) return "every name for its backup is in use by an open WAD file";
    LogMessage("Backup of \"%s\": \"%s\"\n", target.c_str(), backup.c_str());
    // The old file gets its second name while it keeps the first: a hard
    // link where the file system has them, else a whole copy.
    if (remove(backup.c_str()) != 0 && errno != ENOENT) return "its old backup \"" + backup + "\" could not be deleted";
    if (link(target.c_str(), backup.c_str()) != 0 && !CopyFileTo(target, backup))
      return "its backup \"" + backup + "\" could not be made";
  }
  // Records that read the old file, under whatever spelling they were opened.
  std::vector<WadFileInfo *> readers;
  for (WadFileInfo *wad = WadFileList; exists && wad; wad = wad->next)
    if (I_SameFile(wad->filename, target.c_str())) readers.push_back(wad);
  if (rename(temp.c_str(), target.c_str()) != 0) {
    if (exists) remove(backup.c_str());
    return "the new file could not be renamed to that name";
  }
  if (!exists) return "";
  // What the old file supplied is read from the backup from now on.
  for (WadFileInfo *wad : readers) RenameWadRecord(wad, backup.c_str());
  if (backup_made) *backup_made = backup;
  return "";
}
