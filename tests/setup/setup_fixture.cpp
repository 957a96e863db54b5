/*
 * Gives the tests scratch folders, small file helpers, repeatable test data and a way to run a
 * program and collect what it printed. RunProgram forks, sends the child's output into files in a
 * scratch folder of its own, waits, and reads them back into a SetupRun. BoxText then picks one
 * message box out of that output. The file helpers do not report errors, so a caller learns of a
 * failure from the content it compares.
 */
#include "setup_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char **environ;

namespace {

// A nonzero return stops the walk, so one entry that cannot be removed leaves the rest in place.
int RemoveEntry(const char *path, const struct stat *, int, struct FTW *) { return remove(path); }

}  // namespace

ScratchDir::ScratchDir() {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/setuptest.XXXXXX";
  char *dir = mkdtemp(tmpl);
  if (!dir) abort();
  path_ = dir;
}

// FTW_DEPTH visits contents before their directory, since remove takes only empty directories.
// FTW_PHYS keeps the walk from following links that tests place to folders elsewhere.
ScratchDir::~ScratchDir() { nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

// Gives an empty text for a file that cannot be opened, just as for an empty file; use Exists to
// tell them apart.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string &path, const std::string &data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
}

bool Exists(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void MakeDirs(const std::string &path) {
  // Makes each prefix in turn: "/a/b" gives "/a", then "/a/b". Starting at 1 skips the empty
  // prefix before the leading slash, and mkdir's failure on existing folders is ignored.
  for (size_t i = 1; i <= path.size(); i++)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
}

std::vector<std::string> ListDir(const std::string &path) {
  std::vector<std::string> names;
  if (DIR *d = opendir(path.c_str())) {
    while (struct dirent *e = readdir(d))
      if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string OnZ(const std::string &host) {
  std::string win = "Z:";
  for (char c : host) win += c == '/' ? '\\' : c;
  return win;
}

std::string Pattern(size_t size, unsigned seed) {
  std::string s(size, '\0');
  unsigned x = seed * 2654435761u + 1;
  for (size_t i = 0; i < size; i++) {
    // Relies on unsigned wraparound. The byte is taken from bits 16 to 23 because the low bits of
    // such a generator repeat quickly.
    x = x * 1103515245u + 12345u;
    s[i] = (char)(x >> 16);
  }
  return s;
}

SetupRun RunProgram(const std::string &program, const std::vector<std::string> &env, const std::string &cwd) {
  ScratchDir io;
  // Files rather than pipes, so a child that prints a lot cannot block while the parent waits for
  // it.
  std::string out = io / "out", err = io / "err";
  pid_t pid = fork();
  if (pid == 0) {
    // Only what the test gives reaches the program.
    unsetenv("DISPLAY");
    unsetenv("SETUP_SCRIPT");
    for (char d = 'A'; d <= 'Z'; d++) unsetenv((std::string("SETUP_DRIVE_") + d).c_str());
    for (const std::string &e : env) {
      // Splits at the first "=", so a value may contain more of them; an entry must have at least
      // one.
      size_t eq = e.find('=');
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int r = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || r < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(o, 1);
    dup2(r, 2);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    execl(program.c_str(), program.c_str(), (char *)nullptr);
    // Reached only when execl fails.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  SetupRun run;
  // A death by signal becomes 128 plus its number, as shells show it: signal 11 gives 139.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

std::string BoxText(const std::string &out, const std::string &first) {
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    if (out.compare(at, first.size(), first) == 0) break;
    at = end + 1;
  }
  if (at >= out.size()) return std::string();
  std::string text;
  bool any = false;
  // With no newline after the header, find gives npos and adding 1 wraps to 0, which the loop's
  // first test catches.
  size_t line = out.find('\n', at) + 1;
  while (line > 0 && line < out.size() && out.compare(line, 4, "  | ") == 0) {
    size_t end = out.find('\n', line);
    if (end == std::string::npos) end = out.size();
    // A flag and not text.empty(), so that an empty first line still gets its newline.
    if (any) text += "\n";
    text += out.substr(line + 4, end - line - 4);
    any = true;
    line = end + 1;
  }
  return text;
}
