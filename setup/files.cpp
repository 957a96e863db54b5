/*
 * Turns drive paths into descriptors and reads, copies and replaces files through them. A path is
 * parsed, the directory of its last part is opened, and that part is looked up there without
 * regard to case; further work is relative to the directory's descriptor. Reading goes through
 * OpenForReading, and the two functions that write file content go through ResolveForWriting.
 * Whoever receives a descriptor from these helpers must close it, on failure paths too.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "drives.h"

namespace {

// Reads count bytes, going on after short reads; the bytes read.
size_t ReadAll(int fd, char *buf, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = read(fd, buf + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // End of file and a real error both stop the loop, so a caller learns of failure only by
    // comparing the count with what it asked for.
    if (n <= 0) break;
    done += (size_t)n;
  }
  return done;
}

// Writes count bytes, going on after short writes; the bytes written.
size_t WriteAll(int fd, const char *buf, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = write(fd, buf + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += (size_t)n;
  }
  return done;
}

// The directory of a file's path, opened for writing without passing a
// link, and the name the file has (or gets) in it.
bool ResolveForWriting(const std::string &path, int *dirfd, std::string *name) {
  WinPath p;
  if (ParseWinPath(path, &p) != PATH_OK || p.parts.empty()) return false;
  // The last part is left out because it need not exist yet: for C:\A\B.TXT only A is opened.
  int fd = OpenDirectory(p, p.parts.size() - 1, false, false);
  if (fd < 0) return false;
  // An existing entry keeps its own spelling, so writing TYPES.DEF over Types.Def hits that file
  // instead of making a second one beside it. On true the caller owns the descriptor.
  std::string found = FindEntry(fd, p.parts.back());
  *name = found.empty() ? p.parts.back() : found;
  *dirfd = fd;
  return true;
}

}  // namespace

int OpenForReading(const std::string &path) {
  WinPath p;
  if (ParseWinPath(path, &p) != PATH_OK || p.parts.empty()) return -1;
  int dirfd = OpenDirectory(p, p.parts.size() - 1, true, false);
  if (dirfd < 0) return -1;
  std::string name = FindEntry(dirfd, p.parts.back());
  int fd = name.empty() ? -1 : openat(dirfd, name.c_str(), O_RDONLY | O_CLOEXEC);
  close(dirfd);
  struct stat st;
  // Opening a directory for reading succeeds too, so the type is checked, and on the open
  // descriptor rather than on the name.
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

bool EntryExists(const std::string &path) {
  WinPath p;
  if (ParseWinPath(path, &p) != PATH_OK || p.parts.empty()) return false;
  int dirfd = OpenDirectory(p, p.parts.size() - 1, true, false);
  if (dirfd < 0) return false;
  bool found = !FindEntry(dirfd, p.parts.back()).empty();
  close(dirfd);
  return found;
}

bool CreateDirectory(const std::string &path) {
  WinPath p;
  if (ParseWinPath(path, &p) != PATH_OK || p.parts.empty()) return false;
  int fd = OpenDirectory(p, p.parts.size() - 1, false, false);
  if (fd < 0) return false;
  // The lookup comes first because mkdirat alone would accept a name that differs from an existing
  // one only in case.
  bool made = FindEntry(fd, p.parts.back()).empty() && mkdirat(fd, p.parts.back().c_str(), 0777) == 0;
  close(fd);
  return made;
}

CopyResult CopyOneFile(const std::string &source, const std::string &target) {
  int in = OpenForReading(source);
  if (in < 0) return COPY_OPEN_READ_FAILED;
  struct stat src;
  if (fstat(in, &src) != 0) {
    close(in);
    return COPY_READ_FAILED;
  }
  int dirfd;
  std::string name;
  if (!ResolveForWriting(target, &dirfd, &name)) {
    close(in);
    return COPY_OPEN_WRITE_FAILED;
  }
  struct stat dst;
  if (fstatat(dirfd, name.c_str(), &dst, AT_SYMLINK_NOFOLLOW) == 0) {
    // Device and inode together identify a file, so this also catches hard links and other
    // spellings of the source path.
    if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) {
      // Creating the target would truncate the source itself.
      close(dirfd);
      close(in);
      return COPY_SAME_FILE;
    }
    if (S_ISLNK(dst.st_mode)) {
      close(dirfd);
      close(in);
      return COPY_OPEN_WRITE_FAILED;
    }
  }

  // The size is fixed here: a source that shrinks before the read ends gives a short count and
  // COPY_READ_FAILED.
  size_t size = (size_t)src.st_size;
  std::vector<char> block;
  try {
    block.assign(size, 0);
  } catch (const std::bad_alloc &) {
    close(dirfd);
    close(in);
    return COPY_READ_FAILED;
  }
  size_t got = ReadAll(in, block.data(), size);
  close(in);
  if (got != size) {
    close(dirfd);
    return COPY_READ_FAILED;
  }

  // O_TRUNC destroys the old target, so everything that can fail on the source side must be done
  // by now.
  int out = openat(dirfd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (out < 0) {
    close(dirfd);
    return COPY_OPEN_WRITE_FAILED;
  }
  bool ok = WriteAll(out, block.data(), size) == size;
  // A delayed write error may show up only at close, so it counts as a failed write.
  if (close(out) != 0) ok = false;
  if (!ok) unlinkat(dirfd, name.c_str(), 0);
  close(dirfd);
  return ok ? COPY_DONE : COPY_WRITE_FAILED;
}

bool ReadWholeFile(const std::string &path, std::string *data) {
  int fd = OpenForReading(path);
  if (fd < 0) return false;
  std::string out;
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // ReadAll would hide the difference between an error and the end of the file; here an error
    // returns false and leaves *data untouched.
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, (size_t)n);
  }
  close(fd);
  *data = out;
  return true;
}

bool ReplaceWholeFile(const std::string &path, const std::string &data) {
  int dirfd;
  std::string name;
  if (!ResolveForWriting(path, &dirfd, &name)) return false;
  struct stat old;
  bool had_old = fstatat(dirfd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
  std::string temp;
  int out = -1;
  // O_EXCL makes sure that the temporary file is new. A name already taken leads to another try,
  // up to 100; other errors end the loop at once. With process 812 and number 4711, Quorle.Ini
  // gets .Quorle.Ini.812.4711.tmp.
  for (int attempt = 0; attempt < 100 && out < 0; attempt++) {
    char suffix[32];
    snprintf(suffix, sizeof suffix, ".%ld.%d.tmp", (long)getpid(), rand() % 1000000);
    temp = "." + name + suffix;
    out = openat(dirfd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (out < 0 && errno != EEXIST) break;
  }
  if (out < 0) {
    close(dirfd);
    return false;
  }
  bool ok = WriteAll(out, data.data(), data.size()) == data.size();
  // The rename puts a new inode in place, so the old permission bits are carried over by hand. A
  // failure here does not stop the replacement.
  if (ok && had_old) fchmod(out, old.st_mode & 07777);
  if (close(out) != 0) ok = false;
  // The rename comes only after a full write and a good close; until then the old file stands
  // untouched.
  if (ok) ok = renameat(dirfd, temp.c_str(), dirfd, name.c_str()) == 0;
  if (!ok) unlinkat(dirfd, temp.c_str(), 0);
  close(dirfd);
  return ok;
}
