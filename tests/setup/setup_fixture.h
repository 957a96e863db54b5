// Fixtures for the installer's tests: scratch folders, files, and runs of
// the real setup program with a script.
#ifndef SETUP_TESTS_SETUP_FIXTURE_H
#define SETUP_TESTS_SETUP_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh folder under /tmp, removed with everything in it at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir &) = delete;
  ScratchDir &operator=(const ScratchDir &) = delete;
  const std::string &path() const { return path_; }
  std::string operator/(const std::string &rest) const { return path_ + "/" + rest; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &data);
bool Exists(const std::string &path);    // any kind of entry, links not followed
void MakeDirs(const std::string &path);  // with its parents
// The names in a directory, sorted, without "." and "..".
std::vector<std::string> ListDir(const std::string &path);
// The drive path of a host path on Z:, which stands for "/".
std::string OnZ(const std::string &host);
// size bytes that differ from file to file (seeded by seed).
std::string Pattern(size_t size, unsigned seed);

struct SetupRun {
  int exit_code;
  std::string out;  // what the program showed (standard output)
  std::string err;  // standard error
};

// Runs program with env added to (or replacing in) this process's
// environment; DISPLAY is removed unless env sets it.
SetupRun RunProgram(const std::string &program, const std::vector<std::string> &env, const std::string &cwd);

// The lines of out between the line that starts with first and the next
// line that does not start with "  |": a message box's text lines joined
// by "\n". Empty when there is no such box.
std::string BoxText(const std::string &out, const std::string &first);

#endif
