#include "platform/process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

bool IsExecutableFile(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// In the child, before exec: every descriptor above the standard streams is
// closed by the exec, so the program gets none of the editor's files or its
// window connection. Only async-signal-safe calls here.
void CloseOnExecAbove2(int limit) {
  if (syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) == 0) return;
  for (int fd = 3; fd < limit; fd++) {
    int flags = fcntl(fd, F_GETFD);
    if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

// The window side while the program runs: repainted, its input thrown away.
void DropWindowInput() {
  if (I_ScriptActive() || !I_Backend().window_open()) return;
  I_PumpEvents();
  I_FlushKeys();
}

}  // namespace

std::string I_FindProgram(const std::string &name, const std::vector<std::string> &extra_dirs) {
  if (name.empty()) return std::string();
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  std::vector<std::string> dirs;
  const char *path = getenv("PATH");
  std::string list = path ? path : "";
  size_t from = 0;
  while (from <= list.size()) {
    size_t colon = list.find(':', from);
    if (colon == std::string::npos) colon = list.size();
    // An empty element is the current directory, as for the shell.
    dirs.push_back(colon > from ? list.substr(from, colon - from) : ".");
    from = colon + 1;
  }
  dirs.insert(dirs.end(), extra_dirs.begin(), extra_dirs.end());
  for (const std::string &dir : dirs) {
    std::string candidate = dir;
    candidate += '/';
    candidate += name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::string();
}

I_ProgramRun I_RunProgram(const std::string &path, const std::vector<std::string> &args) {
  I_ProgramRun run;
  // Everything the child needs is made before the fork.
  std::vector<char *> argv;
  argv.reserve(args.size() + 1);
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  struct rlimit files;
  int limit = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 ? (int)files.rlim_cur : 65536;

  // The child writes exec's errno here; the exec itself closes the pipe, so
  // the parent reads nothing when the program started.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    run.error = errno;
    return run;
  }
  pid_t child = fork();
  if (child < 0) {
    run.error = errno;
    close(report[0]);
    close(report[1]);
    return run;
  }
  if (child == 0) {
    CloseOnExecAbove2(limit);
    execv(path.c_str(), argv.data());
    int error = errno;
    (void)!write(report[1], &error, sizeof error);
    _exit(127);
  }
  close(report[1]);
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  run.started = got != (ssize_t)sizeof error;
  if (!run.started) run.error = error;

  int status = 0;
  for (;;) {
    pid_t done = waitpid(child, &status, I_Backend().window_open() && !I_ScriptActive() ? WNOHANG : 0);
    if (done == child) break;
    if (done < 0 && errno != EINTR) {
      status = 0;
      break;
    }
    if (done == 0) {
      DropWindowInput();
      usleep(50 * 1000);
    }
  }
  DropWindowInput();
  if (run.started) {
    if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  }
  return run;
}
