#include "processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <thread>

bool HaveProgram(const std::string &name) {
  std::string cmd = "command -v '" + name + "' >/dev/null 2>&1";
  return system(cmd.c_str()) == 0;
}

bool WaitFor(const std::function<bool()> &pred, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return pred();
}

std::string Capture(const std::string &command) {
  std::string out;
  if (FILE *p = popen(("(" + command + ") 2>/dev/null").c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

bool ChildProcess::Start(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                         const std::string &out_path, int keep_fd) {
  Kill();
  if (argv.empty()) return false;
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setpgid(0, 0);
    for (const auto &e : env) {
      size_t eq = e.find('=');
      if (eq == std::string::npos) continue;
      setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
    }
    if (!out_path.empty()) {
      int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) _exit(126);
      dup2(fd, 1);
      dup2(fd, 2);
      if (fd > 2) close(fd);
    }
    if (keep_fd >= 0) fcntl(keep_fd, F_SETFD, 0);
    std::vector<char *> args;
    for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // Set here too, so that Kill reaches the group even before the child ran.
  setpgid(pid, pid);
  pid_ = pid;
  return true;
}

bool ChildProcess::WaitExit(double seconds, int *status) {
  if (pid_ <= 0) return false;
  int st = 0;
  bool ended = WaitFor([&] { return waitpid(pid_, &st, WNOHANG) == pid_; }, seconds);
  if (!ended) return false;
  // The group may still hold what the child started.
  kill(-pid_, SIGKILL);
  pid_ = 0;
  if (status) *status = st;
  return true;
}

// The processor time all threads of the process have used so far, in
// nanoseconds; -1 when it has ended. The node builder's work runs on threads
// of its own, while the main thread waits for them.
static long long CpuNanos(pid_t pid) {
  std::string base = "/proc/" + std::to_string(pid);
  std::ifstream status(base + "/stat");
  std::string stat((std::istreambuf_iterator<char>(status)), std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') return -1;
  long long total = 0;
  DIR *tasks = opendir((base + "/task").c_str());
  if (!tasks) return -1;
  while (struct dirent *e = readdir(tasks)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(base + "/task/" + e->d_name + "/schedstat");
    long long ns = 0;
    if (in >> ns) total += ns;
  }
  closedir(tasks);
  return total;
}

bool ChildProcess::WaitIdle(int quiet_ms, double seconds) const {
  if (pid_ <= 0) return false;
  using Clock = std::chrono::steady_clock;
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  auto window = std::chrono::milliseconds(quiet_ms);
  // Polling for input now and then costs a little; a twentieth of the time
  // is far below what handling an event and drawing the screen take.
  long long allowance = quiet_ms * 1000000LL / 20;
  std::deque<std::pair<Clock::time_point, long long>> samples;
  while (Clock::now() < end) {
    long long ns = CpuNanos(pid_);
    if (ns < 0) return false;
    auto now = Clock::now();
    samples.emplace_back(now, ns);
    while (samples.size() > 1 && now - samples[1].first >= window) samples.pop_front();
    if (now - samples.front().first >= window && ns - samples.front().second <= allowance) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

void ChildProcess::Kill(int signal) {
  if (pid_ <= 0) return;
  kill(-pid_, signal);
  kill(pid_, signal);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}
