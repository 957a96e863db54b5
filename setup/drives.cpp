/*
 * Translates between Windows drive paths and host files through one table of 26 root directories,
 * filled from the environment by an explicit load or on first use. A path text is parsed into a
 * letter and parts, the letter picks a root, and directories are then opened one part at a time
 * from that root, each name matched without regard to case. The way back compares a host path with
 * the roots in the table and keeps the longest that holds it.
 */
#include "drives.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

std::string Roots[26];
bool RootsLoaded = false;

void EnsureLoaded() {
  if (!RootsLoaded) LoadDrivesFromEnvironment();
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// root without trailing "/" (but "/" itself stays), made absolute against
// the current directory.
std::string CleanRoot(const std::string &root) {
  // Empty has to stay empty, since that marks a letter without a drive; joined to the current
  // directory it would become a real root.
  if (root.empty()) return root;
  std::string r = root;
  if (r[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) r = std::string(cwd) + "/" + r;
  }
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r;
}

// Creates every missing directory of an absolute host path.
void MakeHostDirectories(const std::string &path) {
  // For "/a/b" this makes "/a" at i = 2 and "/a/b" at i = 4, the end of the string. A directory
  // that exists merely makes its mkdir fail, which is ignored.
  for (size_t i = 1; i <= path.size(); i++) {
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
  }
}

}  // namespace

PathProblem ParseWinPath(const std::string &text, WinPath *out) {
  WinPath p;
  if (text.size() < 3 || !isalpha((unsigned char)text[0]) || text[1] != ':' || !IsSeparator(text[2]))
    return PATH_NOT_ABSOLUTE;
  p.drive = (char)toupper((unsigned char)text[0]);
  size_t i = 3;
  // "C:\a\..\b" stores a, drops it at ".." and ends with b alone; "C:\.." finds nothing to drop
  // and is refused. On a refusal *out is left untouched.
  while (i <= text.size()) {
    size_t end = i;
    while (end < text.size() && !IsSeparator(text[end])) end++;
    std::string part = text.substr(i, end - i);
    i = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (p.parts.empty()) return PATH_ABOVE_ROOT;
      p.parts.pop_back();
      continue;
    }
    p.parts.push_back(part);
  }
  *out = p;
  return PATH_OK;
}

std::string DriveRoot(char letter) {
  EnsureLoaded();
  int i = toupper((unsigned char)letter) - 'A';
  if (i < 0 || i >= 26) return std::string();
  return Roots[i];
}

void SetDriveRoot(char letter, const std::string &host_root) {
  // The load must come first: a later first-use load rewrites all 26 slots and would lose this
  // mapping.
  EnsureLoaded();
  int i = toupper((unsigned char)letter) - 'A';
  if (i >= 0 && i < 26) Roots[i] = CleanRoot(host_root);
}

std::string DefaultDriveC() {
  std::string data;
  const char *xdg = getenv("XDG_DATA_HOME");
  // A relative value is passed over and falls back to HOME, just as an unset one does.
  if (xdg && xdg[0] == '/') {
    data = xdg;
  } else {
    const char *home = getenv("HOME");
    if (!home || !home[0]) {
      struct passwd *pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : "/tmp";
    }
    data = std::string(home) + "/.local/share";
  }
  return data + "/zel-setup/drive_c";
}

void LoadDrivesFromEnvironment() {
  RootsLoaded = true;
  for (int i = 0; i < 26; i++) {
    std::string name = std::string("SETUP_DRIVE_") + (char)('A' + i);
    const char *value = getenv(name.c_str());
    if (value)
      Roots[i] = CleanRoot(value);
    else if (i == 'C' - 'A')
      Roots[i] = DefaultDriveC();
    else if (i == 'Z' - 'A')
      Roots[i] = "/";
    else
      Roots[i].clear();
  }
}

std::string HostPathOf(const WinPath &path) {
  std::string root = DriveRoot(path.drive);
  if (root.empty()) return root;
  std::string host = root;
  for (const std::string &part : path.parts) {
    if (host.back() != '/') host += '/';
    host += part;
  }
  return host;
}

bool WinPathOfHost(const std::string &host, std::string *win) {
  EnsureLoaded();
  if (host.empty() || host[0] != '/') return false;
  int best = -1;
  size_t best_len = 0;
  for (int i = 0; i < 26; i++) {
    const std::string &root = Roots[i];
    if (root.empty()) continue;
    // The root must be followed by "/" or the end, so "/data" holds "/data/x" but not "/database".
    bool holds = root == "/" ||
                 (host.compare(0, root.size(), root) == 0 && (host.size() == root.size() || host[root.size()] == '/'));
    if (holds && (best < 0 || root.size() > best_len)) best = i, best_len = root.size();
  }
  if (best < 0) return false;
  // With D: at "/mnt/cd" and Z: at "/", "/mnt/cd/a/b" belongs to D: and becomes "D:\a\b".
  std::string rest = Roots[best] == "/" ? host : host.substr(best_len);
  std::string out;
  out += (char)('A' + best);
  out += ":\\";
  size_t i = 0;
  bool first = true;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == '/') i++;
    size_t end = rest.find('/', i);
    if (end == std::string::npos) end = rest.size();
    if (end == i) break;
    std::string part = rest.substr(i, end - i);
    i = end;
    // A "\" or a control character in a host name has no drive-path form.
    for (char c : part)
      if (c == '\\' || (unsigned char)c < 32) return false;
    if (part == "." || part == "..") return false;
    if (!first) out += '\\';
    out += part;
    first = false;
  }
  *win = out;
  return true;
}

const char *WindowsDirectory() { return "C:\\WINDOWS"; }
const char *SystemDirectory() { return "C:\\WINDOWS\\SYSTEM"; }

void PrepareWindowsDirectories() {
  std::string root = DriveRoot('C');
  if (root.empty()) return;
  // A root configured elsewhere is not created here; if it is missing, OpenDirectory fails and
  // nothing is made.
  if (root == DefaultDriveC()) MakeHostDirectories(root);
  WinPath system;
  if (ParseWinPath(SystemDirectory(), &system) != PATH_OK) return;
  int fd = OpenDirectory(system, system.parts.size(), false, true);
  if (fd >= 0) close(fd);
}

std::string ModuleFileName() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  buf[n] = '\0';
  std::string win;
  if (!WinPathOfHost(buf, &win)) return std::string();
  return win;
}

std::string FindEntry(int dirfd, const std::string &part) {
  struct stat st;
  if (fstatat(dirfd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return part;
  // closedir also closes the descriptor given to fdopendir, so "." is opened anew to keep the
  // caller's dirfd open.
  int fd = openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::string();
  DIR *d = fdopendir(fd);
  if (!d) {
    close(fd);
    return std::string();
  }
  std::string found;
  while (struct dirent *e = readdir(d)) {
    // readdir promises no order, so the smallest name is kept: for "readme", "README" wins over
    // "ReadMe".
    if (strcasecmp(e->d_name, part.c_str()) == 0 && (found.empty() || strcmp(e->d_name, found.c_str()) < 0))
      found = e->d_name;
  }
  closedir(d);
  return found;
}

int OpenDirectory(const WinPath &path, size_t count, bool follow_links, bool create) {
  std::string root = DriveRoot(path.drive);
  if (root.empty()) {
    errno = ENOENT;
    return -1;
  }
  // The drive's root is taken as configured, link or not.
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  // O_NOFOLLOW checks just the last component of a name, which is why the path is walked part by
  // part.
  int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW);
  for (size_t i = 0; i < count && i < path.parts.size(); i++) {
    std::string name = FindEntry(fd, path.parts[i]);
    if (name.empty()) {
      if (!create) {
        close(fd);
        errno = ENOENT;
        return -1;
      }
      name = path.parts[i];
      // The result needs no check, as the openat below fails if no directory came of it.
      mkdirat(fd, name.c_str(), 0777);
    }
    int next = openat(fd, name.c_str(), flags);
    // close may change errno, so the reason for a failed openat is saved first.
    int saved = errno;
    close(fd);
    if (next < 0) {
      errno = saved;
      return -1;
    }
    fd = next;
  }
  return fd;
}
