/*
 * Resolves DOS-style file names on a host whose names are case-sensitive, and reads single keys
 * from the terminal. Backslashes become slashes first, then the path is matched level by level
 * against the real directories. Read-only opens, the existence test and the same-file test all go
 * through that search, while other opens use the converted name as it stands.
 */
#include "platform/dosfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

std::string I_HostPath(const char *name) {
  std::string path(name);
  for (char &c : path)
    if (c == '\\') c = '/';
  return path;
}

namespace {

bool Exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals part ignoring case; empty if none.
std::string MatchInDirectory(const std::string &dir, const std::string &part) {
  // An exact spelling wins over any other; otherwise the first match in readdir's order is taken.
  // An empty dir means the current directory.
  if (Exists((dir.empty() ? "" : dir + "/") + part)) return part;
  DIR *d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string();
  std::string found;
  while (struct dirent *e = readdir(d)) {
    if (strcasecmp(e->d_name, part.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::string I_FindFile(const char *name) {
  std::string path = I_HostPath(name);
  if (path.empty()) return std::string();
  if (Exists(path)) return path;
  // Walk the path one level at a time, matching each part ignoring case.
  std::string result;
  size_t pos = 0;
  if (path[0] == '/') {
    result = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    // After the last part pos goes one past the size, which ends the loop.
    pos = slash == std::string::npos ? path.size() + 1 : slash + 1;
    if (part.empty()) continue;
    std::string dir = result;
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string match = (part == "." || part == "..") ? part : MatchInDirectory(dir, part);
    // One unmatched level ends the search. For "WADS\doom.wad" stored as wads/Doom.WAD, the parts
    // become "wads" and "Doom.WAD".
    if (match.empty()) return std::string();
    if (!result.empty() && result.back() != '/') result += '/';
    result += match;
  }
  return Exists(result) ? result : std::string();
}

FILE *I_OpenFile(const char *name, const char *mode) {
  // "w", "a" and also "r+" skip the search, so they act on exactly the spelling given.
  if (mode[0] == 'r' && !strchr(mode, '+')) {
    std::string path = I_FindFile(name);
    if (path.empty()) return nullptr;
    return fopen(path.c_str(), mode);
  }
  return fopen(I_HostPath(name).c_str(), mode);
}

bool I_FileExists(const char *name) {
  std::string path = I_FindFile(name);
  if (path.empty()) return false;
  struct stat st;
  // A directory of that name does not count, but a link to a regular file does, as stat follows
  // links.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool I_SameFile(const char *a, const char *b) {
  std::string pa = I_FindFile(a), pb = I_FindFile(b);
  if (pa.empty() || pb.empty()) return false;
  struct stat sa, sb;
  if (stat(pa.c_str(), &sa) != 0 || stat(pb.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool I_IsTerminal(FILE *stream) { return isatty(fileno(stream)); }

int I_ReadTerminalKey() {
  // Opening the terminal itself keeps this working when standard input is redirected.
  int fd = open("/dev/tty", O_RDONLY);
  if (fd < 0) return -1;
  struct termios old_mode;
  bool raw = tcgetattr(fd, &old_mode) == 0;
  if (raw) {
    struct termios mode = old_mode;
    // Without ICANON, read returns after one byte instead of waiting for a whole line.
    mode.c_lflag &= ~(ICANON | ECHO);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &mode);
  }
  unsigned char c;
  int key = read(fd, &c, 1) == 1 ? c : -1;
  // The settings belong to the terminal and would outlast this call, so they are restored even
  // when the read failed.
  if (raw) tcsetattr(fd, TCSANOW, &old_mode);
  close(fd);
  return key;
}
