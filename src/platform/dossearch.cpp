/*
 * Creates temporary files and searches directories by DOS rules on the host file system.
 * I_FindFiles splits the host path at its last slash, passes each directory entry through
 * I_WildcardMatch and packs the timestamps of the regular files that match. The matcher compares
 * name and extension separately, each as if padded with spaces. A failed creation or search comes
 * back empty.
 */
#include "platform/dossearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <cstring>

#include "platform/dosfile.h"

std::string I_MakeTempFile(const char *dir, const char *prefix, const char *suffix) {
  std::string base = I_HostPath(dir ? dir : "");
  if (!base.empty() && base.back() != '/') base += '/';
  std::string pattern = base + prefix + "XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps replaces the six X characters in place, so it needs a writable, terminated buffer and
  // the suffix length to find them.
  int fd = mkstemps(name.data(), (int)strlen(suffix));
  if (fd < 0) return std::string();
  close(fd);
  return std::string(name.data());
}

void I_SetDefaultFileMode(const char *name) {
  // umask can only be read by setting it, so the old mask goes back at once; a mask of 022 turns
  // 0666 into 0644.
  mode_t mask = umask(0);
  umask(mask);
  chmod(I_HostPath(name).c_str(), 0666 & ~mask);
}

namespace {

// Matches one part (name or extension) as DOS does on space-padded fields.
bool MatchPart(const std::string &pattern, const std::string &name) {
  size_t len = pattern.size() > name.size() ? pattern.size() : name.size();
  for (size_t i = 0; i < len; i++) {
    char p = i < pattern.size() ? pattern[i] : ' ';
    char c = i < name.size() ? name[i] : ' ';
    if (p == '*') return true;
    if (p == '?') continue;
    if (toupper((unsigned char)p) != toupper((unsigned char)c)) return false;
  }
  return true;
}

// The last dot splits: "A.B.C" gives "A.B" and "C". Without a dot the extension is empty, so the
// pattern "*" matches only names that have no extension.
void SplitAtDot(const std::string &text, std::string *base, std::string *ext) {
  size_t dot = text.rfind('.');
  *base = dot == std::string::npos ? text : text.substr(0, dot);
  *ext = dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

}  // namespace

bool I_WildcardMatch(const char *pattern, const char *name) {
  std::string pb, pe, nb, ne;
  SplitAtDot(pattern, &pb, &pe);
  SplitAtDot(name, &nb, &ne);
  if (nb.empty() && !ne.empty()) return false;  // "." and ".." style names
  return MatchPart(pb, nb) && MatchPart(pe, ne);
}

std::vector<I_FoundFile> I_FindFiles(const char *pattern) {
  std::vector<I_FoundFile> found;
  std::string path = I_HostPath(pattern);
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string part = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string dir_found = dir == "." || dir == "/" ? dir : I_FindFile(dir.c_str());
  if (dir_found.empty()) return found;
  DIR *d = opendir(dir_found.c_str());
  if (!d) return found;
  while (struct dirent *e = readdir(d)) {
    if (!I_WildcardMatch(part.c_str(), e->d_name)) continue;
    struct stat st;
    std::string full = dir_found + "/" + e->d_name;
    if (stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    I_FoundFile f;
    f.name = e->d_name;
    struct tm local;
    time_t t = st.st_mtim.tv_sec;
    localtime_r(&t, &local);
    int year = local.tm_year + 1900 - 1980;
    if (year < 0) year = 0;
    // 7 March 1995 packs as 15 << 9 | 3 << 5 | 7 = 7783; a year before 1980 is stored as 1980 with
    // its month and day kept.
    f.date = (uint16_t)(year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    f.time = (uint16_t)(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    f.mtime_ns = (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
    found.push_back(f);
  }
  closedir(d);
  return found;
}
