// Child processes for the tests that drive real programs from outside:
// started in a process group of their own so that nothing they start
// outlives the test, waited for by condition, never by a fixed sleep.
#ifndef ZEL_TESTS_PROCESSES_H
#define ZEL_TESTS_PROCESSES_H

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Whether a program of that name is on PATH.
bool HaveProgram(const std::string &name);

// Checks pred every 50 ms until it holds or seconds have passed; whether it
// held. The bound is an upper one: under load a test only gets slower.
bool WaitFor(const std::function<bool()> &pred, double seconds);

// Runs a shell command and returns its standard output, trailing line ends
// removed (standard error is dropped).
std::string Capture(const std::string &command);

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  // Starts argv (looked up on PATH) with env ("NAME=value") set on top of
  // this process's environment; standard output and error go to out_path
  // ("" keeps this process's). keep_fd, when not -1, stays open in the
  // child. False when it could not be started.
  bool Start(const std::vector<std::string> &argv, const std::vector<std::string> &env, const std::string &out_path,
             int keep_fd = -1);
  // Waits up to seconds for the child to end; true with *status (as
  // waitpid gives it) when it did.
  bool WaitExit(double seconds, int *status);
  // Waits until the child has used next to no processor time for quiet_ms:
  // it waits for input, having taken in and drawn what it was sent. Up to
  // seconds; false when it stayed busy or has ended.
  bool WaitIdle(int quiet_ms, double seconds) const;
  // Kills the child and its process group, if it still runs.
  void Kill(int signal = 9);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

#endif
