#include "platform/dosfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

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

// The entry of dir whose name equals part ignoring case: part itself when
// it exists so spelt, else the first match in sorted order, so that the
// choice between "Lv" and "lv" never depends on the directory's order.
// Empty if none.
std::string MatchInDirectory(const std::string &dir, const std::string &part) {
  if (part == "." || part == "..") return part;
  if (Exists((dir.empty() ? "" : dir + "/") + part)) return part;
  DIR *d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string();
  std::vector<std::string> found;
  while (struct dirent *e = readdir(d))
    if (strcasecmp(e->d_name, part.c_str()) == 0) found.push_back(e->d_name);
  closedir(d);
  if (found.empty()) return std::string();
  std::sort(found.begin(), found.end());
  return found.front();
}

// Walks path one component at a time, matching each ignoring case. The
// last component, when nothing matches it, keeps its spelling if
// keep_new_last. Returns false at the first component that cannot be
// matched; *failed_at then holds the path up to it.
bool WalkPath(const std::string &path, bool keep_new_last, std::string *result, std::string *failed_at) {
  result->clear();
  size_t pos = 0;
  if (!path.empty() && path[0] == '/') {
    *result = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    bool last = slash == std::string::npos;
    std::string part = path.substr(pos, last ? std::string::npos : slash - pos);
    pos = last ? path.size() + 1 : slash + 1;
    if (part.empty()) continue;
    std::string dir = *result;
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string match = MatchInDirectory(dir, part);
    if (match.empty() && last && keep_new_last) match = part;
    if (match.empty()) {
      if (failed_at) *failed_at = (result->empty() || result->back() == '/' ? *result : *result + "/") + part;
      return false;
    }
    if (!result->empty() && result->back() != '/') *result += '/';
    *result += match;
  }
  return true;
}

}  // namespace

std::string I_FindFile(const char *name) {
  std::string path = I_HostPath(name);
  if (path.empty()) return std::string();
  if (Exists(path)) return path;
  std::string result;
  if (!WalkPath(path, false, &result, nullptr)) return std::string();
  return Exists(result) ? result : std::string();
}

std::string I_ResolvePath(const char *name, std::string *why) {
  std::string path = I_HostPath(name);
  if (path.empty()) {
    if (why) *why = "no file name was given";
    return std::string();
  }
  if (Exists(path)) return path;
  std::string result, failed_at;
  if (!WalkPath(path, true, &result, &failed_at)) {
    if (why) *why = "the folder \"" + failed_at + "\" does not exist";
    return std::string();
  }
  // The folder must be one: a file in its place cannot hold the new file.
  size_t slash = result.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    struct stat st;
    std::string dir = result.substr(0, slash);
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      if (why) *why = "\"" + dir + "\" is not a folder";
      return std::string();
    }
  }
  return result;
}

std::string I_EndingInCaseOf(const std::string &path, const char *ending) {
  size_t sep = path.find_last_of("/\\");
  size_t start = sep == std::string::npos ? 0 : sep + 1;
  bool upper = false;
  for (size_t n = start; n < path.size(); n++) upper = upper || isupper((unsigned char)path[n]);
  std::string tail(ending);
  if (!upper)
    for (char &c : tail) c = (char)tolower((unsigned char)c);
  return tail;
}

bool I_HasExtension(const char *name) {
  const char *last = strrchr(name, '/');
  const char *back = strrchr(name, '\\');
  if (back && (!last || back > last)) last = back;
  return strchr(last ? last + 1 : name, '.') != nullptr;
}

FILE *I_OpenFile(const char *name, const char *mode) {
  if (mode[0] == 'r' && !strchr(mode, '+')) {
    std::string path = I_FindFile(name);
    if (path.empty()) return nullptr;
    return fopen(path.c_str(), mode);
  }
  // A file written goes where the name points, in its real spelling when it
  // exists; never into a folder made up on the way.
  std::string path = I_ResolvePath(name, nullptr);
  if (path.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  return fopen(path.c_str(), mode);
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
