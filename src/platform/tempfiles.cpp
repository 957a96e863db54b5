/*
 * Ties each temporary file to the process that made it by putting the process id in its name, so
 * that a later run can probe that id and delete what dead runs left.
 */
#include "platform/tempfiles.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kMark[] = "{ZEL}";

// The process id in a temporary file's name; 0 when it has none.
long PidInName(const char *name) {
  size_t mark = sizeof kMark - 1;
  if (strncmp(name, kMark, mark) != 0) return 0;
  const char *digits = name + mark;
  char *end = nullptr;
  long pid = strtol(digits, &end, 10);
  // Digits must be followed by '-': "{ZEL}123-a" gives 123, while "{ZEL}123" and "{ZEL}-a" give 0.
  if (end == digits || *end != '-' || pid <= 0) return 0;
  return pid;
}

}  // namespace

std::string I_TempFilePrefix() { return std::string(kMark) + std::to_string((long)getpid()) + "-"; }

bool I_ProcessAlive(long pid) { return kill((pid_t)pid, 0) == 0 || errno == EPERM; }

int I_RemoveStaleTempFiles(const char *dir) {
  std::string base = dir && *dir ? dir : ".";
  DIR *d = opendir(base.c_str());
  if (!d) return 0;
  int removed = 0;
  while (struct dirent *e = readdir(d)) {
    long pid = PidInName(e->d_name);
    if (pid == 0 || pid == (long)getpid()) continue;
    std::string path = base + "/" + e->d_name;
    struct stat st;
    // lstat does not follow links, so a symlink bearing the mark is skipped, whatever it points
    // to.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) continue;
    if (I_ProcessAlive(pid)) continue;
    if (unlink(path.c_str()) == 0) removed++;
  }
  closedir(d);
  return removed;
}
